// Consumer sales notes (model 02) under profiles B and C: saved on the exit screen, their series and
// last number set through the exit's manager and their product lines through the product lines'
// manager, they are summarised by day, series and number range (C300), by CST, nature and rate
// (C320, rates apart by cents stay apart) and by product (C321, not under profile C). Profile A
// leaves them to the C350 family. A second export is byte-equal, another company writes none, and
// the file passes the structural check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC300350.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "platform/rtl/Currency.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoCNotasConsumidorTest_ {

using C = teste::TCenarioLivros;

// One product line: item line, product, value, accessory expenses, ICMS base, rate, ICMS, quantity.
struct TLinhaTeste {
  int Ordem, Prod;
  double Valor, Despesas, Base, Aliq, ICMS, Qtd;
};

class BlocoCNotasConsumidor : public TExportacaoEfdTeste {
protected:
  TComponent FPosse{nullptr};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // Reference data and the product registry, as the host loads them.
    Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
    for (int p : {2, 3})
      Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
           std::to_string(C::cEmpresa) + ", '" + std::to_string(p) + "', 'Produto " + std::to_string(p) + "', 'P" +
           std::to_string(p) + "', 91)");
  }

  // A note of the scenario's exit (items of 1000,00 and 500,00 unless prItens) with its product lines.
  void Nota(C& c, int prChave, const std::string& prSerie, int prIni, int prFim, const std::vector<TLinhaTeste>& prLinhas,
            const std::vector<teste::TItemCenario>& prItens = {}) {
    auto d = C::SaidaPadrao();
    d.Modelo = 2;
    d.Chave = prChave;
    if (!prItens.empty()) d.Itens = prItens;
    d.Numero = std::to_string(prIni);
    c.Grava(d);
    auto* h = TLancamentoSaidaMGR::CreateMgr(&FPosse, true);
    h->CommandText("select * from OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(C::cEmpresa) +
                   " and BDCHAVE = " + std::to_string(prChave));
    h->Edit();
    h->FN("BDSERIE").SetAsString(prSerie);
    h->FN("BDNUMDOCFIM").SetAsInteger(prFim);
    h->Post();
    h->CommitRetanning();
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&FPosse, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    int wLinha = 0;
    for (const TLinhaTeste& l : prLinhas) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
      m->FN("BDCHAVE").SetAsInteger(prChave);
      m->FN("BDORDEM").SetAsInteger(l.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(++wLinha);
      m->FN("BDCODPROD").SetAsInteger(l.Prod);
      m->FN("BDCODCSTICMS").SetAsInteger(1);
      m->FN("BDQTDITEM").SetAsFloat(l.Qtd);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(l.Valor));
      m->FN("BDVLRDESPACESSORIA").SetAsCurrency(Currency(l.Despesas));
      m->FN("BDBCICMS").SetAsCurrency(Currency(l.Base));
      m->FN("BDALIQICMS").SetAsCurrency(Currency(l.Aliq));
      m->FN("BDVLRICMS").SetAsCurrency(Currency(l.ICMS));
      m->Post();
    }
  }
  static std::vector<std::string> LinhasC3(const std::string& prArquivo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind("|C3", 0) == 0) w.push_back(l);
    return w;
  }
  void Perfil(int prPerfil) {
    Exec("update TEMPRESAS set BDPERFILSPED = " + std::to_string(prPerfil) + " where BDCODEMP = " +
         std::to_string(C::cEmpresa));
  }
};

