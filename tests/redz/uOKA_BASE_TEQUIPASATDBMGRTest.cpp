// Registry of SAT equipment: the overlap search, the row checks and the merge with a registered
// equipment, the server's check, the inconsistency queries, the commit and clean-up of a session,
// the lookups with quoted serial numbers and the SAT data of an exit on its screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Every test gets a new instance, so SetUp seeds the registry again and no test sees rows of
// another. The tests stage rows through a manager or search the seeded ones, then look at the
// result with plain SQL through Valor and Texto, not through the manager under test.
class EquipamentosSAT_T39 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco and so destroyed before it: what this component owns is gone while the
  // connection still exists. The tests create managers under it and never delete them.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    // The expected counts build on these rows: three of company 1 and one of company 2, four in
    // all. A further seed row changes the results of several tests.
    auto& c = FBanco.Conexao();
    // Serial 900001 till 1 open since 10/01/2024; serial 900002 till 1 in March 2024 and till 2
    // open since 01/01/2024; a serial with a quote of company 2.
    c.ExecSQL("INSERT INTO OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA, BDDATAINIOBRI, "
              "BDDATAFIMOBRI) VALUES (1, 1, '900001', 1, '2024-01-10', NULL)");
    // The same serial stands on two tills, one period closed and the other open, so a search that
    // ignored the till would return the wrong code.
    c.ExecSQL("INSERT INTO OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA, BDDATAINIOBRI, "
              "BDDATAFIMOBRI) VALUES (1, 2, '900002', 1, '2024-03-01', '2024-03-31')");
    c.ExecSQL("INSERT INTO OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA, BDDATAINIOBRI, "
              "BDDATAFIMOBRI) VALUES (1, 3, '900002', 2, '2024-01-01', NULL)");
    // The doubled quote is the SQL form of a single one; the stored serial is A'B. Code 1 also
    // exists in company 1, so a code identifies equipment only together with its company.
    c.ExecSQL("INSERT INTO OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDNRCAIXA, BDDATAINIOBRI) "
              "VALUES (2, 1, 'A''B', 5, '2024-01-01')");
  }

  int Valor(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
  std::string Texto(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsString(); }

  static TDateTime D(int a, int m, int d) { return EncodeDate(a, m, d); }

  // A staged equipment of the session of prMgr (start/end 0: not given).
  static void Encena(TOKA_BASE_TEQUIPASATMGR* prMgr, int prCodigo, const std::string& prSerie, int prCaixa,
                     TDateTime prInicio, TDateTime prFim = TDateTime()) {
    // A row exists for the later steps only after Post. The values go in between, and the session
    // must be among them because the session's queries select by BDSESSAO.
    prMgr->Append();
    prMgr->SetCODEMP(1);
    prMgr->SetCODEQUIPSAT(prCodigo);
    prMgr->SetNRSERIE(prSerie);
    prMgr->SetNRCAIXA(prCaixa);
    // An empty date never reaches the setter, so the field keeps the state Append gave it. This is
    // how a test stages a row without a start or with an open end.
    if (!prInicio.IsEmpty()) prMgr->SetDATAINIOBRI(prInicio);
    if (!prFim.IsEmpty()) prMgr->SetDATAFIMOBRI(prFim);
    prMgr->FieldByName("BDSESSAO").SetAsInteger(prMgr->GetSessaoImp());
    prMgr->Post();
  }

  // The check works on the current row and may change it (matched key, widened period), so the
  // cursor moves on only after the call. Messages therefore come in the order of staging.
  static void Verifica(TOKA_BASE_TEQUIPASATMGR* prMgr, TInconsistencias_KVT* prLista) {
    prMgr->First();
    while (!prMgr->Eof()) {
      prMgr->GetInconsistenciaRegistroDAO(prLista);
      prMgr->Next();
    }
  }
};

