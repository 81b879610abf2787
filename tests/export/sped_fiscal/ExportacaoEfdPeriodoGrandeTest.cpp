// A period with more block C lines than the export reads back at a time: two typed entries whose
// product lines, saved through the entry lines' manager, give more than 5,000 procedure rows. The
// file must hold every C170 once, in item and line order, numbered per document, with the C100
// sums, counts and closing lines right (structural check); a second export gives the same bytes,
// another company's file holds none of them, no run row and no temporary file is left,
// and the books stay whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacaoEfdPeriodoGrandeTest_ {

// Product lines of each of the two documents (together past one read slice of 5,000 rows).
constexpr int cLinhasPorDocumento = 2600;

class ExportacaoEfdPeriodoGrande : public TExportacaoEfdTeste {
protected:
  void Produtos(int prEmpresa) {
    Exec("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', "
         "'Quilograma') matching (BDCODUNIMED)");
    for (int p = 1; p <= 3; ++p)
      Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
           std::to_string(prEmpresa) + ", '" + std::to_string(p) + "', 'Produto " + std::to_string(p) + "', 'P" +
           std::to_string(p) + "', 91)");
  }
  // prLinhas product lines of the entry, over its two items, saved through the lines' manager: line
  // i (from 1) of item 1 + i % 2, product 1 + i % 3, value i,01.
  void LinhasDeProduto(int prEmpresa, int prChave, int prLinhas) {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    std::map<int, int> wProxima;
    for (int i = 1; i <= prLinhas; ++i) {
      const int wOrdem = 1 + i % 2;
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(prEmpresa);
      m->FN("BDCHAVE").SetAsInteger(prChave);
      m->FN("BDORDEM").SetAsInteger(wOrdem);
      m->FN("BDORDEMPRO").SetAsInteger(++wProxima[wOrdem]);
      m->FN("BDCODPROD").SetAsInteger(1 + i % 3);
      m->FN("BDQTDITEM").SetAsFloat(1);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(i + 0.01));
      m->Post();
    }
  }
  // The company's file of March 2024 (structural check passed), with nothing left behind: no run row
  // and nothing in the folder once the file is read and removed.
  std::string ExportaMarco(int prEmpresa) {
    const std::string w = Exporta(prEmpresa, 2024, 3);
    EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(FPasta));
    return w;
  }
  static std::vector<std::string> Campos(const std::string& prLinha) {
    std::vector<std::string> w;
    std::string c;
    for (size_t i = 1; i < prLinha.size(); ++i) {
      if (prLinha[i] == '|') {
        w.push_back(c);
        c.clear();
      } else {
        c += prLinha[i];
      }
    }
    return w;
  }
};

TEST_F(ExportacaoEfdPeriodoGrande, EveryLineOnceInOrderPastOneReadSlice) {
  teste::TCenarioLivros c(FBanco.Conexao());
  const int e = teste::TCenarioLivros::cEmpresa;
  auto wPrimeira = teste::TCenarioLivros::DocumentoPadrao();
  wPrimeira.Modelo = 1;
  auto wSegunda = wPrimeira;
  wSegunda.Chave = wPrimeira.Chave + 1;
  wSegunda.Numero = "4712";
  c.Grava(wPrimeira);
  c.Grava(wSegunda);
  Produtos(e);
  LinhasDeProduto(e, wPrimeira.Chave, cLinhasPorDocumento);
  LinhasDeProduto(e, wSegunda.Chave, cLinhasPorDocumento);
  // The other company, of the same products and no document.
  const int o = teste::TCenarioLivros::cEmpresaDestino;
  Produtos(o);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  Parametros(e);
  Parametros(o);

  const std::string wArquivo = ExportaMarco(e);
  // C170 in file order: per document numbered from 1, item 1's lines (even i) before item 2's, each
  // line once.
  std::vector<std::string> wC170Esperado, wC170;
  for (int d = 0; d < 2; ++d) {
    int n = 0;
    for (int wOrdem : {1, 2})
      for (int i = 1; i <= cLinhasPorDocumento; ++i)
        if (1 + i % 2 == wOrdem)
          wC170Esperado.push_back(std::to_string(++n) + "|P" + std::to_string(1 + i % 3) + "|" + std::to_string(i) +
                                  ",01");
  }
  std::vector<std::string> wC100;
  int wC190 = 0;
  for (const std::string& l : teste::LinhasEfd(wArquivo)) {
    if (l.rfind("|C170|", 0) == 0) {
      const auto f = Campos(l);
      wC170.push_back(f[1] + "|" + f[2] + "|" + f[6]);
    } else if (l.rfind("|C100|", 0) == 0) {
      wC100.push_back(Campos(l)[15]);  // VL_MERC
    } else if (l.rfind("|C190|", 0) == 0) {
      ++wC190;
    }
  }
  ASSERT_EQ(wC170.size(), wC170Esperado.size());
  EXPECT_EQ(wC170, wC170Esperado);
  // Sum of i + 0,01 for i = 1..2600.
  const std::string wSoma = "3381326,00";
  EXPECT_EQ(wC100, (std::vector<std::string>{wSoma, wSoma}));
  EXPECT_EQ(wC190, 2);
  EXPECT_NE(wArquivo.find("|9900|C170|" + std::to_string(2 * cLinhasPorDocumento) + "|\r\n"), std::string::npos);
  EXPECT_NE(wArquivo.find("|C990|" + std::to_string(2 * cLinhasPorDocumento + 6) + "|\r\n"), std::string::npos);

  // Again: the same bytes.
  EXPECT_EQ(ExportaMarco(e), wArquivo);

  // The other company: no document of the first.
  const std::string wOutra = ExportaMarco(o);
  EXPECT_EQ(wOutra.find("|C170|"), std::string::npos);
  EXPECT_NE(wOutra.find("|C001|1|"), std::string::npos);

  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
}

}  // namespace ExportacaoEfdPeriodoGrandeTest_
}  // namespace escrita
