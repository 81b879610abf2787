// On-line postings of service item lines: sides of issued and received services, withholdings one
// by one, and the PIS and COFINS of received services of a company in form 1, class 3.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace item_servico_online_test {

// Service item manager that answers every formula with accounts 10/20 and records the postings.
class ItemServicoRegistra_P137 : public TLancamentoItemServicoMGR {
  KVT_CLASS(ItemServicoRegistra_P137, TLancamentoItemServicoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemServicoMGR)
  std::vector<std::tuple<TDC, std::string, int, bool>> FPostagens;  // side, value, history kind, by SCP

  // The formula is echoed back in wFormulaBusca, which lets a test see which one the manager asked
  // for. Date and code are ignored, so no accounting configuration is needed in the database.
  TConf_Online_Lista getConfiguracao(const std::string& prFormula, int, TDateTime) override {
    TConf_Online_Lista w;
    w.wDebitoProv = 10;
    w.wCreditoProv = 20;
    w.wFormulaBusca = prFormula;
    return w;
  }
  // Records instead of writing, and returns true so the caller takes the posting as done. The list
  // is not cleared between calls: a test that compares postings uses each manager for one
  // accounting run.
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista*, Currency prValor, TDateTime, const std::string&, TDAOFactory*,
                    int prTipoHistorico, bool prPorSCP) override {
    FPostagens.emplace_back(prDC, prValor.ToString(), prTipoHistorico, prPorSCP);
    return true;
  }
};

// Service item manager that answers every formula with accounts 10/20 and writes its postings.
class ItemServicoContas_P137 : public TLancamentoItemServicoMGR {
  KVT_CLASS(ItemServicoContas_P137, TLancamentoItemServicoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemServicoMGR)
  TConf_Online_Lista getConfiguracao(const std::string&, int, TDateTime) override {
    // ADDOnlineMov is not overridden here, so the inherited posting runs and queues its
    // statements, cost-centre rows included.
    TConf_Online_Lista w;
    w.wDebitoProv = 10;
    w.wCreditoProv = 20;
    return w;
  }
};

// Holds one company and the builder of its service entry 7/15; each test varies the values, the
// plan or the provider around them.
class ItemServicoOnline_P137 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TConexaoBanco& Con() { return FBanco.Conexao(); }

  void SetUp() override {
    Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    // Ties company 7 to plan 1 from January 2024, which covers the entries of 5 March 2024. Plan
    // settings inserted by the tests are found through this row.
    Con().ExecSQL(
        "insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
  }
  // Builds a header and one item of 1000 for the chosen manager class. Database rows that the
  // manager reads while loading must be inserted before this call. The INSS amount is pasted into
  // a query, so it has to be a numeric literal.
  template <class T = ItemServicoRegistra_P137>
  T* Mgr(int prTipLan, const char* prINSS) {
    auto* c = TDAOFactory::CriaDAO<TDAOFactory>(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico",
                                                "OKA_EMP_TMOVSER", 0, tpIntegracao, "");
    c->CommandText("select first 0 t.BDCODEMP, t.BDCHAVE, t.BDTIPLAN, t.BDCONDPGTO, t.BDCODTER from OKA_EMP_TMOVSER t");
    c->Append();
    c->FieldByName("BDCODEMP").SetAsInteger(7);
    c->FieldByName("BDCHAVE").SetAsInteger(15);
    c->FieldByName("BDTIPLAN").SetAsInteger(prTipLan);
    c->Post();
    // Created from the template argument, so that the test's own subclass is built, with the table
    // binding given explicitly.
    auto* m = CriaMgrTabela<T>(
        c, LigacaoTabela("OKA_EMP_TMOVSERITENS", true, false, false, "", "tbMovimentoServicoItens"));
    c->AddAggregateDAO(m);
    m->SetDataLan(EncodeDate(2024, 3, 5));
    m->CommandText("select * from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 15");
    // Loads how the plan treats each tax at the entry's date. The provider is not known yet, so a
    // test that sets one later has to load again.
    m->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
    auto* d = TSQLMGR::CreateMgr(FDono.get());
    d->SetConexao(&Con());
    // Plays the entry's deductions: one row with the withheld INSS and zero for the three
    // additional retirement amounts.
    d->CommandText(std::string("select cast(") + prINSS +
                   " as numeric(18,4)) as BDRETINSS, cast(0 as numeric(18,4)) as BDVLRAPOS15, "
                   "cast(0 as numeric(18,4)) as BDVLRAPOS20, cast(0 as numeric(18,4)) as BDVLRAPOS25 "
                   "from RDB$DATABASE");
    m->SetDeducaoINSSMGR(d);
    // The row is left in insert state, without a Post, so each test can go on setting values
    // before it asks for the postings.
    m->Append();
    m->SetCODEMP(7);
    m->SetCHAVE(15);
    m->SetORDEM(1);
    m->FN("BDCODNAT").SetAsString("1933000");
    m->SetVLRCONTAB(Currency(1000));
    return m;
  }
  // Turns each posting into a line such as "D 1000 " followed by its history kind. A posting not
  // made by SCP gets an extra ending, so comparing whole lines also checks that flag.
  static std::vector<std::string> Linhas(ItemServicoRegistra_P137* m) {
    std::vector<std::string> w;
    for (const auto& [wDC, wValor, wHist, wSCP] : m->FPostagens) {
      // T stands for a posting that is neither debit nor credit alone: the same value goes to both
      // accounts at once.
      const char* wLado = wDC == TDC::D ? "D" : wDC == TDC::C ? "C" : "T";
      w.push_back(std::string(wLado) + " " + wValor + " " + std::to_string(wHist) + (wSCP ? "" : " semSCP"));
    }
    return w;
  }
};

}  // namespace item_servico_online_test