TEST_F(EquipamentosSAT_T39, OverlapSearchFollowsTheBoundariesOfEachPeriod) {
  auto* m = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), false, false, false);
  EXPECT_EQ(m->GetCodEquipSatExistente("900001", 1, D(2025, 1, 1), TDateTime()), 0);  // nothing loaded yet
  // The search looks in this loaded list and not in the table, which is why the call above still
  // found 0. Loading is per company: the row of company 2 is left out.
  m->SetDAOEquipamentosSATExistentes(1);
  ASSERT_EQ(m->GetDAOEquipamentosSATExistentes()->RecordCount(), 3);
  // Esperado is the code of the equipment found, 0 for none. An empty Fim means that the checked
  // period has no end.
  struct TCaso {
    const char* Nome;
    std::string Serie;
    int Caixa;
    TDateTime Inicio, Fim;
    int Esperado;
  };
  // The two boundaries differ. A row's start counts when it equals the checked end, but its end
  // must lie after the checked start. A row starting on 10 January is missed by an end on the 9th
  // and hit by one on the 10th; a row ending on 31 March is missed by a start on the 31st and hit
  // by one on the 30th.
  const TCaso wCasos[] = {
      {"an open row overlaps every later period", "900001", 1, D(2025, 6, 1), TDateTime(), 1},
      {"a row starting after the checked end", "900001", 1, D(2023, 1, 1), D(2024, 1, 9), 0},
      {"a row starting exactly on the checked end", "900001", 1, D(2023, 1, 1), D(2024, 1, 10), 1},
      {"a checked open period starting before", "900001", 1, D(2023, 1, 1), TDateTime(), 1},
      {"a row ending exactly on the checked start", "900002", 1, D(2024, 3, 31), TDateTime(), 0},
      {"a row ending the day after the checked start", "900002", 1, D(2024, 3, 30), TDateTime(), 2},
      {"the other till of the serial", "900002", 2, D(2024, 3, 31), TDateTime(), 3},
      {"a till the serial never had", "900002", 3, D(2024, 3, 15), TDateTime(), 0},
      {"a serial of another till", "900001", 2, D(2024, 3, 15), TDateTime(), 0},
      {"an unknown serial", "999", 1, D(2024, 3, 15), TDateTime(), 0},
  };
  // The case name is added to the failure text, since all cases share this one assertion.
  for (const auto& c : wCasos)
    EXPECT_EQ(m->GetCodEquipSatExistente(c.Serie, c.Caixa, c.Inicio, c.Fim), c.Esperado) << c.Nome;
}

TEST_F(EquipamentosSAT_T39, RowChecksReportEachMissingFieldAndMergeAMatchedRow) {
  auto* m = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), false, true, true);
  // Must come before the checks: without the loaded list the overlap search finds nothing and rows
  // 103 and 104 would stay unmatched.
  m->SetDAOEquipamentosSATExistentes(1);
  Encena(m, 101, "", 0, TDateTime());                 // three problems
  Encena(m, 102, "900001", 0, D(2024, 5, 1));          // no till
  Encena(m, 103, "900002", 1, D(2024, 2, 15));         // overlaps code 2 (March)
  Encena(m, 104, "900001", 1, D(2024, 2, 1), D(2024, 2, 28));  // inside code 1's open period
  TInconsistencias_KVT wLista(nullptr);
  Verifica(m, &wLista);
  // Three messages belong to row 101 and one to row 102. Rows 103 and 104 add none, because an
  // overlap with the registry is not a problem here but a match to be merged.
  ASSERT_EQ(wLista.Count(), 4);
  // The text identifies the row by its other fields, so the missing one is left out of the prefix:
  // no serial here, no till in the next message.
  EXPECT_EQ(wLista.Items(0).FMensagem, "Equipamento SAT CF-e - Código 101, Caixa 0: número de série não informado!");
  EXPECT_EQ(wLista.Items(1).FMensagem, "Equipamento SAT CF-e - Código 101, Número série : número do caixa não informado!");
  EXPECT_EQ(wLista.Items(2).FMensagem,
            "Equipamento SAT CF-e - Código 101, Número série , Caixa 0: data de início das atividades não informada!");
  EXPECT_EQ(wLista.Items(3).FMensagem,
            "Equipamento SAT CF-e - Código 102, Número série 900001: número do caixa não informado!");
  // The key list leads from a message back to its staged row.
  EXPECT_EQ(wLista.Items(0).FListaPK.Valor("BDCODEQUIPSAT").AsInteger(), 101);

  // SearchKey also moves the cursor, so the reads after it are of the row found.
  ASSERT_TRUE(m->SearchKey("BDCODEQUIPSAT", {Variant(101)}));
  EXPECT_TRUE(m->FieldByName("BDEDITCHAVE").IsNull());
  ASSERT_TRUE(m->SearchKey("BDCODEQUIPSAT", {Variant(103)}));
  // BDEDITCHAVE holds the code of the registered equipment the row was matched to; it is null
  // without a match.
  EXPECT_EQ(m->FieldByName("BDEDITCHAVE").AsInteger(), 2);
  // The merge keeps the earlier start and fills an open end from the registry. Row 103 starts on
  // 15 February against 1 March and has no end, which gives 15 February to 31 March.
  EXPECT_EQ(m->GetDATAINIOBRI(), D(2024, 2, 15));  // the registry starts later: kept
  EXPECT_EQ(m->GetDATAFIMOBRI(), D(2024, 3, 31));  // the registry's end
  ASSERT_TRUE(m->SearchKey("BDCODEQUIPSAT", {Variant(104)}));
  EXPECT_EQ(m->FieldByName("BDEDITCHAVE").AsInteger(), 1);
  EXPECT_EQ(m->GetDATAINIOBRI(), D(2024, 1, 10));  // widened to the registry's start
  EXPECT_EQ(m->GetDATAFIMOBRI(), D(2024, 2, 28));  // the registry is open: the row's end stays
}

