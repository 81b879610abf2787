// The goods item manager: the accounting-value check of imported items with its once-per-run
// question or the company's import actions, the rate-differential kind of a company, and the
// running FCP-ST of the product lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include <vector>
#include "support/BancoTeste.h"
#include "support/Valores.h"

using namespace escrita;

namespace ItemMercadoriasGerenteTest_ {

using teste::Moeda;

// Members are destroyed in reverse order, so the responder is uninstalled before its script goes,
// and the managers owned by FDono are freed while the database still exists.
class ItemMercadoriasFixture : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  TInstalaRespondedor FInstala{FRoteiro};

  void SQL(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }

  // An imported incoming entry (company 1, key 15) of situation prSituacao with one item.
  TLancamentoItemEntradaMGR* Entrada(int prSituacao, const char* prContabil, const char* prBase,
                                     const char* prRetido = "0", const char* prBaseIPI = "0") {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
    // The header owns the item manager, and the situation goes on the header, not on the item. The
    // header is therefore posted before the item that is checked against it.
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(15);
    H->FN("BDCODSITNF").SetAsInteger(prSituacao);
    H->Post();
    I->Append();
    I->SetCODEMP(1);
    I->SetCHAVE(15);
    I->SetORDEM(1);
    I->SetVLRCONTAB(Moeda(prContabil));
    I->SetBASEICMS(Moeda(prBase));
    I->SetICMSRETENT(Moeda(prRetido));
    I->SetBASEIPI(Moeda(prBaseIPI));
    I->Post();
    return I;
  }
  // The whole text must match, including the key and order inside it, so a message about another
  // item is not counted.
  static int Conta(TInconsistencias_KVT& L, const std::string& prMensagem) {
    int n = 0;
    for (int i = 0; i < L.Count(); ++i) n += L.Items(i).FMensagem == prMensagem;
    return n;
  }
};

}  // namespace ItemMercadoriasGerenteTest_

using namespace ItemMercadoriasGerenteTest_;

// Both checks would fail on these figures: the ICMS base is 50 and the IPI base 30 against an
// accounting value of 100. Only situations 6 and 7 on the header keep the item quiet.
TEST_F(ItemMercadoriasFixture, AComplementaryNoteIsNeitherAskedNorReported) {
  for (int wSituacao : {6, 7}) {
    auto* I = Entrada(wSituacao, "100", "50", "0", "30");
    TInconsistencias_KVT L(nullptr);
    I->GetInconsistenciaRegistroDAO(&L);  // an unscripted question would raise
    EXPECT_EQ(L.Count(), 0) << wSituacao;
    EXPECT_FALSE(I->GetLancOnLineInconsistente());
  }
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
}

TEST_F(ItemMercadoriasFixture, TheQuestionIsAskedOnceAndAnswerNoReportsAndFlagsTheItem) {
  // Only one answer is scripted, so a second question within the run would have nothing to answer
  // it.
  FRoteiro.AddResposta(mrNo);
  auto* I = Entrada(0, "100", "50");
  TInconsistencias_KVT L(nullptr);
  I->GetInconsistenciaRegistroDAO(&L);
  I->GetInconsistenciaRegistroDAO(&L);  // same run: the kept answer, no second question
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem,
            "Há nota de entrada com valor de (Base de ICMS + isentas + outras + valor de ST) diferente do valor "
            "contábil!\rDeseja importar?");
  // L is not emptied between the two calls. The kept answer no must report the item each time,
  // which gives two equal messages from one question.
  EXPECT_EQ(Conta(L, "Item - chave 15, ordem 1:(base ICMS + isentas + outras) não confere com o valor contábil!"), 2);
  EXPECT_TRUE(I->GetLancOnLineInconsistente());
  // A new run (the header resets the answers) asks again; yes lets the item through.
  I->SetImportaNotaVlrContabDif_ICMS(0);
  // The first run left the flag set. It is lowered by hand so that the last expectation shows that
  // a run answered with yes does not raise it again.
  I->SetLancOnLineInconsistente(false);
  FRoteiro.AddResposta(mrYes);
  TInconsistencias_KVT L2(nullptr);
  I->GetInconsistenciaRegistroDAO(&L2);
  EXPECT_EQ(FRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(L2.Count(), 0);
  EXPECT_FALSE(I->GetLancOnLineInconsistente());
}

