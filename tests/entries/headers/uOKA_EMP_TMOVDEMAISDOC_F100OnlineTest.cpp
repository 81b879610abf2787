// On-line accounting of other-document entries on a save: postings, their link rows, the sides by
// operation type, withholdings, own PIS and COFINS, and the all-or-nothing save.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVCCDEMDOCF100.h"
#include "entries/accounting/uOKA_EMP_TMOVRATDEMDOC.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/installments/uMovParDemDocDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace {

// Fixture for the on-line accounting tests. SetUp fills a test database with one company, one
// participant, one document type and an account plan; a test then adds withholdings with Retencao,
// fills an entry with Lancamento, posts it through FMgr and reads the resulting postings back with
// SQL. The helpers agree on company 1 and entry key 10, so changing that pair in one of them means
// changing it in all of them and in the queries of the tests.
class DemaisDocumentosOnline : public ::testing::Test {
protected:
  // Declared before FDono, so it is destroyed after it: C++ destroys members in reverse order, and
  // the managers and datasets created under FDono go while the database still exists.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Created with FDono as owner and held here as a plain pointer, as is FRet; the fixture does not
  // delete either of them itself.
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FMgr = nullptr;
  TDAOFactory* FRet = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int64_t Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
  // Adds one formula to plan 8, the plan that the parameter row of SetUp gives to company 1. An
  // account of 0 means that the side has no account, as in the withholding formulas, which have a
  // credit account alone.
  void Conta(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (" + std::to_string(prChave) + ", 8, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
         std::to_string(prCred) + ")");
  }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (45, 'Fornecedor')");
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (5, 'Serviços')");
    // The parameter row bears reference 202401 while Lancamento dates its entries in March 2024.
    // The tests expect those entries to be accounted under plan 8, so the row also serves the
    // later months.
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 8)");
    // The accounts are numbered so that an expected posting can be read at a glance: 1xx for
    // debits, 2xx for credits and 3xx for withholdings. The (5) at the end of a formula is the
    // document type that Lancamento sets; the withholding formulas here carry no type.
    Conta(1, "DEMDOCVOPAQUIOPE(5)", 101, 201);
    Conta(2, "DEMDOCOPAQUIRETIR", 0, 301);
    Conta(3, "DEMDOCVOPAQUIPIS(5)", 102, 202);
    Conta(4, "DEMDOCVOPAQUICOF(5)", 103, 203);
    Conta(5, "DEMDOCOPAQUIRETPIS", 0, 302);
    Conta(6, "DEMDOCVOPRECOPE(5)", 111, 211);
    FMgr = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true);
    FMgr->Open();
    FRet = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbRet", "OKA_EMP_TMOVDEMRET", 0, tpTable, "");
    FRet->Open();
    // The manager takes the withholdings of an entry from this dataset, so what FRet has loaded
    // decides what is withheld. A test that changes the table has to reopen FRet before the next
    // save.
    FMgr->SetDAORetencao(FRet);
  }
  // Stores the withholding row of entry 10. Both arguments continue a list already begun, so they
  // start with a comma: ", BDVLRIR" with ", 15.00". The dataset is closed around the insert and
  // opened again so that it loads the new row.
  void Retencao(const std::string& prColunas, const std::string& prValores) {
    FRet->Close();
    Exec("insert into OKA_EMP_TMOVDEMRET (BDCODEMP, BDCHAVE" + prColunas + ") values (1, 10" + prValores + ")");
    FRet->Open();
  }
  // Leaves the manager in the middle of an insert, with nothing saved: the caller may still change
  // fields, such as the company or the SCP, and then calls Post, Cancel or a check. Operation 1
  // posts with the acquisition formulas and 2 with the revenue ones. Amounts are written with a
  // decimal point here, while the expected results show a decimal comma.
  void Lancamento(int prOper, const char* prValor, const char* prPis = "0", const char* prCofins = "0") {
    FMgr->Append();
    FMgr->SetCODEMP(1);
    FMgr->SetCHAVE(10);
    FMgr->SetCODTER(Variant(45));
    FMgr->SetIND_OPER(prOper);
    FMgr->SetCONDPGTO(0);
    FMgr->SetCODTIPODOC(5);
    FMgr->SetNUMDOC("123");
    FMgr->SetDT_OPER(EncodeDate(2024, 3, 10));
    FMgr->SetVL_OPER(Currency::Parse(prValor));
    FMgr->SetVLR_PIS(Currency::Parse(prPis));
    FMgr->SetVLR_COFINS(Currency::Parse(prCofins));
  }
  // "debit|credit|value|formula" of every posting of the entry, in key order.
  std::vector<std::string> Lancamentos() {
    std::vector<std::string> w;
    // Starts from the postings and reaches the entry through its link rows, so a posting without a
    // link does not appear. The join also wants posting and link under the same company, which
    // leaves out postings made in the books of an SCP; the SCP tests use queries of their own. A
    // missing account reads as 0.
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), l.BDVALOR, t.BDFORMULA from QNAB_EMPRESAS_TLAN l "
             "join TOL_OKA_EMP_TMOVDEMAISDOC t on (t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE) "
             "where t.BDCHAVEDEMDOC = 10 order by l.BDCHAVE"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(2) + "|" +
                  r[3].AsString());
    return w;
  }
};

}  // namespace

// With a withholding, the value is posted one side at a time, because the two sides differ: the
// debit takes the full 1000.00, the credit 1000.00 - 15.00 = 985.00, and the tax is credited to
// its own account. The credits 985.00 + 15.00 add up to the debit again, so the transaction
// balances.
TEST_F(DemaisDocumentosOnline, AcquisitionWithWithheldIncomeTaxPostsEachSideAndTheTax) {
  Retencao(", BDVLRIR", ", 15.00");
  Lancamento(1, "1000.00");
  FMgr->Post();
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"101|0|1000,00|DEMDOCVOPAQUIOPE(5)", "0|201|985,00|DEMDOCVOPAQUIOPE(5)",
                                                      "0|301|15,00|DEMDOCOPAQUIRETIR"}));
  // One transaction for the entry's postings; the link rows carry no SCP.
  EXPECT_EQ(Valor("select count(distinct BDTRANSACAO) from QNAB_EMPRESAS_TLAN"), 1);
  // Zero in BDCODEMPNAB means that the posting lies in the books of the entry's own company. All
  // three postings have such a link.
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVDEMAISDOC where BDCODEMPNAB = 0"), 3);
}

