// Codes of the ICMS assessment and of ICMS-ST / rate differential: validity at a reference,
// consultations by state with the fallback to the codes without state, the shared lookup of a
// consultation list and the description fill of a row.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/uOKA_BASE_TTABAJUICMSDBMGR.h"
#include "core/uOKA_BASE_TTABAJUICMSSTDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// A descendant of the ST manager: a consultation list holding only it still gets a manager of
// the exact class.
class TAjuIcmsStDescendenteTeste : public TOKA_BASE_TTABAJUICMSSTMGR {
  KVT_CLASS(TAjuIcmsStDescendenteTeste, TOKA_BASE_TTABAJUICMSSTMGR)
  using TOKA_BASE_TTABAJUICMSSTMGR::TOKA_BASE_TTABAJUICMSSTMGR;
};

// State 24 has codes of its own, state 26 has none and some codes carry no state, which is what
// the fallback needs. Companies 1 and 2 sit in states 24 and 26, so the same cases can be reached
// through a company.
class CodigosAjusteICMS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Records the dialogs a manager raises so that tests can inspect them. It is declared before
  // FInstala, so the installation ends while the responder still exists.
  TRespondedorRoteiro FRespostas;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRespostas);
    auto& c = FBanco.Conexao();
    c.ExecSQL(
        "INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU, BDPREFIXOCODAJU, BDDATAINI, "
        "BDDATAFIM) VALUES (1, 24, 'SC000001', 'Estorno SC', 0, '2020-01-01', NULL)");
    // No dates at all: this code is valid at any reference. Code 1 above has a start and an open
    // end.
    c.ExecSQL(
        "INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU, BDPREFIXOCODAJU) "
        "VALUES (2, 24, 'SC090001', 'Crédito presumido SC', 9)");
    c.ExecSQL(
        "INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU, BDPREFIXOCODAJU) "
        "VALUES (3, NULL, 'XX000001', 'Comum', 0)");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) VALUES (1, 'Loja SC', 24)");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) VALUES (2, 'Loja SP', 26)");
    // Values are SQL literals, so NULL goes in unquoted and the description is built by the
    // database, as in 'Desc SC150001'. The prefix repeats the third and fourth characters of the
    // code as a number; keep both in step when adding rows.
    const char* wST[][4] = {{"10", "24", "'SC150001'", "15"}, {"11", "24", "'SC250001'", "25"},
                            {"12", "24", "'SC350001'", "35"}, {"13", "NULL", "'XX150001'", "15"},
                            {"14", "NULL", "'XX250001'", "25"}, {"15", "23", "'RS210001'", "21"}};
    for (auto& r : wST)
      c.ExecSQL(std::string("INSERT INTO OKA_BASE_TTABAJUICMSST (BDCODAJUICMSST, BDCODUF, BDCODAJUST, BDDESCAJU, "
                            "BDPREFIXOCODAJU) VALUES (") +
                r[0] + ", " + r[1] + ", " + r[2] + ", 'Desc ' || " + r[2] + ", " + r[3] + ")");
  }

  // Leaves the cursor at the end of the result and hides repeated codes, so counts are checked
  // with RecordCount.
  static std::set<std::string> Codigos(TDAOFactory* prDAO, const char* prCampo) {
    std::set<std::string> w;
    for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) w.insert(prDAO->FN(prCampo).AsString());
    return w;
  }
};

// References are year and month as one number, and both limits include their own month. With a
// start of 1 January 2020, 202001 is valid and 201912 is not; with an end of 30 June 2020, 202006
// is valid and 202007 is not.
TEST(CodigoAjusteValidade, RuleOfTheValidityDatesAtAReference) {
  // The default date z stands for an absent limit, which leaves that side open.
  const TDateTime wIni = EncodeDate(2020, 1, 1), wFim = EncodeDate(2020, 6, 30), z;
  struct {
    TDateTime Ini, Fim;
    int Ref;
    bool Valido;
  } wCasos[] = {
      {wIni, z, 202001, true},  {wIni, z, 203012, true},  {wIni, z, 201912, false}, {z, z, 190001, true},
      {z, z, 209912, true},     {z, wFim, 202006, true},  {z, wFim, 202007, false}, {wIni, wFim, 202003, true},
      {wIni, wFim, 201912, false}, {wIni, wFim, 202007, false},
  };
  for (auto& c : wCasos)
    EXPECT_EQ(CodigoAjusteValidoNaReferencia(c.Ini, c.Fim, c.Ref), c.Valido) << c.Ref;
}

