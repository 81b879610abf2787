// Observation (C195) and adjustment (C197) managers: the lookups of observation codes and adjustment
// keys, the row checks of the import review, the screens and the review-tree handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ObservacoesAjustesC195Test_ {

// Each test gets a new fixture, so tables, manager memory and issued codes do not carry over from
// one test to the next. FDono is declared after FBanco and is therefore destroyed first. The tests
// create their managers with FDono as owner, keep plain pointers to them and do not delete them.
class ObservacoesFixture_C195 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // Narrows a 64-bit database value to int, which suffices for the small keys and counts read
  // here. The statement has to yield a single value.
  int Inteiro(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }

  // Keeps the list's order, so comparing the whole vector checks the texts, their number and their
  // sequence in one step.
  static std::vector<std::string> Mensagens(const TInconsistencias_KVT& l) {
    std::vector<std::string> w;
    for (int i = 0; i < l.Count(); ++i) w.push_back(l.Items(i).FMensagem);
    return w;
  }
};

}  // namespace ObservacoesAjustesC195Test_

using namespace ObservacoesAjustesC195Test_;

TEST_F(ObservacoesFixture_C195, AdjustmentKeyIsLookedUpOncePerCode) {
  SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODUF, BDCODAJUPAD) VALUES (77, 26, 'SP40090207')");
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  EXPECT_EQ(c->GetCodAju("SP40090207"), 77);
  // An empty code gives 0, the same answer as an unknown one, so callers read 0 as "no key".
  EXPECT_EQ(c->GetCodAju(""), 0);
  // This miss has to come before row 78 is inserted, because the first answer for a code is the
  // one the manager keeps.
  EXPECT_EQ(c->GetCodAju("SP99999999"), 0);
  // Registered afterwards: the manager answers what it learned the first time.
  SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODUF, BDCODAJUPAD) VALUES (78, 26, 'SP99999999')");
  // The row now exists, yet the answer stays 0: misses are remembered as well as hits. A code
  // registered during an import is therefore not seen by a manager that has already asked for it.
  EXPECT_EQ(c->GetCodAju("SP99999999"), 0);
  // A quote in the code is a value, never SQL.
  EXPECT_EQ(c->GetCodAju("SP'1"), 0);
  // What was learned belongs to the instance. A second manager on the same database starts empty,
  // asks again and finds 78.
  auto* d = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  EXPECT_EQ(d->GetCodAju("SP99999999"), 78);
}

TEST_F(ObservacoesFixture_C195, MissingDifferentialObservationIsInsertedOnceAndShared) {
  // Makes 40 the highest stored code, so that the server's next code is 41 and the numbers below
  // can be predicted.
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS, BDTIPOOBS) VALUES (40, NULL, 'Outra', 0)");
  // Another user was just given code 41 by the server (not yet stored): the new row takes the
  // server's next code, never highest + 1.
  TYKMetodosClient wServidor(&FBanco.Conexao());
  // Takes 41 without storing a row. From here on "highest + 1" would still give 41 and clash with
  // the other user, while the server's counter gives 42.
  const int wDeOutro = wServidor.GetChave_Observacao(1);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  const int k = c->GetChaveOBS("1");
  EXPECT_EQ(wDeOutro, 41);
  EXPECT_EQ(k, 42);
  // Export code DIFAEN is what identifies the row. The count is repeated after the second call to
  // show that nothing more was inserted.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'DIFAEN'"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODOBS = " + std::to_string(k) +
                    " AND BDCODEMP IS NULL AND BDTIPOOBS = 0 AND BDCODTIPO = 103 AND "
                    "BDNOMEOBS = 'Diferencial de Alíquota'"),
            1);
  // A call with "2" gets the key created by the call with "1". This works because the row is
  // stored with a null BDCODEMP and so is not tied to one company.
  EXPECT_EQ(c->GetChaveOBS("2"), k);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'DIFAEN'"), 1);
  // IVA has its own observation.
  const int kIVA = c->GetChaveOBS("1", true);
  EXPECT_NE(kIVA, k);
  EXPECT_EQ(Inteiro("SELECT BDCODTIPO FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'IVASP'"), 143);
}

