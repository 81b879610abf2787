// The item type of a product (0200 TIPO_ITEM) from a SPED file import to the EFD ICMS/IPI export:
// a file whose 0200 lines carry several types, confirmed through the headless review, exports each
// product with its type; the same file again, another company and a later file that changes a
// stored product's type give the same answer.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "export/sped_fiscal/ImportacaoSpedIdaVoltaTeste.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace Bloco0TipoItemTest_ {

class Bloco0TipoItem : public TExportacaoEfdTeste {
protected:
  static constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  static constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;
  teste::TCenarioLivros FCenario{FBanco.Conexao()};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    for (int e : {cEmp, cOutra})
      Exec("UPDATE OR INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
           std::to_string(e) + ", 202001, 'TRUE', 'TRUE') MATCHING (BDCODEMP, BDREFERENCIA)");
    for (int e : {cEmp, cOutra})
      ParametrosCom(e, 201001, [](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDINDK010").SetAsInteger(1); });
    Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '12.345.678/0001-95' WHERE BDCODEMP = " + std::to_string(cEmp));
    Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '98.765.432/0001-98' WHERE BDCODEMP = " + std::to_string(cOutra));
    // The stock's possession indicator of the K200 lines (base data).
    Exec("UPDATE OR INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (1, 'Próprio em "
         "poder', '0') MATCHING (BDCODPOSSE)");
    // The registry of item types (base data): the module's numbering, except "07", which this
    // registry keeps under a key of its own; "10" is not registered.
    for (auto [k, d, t] : {std::tuple{1, "Mercadoria para revenda", "00"}, {2, "Matéria-prima", "01"},
                           {5, "Produto acabado", "04"}, {30, "Material de uso e consumo", "07"},
                           {10, "Serviços", "09"}, {12, "Outras", "99"}})
      Exec("UPDATE OR INSERT INTO TTIPO_SERVICO (BDTIPOSER, BDDESCSER, BDTIPOITEMEXP) VALUES (" + std::to_string(k) +
           ", '" + d + "', '" + t + "') MATCHING (BDTIPOSER)");
  }

  // A file of the company for the month (ddmmyyyy) declaring one product per item type given
  // (code "P" + type unless named) and their stock at the month's end.
  std::string Arquivo(int prEmp, const std::string& prIni, const std::string& prFim,
                      const std::vector<std::pair<std::string, std::string>>& prItens) {
    const std::string wCNPJ = prEmp == cEmp ? "12345678000195" : "98765432000198";
    std::vector<std::string> w0 = {"|0000|015|0|" + prIni + "|" + prFim + "|EMPRESA|" + wCNPJ + "||SP|123|3550308||A|0|",
                                   "|0001|0|", "|0190|UN|UNIDADE|"};
    std::vector<std::string> wK = {"|K001|0|", "|K100|" + prIni + "|" + prFim + "|"};
    for (const auto& [wCodigo, wTipo] : prItens) {
      w0.push_back("|0200|" + wCodigo + "|PRODUTO " + wCodigo + "|||UN|" + wTipo + "|39269090|||||");
      wK.push_back("|K200|" + prFim + "|" + wCodigo + "|5,000|0||");
    }
    const auto wArq = FPasta / ("tipos-" + std::to_string(prEmp) + "-" + prIni + ".txt");
    std::ofstream o(wArq, std::ios::binary);
    for (const std::string& l : w0) o << l << "\r\n";
    o << "|0990|" << w0.size() + 1 << "|\r\n";
    for (const std::string& l : wK) o << l << "\r\n";
    o << "|K990|" << wK.size() + 1 << "|\r\n|9999|" << w0.size() + wK.size() + 3 << "|\r\n";
    return wArq.string();
  }

  // TIPO_ITEM of every 0200 of an exported file, by item code.
  static std::map<std::string, std::string> Tipos(const std::string& prArquivo) {
    std::map<std::string, std::string> r;
    for (const std::string& l : Bloco(prArquivo, '0')) {
      if (l.rfind("|0200|", 0) != 0) continue;
      std::vector<std::string> c(1);
      for (char ch : l)
        if (ch == '|') c.emplace_back();
        else c.back() += ch;
      if (c.size() > 7) r[c[2]] = c[7];
    }
    return r;
  }

  // The item type key the company's link of the product of that file code holds (-1 none).
  int TipoDoVinculo(int prEmp, const std::string& prCodigo) {
    const Variant v = FBanco.Conexao().ValorSQL("SELECT FIRST 1 BDCODTIPOSER FROM TCADPRO_VINC WHERE BDCODEMP = " +
                                                std::to_string(prEmp) + " AND BDCODSAIDA = '" + prCodigo + "'");
    return v.IsNull() ? -1 : static_cast<int>(v.AsInt64Def());
  }

  void Confere() {
    Conferir();
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(Bloco0TipoItem, EachProductOfAFileComesBackWithItsItemType) {
  const std::vector<std::pair<std::string, std::string>> wItens = {
      {"P00", "00"}, {"P01", "01"}, {"P04", "04"}, {"P07", "07"}, {"P09", "09"}, {"P99", "99"}};
  const std::map<std::string, std::string> wEsperados = {{"P00", "00"}, {"P01", "01"}, {"P04", "04"},
                                                         {"P07", "07"}, {"P09", "09"}, {"P99", "99"}};
  teste::TImportacaoSpedIdaVolta wIda(FBanco.Conexao());
  struct TCaso {
    const char* FNome;
    int FEmpresa;
  };
  for (const TCaso& c : {TCaso{"first import", cEmp}, {"the same file again", cEmp}, {"another company", cOutra}}) {
    SCOPED_TRACE(c.FNome);
    wIda.Importa(c.FEmpresa, Arquivo(c.FEmpresa, "01032021", "31032021", wItens), EncodeDate(2021, 3, 1),
                 EncodeDate(2021, 3, 31));
    Confere();
    EXPECT_EQ(Tipos(Exporta(c.FEmpresa, 2021, 3)), wEsperados);
    // The registry's own key of a type, not the module's numbering.
    EXPECT_EQ(TipoDoVinculo(c.FEmpresa, "P07"), 30);
    EXPECT_EQ(TipoDoVinculo(c.FEmpresa, "P04"), 5);
  }
  // The other company's import changed nothing of the first one's.
  EXPECT_EQ(Tipos(Exporta(cEmp, 2021, 3)), wEsperados);
  // A later file gives a stored product another type (and a type the registry lacks: the link
  // keeps the module's numbering, which the inputs' selection reads).
  wIda.Importa(cEmp, Arquivo(cEmp, "01042021", "30042021", {{"P07", "01"}, {"P10", "10"}}), EncodeDate(2021, 4, 1),
               EncodeDate(2021, 4, 30));
  Confere();
  EXPECT_EQ(Tipos(Exporta(cEmp, 2021, 4))["P07"], "01");
  EXPECT_EQ(TipoDoVinculo(cEmp, "P07"), 2);
  EXPECT_EQ(TipoDoVinculo(cEmp, "P10"), 11);
  EXPECT_EQ(TipoDoVinculo(cOutra, "P07"), 30);
}

}  // namespace Bloco0TipoItemTest_
}  // namespace escrita
