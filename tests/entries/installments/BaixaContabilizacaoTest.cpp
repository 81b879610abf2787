// Postings of a saved settlement: cash-basis withholdings and the gross amount, the bank side with
// the exchange variation, the down payment, grouped postings, missing accounts and the link texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_contabilizacao_test {

// One posting cut down to what the tests compare: the two accounts and the value as text with two
// decimals. An account of 0 means that side is empty, so {0, 3100, "930.00"} is a credit only. The
// tests compare whole vectors, so the order in which postings are created is checked too.
struct TLanc_BCT {
  int Debito, Credito;
  std::string Valor;
  bool operator==(const TLanc_BCT& o) const { return Debito == o.Debito && Credito == o.Credito && Valor == o.Valor; }
};
// Lets gtest print a posting readably when a comparison fails; it is found by argument lookup, so
// it has to stay in the namespace of TLanc_BCT.
std::ostream& operator<<(std::ostream& os, const TLanc_BCT& l) {
  return os << "{" << l.Debito << ", " << l.Credito << ", " << l.Valor << "}";
}

// Postings of company 1, in key order.
std::vector<TLanc_BCT> Lancamentos_BCT(TConexaoBanco& c) {
  std::vector<TLanc_BCT> w;
  // COALESCE turns a NULL account into 0, so a one-sided posting compares equal whether the empty
  // side was stored as NULL or as 0. The value is parsed and formatted again, so 6.5 and 6.50 both
  // read "6.50".
  for (const auto& r : c.ConsultaSQL("SELECT COALESCE(BDDEBITO, 0), COALESCE(BDCREDITO, 0), BDVALOR FROM "
                                     "QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1 ORDER BY BDCHAVE"))
    w.push_back({static_cast<int>(r[0].AsInt64Def()), static_cast<int>(r[1].AsInt64Def()),
                 Currency::Parse(r[2].AsString()).ToFixed(2, '.')});
  return w;
}

// Adds one account configuration to plan 7. The four accounts are the debit and credit of the
// provision and the debit and credit of the payment, in that order; 0 stands for no account.
// Without a classification the column is NULL, not an empty text.
void Config_BCT(TConexaoBanco& c, int prChave, const char* prFormula, int prDebProv, int prCredProv, int prDebPgto,
                int prCredPgto, const char* prClassif = nullptr) {
  c.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPROV, "
            "BDCONTACREDPROV, BDCONTADEBPGTO, BDCONTACREDPGTO, BDCLASSIFICACAO) VALUES (" +
            std::to_string(prChave) + ", 7, '" + prFormula + "', 'TRUE', " + std::to_string(prDebProv) + ", " +
            std::to_string(prCredProv) + ", " + std::to_string(prDebPgto) + ", " + std::to_string(prCredPgto) + ", " +
            (prClassif ? "'" + std::string(prClassif) + "'" : std::string("NULL")) + ")");
}

// Company 1 with plan 7 (chart 3), the receipt's nature 5102 and payment 1102, the withholdings of
// exits and entries, a bank account list (key 50) and discounts by classification.
void Base_BCT(TConexaoBanco& c, int prTipoRetPCC) {
  c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa 1')");
  c.ExecSQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202601)");
  // The plan is tied to the company by reference, year and month together; 202601 covers the 15
  // January 2026 on which the tests settle.
  c.ExecSQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202601, 7)");
  // prTipoRetPCC decides whether PIS, COFINS and CSLL are posted at settlement: the tests expect
  // them with 1 and not with 0.
  c.ExecSQL("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDCODPLAPADRAO, BDCODHIST, BDTIPOINTRETPCC) VALUES (7, 3, "
            "4, " + std::to_string(prTipoRetPCC) + ")");
  // A sale's nature only has a payment credit and a purchase's nature only a payment debit, so
  // each settlement finds its nature side on one account: 3100 for receipts, 2100 for payments.
  Config_BCT(c, 1, "NATPLAN(5102)", 0, 0, 0, 3100);
  Config_BCT(c, 2, "NATPLAN(1102)", 0, 0, 2100, 0);
  Config_BCT(c, 3, "SAIRETPIS", 1201, 0, 0, 0);
  Config_BCT(c, 4, "SAIRETCOFINS", 1202, 0, 0, 0);
  Config_BCT(c, 5, "SAIRETCS", 1203, 0, 0, 0);
  // The bank has the same account on both sides, because a receipt debits it and a payment credits
  // it.
  Config_BCT(c, 50, "BANCO", 0, 0, 1100, 1100);
  // Only a debit account is given, which the discount test relies on to get a missing credit. The
  // classification ends in the suffix that GetSufixoClassificacao(2) returns.
  Config_BCT(c, 6, "DESCONTO", 0, 0, 3300, 0, "01.001.000000002.000000002.000000003");
  // Bare headers of sale 80 and purchase 81. Tests that need a currency, a customer or a reference
  // update these rows afterwards.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 80)");
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (1, 81)");
}

// Input of one settlement. The defaults describe a plain receipt of 930.00 for installment 1 of
// sale 80; tests of purchases must change both Chave and Nat, since the nature selects the account
// of the settled side.
struct TBaixa_BCT {
  int Chave = 80, Ordem = 1, CodTipoBaixa = 1, Nat = 5102;
  const char* Valor = "930";
  const char *Pis = "0", *Cofins = "0", *Csll = "0", *Var = "0";
};

