// Payments of real-estate operations: the instalment's correction by the development's index, the
// review checks of a staged payment, the postings of a payment typed and staged (one acquirer or
// split among several, PIS by its posting copy, discount), the missing-account messages and the
// re-accounting of a period, in one company and beside another.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVADQUIRENTE.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace pagamentos_imob_test {

// Both companies get the same plan, development, unit and operation key 10, so a query that
// forgets the company code finds too many rows and fails a test. googletest builds a new fixture
// for each test, so payments and account changes never carry over to the next one.
class PagamentosImob : public ::testing::Test {
protected:
  // Members are destroyed in reverse order, so the database must stay first: the managers owned by
  // FDono are then freed while the connection still exists.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  // Holds FRespostas by reference, so it has to be declared after it and is released before it.
  TInstalaRespondedor FInstala{FRespostas};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& prSQL) { Con().ExecSQL(prSQL); }
  int64_t Valor(const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInt64Def(); }
  // Adds one row of plan 8. The first two accounts are the provision pair and the last two the
  // payment pair; 0 stands for an account not informed. The formula goes into the SQL as it is, so
  // it must not contain a quote.
  void Conta(int prChave, const std::string& prFormula, int prDeb, int prCred, int prDebPg, int prCredPg) {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDCONTADEBPGTO, BDCONTACREDPGTO) values (" +
         std::to_string(prChave) + ", 8, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
         std::to_string(prCred) + ", " + std::to_string(prDebPg) + ", " + std::to_string(prCredPg) + ")");
  }
  // The registers and the account configuration come before the operations, because the operations
  // are saved through their real manager and not by plain inserts.
  void SetUp() override {
    for (int e : {1, 2}) {
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + std::to_string(e) + ", 'Incorporadora')");
      Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" +
           std::to_string(e) + ", 202401, 8)");
      // Index code 4 on development 3 links the operations to the TINDVAL rows that the correction
      // test inserts. No index value exists until a test adds one.
      Exec("insert into OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE, BDCODIND) values (" +
           std::to_string(e) + ", 3, 'Residencial Sol', 4)");
      Exec("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDDESCRICAO) "
           "values (" + std::to_string(e) + ", 3, 7, 'Apto 101')");
    }
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Comprador Um', '111')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Comprador Dois', '222')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (47, 'Comprador Tres', '333')");
    Exec("insert into OKA_BASE_TTABTIPOOPF200 (BDCODTIPOOPER, BDDESCRICAO, BDTIPOOPERIMOB, BDTIPOOPEREXP) "
         "values (90, 'Venda a prazo 2', 2, '02')");
    // A payment takes its accounts from two rows: credit 250 from this operation formula and debit
    // 150 from PGTOIMOB below. That is why the plain case expects "0|250" and "150|0" as separate
    // postings.
    Conta(1, "OPEIMOB(2)", 101, 201, 0, 250);
    Conta(5, "PGTOIMOB", 0, 0, 150, 0);
    Conta(6, "PISIMOB(2)", 160, 260, 0, 0);
    // Operations of both companies, typed through their manager.
    auto* o = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(FDono.get(), true);
    o->Open();
    for (int e : {1, 2}) {
      o->Append();
      o->SetCODEMP(e);
      o->SetCHAVE(10);
      o->SetCODEMPREENDIMENTO(3);
      o->SetCODIGOUNIIMOB(7);
      o->SetCODTER(45);
      o->SetTIPOOPERIMOB(2);
      o->SetNRCONTRATO("C-10");
      o->SetDATACONTRATO(EncodeDate(2023, 12, 10));
      o->SetVLRINCIALVENDA(Currency(12000));
      o->Post();
    }
    // Baseline taken before any payment exists; subtracting it from a later count leaves the
    // postings made by payments alone.
    FPostagensOperacao = Valor("select count(*) from QNAB_EMPRESAS_TLAN");
  }
  int64_t FPostagensOperacao = 0;

  // Each call makes another manager, owned by FDono, so a test can query or re-account with one
  // that did not type the payments. With prIntegracao true the payment is staged for review
  // instead of typed as on the screen.
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* Mgr(bool prIntegracao = false) {
    auto* m = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(FDono.get(), true, prIntegracao);
    m->Open();
    return m;
  }
  // Leaves the new row unposted, so the caller can still set PIS or discount before calling Post.
  // The plan key 5 set at the end is the PGTOIMOB row of the configuration.
  void Pagamento(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* m, int prEmp, int prOrdem, TDateTime prData, const char* prRecebido,
                 const char* prOriginal = "1000.00") {
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(10);
    m->SetORDEMPGTO(prOrdem);
    // A zero date leaves the field unset, which is how the tests build an unpaid instalment or a
    // staged payment without a date.
    if (prData.Value > 0) m->SetDATAPGTO(prData);
    m->SetVLRORIGPARCELA(Currency::Parse(prOriginal));
    m->SetVLRTOTRECPAR(Currency::Parse(prRecebido));
    m->SetCODPLANOONLINE(8);
    m->SetCHAVEPLANOONLINE(5);
  }
  // Acquirers belong to the operation, not to a payment, so they must be stored before the payment
  // that is to be split is posted.
  void Adquirente(int prEmp, int prOrdem, int prTer, const char* prPerc) {
    auto* a = TOKA_EMP_TMOVADQUIRENTEMGR::CreateMgr(FDono.get(), true, false);
    a->Open();
    a->Append();
    a->SetCODEMP(prEmp);
    a->SetCHAVE(10);
    a->SetORDEM(prOrdem);
    a->SetCODTER(prTer);
    a->SetPERCENTUAL(Currency::Parse(prPerc));
    a->Post();
  }
  // "debit|credit|value|participant" of the postings of payment prOrdem of company prEmp.
  std::vector<std::string> Lancamentos(int prEmp, int prOrdem) {
    // Reaches the postings through the link table, so a posting without a link does not appear
    // here. The posting's company is BDCODEMPNAB when filled and otherwise the payment's own: with
    // 9 there the join looks in company 9, with 0 or null in company 1. Rows come in key order, so
    // the expected vectors also fix the order of creation.
    std::vector<std::string> w;
    for (const auto& r : Con().ConsultaSQL(
             "select coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), l.BDVALOR, coalesce(l.BDCODTERCEIROD, 0) "
             "from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TMOVOPIMOBI_F200_PG t on (t.BDCHAVE = l.BDCHAVE and "
             "l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP)) where t.BDCODEMP = " +
             std::to_string(prEmp) + " and t.BDCHAVELAN = 10 and t.BDORDEMPGTO = " + std::to_string(prOrdem) +
             " order by l.BDCHAVE"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(2) + "|" +
                  r[3].AsString());
    return w;
  }
  // Builds the same text as Lancamentos from the manager's staged postings, so the two results can
  // be compared directly. It leaves that dataset's cursor at the end.
  static std::vector<std::string> Encenados(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* m) {
    std::vector<std::string> w;
    TDAOFactory* l = m->GetDAOOnlineImob(cOnlineImobLancamentos);
    for (l->First(); !l->Eof(); l->Next())
      w.push_back(std::to_string(l->CampoInteiro("BDDEBITO")) + "|" + std::to_string(l->CampoInteiro("BDCREDITO")) +
                  "|" + l->FN("BDVALOR").AsCurrency().ToFixed(2) + "|" +
                  std::to_string(l->CampoInteiro("BDCODTERCEIROD")));
    return w;
  }
  // Checks the whole database, not one payment, so damage done to the other company's books also
  // fails the test that calls it.
  void Livros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  }
};