using namespace item_servico_online_test;

TEST_F(ItemServicoOnline_P137, ReceivedServiceWithWithholdingsPostsValueNetAndEachWithholding) {
  auto* m = Mgr(1, "110");
  m->SetVLRIRSER(Currency(15));
  m->GetInsertsOnline(nullptr, true, false);
  EXPECT_FALSE(m->GetEmitidoLanSer());
  // The net value is 1000 - 110 - 15 = 875, and the credits 875 + 110 + 15 match the debit of
  // 1000. Comparing whole vectors also fixes the order of the postings.
  const std::vector<std::string> wEsperado = {
      "D 1000 " + std::to_string(thvLancServRec_ValCont), "C 875 " + std::to_string(thvLancServRec_ValCont),
      "C 110 " + std::to_string(thvLancServRec_RetINSS), "C 15 " + std::to_string(thvLancServRec_RetIR)};
  EXPECT_EQ(Linhas(m), wEsperado);
}

TEST_F(ItemServicoOnline_P137, IssuedServiceWithoutWithholdingsPostsTheWholeValue) {
  auto* m = Mgr(0, "0");
  m->GetInsertsOnline(nullptr, true, false);
  EXPECT_TRUE(m->GetEmitidoLanSer());
  // With nothing withheld, gross and net are equal, so one two-sided posting replaces the debit
  // and credit pair.
  EXPECT_EQ(Linhas(m), std::vector<std::string>{"T 1000 " + std::to_string(thvLancServEmi_ValCont)});
}

TEST_F(ItemServicoOnline_P137, PisCofinsOfReceivedServicesOfAFormOneClassThreeCompanyAreNotPosted) {
  for (bool wForma1Classe3 : {false, true}) {
    SCOPED_TRACE(wForma1Classe3);
    // The class stays at 3 in both rounds, so only the tax form makes the difference. The update
    // comes before Mgr, so the manager is built with the company already changed.
    Con().ExecSQL(std::string("update TEMPRESAS set BDFORMATRIBUTACAO = ") + (wForma1Classe3 ? "1" : "0") +
                  ", BDCODENQFED = 3 where BDCODEMP = 7");
    for (int wTipLan : {0, 1}) {
      auto* m = Mgr(wTipLan, "0");
      m->SetVLRPIS(Currency(6));
      m->SetVLRCOFINS(Currency(30));
      m->GetInsertsOnline(nullptr, true, false);
      const auto w = Linhas(m);
      // The history kind differs between issued and received services, so the expected line is
      // built for the entry at hand.
      const bool wPostou = std::count(w.begin(), w.end(),
                                      "T 6 " + std::to_string(wTipLan == 0 ? thvLancServEmi_PIS : thvLancServRec_PIS));
      const bool wCofins =
          std::count(w.begin(), w.end(),
                     "T 30 " + std::to_string(wTipLan == 0 ? thvLancServEmi_Cofins : thvLancServRec_Cofins));
      // Of the four combinations, just the received service under form 1 goes without the tax; the
      // issued service of the same company still posts it.
      EXPECT_EQ(wPostou, !(wForma1Classe3 && wTipLan == 1)) << wTipLan;
      EXPECT_EQ(wCofins, !(wForma1Classe3 && wTipLan == 1)) << wTipLan;
    }
  }
}