// A tax left out of the postings must also stay out of the deduction, or the transaction would not
// balance. Under code 1708 the 15.00 of income tax is ignored on both counts and the credit is
// 1000.00 - 6.50 = 993.50; under code 588 the tax is posted again.
TEST_F(DemaisDocumentosOnline, IncomeTaxWithheldUnderACodeWithoutProvisionIsNotPosted) {
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDSEMPROVIRRF) values (1708, 'IRRF serviços', 'TRUE')");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDSEMPROVIRRF) values (588, 'IRRF trabalho', 'FALSE')");
  Retencao(", BDVLRIR, BDVLRPIS, BDCODRECIR", ", 15.00, 6.50, 1708");
  Lancamento(1, "1000.00");
  FMgr->Post();
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"101|0|1000,00|DEMDOCVOPAQUIOPE(5)", "0|201|993,50|DEMDOCVOPAQUIOPE(5)",
                                                      "0|302|6,50|DEMDOCOPAQUIRETPIS"}));
  FMgr->Delete();
  // The next entry uses key 10 again. With the old link rows gone, Lancamentos can find nothing
  // but the postings of the save that follows.
  Exec("delete from TOL_OKA_EMP_TMOVDEMAISDOC");
  Exec("update OKA_EMP_TMOVDEMRET set BDCODRECIR = 588");
  // Reopened so that the manager sees code 588 and not the row loaded before the update.
  FRet->Close();
  FRet->Open();
  Lancamento(1, "1000.00");
  FMgr->Post();
  // The withholding row still holds 6.50 of PIS, so finding the income tax in last place also
  // fixes the order: it is posted after the PIS.
  EXPECT_EQ(Lancamentos().back(), "0|301|15,00|DEMDOCOPAQUIRETIR");
}

// The cost-centre lines hold percentages of a side, not amounts. The debit of 1000.00 is split
// 60/40 into 600.00 and 400.00, and the credit of 985.00 goes whole to centre 3. The withholding
// posting is a credit too, yet it gets no cost-centre row until the plan of centres asks for it.
TEST_F(DemaisDocumentosOnline, PostingsAreSplitOverTheCostCentresOfTheirSideWithholdingsOnlyWhenThePlanSaysSo) {
  Retencao(", BDVLRIR", ", 15.00");
  auto* CC = FMgr->GetOKA_EMP_TMOVCCPADRAO();
  CC->SetEmpresa(1);
  CC->SetBDChave(10);
  CC->AdicionaLinha(1, 'D', Currency(60));
  CC->AdicionaLinha(2, 'D', Currency(40));
  CC->AdicionaLinha(3, 'C', Currency(100));
  // "centre|side|value" of the cost-centre rows of the entry's postings, in posting order.
  auto wRateio = [&]() {
    std::vector<std::string> w;
    // Ordered by posting key first, then with D before C, then by line, so that the rows come out
    // in a fixed order that can be compared as a list.
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select c.BDCODCENTRO, c.BDDEBCRED, c.BDVALOR from QNAB_EMPRESAS_TLANCC c "
             "join TOL_OKA_EMP_TMOVDEMAISDOC t on (t.BDCODEMP = c.BDCODEMP and t.BDCHAVE = c.BDCHAVE) "
             "where t.BDCHAVEDEMDOC = 10 order by c.BDCHAVE, c.BDDEBCRED desc, c.BDORDEM"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(2));
    return w;
  };
  Lancamento(1, "1000.00");
  FMgr->Post();
  EXPECT_EQ(wRateio(), (std::vector<std::string>{"1|D|600,00", "2|D|400,00", "3|C|985,00"}));
  // A plan that splits withholdings: the IR posting too.
  Exec("insert into TCENTROS (BDCODCENTRO, BDNOMCENTRO, BDRATEIORETENCOES) values (7, 'Plano', 'TRUE')");
  // Ties company 1 to plan of centres 7 from reference 202401. The flag on the plan has no effect
  // on the company without this row.
  Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (1, 202401, 7)");
  FMgr->Edit();
  FMgr->SetNUMDOC("124");
  FMgr->Post();
  // The new row is 100% of the 15.00 withheld, on centre 3 because the withholding is posted on
  // the credit side.
  EXPECT_EQ(wRateio(), (std::vector<std::string>{"1|D|600,00", "2|D|400,00", "3|C|985,00", "3|C|15,00"}));
  // The rows of the replaced postings went with them.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLANCC"), 4);
}