// ---- instalment value ----------------------------------------------------------------------------

TEST_F(PagamentosImob, TheInstalmentIsCorrectedByTheIndexFromTheContractOrTheLastPaidMonth) {
  // The months applied run from the contract, or from the last payment before the given date, up
  // to the month before that date. The company 2 case shows the upper limit: for a January date
  // only December's 0.5 % counts, giving 1005, although January's 1 % is stored by then and would
  // make it 1015.05.
  auto* m = Mgr();
  const TDateTime wContrato = EncodeDate(2023, 12, 10);
  // Without an index and without payments: the original value.
  EXPECT_EQ(m->CalculaValorParcela(1, 99, 10, EncodeDate(2024, 4, 5), wContrato, Currency(1000), "BDVLRTOTRECPAR"),
            Currency(1000));
  // One month of 0,5 %.
  Exec("insert into TINDVAL (BDCODIND, BDREFIND, BDVALIND) values (4, 202312, 0.5)");
  EXPECT_EQ(m->CalculaValorParcela(1, 3, 10, EncodeDate(2024, 1, 5), wContrato, Currency(1000), "BDVLRTOTRECPAR")
                .ToFixed(4),
            "1005,0000");
  // Payments in January and March, index rows for January and February, date in April: the March
  // payment's value (March has no index row).
  Exec("insert into TINDVAL (BDCODIND, BDREFIND, BDVALIND) values (4, 202401, 1)");
  // The rates compound: 1000 x 1.01 x 1.02 = 1030.20, where a plain sum of 3 % would give 1030.00.
  Exec("insert into TINDVAL (BDCODIND, BDREFIND, BDVALIND) values (4, 202402, 2)");
  // Equal to the original instalment, so the March result of 1030.20 depends only on the index and
  // on where the correction starts.
  Pagamento(m, 1, 1, EncodeDate(2024, 1, 15), "1000.00");
  m->Post();
  // An odd amount, so the April result can only come from this payment. The March query is dated
  // the 2nd, before this payment, and therefore starts from January's.
  Pagamento(m, 1, 2, EncodeDate(2024, 3, 15), "1234.56");
  m->Post();
  // Correction starts in the month of the last payment, so the January and February rates must not
  // be applied again to the March value.
  EXPECT_EQ(m->CalculaValorParcela(1, 3, 10, EncodeDate(2024, 4, 2), wContrato, Currency(1000), "BDVLRTOTRECPAR"),
            Currency::Parse("1234.56"));
  // In March, the January payment corrected by January and February.
  EXPECT_EQ(m->CalculaValorParcela(1, 3, 10, EncodeDate(2024, 3, 2), wContrato, Currency(1000), "bdvlrtotrecpar")
                .ToFixed(4),
            "1030,2000");
  // Another company's operation has no payments: corrected from its contract.
  EXPECT_EQ(m->CalculaValorParcela(2, 3, 10, EncodeDate(2024, 1, 2), wContrato, Currency(1000), "BDVLRTOTRECPAR")
                .ToFixed(4),
            "1005,0000");
  // Only payment amount columns are taken.
  for (const char* c : {"BDCHAVE", "BDVLRTOTRECPAR) from RDB$DATABASE --", ""})
    EXPECT_THROW(m->CalculaValorParcela(1, 3, 10, EncodeDate(2024, 4, 2), wContrato, Currency(1000), c), Exception) << c;
  Livros();
}