TEST_F(ItemServicoOnline_P137, ReAccountingPostsTheChosenPartsAndPisCofinsOfReceivedServicesOfAnyCompany) {
  Con().ExecSQL("update TEMPRESAS set BDFORMATRIBUTACAO = 1, BDCODENQFED = 3 where BDCODEMP = 7");
  const std::string wPIS = "T 6 " + std::to_string(thvLancServRec_PIS);
  const std::string wCOFINS = "T 30 " + std::to_string(thvLancServRec_Cofins);
  const std::string wValor = "T 1000 " + std::to_string(thvLancServRec_ValCont);
  // The company is the one whose received services skip PIS and COFINS on line. The second case
  // shows that re-accounting posts them all the same, the third that each part follows its own
  // choice.
  struct Caso {
    bool Recontabiliza, DadosLan, Pis;
    bool TemValor, TemPis, TemCofins;
  } cCasos[] = {
      {false, true, true, true, false, false},  // on line: no PIS/COFINS for this company
      {true, true, true, true, true, true},     // re-accounting: posted
      {true, false, false, false, false, true}, // only COFINS chosen
  };
  for (const Caso& k : cCasos) {
    SCOPED_TRACE(std::to_string(k.Recontabiliza) + std::to_string(k.DadosLan) + std::to_string(k.Pis));
    auto* m = Mgr(1, "0");
    m->SetVLRPIS(Currency(6));
    m->SetVLRCOFINS(Currency(30));
    if (k.Recontabiliza) {
      // COFINS is not set in any case, yet the third one expects it: parts not mentioned are
      // chosen by default.
      TLancamentoItemServicoMGR::TEscolhasRecontabilizacao wEscolhas;
      wEscolhas.DadosLan = k.DadosLan;
      wEscolhas.Pis = k.Pis;
      m->GetInsertsOnlineRecontabilizacao(true, wEscolhas, false);
    } else {
      m->GetInsertsOnline(nullptr, true, false);
    }
    const auto w = Linhas(m);
    auto Tem = [&](const std::string& t) { return std::count(w.begin(), w.end(), t) > 0; };
    EXPECT_EQ(Tem(wValor), k.TemValor) << ::testing::PrintToString(w);
    EXPECT_EQ(Tem(wPIS), k.TemPis) << ::testing::PrintToString(w);
    EXPECT_EQ(Tem(wCOFINS), k.TemCofins) << ::testing::PrintToString(w);
  }
}

