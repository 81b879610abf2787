// Register 0210 of the EFD ICMS/IPI export from the inputs a SPED file import stored: a file with
// 0200/0210 and the production orders that consume the inputs (K230/K235), confirmed through the
// headless review, exports the same 0210 lines under their product, only for inputs block K names
// and only before 2022; the same file again and another company give the same lines. The item type
// of each 0200 of a file comes back in the export the same way.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace Bloco0InsumosTest_ {

class Bloco0Insumos : public TExportacaoEfdTeste {
protected:
  static constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
  static constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;
  teste::TCenarioLivros FCenario{FBanco.Conexao()};
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;
  std::vector<std::string> FRetidas;
  teste::TRevisaoSpedSemTela FRevisao{&FRetidas};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // Products of the files are registered (the companies' entry parameters).
    for (int e : {cEmp, cOutra})
      Exec("UPDATE OR INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
           std::to_string(e) + ", 202001, 'TRUE', 'TRUE') MATCHING (BDCODEMP, BDREFERENCIA)");
    for (int e : {cEmp, cOutra})
      ParametrosCom(e, 201001, [](TOKA_INT_TSPEDICMSMGR& m) { m.FN("BDINDK010").SetAsInteger(1); });
    Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '12.345.678/0001-95' WHERE BDCODEMP = " + std::to_string(cEmp));
    Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '98.765.432/0001-98' WHERE BDCODEMP = " + std::to_string(cOutra));
    // The registry's item types (base data); then the companies' products and their inputs
    // registered by the file of the month before, with the file's item types: P1 a finished
    // product, the inputs raw materials.
    for (auto [k, d, t] : {std::tuple{2, "Matéria-prima", "01"}, {5, "Produto acabado", "04"}})
      Exec("UPDATE OR INSERT INTO TTIPO_SERVICO (BDTIPOSER, BDDESCSER, BDTIPOITEMEXP) VALUES (" + std::to_string(k) +
           ", '" + d + "', '" + t + "') MATCHING (BDTIPOSER)");
    for (int e : {cEmp, cOutra}) Importa(e, "01022021", "28022021", false);
  }
  // A file of the month (ddmmyyyy) of the company: the product P1 made of INS1 and INS2 (and INS3,
  // which no order of the month consumes), one production order of P1 consuming INS1 and INS2.
  void Importa(int prEmp, const std::string& prIni, const std::string& prFim, bool prProducao = true) {
    const std::string wCNPJ = prEmp == cEmp ? "12345678000195" : "98765432000198";
    const std::string wDia = "06" + prIni.substr(2);
    const std::vector<std::string> wBloco0 = {
        "|0000|015|0|" + prIni + "|" + prFim + "|EMPRESA|" + wCNPJ + "||SP|123|3550308||A|0|",
        "|0001|0|",
        "|0190|UN|UNIDADE|",
        "|0200|P1|PRODUTO UM|||UN|04|39269090|||||",
        "|0210|INS1|2,500000|1,5000|",
        "|0210|INS2|1,000000|0,0000|",
        "|0210|INS3|3,000000|0,0000|",
        "|0200|INS1|INSUMO UM|||UN|01|39011010|||||",
        "|0200|INS2|INSUMO DOIS|||UN|01|39011020|||||",
        "|0200|INS3|INSUMO TRES|||UN|01|39011030|||||"};
    std::vector<std::string> wBlocoK = {"|K001|0|", "|K100|" + prIni + "|" + prFim + "|",
                                              "|K230|05" + prIni.substr(2) + "|20" + prIni.substr(2) + "|OP-1|P1|10,000000|",
                                              "|K235|" + wDia + "|INS1|25,000000||", "|K235|" + wDia + "|INS2|10,000000||"};
    if (!prProducao) wBlocoK = {"|K001|1|"};
    const auto wArq = FPasta / ("insumos-" + std::to_string(prEmp) + "-" + prIni + ".txt");
    {
      std::ofstream o(wArq, std::ios::binary);
      for (const std::string& l : wBloco0) o << l << "\r\n";
      o << "|0990|" << wBloco0.size() + 1 << "|\r\n";
      for (const std::string& l : wBlocoK) o << l << "\r\n";
      o << "|K990|" << wBlocoK.size() + 1 << "|\r\n|9999|" << wBloco0.size() + wBlocoK.size() + 3 << "|\r\n";
    }
    Executa(prEmp, prIni, prFim, wArq.string());
  }

  // An attended run of the file for the month (ddmmyyyy) of the company, every option on, confirmed
  // by the headless review holding nothing back; then the ledger and orphan checks.
  void Executa(int prEmp, const std::string& prIni, const std::string& prFim, const std::string& prArq) {
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmp, TImportacaoSpedMGR::GetDataFormatada(prIni),
                                        TImportacaoSpedMGR::GetDataFormatada(prFim), prArq, FCaixas);
    FRetidas.clear();
    w->Execute();
    std::vector<std::string> wMsg;
    for (const auto& i : w->GetInconsistenciasKVT()->Itens()) wMsg.push_back(i.FTitulo + " | " + i.FMensagem);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas) << ::testing::PrintToString(wMsg);
    Conferir();
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The lines under the 0200 of prItem up to the next 0200 (or 0190 / the end of block 0).
  static std::vector<std::string> Filhas(const std::vector<std::string>& prBloco0, const std::string& prItem) {
    std::vector<std::string> r;
    bool wDentro = false;
    for (const std::string& l : prBloco0) {
      if (l.rfind("|0200|", 0) == 0 || l.rfind("|0990|", 0) == 0) {
        wDentro = l.rfind("|0200|" + prItem + "|", 0) == 0;
        continue;
      }
      if (wDentro) r.push_back(l);
    }
    return r;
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

  static std::vector<std::string> Declarados(const std::vector<std::string>& prBloco0) {
    std::vector<std::string> r;
    for (const std::string& l : prBloco0)
      if (l.rfind("|0200|", 0) == 0) r.push_back(l.substr(6, l.find('|', 6) - 6));
    return r;
  }
};