// Follows one down payment from the installment manager P to the settlement manager G during the
// entry's save. G must receive the key, the order numbers, the movement types and an accounts
// object even when the plan has no accounts for the formula; the missing accounts are reported and
// do not stop the save.
TEST_F(DemaisDocumentosOnline, ADownPaymentHandsItsSettlementTheDocumentTheAccountsAndTheEntry) {
  auto* P = TMovParDemDocMGR::CreateMgr(FMgr, true, true);
  auto* G = TMovParPgtoDemDocMGR::CreateMgr(FDono.get(), true, true);
  // Names the manager that receives the settlement data. It has to be set before the entry is
  // posted, as the hand-over takes place within that save.
  P->SetMovParPgtoMGR(G);
  TInconsistencias_KVT wLista(nullptr);
  // Errors of the accounting are gathered in this list instead of being lost. It is a local object
  // that the manager refers to, so it has to stay alive through the saves below.
  FMgr->SetInconsistencias(&wLista);
  Lancamento(1, "1000.00");
  P->Append();
  // Installment number 0 marks the down payment; the same row with number 1 further down hands
  // nothing over.
  P->SetPARCELAPAR(0);
  P->SetENTRADAPAR("E-77");
  P->SetVALORPAR(Currency::Parse("100.00"));
  // The installment is posted while the entry itself is still being inserted, so it is already
  // there when the entry's Post looks for a down payment.
  P->Post();
  FMgr->Post();
  // Without accounts for the down payment: reported, the settlement still gets the entry.
  ASSERT_EQ(wLista.CountErrosContabeis(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem, " Chave: 10 Conta(s) do Entrada parcela usada no pagamento entrada do "
                                       "parcelameno não informada(s) para configuração do plano on-line da empresa");
  // The document number comes from the installment's ENTRADAPAR, not from the entry, whose number
  // is 123.
  EXPECT_EQ(G->GetNrDoc().AsString(), "E-77");
  EXPECT_EQ(G->GetChave(), 10);
  EXPECT_EQ(G->GetOrdemPar(), 1);
  EXPECT_EQ(G->GetOrdemPgto(), 1);
  EXPECT_EQ(G->GetCHAVE_MGR().AsInteger(), 10);
  EXPECT_EQ(G->GetTIPOMOVIMENTO_MGR(), tmDemDoc);
  EXPECT_EQ(G->GetTIPOMOVIMENTOPAGAMENTO_MGR(), tmpEntradaParcela);
  ASSERT_TRUE(G->GetContas());
  // The accounts object carries the formula that was looked up even though no account was found
  // for it.
  EXPECT_EQ(G->GetContas()->wFormula, "DEMDOCOPAQUIENTPARC");
  // With the formula now configured, the same entry is saved again: the list stays empty and the
  // settlement receives accounts 401 and 501.
  Conta(20, "DEMDOCOPAQUIENTPARC", 401, 501);
  wLista.Clear();
  FMgr->Edit();
  FMgr->SetNUMDOC("124");
  FMgr->Post();
  EXPECT_EQ(wLista.CountErrosContabeis(), 0);
  EXPECT_EQ(G->GetContas()->wDebitoProv, 401);
  EXPECT_EQ(G->GetContas()->wCreditoProv, 501);
  // An installment that is no down payment hands nothing.
  auto* G2 = TMovParPgtoDemDocMGR::CreateMgr(FDono.get(), true, true);
  P->SetMovParPgtoMGR(G2);
  P->First();
  P->Edit();
  P->SetPARCELAPAR(1);
  P->Post();
  FMgr->Edit();
  FMgr->SetNUMDOC("125");
  FMgr->Post();
  EXPECT_EQ(G2->GetChave(), 0);
  EXPECT_EQ(G2->GetContas(), nullptr);
}

// Shows each tag of the history text replaced by a value of the entry. For example *CONDICAO turns
// payment condition 0 into "Vista", *VLRNF gives 1.234,56 with separators, and *REF gives the
// month of the operation date, 03/2024.
TEST_F(DemaisDocumentosOnline, HistoryComplementTagsAndTheParticipantOfAControlledAccount) {
  // BDCONTAPARTD is set for the debit account alone, so the posting names participant 45 on the
  // debit side and none on the credit side, which the last two columns below confirm.
  Exec("update TCONF_CONTAS_ONLINE set BDHISTORICOPROV = 12, BDCONTAPARTD = 1, BDCOMPHISTPROV = "
       "'NF *NRDOC de *NOMPARTDDOC (*CODTER) em *DATAEMISSAO *CONDICAO valor *VLRNF ref *REF' where BDCHAVE = 1");
  Lancamento(1, "1234.56");
  FMgr->Post();
  const auto r = FBanco.Conexao().ConsultaSQL(
      "select BDCOMPL, BDCODHIST, coalesce(BDCODTERCEIROD, 0), coalesce(BDCODTERCEIROC, 0) from QNAB_EMPRESAS_TLAN");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0].AsString(), "NF 123 de Fornecedor (45) em 10/03/2024 Vista valor 1.234,56 ref 03/2024");
  EXPECT_EQ(r[0][1].AsInteger(), 12);
  EXPECT_EQ(r[0][2].AsInteger(), 45);
  EXPECT_EQ(r[0][3].AsInteger(), 0);
  // The tags hold for one entry only.
  EXPECT_TRUE(FMgr->GetArrayComplemento().empty());
}

// With nothing withheld, both sides have the same value, so one posting carries both accounts. Own
// PIS and COFINS do not reduce it: they are postings of their own, each with a debit and a credit
// account.
TEST_F(DemaisDocumentosOnline, WithoutWithholdingsOnePostingWithBothAccountsAndASaveAgainReplacesIt) {
  Lancamento(1, "1000.00", "16.50", "76.00");
  FMgr->Post();
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"101|201|1000,00|DEMDOCVOPAQUIOPE(5)",
                                                      "102|202|16,50|DEMDOCVOPAQUIPIS(5)",
                                                      "103|203|76,00|DEMDOCVOPAQUICOF(5)"}));
  FMgr->Edit();
  FMgr->SetVL_OPER(Currency::Parse("900.00"));
  // A default Currency is zero, and a zero amount yields no posting. The second save therefore
  // leaves a single posting where there were three.
  FMgr->SetVLR_PIS(Currency());
  FMgr->SetVLR_COFINS(Currency());
  FMgr->Post();
  EXPECT_EQ(Lancamentos(), std::vector<std::string>{"101|201|900,00|DEMDOCVOPAQUIOPE(5)"});
  // Counts the whole table and not just the linked rows, so a posting of the first save that had
  // merely lost its link would show up here.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 1);
}