// The header's discount and the deductions' INSS are the entry's: the item that carries the entry's
// discount and withholdings posts them, an item after it posts its value alone, on line and in a
// re-accounting alike.
TEST_F(ItemServicoOnline_P137, HeaderDiscountAndDeductionsInssGoOnlyWithTheEntrysFirstItem) {
  const std::string v = std::to_string(thvLancServRec_ValCont);
  // The discount is added back to the gross value: 1000 + 50 = 1050. The net is 1050 - 50 - 110 =
  // 890, and 890 + 50 + 110 closes against the debit.
  const std::vector<std::string> wPrimeiro = {"D 1050 " + v, "C 890 " + v,
                                              "C 50 " + std::to_string(thvLancServRec_Desconto),
                                              "C 110 " + std::to_string(thvLancServRec_RetINSS)};
  // The same discount and INSS are present in the data, but an item that is not the first must
  // ignore them and post 1000 to both sides.
  const std::vector<std::string> wSeguinte = {"T 1000 " + v};
  for (bool wRecontabiliza : {false, true})
    for (bool wPrimeiroItem : {true, false}) {
      SCOPED_TRACE(std::to_string(wRecontabiliza) + std::to_string(wPrimeiroItem));
      auto* m = Mgr(1, "110");
      // BDDESCONTO is filled for the later item as well, so its absence from the postings comes
      // from the first-item argument and not from missing data.
      m->FN("BDDESCONTO").SetAsCurrency(Currency(50));
      if (wRecontabiliza) {
        TLancamentoItemServicoMGR::TEscolhasRecontabilizacao wEscolhas;
        wEscolhas.DadosLan = true;
        // Here the first-item flag is the first argument, while GetInsertsOnline takes it second.
        m->GetInsertsOnlineRecontabilizacao(wPrimeiroItem, wEscolhas, false);
      } else {
        m->GetInsertsOnline(nullptr, wPrimeiroItem, false);
      }
      EXPECT_EQ(Linhas(m), wPrimeiroItem ? wPrimeiro : wSeguinte);
    }
}

// The discount of an issued service goes by the item's partnership like its value, on line and in a
// re-accounting alike.
TEST_F(ItemServicoOnline_P137, TheDiscountOfAnIssuedServiceGoesByThePartnershipAlsoWhenReaccounted) {
  const std::string v = std::to_string(thvLancServEmi_ValCont);
  // Sides are the reverse of a received service: credit of 1000 + 50 = 1050 against debits of 1000
  // and 50. The discount line has no "semSCP" ending, which is the proof that it goes by the
  // partnership.
  const std::vector<std::string> wEsperado = {"C 1050 " + v, "D 1000 " + v,
                                              "D 50 " + std::to_string(thvLancServEmi_Desconto)};
  for (bool wRecontabiliza : {false, true}) {
    SCOPED_TRACE(wRecontabiliza);
    auto* m = Mgr(0, "0");
    m->FN("BDDESCONTO").SetAsCurrency(Currency(50));
    if (wRecontabiliza) {
      TLancamentoItemServicoMGR::TEscolhasRecontabilizacao wEscolhas;
      wEscolhas.DadosLan = true;
      m->GetInsertsOnlineRecontabilizacao(true, wEscolhas, false);
    } else {
      m->GetInsertsOnline(nullptr, true, false);
    }
    EXPECT_EQ(Linhas(m), wEsperado);
  }
}