TEST_F(Bloco0Insumos, TheInputsOfAFileComeBackUnderTheirProductOnlyWhereBlockKConsumesThemAndBefore2022) {
  const std::vector<std::string> w0210 = {"|0210|INS1|2,500000|1,5000|", "|0210|INS2|1,000000|0,0000|"};
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    const char* FIni;
    const char* FFim;
    int FAno, FMes;
    std::vector<std::string> F0210;
  };
  const std::vector<TCaso> wCasos = {
      {"a file of March 2021", cEmp, "01032021", "31032021", 2021, 3, w0210},
      {"the same file again", cEmp, "01032021", "31032021", 2021, 3, w0210},
      {"another company", cOutra, "01032021", "31032021", 2021, 3, w0210},
      // The inputs stored in 2021 are still there, but the layouts of 2022 have no 0210.
      {"a file of January 2022", cEmp, "01012022", "31012022", 2022, 1, {}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.FNome);
    Importa(c.FEmpresa, c.FIni, c.FFim);
    const std::string wArquivo = Exporta(c.FEmpresa, c.FAno, c.FMes);
    const auto wBloco0 = Bloco(wArquivo, '0');
    EXPECT_EQ(Filhas(wBloco0, "P1"), c.F0210) << wArquivo;
    // The inputs consumed are declared; INS3, which nothing in the month names, is not.
    EXPECT_EQ(Declarados(wBloco0), (std::vector<std::string>{"INS1", "INS2", "P1"}));
  }
  // The other company's import left the first one's inputs alone.
  EXPECT_EQ(Filhas(Bloco(Exporta(cEmp, 2021, 3), '0'), "P1"), w0210);
  // An input whose item type is no production input (07, material for use and consumption) is
  // left out of its product's composition.
  Exec("UPDATE OR INSERT INTO TTIPO_SERVICO (BDTIPOSER, BDDESCSER, BDTIPOITEMEXP) VALUES (8, 'Uso e consumo', '07') "
       "MATCHING (BDTIPOSER)");
  Exec("UPDATE TCADPRO_VINC SET BDCODTIPOSER = 8 WHERE BDCODSAIDA = 'INS2' AND BDCODEMP = " + std::to_string(cEmp));
  EXPECT_EQ(Filhas(Bloco(Exporta(cEmp, 2021, 3), '0'), "P1"), std::vector<std::string>{w0210.front()});
}

