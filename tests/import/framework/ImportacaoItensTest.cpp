// The item-line writer driven as an importer drives it: each note's header written by the header
// writer, then its product lines by the item writer onto the staged item manager, the concrete
// writer's post and key; then the review confirms the headers with the server's keys. The same
// note twice in a run and again in a second run, another company, the lines of one nature summed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

Currency MoedaItem(const char* v) { return Currency::Parse(v); }

// One product line as the source gives it: nature and amounts ("" leaves the value unset).
struct TLinhaProdutoItem {
  int Nat;
  const char* Contab;
  const char* Desconto = "";
  const char* PIS = "";
  const char* Frete = "";
  const char* Seguro = "";
  const char* Pedagio = "";
};

class ImportacaoItens : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TComponent* FSessao = nullptr;
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TImportacaoItemLancamentoPadrao* FItem = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDSOMFREVLRCONTAB) VALUES (1, 'Empresa', 3550308, 'TRUE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
  }

  // The objects of one import run, as the importer makes them.
  void NovaExecucao() {
    FSessao = new TComponent(FDono.get());
    H = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    FCab = new TImportacaoLancamentoEntrada(FSessao);
    FCab->SetDAOLancamento(H);
    FItem = new TImportacaoItemLancamentoPadrao(FSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
  }

  // A note's header, then its product lines; the header key the lines go under.
  int Nota(int prEmp, int prNumero, const std::vector<TLinhaProdutoItem>& prLinhas, int prSituacao = 0,
           const char* prValorNota = "", const char* prDescontoNota = "") {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("55");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetRefLanLay(202403);
    FCab->SetCodSitNFLay(prSituacao);
    if (*prValorNota) FCab->SetValorNotaLay(MoedaItem(prValorNota));
    if (*prDescontoNota) FCab->SetDescontoNotaLay(MoedaItem(prDescontoNota));
    FCab->SetRegistro(false, false);
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    for (const auto& l : prLinhas) {
      FItem->InicializaVariaveis();
      FItem->SetCodEmpLay(prEmp);
      FItem->SetChaveLay(wChave);
      FItem->SetCodNatLay(l.Nat);
      FItem->SetVlrContabLay(MoedaItem(l.Contab));
      auto wSe = [](const char* v, auto prSet) {
        if (*v) prSet(MoedaItem(v));
      };
      wSe(l.Desconto, [&](Currency v) { FItem->SetDescontoLay(v); });
      wSe(l.PIS, [&](Currency v) { FItem->SetVlrPISLay(v); });
      wSe(l.Frete, [&](Currency v) { FItem->SetVlrFrete(v); });
      wSe(l.Seguro, [&](Currency v) { FItem->SetVlrSeguro(v); });
      wSe(l.Pedagio, [&](Currency v) { FItem->SetVlrPedagio(v); });
      FItem->SetRegistro(false, false, false, false);
      FItem->SetValorNota(false);
      I->Post();  // the concrete writer's post
      FItem->InsertKey();
    }
    return wChave;
  }

  // The review: each staged header takes a key of the server; then the session is written.
  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, TLancamentoEntradaMGR::GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
  }

  // "company|number|order|nature|value|discount|PIS" of the stored lines, in entry and order.
  std::vector<std::string> Itens() {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select m.BDCODEMP, m.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, coalesce(i.BDDESCONTO, 0), coalesce(i.BDVLRPIS, 0) "
             "from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT m on m.BDCODEMP = i.BDCODEMP and m.BDCHAVE = i.BDCHAVE "
             "order by m.BDCODEMP, m.BDCHAVE, i.BDORDEM"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsString() + "|" +
                  l[4].AsCurrency().ToFixed(2) + "|" + l[5].AsCurrency().ToFixed(2) + "|" +
                  l[6].AsCurrency().ToFixed(2));
    return r;
  }
};

TEST_F(ImportacaoItens, LinesOfOneNatureAccumulateInEveryRunAndCompany) {
  const std::vector<TLinhaProdutoItem> wNota = {
      {5102000, "100", "2", "1.65"}, {5102000, "50", "1", ""}, {5405000, "30", "", "0.5"}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    const int k1 = Nota(1, 100, wNota);
    EXPECT_EQ(I->RecordCount(), 2);
    ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(1), Variant(k1), Variant(1)}));
    EXPECT_EQ(I->FN("BDVLRCONTAB").AsCurrency(), MoedaItem("150"));
    EXPECT_EQ(I->FN("BDDESCONTO").AsCurrency(), MoedaItem("3"));
    EXPECT_EQ(I->FN("BDVLRPIS").AsCurrency(), MoedaItem("1.65"));  // an unset PIS adds nothing
    EXPECT_EQ(FItem->GetOrdemLancamento(), 2);
    Nota(2, 100, {{5102000, "70"}});  // another company, the same note number: its own line
    Nota(1, 101, {{5102000, "10"}});
    EXPECT_EQ(I->RecordCount(), 1);  // the lines of the current note
    Confirma();
  }
  // Each run stored its own lines: nothing of the first run was found or added to in the second.
  const std::vector<std::string> wRun = {"1|100|1|5102000|150,00|3,00|1,65", "1|100|2|5405000|30,00|0,00|0,50",
                                         "1|101|1|5102000|10,00|0,00|0,00"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  wEsperado.push_back("2|100|1|5102000|70,00|0,00|0,00");
  wEsperado.push_back("2|100|1|5102000|70,00|0,00|0,00");
  EXPECT_EQ(Itens(), wEsperado);
}

