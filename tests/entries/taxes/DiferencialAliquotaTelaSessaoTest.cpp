// Rate differential on the screen (the screen writer of the automatic rows and the row checks) and in
// the staged import of exits (session tables and their commit).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace DiferencialAliquotaTelaSessaoTest_ {

// Covers two routes by which a rate differential reaches its tables without the line importer. On
// the screen route a row is posted in the differential manager, which then launches adjustments
// into the C195 manager handed to it, or reports missing keys. On the staged route rows wait in
// temporary tables under a session number until a stored procedure moves them to the final ones.
// The two routes share no state here: the staged test fills its tables by plain SQL.
class DifTelaFixture_D106 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Inteiro(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }
  double Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsFloat(); }
};

}  // namespace DiferencialAliquotaTelaSessaoTest_

using namespace DiferencialAliquotaTelaSessaoTest_;

TEST_F(DifTelaFixture_D106, ScreenWriterLaunchesOnceAndAddsIntoItsOwnAdjustment) {
  SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) VALUES (9201, 'SP40090207')");
  auto* d = TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(FDono.get(), true, false);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  // The writer puts its rows into this manager, so it is assigned before the first launch.
  d->SetDAOC195(c);
  d->Append();
  d->SetCODEMP(1);
  d->SetCHAVE(15);
  d->SetORDEM(1);
  d->SetORDEMDIFALIQ(1);
  d->SetBCDIFENTALIQ(1000);
  d->SetVLRDIFENTALIQ(110);
  // The launch takes its keys from the current row, so the row is posted first.
  d->Post();
  d->LancaC197Aut("SP", 180, "SP40090207");
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetCODTIPO(), 143);
  EXPECT_EQ(c->GetORDEMOBS(), 1);
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  ASSERT_EQ(a->RecordCount(), 1);
  EXPECT_EQ(a->GetCODAJU(), 9201);
  EXPECT_DOUBLE_EQ(a->GetVLRICMS(), 180);
  EXPECT_EQ(c->GetTOL_OKA_EMP_TC195()->RecordCount(), 1);
  // The same code on the same row finds its adjustment and adds to it, 180 + 70 = 250. Repeating a
  // launch therefore raises the value instead of leaving it unchanged.
  d->LancaC197Aut("SP", 70, "SP40090207");
  EXPECT_EQ(c->RecordCount(), 1);
  ASSERT_EQ(a->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(a->GetVLRICMS(), 250);
  // An unknown code launches nothing.
  d->LancaC197Aut("SP", 70, "SP00000000");
  EXPECT_EQ(a->RecordCount(), 1);
}

// A key of 0 counts as missing, and each missing key yields its own message. The 'ordem' quoted in
// the texts is the differential's number (2), not the item's (1), and a key that is 0 is left out
// of the text.
TEST_F(DifTelaFixture_D106, RowChecks) {
  struct {
    int Emp, Chave, Ordem, OrdemDif;
    std::vector<std::string> Mensagens;
  } cCasos[] = {
      {1, 15, 1, 1, {}},
      {0, 15, 1, 2, {"Diferencial de alíquota - chave '15', ordem '2': sem código da empresa informado!"}},
      {1, 0, 1, 2, {"Diferencial de alíquota - empresa '1', ordem '2': sem código da chave informado!"}},
      {1, 15, 0, 0,
       {"Diferencial de alíquota - empresa '1', chave '15': sem código da ordem item informado!",
        "Diferencial de alíquota - empresa '1', chave '15': sem código da ordem informado!"}},
  };
  auto* d = TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(FDono.get(), true, true);
  for (const auto& k : cCasos) {
    // Without this the rows of earlier cases would stay in the manager beside the one under test.
    d->EmptyDataSetDao();
    d->Append();
    d->SetCODEMP(k.Emp);
    d->SetCHAVE(k.Chave);
    d->SetORDEM(k.Ordem);
    d->SetORDEMDIFALIQ(k.OrdemDif);
    // Post accepts the incomplete row; the keys are examined when the inconsistencies are asked
    // for.
    d->Post();
    TInconsistencias_KVT l(nullptr);
    d->GetInconsistenciaRegistroDAO(&l);
    std::vector<std::string> w;
    for (int i = 0; i < l.Count(); ++i) w.push_back(l.Items(i).FMensagem);
    // Comparing whole vectors also checks the number and order of the messages, and that the
    // complete row gives none.
    EXPECT_EQ(w, k.Mensagens);
  }
}

TEST_F(DifTelaFixture_D106, StagedExitRowsReachTheirTablesOnCommit) {
  auto* p = TOKA_EMP_TMOVSAIDIFPRMGR::CreateMgr(FDono.get(), true, false, true, true);
  EXPECT_EQ(p->GetTableName(), "TMP_OKA_EMP_TMOVSAIDIFPR_TEMP");
  // FIRST 0 brings the columns of the session table without any rows, which is enough to look for
  // the field.
  p->CommandText("SELECT FIRST 0 * FROM TMP_OKA_EMP_TMOVSAIDIFPR_TEMP");
  EXPECT_NE(p->FindField("BDVLRTOTICMS"), nullptr);

  // The exit and its four kinds of detail rows share session 80, company 1 and key 5, which ties
  // them together at commit.
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) VALUES (80, 1, 5)");
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAIDIFALIQ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, "
      "BDVLRDIFENTALIQ) VALUES (80, 1, 5, 1, 1, 60)");
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAIDIFPR_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIF, BDIMPRECOLHER, "
      "BDVLRTOTICMS) VALUES (80, 1, 5, 1, 1, 73.17, 120)");
  SQL("INSERT INTO TMP_OKA_EMP_TC195SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMOBS, BDCODOBS, "
      "BDCHAVESPED) VALUES (80, 1, 5, 1, 1, 7, 'x')");
  SQL("INSERT INTO TMP_OKA_EMP_TC197SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMOBS, BDORDEMOUTOBR, BDVLRICMS) "
      "VALUES (80, 1, 5, 1, 1, 60)");
  // The first argument selects the session. Its rows must appear in the final tables, which are
  // read below by company and key without a session.
  SQL("EXECUTE PROCEDURE SP_COMMIT_IMP_SAIDA(80, 0, 0)");
  EXPECT_DOUBLE_EQ(Valor("SELECT BDVLRDIFENTALIQ FROM OKA_EMP_TMOVSAIDIFALIQ WHERE BDCODEMP = 1 AND BDCHAVE = 5"), 60);
  EXPECT_DOUBLE_EQ(Valor("SELECT BDIMPRECOLHER FROM OKA_EMP_TMOVSAIDIFPR WHERE BDCODEMP = 1 AND BDCHAVE = 5"), 73.17);
  EXPECT_EQ(Inteiro("SELECT BDORDEMOBS FROM OKA_EMP_TC195SAI WHERE BDCODEMP = 1 AND BDCHAVE = 5"), 1);
  EXPECT_DOUBLE_EQ(Valor("SELECT BDVLRICMS FROM OKA_EMP_TC197SAI WHERE BDCODEMP = 1 AND BDCHAVE = 5"), 60);
  // The commit moves rows rather than copying them, so the session has none left in this table.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIDIFALIQ_TEMP WHERE BDSESSAO = 80"), 0);
}