TEST_F(ItemMercadoriasFixture, IcmsWithheldOnEntryCompletesTheAccountingValue) {
  // 80 of base plus 20 withheld gives the accounting value of 100, so there is no difference to
  // ask about or report.
  auto* I = Entrada(0, "100", "80", "20");
  TInconsistencias_KVT L(nullptr);
  I->GetInconsistenciaRegistroDAO(&L);
  EXPECT_EQ(L.Count(), 0);
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
}

TEST_F(ItemMercadoriasFixture, TheCompanysImportActionsAnswerInsteadOfTheQuestion) {
  for (const char* wImporta : {"TRUE", "FALSE"}) {
    // Each turn replaces the single row of plan 1, so the manager opened below reads the action of
    // this turn only.
    SQL("delete from OKA_BASE_TACOESINCONS");
    SQL(std::string("insert into OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDENTIMPICMSDIF, BDENTIMPIPIDIF) values (1, '") +
        wImporta + "', '" + wImporta + "')");
    auto* A = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FDono.get(), false);
    A->Open();
    // Both differences are present: base 50 and IPI base 30 against 100. One row therefore
    // exercises both import actions in the same call.
    auto* I = Entrada(0, "100", "50", "0", "30");
    I->SetOKA_BASE_TACOESINCONSMGR(A);
    TInconsistencias_KVT L(nullptr);
    I->GetInconsistenciaRegistroDAO(&L);
    // TRUE lets the item through with no message, while FALSE reports each of the two differences
    // once. Neither may open a dialog, as no answer is scripted.
    const int wEsperado = std::string(wImporta) == "TRUE" ? 0 : 1;
    EXPECT_EQ(Conta(L, "Item - chave 15, ordem 1:(base ICMS + isentas + outras) não confere com o valor contábil!"),
              wEsperado);
    EXPECT_EQ(Conta(L, "Item - chave 15, ordem 1:(base IPI + valor + isentas + outras) não confere com o valor "
                       "contábil!"),
              wEsperado);
  }
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
}

// The arguments are the value, the product order and the entry key. The result is the running
// total, not the line's own value: order 1 gives 5, order 1 again still 5, order 2 gives 10, and
// key 101 starts over at 5.
TEST_F(ItemMercadoriasFixture, RunningFcpStCountsEachProductLineOnceAndRestartsWithAnotherEntry) {
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true);
  const Currency c5 = Moeda("5");
  EXPECT_EQ(I->GetTotalFCPST(c5, 1, 100), Moeda("5"));
  EXPECT_EQ(I->GetTotalFCPST(c5, 1, 100), Moeda("5"));
  EXPECT_EQ(I->GetTotalFCPST(c5, 2, 100), Moeda("10"));
  EXPECT_EQ(I->GetTotalFCPST(c5, 1, 101), Moeda("5"));
  EXPECT_EQ(I->GetTotalFCPST(c5, 0, 101), Moeda("5"));  // no product order: nothing added
}

TEST_F(ItemMercadoriasFixture, RateDifferentialKindOfACompanyAndItsState) {
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, false);
  // The state gets kind 1 so that its answer can be told apart from the company's default of 2,
  // which defers to the state.
  SQL("update TUF set BDDIFALIQPOR = 1 where BDSIGLAUF = 'SP'");
  // Without a parameter row: as the state says; an unknown state: -1 (no differential).
  EXPECT_EQ(I->GetDifAliqEmpresa(1, 202403), 2);
  EXPECT_EQ(I->GetDifAliqEstado("SP", "", 1, 202403), 1);
  EXPECT_EQ(I->GetDifAliqEstado("XX", "", 1, 202403), -1);
  EXPECT_EQ(I->GetDifAliqEstado("S'P", "", 1, 202403), -1);  // quoted, never SQL
  // The row in force at the reference decides; a null kind counts as 2.
  SQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) values (1, 202301, 0)");
  // At 202403 only the 202301 row is in force, and its 0 overrides the state's 1. At 202406 the
  // null row of 202405 counts as 2, so the state's 1 is back. 202212 precedes both rows and falls
  // to the default.
  SQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDTIPODIF) values (1, 202405, null)");
  EXPECT_EQ(I->GetDifAliqEstado("SP", "", 1, 202403), 0);
  EXPECT_EQ(I->GetDifAliqEstado("SP", "", 1, 202406), 1);
  EXPECT_EQ(I->GetDifAliqEmpresa(1, 202212), 2);
}