TEST_F(Bloco0Insumos, EachProductOfAFileComesBackWithItsItemType) {
  // The stock's possession indicator of the K200 lines and the registry of item types (base
  // data): the module's numbering, except "07", which this office's registry keeps under a key of its
  // own; "10" is not registered (the rows every database comes with taken out, as an office's
  // database made before them looks).
  Exec("DELETE FROM TTIPO_SERVICO WHERE TRIM(BDTIPOITEMEXP) IN ('07', '10')");
  Exec("UPDATE OR INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (1, 'Próprio em "
       "poder', '0') MATCHING (BDCODPOSSE)");
  for (auto [k, d, t] : {std::tuple{1, "Mercadoria para revenda", "00"}, {2, "Matéria-prima", "01"},
                         {5, "Produto acabado", "04"}, {30, "Material de uso e consumo", "07"},
                         {10, "Serviços", "09"}, {12, "Outras", "99"}})
    Exec("UPDATE OR INSERT INTO TTIPO_SERVICO (BDTIPOSER, BDDESCSER, BDTIPOITEMEXP) VALUES (" + std::to_string(k) +
         ", '" + d + "', '" + t + "') MATCHING (BDTIPOSER)");
  const std::vector<std::pair<std::string, std::string>> wItens = {
      {"P00", "00"}, {"P01", "01"}, {"P04", "04"}, {"P07", "07"}, {"P09", "09"}, {"P99", "99"}};
  const std::map<std::string, std::string> wEsperados = {{"P00", "00"}, {"P01", "01"}, {"P04", "04"},
                                                         {"P07", "07"}, {"P09", "09"}, {"P99", "99"}};
  struct TCaso {
    const char* FNome;
    int FEmpresa;
  };
  for (const TCaso& c : {TCaso{"first import", cEmp}, {"the same file again", cEmp}, {"another company", cOutra}}) {
    SCOPED_TRACE(c.FNome);
    Executa(c.FEmpresa, "01032021", "31032021", Arquivo(c.FEmpresa, "01032021", "31032021", wItens));
    EXPECT_EQ(Tipos(Exporta(c.FEmpresa, 2021, 3)), wEsperados);
    // The registry's own key of a type, not the module's numbering.
    EXPECT_EQ(TipoDoVinculo(c.FEmpresa, "P07"), 30);
    EXPECT_EQ(TipoDoVinculo(c.FEmpresa, "P04"), 5);
  }
  // The other company's import changed nothing of the first one's.
  EXPECT_EQ(Tipos(Exporta(cEmp, 2021, 3)), wEsperados);
  // A later file gives a stored product another type (and a type the registry lacks: the link
  // keeps the module's numbering, which the inputs' selection reads).
  Executa(cEmp, "01042021", "30042021", Arquivo(cEmp, "01042021", "30042021", {{"P07", "01"}, {"P10", "10"}}));
  EXPECT_EQ(Tipos(Exporta(cEmp, 2021, 4))["P07"], "01");
  EXPECT_EQ(TipoDoVinculo(cEmp, "P07"), 2);
  EXPECT_EQ(TipoDoVinculo(cEmp, "P10"), 11);
  EXPECT_EQ(TipoDoVinculo(cOutra, "P07"), 30);
}

}  // namespace Bloco0InsumosTest_
}  // namespace escrita