TEST_F(EquipamentosSAT_T39, ServerCheckQueriesCommitAndCleanUpOfASession) {
  auto* m = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), false, true, true);
  const int wSessao = m->GetSessaoImp();
  ASSERT_GT(wSessao, 0);
  EXPECT_EQ(m->GetTableName(), "TMP_OKA_BASE_TEQUIPASAT_TEMP");
  // Rows 201 to 207 each aim at one outcome, so a wrong code can be traced to its row. A serial
  // made of one blank counts as not given.
  Encena(m, 201, " ", 1, D(2024, 1, 1));                        // 830
  Encena(m, 202, "777", 0, D(2024, 1, 1));                      // 831
  Encena(m, 203, "778", 1, TDateTime());                         // 832
  Encena(m, 204, "779", 1, D(2024, 5, 1), D(2024, 4, 1));        // 833
  Encena(m, 205, "780", 1, D(2024, 1, 1));                       // good
  // Of two overlapping staged rows only the later one is reported; 205 stays good and is imported
  // below.
  Encena(m, 206, "780", 1, D(2024, 6, 1));                       // 834: inside 205's open period
  // This row has no fault of its own. It turns inconsistent only through the exit inserted below,
  // dated one day after its end.
  Encena(m, 207, "781", 1, D(2024, 1, 1), D(2024, 1, 31));       // 835: an exit outside the period
  Encena(m, 208, "900001", 1, D(2024, 1, 5));                    // matches code 1 of the registry
  // The staged rows must be in the table before the SQL that follows, which changes row 208 and is
  // read by the check directly in the database.
  m->CommitRetanning();
  // The row check that would write the match is not run in this test, so the key is set by hand.
  FBanco.Conexao().ExecSQL("UPDATE TMP_OKA_BASE_TEQUIPASAT_TEMP SET BDEDITCHAVE = 1 WHERE BDCODEQUIPSAT = 208");
  auto& c = FBanco.Conexao();
  // The exits have their own session, 9001, apart from the one of the equipment. The check needs
  // both numbers to bring them together.
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEQUIPSAT, BDDATAEMISSAO) "
            "VALUES (9001, 1, 1, 207, '2024-02-01')");
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEQUIPSAT, BDDATAEMISSAO) "
            "VALUES (9001, 1, 2, 205, '2024-02-01')");
  // The manager's check: no exit session among its owners, so exits are not looked at.
  TInconsistencias_KVT wLista(nullptr);
  m->GetInconsistenciaHugeFile(&wLista);
  // Rows 201 to 204 and 206. Row 207 is missing because its problem shows only against an exit
  // session.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_INCON_TEQUIPSAT WHERE BDSESSAO = " + std::to_string(wSessao)), 5);
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&c);
  // With the exit session given, row 207 joins the five others.
  wCliente->SetInconsistenciasEquipSat(wSessao, 9001);
  wCliente->SetInconsistenciasEquipSat(wSessao, 9001);  // a second run replaces the rows

  auto w = c.ConsultaSQL(m->GetSQLInconsistencias());
  // ASSERT and not EXPECT: the indexes below would run past the end of a shorter result. The sixth
  // row also shows that the second run did not add a second set.
  ASSERT_EQ(w.size(), 6u);
  EXPECT_EQ(w[0][2].AsInteger(), 201);
  EXPECT_EQ(w[0][3].AsString(), "Equipamento SAT CF-e - Código 201: número de série do equipamento SAT não informado!");
  EXPECT_EQ(w[1][2].AsInteger(), 202);
  EXPECT_EQ(w[2][2].AsInteger(), 203);
  EXPECT_EQ(w[3][2].AsInteger(), 204);
  EXPECT_EQ(w[4][2].AsInteger(), 206);
  EXPECT_EQ(w[5][2].AsInteger(), 207);
  auto h = c.ConsultaSQL(m->GetSQLInconsistencias_HugeFile());
  ASSERT_EQ(h.size(), 6u);
  EXPECT_EQ(h[0][1].AsInteger(), 6);
  EXPECT_EQ(h[0][3].AsString(), "TMP_OKA_BASE_TEQUIPASAT_TEMP");
  // The condition of the review selects exactly the staged row.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TEQUIPASAT_TEMP " +
                  Copy(h[0][2].AsString(), 1, Length(h[0][2].AsString()) - 1)),
            1);

  // The commit takes 205 as a new row and 208 as a change of code 1, so company 1 goes from three
  // rows to four.
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  // Only rows without problems reach the registry; the matched one updates code 1.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TEQUIPASAT WHERE BDCODEMP = 1"), 4);
  EXPECT_EQ(Texto("SELECT BDNRSERIE FROM OKA_BASE_TEQUIPASAT WHERE BDCODEMP = 1 AND BDCODEQUIPSAT = 205"), "780");
  // Both sides are read through the database, so the date has the same text form whatever that
  // form is. The start moves from 10 to 5 January.
  EXPECT_EQ(Texto("SELECT BDDATAINIOBRI FROM OKA_BASE_TEQUIPASAT WHERE BDCODEMP = 1 AND BDCODEQUIPSAT = 1"),
            Texto("SELECT CAST('2024-01-05' AS DATE) FROM RDB$DATABASE"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TEQUIPASAT WHERE BDCODEQUIPSAT = 208"), 0);
  // The manager only supplies the statement; the caller runs it. It removes the rows that were
  // imported, 205 and 208 of the eight, and leaves the six with problems.
  c.ExecSQL(m->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TEQUIPASAT_TEMP"), 6);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TEQUIPASAT_TEMP WHERE BDCODEQUIPSAT IN (205, 208)"), 0);
}

