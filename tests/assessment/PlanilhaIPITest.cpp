// The IPI worksheet run as the host runs it: a company's IPI plan evaluated per month, half-month or
// ten days, the question about results of another kind of period (and what its answers keep or
// delete), the postings of debits, credits and compensation or per CFOP and payment condition with
// the documents saved through their managers, a second run, and re-posting under a new plan.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assessment/engine/uOKA_BASE_TCONFIPIDBMGR.h"
#include "assessment/engine/uOKA_EMP_TIPIGERDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace PlanilhaIPITest_ {

// Shared by the tests and the VALORIPI formula function. SetUp clears it because the static map
// outlives each test.
std::map<std::string, double>& ValoresIPI() {
  static std::map<std::string, double> w;
  return w;
}

}  // namespace PlanilhaIPITest_

using namespace PlanilhaIPITest_;

// SetUp leaves the IPI plan without fields and accounts. A test adds fields with Campo and
// accounts with Conta, runs Planilha for 202403 and reads Lancamentos. A field and its accounts
// meet through a formula name, such as SAIDAIPI(1) for item 66.
class PlanilhaIPI : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  TInconsistencias_KVT* FLista = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FLista = new TInconsistencias_KVT(FDono.get());
    ValoresIPI().clear();
    // A value is looked up first as name@company, such as "debito@30", then by the bare name, so
    // companies can be given different amounts. A name set nowhere evaluates to 0, since
    // operator[] creates it.
    TRegistroFuncoesFormula::Registra("VALORIPI", [](const std::vector<Variant>& a, const TContextoFormula& c) {
      const std::string wChave = a.at(0).AsString() + "@" + std::to_string(c.Empresa);
      auto i = ValoresIPI().find(wChave);
      return Variant(i != ValoresIPI().end() ? i->second : ValoresIPI()[a.at(0).AsString()]);
    });
    for (const char* e : {"30", "31"}) {
      SQL(std::string("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCONFIPI) values (") + e + ", 'Indústria " + e +
          "', 1)");
      // The reference 202401 precedes the 202403 that Planilha runs, so plan 2 is already in force
      // there.
      SQL(std::string("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (") + e +
          ", 202401, 2)");
      SQL(std::string("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (") + e +
          ", 202401, 3, 4)");
    }
    // BDTIPOINTIPI 1 posts debits, credits and compensation as totals; the per-CFOP test changes
    // it to 4.
    SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTIPI) values (2, 1)");
    SQL("insert into OKA_BASE_TCONFIPI (BDCODCONFIPI, BDDESCIPI, BDSOMARFILIAISIPI) values (1, 'IPI', 'FALSE')");
    SQL("insert into OKA_BASE_TCONFIPIQ (BDCODQIPI, BDDESCQIPI, BDCLASSIFICACAO, BDTIPO) values (1, 'Apuração', '01', "
        "1)");
    SQL("insert into OKA_BASE_TCONFIPIQ (BDCODQIPI, BDDESCQIPI, BDCLASSIFICACAO, BDTIPO) values (9, 'Título', '09', 0)");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    TRegistroFuncoesFormula::Remove("VALORIPI");
  }

  void Campo(int prCampo, const std::string& prFormula, int prItem = 0, int prQuadro = 1) {
    // prCampo serves as field number and item number alike. Formulas carry apostrophes, so the
    // text goes through Literal; joined in raw, VALORIPI('a') would end the SQL string early.
    TTextoSQL w(
        "insert into OKA_BASE_TCONFIPIFORM (BDCODCONFIPI, BDCODQIPI, BDNUMCAMPOIPI, BDNUMITEM, BDFORMULAIPI, "
        "BDCODITEMONLINE) values (1, ");
    w << prQuadro << ", " << prCampo << ", " << prCampo << ", ";
    w.Literal(prFormula);
    w << ", ";
    // A field with a null BDCODITEMONLINE is evaluated and stored but not posted, so it needs no
    // accounts.
    if (prItem > 0)
      w << prItem;
    else
      w << "null";
    w << ")";
    SQL(w.Texto());
  }
  void Conta(int prChave, const std::string& prFormula, int prDebito, int prCredito, int prPlano = 2) {
    // The accounts are found by plan and formula text, so the same formula can be entered for plan
    // 2 and plan 6 with different accounts, as the reposting test does.
    TTextoSQL w(
        "insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
        "BDCLASSIFBUSCA) values (");
    w << prChave << ", " << prPlano << ", ";
    w.Literal(prFormula);
    w << ", " << prDebito << ", " << prCredito << ", '03.002.000000005.000000001')";
    SQL(w.Texto());
  }
  // The worksheet as the screen hands it: companies, references, total kind and the period combo on
  // item prItem of prItens.
  TOKA_EMP_TIPIGERMGR* Planilha(std::vector<int> prEmpresas, TTipoPerApuracao prPerApu,
                                TTipoTotalIPI prTotal = ttMensal, int prItem = 0, int prItens = 1) {
    // The month is fixed at 202403. The combo's position counts together with prTotal: its last
    // item with ttDecendial runs the three ten-day periods, even when prPerApu names the first of
    // them.
    auto* w = TOKA_EMP_TIPIGERMGR::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(202403);
    w->SetInconsistencia(FLista);
    w->SetPerApu(prPerApu);
    w->SetTipoTotalIPI(prTotal);
    auto* c = new TComboBox(FDono.get());
    for (int i = 0; i < prItens; ++i) c->Items()->Add("período " + std::to_string(i));
    c->SetItemIndex(prItem);
    w->SetComboPeriodo(c);
    return w;
  }
  // Postings of the company as "debit/credit value", each with its link row.
  std::vector<std::string> Lancamentos(int prEmpresa = 30) {
    // Sorting by accounts and value makes the lists independent of the posting order. Each posting
    // must have exactly one row in TOL_OKA_EMP_TIPIGER; a missing or doubled link is reported here
    // without stopping the test.
    std::vector<std::string> w;
    TTextoSQL s(
        "select L.BDDEBITO, L.BDCREDITO, L.BDVALOR, (select count(*) from TOL_OKA_EMP_TIPIGER V where V.BDCODEMP = "
        "L.BDCODEMP and V.BDCHAVE = L.BDCHAVE) from QNAB_EMPRESAS_TLAN L where L.BDCODEMP = ");
    s << prEmpresa << " order by L.BDDEBITO, L.BDCREDITO, L.BDVALOR";
    for (const auto& l : Con().ConsultaSQL(s.Texto())) {
      EXPECT_EQ(l[3].AsInt64Def(), 1) << "posting without its link row";
      w.push_back(l[0].AsStringDef() + "/" + l[1].AsStringDef() + " " + l[2].AsCurrency().ToString('.'));
    }
    return w;
  }
  std::string Erros() {
    std::string w;
    for (int i = 0; i < FLista->Count(); ++i) w += FLista->Items(i).FMensagem + "\n";
    return w;
  }
  // An entry (or exit) of company 30 in 202403 saved through its managers: one item of nature
  // prNatureza with IPI prIPI, payment condition prCondicao.
  void Nota(bool prSaida, int prChave, int prNatureza, int prCondicao, const char* prIPI, bool prCancelada = false) {
    // The two managers have different types, so the cast gives the conditional a common base
    // pointer to which the other branch converts.
    TLancamentoPadraoMGR* H = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(FDono.get(), true))
                                      : TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(30);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDCONDPGTO").SetAsInteger(prCondicao);
    H->FN("BDREFLAN").SetAsInteger(202403);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    if (prCancelada) H->FN("BDDATACANC").SetAsDateTime(EncodeDate(2024, 3, 6));
    // The header is saved before its item, which repeats the header's BDCODEMP and BDCHAVE.
    H->Post();
    TDAOFactory* I = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(H, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(H, true);
    TTextoSQL s("select * from ");
    s.Identificador(prSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS") << " where BDCODEMP = 30 and BDCHAVE = "
                                                                              << prChave;
    I->CommandText(s.Texto());
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(30);
    I->FN("BDCHAVE").SetAsInteger(prChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(prNatureza);
    // Parsing the text into Currency keeps the amount a fixed-point decimal instead of passing it
    // through a double.
    I->FN("BDVLRIPI").SetAsCurrency(Currency::Parse(prIPI));
    I->Post();
  }
};

TEST_F(PlanilhaIPI, AllTenDayPeriodsRunEachPeriodAndKeepTheOthers) {
  Campo(1, "VALORIPI('a')");
  ValoresIPI()["a"] = 7;
  // "Todos decêndios": the combo's last item with the ten-day total.
  Planilha({30}, ta1_Decendio, ttDecendial, 3, 4)->Execute(FDono.get());
  // Codes 2, 3 and 4 are the ten-day periods. One run from the last combo position writes a header
  // and a result of 7 for each of them.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGER where BDCODEMP = 30 and BDCODCONFIPI = 1 and BDCODPERIODO in "
                "(2, 3, 4)"),
            3);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGERREG where BDCODEMP = 30 and BDVALOR = 7"), 3);
  EXPECT_TRUE(FResp.Dialogos().empty());
  // One ten-day period run alone: the other two stay.
  Planilha({30}, ta2_Decendio, ttDecendial, 1, 4)->Execute(FDono.get());
  // The second ten-day period is replaced in place: three headers remain, and no question comes up
  // because the stored results are of the same kind of period.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGER where BDCODEMP = 30"), 3);
  EXPECT_TRUE(FResp.Dialogos().empty());
}

