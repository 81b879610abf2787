// Service entry manager on a copy of the template database: header checks of staged rows, dates,
// fields kept from a linked entry, next number, the query of stored notes and the F9 search.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVSERSTATUS.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Component.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace {

// Exercises the service entry manager against a test database: header checks and generated SQL,
// totals per nature, rate, activity and city, repeated entries, and the payroll link. Stored rows
// are inserted by plain SQL, staged headers go through the manager, and the tests then compare
// messages, fields, query results or tables. Each test gets its own database and owner, and the
// manager is created under that owner. The arguments of CreateMgr matter: the staging tests pass
// true twice, while the totals use false twice because they only query stored rows.
class ServicoCabecalho : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco so that it is destroyed before it, and the components it owns go while
  // the database is still there.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoServicoMGR* FMgr = nullptr;

  void SetUp() override { FMgr = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true); }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }

  // Stages one header and answers the messages of its check.
  std::vector<std::string> Checa(const Variant& prIni, const Variant& prFim, int prTipLan = 1, int prSit = 0,
                                 int prCodTer = 0, int prCodCid = 1) {
    // The key is fixed at 77, so a test can call this several times only because the data set is
    // emptied at the end. With the defaults the participant is 0, which is itself reported, so
    // tests look for particular messages instead of expecting none.
    FMgr->Append();
    FMgr->FN("BDCODEMP").SetAsInteger(1);
    FMgr->FN("BDCHAVE").SetAsInteger(77);
    FMgr->FN("BDESPECIE").SetAsString("NFS");
    // Set as a variant so that a test can stage a null number as well as text.
    FMgr->FN("BDNUMDOCINI").SetAsVariant(prIni);
    FMgr->FN("BDNUMDOCFIM").SetAsVariant(prFim);
    FMgr->FN("BDTIPLAN").SetAsInteger(prTipLan);
    FMgr->FN("BDCODSITNF").SetAsInteger(prSit);
    FMgr->FN("BDCODTER").SetAsInteger(prCodTer);
    FMgr->FN("BDCODCID").SetAsInteger(prCodCid);
    // This date lies inside the March 2024 period that the lock test inserts; moving it out would
    // leave that row unlocked.
    FMgr->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    FMgr->Post();
    TInconsistencias_KVT wLista(nullptr);
    FMgr->GetInconsistenciaRegistroDAO(&wLista);
    std::vector<std::string> w;
    for (const auto& i : wLista.Itens()) w.push_back(i.FMensagem);
    FMgr->EmptyDataSetDao();
    return w;
  }
  // Compares only the end of each message, because the texts begin with a prefix such as the entry
  // key. The length test must come first: the sizes are unsigned, and subtracting a longer ending
  // from a shorter message would wrap around.
  static bool Tem(const std::vector<std::string>& prMsgs, const std::string& prFim) {
    return std::any_of(prMsgs.begin(), prMsgs.end(), [&](const std::string& m) {
      return m.size() >= prFim.size() && m.compare(m.size() - prFim.size(), prFim.size(), prFim) == 0;
    });
  }
};

// As text '9' is greater than '10', so the pair 9 to 10 passes only if the numbers are compared as
// numbers. A null first number is reported once as missing and must not also count as zero or take
// part in the comparison.
TEST_F(ServicoCabecalho, NumbersAreComparedAsNumbersAndZeroOrNullAreReported) {
  const std::string cMenor = "número do documento final não pode ser menor que o número do documento inicial.";
  EXPECT_FALSE(Tem(Checa("9", "10", 1, 0, 5), cMenor));
  EXPECT_TRUE(Tem(Checa("10", "9", 1, 0, 5), cMenor));
  auto wZero = Checa("0", "3", 1, 0, 5);
  EXPECT_TRUE(Tem(wZero, "número do documento inicial não pode ser zero."));
  auto wNulo = Checa(Variant(), "3", 1, 0, 5);
  EXPECT_TRUE(Tem(wNulo, "Lançamento - chave '77': número do documento não informado."));
  EXPECT_FALSE(Tem(wNulo, "não pode ser zero."));
  EXPECT_FALSE(Tem(wNulo, cMenor));
}