TEST_F(PagamentosImob, TheConsultationTakesTypedFiltersAndTheReceivedTotal) {
  auto* m = Mgr();
  Pagamento(m, 1, 1, EncodeDate(2024, 1, 15), "1000.00");
  m->Post();
  // An open instalment, with neither date nor received amount: it counts in the unfiltered query
  // and drops out under SoPagos.
  Pagamento(m, 1, 2, TDateTime(), "0");
  m->Post();
  // Same operation key in company 2; the count of 2 for company 1 below fails if the company is
  // not filtered.
  Pagamento(m, 2, 3, EncodeDate(2024, 1, 15), "500.00");
  m->Post();
  auto* c = Mgr();
  c->GetConsultaPGTO(1, 10);
  EXPECT_EQ(c->RecordCount(), 2);
  TFiltroConsultaPGTO f;
  f.SoPagos = true;
  c->GetConsultaPGTO(1, 10, f);
  EXPECT_EQ(c->RecordCount(), 1);
  // The reset clears SoPagos; if it stayed on, the unpaid instalment of order 2 would be filtered
  // out and the count would be 0.
  f = {};
  f.OrdemPgto = 2;
  c->GetConsultaPGTO(1, 10, f);
  EXPECT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetValorPagoAteDistrato(1, 10), Currency(1000));
  // Operation key 0 does not restrict the sum to one operation: the 500 paid on operation 10 is
  // still found.
  EXPECT_EQ(c->GetValorPagoAteDistrato(2, 0), Currency(500));
}

// ---- postings ---------------------------------------------------------------------------------------