// Opens a new record and fills it, but does not save it: the caller still has to call
// GravaBaixaAtual. Values missing from TBaixa_BCT, such as the PIS of presumed profit or the
// income tax, are set by the test between the two calls.
void Anexa_BCT(TMovParPgtoMGR* w, const TBaixa_BCT& b) {
  w->Append();
  w->SetCODEMP(1);
  w->SetCHAVE(b.Chave);
  w->SetORDEMPAR(b.Ordem);
  // The settlement number is fixed, so a test that saves several settlements of the same entry
  // varies Ordem.
  w->SetCODPGTOPAR(1);
  w->SetVALORPGTOPAR(Currency::Parse(b.Valor));
  w->SetDATAPGTOPAR(EncodeDate(2026, 1, 15));
  w->SetCODTIPOBAIXA(b.CodTipoBaixa);
  w->SetCODNAT(b.Nat);
  w->SetCODPLANOONLINE(7);
  // Key 50 is the BANCO row of Base_BCT, the same one most tests load with
  // GetConfiguracaoPorChave.
  w->SetCHAVECONFONLINE(50);
  w->SetVALORRETPIS(Currency::Parse(b.Pis));
  w->SetVALORRETCOFINS(Currency::Parse(b.Cofins));
  w->SetVALORRETCSLL(Currency::Parse(b.Csll));
  w->SetVALORVARCAMBIAL(Currency::Parse(b.Var));
}

}  // namespace baixa_contabilizacao_test

using namespace baixa_contabilizacao_test;

TEST(BaixaContabilizacao, ReceiptWithCashBasisWithholdings) {
  // PCC on a cash basis: three withholding debits on their provision accounts, the gross 976.50
  // credited to the nature, the bank debited with what was received. Off: 930.00 both sides.
  struct TCaso_BCT {
    int TipoPCC;
    std::vector<TLanc_BCT> Esperados;
  };
  // With type 1 the gross is rebuilt from the net: 930.00 + 6.50 + 30.00 + 10.00 = 976.50, so
  // debits and credit balance. With type 0 the same withholdings are on the record but are
  // ignored, and 930.00 stands on both sides.
  const std::vector<TCaso_BCT> wCasos = {
      {1, {{1201, 0, "6.50"}, {1202, 0, "30.00"}, {1203, 0, "10.00"}, {0, 3100, "976.50"}, {1100, 0, "930.00"}}},
      {0, {{0, 3100, "930.00"}, {1100, 0, "930.00"}}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.TipoPCC);
    // Each case gets its own database, so postings and keys of one case cannot show up in the
    // next. It is declared before the owner component and therefore outlives it.
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Base_BCT(c, k.TipoPCC);
    TComponent wDono(nullptr);
    auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
    TInconsistencias_KVT wLista(nullptr);
    w->SetInconsistencias(&wLista);
    // The bank accounts are loaded for plan 7, key 50 and the settlement date, and handed over by
    // address. The local list has to stay alive until GravaBaixaAtual has run.
    TConf_Online_Lista wBancoLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
    w->SetContas(&wBancoLista);
    TBaixa_BCT b;
    b.Pis = "6.5";
    b.Cofins = "30";
    b.Csll = "10";
    Anexa_BCT(w, b);
    EXPECT_TRUE(w->GravaBaixaAtual());
    EXPECT_EQ(Lancamentos_BCT(c), k.Esperados);
    // Every posting is linked to the settlement.
    EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVSAIPARPGTO WHERE BDCODEMP = 1 AND BDCHAVELAN = 80 "
                         "AND BDORDEMPAR = 1 AND BDCODPGTOPAR = 1")
                  .AsInt64Def(),
              static_cast<int64_t>(k.Esperados.size()));
    EXPECT_EQ(wLista.Count(), 0);
  }
}

TEST(BaixaContabilizacao, DiscountPostsNoWithholdingAndMissingAccountsAreReported) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 1);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  TInconsistencias_KVT wLista(nullptr);
  w->SetInconsistencias(&wLista);
  // A discount granted: the nature side comes from the settlement's own list (discounts and other
  // amounts), no withholding is posted even with PCC on a cash basis.
  TConf_Online_Lista wDesc = w->GetConfiguracaoPorChave(7, 6, EncodeDate(2026, 1, 15));
  w->SetContas(&wDesc);
  TBaixa_BCT b;
  b.CodTipoBaixa = 2;
  b.Valor = "12";
  // With this PCC type a normal receipt would debit 6.50 to 1201. No such posting appears below,
  // which shows that the settlement type suppresses it.
  b.Pis = "6.5";
  Anexa_BCT(w, b);
  EXPECT_FALSE(w->GravaBaixaAtual());  // saved, with the missing account listed
  // Receivable: the gross on the credit side finds no credit account in the discount list and is
  // reported; the bank side debits the list's debit account.
  EXPECT_EQ(Lancamentos_BCT(c), (std::vector<TLanc_BCT>{{3300, 0, "12.00"}}));
  // Exactly one error is expected: the missing credit account. The withholding that was left out
  // must not add another.
  ASSERT_EQ(wLista.CountErros(), 1);
  EXPECT_NE(wLista.Items(0).FMensagem.find("Conta contábil da baixa não configurada"), std::string::npos);
}