TEST_F(CodigosAjusteICMS, ValidityReadFromTheRowTellsTheUserWhenNotValid) {
  auto* m = TOKA_BASE_TTABAJUICMSMGR::CreateMGR(FDono.get(), false);
  EXPECT_TRUE(m->GetCodigoAjusteValido(1, 202001));
  EXPECT_TRUE(m->GetCodigoAjusteValido(2, 190001));  // no dates: always
  // A valid code must stay silent; the two failures that follow add one dialog each.
  EXPECT_TRUE(FRespostas.Dialogos().empty());
  EXPECT_FALSE(m->GetCodigoAjusteValido(1, 201912));
  // A missing row counts as not valid and tells the user in the same way, rather than throwing.
  EXPECT_FALSE(m->GetCodigoAjusteValido(99, 202001));  // no row
  // Stops the test here if the count differs, since the next lines index the list.
  ASSERT_EQ(FRespostas.Dialogos().size(), 2u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem, "Código de ajuste não é válido para esta referência!");
  EXPECT_EQ(FRespostas.Dialogos()[0].FTipo, mtInformation);

  auto* st = TOKA_BASE_TTABAJUICMSSTMGR::CreateMGR(FDono.get(), false);
  // Ends code 10 after the manager was created; the new date still counts, because the validity is
  // read when asked. December 2019 is its last valid month.
  FBanco.Conexao().ExecSQL("UPDATE OKA_BASE_TTABAJUICMSST SET BDDATAFIM = '2019-12-31' WHERE BDCODAJUICMSST = 10");
  EXPECT_TRUE(st->GetCodigoAjusteValido(10, 201912));
  EXPECT_FALSE(st->GetCodigoAjusteValido(10, 202001));
}

TEST_F(CodigosAjusteICMS, ConsultationByStateFallsBackToTheCodesWithoutState) {
  auto* m = TOKA_BASE_TTABAJUICMSMGR::CreateMGR(FDono.get(), false);
  EXPECT_EQ(m->GetDataModuleName(), "dmYKConsulta");
  EXPECT_EQ(m->GetDataSetName(), "TBOKA_BASE_TTABAJUICMS");
  EXPECT_TRUE(m->FBloqClienteInformarChave);
  // The flag in the middle chooses where the state comes from: false takes the last argument, true
  // the state of the company in the first.
  m->GetConsulta(0, false, 24);
  EXPECT_EQ(Codigos(m, "BDCODAJUPAD"), (std::set<std::string>{"SC000001", "SC090001"}));
  m->GetConsulta(0, false, 26);  // a state without codes: the codes of no state
  EXPECT_EQ(Codigos(m, "BDCODAJUPAD"), (std::set<std::string>{"XX000001"}));
  // State 0 means no state condition, so the two codes of state 24 and the one without state all
  // come back.
  m->GetConsulta(0, false, 0);
  EXPECT_EQ(m->RecordCount(), 3);
  m->GetConsulta(1, true, 0);  // the company's state
  EXPECT_EQ(Codigos(m, "BDCODAJUPAD"), (std::set<std::string>{"SC000001", "SC090001"}));
  EXPECT_EQ(m->FN("BDSIGLAUF").AsString(), "SC");
  m->GetConsultaAjusteVal1200(1, true, 0);  // fourth character 9, no fallback
  EXPECT_EQ(Codigos(m, "BDCODAJUPAD"), (std::set<std::string>{"SC090001"}));
  // Company 2 is in state 26, for which GetConsulta fell back to XX000001 above; this consultation
  // stays empty instead.
  m->GetConsultaAjusteVal1200(2, true, 0);
  EXPECT_EQ(m->RecordCount(), 0);
}