TEST_F(ItemMercadoriasFixture, IndexOfAnInMemoryImportIncludesTheItemOrder) {
  // The last argument selects the in-memory import, and it alone decides whether BDORDEM joins the
  // index.
  EXPECT_EQ(TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true)->GetIndexFieldNamesEspecifico(),
            "BDCODEMP;BDCHAVE;BDORDEM");
  EXPECT_EQ(TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, false)->GetIndexFieldNamesEspecifico(),
            "BDCODEMP;BDCHAVE");
}

TEST_F(ItemMercadoriasFixture, ZeroingKeepsTheIcmsOfAComplementaryNote) {
  for (bool wComplementar : {false, true}) {
    auto* I = Entrada(0, "100", "80", "20", "30");
    I->SetNotaComplementar(wComplementar);
    // Entrada leaves the row posted, so it must be put back into edit before its fields can be
    // changed and zeroed.
    I->Edit();
    I->SetVLRICMS(Moeda("14.4"));
    I->ZeraCampos();
    I->Post();
    EXPECT_EQ(I->GetVLRCONTAB(), Currency());
    EXPECT_EQ(I->GetBASEIPI(), Currency());
    EXPECT_EQ(I->GetICMSRETENT(), Currency());
    // The accounting value, IPI base and withheld ICMS go to zero in both turns. The ICMS base and
    // value survive only with the complementary flag, which is set on the item manager here while
    // the header keeps situation 0.
    EXPECT_EQ(I->GetBASEICMS(), wComplementar ? Moeda("80") : Currency());
    EXPECT_EQ(I->GetVLRICMS(), wComplementar ? Moeda("14.4") : Currency());
  }
}

namespace ItemMercadoriasGerenteTest_ {

// An incoming item manager recording the E115 steps it reaches.
class TItemEntradaE115_Teste : public TLancamentoItemEntradaMGR {
  // Both overrides stand in for the database work and only note their name, so FPassos shows which
  // step LancaAjusteSpedE115 chose and in which order.
  KVT_CLASS(TItemEntradaE115_Teste, TLancamentoItemEntradaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntradaMGR)
  std::vector<std::string> FPassos;

protected:
  void ExcluiAjustesE115(TDAOFactory*) override { FPassos.push_back("exclui"); }
  bool GravaAjustesE115(TDAOFactory*, TDAOFactory*) override {
    FPassos.push_back("grava");
    return true;
  }
};

}  // namespace ItemMercadoriasGerenteTest_

TEST_F(ItemMercadoriasFixture, E115AdjustmentsOfAnIncomingItemOnlyWhenImportedForARioGrandeDoSulCompany) {
  using V = std::vector<std::string>;
  // The test owns this dataset while the item managers live on until FDono is freed. That is why
  // each turn ends by detaching it with SetDaoEmpresa(nullptr).
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr));
  int wChave = 15;
  for (TTypePost wModo : {tpTable, tpIntegracao}) {
    for (int wUF : {23, 26}) {
      auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, wModo == tpIntegracao);
      auto* I = TDAOFactory::CriaDAO<TItemEntradaE115_Teste>(H, "dmYKEmpresaCadastro", "tbMovimentoEntradaItens",
                                                            "OKA_EMP_TMOVENTITENS", 0, wModo, "");
      H->Append();
      // The key is raised before use, so the four combinations post headers 16 to 19 and never
      // share one.
      H->SetCODEMP(1);
      H->SetCHAVE(++wChave);
      H->Post();
      // RDB$DATABASE is Firebird's one-row system table, so the query yields exactly one company
      // row with the wanted state code and needs no stored company.
      wEmpresa->CommandText("select 1 as BDCODEMP, " + std::to_string(wUF) + " as BDCODUF from RDB$DATABASE");
      I->SetDaoEmpresa(wEmpresa.get());
      I->LancaAjusteSpedE115(nullptr);
      // Of the four combinations only an import with state code 23 writes, and it does so without
      // a delete step first. The other three must leave the list empty.
      const V wEsperado = wModo == tpIntegracao && wUF == 23 ? V{"grava"} : V{};
      EXPECT_EQ(I->FPassos, wEsperado) << wModo << " " << wUF;
      I->SetDaoEmpresa(nullptr);
    }
  }
}
