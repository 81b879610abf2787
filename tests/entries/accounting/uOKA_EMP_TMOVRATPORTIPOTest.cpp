// Apportionment managers by kind: the formulas of their lines, the main pair they validate, the
// cost-centre split of each posted line on the kind's side, the CFOP flag of the configuration,
// income tax withheld by public bodies and the period statement that removes the links.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace rat_por_tipo_test {

// Each test seeds the tables, builds a manager through Prepara, and then either inspects its lines
// or posts them through Salva and reads the tables back. Members are destroyed in reverse order,
// so the component owner goes before the database whose connection the managers were given.
class RateioPorTipo_C32 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Handed to FDono as its owner and not deleted here, so FDono has to be declared first.
  TInconsistencias_KVT* FLista = new TInconsistencias_KVT(FDono.get());
  TDateTime FData = EncodeDate(2024, 3, 10);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  // Configurations go under plan 8, the one SetUp gives the company. An account of 0 marks a side
  // the configuration does not use. prPorCFOP is spliced in as raw SQL, so a text value must bring
  // its own quotes, as "'FALSE'" does, while null goes bare.
  void Conta(int prChave, const std::string& prFormula, int prDeb, int prCred, const char* prPorCFOP = "null") {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDCONTABILIZACFOP) values (" +
         std::to_string(prChave) + ", 8, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
         std::to_string(prCred) + ", " + prPorCFOP + ")");
  }
  // The parameter row starts at reference 202401, before FData (March 2024). Plan 8 here and in
  // Conta must stay equal for the formulas to be found.
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 8)");
  }
  // Sets company 1, key 9, order 1 and nature 5102, which is why the formulas use NATVLAN(5102)
  // and the seeded rows carry 1, 9, 1. Returning the concrete type lets the call wrap CreateMgr
  // directly.
  template <class T>
  T* Prepara(T* prMgr, int prCond = 0) {
    prMgr->SetEntrada(1, 9, 1, 5102, prCond);
    prMgr->SetDataLan(FData);
    prMgr->SetInconsistenciasItens(FLista);
    return prMgr;
  }
  // Works in two steps: OnLine prepares the postings and gives the count returned here, then
  // ExecutaInsert_Adicional writes them inside a transaction. Tests can query the link tables only
  // after the commit.
  int Salva(TOKA_EMP_TMOVRATPADRAOMGR& prMgr) {
    TDAOFactory* wDAO = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "TBOKA_EMP_TMOVRATENT",
                                            "OKA_EMP_TMOVRATENT", 0, tpTable, "");
    TContabilizacaoMGR& c = *wDAO->Criar_Contabilizacao(100);
    const int n = prMgr.OnLine(c);
    TEscopoTransacao t(FBanco.Conexao());
    c.ExecutaInsert_Adicional();
    t.Commit();
    return n;
  }
};