TEST_F(PlanilhaIPI, AMonthlyResultRerunAsHalfMonthAsksAndNoKeepsItYesToAllDeletesItsRowsAndPostings) {
  Campo(66, "VALORIPI('debito')", 66);
  Conta(1, "SAIDAIPI(1)", 5101, 2101);
  ValoresIPI()["debito"] = 500;
  // A monthly run is stored as period 7 and the first half-month as 5; the counts below tell the
  // two apart.
  Planilha({30, 31}, taMensal)->Execute(FDono.get());
  ASSERT_EQ(Lancamentos(30), (std::vector<std::string>{"5101/2101 500"}));
  ASSERT_EQ(Lancamentos(31), (std::vector<std::string>{"5101/2101 500"}));

  // One no per company: each is asked about separately and keeps its monthly header, with nothing
  // written for period 5.
  FResp.AddResposta(mrNo);
  FResp.AddResposta(mrNo);
  Planilha({30, 31}, ta1_Quinzena, ttQuinzenal, 0, 3)->Execute(FDono.get());
  ASSERT_EQ(FResp.Dialogos().size(), 2u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem,
            "Existe apuração para esta empresa, porém no período \"Mensal\".\rCaso dê continuidade ao processo, os "
            "registros de outros períodos serão perdidos.\rDeseja continuar?");
  EXPECT_EQ(FResp.Dialogos()[0].FCaptions, (std::vector<std::string>{"Não", "Sim", "Sim p/ todos"}));
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGER where BDCODPERIODO = 7"), 2);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGER where BDCODPERIODO = 5"), 0);
  EXPECT_EQ(Lancamentos(30).size(), 1u);

  // "Sim p/ todos" is asked once: both companies lose their monthly header, results, links and postings.
  FResp.AddResposta(mrYesToAll);
  Planilha({30, 31}, ta1_Quinzena, ttQuinzenal, 0, 3)->Execute(FDono.get());
  // Two questions from the refused run plus one here make 3; the yes given for the first company
  // also covers the second.
  EXPECT_EQ(FResp.Dialogos().size(), 3u);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGER where BDCODPERIODO = 7"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGERREG where BDCODPERIODO = 7"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGER where BDCODPERIODO = 5"), 2);
  // The half-month's own postings replace the monthly ones.
  EXPECT_EQ(Lancamentos(30), (std::vector<std::string>{"5101/2101 500"}));
  // The posting of 500 looks the same as before, so it is the link rows that show it was replaced:
  // none for period 7 and one per company for period 5.
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TIPIGER where BDCODPERIODO = 7"), 0);
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TIPIGER where BDCODPERIODO = 5"), 2);
}