// The flag splits the codes by prefix: true brings 21, 25 and 35, false brings 15. The state
// narrows the result first, and the fallback runs only when that leaves nothing.
TEST_F(CodigosAjusteICMS, StConsultationChoosesThePrefixesAndItsFallbackListsEveryCodeWithoutState) {
  auto* m = TOKA_BASE_TTABAJUICMSSTMGR::CreateMGR(FDono.get(), true);
  EXPECT_EQ(m->GetDataModuleName(), "dmYKCadastro");
  m->GetConsulta(24, true);
  EXPECT_EQ(Codigos(m, "BDCODAJUST"), (std::set<std::string>{"SC250001", "SC350001"}));
  m->GetConsulta(24, false);
  EXPECT_EQ(Codigos(m, "BDCODAJUST"), (std::set<std::string>{"SC150001"}));
  // XX150001 appears although true would normally leave prefix 15 out. A caller that relies on the
  // flag must expect this for states without codes.
  m->GetConsulta(26, true);  // fallback: the prefix condition is not repeated
  EXPECT_EQ(Codigos(m, "BDCODAJUST"), (std::set<std::string>{"XX150001", "XX250001"}));
  // State 0 finds rows directly, so no fallback takes place and the prefix condition holds:
  // XX150001 is out, while RS210001 of state 23 is in.
  m->GetConsulta(0, true);
  EXPECT_EQ(Codigos(m, "BDCODAJUST"), (std::set<std::string>{"SC250001", "SC350001", "XX250001", "RS210001"}));
}

// The first call creates the manager and adds it to the list; later calls with that list find it
// again. Without a list there is nowhere to share it, so the result is null and callers must check
// for that.
TEST_F(CodigosAjusteICMS, OneLookupInstancePerConsultationList) {
  EXPECT_EQ(TOKA_BASE_TTABAJUICMSSTMGR::GetDAOTTABAJUICMSST(FDono.get(), nullptr), nullptr);
  TObjListaDAOConsulta wLista(FDono.get());
  auto* a = TOKA_BASE_TTABAJUICMSSTMGR::GetDAOTTABAJUICMSST(FDono.get(), &wLista);
  auto* b = TOKA_BASE_TTABAJUICMSSTMGR::GetDAOTTABAJUICMSST(FDono.get(), &wLista);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(wLista.Count(), 1);
  ASSERT_NE(a->DAOTTABAJUICMSSTExistentes(), nullptr);
  EXPECT_FALSE(a->DAOTTABAJUICMSSTExistentes()->Active());  // created closed

  TObjListaDAOConsulta wOutra(FDono.get());
  // Same data module, data set and table as the real lookup, so only the class can tell them
  // apart.
  auto* d = TDAOFactory::CriaDAO<TAjuIcmsStDescendenteTeste>(FDono.get(), "dmYKConsulta", "TBOKA_BASE_TTABAJUICMSST",
                                                             "OKA_BASE_TTABAJUICMSST", 0, tpTable, "");
  wOutra.Add(d);
  // The search wants the exact class, so the descendant is passed over and a second manager joins
  // the list.
  auto* n = TOKA_BASE_TTABAJUICMSSTMGR::GetDAOTTABAJUICMSST(FDono.get(), &wOutra);
  EXPECT_NE(static_cast<TDAOFactory*>(n), static_cast<TDAOFactory*>(d));
  EXPECT_EQ(wOutra.Count(), 2);
  // The list must drop the pointer by itself, otherwise a later lookup could return a freed
  // manager.
  delete n;  // a freed manager leaves the list
  EXPECT_EQ(wOutra.Count(), 1);
}