// Configurations 1 to 3 have similar formulas, but each pass must pick exactly one: 1 for taken
// services, 2 for issued ones. Configuration 3 and the NATVLAN pair must add no line of their own.
TEST_F(RateioPorTipo_C32, TakenAndIssuedServicesLookTheirWithholdingsUpUnderTheirOwnFormulas) {
  Conta(1, "SERRECCOFINS", 0, 41);
  Conta(2, "SEREMIRETCOFINS", 42, 0);
  Conta(3, "SERRECRETCOFINS", 0, 43);
  Conta(4, "NATVLAN(5102)", 10, 20);
  for (bool wEmitido : {false, true}) {
    auto* m = Prepara(TOKA_EMP_TMOVRATSERMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
    m->SetEmitidoLanSer(wEmitido);
    m->SetValores(Currency(1000), Currency());
    // Only the second position is filled, and it is the COFINS one: 30 comes back on the line
    // found by the COFINS formula.
    m->SetRetencoes(Currency(), Currency(30), Currency(), Currency(), Currency(), Currency(), Currency(), Currency());
    m->GetPreRateio(false);
    ASSERT_EQ(m->Linhas().size(), 1u) << wEmitido;
    const auto& l = m->Linhas()[0];
    EXPECT_EQ(l.BDCHAVEONLINE, wEmitido ? 2 : 1);
    // Configuration 2 has only a debit account (42) and configuration 1 only a credit account
    // (41), so the side to check changes with the kind.
    EXPECT_EQ(wEmitido ? l.bddeb : l.BDCRED, wEmitido ? 42 : 41);
    EXPECT_EQ(l.BDVALOR, Currency(30));
    // Issued services split on the credit side, taken ones on the debit side.
    EXPECT_EQ(m->GetLadoCC(), wEmitido ? 'C' : 'D');
  }
  // The list is not cleared between the passes, so this covers both.
  EXPECT_EQ(FLista->Count(), 0);
}

// The credit is 1000 and the withheld IR 15, so the main debit is 1000 - 15 = 985. With the 15 on
// account 30 the lines agree; without that line one inconsistency is expected.
TEST_F(RateioPorTipo_C32, AnExitValidatesItsCreditAgainstTheNetDebitAndTheWithheldIR) {
  Conta(1, "NATVLAN(5102)", 10, 20);
  Conta(2, "SAIRETIR", 30, 0);
  struct Caso {
    std::vector<int> Debitos;
    bool Erro;
  };
  for (const Caso& c : {Caso{{985, 15}, false}, Caso{{985}, true}}) {
    // The fixture's list is shared by the cases; clearing it keeps each count independent of their
    // order.
    FLista->Clear();
    auto* m = Prepara(TOKA_EMP_TMOVRATSAIMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
    m->SetValores(Currency(1000), Currency());
    m->SetRetencoes(Currency(), Currency(), Currency(), Currency(), Currency(), Currency(15), Currency(), Currency());
    auto& cr = m->AdicionaLinha();
    cr.BDCRED = 20;
    cr.BDVALOR = Currency(1000);
    for (int d : c.Debitos) {
      auto& l = m->AdicionaLinha();
      // The amount picks the account: 15 goes to the SAIRETIR account 30, anything else to the
      // main debit 10. A new case with a main debit of 15 would land on the wrong account.
      l.bddeb = d == 15 ? 30 : 10;
      l.BDVALOR = Currency(d);
    }
    m->GetPreRateio(true);
    EXPECT_EQ(m->GetValCreOnline(), Currency(1000));
    // Reads 1000 in both cases, even when only the 985 line exists, so the totals do not tell the
    // cases apart; the inconsistency count does.
    EXPECT_EQ(m->GetValDebOnline(), Currency(1000));
    ASSERT_EQ(FLista->Count(), c.Erro ? 1 : 0) << (FLista->Count() ? FLista->Items(0).FMensagem : "");
    if (c.Erro) { EXPECT_EQ(FLista->Items(0).FMensagem, "Valor contábil não confere com tela de multiplos lançamentos"); }
  }
}

// SAIRETPIS is configured and 5 is withheld, so the empty result comes from the manager's kind and
// not from a lack of configuration or value.
TEST_F(RateioPorTipo_C32, AReductionZLineGetsNoDeductionLinesAndNoSplit) {
  Conta(1, "SAIRETPIS", 30, 0);
  auto* m = Prepara(TOKA_EMP_TMOVRATREDZVARCFOPMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
  m->SetValores(Currency(500), Currency(10));
  m->SetRetencoes(Currency(5), Currency(), Currency(), Currency(), Currency(), Currency(), Currency(), Currency());
  m->GetPreRateio(false);
  EXPECT_TRUE(m->Linhas().empty());
  // '\0' stands for no split side, and matches the null split manager checked next.
  EXPECT_EQ(m->GetLadoCC(), '\0');
  EXPECT_EQ(m->GetOKA_EMP_TMOVRATCCPADRAO(), nullptr);
  EXPECT_EQ(m->GetCampoOrdem(), "BDORDEMVARCFOP");
}

// A null flag lets both lines post; 'FALSE' posts neither, so Salva returns 0.
TEST_F(RateioPorTipo_C32, EachPostedLineIsSplitOnItsOwnSideOnlyThroughACFOPConfiguration) {
  for (const char* wPorCFOP : {"null", "'FALSE'"}) {
    // Both passes insert configuration 5 and the same entry rows into one database, so the earlier
    // rows must go first.
    Exec("delete from TCONF_CONTAS_ONLINE");
    Exec("delete from OKA_EMP_TMOVRATENT");
    Exec("delete from OKA_EMP_TMOVRATCCENT");
    Exec("delete from TOL_OKA_EMP_TMOVRATENT");
    Conta(5, "NATVLAN(5102)", 10, 20, wPorCFOP);
    Exec("insert into OKA_EMP_TMOVRATENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDCODPLANOONLINE, BDCHAVEONLINE, "
         "BDVALOR, BDDEB, BDCRED) values (1, 9, 1, 1, 8, 5, 100, 10, null)");
    Exec("insert into OKA_EMP_TMOVRATENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDCODPLANOONLINE, BDCHAVEONLINE, "
         "BDVALOR, BDDEB, BDCRED) values (1, 9, 1, 2, 8, 5, 100, null, 20)");
    // The split of line 1: 60 % and 40 %; line 2 has a split of its own on the credit side.
    for (const char* v : {"(1, 9, 1, 1, 1, 7, 71, 60, 60, 0)", "(1, 9, 1, 1, 2, 7, 72, 40, 40, 0)",
                          "(1, 9, 1, 2, 1, 7, 73, 100, 100, 1)"})
      Exec(std::string("insert into OKA_EMP_TMOVRATCCENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDORDEMCC, "
                       "BDCODCENTRO, BDCODTPCC, BDVALOR, BDPERCENTUAL, BDDEBCRED) values ") + v);
    auto* m = Prepara(TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
    m->SetOnlinePorRateio(true);
    // Takes the lines from the stored rows instead of building them with GetPreRateio; the key set
    // by Prepara must already be in place.
    m->CarregaLinhas();
    const bool wPosta = std::string(wPorCFOP) == "null";
    EXPECT_EQ(Salva(*m), wPosta ? 2 : 0);
    if (!wPosta) {
      EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLANCC"), 0);
      continue;
    }
    std::vector<std::string> w;
    for (auto& r : FBanco.Conexao().ConsultaSQL(
             "select t.BDORDEMRAT, c.BDDEBCRED, c.BDCODTPCC, c.BDVALOR from QNAB_EMPRESAS_TLANCC c join "
             "TOL_OKA_EMP_TMOVRATENT t on t.BDCODEMP = c.BDCODEMP and t.BDCHAVE = c.BDCHAVE order by 1, 3"))
      w.push_back(r[0].AsStringDef() + r[1].AsStringDef() + r[2].AsStringDef() + ":" +
                  r[3].AsCurrency().ToFixed(0));
    // Each line writes only its own side: the debit line its debit rows, the credit line its credit row.
    EXPECT_EQ(w, (std::vector<std::string>{"1D71:60", "1D72:40", "2C73:100"}));
  }
}

TEST_F(RateioPorTipo_C32, AReductionZLinePostsItsLinkUnderTheReadingAndLineOrderAndItsRemovalFindsIt) {
  Conta(5, "NATVLAN(5102)", 10, 20);
  Exec("insert into OKA_EMP_TMOVRATREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMRAT, BDCODPLANOONLINE, "
       "BDCHAVEONLINE, BDVALOR, BDDEB, BDCRED) values (1, 9, 3, 1, 8, 5, 100, 10, 20)");
  auto* m = Prepara(TOKA_EMP_TMOVRATREDZVARCFOPMGR::CreateMgr(FDono.get(), FBanco.Conexao()));
  // Replaces the order 1 set by Prepara with 3, the stored BDORDEMVARCFOP, and must come before
  // the lines are loaded.
  m->SetEntrada(1, 9, 3, 5102, 0);
  m->SetOnlinePorRateio(true);
  m->CarregaLinhas();
  EXPECT_TRUE(m->TemLinha(1, 9, 3));
  EXPECT_FALSE(m->TemLinha(1, 9, 1));
  // One row with both accounts makes one posting, unlike the two one-sided lines of the previous
  // test.
  EXPECT_EQ(Salva(*m), 1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATREDZVARCFOP where BDCODEMP = 1 and BDCHAVELAN = 9 and "
                  "BDORDEMVARCFOP = 3 and BDORDEMRAT = 1"),
            1);
  // The screen's removal of the reading's links, and the removal by the manager's own key.
  Exec(m->GetSQLDeletaTolOnline());
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATREDZVARCFOP"), 0);
  // The overload with company and key gives several statements. The table is already empty here,
  // so this checks that they execute.
  for (const std::string& s : m->GetSQLDeletaTolOnline(1, 9)) Exec(s);
  // Removes by position, yet the manager still answers for the removed line by its full key.
  m->ExcluiLinha(0);
  EXPECT_TRUE(m->LinhaExcluida(1, 9, 3));
}

// Only the first case drops the IR to 0. Each other case changes one condition of it, namely the
// payment condition, the participant or the screen, and keeps the 15.
TEST_F(RateioPorTipo_C32, IRWithheldByAPublicBodyOnATermExitIsLeftToThePayment) {
  Exec("insert into TPARGER (BDCODIGO, BDIRRFORGAOPUBLICO) values (1, 'TRUE')");
  Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDORGAOPUBLICO) values (7, 'Prefeitura', 'TRUE')");
  Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDORGAOPUBLICO) values (8, 'Empresa privada', 'FALSE')");
  struct Caso {
    const char* Tela;
    int Participante;
    int Cond;
    int IR;
  };
  for (const Caso& c : {Caso{"frLancamentoSaida", 7, 1, 0}, Caso{"frLancamentoSaida", 7, 0, 15},
                        Caso{"frLancamentoSaida", 8, 1, 15}, Caso{"frLancamentoEntrada", 7, 1, 15}}) {
    TComponent wTela(nullptr);
    wTela.SetName(c.Tela);
    // The manager is created under this item and the item under the screen, so the owner chain is
    // its only link to the screen's name. The whole chain ends with each pass.
    TComponent* wItem = new TComponent(&wTela);
    auto* m = Prepara(TOKA_EMP_TMOVRATSAIMGR::CreateMgr(wItem, FBanco.Conexao()), c.Cond);
    m->SetParticipante(c.Participante);
    // IR is the fourth value here, but the sixth in SetRetencoes.
    m->SetValoresRet(Currency(), Currency(), Currency(), Currency(15), Currency());
    EXPECT_EQ(m->GetRetIR(), Currency(c.IR)) << c.Tela << c.Participante << c.Cond;
  }
}

// Entry 9 is dated in March and entry 10 in May. The March statement must take only the link of 9,
// and the open-ended one then takes the link of 10.
TEST_F(RateioPorTipo_C32, ThePeriodStatementRemovesOnlyTheLinksOfRowsDatedInThePeriod) {
  for (int k : {9, 10}) {
    const std::string s = std::to_string(k);
    Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT) values (1, " + s + ", '" +
         (k == 9 ? "2024-03-10" : "2024-05-10") + "')");
    Exec("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM) values (1, " + s + ", 1)");
    Exec("insert into OKA_EMP_TMOVRATENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT) values (1, " + s + ", 1, 1)");
    Exec("insert into TOL_OKA_EMP_TMOVRATENT (BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEM, BDORDEMRAT) values (" +
         std::to_string(1000 + k) + ", 1, " + s + ", 1, 1)");
  }
  auto* m = TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), FBanco.Conexao());
  const auto w = m->GetScriptDeleteIntermediarios(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 4, 1);
  ASSERT_EQ(w.size(), 1u);
  Exec(w[0]);
  EXPECT_EQ(Valor("select list(BDCHAVELAN) from TOL_OKA_EMP_TMOVRATENT"), 10);
  // Without an end date the period runs on.
  Exec(m->GetScriptDeleteIntermediarios(EncodeDate(2024, 3, 1), TDateTime(), 4, 1)[0]);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATENT"), 0);
}