TEST_F(ObservacoesFixture_C195, AnticipationPrefersTheCompanysOwnFlaggedRow) {
  // The three rows carry the same flag 1 and differ in their company: none, 5 and 6. The choice
  // between them can therefore rest on BDCODEMP alone.
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS, BDTIPOOBS, BDINRE962022) "
      "VALUES (10, NULL, 'Comum', 0, 1)");
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS, BDTIPOOBS, BDINRE962022) "
      "VALUES (20, 5, 'Da empresa', 0, 1)");
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS, BDTIPOOBS, BDINRE962022) "
      "VALUES (30, 6, 'De outra empresa', 0, 1)");
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  // Company 5 could use shared row 10 or its own row 20, and its own wins although the shared one
  // has the lower code.
  EXPECT_EQ(c->GetChaveObsAntecipacao("5"), 20);
  // Company 7 has no row of its own. Rows 20 and 30 belong to others and must not be lent out,
  // which leaves shared row 10.
  EXPECT_EQ(c->GetChaveObsAntecipacao("7"), 10);
  // MVA (flag 2) is missing: inserted as a shared row with its flag.
  const int k = c->GetChaveObsMVA("5");
  EXPECT_EQ(Inteiro("SELECT BDINRE962022 FROM OKA_BASE_TOBSERVACAO WHERE BDCODOBS = " + std::to_string(k)), 2);
  // The insert was asked for with company 5, yet the row carries no company, so other companies
  // can find it too.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP = 'STMVA' AND BDCODEMP IS NULL"), 1);
}

TEST_F(ObservacoesFixture_C195, ObservationChecks) {
  TInconsistencias_KVT l(nullptr);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  c->Append();
  c->SetCODEMP(1);
  c->SetCHAVE(15);
  c->SetORDEMOBS(1);
  // Observation 0 counts as not informed. The entry key and the order are filled, so this is the
  // one message due.
  c->SetCODOBS(0);
  c->Post();
  c->GetInconsistenciaRegistroDAO(&l);
  EXPECT_EQ(Mensagens(l), std::vector<std::string>{"C195 - chave '15', ordem '1': observação não informada."});

  // The C195/D195 file importer also reports an entry it did not find.
  TImportacaoLancamentoC195D195MGR wImp(nullptr);
  TInconsistencias_KVT l2(nullptr);
  // The owner passed here is the importer, not a plain component. The row check then takes into
  // account whether the file's entry was found.
  auto* i = TOKA_EMP_TC195SAIMGR::CreateMGR(&wImp, true, true);
  EXPECT_EQ(i->GetDescricaoTreeViewImportacao(), "C195 de saídas - Observações do lançamento fiscal");
  i->Append();
  i->SetCODEMP(1);
  // Key 0 means that the entry was not found. Observation 9 is filled to keep the "não informada"
  // message out of the result.
  i->SetCHAVE(0);
  i->SetORDEMOBS(2);
  i->SetCODOBS(9);
  // With no entry key to quote, the message identifies the row by the document number from the
  // file.
  i->FieldByName("BDNUMDOCINI").SetAsInteger(123);
  i->Post();
  i->GetInconsistenciaRegistroDAO(&l2);
  EXPECT_EQ(Mensagens(l2),
            std::vector<std::string>{"C195 - documento '123': Não foi encontrado o lançamento correspondente."});
}

TEST_F(ObservacoesFixture_C195, AdjustmentChecksUnderTheFileImporter) {
  TImportacaoLancamentoC197D197MGR wImp(nullptr);
  auto* a = Toka_emp_tc197entMGR::CreateMGR(&wImp, true, true);
  EXPECT_EQ(a->GetFieldsContainerName(), "FcC197Ent");
  // The checks stop at the first missing link. With key 0 and order 0 both links are missing, yet
  // just the entry is reported; with key 15 and order 0 the missing C195 is reported; with 15 and
  // 1 the row passes, which the null message stands for.
  struct {
    int Chave, OrdemObs;
    const char* Mensagem;
  } cCasos[] = {
      {0, 0, "C197 - documento '55': Não foi encontrado o lançamento correspondente."},
      {15, 0, "C197 - documento '55': Não foi encontrado o lançamento de C195 correspondente."},
      {15, 1, nullptr},
  };
  for (const auto& k : cCasos) {
    // Removes the row of the previous case, so that the check below works on the row of this case.
    a->EmptyDataSetDao();
    a->Append();
    a->SetCODEMP(1);
    a->SetCHAVE(k.Chave);
    a->SetORDEMOBS(k.OrdemObs);
    a->SetORDEMOUTOBR(1);
    a->SetCODAJU(3);
    a->FieldByName("BDNUMDOCINI").SetAsInteger(55);
    a->Post();
    TInconsistencias_KVT l(nullptr);
    a->GetInconsistenciaRegistroDAO(&l);
    if (k.Mensagem)
      EXPECT_EQ(Mensagens(l), std::vector<std::string>{k.Mensagem}) << k.Chave << "/" << k.OrdemObs;
    else
      EXPECT_EQ(l.Count(), 0);
  }
}