// Runs the same receipt twice on separate databases, first without and then with the accounts for
// the cash-basis PIS. A missing account makes GravaBaixaAtual return false and lists an error, but
// does not undo the settlement.
TEST(BaixaContabilizacao, PresumedProfitPisWithoutAccountsIsAnAccountingError) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 0);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  TInconsistencias_KVT wLista(nullptr);
  w->SetInconsistencias(&wLista);
  TConf_Online_Lista wBancoLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
  w->SetContas(&wBancoLista);
  Anexa_BCT(w, TBaixa_BCT());
  w->SetValorPisLp(Currency::Parse("4"));
  EXPECT_FALSE(w->GravaBaixaAtual());
  ASSERT_EQ(wLista.CountErros(), 1);
  // The whole text is compared here, since it tells the user which amount lacks an account and
  // where in the plan to enter it.
  EXPECT_EQ(wLista.Items(0).FMensagem,
            "Conta de 'Pis LP Caixa' não informada no plano de contabilização, em Geral/baixas/recebimento");
  // The settlement and its other postings are kept.
  EXPECT_EQ(Lancamentos_BCT(c).size(), 2u);

  // With SAIPISLP configured, the debit side of the cash-basis PIS comes from the provision credit
  // account of NATPPIS of the settled nature.
  teste::TBancoTeste wBanco2;
  auto& c2 = wBanco2.Conexao();
  Base_BCT(c2, 0);
  // The two accounts come from different configurations and different columns: the payment credit
  // 2301 of SAIPISLP and the provision credit 2302 of NATPPIS(5102), which is used as the debit.
  // Together they make the single posting {2302, 2301, "4.00"}, placed before the nature side.
  Config_BCT(c2, 20, "SAIPISLP", 0, 0, 0, 2301);
  Config_BCT(c2, 21, "NATPPIS(5102)", 0, 2302, 0, 0);
  TComponent wDono2(nullptr);
  auto* w2 = TMovParPgtoSaiMGR::CreateMgr(&wDono2, false);
  TConf_Online_Lista wBanco2Lista = w2->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
  w2->SetContas(&wBanco2Lista);
  Anexa_BCT(w2, TBaixa_BCT());
  w2->SetValorPisLp(Currency::Parse("4"));
  EXPECT_TRUE(w2->GravaBaixaAtual());
  EXPECT_EQ(Lancamentos_BCT(c2),
            (std::vector<TLanc_BCT>{{2302, 2301, "4.00"}, {0, 3100, "930.00"}, {1100, 0, "930.00"}}));
}

TEST(BaixaContabilizacao, PayableBankSideFollowsTheExchangeVariation) {
  // A purchase of 1,000.00: a variation of +10.00 is a loss (debit) and the bank pays 1,010.00; -10.00
  // a gain (credit) and the bank pays 990.00. The variation is posted to the realised accounts and
  // recorded for the entry.
  struct TCaso_BCT {
    const char* Var;
    std::vector<TLanc_BCT> Esperados;
  };
  // The bank side is the settled value plus the signed variation, so the postings balance: 1000.00
  // + 10.00 = 1010.00 in the first case, and 1000.00 = 10.00 + 990.00 in the second. The
  // variation's own posting carries its absolute value.
  const std::vector<TCaso_BCT> wCasos = {
      {"10", {{2100, 0, "1000.00"}, {5200, 0, "10.00"}, {0, 1100, "1010.00"}}},
      {"-10", {{2100, 0, "1000.00"}, {0, 5100, "10.00"}, {0, 1100, "990.00"}}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Var);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Base_BCT(c, 0);
    c.ExecSQL("UPDATE OKA_EMP_TMOVENT SET BDCODMOEDAS = 2, BDVLRMOEDA = 5 WHERE BDCHAVE = 81");
    // The only quote is dated two weeks before the settlement and is still the rate recorded
    // below, so an earlier quote serves when the day has none.
    c.ExecSQL("INSERT INTO TMOEDAS_COTACAO (BDCODMOEDAS, BDDATA, BDVALOR) VALUES (2, '2026-01-01', 5.05)");
    // The realised accounts: 5100 takes the gain as a credit and 5200 the loss as a debit. Without
    // this row a settlement with a variation throws, as the next test shows.
    c.ExecSQL("INSERT INTO QNAB_EMP_TPREPVARCAMBIAL (BDCODEMP, BDCODMOE, BDCODPLAPADRAO, BDCODHIST, "
              "BDCODTPLAREALATIV, BDCODTPLAREALPASS) VALUES (1, 2, 3, 4, 5100, 5200)");
    TComponent wDono(nullptr);
    auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
    w->SetTIPOMOVIMENTO_MGR(tmEntradas);
    TConf_Online_Lista wBancoLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
    w->SetContas(&wBancoLista);
    TBaixa_BCT b;
    b.Chave = 81;
    b.Nat = 1102;
    b.Valor = "1000";
    b.Var = k.Var;
    Anexa_BCT(w, b);
    EXPECT_TRUE(w->GravaBaixaAtual());
    EXPECT_EQ(Lancamentos_BCT(c), k.Esperados);
    EXPECT_EQ(Currency::Parse(
                  c.ValorSQL("SELECT BDVLRMOEDAOATU FROM TVARCAM_OKA_EMP_TMOVENT WHERE BDCHAVE = 81").AsString()),
              Currency::Parse("5.05"));
    // After a save with a variation, the accounting object must again be handed out with its link
    // update on. The next test asks for the same after an exception.
    EXPECT_TRUE(w->Criar_Contabilizacao(100)->GetAtualizaContaVinculo());
  }
}