TEST_F(PagamentosImob, APaymentPostsTheOperationCreditAndThePaymentDebitAndAResaveReplacesThem) {
  auto* m = Mgr();
  Pagamento(m, 1, 1, EncodeDate(2024, 2, 15), "1000.00");
  m->Post();
  EXPECT_EQ(Lancamentos(1, 1), (std::vector<std::string>{"0|250|1000,00|0", "150|0|1000,00|0"}));
  Livros();
  // The edit acts on the current row, so the manager is first positioned on the stored payment by
  // its full key; ASSERT stops the test before a wrong row could be changed.
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE;BDORDEMPGTO", {Variant(1), Variant(10), Variant(1)}));
  m->Edit();
  m->SetVLRTOTRECPAR(Currency(1100));
  m->Post();
  EXPECT_EQ(Lancamentos(1, 1), (std::vector<std::string>{"0|250|1100,00|0", "150|0|1100,00|0"}));
  // Counts the posting table itself, because Lancamentos would miss old postings that had lost
  // their link but were never deleted.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN") - FPostagensOperacao, 2);
  EXPECT_TRUE(Lancamentos(2, 1).empty());
  Livros();
}

// Three shares of 33.33 % add up to 99.99 %, so 100.00 would leave a cent over. The last acquirer
// takes the remainder: 33.33 + 33.33 + 33.34 = 100.00.
TEST_F(PagamentosImob, ThePaymentIsSplitAmongThreeAcquirersToTheCent) {
  // The participant code also gives the acquirer's order: 45, 46 and 47 become 1, 2 and 3.
  for (int t : {45, 46, 47}) Adquirente(1, t - 44, t, "33.33");
  // Turns on the participant for the payment's debit, so the debit rows name the acquirer while
  // the credit rows keep 0.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTAPARTPGTOD = 1 where BDCHAVE = 5");
  auto* m = Mgr();
  Pagamento(m, 1, 1, EncodeDate(2024, 2, 15), "100.00");
  m->Post();
  EXPECT_EQ(Lancamentos(1, 1),
            (std::vector<std::string>{"150|0|33,33|45", "0|250|33,33|0", "150|0|33,33|46", "0|250|33,33|0",
                                      "150|0|33,34|47", "0|250|33,34|0"}));
  Livros();
}

TEST_F(PagamentosImob, PISFollowsItsPostingCopyAndTheDiscountItsAccount) {
  auto* m = Mgr();
  // PIS stored but its posting copy 0: no PIS posting; with the copy, the PIS accounts.
  Pagamento(m, 1, 1, EncodeDate(2024, 2, 15), "1000.00");
  // Fills only the stored PIS value. The postings read the separate field set by SetVLRPIS_, so
  // this save still yields two rows.
  m->SetVLRPIS(Currency(10));
  m->Post();
  EXPECT_EQ(Lancamentos(1, 1).size(), 2u);
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE;BDORDEMPGTO", {Variant(1), Variant(10), Variant(1)}));
  m->Edit();
  m->SetVLRPIS_(Currency(10));
  m->SetINFCOMP("com PIS");  // a save writes only a changed row
  m->Post();
  // Unlike the payment, PIS is one posting with both accounts filled, taken from the provision
  // pair of PISIMOB(2).
  EXPECT_EQ(Lancamentos(1, 1), (std::vector<std::string>{"0|250|1000,00|0", "150|0|1000,00|0", "160|260|10,00|0"}));
  m->SetVLRPIS_(Currency());
  // Discount 10,00 on 1.000,00 received as 990,00: without a discount account 990,00 and nothing else.
  Pagamento(m, 1, 2, EncodeDate(2024, 3, 15), "990.00");
  m->SetDESCONTOPAR(Currency(10));
  m->Post();
  EXPECT_EQ(Lancamentos(1, 2), (std::vector<std::string>{"0|250|990,00|0", "150|0|990,00|0"}));
  // With one: the main posting is the instalment, the discount debited to its account and credited
  // to the payment's debit account.
  Conta(7, "OPEIMOBDESC(2)", 0, 0, 170, 0);
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE;BDORDEMPGTO", {Variant(1), Variant(10), Variant(2)}));
  m->Edit();
  // Only the account configuration has changed since the last save, so a field of the payment must
  // change too or the postings are not rebuilt.
  m->SetINFCOMP("com desconto");
  m->Post();
  // Account 150 ends with 1000.00 debited and 10.00 credited, which is the 990.00 received; 170
  // carries the discount and 250 is credited with the full instalment.
  EXPECT_EQ(Lancamentos(1, 2), (std::vector<std::string>{"0|250|1000,00|0", "150|0|1000,00|0", "170|0|10,00|0",
                                                         "0|150|10,00|0"}));
  Livros();
}