TEST_F(BlocoCNotasConsumidor, NotesAreSummarisedByDaySeriesAndRangeThenByRateAndProduct) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Parametros(C::cEmpresaDestino);
  // Series "1" numbers 12 to 13 and series "11" numbers 2 to 13 on one day: two summaries.
  Nota(c, 30, "1", 12, 13,
       {{1, 2, 100, 10, 80, 18, 14.4, 1}, {1, 3, 50, 0, 50, 12.25, 6.13, 1}, {1, 3, 40, 0, 40, 12, 4.8, 1},
        {2, 2, 200, 0, 200, 18, 36, 2}});
  Nota(c, 31, "11", 2, 13, {{1, 2, 100, 0, 100, 18, 18, 1}});
  Conferir();
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty())
      << teste::DescreveOrfaos(teste::OrfaosDocumentos(FBanco.Conexao()));

  Perfil(1);
  const std::string wB = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> wEsperado{
      "|C300|02|1||12|13|05032024|1500,00|0,00|0,00||",
      "|C320|000|5102|12,00|40,00|40,00|4,80|0,00||",
      "|C321|P3|1,00|KG|40,00|0,00|40,00|4,80|0,00|0,00|",
      "|C320|000|5102|12,25|50,00|50,00|6,13|0,00||",
      "|C321|P3|1,00|KG|50,00|0,00|50,00|6,13|0,00|0,00|",
      // 100 plus expenses 10 with base 80, and 200 on the other item line.
      "|C320|000|5102|18,00|310,00|280,00|50,40|30,00||",
      "|C321|P2|3,00|KG|310,00|0,00|280,00|50,40|0,00|0,00|",
      "|C300|02|11||2|13|05032024|1500,00|0,00|0,00||",
      "|C320|000|5102|18,00|100,00|100,00|18,00|0,00||",
      "|C321|P2|1,00|KG|100,00|0,00|100,00|18,00|0,00|0,00|"};
  EXPECT_EQ(LinhasC3(wB), wEsperado) << wB;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), wB);
  EXPECT_TRUE(LinhasC3(Exporta(C::cEmpresaDestino, 2024, 3)).empty());

  // Profile C: the same without C321; profile A: no summary (the notes go one by one in C350).
  Perfil(2);
  std::vector<std::string> wSemC321;
  for (const auto& l : wEsperado)
    if (l.rfind("|C321|", 0) != 0) wSemC321.push_back(l);
  EXPECT_EQ(LinhasC3(Exporta(C::cEmpresa, 2024, 3)), wSemC321);
  Perfil(0);
  for (const auto& l : LinhasC3(Exporta(C::cEmpresa, 2024, 3))) EXPECT_NE(l.substr(0, 5), "|C300") << l;
  Conferir();
}

// The note's PIS and COFINS totals, saved on its C300/C350 screen, are the summary's (they were read
// from the C100 data, which a consumer note has none of: 0,00); its value is the sum of its items.
// A note without such totals keeps 0,00.
TEST_F(BlocoCNotasConsumidor, TheNoteTotalsOfItsConsumerNoteDataGoToItsSummary) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Nota(c, 32, "5", 40, 40, {{1, 2, 100, 0, 100, 18, 18, 1}, {2, 3, 50, 0, 50, 18, 9, 1}},
       {{1, C::cNaturezaSaida, "100"}, {2, C::cNaturezaSaida, "50"}});
  auto* t = TOKA_EMP_TC300350SAIMGR::CreateMgr(&FPosse, true);
  t->CommandText("select * from OKA_EMP_TC300350SAI where 1 = 0");
  t->Append();
  t->SetCODEMP(C::cEmpresa);
  t->SetCHAVE(32);
  t->SetVLRTOTPIS(1.65);
  t->SetVLRTOTCOFINS(7.6);
  t->Post();
  t->CommitRetanning();
  Nota(c, 33, "6", 50, 51, {{1, 2, 100, 0, 100, 18, 18, 1}}, {{1, C::cNaturezaSaida, "100"}});
  Conferir();
  Perfil(1);
  const std::string wB = Exporta(C::cEmpresa, 2024, 3);
  std::vector<std::string> w;
  for (const auto& l : LinhasC3(wB))
    if (l.rfind("|C300|", 0) == 0) w.push_back(l);
  EXPECT_EQ(w, (std::vector<std::string>{"|C300|02|5||40|40|05032024|150,00|1,65|7,60||",
                                         "|C300|02|6||50|51|05032024|100,00|0,00|0,00||"}))
      << wB;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), wB);
}

}  // namespace BlocoCNotasConsumidorTest_
}  // namespace escrita