// Here neither the variation accounts nor a currency on the purchase are set up. Unlike a missing
// nature or PIS account, which is only listed, this throws and leaves neither the settlement nor a
// posting behind.
TEST(BaixaContabilizacao, VariationWithoutConfigurationSavesNothingAndRestoresTheLinkUpdate) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 0);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  TConf_Online_Lista wBancoLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
  w->SetContas(&wBancoLista);
  TBaixa_BCT b;
  b.Chave = 81;
  b.Nat = 1102;
  b.Valor = "1000";
  b.Var = "10";
  Anexa_BCT(w, b);
  EXPECT_ANY_THROW(w->GravaBaixaAtual());
  // The flag has to be restored on the error path too, otherwise later postings through this
  // manager would run with the link update off.
  EXPECT_TRUE(w->Criar_Contabilizacao(100)->GetAtualizaContaVinculo());
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO").AsInt64Def(), 0);
  EXPECT_TRUE(Lancamentos_BCT(c).empty());
}

TEST(BaixaContabilizacao, DownPaymentIsOnePostingWithBothAccounts) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 1);
  // The installment is numbered '0', and the manager learns of it through SetParcelaReferencia
  // before the save. It is this row that leads to the single posting expected below.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDVALORPAR) VALUES "
            "(1, 80, 1, '0', 930)");
  TComponent wDono(nullptr);
  auto* wPar = TDAOFactory::Create(&wDono, "dmYKEmpresaConsulta", "tbParBCT", "OKA_EMP_TMOVSAIPAR", 0, tpTable, "");
  wPar->SetConexao(&c);
  wPar->CommandText("SELECT * FROM OKA_EMP_TMOVSAIPAR WHERE BDCODEMP = 1 AND BDCHAVE = 80");
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  TConf_Online_Lista wLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
  w->SetContas(&wLista);
  w->SetParcelaReferencia(wPar);
  TBaixa_BCT b;
  // PIS is set and PCC is on a cash basis, yet no withholding is posted for a down payment.
  b.Pis = "6.5";
  Anexa_BCT(w, b);
  EXPECT_TRUE(w->GravaBaixaAtual());
  // Both accounts come from configuration 50, whose debit and credit are the same 1100, and the
  // nature account 3100 is not used at all.
  EXPECT_EQ(Lancamentos_BCT(c), (std::vector<TLanc_BCT>{{1100, 1100, "930.00"}}));
  // A settlement of 0.00 is stored without postings.
  TBaixa_BCT z;
  z.Ordem = 2;
  z.Valor = "0";
  Anexa_BCT(w, z);
  EXPECT_TRUE(w->GravaBaixaAtual());
  // Still the one posting of the down payment, while the table of settlements holds two rows.
  EXPECT_EQ(Lancamentos_BCT(c).size(), 1u);
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAIPARPGTO").AsInt64Def(), 2);
}

// Each settlement of the group posts its own nature side, while the bank side waits for the one
// flagged as last and takes the group total. The caller has to keep that total and the flag up to
// date before each save.
TEST(BaixaContabilizacao, GroupedPaymentsPostTheBankSideOnceWithTheTotal) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 0);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  TConf_Online_Lista wLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
  w->SetContas(&wLista);
  w->SetContabAgrupada(true);
  w->SetOrdemAgrupAux(9);
  const char* const cValores[] = {"100", "200", "300"};
  Currency wTotal;
  for (int i = 0; i < 3; ++i) {
    TBaixa_BCT b;
    b.Ordem = i + 1;
    b.Valor = cValores[i];
    wTotal += Currency::Parse(cValores[i]);
    // The total runs with the loop: 100.00, 300.00, 600.00. Only the last figure is posted,
    // because the flag is set only for i == 2.
    w->SetValorTotalAgrup(wTotal);
    w->SetUltimaParcela(i == 2);
    Anexa_BCT(w, b);
    EXPECT_TRUE(w->GravaBaixaAtual());
  }
  EXPECT_EQ(Lancamentos_BCT(c), (std::vector<TLanc_BCT>{{0, 3100, "100.00"},
                                                         {0, 3100, "200.00"},
                                                         {0, 3100, "300.00"},
                                                         {1100, 0, "600.00"}}));
  // The manager stays in the state of the total after the last save, and its posting kind is the
  // grouped one.
  EXPECT_TRUE(w->GetIsTotalizadorAgrup());
  EXPECT_EQ(w->GetTipoOnline(), ttoBaixaParSaiAgrup);
  // The group's links: three members and the total.
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC WHERE BDORDEMAGRUP = 9 AND "
                       "BDTOTALIZADOR = 'False' AND BDTIPOMOV = 1")
                .AsInt64Def(),
            3);
  // The link of the total names no sale, because the bank posting belongs to the whole group.
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC WHERE BDORDEMAGRUP = 9 AND "
                       "BDTOTALIZADOR = 'True' AND BDCHAVELAN IS NULL")
                .AsInt64Def(),
            1);
}