// The code comes from the grid, the texts from the lookup manager, and the result goes into the
// current row of the destination. The three are separate objects so that a mix-up between them
// shows.
TEST_F(CodigosAjusteICMS, DescriptionFillWritesFoundTextsOrEmptyOnesAndSkipsAbsentColumns) {
  auto* wLookup = TOKA_BASE_TTABAJUICMSSTMGR::CreateMGR(FDono.get(), false);
  auto* wGrid = TSQLMGR::CreateMgr(FDono.get());
  auto* wDestino = TOKA_BASE_TTABAJUICMSSTMGR::CreateMGR(FDono.get(), true);
  wDestino->Open();
  // The destination stands on code 15, RS210001, which no grid here asks for: getting SC250001
  // proves that the key was not taken from the destination's own row.
  ASSERT_TRUE(wDestino->SearchKey("BDCODAJUICMSST", {Variant(15)}));
  // rdb$database is Firebird's one-row system table, so the query yields a single row holding just
  // the key.
  wGrid->CommandText("select 11 as BDCODAJUICMSST from rdb$database");
  TOKA_BASE_TTABAJUICMSSTMGR::SetDescricoesTTABAJUICMSST(wDestino, wLookup, wGrid, false);
  EXPECT_EQ(wDestino->GetDESCAJU(), "Desc SC250001");
  EXPECT_EQ(wDestino->GetCODAJUST(), "SC250001");
  // No such code: both texts must be emptied, or those of code 11 would remain beside an unknown
  // key.
  wGrid->CommandText("select 999 as BDCODAJUICMSST from rdb$database");
  TOKA_BASE_TTABAJUICMSSTMGR::SetDescricoesTTABAJUICMSST(wDestino, wLookup, wGrid, false);
  EXPECT_EQ(wDestino->GetDESCAJU(), "");
  EXPECT_EQ(wDestino->GetCODAJUST(), "");

  // A destination without BDCODAJUST gets only the description.
  auto* wSoDesc = TOKA_BASE_TTABAJUICMSMGR::CreateMGR(FDono.get(), true);
  wSoDesc->Open();
  ASSERT_TRUE(wSoDesc->SearchKey("BDCODAJUICMS", {Variant(3)}));
  wGrid->CommandText("select 10 as BDCODAJUICMSST from rdb$database");
  TOKA_BASE_TTABAJUICMSSTMGR::SetDescricoesTTABAJUICMSST(wSoDesc, wLookup, wGrid, false);
  EXPECT_EQ(wSoDesc->GetDESCAJU(), "Desc SC150001");
  // The destination's own code column has another name and must keep its value while the
  // description changes from "Comum".
  EXPECT_EQ(wSoDesc->GetCODAJUPAD(), "XX000001");
}