TEST_F(RateioPorTipo_C32, ReAccountingLoadsTheSplitOfOneApportionmentLineNeverOfTheWholeKey) {
  for (const char* v : {"(1, 9, 1, 1, 1, 71)", "(1, 9, 1, 2, 1, 72)", "(1, 9, 1, 2, 2, 73)", "(1, 9, 2, 2, 1, 74)"})
    Exec(std::string("insert into OKA_EMP_TMOVRATCCSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDORDEMCC, BDCODTPCC) "
                     "values ") + v);
  auto* m = TOKA_EMP_TMOVRATSAIMGR::CreateMgr(FDono.get(), FBanco.Conexao());
  m->FiltraDaoCC(1, 9, 1, 2);
  std::vector<int> w;
  for (const auto& l : m->GetOKA_EMP_TMOVRATCCPADRAO()->Linhas()) w.push_back(l.BDCODTPCC);
  EXPECT_EQ(w, (std::vector<int>{72, 73}));
}

TEST_F(RateioPorTipo_C32, TheScreenOpensWithTheManagerOnlyForARowBeingEdited) {
  // Filled only by the registered callback, so an empty vector means that no screen was requested.
  std::vector<TObjetoTela> wObjetos;
  TPackagesUtil::RegistraTela("TfrMultiplosLancamentosRateio",
                              [&](const TPedidoTela& p) { wObjetos = p.FObjetos; });
  auto* m = TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), FBanco.Conexao());
  m->Show(nullptr, 2);
  EXPECT_TRUE(wObjetos.empty());
  EXPECT_FALSE(m->GetAbriuTela());
  m->Show(nullptr, 1);
  ASSERT_EQ(wObjetos.size(), 1u);
  EXPECT_EQ(wObjetos[0].FComponente, m);
  EXPECT_TRUE(m->GetAbriuTela());
  // The callback refers to the local wObjetos; left registered, it would write to a vector that no
  // longer exists.
  TPackagesUtil::RemoveTela("TfrMultiplosLancamentosRateio");
}

}  // namespace rat_por_tipo_test
}  // namespace escrita