// Situation 2 is reported for BDTIPLAN 1 but accepted for BDTIPLAN 0. The last call shows that one
// finding does not stop the next: missing participant and missing city come out of the same run.
TEST_F(ServicoCabecalho, CancelledSituationOnlyForTakenServicesAndOtherChecks) {
  const std::string cSit = "nota de serviço com situação cancelada/denegada/inutilizada!";
  EXPECT_TRUE(Tem(Checa("1", "1", 1, 2), cSit));
  EXPECT_FALSE(Tem(Checa("1", "1", 0, 2), cSit));
  auto w = Checa("1", "1", 0, 0, 0, 0);
  EXPECT_TRUE(Tem(w, "participante não informado."));
  EXPECT_TRUE(Tem(w, "cidade não informada ou não encontrada na base."));
}

// The row would otherwise collect several findings, with zero numbers, situation 2, no participant
// and no city. The lock ends the check early, so exactly one message remains.
TEST_F(ServicoCabecalho, LockedRowGetsOnlyTheLockMessage) {
  Exec("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
       "VALUES (1, 1, 3, 'frLancamentoServico', '2024-03-01', '2024-03-31')");
  auto w = Checa("0", "0", 1, 2, 0, 0);
  ASSERT_EQ(w.size(), 1u) << w[0];
  EXPECT_NE(w[0].find("você não tem permissão"), std::string::npos);
}

// BDIGNORACAMPO 1 keeps value and execution date of the linked entry but lets the city be updated,
// and the field name is matched without regard to case. The second half covers which date column
// rules the entry.
TEST_F(ServicoCabecalho, FieldsKeptFromALinkedEntryAndTheDateColumn) {
  FMgr->Append();
  FMgr->FN("BDCODEMP").SetAsInteger(1);
  FMgr->FN("BDCHAVE").SetAsInteger(1);
  FMgr->FN("BDIGNORACAMPO").SetAsInteger(1);
  EXPECT_FALSE(FMgr->PodeAddCampoAtu("bdvalornota"));
  EXPECT_FALSE(FMgr->PodeAddCampoAtu("BDDT_EXE_SERV"));
  EXPECT_TRUE(FMgr->PodeAddCampoAtu("BDCODCID"));
  FMgr->FN("BDIGNORACAMPO").SetAsInteger(0);
  EXPECT_TRUE(FMgr->PodeAddCampoAtu("bdvalornota"));

  FMgr->FN("BDTIPLAN").SetAsInteger(1);
  FMgr->FN("BDDT_EXE_SERV").SetAsDateTime(EncodeDate(2024, 2, 1));
  // The issue date is still empty and the execution date filled, but with the parameter unset the
  // issue date column is chosen anyway. The repeated call must give the same answer.
  EXPECT_EQ(FMgr->GetCampoData(), "BDDATAEMISSAO");  // parameter unset
  EXPECT_EQ(FMgr->GetCampoData(), "BDDATAEMISSAO");
  FMgr->Cancel();

  Exec("INSERT INTO TPARGER (BDCODIGO, BDDATASERRECEXEC) VALUES (1, '2024-01-01')");
  // FMgr has already answered while the parameter was unset, so a manager that has not yet been
  // asked is used to see the new value.
  auto* wOutro = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  wOutro->Append();
  wOutro->FN("BDTIPLAN").SetAsInteger(1);
  wOutro->FN("BDDT_EXE_SERV").SetAsDateTime(EncodeDate(2024, 2, 1));
  EXPECT_EQ(wOutro->GetCampoData(), "BDDT_EXE_SERV");  // empty issue date
  EXPECT_EQ(wOutro->GetData(), EncodeDate(2024, 2, 1));
  // The issue date 2023-12-31 falls before the parameter's 2024-01-01, so the entry goes back to
  // its issue date even though the execution date lies after it.
  wOutro->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2023, 12, 31));
  EXPECT_EQ(wOutro->GetCampoData(), "BDDATAEMISSAO");
  EXPECT_EQ(wOutro->GetData(), EncodeDate(2023, 12, 31));
  // For BDTIPLAN 0 the issue date is used even after the start date, so the parameter does not
  // move this kind of entry.
  wOutro->FN("BDTIPLAN").SetAsInteger(0);
  wOutro->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 1));
  EXPECT_EQ(wOutro->GetCampoData(), "BDDATAEMISSAO");
  wOutro->Cancel();
}