// Rows of an import sit in a staging table shared by sessions. The fill must write out what is
// still in memory, update the rows of its own session and change just the columns listed.
TEST_F(CodigosAjusteICMS, BulkFillOfStagedRowsTouchesOnlyTheSessionsRowsAndEmptiesUnknownCodes) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("CREATE TABLE TESTE_ENCENA_AJU (BDCODIGO INTEGER NOT NULL PRIMARY KEY, BDCODAJUICMS INTEGER, "
            "BDCODAJUPAD VARCHAR(10), BDDESCAJU VARCHAR(300), BDOUTRA VARCHAR(10))");
  // The session is part of the key, so two sessions may stage the same BDCODIGO. PRESERVE ROWS
  // keeps the rows after a commit; Firebird's default would empty the table.
  c.ExecSQL("CREATE GLOBAL TEMPORARY TABLE TMP_TESTE_ENCENA_AJU_TEMP (BDCODIGO INTEGER NOT NULL, BDCODAJUICMS INTEGER, "
            "BDCODAJUPAD VARCHAR(10), BDDESCAJU VARCHAR(300), BDOUTRA VARCHAR(10), BDSESSAO INTEGER NOT NULL, "
            "PRIMARY KEY (BDSESSAO, BDCODIGO)) ON COMMIT PRESERVE ROWS");
  auto* d = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTesteEncena", "TESTE_ENCENA_AJU", 0, tpIntegracao, "");
  d->ConfiguraHugeFileForTpIntegracao(5000);
  // Ties the import session to the one of the staging table; the checks below read the rows back
  // under this number.
  d->SetSessaoImp(d->GetSessaoHugeFile());
  const int wSessao = d->GetSessaoImp();
  // A row of another session with a known code stays as it is.
  c.ExecSQL("INSERT INTO TMP_TESTE_ENCENA_AJU_TEMP (BDCODIGO, BDCODAJUICMS, BDDESCAJU, BDSESSAO) VALUES (9, 1, 'outra', " +
            std::to_string(wSessao + 1) + ")");
  struct TCaso { int Codigo; int Ajuste; const char* Cod; const char* Desc; };
  // Code 99 does not exist, so both of its columns must end as null and not keep the old text.
  const TCaso cCasos[] = {{1, 1, "SC000001", "Estorno SC"}, {2, 3, "XX000001", "Comum"}, {3, 99, "NULL", "NULL"}};
  for (const TCaso& k : cCasos) {
    d->Append();
    d->FN("BDCODIGO").SetAsInteger(k.Codigo);
    d->FN("BDCODAJUICMS").SetAsInteger(k.Ajuste);
    // An old description to be overwritten, and below it a value in a column that is not in the
    // list and must survive.
    d->FN("BDDESCAJU").SetAsString("antiga");
    d->FN("BDOUTRA").SetAsString("fica");
    d->Post();  // the last rows may still be held in memory: they are written first
  }
  TOKA_BASE_TTABAJUICMSMGR::SetDescricoesTTABAJUICMS_HugeFile(d, {"BDCODAJUPAD", "BDDESCAJU"});

  // Turns null into the word NULL, so that a null column and an empty text cannot be confused in
  // the checks.
  auto wValor = [&](const std::string& prSQL) {
    Variant v = c.ValorSQL(prSQL);
    return v.IsNull() ? std::string("NULL") : v.AsString();
  };
  for (const TCaso& k : cCasos) {
    const std::string wLinha = " from TMP_TESTE_ENCENA_AJU_TEMP where BDSESSAO = " + std::to_string(wSessao) +
                               " and BDCODIGO = " + std::to_string(k.Codigo);
    EXPECT_EQ(wValor("select BDCODAJUPAD" + wLinha), k.Cod) << k.Codigo;
    EXPECT_EQ(wValor("select BDDESCAJU" + wLinha), k.Desc) << k.Codigo;
    EXPECT_EQ(wValor("select BDOUTRA" + wLinha), "fica") << k.Codigo;
  }
  // Needs no session in the condition, as 9 is used once. Its code 1 is known, so a fill that
  // ignored the session would have written "Estorno SC".
  EXPECT_EQ(wValor("select BDDESCAJU from TMP_TESTE_ENCENA_AJU_TEMP where BDCODIGO = 9"), "outra");
  EXPECT_EQ(wValor("select count(*) from TESTE_ENCENA_AJU"), "0");  // nothing reached the real table

  // Rows held in memory outside an import are filled in place.
  auto* m = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTesteMemoria", "TESTE_ENCENA_AJU", 0, tpTable, "");
  // This manager works on the real table, still empty as just checked, so BDCODIGO 1 does not
  // clash with the staged row of that number.
  m->Open();
  m->Append();
  m->FN("BDCODIGO").SetAsInteger(1);
  m->FN("BDCODAJUICMS").SetAsInteger(2);
  m->Post();
  // Code 2 is looked up and its description is read from the current record straight away, without
  // reopening the manager.
  TOKA_BASE_TTABAJUICMSMGR::SetDescricoesTTABAJUICMS_HugeFile(m, {"BDDESCAJU"});
  EXPECT_EQ(m->FN("BDDESCAJU").AsString(), "Crédito presumido SC");
}

}  // namespace