TEST_F(ObservacoesFixture_C195, ScreensAndReviewTree) {
  TRespondedorRoteiro wResp;
  // While wInst lives, dialogs end up in wResp, where they can be counted and read. wResp is
  // declared first because it has to outlive the installation.
  TInstalaRespondedor wInst(wResp);
  std::vector<TPedidoTela> wPedidos;
  // Replaces the real screen with a recorder. Both recorders write to the same vector, so its size
  // counts the requests for either screen, in order.
  TPackagesUtil::RegistraTela("TfrLancamentoObservacaoC195", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_C197", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  c->Show(FDono.get());
  ASSERT_EQ(wPedidos.size(), 1u);
  // The screen receives its manager as the first object, and a screen opened by name relies on
  // that position.
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, c);
  // Marks the adjustments as generated automatically. Show must then explain this in a dialog and
  // open nothing: the requests stay at 1 while the dialogs go from 0 to 1.
  c->SetAjuAut(true);
  c->Show(FDono.get());
  EXPECT_EQ(wPedidos.size(), 1u);
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_NE(wResp.Dialogos()[0].FMensagem.find("foram gerados de forma automática"), std::string::npos);

  Toka_emp_tc197PadraoMGR::ClickC197(FDono.get(), c);  // master without rows
  ASSERT_EQ(wResp.Dialogos().size(), 2u);
  EXPECT_EQ(wResp.Dialogos()[1].FMensagem, "Não há dados a serem importados!");
  c->Append();
  c->SetCODEMP(1);
  c->SetCHAVE(15);
  c->SetORDEMOBS(1);
  c->SetCODOBS(4);
  c->Post();
  // The adjustment manager belongs to c. The handler reaches it through the master, so the row has
  // to be added to this instance and not to a separately created one.
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  a->Append();
  a->SetCODEMP(1);
  a->SetCHAVE(15);
  // Company 1, key 15 and order 1 repeat the observation posted above, which places the adjustment
  // under it.
  a->SetORDEMOBS(1);
  a->SetORDEMOUTOBR(1);
  a->Post();
  // C597 shares the adjustment manager with C197. The click hands over the same object and sets
  // its C595 mark, by which the two uses are told apart.
  Toka_emp_tc197PadraoMGR::ClickC597(FDono.get(), c);
  ASSERT_EQ(wPedidos.size(), 2u);
  EXPECT_EQ(wPedidos[1].FObjetos[0].FComponente, a);
  EXPECT_TRUE(a->GetIsC595());
  // The recorders hold a reference to the local wPedidos, so they have to be withdrawn before the
  // test ends.
  TPackagesUtil::RegistraTela("TfrLancamentoObservacaoC195", nullptr);
  TPackagesUtil::RegistraTela("TfrImportacaoGrid_C197", nullptr);
}

TEST_F(ObservacoesFixture_C195, ObservationOrderIsStoredUnderBothOrderColumns) {
  // The statement names BDORDEMOBS but not BDORDEM and goes past the managers, so the 3 read back
  // from BDORDEM is filled in by the database side.
  SQL("INSERT INTO OKA_EMP_TC195ENT (BDCODEMP, BDCHAVE, BDORDEMOBS, BDCODOBS, BDCODTIPO) VALUES (1, 15, 3, 7, 143)");
  EXPECT_EQ(Inteiro("SELECT BDORDEM FROM OKA_EMP_TC195ENT WHERE BDCODEMP = 1 AND BDCHAVE = 15"), 3);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  c->getSelect_Edit(1, 15, 3);
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetCODOBS(), 7);
  // The stored row belongs to an entry. Asking with the name of the exit screen must leave the set
  // empty, even though company and key match.
  c->GetConsultaLancamento(1, 15, "TfrLancamentoSaida");
  EXPECT_EQ(c->RecordCount(), 0);
}

TEST_F(ObservacoesFixture_C195, LinksOfAnItemAndTracesOfTheGiaOccurrences) {
  // Fills both link tables with items 1 and 2, each linked to observation 1, so that a deletion in
  // one table can be told from a deletion in the other.
  for (const char* t : {"TOL_OKA_EMP_TC195ENT", "TOL_OKA_EMP_TC195ENTPR"})
    for (int o : {1, 2})
      SQL(std::string("INSERT INTO ") + t + " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMOBS, BDORDEMDIF) VALUES (1, 15, " +
          std::to_string(o) + ", 1, 1)");
  // Two differential rows of one item link to the same observation.
  SQL("INSERT INTO TOL_OKA_EMP_TC195ENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMOBS, BDORDEMDIF) VALUES (1, 15, 1, 1, 2)");
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  c->Append();
  c->SetCODEMP(1);
  c->SetCHAVE(15);
  c->SetORDEMOBS(1);
  c->Post();
  // The third argument picks the table, 0 for the plain one and 1 for the PR one; the fourth is
  // the item. Of three plain links, the two of item 1 go, whatever their BDORDEMDIF, and item 2's
  // stays. The observation loaded in c is removed too, while the PR table keeps its two rows.
  c->DeleteTOL(1, 15, 0, 1);
  EXPECT_EQ(c->RecordCount(), 0);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TC195ENT"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TC195ENTPR"), 2);
  c->DeleteTOL(1, 15, 1, 2);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TC195ENTPR WHERE BDORDEM = 2"), 0);

  SQL("INSERT INTO TOL_OKA_EMP_TC197IVASP (BDCODEMP, BDCODTIPOOCOGIA, BDCHAVEOCOGIASP) VALUES (1, 3, 70)");
  auto* t = TTOL_OKA_EMP_TC197IVASPMGR::CreateMgr(FDono.get(), true);
  // The arguments are company, occurrence key and occurrence type, which is not the column order
  // of the insert above. The two false cases change one part each, the type and then the company.
  EXPECT_TRUE(t->GetExisteLanTol(1, 70, 3));
  EXPECT_FALSE(t->GetExisteLanTol(1, 70, 4));
  EXPECT_FALSE(t->GetExisteLanTol(2, 70, 3));
}