TEST_F(PlanilhaIPI, CreditsLessTheCompensationArePostedAndTheCompensationIsLimitedToTheDebits) {
  Campo(65, "VALORIPI('credito')", 65);
  Campo(66, "VALORIPI('debito')", 66);
  Campo(131, "VALORIPI('compensacao')", 131);
  Campo(728, "VALORIPI('outros')", 728);
  Conta(1, "ENTRADAIPI(1)", 1201, 5201);
  Conta(2, "SAIDAIPI(1)", 5101, 2101);
  Conta(3, "COMPENSACAOIPI(1)", 2101, 1201);
  Conta(4, "OUTROSDEBIPI(1)", 5109, 2109);
  // Credits are posted as 800 - 300 = 500. The compensation posting is not the 300 of item 131 but
  // 500, held to the debits of item 66. The debits and the item 728 amount are posted as
  // evaluated, 500 and 20.
  ValoresIPI() = {{"credito", 800}, {"debito", 500}, {"compensacao", 300}, {"outros", 20}};
  Planilha({30}, taMensal)->Execute(FDono.get());
  const std::vector<std::string> wEsperados = {"1201/5201 500", "2101/1201 500", "5101/2101 500", "5109/2109 20"};
  EXPECT_EQ(Lancamentos(), wEsperados) << Erros();
  // The same key again: one set of postings, the results as evaluated.
  Planilha({30}, taMensal)->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGERREG"), 4);
  EXPECT_EQ(Num("select count(*) from TOL_UPDATE_CONTA where BDCODEMP = 30"), 4);
}