TEST_F(EquipamentosSAT_T39, AFailedCommitAnswersFalseWithTheDatabaseTextAndWritesNothing) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("CREATE EXCEPTION E_TESTE_SAT 'registro bloqueado para teste'");
  // The trigger stops code 302 alone. Row 301 would pass, so its absence afterwards shows that the
  // commit is all or nothing.
  c.ExecSQL("CREATE TRIGGER TR_TESTE_SAT FOR OKA_BASE_TEQUIPASAT BEFORE INSERT POSITION 0 AS "
            "BEGIN IF (NEW.BDCODEQUIPSAT = 302) THEN EXCEPTION E_TESTE_SAT; END");
  auto* m = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), false, true, true);
  Encena(m, 301, "401", 1, D(2024, 1, 1));
  Encena(m, 302, "402", 1, D(2024, 1, 1));
  EXPECT_FALSE(m->GravaTemporarioNaBase());
  // Searched for as a part, since the database may put its own words around the exception text.
  EXPECT_NE(m->GetErroGravacao().find("registro bloqueado para teste"), std::string::npos) << m->GetErroGravacao();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TEQUIPASAT WHERE BDCODEQUIPSAT IN (301, 302)"), 0);
  // The staged rows outlive the failure, so the session still has its data.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_BASE_TEQUIPASAT_TEMP"), 2);
}

