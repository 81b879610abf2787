// IPI adjustments (E530) and their documents (E531): details saved under their adjustment and
// numbered inside it, orders from the server, the consultations with an origin or a participant
// missing from their tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/adjustments/uOKA_EMP_TAJUSTEIPIE530DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace AjustesIPITest_ {

// Every test runs on a fixture object of its own, so on its own database, which SetUp fills before
// the test body starts. The tests write through one manager with GravaAjuste and then read back by
// plain SQL or through a second manager.
class AjustesIPI : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO OKA_BASE_TTABCODAJUAPUIPI (BDCODAJU, BDDEBCRED, BDDESC) VALUES (101, 0, 'Estorno de crédito')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (30, '55', 'NF-e')");
    // Participant 10 is registered twice, from 202001 and from 202301, so a consultation has to
    // pick one of the two. Participant 11, used by the second document, is left without
    // registration on purpose.
    c.ExecSQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDAPELIDOTER) VALUES (10, 202001, 'F', 'ANTIGO')");
    c.ExecSQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDAPELIDOTER) VALUES (10, 202301, 'F', 'FORN')");
    c.ExecSQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO) VALUES (9, 'Parafuso', 'PARAF')");
  }

  // An adjustment with two documents, saved through the managers as the screen saves them.
  void GravaAjuste(TOKA_EMP_TAJUSTEIPIE530MGR* prMgr, int prEmpresa, int prChave, int prOrigem) {
    prMgr->Append();
    prMgr->SetCODEMP(prEmpresa);
    prMgr->SetCHAVE(prChave);
    prMgr->FieldByName("BDREFERENCIA").SetAsInteger(202303);
    prMgr->SetCODAJU(101);
    prMgr->SetVALOR(80.5);
    prMgr->SetINDORIGEM(prOrigem);
    prMgr->SetNUMDOC("PROC-1");
    prMgr->SetDESCAJU("Estorno");
    prMgr->Post();
    // The details are given no company, adjustment key or order. These have to come from the
    // header posted just before, so the header's Post must stay ahead of this loop.
    auto* d = prMgr->GetDAOAjusteIPIE531();
    for (int k = 0; k < 2; ++k) {
      d->Append();
      d->SetCODTER(k == 0 ? 10 : 11);
      d->SetCODDOCFIS(30);
      d->SetNUMDOC(500 + k);
      d->SetCODPROD(9);
      // Two documents of 40.25 add up to the header's 80.5. The value is parsed from text so that
      // it can be compared exactly as Currency later.
      d->SetVLRAJUSTE(Currency::Parse("40.25"));
      d->Post();
    }
    prMgr->CommitRetanning();
  }
};

}  // namespace AjustesIPITest_

using namespace AjustesIPITest_;

TEST_F(AjustesIPI, DocumentsAreSavedUnderTheirAdjustmentNumberedInsideIt) {
  std::unique_ptr<TOKA_EMP_TAJUSTEIPIE530MGR> m(TOKA_EMP_TAJUSTEIPIE530MGR::CreateMgr(nullptr, true));
  // GravaAjuste uses the detail manager without testing it, so the test stops here if there is
  // none.
  ASSERT_NE(m->GetDAOAjusteIPIE531(), nullptr);
  GravaAjuste(m.get(), 1, 1, 3);
  GravaAjuste(m.get(), 1, 2, 3);
  auto w = FBanco.Conexao().ConsultaSQL(
      "SELECT BDCHAVE, BDORDEM, BDVLRAJUSTE FROM OKA_EMP_TAJUSTEIPIE531 ORDER BY BDCHAVE, BDORDEM");
  ASSERT_EQ(w.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // Rows 0 to 3 must read (1,1), (1,2), (2,1), (2,2) as adjustment and order. The third row
    // shows that the order starts again at 1 for the second adjustment.
    EXPECT_EQ(w[i][0].AsInt64Def(), static_cast<int64_t>(i / 2 + 1));
    EXPECT_EQ(w[i][1].AsInt64Def(), static_cast<int64_t>(i % 2 + 1));
    EXPECT_EQ(w[i][2].AsCurrency(), Currency::Parse("40.25"));
  }
  // A detail order from the server lies above the company's stored ones.
  EXPECT_GT(m->GetDAOAjusteIPIE531()->GetChaveServidor(1, 1, 3), 2);
  // Deleting an adjustment takes its documents.
  FBanco.Conexao().ExecSQL("DELETE FROM OKA_EMP_TAJUSTEIPIE530 WHERE BDCODEMP = 1 AND BDCHAVE = 1");
  // Only the header was deleted, and by plain SQL, so the manager had no part in removing the
  // documents. Of the four, the two of adjustment 2 remain.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TAJUSTEIPIE531").AsInt64Def(), 2);
}