TEST_F(PagamentosImob, MissingOrEqualAccountsAreListedAndPostNothing) {
  auto* m = Mgr();
  // One list serves all three cases, and each expects exactly one message, so a save must not
  // leave the messages of the previous one behind.
  TInconsistencias_KVT wLista(nullptr);
  m->SetInconsistencia(&wLista);
  struct Caso {
    int DebPgto, CredOper;
    const char* Mensagem;
  };
  int wOrdem = 0;
  // The cases cover both accounts missing, only the operation's credit missing, and both filled
  // with the same account. The first two share a message, since one missing side is enough to stop
  // the posting.
  for (const Caso& c :
       {Caso{0, 0,
             "Conta(s) do pagamento da operação imobiliária não informada(s) para configuração do plano de "
             "contabilização da empresa."},
        Caso{150, 0,
             "Conta(s) do pagamento da operação imobiliária não informada(s) para configuração do plano de "
             "contabilização da empresa."},
        Caso{250, 250, "Conta débito do pagamento não pode ser igual a conta crédito da provisão."}}) {
    // The manager is already open when the accounts change, so the test also requires each save to
    // work with the current configuration.
    Exec("update TCONF_CONTAS_ONLINE set BDCONTADEBPGTO = " + std::to_string(c.DebPgto) + " where BDCHAVE = 5");
    Exec("update TCONF_CONTAS_ONLINE set BDCONTACREDPGTO = " + std::to_string(c.CredOper) + " where BDCHAVE = 1");
    Pagamento(m, 1, ++wOrdem, EncodeDate(2024, 2, 15), "1000.00");
    m->Post();
    // ASSERT keeps Items(0) from being read on an empty list; the order number printed on failure
    // tells which case it was.
    ASSERT_EQ(wLista.Count(), 1) << wOrdem;
    EXPECT_EQ(wLista.Items(0).FMensagem, c.Mensagem);
    EXPECT_TRUE(Lancamentos(1, wOrdem).empty());
  }
  Livros();
}

// ---- import review ----------------------------------------------------------------------------------

TEST_F(PagamentosImob, TheReviewChecksAStagedPaymentAndPostsItAsTheScreenDoes) {
  // The screen's payment has two uses: it is the stored duplicate for the second check and the
  // model for the staged postings at the end.
  auto* wTela = Mgr();
  Pagamento(wTela, 1, 1, EncodeDate(2024, 2, 15), "1000.00");
  wTela->Post();
  auto* i = Mgr(true);
  // No date: the date is required.
  {
    TInconsistencias_KVT wLista(nullptr);
    Pagamento(i, 2, 1, TDateTime(), "1000.00");
    i->Post();
    i->GetInconsistenciaRegistroDAO(&wLista);
    ASSERT_EQ(wLista.Count(), 1);
    EXPECT_EQ(wLista.Items(0).FMensagem,
              "Pagamento de operação imobiliária data do pagamento \"\": A data de pagamento é obrigatória!");
  }
  // The same date and total as a stored payment: the attention names its key and order.
  {
    TInconsistencias_KVT wLista(nullptr);
    // Order 900 differs from the stored order 1, so the match rests on date and total; the message
    // names the stored payment's order, not the staged one.
    Pagamento(i, 1, 900, EncodeDate(2024, 2, 15), "1000.00");
    i->Post();
    i->GetInconsistenciaRegistroDAO(&wLista);
    ASSERT_EQ(wLista.Count(), 1);
    EXPECT_EQ(wLista.Items(0).FMensagem, "Pagamento de operação imobiliária data do pagamento \"15/02/2024\": "
                                         "Lançamento já existente, chave 10, ordem 1!");
  }
  // Both inconsistent payments were posted to the staging manager, yet neither may have produced
  // postings.
  EXPECT_TRUE(Encenados(i).empty());
  // Another company's same payment is consistent and staged with the screen's postings.
  TInconsistencias_KVT wLista(nullptr);
  Pagamento(i, 2, 5, EncodeDate(2024, 2, 15), "1000.00");
  i->Post();
  i->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(wLista.Count(), 0);
  // Comparing company 2's staged rows with company 1's stored ones works because both companies
  // use plan 8 and so the same accounts.
  EXPECT_EQ(Encenados(i), Lancamentos(1, 1));
  Livros();
}

// ---- re-accounting ----------------------------------------------------------------------------------