TEST_F(EquipamentosSAT_T39, LookupsQuoteTheSerialAndServerCodesLieAboveTheStoredOnes) {
  auto* m = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), false, false, false);
  m->GetConsultaEquipamentosExistentes(2, "A'B", 5);
  EXPECT_EQ(m->RecordCount(), 1);
  // Taken as plain text this matches no serial. Put into the statement without doubling its
  // quotes, it would make the condition true for other rows.
  m->GetConsultaEquipamentosExistentes(2, "X' or '1'='1", 5);
  EXPECT_EQ(m->RecordCount(), 0);
  // A till of -1 drops the serial filter as well: the serial has two rows, yet the three of
  // company 1 come back. A blank serial does the same below.
  m->GetConsultaEquipamentosExistentes(1, "900002", -1);
  EXPECT_EQ(m->RecordCount(), 3);
  m->GetConsultaEquipamentosExistentes(1, "  ", 1);
  EXPECT_EQ(m->RecordCount(), 3);
  m->GetSelectConsulta(0);
  EXPECT_EQ(m->RecordCount(), 4);
  m->GetSelectConsulta(2);
  EXPECT_EQ(m->RecordCount(), 1);
  m->GetSelect_Edit(1, 3);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetNRCAIXA(), 2);
  // Code 0 drops the company filter too, hence the rows of both companies.
  m->GetSelect_Edit(1, 0);
  EXPECT_EQ(m->RecordCount(), 4);

  auto& c = FBanco.Conexao();
  // The exit knows its equipment only by code, so the lookup must go from the serial to the code
  // of that company and then to the exits.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODEQUIPSAT, BDDATAEMISSAO) VALUES (2, 1, 1, "
            "'2024-05-10')");
  // Blanks around the serial are ignored. Later means strictly later: an exit of the 10th counts
  // against the 9th but not against the 10th.
  EXPECT_TRUE(m->ExistemLancamentosPosterioresComEquipamento(2, " A'B ", D(2024, 5, 9)));
  EXPECT_FALSE(m->ExistemLancamentosPosterioresComEquipamento(2, "A'B", D(2024, 5, 10)));
  EXPECT_FALSE(m->ExistemLancamentosPosterioresComEquipamento(2, "", D(2024, 5, 9)));
  EXPECT_FALSE(m->ExistemLancamentosPosterioresComEquipamento(0, "A'B", D(2024, 5, 9)));

  const int a = TOKA_BASE_TEQUIPASATMGR::GetCODEQUIPSAT_Servidor(1, 0);
  EXPECT_GT(a, 3);
  // Nothing was stored between the two calls, so a code handed out is not given again even when it
  // is still unused.
  EXPECT_GT(TOKA_BASE_TEQUIPASATMGR::GetCODEQUIPSAT_Servidor(1, 0), a);
}

TEST_F(EquipamentosSAT_T39, TheConsultationListTakesOneRegistryCountingOnlyStartedSessions) {
  TObjListaDAOConsulta wLista(nullptr);
  auto* a = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), false, false, false);
  a->SetObjListaDaoConsulta(&wLista);
  a->AdicionarListaDAOConsulta();
  EXPECT_EQ(wLista.Count(), 1);
  auto* b = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), false, false, false);
  b->SetObjListaDaoConsulta(&wLista);
  // The list already holds a manager of this kind without a session, so the second one is not
  // added.
  b->AdicionarListaDAOConsulta();
  EXPECT_EQ(wLista.Count(), 1);
  // A manager on a session table does not count the one without a session.
  auto* s = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), false, true, true);
  s->SetObjListaDaoConsulta(&wLista);
  // Loading through the list leaves one more entry in it, beside the first manager.
  s->SetDAOEquipamentosSATExistentes(1);
  EXPECT_EQ(wLista.Count(), 2);
  EXPECT_EQ(s->GetDAOEquipamentosSATExistentes()->RecordCount(), 3);
}