// Import mode brings companion managers and extra staging columns that later steps read, such as
// BDCHAVEBANCO and BDIGNORACAMPO. A manager created for editing has no BDCHAVEBANCO companion work
// to do and returns null for the DMED manager.
TEST_F(ServicoCabecalho, ImportModeOwnsItsCompanionsAndStagingColumns) {
  EXPECT_NE(FMgr->GetOKA_EMP_TMOVSERDMEDMGR(), nullptr);
  EXPECT_NE(FMgr->GetTOL_OKA_EMP_TMOVSAI_SERMGR(), nullptr);
  EXPECT_NE(FMgr->GetTOL_OKA_EMP_TMOVENT_SERMGR(), nullptr);
  for (const char* c : {"BDCHAVEBANCO", "BDIGNORACAMPO", "BDQTDNOTASVINC", "BDVINCULORH", "bdSIGLAUFTER",
                        "BDCHAVENFE_MOD55", "bdCODIGOPLAPLANOTROCA"})
    EXPECT_NE(FMgr->FindField(c), nullptr) << c;
  auto* wEdicao = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, false);
  EXPECT_EQ(wEdicao->GetOKA_EMP_TMOVSERDMEDMGR(), nullptr);
  EXPECT_EQ(wEdicao->GetDescricaoTreeViewImportacao(), "Lançamentos de serviço");
}

// '0012' counts as 12 and beats '7', giving 13 without the leading zeros; a text maximum would
// have picked '7'. Species and series match without regard to case, and number 99 is left out
// because its BDTIPLAN is 1. With no match the answer is 1, and a quote in the series must not
// break the statement.
TEST_F(ServicoCabecalho, NextNumberIsTheNumericMaximumPlusOne) {
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDESPECIE, BDSERIE, BDNUMDOCFIM, BDTIPLAN) VALUES (1, 1, 'nfs', 'a', '0012', 0)");
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDESPECIE, BDSERIE, BDNUMDOCFIM, BDTIPLAN) VALUES (1, 2, 'NFS', 'A', '7', 0)");
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDESPECIE, BDSERIE, BDNUMDOCFIM, BDTIPLAN) VALUES (1, 3, 'NFS', 'A', '99', 1)");
  EXPECT_EQ(FMgr->GetNovoNumeroDocumento(1, "NFS", "A", 0), "13");
  EXPECT_EQ(FMgr->GetNovoNumeroDocumento(1, "RPA", "'; x", 0), "1");
}

TEST_F(ServicoCabecalho, StoredNotesQueryAndF9Search) {
  TTextoSQL wFiltro("nota.BDTIPLAN = ");
  wFiltro << 1;
  const std::string w = FMgr->GetSqlNotasServicosExistentes(Variant(3), wFiltro);
  EXPECT_NE(w.find("where nota.bdcodemp = 3 and nota.BDTIPLAN = 1 order by bdcodemp, bdchave, bdordem "),
            std::string::npos);
  // A null company with an empty filter must produce no where clause at all, not a condition on
  // null.
  EXPECT_EQ(FMgr->GetSqlNotasServicosExistentes(Variant(), TTextoSQL()).find("where"), std::string::npos);
  EXPECT_NO_THROW(FBanco.Conexao().ConsultaSQL(w));

  // The comments inside this select are markers for the name search. The search puts its condition
  // and its order at them and turns the outer join into an inner one, so entries without a
  // matching name drop out.
  const std::string wSel = "select * from x LEFT OUTER JOIN/*joinnome*/ (select 1 from t /*wherenome*/) /*OrderByNome*/";
  const std::string wNome = FMgr->GetSQLConsultaF9("", "joão", true, false, 0, false, "T.BDNOMETER", wSel);
  // Names are searched by their beginning, hence 'JOÃO%', while the other fields below are
  // searched anywhere, as in '%12%'. The accent must survive the change to upper case.
  EXPECT_NE(wNome.find("where  UPPER(BDNOMETER)  LIKE 'JOÃO%'"), std::string::npos) << wNome;
  EXPECT_NE(wNome.find("INNER JOIN"), std::string::npos);
  EXPECT_NE(wNome.find("order by (UPPER(BDNOMETER collate WIN_PTBR))"), std::string::npos);
  // The given select is wrapped as ser and cut to 99 rows. A field given without prefix, like
  // BDESPECIE below, gets ser. in front, and a quote in the text is doubled, so o'x becomes O''X.
  EXPECT_EQ(FMgr->GetSQLConsultaF9("", "12", true, false, 0, false, "ser.BDNUMDOCINI", "select 1"),
            " select first 99 * from (select 1) ser where  UPPER(ser.BDNUMDOCINI)  LIKE '%12%'");
  EXPECT_EQ(FMgr->GetSQLConsultaF9("", "o'x", true, false, 0, true, "BDESPECIE", "select 1"),
            " select first 99 * from (select 1) ser where  UPPER(ser.BDESPECIE)  LIKE '%O''X%'");
  EXPECT_EQ(FMgr->GetSQLConsultaF9("", "x", true, false, 0, true, "", "select 1"), "");
  // The field name becomes part of the SQL text and cannot be quoted like a value, so anything
  // that is not a plain column name raises an exception. An empty name gives empty SQL instead.
  EXPECT_THROW(FMgr->GetSQLConsultaF9("", "x", true, false, 0, true, "BDESPECIE) or (1=1", "select 1"), Exception);
}