// Saved on the screen with one account of the value's formula missing (the credit, or the debit),
// the entry gets no one-sided posting of its value (its transaction would not balance); a save
// again gives the same; every transaction stored balances.
TEST_F(DemaisDocumentosOnline, AValueFormulaWithOneAccountNeverPostsOneSideOfTheValue) {
  // The first pass removes the credit account and inserts the entry; the second restores the
  // credit, removes the debit and edits the same entry with another value. Both ways round, the
  // formula of the value must post nothing, while PIS and COFINS keep both their accounts and may
  // post.
  for (const bool wSemCredito : {true, false}) {
    SCOPED_TRACE(wSemCredito ? "sem crédito" : "sem débito");
    Exec(std::string("update TCONF_CONTAS_ONLINE set BDCONTADEBPROV = ") + (wSemCredito ? "101" : "0") +
         ", BDCONTACREDPROV = " + (wSemCredito ? "0" : "201") + " where BDCHAVE = 1");
    if (FMgr->IsEmpty()) {
      Lancamento(1, "1000.00", "16.50", "76.00");
    } else {
      FMgr->First();
      FMgr->Edit();
      FMgr->SetVL_OPER(Currency::Parse(wSemCredito ? "1000.00" : "900.00"));
    }
    FMgr->Post();
    // The first turn checks the save made above, the second checks the save made at the end of the
    // first turn. This catches a one-sided posting that would appear only when an existing entry
    // is saved again.
    for (int wVez = 1; wVez <= 2; ++wVez) {
      for (const std::string& l : Lancamentos())
        EXPECT_EQ(l.find("DEMDOCVOPAQUIOPE(5)"), std::string::npos) << l << ", vez " << wVez;
      // Groups the postings by transaction and compares the sum on debit accounts with the sum on
      // credit accounts. A posting with both accounts counts on both sides and balances by itself,
      // so a one-sided one without its counterpart makes the count differ from 0.
      EXPECT_EQ(Valor("select count(*) from (select BDTRANSACAO from QNAB_EMPRESAS_TLAN group by BDTRANSACAO having "
                      "sum(iif(coalesce(BDDEBITO, 0) > 0, BDVALOR, 0)) <> sum(iif(coalesce(BDCREDITO, 0) > 0, BDVALOR, "
                      "0)))"),
                0);
      FMgr->Edit();
      FMgr->Post();
    }
  }
}

// An entry of company 1 posted by its SCP (company 8), beside an entry of company 8 itself that
// bears the same key: each link belongs to its entry's company and names the books of its posting;
// saving the SCP entry again replaces its own posting and leaves company 8's entry alone.
TEST_F(DemaisDocumentosOnline, AnEntryPostedBySCPIsLinkedUnderItsCompanyAndASaveAgainReplacesOnlyItsPosting) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (8, 202401, 8)");
  // Code 3 on an entry of company 1 leads to company 8 through this row; company 8 has its own
  // parameter row above, since the posting is made in its books.
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 3, 202401, "
       "'SCP', 8)");
  // "entry's company|books|link's BDCODEMPNAB|debit|credit|value" of every link, and the rows without a
  // counterpart: postings without a link, account updates without a posting.
  auto wLivros = [&] {
    std::vector<std::string> w;
    // The books of a link are BDCODEMPNAB, or the entry's own company when that is 0. The left
    // join keeps a link whose posting is gone: it would appear with accounts 0|0 and not vanish
    // from the result.
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select t.BDCODEMP, l.BDCODEMP, t.BDCODEMPNAB, coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), "
             "l.BDVALOR from TOL_OKA_EMP_TMOVDEMAISDOC t left join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = "
             "coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where t.BDCHAVEDEMDOC = 10 "
             "order by t.BDCODEMP, l.BDCHAVE"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsString() + "|" + r[3].AsString() + "|" +
                  r[4].AsString() + "|" + r[5].AsCurrency().ToFixed(2));
    w.push_back("sem vínculo " + std::to_string(Valor(
                                     "select count(*) from QNAB_EMPRESAS_TLAN l where not exists (select 1 from "
                                     "TOL_OKA_EMP_TMOVDEMAISDOC t where coalesce(nullif(t.BDCODEMPNAB, 0), "
                                     "t.BDCODEMP) = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)")));
    w.push_back("atualização sem lançamento " +
                std::to_string(Valor("select count(*) from TOL_UPDATE_CONTA u where not exists (select 1 from "
                                     "QNAB_EMPRESAS_TLAN l where l.BDCODEMP = u.BDCODEMP and l.BDCHAVE = "
                                     "u.BDCHAVELAN)")));
    return w;
  };
  Lancamento(1, "1000.00");
  FMgr->SetCODSCP(3);
  FMgr->Post();
  EXPECT_EQ(wLivros(), (std::vector<std::string>{"1|8|8|101|201|1000,00", "sem vínculo 0", "atualização sem lançamento 0"}));
  // Company 8's own entry with the same key, in its own books.
  Lancamento(1, "300.00");
  FMgr->SetCODEMP(8);
  FMgr->Post();
  EXPECT_EQ(wLivros(), (std::vector<std::string>{"1|8|8|101|201|1000,00", "8|8|0|101|201|300,00", "sem vínculo 0",
                                                  "atualização sem lançamento 0"}));
  const std::vector<std::string> wAmbas{"1|8|8|101|201|1200,00", "8|8|0|101|201|300,00", "sem vínculo 0",
                                        "atualização sem lançamento 0"};
  // The SCP entry saved again, twice: one posting of its own each time.
  for (int i = 0; i < 2; ++i) {
    // The current record is the entry of company 8 just saved. Searching by company and key moves
    // back to the SCP entry; the key alone would fit both.
    ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
    FMgr->Edit();
    FMgr->SetVL_OPER(Currency::Parse("1200.00"));
    FMgr->Post();
    EXPECT_EQ(wLivros(), wAmbas) << i;
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao())) << i;
  }
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 2);
  // Company 1 owns the entry but has no posting in its own books: both postings are in those of
  // company 8.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1"), 0);
}