TEST(BaixaContabilizacao, LinkTextsKindsAndFamilies) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, true, true);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  w->Append();
  w->SetCODEMP(1);
  w->SetCHAVE(70);
  w->SetORDEMPAR(2);
  w->SetCODPGTOPAR(3);
  // SetCHAVE and SetChave differ only in case but are separate setters, as are SetORDEMPAR and
  // SetOrdemPar. The test fills both forms with the same values.
  w->SetChave(70);
  w->SetOrdemPar(2);
  // In the link table BDCHAVE is the key of the posting and BDCHAVELAN that of the entry, here 70.
  // The text keeps <GetChave> as a placeholder for the posting's key.
  EXPECT_EQ(w->GetInsertEntradaParIntermediariaOnline(),
            "Insert into TOL_OKA_EMP_TMOVENTPARPGTO (BDCODEMP,BDCHAVE,BDCHAVELAN,BDORDEMPAR,BDCODPGTOPAR,BDCODEMPNAB) "
            "values (1,<GetChave>,70,2,3,0);");
  w->SetContabAgrupada(true);
  w->SetOrdemAgrupAux(5);
  // Grouping switches to another table and adds the group number 5, the movement kind, 0 for
  // entries, and the mark that this is a member.
  EXPECT_EQ(w->GetInsertEntradaParIntermediariaOnline(),
            "Insert into TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP,BDORDEMAGRUP,BDCHAVE,BDCHAVELAN,BDORDEMPAR,"
            "BDCODPGTOPAR,BDCODEMPNAB,BDTIPOMOV,BDTOTALIZADOR) values (1,5,<GetChave>,70,2,3,0, 0, 'False');");
  w->SetIsTotalizadorAgrup(true);
  // For the total, the entry key and the movement kind become null, while the installment 2 and
  // the settlement number 3 stay in the text.
  EXPECT_EQ(w->GetInsertEntradaParIntermediariaOnline(),
            "Insert into TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP,BDORDEMAGRUP,BDCHAVE,BDCHAVELAN,BDORDEMPAR,"
            "BDCODPGTOPAR,BDCODEMPNAB,BDTIPOMOV,BDTOTALIZADOR) values (1,5,<GetChave>,null,2,3,0,null,'True');");
  EXPECT_EQ(w->GetTipoOnline(), ttoBaixaParEntAgrup);
  w->SetContabAgrupada(false);
  // The totalizer flag is still on, but without grouping the kind is the plain one, so grouping
  // decides.
  EXPECT_EQ(w->GetTipoOnline(), ttoBaixaParEnt);
  // Without a settlement number the link takes the installment's last one.
  w->SetCODPGTOPAR(0);
  EXPECT_NE(w->GetInsertEntradaParIntermediariaOnline().find(
                "(select max(bdcodpgtopar) bdcodpgtopar from OKA_EMP_TMOVENTPARPGTO where bdcodemp = 1 and bdchave = "
                "70 and bdordempar = 2 )"),
            std::string::npos);

  // Families of a settlement of a payable by kind, and of a down payment.
  w->SetTIPOMOVIMENTOPAGAMENTO_MGR(tmpBaixaParcela);
  const std::pair<int, TTipoHistVinc> wFamilias[] = {{1, thvParcPag_ValPag},       {2, thvParcPag_DescRecebido},
                                                     {3, thvParcPag_MultaPag},     {4, thvParcPag_JurosPag},
                                                     {7, thvParcPag_PercasRecebido}};
  for (const auto& [wCodigo, wFamilia] : wFamilias) {
    w->SetCODTIPOBAIXA(wCodigo);
    EXPECT_EQ(w->GetCompHistVinc(), wFamilia) << wCodigo;
  }
  w->SetTIPOMOVIMENTOPAGAMENTO_MGR(tmpEntradaParcela);
  // The settlement type is still 7 from the loop, but for a down payment the movement kind takes
  // precedence over it.
  EXPECT_EQ(w->GetCompHistVinc(), thvLancEntr_EntParc);
  EXPECT_EQ(TMovParPgtoMGR::GetSufixoClassificacao(2), "000000002.000000003");
  EXPECT_EQ(TMovParPgtoMGR::GetSufixoClassificacao(1), "");
  // Exchange-variation sides of a payable.
  w->SetVALORVARCAMBIAL(Currency::Parse("-1"));
  EXPECT_EQ(w->getDebCredVariacaoCambial(), TDC::C_PAG);
  EXPECT_TRUE(w->getVariacaoCambialAtivo());
  w->SetVALORVARCAMBIAL(Currency());
  EXPECT_EQ(w->getDebCredVariacaoCambial(), TDC::D_PAG);
  // The record was opened only to build texts, so it is dropped without being saved.
  w->Cancel();
}