// Two sessions have findings but only the one set on the manager is listed, so SetSessaoImp must
// precede the query. The text is built in the SQL: nature 1933000 is shown as 1.933-000, not with
// the classification '1.9.33', and payment condition 1 becomes Prazo. The missing account plan
// leaves a gap in the text instead of making the whole message null.
TEST_F(ServicoCabecalho, ReviewQueryDescribesTheFindingsOfTheSession) {
  Exec("INSERT INTO OKA_INCON_TMOVSER (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODINCONSISTENCIA, BDCONDPGTO, BDCODNAT) "
       "VALUES (5, 1, 8, 2, 27, 1, 1933000)");
  Exec("INSERT INTO OKA_INCON_TMOVSER (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) VALUES (6, 1, 9, 27)");
  Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1933000, '1.9.33')");
  FMgr->SetSessaoImp(5);
  auto w = FBanco.Conexao().ConsultaSQL(FMgr->GetSQLInconsistencias());
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0][10].AsString(), "Chave 8, Ordem 2: conta não encontrada (plano:  - CFOP: 1.933-000 - condição: Prazo). ");
  EXPECT_EQ(w[0][11].AsString(), "Lançamento de serviços recebidos");
}

}  // namespace
}  // namespace escrita

namespace escrita {
namespace {

// Stored entries chosen so that each way of counting wrongly changes a figure: several items
// beside one deduction, a null situation, a cancelled entry and one from another month.
class ServicoTotais : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoServicoMGR* FMgr = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    FMgr = TLancamentoServicoMGR::CreateMgr(FDono.get(), false, false);
    // Entry 1: three items, one INSS deduction and one PIS withholding; entry 2 one item; entry 3
    // cancelled; entry 4 of another month.
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDREFLAN, BDCODSITNF) VALUES (1, 1, 1, 202403, 0)");
    // The null situation must count as not cancelled; a plain comparison with 2 would yield null
    // in SQL and silently drop this entry.
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDREFLAN, BDCODSITNF) VALUES (1, 2, 1, 202403, NULL)");
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDREFLAN, BDCODSITNF) VALUES (1, 3, 1, 202403, 2)");
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDREFLAN, BDCODSITNF) VALUES (1, 4, 1, 202405, 0)");
    // Only the first item has activity 5; the other two have none, which the activity totals must
    // still count.
    for (int o = 1; o <= 3; ++o)
      Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODATVM) VALUES (1, 1, " +
           std::to_string(o) + ", '1933000', 10, " + (o == 1 ? "5" : "NULL") + ")");
    for (int k = 2; k <= 4; ++k)
      Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, " +
           std::to_string(k) + ", 1, '1933000', 100)");
    Exec("INSERT INTO OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS) VALUES (1, 1, 7)");
    Exec("INSERT INTO OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS) VALUES (1, 1, 2)");
    Exec("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM) VALUES (5, '')");
  }
  std::vector<std::vector<Variant>> Totais(const std::string& prSQL) { return FBanco.Conexao().ConsultaSQL(prSQL); }
};