TEST_F(PlanilhaIPI, AMissingAccountIsAnAccountingErrorAndDiscardsTheResults) {
  // Item 66 asks for a posting under SAIDAIPI(1), but no account is entered for it. The run keeps
  // no results, yet its header stays, so a header alone does not mean that the period has results.
  Campo(66, "VALORIPI('debito')", 66);
  ValoresIPI()["debito"] = 500;
  Planilha({30}, taMensal)->Execute(FDono.get());
  EXPECT_TRUE(Lancamentos().empty());
  EXPECT_EQ(FLista->CountErrosContabeis(), 1) << Erros();
  EXPECT_NE(Erros().find("SAIDAIPI(1)"), std::string::npos);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGER"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TIPIGERREG"), 0);
}

TEST_F(PlanilhaIPI, PerCFOPTheIPIOfEachNatureAndConditionIsPostedAndTheDebitsAndCreditsAreNot) {
  SQL("update TPLANO_CONF_ONLINE set BDTIPOINTIPI = 4 where BDCODPLANOONLINE = 2");
  Campo(65, "VALORIPI('credito')", 65);
  Campo(66, "VALORIPI('debito')", 66);
  ValoresIPI() = {{"credito", 100}, {"debito", 300}};
  Conta(1, "ENTRADAIPI(1)", 1201, 5201);
  Conta(2, "SAIDAIPI(1)", 5101, 2101);
  Conta(3, "COMPENSACAOIPI(1)", 2101, 1201);
  // The letter in the formula name goes with the payment condition: 0 looks for NATV, 1 for NATP
  // and 2 for NATO, followed by the nature code in brackets.
  Conta(5, "NATVIPI(1101000)", 1301, 2301);
  Conta(6, "NATPIPI(5101000)", 1302, 2302);
  Conta(7, "NATOIPI(5101000)", 1303, 2303);
  Nota(false, 1, 1101000, 0, "100");
  // Exits with the same nature and condition are summed: 120 + 80 = 200. Condition 2 stays apart
  // with 50, and the cancelled document of 999 is left out.
  Nota(true, 2, 5101000, 1, "120");
  Nota(true, 3, 5101000, 1, "80");
  Nota(true, 4, 5101000, 2, "50");
  Nota(true, 5, 5101000, 2, "999", true);
  // Accounts 1 and 2 exist, yet no 1201/5201 or 5101/2101 posting appears in this mode. The
  // compensation still does: credits of 100 against debits of 300 give 100.
  Planilha({30}, taMensal)->Execute(FDono.get());
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"1301/2301 100", "1302/2302 200", "1303/2303 50",
                                                     "2101/1201 100"}))
      << Erros();
  // A nature and condition without accounts: an accounting error naming the CFOP; nothing is posted.
  SQL("delete from TCONF_CONTAS_ONLINE where BDCHAVE = 7");
  // The amounts that still have accounts are not posted either: one missing account leaves the
  // period without postings, including those of the run before.
  Planilha({30}, taMensal)->Execute(FDono.get());
  EXPECT_TRUE(Lancamentos().empty());
  ASSERT_EQ(FLista->CountErrosContabeis(), 1) << Erros();
  EXPECT_NE(Erros().find("(NATOIPI(5101000)) - CFOP: 5.101-000"), std::string::npos) << Erros();
}