TEST(BaixaContabilizacao, RealisedVariationAndReversalOfTheUnrealisedOne) {
  // A sale of 1,000.00 at rate 5.00 received at 5.50 with a variation of 100.00: credit of 100.00 to
  // the realised gain, the bank debited with 1,100.00 and the variation recorded for the entry. The
  // month-end run of 31/12 valued it at 5.20: its gain of 40.00 is reversed against the customers'
  // account; at 5.00 nothing is reversed.
  struct TCaso_BCT {
    const char* TaxaDezembro;
    std::vector<TLanc_BCT> Esperados;
  };
  // 1,000.00 at 5.00 is 200 units of the currency. At 5.50 they are worth 1,100.00, a gain of
  // 100.00; at 5.20 the December run had already counted 200 x 0.20 = 40.00, which is taken back
  // with a debit to 5300. A December rate of 5.00 equals the original rate, so the fourth posting
  // disappears.
  const std::vector<TCaso_BCT> wCasos = {
      {"5.2", {{0, 3100, "1000.00"}, {0, 5100, "100.00"}, {1100, 0, "1100.00"}, {5300, 1300, "40.00"}}},
      {"5", {{0, 3100, "1000.00"}, {0, 5100, "100.00"}, {1100, 0, "1100.00"}}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.TaxaDezembro);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Base_BCT(c, 0);
    c.ExecSQL("UPDATE OKA_EMP_TMOVSAI SET BDCODMOEDAS = 2, BDVLRMOEDA = 5 WHERE BDCHAVE = 80");
    // The quote is dated on the last day of the month-end run inserted below, and it gives the
    // value that run had reached.
    c.ExecSQL("INSERT INTO TMOEDAS_COTACAO (BDCODMOEDAS, BDDATA, BDVALOR) VALUES (2, '2025-12-31', " +
              std::string(k.TaxaDezembro) + ")");
    c.ExecSQL("INSERT INTO TMOEDAS_COTACAO (BDCODMOEDAS, BDDATA, BDVALOR) VALUES (2, '2026-01-15', 5.5)");
    // Here the row also has the unrealised accounts: 5300 for the gain and 5400 for the loss. The
    // reversal debits 5300, the opposite side of a gain.
    c.ExecSQL("INSERT INTO QNAB_EMP_TPREPVARCAMBIAL (BDCODEMP, BDCODMOE, BDCODPLAPADRAO, BDCODHIST, "
              "BDCODTPLAREALATIV, BDCODTPLAREALPASS, BDCODTPLANREALATIV, BDCODTPLANREALPASS) VALUES "
              "(1, 2, 3, 4, 5100, 5200, 5300, 5400)");
    c.ExecSQL("INSERT INTO QNAB_EMP_TVARCAMBIAL (BDCODEMP, BDCHAVE, BDDATAINI, BDDATAFIN) VALUES "
              "(1, 1, '2025-12-01', '2025-12-31')");
    // Two participant accounts of the chart, told apart by group. The reversal of a sale must pick
    // 1300, not 2300.
    c.ExecSQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDPARTICIPANTE, BDGRUPOCTA, BDCTALON) VALUES "
              "(3, 1300, 1, 0, 1)");
    c.ExecSQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDPARTICIPANTE, BDGRUPOCTA, BDCTALON) VALUES "
              "(3, 2300, 1, 1, 2)");
    TComponent wDono(nullptr);
    auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
    TConf_Online_Lista wBancoLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
    w->SetContas(&wBancoLista);
    TBaixa_BCT b;
    b.Valor = "1000";
    b.Var = "100";
    Anexa_BCT(w, b);
    EXPECT_TRUE(w->GravaBaixaAtual());
    EXPECT_EQ(Lancamentos_BCT(c), k.Esperados);
    const auto r = c.ConsultaSQL("SELECT BDVLRMOEDAORIG, BDVLRMOEDAOATU, BDVLRESTORNO, BDVLRORIGNF FROM "
                                 "TVARCAM_OKA_EMP_TMOVSAI WHERE BDCODEMP = 1 AND BDCHAVE = 80");
    ASSERT_EQ(r.size(), 1u);
    // Expected in the order of the SELECT: original rate, rate at settlement, variation and
    // original value. BDVLRESTORNO holds the realised 100 in both cases, not the reversed 40.
    const char* const cEsperado[] = {"5", "5.5", "100", "1000"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Currency::Parse(r[0][i].AsString()), Currency::Parse(cEsperado[i])) << i;
  }
}

TEST(BaixaContabilizacao, IncomingPresumedProfitOnlyForReturnNaturesAndNoScpCompany) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 0);
  c.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDDEVOL) VALUES (1102, 'FALSE')");
  // The accounts are complete from the start, so the missing posting in the first half can only
  // come from the nature's return flag.
  Config_BCT(c, 20, "ENTRADAPISLP", 0, 0, 2401, 0);
  Config_BCT(c, 21, "NATPPIS(1102)", 2402, 0, 0, 0);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  TConf_Online_Lista wBancoLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
  w->SetContas(&wBancoLista);
  TBaixa_BCT b;
  b.Chave = 81;
  b.Nat = 1102;
  b.Valor = "100";
  Anexa_BCT(w, b);
  w->SetValorPisLp(Currency::Parse("2"));
  EXPECT_TRUE(w->GravaBaixaAtual());
  // Not a return nature: no presumed-profit posting. Without SCP rows the company itself posts.
  EXPECT_EQ(Lancamentos_BCT(c), (std::vector<TLanc_BCT>{{2100, 0, "100.00"}, {0, 1100, "100.00"}}));
  // 0 means that no SCP company was found for the date.
  EXPECT_EQ(w->GetCodEmpSCP(EncodeDate(2026, 1, 15)), 0);

  // A return nature posts it: the payment debit of ENTRADAPISLP and, as credit, the provision debit
  // of NATPPIS of the nature.
  c.ExecSQL("UPDATE OKA_BASE_TNATOP SET BDDEVOL = 'TRUE' WHERE BDCODNAT = 1102");
  TComponent wDono2(nullptr);
  auto* w2 = TMovParPgtoEntMGR::CreateMgr(&wDono2, false);
  w2->SetTIPOMOVIMENTO_MGR(tmEntradas);
  // The second manager is given the account list the first one loaded, which still holds the bank
  // accounts of plan 7.
  w2->SetContas(&wBancoLista);
  // Installment 1 of purchase 81 is already settled in this database, so the second settlement
  // takes another number.
  b.Ordem = 2;
  Anexa_BCT(w2, b);
  w2->SetValorPisLp(Currency::Parse("2"));
  EXPECT_TRUE(w2->GravaBaixaAtual());
  const auto l = Lancamentos_BCT(c);
  // Two postings of the first settlement plus three of the second. Index 2 is the first of the new
  // ones, since the presumed-profit PIS comes before the nature and bank sides.
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[2], (TLanc_BCT{2401, 2402, "2.00"}));
}