TEST_F(ItemServicoOnline_P137, WithholdingsAccountedOnACashBasisGoWithThePaymentsOfAnEntryInInstallments) {
  // Plan 1 accounts withheld income tax as provider on a cash basis, as taker and PIS/COFINS/CSLL
  // on an accrual basis.
  Con().ExecSQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTRETPCC, BDTIPOINTRETIR, "
                "BDTIPOINTRETIRTOM) values (1, 0, 1, 0)");
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (31, 'Prefeitura')");
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (32, 'Empresa')");
  // In force from January 2023, before the entry's date, so provider 31 counts as a public body in
  // March 2024.
  Con().ExecSQL("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDORGAOPUBLICO) values (31, 202301, 'TRUE')");
  // Income tax waits for the payments only when the service is issued, payable in installments,
  // has installment rows, and the regime is cash or the provider is a public body. Each case after
  // the first changes one of these conditions.
  struct Caso {
    int TipLan, CondPgto, CodTer, RegimeIR;
    bool Parcelas, PostaIR;
  } cCasos[] = {
      {0, 1, 32, 1, true, false},   // issued, in installments, cash regime: IR with the payments
      {0, 0, 32, 1, true, true},    // paid at once
      {0, 1, 32, 1, false, true},   // no installments
      {0, 1, 32, 0, true, true},    // accrual regime
      {0, 1, 31, 0, true, false},   // a public body withholds on a cash basis
      {1, 1, 31, 1, true, true},    // received: the taker's regime (accrual) whatever came before
  };
  for (const Caso& k : cCasos) {
    SCOPED_TRACE(std::to_string(k.TipLan) + " " + std::to_string(k.CondPgto) + " " + std::to_string(k.CodTer));
    // Changes the plan's regime for the provider side only; the taker's stays at accrual, which is
    // why the received case posts the tax although this value is 1.
    Con().ExecSQL("update TPLANO_CONF_ONLINE set BDTIPOINTRETIR = " + std::to_string(k.RegimeIR));
    auto* m = Mgr(k.TipLan, "0");
    TDAOFactory* c = m->GetParent();
    c->Edit();
    c->FieldByName("BDCONDPGTO").SetAsInteger(k.CondPgto);
    c->FieldByName("BDCODTER").SetAsInteger(k.CodTer);
    c->Post();
    // Mgr loaded the regimes before the header had a provider. Without loading again, the public
    // body of case five would go unnoticed and its tax would be posted.
    m->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
    // The installments manager is joined in every case, even without rows, so the third case tests
    // an empty one and not a missing one.
    auto* p = TMovParSerMGR::CreateMgr(c, true, false, true);
    c->AddAggregateDAO(p);
    if (k.Parcelas) {
      p->Append();
      p->FieldByName("BDCODEMP").SetAsInteger(7);
      p->FieldByName("BDCHAVE").SetAsInteger(15);
      p->FieldByName("BDORDEMPAR").SetAsInteger(1);
      p->Post();
    }
    m->SetVLRIRSER(Currency(15));
    m->GetInsertsOnline(nullptr, true, false);
    const auto w = Linhas(m);
    const int wHistIR = k.TipLan == 0 ? thvLancServEmi_RetIR : thvLancServRec_RetIR;
    const bool wIR = std::count(w.begin(), w.end(), (k.TipLan == 0 ? "D 15 " : "C 15 ") + std::to_string(wHistIR));
    EXPECT_EQ(wIR, k.PostaIR) << ::testing::PrintToString(w);
    if (!k.PostaIR) {
      // A tax left for the payments must not reduce the value either: the posting is the whole
      // 1000, not 1000 - 15 = 985. Cases without the tax are all issued services, so the issued
      // history kind is enough.
      EXPECT_EQ(w.front(), "T 1000 " + std::to_string(thvLancServEmi_ValCont)) << ::testing::PrintToString(w);
    }
  }
}

TEST_F(ItemServicoOnline_P137, DownPaymentHandsTheItemsDataToThePaymentManager) {
  for (int wTipLan : {0, 1}) {
    SCOPED_TRACE(wTipLan);
    auto* m = Mgr(wTipLan, "0");
    m->SetParticipante(31);
    TDAOFactory* c = m->GetParent();
    auto* p = TMovParSerMGR::CreateMgr(c, true, false, true);
    auto* g = TMovParPgtoSerMGR::CreateMgr(c, true);
    // The installments manager passes the item's data on to this one, so the two are tied before
    // any posting.
    p->SetMovParPgtoMGR(g);
    c->AddAggregateDAO(p);
    p->Append();
    p->FieldByName("BDCODEMP").SetAsInteger(7);
    p->FieldByName("BDCHAVE").SetAsInteger(15);
    p->FieldByName("BDORDEMPAR").SetAsInteger(1);
    p->FieldByName("BDPARCELAPAR").SetAsInteger(1);
    p->Post();
    // The first installment is not the down payment: nothing.
    m->GetInsertsOnline(nullptr, true, false);
    EXPECT_EQ(g->GetContas(), nullptr);
    p->First();
    p->Edit();
    // Number 0 in BDPARCELAPAR marks the down payment. BDORDEMPAR stays 1, and that is the order
    // handed over below.
    p->FieldByName("BDPARCELAPAR").SetAsInteger(0);
    p->Post();
    // Validating: the accounts only.
    m->SetValidarLancamento(true);
    m->GetInsertsOnline(nullptr, true, false);
    ASSERT_NE(g->GetContas(), nullptr);
    // The key still at 0 shows that validating stops after the accounts, before the entry's
    // identification is given.
    EXPECT_EQ(g->GetChave(), 0);
    m->SetValidarLancamento(false);
    m->GetInsertsOnline(nullptr, true, false);
    ASSERT_NE(g->GetContas(), nullptr);
    // The recording manager echoes the formula, so this tells which down-payment formula was asked
    // for on each side.
    EXPECT_EQ(g->GetContas()->wFormulaBusca, wTipLan == 0 ? "SEREMIPARENT" : "SERRECPARENT");
    // The item holds the nature as text, "1933000"; the payment manager receives it as a number.
    EXPECT_EQ(g->GetCodNatureza(), 1933000);
    EXPECT_EQ(g->GetChave(), 15);
    EXPECT_EQ(g->GetOrdemPar(), 1);
    EXPECT_EQ(g->GetOrdemPgto(), 1);
    EXPECT_EQ(g->GetCODTER_MGR(), 31);
    EXPECT_EQ(g->GetTIPOMOVIMENTO_MGR(), wTipLan == 0 ? tmServicoEmitidos : tmServicoRecebidos);
    EXPECT_EQ(g->GetTIPOMOVIMENTOPAGAMENTO_MGR(), tmpEntradaParcela);
    // A re-accounting without the value's part hands nothing.
    auto* g2 = TMovParPgtoSerMGR::CreateMgr(c, true);
    p->SetMovParPgtoMGR(g2);
    TLancamentoItemServicoMGR::TEscolhasRecontabilizacao wSemValor;
    wSemValor.DadosLan = false;
    m->GetInsertsOnlineRecontabilizacao(true, wSemValor, false);
    EXPECT_EQ(g2->GetContas(), nullptr);
  }
}