// Entry 1 gives 3 times 10 and entry 2 gives 100, so the total is 130 over four items; the
// cancelled entry would have made it 230. Joined to three items, the PIS of 2 and the INSS of 7
// would become 6 and 21, so they must be added once per entry.
TEST_F(ServicoTotais, DeductionsAndWithholdingsCountOnceAndTheRowLimitIsDropped) {
  TTextoSQL wEmp("m.bdcodemp = ");
  wEmp << 1;
  // The totals must cover the whole listing and not just its first 99 rows, so the limit is
  // removed before the select is nested.
  const std::string wListagem = "select first 99 * from oka_emp_tmovser where bdchave in (1, 2, 3)";
  auto w = Totais(FMgr->GetConsultaTotalLanPorCFOP(wEmp, 3, 2024, wListagem));
  ASSERT_EQ(w.size(), 1u);
  // columns: emp, tiplan, ref, nature, count, contab ...; BDVLRPISRET is the 14th, BDRETINSS the 20th
  EXPECT_EQ(w[0][4].AsInteger(), 4);          // three items of entry 1 and one of entry 2
  EXPECT_EQ(w[0][5].AsString(), "130");       // the cancelled entry is left out
  EXPECT_EQ(w[0][13].AsString(), "2");
  EXPECT_EQ(w[0][19].AsString(), "7");
  // The limit is found without regard to case, and removing it leaves two spaces behind. An empty
  // listing falls back to the entry table itself.
  EXPECT_EQ(TLancamentoServicoMGR::GetSubSelect("select FIRST 99 * from x"), "(select  * from x)");
  EXPECT_EQ(TLancamentoServicoMGR::GetSubSelect(""), "oka_emp_tmovser");
}

// Month 0 stands for the whole year, and the result keeps one row per month, here 202403 and
// 202405. The four items of March fall together under activity 0, both those with no activity and
// the one whose activity lacks a municipal code.
TEST_F(ServicoTotais, WholeYearWithoutMonthAndActivitiesWithoutCodeUnderZero) {
  TTextoSQL wEmp("m.bdcodemp = ");
  wEmp << 1;
  auto wAno = Totais(FMgr->GetConsultaTotalLanPorAliquota(wEmp, 0, 2024, ""));
  ASSERT_EQ(wAno.size(), 2u);  // March and May
  auto wAtv = Totais(FMgr->GetConsultaTotalLanPorAtividade(wEmp, 3, 2024, ""));
  ASSERT_EQ(wAtv.size(), 1u);
  EXPECT_EQ(wAtv[0][3].AsString(), "0");
  EXPECT_EQ(wAtv[0][4].AsInteger(), 4);
  // Only entry 4 belongs to May, and it has no city; the single row shows that it is not lost for
  // that.
  auto wCid = Totais(FMgr->GetConsultaTotalLanPorCidade(wEmp, 5, 2024, ""));
  ASSERT_EQ(wCid.size(), 1u);
}

}  // namespace
}  // namespace escrita

namespace escrita {
namespace {

// Compares staged entries with stored ones under configurable rules. Stored entries are dated 1
// March and staged ones 2 March, so a rule that includes the date never matches unless the date is
// waived.
class ServicoRepetidos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoServicoMGR* FMgr = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  // prNumeros switches the document number rule and prValor the seven others together, which gives
  // the full rule or a rule on numbers alone.
  void Regras(const std::string& prValor, const std::string& prNumeros) {
    Exec("UPDATE OR INSERT INTO OKA_BASE_TCONFLANCREPETIDOS (BDCODIGO, BDNRNOTASER, BDPARTSER, BDESPECIESER, "
         "BDSERIESER, BDDATAEMISER, BDNATOPSER, BDCODATVMSER, BDCHAVENFSER) VALUES (1, '" + prNumeros + "', '" +
         prValor + "', '" + prValor + "', '" + prValor + "', '" + prValor + "', '" + prValor + "', '" + prValor +
         "', '" + prValor + "') MATCHING (BDCODIGO)");
  }
  void Guardado(int prChave, const char* prNum, int prTer) {
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDNUMDOCINI, BDNUMDOCFIM, BDCODTER, BDDATAEMISSAO, "
         "BDCODSITNF) VALUES (1, " + std::to_string(prChave) + ", 1, '" + prNum + "', '" + prNum + "', " +
         std::to_string(prTer) + ", '2024-03-01', 0)");
    Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODATVM) VALUES (1, " +
         std::to_string(prChave) + ", 1, '1933000', 4)");
  }
  void Encena(int prChave, const char* prNum, int prTer) {
    FMgr->Append();
    FMgr->FN("BDCODEMP").SetAsInteger(1);
    FMgr->FN("BDCHAVE").SetAsInteger(prChave);
    FMgr->FN("BDTIPLAN").SetAsInteger(1);
    FMgr->FN("BDNUMDOCINI").SetAsString(prNum);
    FMgr->FN("BDNUMDOCFIM").SetAsString(prNum);
    FMgr->FN("BDCODTER").SetAsInteger(prTer);
    FMgr->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 2));
    FMgr->Post();
    // This fixture has no item manager, so the staged item goes straight into the temporary table,
    // under the key of the header just posted.
    Exec("INSERT INTO TMP_OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODATVM) VALUES (1, " +
         std::to_string(prChave) + ", 1, '1933000', 4)");
  }
  void SetUp() override {
    FMgr = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (7, '123.456.789-01')");
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (8, '12.345.678/0001-90')");
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (9, '98.765.432/0001-10')");
    Guardado(100, "5", 7);
    Guardado(101, "6", 8);
  }
  void TearDown() override { DefineSistemasSessao(0); }
};