TEST(BaixaContabilizacao, ScreenEditsOfASettlementsAccounts) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 0);
  // Configuration 60 has its own credit only; its linked configuration 61 both payment accounts.
  c.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCHAVEVINC, BDCONTACREDPGTO) "
            "VALUES (60, 7, 'DESC', 61, 1500)");
  c.ExecSQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPGTO, BDCONTACREDPGTO) "
            "VALUES (61, 7, 'DESCVINC', 1600, 1700)");
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  w->SetTIPOMOVIMENTO_MGR(tmEntradas);
  auto* wConta = new TEdit_Codigo_Search_KVT(&wDono);
  auto* wContra = new TEdit_Codigo_Search_KVT(&wDono);
  int wBuscas = 0;
  // Counts the lookups, to show that filling the account edit also triggers its search.
  wConta->OnSearch = [&](TEdit_Codigo_Search_KVT&) { ++wBuscas; };
  // A payment: the payable's credit account, no counter account.
  w->SetContasEdit(7, 60, tbpPagamento_Recebimento, EncodeDate(2026, 1, 15), wConta, wContra);
  EXPECT_EQ(wConta->GetCodigo(), 1500);
  // Configuration 61 does have a debit account, but a plain payment does not look at the linked
  // configuration.
  EXPECT_EQ(wContra->GetCodigo(), 0);
  EXPECT_EQ(wBuscas, 1);
  // A discount: the counter account comes from the linked configuration and goes into the list.
  w->SetContasEdit(7, 60, tbpDesconto, EncodeDate(2026, 1, 15), wConta, wContra);
  // The linked configuration only fills what is missing: the own credit 1500 stays although 61 has
  // 1700, and the empty debit is taken from 61 as 1600.
  EXPECT_EQ(wConta->GetCodigo(), 1500);
  EXPECT_EQ(wContra->GetCodigo(), 1600);
  ASSERT_NE(w->GetContas(), nullptr);
  EXPECT_EQ(w->GetContas()->wDebitoPgto, 1600);
  EXPECT_EQ(w->GetContas()->wCreditoPgto, 1500);
  // Key 0: nothing changes.
  wConta->SetValor(9);
  w->SetContasEdit(7, 0, tbpDesconto, EncodeDate(2026, 1, 15), wConta, wContra);
  EXPECT_EQ(wConta->GetCodigo(), 9);
}

// GerarPagamentoBaixa does the whole job from the filled structure: the test neither opens a
// record nor sets an account list, and reads the postings right after the call.
TEST(BaixaContabilizacao, ServicePaymentGeneratedForACallerIsNumberedAndPosted) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 0);
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (1, 90)");
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSerMGR::CreateMgr(&wDono, false);
  TDadosBaixaParcelamento d;
  d.CodEmp = 1;
  d.Chave = 90;
  d.OrdemPar = 1;
  d.ValorParcela = Currency::Parse("250");
  d.ValorPgtoPar = Currency::Parse("250");
  d.DataPgtoPar = EncodeDate(2026, 1, 15);
  d.CodPlanoOnline = 7;
  d.ChaveConfOnline = 50;
  d.CodTipoBaixa = 1;
  d.CodNat = 5102;
  // This account takes the debit in place of the 1100 of configuration 50.
  d.ChaveDebPgto = 1900;
  w->GerarPagamentoBaixa(d);
  // Receivable: the nature credited, the receiving account debited.
  EXPECT_EQ(Lancamentos_BCT(c), (std::vector<TLanc_BCT>{{0, 3100, "250.00"}, {1900, 0, "250.00"}}));
  // The structure was given no settlement number, so a positive one shows that it was assigned
  // during the call.
  EXPECT_GT(c.ValorSQL("SELECT BDCODPGTOPAR FROM OKA_EMP_TMOVSERPARPGTO WHERE BDCHAVE = 90").AsInt64Def(), 0);
  EXPECT_EQ(TMovParPgtoDemDocMGR::GetNovoCodigoPagamento(1, 90, 1) > 0, true);
}