TEST_F(PagamentosImob, AReaccountingLeavesOneSetAndPostsNothingWhenOnePaymentFails) {
  auto* m = Mgr();
  Pagamento(m, 1, 1, EncodeDate(2024, 2, 15), "1000.00");
  m->Post();
  Pagamento(m, 1, 2, EncodeDate(2024, 3, 15), "800.00");
  m->Post();
  Pagamento(m, 2, 3, EncodeDate(2024, 2, 15), "500.00");
  m->Post();
  const auto wOutra = Lancamentos(2, 3);
  const int64_t wTotal = Valor("select count(*) from QNAB_EMPRESAS_TLAN");
  // A new debit account makes the rebuild visible: rows still showing 150 would mean the old
  // postings were kept.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTADEBPGTO = 155 where BDCHAVE = 5");
  auto* r = Mgr();
  // The second pass finds postings made by the first one; if the deletion missed them, the total
  // would grow.
  for (int wVez = 0; wVez < 2; ++wVez) {
    TProcessoRecontabilizacaoMGR p(FDono.get());
    // The lambda keeps the raw pointer r, which stays valid because FDono owns the manager and
    // outlives the process object.
    p.AddDAO(r, [r](TDateTime a, TDateTime b, int c, int d) { return r->GetScriptDeleteIntermediarios(a, b, c, d); });
    TInconsistencias_KVT wLista(nullptr);
    EXPECT_TRUE(p.Executa(1, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 8, &wLista));
    EXPECT_EQ(wLista.Count(), 0);
    // The re-accounting mode must be off again after the run, since the same manager is used for
    // the next pass.
    EXPECT_FALSE(r->GetRecontabilizando());
    EXPECT_EQ(Lancamentos(1, 1), (std::vector<std::string>{"0|250|1000,00|0", "155|0|1000,00|0"}));
    EXPECT_EQ(Lancamentos(1, 2), (std::vector<std::string>{"0|250|800,00|0", "155|0|800,00|0"}));
    EXPECT_EQ(Lancamentos(2, 3), wOutra);
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), wTotal);
    Livros();
  }
  // One payment of the period failing: nothing is posted, the stored postings stay.
  Exec("update OKA_EMP_TMOVOPIMOBI_F200_PGTO set BDCHAVEPLANOONLINE = 1 where BDCODEMP = 1 and BDORDEMPGTO = 2");
  // Payment 2 now points to configuration row 1, which has no payment debit account, so its
  // accounts cannot be completed while payment 1 remains valid.
  TProcessoRecontabilizacaoMGR p(FDono.get());
  p.AddDAO(r, [r](TDateTime a, TDateTime b, int c, int d) { return r->GetScriptDeleteIntermediarios(a, b, c, d); });
  TInconsistencias_KVT wLista(nullptr);
  // An empty end date leaves the period open, so the March payment is still reached.
  EXPECT_FALSE(p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 8, &wLista));
  ASSERT_GE(wLista.Count(), 1);
  // rfind with position 0 returns 0 only when the message begins with this text; the rest of the
  // message is left free.
  EXPECT_EQ(wLista.Items(0).FMensagem.rfind("Lançamento de operações imobiliárias chave: 10 ordem: 2 - Conta(s) do "
                                            "pagamento",
                                            0),
            0u);
  EXPECT_EQ(Lancamentos(1, 1), (std::vector<std::string>{"0|250|1000,00|0", "155|0|1000,00|0"}));
  // The total would drop if the old postings were deleted before the failure and not restored.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), wTotal);
  Livros();
}

// The last argument is how many orders to reserve, and the result is the first of them. If the
// first call returns 1 for three orders, it holds 1 to 3 and the next call gets 4. Asking for none
// returns 0.
TEST_F(PagamentosImob, OrdersOfTheServerAreTheFirstOfTheirBlock) {
  const int a = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetOrdemLancamento(1, 10, 0, 3);
  EXPECT_EQ(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetOrdemLancamento(1, 10, 0, 1), a + 3);
  EXPECT_EQ(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetOrdemLancamento(1, 10, 0, 0), 0);
}

}  // namespace pagamentos_imob_test
}  // namespace escrita