// Three settings of the company's parameters. With BDTIPOINTPIS on, the entry posts no PIS but
// still posts COFINS; with BDFORMATRIBUTACAOEMP 1, it posts neither. The amounts are the same in
// the three cases, so the settings and the operation alone make the difference.
TEST_F(DemaisDocumentosOnline, OwnPisAndCofinsFollowTheCompanyIntegration) {
  struct TCaso { const char* IntPis; int Forma; int Oper; std::vector<std::string> Formulas; };
  const TCaso cCasos[] = {
      {"TRUE", 0, 1, {"DEMDOCVOPAQUIOPE(5)", "DEMDOCVOPAQUICOF(5)"}},
      {"FALSE", 1, 1, {"DEMDOCVOPAQUIOPE(5)"}},
      {"FALSE", 1, 2, {"DEMDOCVOPRECOPE(5)"}},  // revenue: no PIS/COFINS formula of revenue configured
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::string(c.IntPis) + "/" + std::to_string(c.Forma) + "/" + std::to_string(c.Oper));
    // Changes the parameters before the entry is begun, so that each save works with the settings
    // of its own case.
    Exec(std::string("update OKA_EMP_TPARLANCAMENTOS set BDTIPOINTPIS = '") + c.IntPis +
         "', BDFORMATRIBUTACAOEMP = " + std::to_string(c.Forma));
    Lancamento(c.Oper, "1000.00", "16.50", "76.00");
    FMgr->Post();
    std::vector<std::string> wFormulas;
    // The formula is the last field of the text, so everything after the last bar is kept.
    for (const std::string& l : Lancamentos()) wFormulas.push_back(l.substr(l.rfind('|') + 1));
    EXPECT_EQ(wFormulas, c.Formulas);
    // Clears the entry and its links before the next case, which uses the same key.
    FMgr->Delete();
    Exec("delete from TOL_OKA_EMP_TMOVDEMAISDOC");
  }
}

// The formula with the revenue code in brackets is preferred when the plan has it: code 5979 posts
// to account 303. Code 5952 has no formula of its own, so the general one is used, with account
// 302.
TEST_F(DemaisDocumentosOnline, WithholdingFormulaRefinedByRevenueCodeOnlyWhenConfigured) {
  Conta(7, "DEMDOCOPAQUIRETPIS(5979)", 0, 303);
  Retencao(", BDVLRPIS, BDCODRECPIS", ", 6.50, 5979");
  Lancamento(1, "1000.00");
  FMgr->Post();
  EXPECT_EQ(Lancamentos().back(), "0|303|6,50|DEMDOCOPAQUIRETPIS(5979)");
  FMgr->Delete();
  Exec("delete from TOL_OKA_EMP_TMOVDEMAISDOC");
  Exec("update OKA_EMP_TMOVDEMRET set BDCODRECPIS = 5952");
  FRet->Close();
  FRet->Open();
  Lancamento(1, "1000.00");
  FMgr->Post();
  EXPECT_EQ(Lancamentos().back(), "0|302|6,50|DEMDOCOPAQUIRETPIS");
}

// A withholding makes the two sides differ, so the save has to know which side takes the full
// value. Operation type 0 does not tell: GetDC answers both sides for it. The save stops with a
// message and the entry itself is not stored either.
TEST_F(DemaisDocumentosOnline, OperationTypeZeroWithWithholdingsIsRefusedAndNothingIsWritten) {
  Retencao(", BDVLRIR", ", 15.00");
  Lancamento(0, "1000.00");
  try {
    FMgr->Post();
    // Reached only if Post raises nothing. FAIL records the failure and leaves the test; it does
    // not throw, so the handler below is not involved.
    FAIL() << "save accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Lançamento demais documentos - Chave '10', Documento 123: Tipo operação não informado.");
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100"), 0);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVDEMAISDOC"), 0);
}

TEST_F(DemaisDocumentosOnline, ASaveWhosePostingFailsLeavesNoPostingLinkOrQueuedStatement) {
  // The link row of the first posting collides with a stored one: the save rolls back whole.
  const int64_t wProxima = Valor("select gen_id(GEN_CHAVE_LANCAMENTOCONTABIL, 0) from rdb$database") + 1;
  Exec("insert into TOL_OKA_EMP_TMOVDEMAISDOC (BDCODEMP, BDCHAVE, BDCHAVEDEMDOC) values (1, " +
       std::to_string(wProxima) + ", 999)");
  Lancamento(1, "1000.00");
  EXPECT_ANY_THROW(FMgr->Post());
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100"), 0);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
  // The one row left is the one planted above.
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVDEMAISDOC"), 1);
  // Statements still queued after the failure would be carried into the next save, so the queue
  // must be empty as well as the tables.
  EXPECT_TRUE(FMgr->GetContabilizacao()->GetInsert_Adicional().empty());
}

// Runs the accounting without a Post. The working fields that a save would fill from the record
// are therefore set by hand, and ValidarLancamento makes the run report problems without queuing
// any statement.
TEST_F(DemaisDocumentosOnline, AValidationPassWritesNothingButReportsMissingAccounts) {
  Exec("delete from TCONF_CONTAS_ONLINE where BDCHAVE in (1, 2)");
  Retencao(", BDVLRIR", ", 15.00");
  Lancamento(1, "1000.00");
  TInconsistencias_KVT wLista(nullptr);
  FMgr->SetInconsistencias(&wLista);
  auto& t = FMgr->Trabalho();
  t.ValidarLancamento = true;
  t.ValorOperacao = Currency::Parse("1000.00");
  t.IND_OPER = 1;
  t.CONDPGTO = 0;
  t.CODTIPODOC = 5;
  FMgr->GetInsertsOnline();
  EXPECT_TRUE(FMgr->GetContabilizacao()->GetInsert_Adicional().empty());
  // One error for the value and one for the income tax: the run goes on after the first missing
  // formula and reports both, in the order in which they would be posted.
  ASSERT_EQ(wLista.CountErrosContabeis(), 2);
  EXPECT_NE(wLista.Items(0).FMensagem.find("DEMDOCVOPAQUIOPE(5)"), std::string::npos);
  EXPECT_EQ(wLista.Items(0).FCodPlano, 8);
  EXPECT_NE(wLista.Items(1).FMensagem.find("DEMDOCOPAQUIRETIR"), std::string::npos);
  // Drops the record still being inserted, which was never saved.
  FMgr->Cancel();
}