TEST(BaixaContabilizacao, IncomeTaxWithheldByAPublicBodyIsPostedAtReceipt) {
  // Company on accrual basis for income tax; the customer is a public body and the framework's
  // option is on: the 15.00 withheld is posted and the nature receives the gross 1,000.00.
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Base_BCT(c, 0);
  Config_BCT(c, 7, "SAIRETIR", 1204, 0, 0, 0);
  c.ExecSQL("UPDATE OKA_EMP_TMOVSAI SET BDREFLAN = 202601, BDCODTER = 8 WHERE BDCHAVE = 80");
  // Together with the next two rows this sets the conditions: type 0 is the accrual basis,
  // customer 8 is a public body and the general option is on. The company and customer rows carry
  // the same reference as the sale, 202601.
  c.ExecSQL("INSERT INTO OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDTIPOAPURACAORETIR) VALUES (1, 202601, 0)");
  c.ExecSQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDORGAOPUBLICO) VALUES (8, 202601, 'TRUE')");
  c.ExecSQL("INSERT INTO TPARGER (BDCODIGO, BDIRRFORGAOPUBLICO) VALUES (1, 'TRUE')");
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  TConf_Online_Lista wBancoLista = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
  w->SetContas(&wBancoLista);
  // The customer is set on the manager as well as on the header of the sale.
  w->SetCODTER_MGR(8);
  TBaixa_BCT b;
  b.Valor = "985";
  Anexa_BCT(w, b);
  w->SetVALORRETIRRF(Currency::Parse("15"));
  EXPECT_TRUE(w->GravaBaixaAtual());
  // PCC type 0 does not matter here, as the income tax has its own rule. The gross is 985.00 +
  // 15.00 = 1000.00, and the two debits match the credit.
  EXPECT_EQ(Lancamentos_BCT(c),
            (std::vector<TLanc_BCT>{{1204, 0, "15.00"}, {0, 3100, "1000.00"}, {1100, 0, "985.00"}}));
}

TEST(BaixaContabilizacao, SettlementPostingsSplitOverTheCostCentresOfTheSettledItem) {
  // The company's cost-centre registry says whether receipts are split. The exit's item 2 (nature
  // 5102) has two credit lines of 60 % and 40 %; item 1 has a line of its own.
  struct TCaso_BCT {
    const char* Divide;  // the registry's flag of receipts
    const char* Valor;
    std::vector<std::string> Esperadas;  // account, side and value of the posting's cost-centre rows
  };
  // 60 % and 40 % of 930.00 are 558.00 and 372.00. For 0.05 they are 0.03 and 0.02, so the rows
  // still add up to the posting at the smallest amounts. With the flag off no rows are written.
  const std::vector<TCaso_BCT> wCasos = {
      {"TRUE", "930", {"101 C 558.00", "102 C 372.00"}},
      {"TRUE", "0.05", {"101 C 0.03", "102 C 0.02"}},
      {"FALSE", "930", {}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Valor);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Base_BCT(c, 0);
    c.ExecSQL(std::string("INSERT INTO TCENTROS (BDCODCENTRO, BDNOMCENTRO, BDPAGAMENTORECEBIMENTO) VALUES (9, 'CC', '") +
              k.Divide + "')");
    // The registry is reached through the company's reference row, so the flag has no effect until
    // this link is set.
    c.ExecSQL("UPDATE TEMPRESAS_REF SET BDCODCENTROS = 9 WHERE BDCODEMP = 1");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 80, 1, 5405)");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 80, 2, 5102)");
    // The lines belong to item 2 and are marked 1 for credit, which reads back as "C" in the
    // posting's rows.
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVCCSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, BDCODTPCC, "
              "BDPERCENTUAL, BDDEBCRED) VALUES (1, 80, 2, 1, 9, 101, 60, 1)");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVCCSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, BDCODTPCC, "
              "BDPERCENTUAL, BDDEBCRED) VALUES (1, 80, 2, 2, 9, 102, 40, 1)");
    // Item 1 has nature 5405, which is not the settled one, so its line for account 103 must not
    // show up in the result.
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVCCSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, BDCODTPCC, "
              "BDPERCENTUAL, BDDEBCRED) VALUES (1, 80, 1, 1, 9, 103, 100, 1)");
    TComponent wDono(nullptr);
    auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
    TInconsistencias_KVT wLista(nullptr);
    w->SetInconsistencias(&wLista);
    TConf_Online_Lista wContas = w->GetConfiguracaoPorChave(7, 50, EncodeDate(2026, 1, 15));
    w->SetContas(&wContas);
    TBaixa_BCT b;
    b.Valor = k.Valor;
    Anexa_BCT(w, b);
    w->GravaBaixaAtual();
    std::vector<std::string> wLinhas;
    // The join brings the credit account of the posting each row hangs on, and the order by
    // cost-centre account makes the comparison with Esperadas stable.
    for (const auto& r : c.ConsultaSQL(
             "SELECT CC.BDCODTPCC, CC.BDDEBCRED, CC.BDVALOR, L.BDCREDITO FROM QNAB_EMPRESAS_TLANCC CC JOIN "
             "QNAB_EMPRESAS_TLAN L ON (L.BDCODEMP = CC.BDCODEMP AND L.BDCHAVE = CC.BDCHAVE) ORDER BY CC.BDCODTPCC")) {
      EXPECT_EQ(r[3].AsInt64Def(), 3100);  // the nature side of the receipt, not the bank's
      wLinhas.push_back(r[0].AsString() + " " + r[1].AsString() + " " +
                        Currency::Parse(r[2].AsString()).ToFixed(2, '.'));
    }
    EXPECT_EQ(wLinhas, k.Esperadas);
  }
}