TEST_F(ItemServicoOnline_P137, PostingsReachTheItemsCostCentresByKindUnderTheCompanysConfiguration) {
  // The company's plan splits withholdings, not taxes.
  Con().ExecSQL("insert into TCENTROS (BDCODCENTRO, BDRATEIOIMPOSTOS, BDRATEIORETENCOES, BDRATEIODESCONTOS) values "
                "(4, 'FALSE', 'TRUE', 'FALSE')");
  Con().ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (7, 202401, 4)");
  Con().ExecSQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTPIS) values (1, 0)");
  // The item's lines: two debit lines (60 % and 40 %) and one credit line.
  Con().ExecSQL("insert into OKA_EMP_TMOVCCSER (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, BDCODTPCC, "
                "BDPERCENTUAL, BDDEBCRED) values (7, 15, 1, 1, 4, 51, 60, 0)");
  Con().ExecSQL("insert into OKA_EMP_TMOVCCSER (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, BDCODTPCC, "
                "BDPERCENTUAL, BDDEBCRED) values (7, 15, 1, 2, 4, 52, 40, 0)");
  Con().ExecSQL("insert into OKA_EMP_TMOVCCSER (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, BDCODTPCC, "
                "BDPERCENTUAL, BDDEBCRED) values (7, 15, 1, 3, 4, 53, 100, 1)");
  auto* m = Mgr<ItemServicoContas_P137>(1, "110");
  m->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
  m->SetVLRPIS(Currency(6));
  m->pCarregaDaoCadCC(0);
  m->GetInsertsOnline(nullptr, true, false);
  std::vector<std::string> wCC;
  for (const std::string& s : m->GetContabilizacao()->GetInsert_Adicional())
    if (s.find("QNAB_EMPRESAS_TLANCC") != std::string::npos) {
      // Keeps just the list of selected values of each cost-centre statement; 8 is the length of "
      // select ".
      const size_t p = s.find(" select ");
      wCC.push_back(s.substr(p + 8, s.find(" from ", p) - p - 8));
    }
  // Value (debit lines), net value (credit line), INSS withheld (credit, split by the debit lines'
  // shares); the PIS tax is not split.
  ASSERT_EQ(wCC.size(), 5u) << ::testing::PrintToString(wCC);
  auto Tem = [&](const std::string& t) {
    return std::any_of(wCC.begin(), wCC.end(), [&](const std::string& c) { return c.find(t) != std::string::npos; });
  };
  EXPECT_TRUE(Tem("4, 51, 'D', 600.0000, 60.0000"));
  EXPECT_TRUE(Tem("4, 52, 'D', 400.0000, 40.0000"));
  // The net value is 1000 - 110 = 890 and takes the single credit line at 100 %.
  EXPECT_TRUE(Tem("4, 53, 'C', 890.0000, 100.0000"));
  // The INSS is a credit but follows the debit shares: 60 % of 110 is 66, and 40 % is 44.
  EXPECT_TRUE(Tem("4, 51, 'C', 66.0000, 60.0000"));
  EXPECT_TRUE(Tem("4, 52, 'C', 44.0000, 40.0000"));
}