TEST_F(PlanilhaIPI, ExistsCountsEveryHeaderWithoutArgumentsAndFiltersByCompanyAndReferences) {
  Campo(1, "1.2345678");
  Planilha({30, 31}, taMensal)->Execute(FDono.get());
  auto* p = Planilha({30}, taMensal);
  // A 0 switches off the filter in its place. Both headers are for 202403, so a start of 202404
  // finds nothing, and neither does company 32.
  EXPECT_TRUE(p->ExisteApuracaoIPI(FDono.get(), 0, 0, 0));
  EXPECT_TRUE(p->ExisteApuracaoIPI(FDono.get(), 31, 202403, 202403));
  EXPECT_FALSE(p->ExisteApuracaoIPI(FDono.get(), 31, 202404, 0));
  EXPECT_FALSE(p->ExisteApuracaoIPI(FDono.get(), 32, 0, 0));
  // Results are kept as evaluated, not rounded to four places.
  EXPECT_DOUBLE_EQ(Con().ValorSQL("select BDVALOR from OKA_EMP_TIPIGERREG where BDCODEMP = 30").AsFloat(), 1.2345678);
  // The consultation of the host's tree reads them back with the company's name.
  auto* r = TOKA_EMP_TIPIGERREGMGR::CreateMGR(FDono.get(), false);
  r->GetRetornaCalculoIPI(31, 202401, 202412, 0, 0, "");
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->CampoTexto("BDNOMEMP"), "Indústria 31");
  EXPECT_EQ(r->CampoInteiro("BDCODPERIODO"), 7);
}

TEST_F(PlanilhaIPI, AFieldNumberAlreadyInThePlanIsReportedWithItsQuadro) {
  Campo(5, "1");
  auto* f = TOKA_BASE_TCONFIPIFORMMGR::CreateMGR(FDono.get(), false);
  // A null plan and a free number both answer false without a dialog, so the count after the third
  // call is 1.
  EXPECT_FALSE(f->getExisteCampo(Variant(), Variant(5)));
  EXPECT_FALSE(f->getExisteCampo(Variant(1), Variant(6)));
  EXPECT_TRUE(f->getExisteCampo(Variant(1), Variant(5)));
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Número do campo não pode ser utilizado, por ja existir no quadro 1.");
}

TEST_F(PlanilhaIPI, RepostingUnderANewPlanReplacesThePostingsOfThePeriod) {
  Campo(66, "VALORIPI('debito')", 66);
  Conta(1, "SAIDAIPI(1)", 5101, 2101);
  // Same formula, other accounts, under plan 6. The company's parameter row is left at plan 2 by
  // the test; 6 reaches the reposting as an argument of Executa.
  Conta(11, "SAIDAIPI(1)", 5108, 2108, 6);
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTIPI) values (6, 1)");
  ValoresIPI()["debito"] = 500;
  Planilha({30}, taMensal)->Execute(FDono.get());
  ASSERT_EQ(Lancamentos(), (std::vector<std::string>{"5101/2101 500"}));
  auto* r = TOKA_EMP_TIPIGERMGR::CreateMgr(FDono.get(), true);
  TProcessoRecontabilizacaoMGR wProcesso(FDono.get(), &Con());
  // The lambda keeps a bare pointer to r, so r must outlive wProcesso. It does, because FDono owns
  // it and wProcesso is local.
  wProcesso.AddDAO(r, [r](TDateTime i, TDateTime f, int p, int e) { return r->GetScriptDeleteIntermediarios(i, f, p, e); });
  EXPECT_TRUE(wProcesso.Executa(30, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 6, FLista)) << Erros();
  // The plan 2 posting is gone and the amount is still 500; what changed is the pair of accounts.
  // Company 31 was not run in this test, so its list is empty.
  EXPECT_EQ(Lancamentos(), (std::vector<std::string>{"5108/2108 500"}));
  EXPECT_EQ(Lancamentos(31), (std::vector<std::string>{}));
}