TEST_F(EquipamentosSAT_T39, TheScreenOfAnExitLoadsAndStoresItsSatData) {
  auto* wSaida = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
  wSaida->Append();
  wSaida->SetCODEMP(1);
  wSaida->SetCHAVE(50);
  wSaida->SetCODEQUIPSAT(2);
  wSaida->SetCNPJDESTCFE("12345678901");
  wSaida->SetVLRTOTPIS(Currency::Parse("1,65"));
  auto* m = TOKA_BASE_TEQUIPASATMGR::CreateMgr(FDono.get(), true, false, false);
  TEdit wCodigo(nullptr), wPIS(nullptr), wCOFINS(nullptr), wOutras(nullptr);
  TMaskEdit wDocumento(nullptr);
  // The manager reads and writes through these controls, so they and the exit must be assigned
  // before CarregarDados.
  m->SetCODEQUIPSAT_MGR(&wCodigo);
  m->SetCNPJDESTCFE_MGR(&wDocumento);
  m->SetVLRTOTPIS_MGR(&wPIS);
  m->SetVLRTOTCOFINS_MGR(&wCOFINS);
  m->SetVLRTOTOUT_MGR(&wOutras);
  m->SetLancamentoDAO(wSaida);
  m->CarregarDados();
  EXPECT_EQ(wCodigo.Text(), "2");
  // Eleven digits get the CPF mask, 3-3-3-2. EditText returns the text with the mask characters.
  EXPECT_EQ(wDocumento.EditText(), "123.456.789-01");
  EXPECT_EQ(wPIS.Text(), "1,65");

  // A CNPJ typed with punctuation is stored as its 14 digits; totals as currency.
  wCodigo.SetText("3");
  // Without a mask the control takes the text as typed, so the blanks and punctuation reach the
  // manager, which has to strip them.
  wDocumento.SetEditMask("");
  wDocumento.SetText(" 12.345.678/0001-95 ");
  wCOFINS.SetText("7,60");
  wOutras.SetText("");
  // The period check uses the manager's current row, so the equipment must be selected and the
  // emission date set before Confirmar.
  m->GetSelect_Edit(1, 3);  // the equipment chosen, open
  m->SetDataEmissao(D(2024, 6, 1));
  m->Confirmar();
  EXPECT_EQ(wSaida->GetCODEQUIPSAT(), 3);
  EXPECT_EQ(wSaida->GetCNPJDESTCFE(), "12345678000195");
  EXPECT_EQ(wSaida->GetVLRTOTCOFINS(), Currency::Parse("7,6"));
  EXPECT_EQ(wSaida->GetVLRTOTOUT(), Currency());

  // Equipment 2 stopped on 31/03/2024: an exit of April keeps what it had.
  TRespondedorRoteiro wRoteiro;
  {
    // Dialogs are answered and recorded by the script only while this object lives, so both
    // refused calls must stay inside the block.
    TInstalaRespondedor wInstala(wRoteiro);
    wCodigo.SetText("2");
    wCOFINS.SetText("1,00");
    m->GetSelect_Edit(1, 2);
    m->SetDataEmissao(D(2024, 4, 1));
    m->SetDados();
    // A total that is not a number stores nothing either.
    m->GetSelect_Edit(1, 3);
    // Equipment 3 has no end, so the date check passes and the call gets as far as the number.
    wCOFINS.SetText("abc");
    m->SetDados();
  }
  ASSERT_EQ(wRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "o período final de atividade deste equipamento é anterior a data de emissão!");
  // A refused call stores none of the fields: neither code 2 nor the 1,00 typed with it reached
  // the exit.
  EXPECT_EQ(wSaida->GetCODEQUIPSAT(), 3);
  EXPECT_EQ(wSaida->GetVLRTOTCOFINS(), Currency::Parse("7,6"));
}

}  // namespace