TEST_F(ImportacaoItens, CouponNaturesMarkARegularNoteOnly) {
  NovaExecucao();
  struct {
    int Nat;
    int Situacao;
    int Esperada;
  } const cCasos[] = {{5929000, 0, 8}, {6929001, 0, 8}, {5929000, 2, 2}, {5102000, 0, 0}, {5930000, 0, 0}};
  int n = 300;
  for (const auto& c : cCasos) Nota(1, ++n, {{c.Nat, "10"}}, c.Situacao);
  Confirma();
  std::vector<int> wSituacoes;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "select BDCODSITNF from OKA_EMP_TMOVENT where BDCODEMP = 1 order by BDNUMDOCINI"))
    wSituacoes.push_back(l[0].AsInteger());
  EXPECT_EQ(wSituacoes, (std::vector<int>{8, 8, 2, 0, 0}));
}

TEST_F(ImportacaoItens, InsuranceAlwaysFreightByTheCompanyTollNever) {
  NovaExecucao();
  struct {
    int Emp;
    TLinhaProdutoItem Linha;
    const char* Esperado;
  } const cCasos[] = {
      {1, {5102000, "100", "", "", "10", "", ""}, "110,00"},   // the company adds freight
      {2, {5102000, "100", "", "", "10", "", ""}, "100,00"},   // this one does not
      {2, {5102000, "100", "", "", "", "4", ""}, "104,00"},    // insurance with no switch
      {1, {5102000, "100", "", "", "", "", "7"}, "100,00"},    // toll never
      {1, {5102000, "100", "", "", "10", "4", "7"}, "114,00"},
  };
  int n = 400;
  for (const auto& c : cCasos) {
    const int k = Nota(c.Emp, ++n, {c.Linha});
    EXPECT_EQ(FItem->GetVlrContabLay().ToFixed(2), c.Esperado) << n;  // what the note value takes
    ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(c.Emp), Variant(k), Variant(1)}));
    EXPECT_EQ(I->FN("BDVLRCONTAB").AsCurrency().ToFixed(2), c.Esperado) << n;
  }
}

TEST_F(ImportacaoItens, OnceTheRunHasWrittenLinesOnlyItsOwnAreFound) {
  NovaExecucao();
  // Another writer of the same manager (as a second writer of the import) writes the lines of
  // note 101; this writer, having written note 100, does not take them as its own.
  auto* wOutro = new TImportacaoItemLancamentoPadrao(FSessao);
  wOutro->SetDAOItem(I);
  wOutro->SetDAOLancPadrao(H);
  Nota(1, 100, {{5102000, "10"}});
  std::swap(FItem, wOutro);
  const int k2 = Nota(1, 101, {{5102000, "20"}, {5405000, "30"}});
  std::swap(FItem, wOutro);
  FItem->InicializaVariaveis();
  FItem->SetCodEmpLay(1);
  FItem->SetChaveLay(k2);
  FItem->SetCodNatLay(5102000);
  FItem->SetVlrContabLay(MoedaItem("5"));
  FItem->SetRegistro(false, false, false, false);
  EXPECT_EQ(FItem->GetStateDAOGerado(), sdInsertDAO);
  EXPECT_EQ(FItem->GetOrdemLancamento(), 3);  // after the other writer's lines, not over them
  I->Post();
  FItem->InsertKey();
  // Note 100 met again in the run: its own line is found and added to.
  Nota(1, 100, {{5102000, "1"}});
  EXPECT_EQ(FItem->GetStateDAOGerado(), sdEditDAO);
  Confirma();
  EXPECT_EQ(Itens(), (std::vector<std::string>{"1|100|1|5102000|11,00|0,00|0,00", "1|101|1|5102000|20,00|0,00|0,00",
                                               "1|101|2|5405000|30,00|0,00|0,00",
                                               "1|101|3|5102000|5,00|0,00|0,00"}));
}