// All criteria are on, and both staged rows differ from their stored entries by one day. With the
// payroll system active the date is waived for individuals, so participant 7 repeats and company 8
// does not. The stored '123.456.789-01' has eleven digits but fourteen characters, so punctuation
// must not be counted.
TEST_F(ServicoRepetidos, FullRuleWithPayrollTellsIndividualsByTheirElevenDigits) {
  DefineSistemasSessao(cSistemaFolha);
  Regras("TRUE", "TRUE");
  Encena(1, "5", 7);  // individual, another date: repeats
  Encena(2, "6", 8);  // company, another date: does not
  FMgr->CarregaLancamentosRepetidos();
  auto& w = FMgr->GetListaRecNoExistentes();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w.at(1).FChaveLan, 100);
  EXPECT_FALSE(w.at(1).FCancelarLan);
}

// Stored entries 100 and 102 both carry number 5, and staged participant 9 is neither of theirs,
// so either may match; the test accepts both because no order is promised. The list holds one
// record per staged key, here 3.
TEST_F(ServicoRepetidos, PartialRuleOnNumbersMatchesAnyParticipantAndKeepsTheFirstMatch) {
  Regras("FALSE", "TRUE");
  Guardado(102, "5", 8);
  Encena(3, "5", 9);
  FMgr->CarregaLancamentosRepetidos();
  auto& w = FMgr->GetListaRecNoExistentes();
  ASSERT_EQ(w.size(), 1u);
  const int wPrimeira = w.at(3).FChaveLan;
  EXPECT_TRUE(wPrimeira == 100 || wPrimeira == 102);
  // a later run never replaces the record
  Exec("DELETE FROM OKA_EMP_TMOVSERITENS WHERE BDCHAVE = " + std::to_string(wPrimeira));
  // The matched entry has just lost its items, so this run has reason to prefer the other one. The
  // record already kept for key 3 must stay, and w is a reference, so it sees the list as the run
  // leaves it.
  FMgr->CarregaLancamentosRepetidos();
  EXPECT_EQ(w.at(3).FChaveLan, wPrimeira);
}

// The list is filled by hand, without a check. Only the entry with the last field true is
// cancelled, receiving situation 2 and today's date; 101 is listed but unmarked and stays as it
// was.
TEST_F(ServicoRepetidos, MarkedStoredEntriesAreCancelledAfterTheImport) {
  auto& w = FMgr->GetListaRecNoExistentes();
  FMgr->RTTI_AposImportacao();  // nothing marked: nothing runs
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDCODSITNF FROM OKA_EMP_TMOVSER WHERE BDCHAVE = 100").AsInteger(), 0);
  w[1] = {1, 100, 0, true};
  w[2] = {1, 101, 0, false};
  FMgr->RTTI_AposImportacao();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDCODSITNF FROM OKA_EMP_TMOVSER WHERE BDCHAVE = 100").AsInteger(), 2);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDDATACANC FROM OKA_EMP_TMOVSER WHERE BDCHAVE = 100").AsDateTime(), Date());
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDCODSITNF FROM OKA_EMP_TMOVSER WHERE BDCHAVE = 101").AsInteger(), 0);
}