// GetDC gives the side that the operation takes, or the opposite one when asked with true; for
// type 0 it is both sides either way. In the classification the fourth part is the payment
// condition plus 1, the fifth is 1 for operation 1 and 2 for the others, and the last is the
// document type. Condition 2 with operation 3 thus gives T00000003.T00000002.T00000005, and
// condition 3 has no classification.
TEST_F(DemaisDocumentosOnline, SidesAndClassificationByOperationAndCondition) {
  auto& t = FMgr->Trabalho();
  struct TCaso { int Oper; int Cond; TDCDemDoc Principal; TDCDemDoc Invertido; const char* Classif; };
  const TCaso cCasos[] = {
      {1, 0, dcdDebito, dcdCredito, "03.001.000000003.T00000001.T00000001.T00000005"},
      {2, 1, dcdCredito, dcdDebito, "03.001.000000003.T00000002.T00000002.T00000005"},
      {3, 2, dcdCredito, dcdDebito, "03.001.000000003.T00000003.T00000002.T00000005"},
      {0, 0, dcdAmbos, dcdAmbos, "03.001.000000003.T00000001.T00000002.T00000005"},
      {1, 3, dcdDebito, dcdCredito, ""},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Oper) + "/" + std::to_string(c.Cond));
    t.IND_OPER = c.Oper;
    t.CONDPGTO = c.Cond;
    t.CODTIPODOC = 5;
    EXPECT_EQ(FMgr->GetDC(false), c.Principal);
    EXPECT_EQ(FMgr->GetDC(true), c.Invertido);
    EXPECT_EQ(FMgr->GetClassificacao(), c.Classif);
  }
}

// The flag on the document type stops the accounting alone: the entry is still saved.
TEST_F(DemaisDocumentosOnline, ADocumentTypeNotAccountedGetsNoPosting) {
  Exec("update OKA_BASE_TCADTIPODEMDOC set BDNAOCONTABILIZA = 'TRUE'");
  Lancamento(1, "1000.00");
  FMgr->Post();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100"), 1);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
}

// ---- import staging --------------------------------------------------------------------------------

TEST_F(DemaisDocumentosOnline, ImportStagesPostingsLinksAndAccountUpdatesWithSequenceKeysAndOneTransactionPerEntry) {
  // The import works on a manager of its own, apart from FMgr, and collects postings, links and
  // account updates in datasets in memory, to be examined there.
  auto* I = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true);
  // "first 0" brings the columns of the table without any row, plus BDINCON, which the table's own
  // columns do not supply. The records appended below start from an empty set.
  I->CommandText("select first 0 m.*, cast(null as varchar(1)) as BDINCON from OKA_EMP_TMOVDEMAISDOC_F100 m");
  TInconsistencias_KVT wLista(nullptr);
  // Starts the run before the first record; the keys and transactions checked below count from 1
  // across both entries.
  I->GetInicioProcessoInconsistencia(&wLista);
  for (int wChave : {21, 22}) {
    I->Append();
    I->SetCODEMP(1);
    I->SetCHAVE(wChave);
    I->SetCODTER(Variant(45));
    I->SetIND_OPER(1);
    I->SetCONDPGTO(0);
    I->SetCODTIPODOC(5);
    // The import test fills in CST, credit origin and credit nature, which Lancamento leaves out,
    // and expects the record check to find nothing to report.
    I->SetCODCSTPIS(50);
    I->SetCODCSTCOF(50);
    I->SetIND_ORIG_CRED(1);
    I->SetNAT_BC_CRED(3);
    I->SetNUMDOC("9");
    I->SetDT_OPER(EncodeDate(2024, 3, 10));
    I->SetVL_OPER(Currency::Parse("500.00"));
    I->SetVLR_PIS(Currency::Parse(wChave == 21 ? "8.25" : "0"));
    I->Post();
    // Called after each Post: this check is also the step that stages the postings of the current
    // record.
    I->GetInconsistenciaRegistroDAO(&wLista);
  }
  EXPECT_EQ(wLista.Count(), 0);
  TDAOFactory* L = I->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineLancamentos);
  TDAOFactory* V = I->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineVinculos);
  TDAOFactory* U = I->GetDAOOnline(TOKA_EMP_TMOVDEMAISDOC_F100MGR::cOnlineUpdateConta);
  ASSERT_TRUE(L && V && U);
  EXPECT_TRUE(L->InheritsFrom("TLancamentoOnlineDemaisDocumentosMgr"));
  ASSERT_EQ(L->RecordCount(), 3);
  std::vector<std::string> wLinhas;
  for (L->First(); !L->Eof(); L->Next())
    wLinhas.push_back(L->FN("BDCHAVE").AsString() + "|" + L->FN("BDTRANSACAO").AsString() + "|" +
                      L->FN("BDVALOR").AsCurrency().ToFixed(2) + "|" + L->FN("BDTRANFECHADA").AsString());
  // Entry 21 has a value and 8.25 of PIS, so it gives postings 1 and 2 in transaction 1; entry 22
  // has no PIS and gives posting 3 in transaction 2. The transactions are staged as not yet
  // closed.
  EXPECT_EQ(wLinhas, (std::vector<std::string>{"1|1|500,00|FALSE", "2|1|8,25|FALSE", "3|2|500,00|FALSE"}));
  ASSERT_EQ(V->RecordCount(), 3);
  // Posting 3 is the first of the second entry, so its link shows that the entry key changes with
  // the record.
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(3)}));
  EXPECT_EQ(V->FN("BDCHAVEDEMDOC").AsInteger(), 22);
  EXPECT_EQ(V->FN("BDFORMULA").AsString(), "DEMDOCVOPAQUIOPE(5)");
  EXPECT_EQ(U->RecordCount(), 3);
  EXPECT_EQ(I->GetTransacaoImportacao(), 2);
  // Nothing reached the database.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
}