TEST_F(ImportacaoItens, NoteValueAndDiscountFromTheLinesOnlyWhenTheSourceGaveNone) {
  struct {
    const char* Valor;
    const char* Desconto;
  } const cCasos[] = {{"", ""}, {"200", ""}, {"", "5"}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    int n = 500;
    for (const auto& c : cCasos)
      Nota(1, ++n, {{5102000, "100", "2"}, {5102000, "30", "1"}, {5405000, "20"}}, 0, c.Valor, c.Desconto);
    Nota(1, 501, {{5102000, "10"}});  // the first note again in the run: its value grows
    Confirma();
  }
  std::vector<std::string> w;
  for (const auto& l : FBanco.Conexao().ConsultaSQL("select BDVALORNOTA, BDDESCONTONOTA from OKA_EMP_TMOVENT "
                                                     "order by BDCHAVE"))
    w.push_back(l[0].AsCurrency().ToFixed(2) + "|" + l[1].AsCurrency().ToFixed(2));
  // Lines of 100.00, 30.00 and 20.00 with discounts 2.00 and 1.00; the first note met again adds 10.00.
  const std::vector<std::string> wRun = {"160,00|3,00", "200,00|3,00", "150,00|5,00"};
  std::vector<std::string> wEsperado = wRun;
  wEsperado.insert(wEsperado.end(), wRun.begin(), wRun.end());
  EXPECT_EQ(w, wEsperado);
}

TEST_F(ImportacaoItens, ASecondRecordKeepsTheLargestReductionAndAddsTheWithheldPISWhenTheSourceSays) {
  NovaExecucao();
  const int k = Nota(1, 600, {});
  struct {
    const char* Reducao;  // "" unset
    const char* PIS;
    const char* PISST;  // the PIS withheld by substitution; "" unset
    int SomaPISST;
    const char* Contab;      // line's accounting value after the record
    const char* ReducaoLinha;
  } const cRegistros[] = {
      {"20", "1", "0.25", -1, "100,00", "20,00"},  // withheld PIS the source does not add stays out
      {"10", "2", "0.5", 1, "200,50", "20,00"},  // a smaller reduction leaves the larger; withheld PIS into the value
      {"33.333", "", "1", 1, "301,50", "33,33"},  // compared at two places, stored as given
      {"", "", "", -1, "401,50", "33,33"},
  };
  for (const auto& c : cRegistros) {
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(1);
    FItem->SetChaveLay(k);
    FItem->SetCodNatLay(5102000);
    FItem->SetVlrContabLay(MoedaItem("100"));
    if (*c.Reducao) FItem->SetRedBCICMSLay(MoedaItem(c.Reducao));
    if (*c.PIS) FItem->SetVlrPISLay(MoedaItem(c.PIS));
    if (*c.PISST) FItem->SetVlrPISSTLay(MoedaItem(c.PISST));
    FItem->SetSomaPISST(c.SomaPISST);
    FItem->SetRegistro(false, false, false, false);
    I->Post();
    FItem->InsertKey();
    EXPECT_EQ(I->FN("BDVLRCONTAB").AsCurrency().ToFixed(2), c.Contab) << c.Reducao;
    EXPECT_EQ(I->FN("BDREDBCICMS").AsCurrency().ToFixed(2), c.ReducaoLinha) << c.Reducao;
  }
  // The own PIS of the records, never in the value.
  EXPECT_EQ(I->FN("BDVLRPIS").AsCurrency().ToFixed(2), "3,00");
  EXPECT_EQ(I->FN("BDORDEM").AsInteger(), 1);
}

TEST_F(ImportacaoItens, ANoteMetAgainWithAnotherNatureContinuesItsOrders) {
  // Sintegra-like continuation or not, the rows are the same: order 2 after the note's line 1.
  for (bool wSintegra : {false, true}) {
    SQL("delete from OKA_EMP_TMOVENTITENS");
    SQL("delete from OKA_EMP_TMOVENT");
    NovaExecucao();
    FItem->SetSeqSintegra(wSintegra);
    Nota(1, 700, {{5102000, "10"}});
    Nota(1, 701, {{5102000, "20"}});
    Nota(1, 700, {{5405000, "30"}, {5102000, "1"}});
    EXPECT_EQ(FItem->GetOrdemLancamento(), 1) << wSintegra;
    Confirma();
    EXPECT_EQ(Itens(), (std::vector<std::string>{"1|700|1|5102000|11,00|0,00|0,00", "1|700|2|5405000|30,00|0,00|0,00",
                                                 "1|701|1|5102000|20,00|0,00|0,00"}))
        << wSintegra;
  }
}

}  // namespace