TEST_F(ObservacoesFixture_C195, D197TwinsUnderTheFileImporter) {
  TImportacaoLancamentoC197D197MGR wImp(nullptr);
  auto* e = Toka_emp_tD197entMGR::CreateMGR(&wImp, true, true);
  // The fourth argument moves the rows to the session table. The entry manager above is created
  // without it and keeps its permanent table name.
  auto* s = Toka_emp_tD197saiMGR::CreateMGR(&wImp, true, true, true);
  EXPECT_EQ(e->GetTableName(), "OKA_EMP_TD197ENT");
  EXPECT_EQ(e->GetFieldsContainerName(), "FcD197Ent");
  EXPECT_EQ(s->GetDescricaoTreeViewImportacao(), "D197 de saídas - Outras obrigações tributarias e ajustes");
  EXPECT_EQ(s->GetTableName(), "TMP_OKA_EMP_TD197SAI_TEMP");
}

TEST_F(ObservacoesFixture_C195, StoredDuplicatesAreReportedAsSuch) {
  // Plays the part of the rows already in the database: observation 9 with "Texto" under entry 15,
  // at order 1.
  auto* wGravadas = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  wGravadas->Append();
  wGravadas->SetCODEMP(1);
  wGravadas->SetCHAVE(15);
  wGravadas->SetORDEMOBS(1);
  wGravadas->SetCODOBS(9);
  wGravadas->SetDESCCOMPL("Texto");
  wGravadas->Post();
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  c->SetDaoC195Existentes(wGravadas);
  c->Append();
  c->SetCODEMP(1);
  c->SetCHAVE(15);
  // The order differs from the stored row's 1 on purpose. The row still counts as a duplicate, so
  // the order takes no part in the comparison.
  c->SetORDEMOBS(2);
  c->SetCODOBS(9);
  c->SetDESCCOMPL("Texto");
  // The name is there for the message, which quotes it after the code. The stored row has none and
  // matches all the same.
  c->FieldByName("BDNOMEOBS").SetAsString("Obs");
  c->Post();
  TInconsistencias_KVT l(nullptr);
  c->GetInconsistenciaRegistroDAO(&l);
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l.Items(0).FMensagem, "C195 existente: chave - '15', Observação 9 - 'Obs'.");
  // The category lets the review tell a repeated row from one with faulty data without reading the
  // text.
  EXPECT_EQ(l.Items(0).FCategoria, ciRegistroDuplicado);
  // Changes nothing but the complementary text. That is enough to make it a different observation:
  // same key and code, no duplicate.
  c->Edit();
  c->SetDESCCOMPL("Outro texto");
  c->Post();
  TInconsistencias_KVT l2(nullptr);
  c->GetInconsistenciaRegistroDAO(&l2);
  EXPECT_EQ(l2.Count(), 0);
}

TEST_F(ObservacoesFixture_C195, AdjustmentOfAnInconsistentProduct) {
  auto* a = Toka_emp_tc197entMGR::CreateMGR(FDono.get(), true, true);
  // Mark 6 together with product 44 gives the message, and mark 0 with the same product gives
  // none, so the mark decides here and not the product code.
  for (int wMarca : {6, 0}) {
    a->EmptyDataSetDao();
    a->Append();
    a->SetCODEMP(1);
    a->SetCHAVE(15);
    a->SetORDEMOBS(2);
    a->SetORDEMOUTOBR(3);
    a->SetCODPROD(Variant(44));
    a->FieldByName("BDINCONSISTENTE").SetAsInteger(wMarca);
    a->Post();
    TInconsistencias_KVT l(nullptr);
    a->GetInconsistenciaRegistroDAO(&l);
    if (wMarca == 6)
      EXPECT_EQ(Mensagens(l), std::vector<std::string>{"C197 - chave '15', ordem da obs. '2', ordem '3': produto não "
                                                       "existente na base ou inconsistente!"});
    else
      EXPECT_EQ(l.Count(), 0);
  }
}