// A tax of an issued service whose apportionment has cost-centre rows goes to those rows, on the
// debit side for rows stored without one, and the apportionment learns the service is issued.
TEST_F(ItemServicoOnline_P137, TaxOfAnIssuedServiceGoesToTheApportionmentsCostCentresOnTheDebitSide) {
  // Only taxes are split under this plan, the opposite choice of the previous test.
  Con().ExecSQL("insert into TCENTROS (BDCODCENTRO, BDRATEIOIMPOSTOS, BDRATEIORETENCOES, BDRATEIODESCONTOS) values "
                "(4, 'TRUE', 'FALSE', 'FALSE')");
  Con().ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (7, 202401, 4)");
  Con().ExecSQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTISS) values (1, 0)");
  auto* m = Mgr<ItemServicoContas_P137>(0, "0");
  m->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
  // Chosen so that the shares need rounding: 60 % of 10.01 is 6.006 and 40 % is 4.004.
  m->FN("BDVLRISSSER").SetAsCurrency(Currency::Parse("10.01"));
  m->pCarregaDaoCadCC(0);
  auto* R = TOKA_EMP_TMOVRATSERMGR::CreateMgr(FDono.get(), Con());
  // Starts as received, so the last check can pass only if the posting itself tells the
  // apportionment the service is issued.
  R->SetEmitidoLanSer(false);
  TOKA_EMP_TMOVRATPADRAO& l = R->AdicionaLinha();
  l.BDCODEMP = 7;
  l.BDCHAVE = 15;
  l.BDORDEM = 1;
  l.BDORDEMRAT = 1;
  l.BDVALOR = Currency(1000);
  int wTpCC = 61;
  for (int p : {60, 40}) {
    // The zero character means the row was stored without a side; the D expected below has to come
    // from the posting.
    TOKA_EMP_TMOVCCPADRAO& c = R->GetOKA_EMP_TMOVRATCCPADRAO()->AdicionaLinha(4, '\0', Currency(p));
    // The same four keys as the apportionment line tie the cost-centre row to it.
    c.BDCODEMP = 7;
    c.BDCHAVE = 15;
    c.BDORDEM = 1;
    c.BDORDEMRAT = 1;
    // The 60 % row gets account 61 and the 40 % row gets 62.
    c.BDCODTPCC = wTpCC++;
  }
  m->SetOKA_EMP_TMOVRATPADRAO(R);
  m->GetInsertsOnline(nullptr, true, false);
  std::vector<std::string> wCC;
  for (const std::string& s : m->GetContabilizacao()->GetInsert_Adicional())
    if (s.find("QNAB_EMPRESAS_TLANCC") != std::string::npos) {
      const size_t p = s.find(" select ");
      wCC.push_back(s.substr(p + 8, s.find(" from ", p) - p - 8));
    }
  // The item has no cost-centre lines of its own, so the service's value adds no rows and only the
  // tax's two remain.
  ASSERT_EQ(wCC.size(), 2u) << ::testing::PrintToString(wCC);
  // Shares are rounded to cents, 6.01 and 4.00, and still add up to the 10.01 of the tax.
  EXPECT_NE(wCC[0].find("4, 61, 'D', 6.0100, 60.0000"), std::string::npos) << wCC[0];
  EXPECT_NE(wCC[1].find("4, 62, 'D', 4.0000, 40.0000"), std::string::npos) << wCC[1];
  EXPECT_TRUE(R->GetEmitidoLanSer());
}

}  // namespace escrita