TEST_F(AjustesIPI, AdjustmentConsultationListsAnOriginMissingFromItsTableWithEmptyText) {
  std::unique_ptr<TOKA_EMP_TAJUSTEIPIE530MGR> m(TOKA_EMP_TAJUSTEIPIE530MGR::CreateMgr(nullptr, true));
  GravaAjuste(m.get(), 1, 1, 0);
  GravaAjuste(m.get(), 1, 2, 77);  // no such origin
  GravaAjuste(m.get(), 2, 3, 4);   // another company
  std::unique_ptr<TOKA_EMP_TAJUSTEIPIE530MGR> c(TOKA_EMP_TAJUSTEIPIE530MGR::CreateMgr(nullptr, false));
  c->GetConsulta(1);
  // Adjustment 2 has origin 77, so a join that demands a matching origin would give one row here.
  // Company 2's adjustment must not be counted.
  ASSERT_EQ(c->RecordCount(), 2);
  c->First();
  EXPECT_EQ(c->FieldByName("BDINDORIGEM").AsString(), "0 - Processo Judicial");
  EXPECT_EQ(c->FieldByName("BDREFERENCIA").AsInteger(), 202303);
  EXPECT_DOUBLE_EQ(c->GetVALOR(), 80.5);
  c->Next();
  EXPECT_EQ(c->GetCHAVE(), 2);
  EXPECT_EQ(c->FieldByName("BDINDORIGEM").AsString(), "");
  c->GetConsulta(2);
  // The stored origin is 4 but its text begins with 9: the stored key is not the number shown to
  // the user.
  EXPECT_EQ(c->FieldByName("BDINDORIGEM").AsString(), "9 - Outros");
}

TEST_F(AjustesIPI, DocumentConsultationWithOrWithoutCondition) {
  std::unique_ptr<TOKA_EMP_TAJUSTEIPIE530MGR> m(TOKA_EMP_TAJUSTEIPIE530MGR::CreateMgr(nullptr, true));
  GravaAjuste(m.get(), 1, 1, 3);
  GravaAjuste(m.get(), 2, 1, 3);
  std::unique_ptr<TOKA_EMP_TAJUSTEIPIE531MGR> d(TOKA_EMP_TAJUSTEIPIE531MGR::CreateMgr(nullptr, false));
  d->GetConsulta();
  EXPECT_EQ(d->RecordCount(), 4);
  d->GetConsulta(TTextoSQL(" where BDCODEMP = ") << 2);
  // Company 2 has two documents. Joining every registration of participant 10 would repeat the
  // first one and give three rows.
  ASSERT_EQ(d->RecordCount(), 2);
  d->First();
  // One row per document though the participant has two registrations: its latest nickname.
  EXPECT_EQ(d->FieldByName("BDAPELIDOTER").AsString(), "FORN");
  EXPECT_EQ(d->FieldByName("BDDOCFIS").AsString(), "55");
  EXPECT_EQ(d->FieldByName("BDAPELIDOUNICO").AsString(), "PARAF");
  d->Next();
  EXPECT_EQ(d->GetCODTER(), 11);  // a participant without registration still listed
  EXPECT_EQ(d->FieldByName("BDAPELIDOTER").AsString(), "");
  std::unique_ptr<TOKA_EMP_TAJUSTEIPIE531MGR> e(TOKA_EMP_TAJUSTEIPIE531MGR::CreateMgrFirst0(nullptr, true));
  EXPECT_EQ(e->GetTypePost(), tpFirst0);
}