namespace escrita {
namespace pagamentos_imob_test {

// The operation-side posting takes the payment configuration's history (the payment side keeps its own).
TEST_F(PagamentosImob, TheHistoryNamesThePaymentsMonthOnASaveAndInAReaccounting) {
  // *REF is replaced by the month of the payment date, so 15/02/2024 gives "02/2024".
  Exec("update TCONF_CONTAS_ONLINE set BDCOMPHISTPGTO = 'Parcela *REF' where BDCHAVE = 5");
  auto* m = Mgr();
  Pagamento(m, 1, 1, EncodeDate(2024, 2, 15), "1000.00");
  m->Post();
  // Credit 250 picks the operation-side posting. The distinct list joins differing histories into
  // one string, so a leftover posting with another text would also break the comparison.
  const std::string wSQL =
      "select list(distinct l.BDCOMPL) from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TMOVOPIMOBI_F200_PG t on "
      "(t.BDCHAVE = l.BDCHAVE and t.BDCODEMP = l.BDCODEMP) where t.BDORDEMPGTO = 1 and l.BDCREDITO = 250";
  EXPECT_EQ(Con().ValorSQL(wSQL).AsStringDef(), "Parcela 02/2024");
  auto* r = Mgr();
  TProcessoRecontabilizacaoMGR p(FDono.get());
  p.AddDAO(r, [r](TDateTime a, TDateTime b, int c, int d) { return r->GetScriptDeleteIntermediarios(a, b, c, d); });
  TInconsistencias_KVT wLista(nullptr);
  EXPECT_TRUE(p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 8, &wLista));
  // The period starts in January, so this fails if the re-accounting took the month from the
  // period instead of the payment.
  EXPECT_EQ(Con().ValorSQL(wSQL).AsStringDef(), "Parcela 02/2024");
  EXPECT_EQ(Lancamentos(1, 1).size(), 2u);
  Livros();
}

}  // namespace pagamentos_imob_test
}  // namespace escrita

namespace escrita {
namespace pagamentos_imob_test {

// SCP 4 of company 1 is kept in company 9. The payment stays in company 1 while its postings go to
// company 9, and the link rows hold both codes.
TEST_F(PagamentosImob, AnSCPPaymentPostsInTheSCPCompanyTypedAndReaccounted) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (9, 'SCP')");
  // Company 9 gets plan 8 as well, since the postings are made there.
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (9, 202401, 8)");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (1, 4, 202401, 9)");
  auto* m = Mgr();
  // Set on the manager before the payment is typed, because at this point the stored operation has
  // no SCP yet.
  m->SetCodSCP(4);
  Pagamento(m, 1, 1, EncodeDate(2024, 2, 15), "1000.00");
  m->Post();
  // Counts the postings in company 9 and the links leading there from company 1. Both must be 2: a
  // higher first number means duplicates, a lower second one means postings without a link.
  const auto wContagem = [&] {
    return std::to_string(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 9")) + "|" +
           std::to_string(Valor("select count(*) from TOL_OKA_EMP_TMOVOPIMOBI_F200_PG where BDCODEMP = 1 and "
                                "BDCODEMPNAB = 9"));
  };
  EXPECT_EQ(wContagem(), "2|2");
  EXPECT_EQ(Lancamentos(1, 1), (std::vector<std::string>{"0|250|1000,00|0", "150|0|1000,00|0"}));
  Livros();
  // The re-accounting reads the SCP of the payment's operation: the same rows, once.
  Exec("update OKA_EMP_TMOVOPIMOBILIARIA_F200 set BDCODSCP = 4 where BDCODEMP = 1 and BDCHAVE = 10");
  auto* r = Mgr();
  // Run twice because the old postings lie in company 9 while the process is called for company 1;
  // a deletion looking only in company 1 would leave them and double the count.
  for (int wVez = 0; wVez < 2; ++wVez) {
    TProcessoRecontabilizacaoMGR p(FDono.get());
    p.AddDAO(r, [r](TDateTime a, TDateTime b, int c, int d) { return r->GetScriptDeleteIntermediarios(a, b, c, d); });
    TInconsistencias_KVT wLista(nullptr);
    EXPECT_TRUE(p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 8, &wLista));
    EXPECT_EQ(wContagem(), "2|2");
    EXPECT_EQ(Lancamentos(1, 1), (std::vector<std::string>{"0|250|1000,00|0", "150|0|1000,00|0"}));
    Livros();
  }
}

}  // namespace pagamentos_imob_test
}  // namespace escrita