// The amounts of the factoring row are posted beside the entry's own value, each with its own
// formula. The IOF of 3.80 has a debit account alone and is left out, and the charges are zero and
// have no formula, which leaves the gross 1000.00 and the net 996.20.
TEST_F(DemaisDocumentosOnline, FactoringAmountsArePostedWhenBothAccountsAreConfigured) {
  Conta(8, "DEMDOCOPAQUIFACBRUTO", 501, 601);
  Conta(9, "DEMDOCOPAQUIFACIOF", 502, 0);  // one account only: no posting
  Conta(10, "DEMDOCOPAQUIFACVLRLIQ", 504, 604);
  Exec("insert into OKA_EMP_TCALCOPFACTORING_F100 (BDCODEMP, BDCHAVE, BDTTBRUTOCRED, BDIOF, BDTARIFAS, BDVLRLIQUIDO) "
       "values (1, 10, 1000.00, 3.80, 0, 996.20)");
  auto* F = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbFac", "OKA_EMP_TCALCOPFACTORING_F100", 0,
                                tpTable, "");
  // Opened after the insert above, so that the dataset holds the row when the entry is saved.
  F->Open();
  FMgr->SetDAOFactoring(F);
  Lancamento(1, "1000.00");
  FMgr->Post();
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"101|201|1000,00|DEMDOCVOPAQUIOPE(5)",
                                                      "501|601|1000,00|DEMDOCOPAQUIFACBRUTO",
                                                      "504|604|996,20|DEMDOCOPAQUIFACVLRLIQ"}));
}

// ---- accounted by apportionment ------------------------------------------------------------------

namespace {

// The entry (company 1, key 10) accounted by apportionment over the lines "debit|credit|value".
void uF100RatTeste_Linhas(TOKA_EMP_TMOVDEMAISDOC_F100MGR& prMgr, const std::vector<std::string>& prLinhas) {
  // The lines belong to the entry's manager, so they are set there before the entry is saved or
  // checked. Clearing them first lets a test call this more than once without adding to the
  // earlier lines.
  TOKA_EMP_TMOVRATDEMDOCMGR* r = prMgr.GetOKA_EMP_TMOVRATPADRAO();
  r->OnlinePorRateio = true;
  r->SetEntrada(1, 10, 1, 0, 0);
  r->Linhas().clear();
  for (const std::string& t : prLinhas) {
    // The first and the last bar delimit the three fields. In "0|201|600.00" they are at positions
    // 1 and 5, which gives debit 0, credit 201 and value 600.00.
    const size_t a = t.find('|'), b = t.rfind('|');
    TOKA_EMP_TMOVRATPADRAO& l = r->AdicionaLinha();
    l.bddeb = std::stoi(t.substr(0, a));
    l.BDCRED = std::stoi(t.substr(a + 1, b - a - 1));
    l.BDVALOR = Currency::Parse(t.substr(b + 1));
  }
}

}  // namespace

// The lines must cover the value of the entry on both sides. Debits of 1000.00 against credits of
// 900.00 give the message once; with 1000.00 on each side it does not come.
TEST_F(DemaisDocumentosOnline, RecordCheckReportsASplitThatDoesNotMatchTheEntry) {
  struct TCaso { const char* Credito; bool Mensagem; };
  for (const TCaso& c : {TCaso{"900.00", true}, TCaso{"1000.00", false}}) {
    SCOPED_TRACE(c.Credito);
    uF100RatTeste_Linhas(*FMgr, {"101|0|1000.00", std::string("0|201|") + c.Credito});
    Lancamento(1, "1000.00");
    TInconsistencias_KVT wLista(nullptr);
    FMgr->GetInconsistenciaRegistroDAO(&wLista);
    int wQtd = 0;
    // Counts this one message and not the whole list, as the check may have other things to report
    // about a record filled in so sparsely.
    for (const auto& i : wLista.Itens())
      if (i.FMensagem == "Valor contábil não confere com tela de multiplos lançamentos") ++wQtd;
    EXPECT_EQ(wQtd, c.Mensagem ? 1 : 0);
    FMgr->Cancel();
  }
  // An entry not accounted by apportionment is not checked against lines.
  uF100RatTeste_Linhas(*FMgr, {"101|0|1000.00", "0|201|900.00"});
  // The lines still do not match, but with the flag off they are ignored and no message about them
  // may come.
  FMgr->GetOKA_EMP_TMOVRATPADRAO()->OnlinePorRateio = false;
  Lancamento(1, "1000.00");
  TInconsistencias_KVT wLista(nullptr);
  FMgr->GetInconsistenciaRegistroDAO(&wLista);
  for (const auto& i : wLista.Itens()) EXPECT_EQ(i.FMensagem.find("multiplos"), std::string::npos) << i.FMensagem;
  FMgr->Cancel();
}