// A plain component as owner never counts as a capture import. With an import manager as owner its
// type is read at the time of the call, so setting it after the entry manager was created still
// takes effect.
TEST_F(ServicoRepetidos, CaptureServiceImportIsKnownByItsOwner) {
  EXPECT_FALSE(FMgr->GetImportacaoCaptura());
  TImportacaoNFSeMGR wImp(nullptr);
  auto* wMgr = TLancamentoServicoMGR::CreateMgr(&wImp, true, true);
  EXPECT_FALSE(wMgr->GetImportacaoCaptura());
  wImp.FTipoImportacaoAutomatica = tiaCapturaDocumentos;
  EXPECT_TRUE(wMgr->GetImportacaoCaptura());
}

// Entry 100 has origin 1 and no calculation row. Entry 101 has origin 0 and its link, participant
// 8 and key 4, meets the calculation row, so it counts as integrated only when the last argument
// is false. Entry 102 has no link and is refused even then.
TEST_F(ServicoRepetidos, PayrollLinksAndTheCalculationBlock) {
  Exec("INSERT INTO TOL_OKA_EMP_TSERAUTOFOLHA (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDORIGEM, BDCODTERRH, BDCHAVERH) "
       "VALUES (1, 100, 1, 1, 7, 3)");
  Exec("INSERT INTO TOL_OKA_EMP_TSERAUTOFOLHA (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDORIGEM, BDCODTERRH, BDCHAVERH) "
       "VALUES (1, 101, 1, 0, 8, 4)");
  Exec("INSERT INTO HDWF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV) VALUES (1, 8, 4)");
  EXPECT_TRUE(FMgr->GetLancamentoIntegradoFolha(1, 100, true));
  EXPECT_FALSE(FMgr->GetLancamentoIntegradoFolha(1, 101, true));
  EXPECT_TRUE(FMgr->GetLancamentoIntegradoFolha(1, 101, false));
  EXPECT_FALSE(FMgr->GetLancamentoIntegradoFolha(1, 102, false));
}

}  // namespace
}  // namespace escrita

namespace escrita {
namespace {

// Follows a link there and back: staged entry 5 is tied to stored entry 100, gets its status row,
// and DisvincularNotaRH then undoes both.
TEST(ServicoVinculoFolha, StatusRowOnLinkAndUnlinkPutsEverythingBack) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* wMgr = TLancamentoServicoMGR::CreateMgr(&wDono, true, true);
  TOKA_EMP_TMOVSERSTATUSMGR* wStatus = nullptr;
  // The status manager has no accessor used here, so it is looked up by type among the owned
  // components; the loop stops at the first one found.
  for (int i = 0; i < wMgr->ComponentCount() && !wStatus; ++i)
    wStatus = dynamic_cast<TOKA_EMP_TMOVSERSTATUSMGR*>(wMgr->Components(i));
  ASSERT_NE(wStatus, nullptr);
  ASSERT_NE(wMgr->FindField("BDEDITCHAVE"), nullptr);
  wMgr->Append();
  wMgr->FN("BDCODEMP").SetAsInteger(1);
  wMgr->FN("BDCHAVE").SetAsInteger(5);
  wMgr->FN("BDCHAVEBANCO").SetAsInteger(100);
  wMgr->FN("BDEDITCHAVE").SetAsInteger(100);
  wMgr->FN("BDVINCULORH").SetAsString("TRUE");
  wMgr->Post();
  wMgr->AtualizarStatusNota(100);
  // The status row belongs to the staged key 5, although AtualizarStatusNota was given the stored
  // key 100.
  ASSERT_TRUE(wStatus->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(5)}));
  EXPECT_EQ(wStatus->FN("BDJUSTIFICATIVA").AsString(), "Nota lançada pela folha de pagamento e atualizada na escrita fiscal");
  EXPECT_EQ(wStatus->FN("BDCODJUS").AsInteger(), 26);
  EXPECT_EQ(wMgr->FN("BDCODSTATUSLAN").AsInteger(), 2);

  // Unlinking must clear the fields and also remove the status row, or the entry would keep a
  // justification for a link it no longer has. BDCHAVEBANCO then reads as 0 while BDEDITCHAVE is
  // null.
  EXPECT_TRUE(wMgr->DisvincularNotaRH());
  EXPECT_EQ(wMgr->FN("BDVINCULORH").AsString(), "FALSE");
  EXPECT_EQ(wMgr->FN("BDCHAVEBANCO").AsInteger(), 0);
  EXPECT_TRUE(wMgr->FN("BDEDITCHAVE").IsNull());
  EXPECT_FALSE(wStatus->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(5)}));
}

}  // namespace
}  // namespace escrita