// With apportionment on, each line is one posting on its own account, and the link names the line
// through BDORDEMRAT. The lines and the cost centres of the entry are saved in the same Post.
TEST_F(DemaisDocumentosOnline, ASaveByApportionmentPostsOneEntryPerLineAndSavesTheLines) {
  uF100RatTeste_Linhas(*FMgr, {"101|0|1000.00", "0|201|600.00", "0|202|400.00"});
  TOKA_EMP_TMOVCCDEMDOCF100MGR* cc = FMgr->GetOKA_EMP_TMOVCCPADRAO();
  cc->SetEmpresa(1);
  cc->SetBDChave(10);
  cc->AdicionaLinha(7, 'D', Currency::Parse("60.00"));
  cc->AdicionaLinha(8, 'C', Currency::Parse("40.00"));
  auto wPostagens = [&] {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), l.BDVALOR, t.BDORDEMRAT from QNAB_EMPRESAS_TLAN l "
             "join TOL_OKA_EMP_TMOVRATDEMDOC t on (t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE) "
             "where t.BDCHAVELAN = 10 order by l.BDCHAVE"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(2) + "|" +
                  r[3].AsString());
    return w;
  };
  const std::vector<std::string> cEsperado{"101|0|1000,00|1", "0|201|600,00|2", "0|202|400,00|3"};
  Lancamento(1, "1000.00");
  FMgr->Post();
  EXPECT_EQ(wPostagens(), cEsperado);
  // The lines post instead of the entry's own posting.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 3);
  // This is the link table of the entry's own postings. It stays empty because the links of the
  // lines are kept in a table of their own.
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVDEMAISDOC"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATDEMDOC where BDCODEMP = 1 and BDCHAVE = 10"), 3);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVCCDEMDOCF100 where BDCODEMP = 1 and BDCHAVE = 10"), 2);
  // The side given as 'C' is stored as the number 2.
  EXPECT_EQ(Valor("select BDDEBCRED from OKA_EMP_TMOVCCDEMDOCF100 where BDCODCENTRO = 8"), 2);
  // A save again replaces the postings, their links and the lines.
  FMgr->Edit();
  FMgr->Post();
  // Edit and Post with no change still account the entry anew. The counts below stay at those of
  // the first save, where leftovers would double them.
  EXPECT_EQ(wPostagens(), cEsperado);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 3);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATDEMDOC"), 3);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATDEMDOC"), 3);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVCCDEMDOCF100"), 2);
}

// The lines and cost centres are written by the same save as the postings, so a failure in a link
// has to undo them too, along with the entry itself.
TEST_F(DemaisDocumentosOnline, AFailingSaveByApportionmentLeavesNoPostingNorLine) {
  // The link row of the first line's posting collides with a stored one: the save rolls back whole.
  const int64_t wProxima = Valor("select gen_id(GEN_CHAVE_LANCAMENTOCONTABIL, 0) from rdb$database") + 1;
  Exec("insert into TOL_OKA_EMP_TMOVRATDEMDOC (BDCODEMP, BDCHAVE, BDCHAVELAN) values (1, " +
       std::to_string(wProxima) + ", 999)");
  uF100RatTeste_Linhas(*FMgr, {"101|0|1000.00", "0|201|1000.00"});
  FMgr->GetOKA_EMP_TMOVCCPADRAO()->SetEmpresa(1);
  FMgr->GetOKA_EMP_TMOVCCPADRAO()->SetBDChave(10);
  FMgr->GetOKA_EMP_TMOVCCPADRAO()->AdicionaLinha(7, 'D', Currency::Parse("100.00"));
  Lancamento(1, "1000.00");
  EXPECT_ANY_THROW(FMgr->Post());
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100"), 0);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
  // The planted row alone; the failed save added no link.
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVRATDEMDOC"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATDEMDOC"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVCCDEMDOCF100"), 0);
  EXPECT_TRUE(FMgr->GetContabilizacao()->GetInsert_Adicional().empty());
}

// An entry of company 1 posted by its SCP (company 8) through apportionment lines: the lines post in
// the SCP's books, as the entry's own postings do, their links and cost-centre rows naming those
// books; saved again, each line keeps one posting.
TEST_F(DemaisDocumentosOnline, AnSCPEntryByApportionmentPostsItsLinesInTheSCPsBooksAndASaveAgainReplacesThem) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  // Company 8 gets no parameter row here, unlike in the SCP test above: the accounts come from the
  // lines themselves.
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 3, 202401, "
       "'SCP', 8)");
  uF100RatTeste_Linhas(*FMgr, {"101|0|1000.00", "0|201|600.00", "0|202|400.00"});
  // The debit line split over cost centre 7.
  TOKA_EMP_TMOVCCPADRAO_YKMGR* cc = FMgr->GetOKA_EMP_TMOVRATPADRAO()->GetOKA_EMP_TMOVRATCCPADRAO();
  cc->SetEmpresa(1);
  cc->SetBDChave(10);
  cc->AdicionaLinha(7, 'D', Currency::Parse("100.00"));
  // "line|books|BDCODEMPNAB|value" through the links, the cost-centre rows by books, and the
  // postings without a link.
  auto wLivros = [&] {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select t.BDORDEMRAT, l.BDCODEMP, t.BDCODEMPNAB, l.BDVALOR from TOL_OKA_EMP_TMOVRATDEMDOC t join "
             "QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = "
             "t.BDCHAVE) where t.BDCODEMP = 1 and t.BDCHAVELAN = 10 order by t.BDORDEMRAT"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsString() + "|" +
                  r[3].AsCurrency().ToFixed(2));
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select c.BDCODEMP, c.BDCODCENTRO, c.BDVALOR from QNAB_EMPRESAS_TLANCC c order by c.BDCHAVE"))
      w.push_back("cc " + r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(2));
    w.push_back("sem vínculo " + std::to_string(Valor(
                                     "select count(*) from QNAB_EMPRESAS_TLAN l where not exists (select 1 from "
                                     "TOL_OKA_EMP_TMOVRATDEMDOC t where coalesce(nullif(t.BDCODEMPNAB, 0), "
                                     "t.BDCODEMP) = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)")));
    return w;
  };
  // The three lines are posted in the books of company 8. The cost-centre row is 100% of the
  // 1000.00 debited and bears company 8 as well, as it has to match its posting.
  const std::vector<std::string> cEsperado{"1|8|8|1000,00", "2|8|8|600,00", "3|8|8|400,00", "cc 8|7|1000,00",
                                           "sem vínculo 0"};
  Lancamento(1, "1000.00");
  FMgr->SetCODSCP(3);
  FMgr->Post();
  EXPECT_EQ(wLivros(), cEsperado);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  FMgr->Edit();
  FMgr->Post();
  EXPECT_EQ(wLivros(), cEsperado);
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 3);
  // One row after two saves: the cost-centre row of the replaced debit posting was removed along
  // with it.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLANCC"), 1);
}
