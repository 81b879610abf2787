// Postings of exit item lines: the postings decided from the values (value, discount,
// withholdings, taxes, destination-state values), the item manager's pass over an exit, and the
// rural producer's commercialization record for the payroll product on a copy of the template
// database.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaOnline.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace item_saida_postagens_test {

// Writes a plan as one string, for instance "T:<kind>:100.00s " for a value posting that goes by
// the partnership. Comparing strings checks the number of postings and their order as well as
// their contents.
std::string Texto(const std::vector<TLancamentoOnlineItemSaida>& prPlano) {
  std::string w;
  for (const auto& l : prPlano)
    w += std::string(1, l.Lado) + ":" + std::to_string(static_cast<int>(l.Historico)) + ":" + l.Valor.ToFixed(2, '.') +
         (l.SCP ? "s" : "") + " ";
  return w;
}
// Builds the expected text of one posting in the format of Texto, trailing space included. The
// value is taken as written, so it needs two decimals and a point: "5.00", not "5".
std::string P(char prLado, TTipoHistVinc prHist, const char* prValor, bool prSCP) {
  return std::string(1, prLado) + ":" + std::to_string(static_cast<int>(prHist)) + ":" + prValor + (prSCP ? "s" : "") +
         " ";
}

// Only the value is set. The other fields keep their defaults, so each case shows just what it
// changes.
TDadosLancamentoItemSaida Valores(const char* prValor) {
  TDadosLancamentoItemSaida d;
  d.Valor = Currency::Parse(prValor);
  return d;
}

TEST(PlanoItemSaida, ValueDiscountAndWithholdings) {
  const auto V = thvLancSaida_ValCont;
  // Each case pairs the input with the full expected plan. Side T is a single posting of the
  // value, while C and D split it once something has to be debited apart.
  struct {
    const char* Nome;
    TDadosLancamentoItemSaida Dados;
    std::string Esperado;
  } wCasos[] = {
      {"nothing withheld", Valores("100"), P('T', V, "100.00", true)},
      // A discount whose list has no debit account does not go with the item: the value once.
      {"discount not posted", [] { auto d = Valores("100"); d.Desconto = Currency::Parse("10"); return d; }(),
       P('T', V, "100.00", true)},
      {"discount posted",
       [] {
         // The value is net of the discount, so the credit is 100 + 10 = 110 and the debits of 100
         // and 10 add up to it.
         auto d = Valores("100");
         d.Desconto = Currency::Parse("10");
         d.ContabilizaDesconto = true;
         return d;
       }(),
       P('C', V, "110.00", true) + P('D', V, "100.00", true) + P('D', thvLancSaida_Desconto, "10.00", true)},
      // Withholdings: credit of the value, debit of the value less them, a debit per withholding.
      {"withholdings",
       [] {
         // 100 - 0.65 - 11 - 1.5 leaves 86.85 for the value's debit. The INSS posting is the one
         // withholding here that does not carry the partnership mark.
         auto d = Valores("100");
         d.Retencoes.FRETPIS = Currency::Parse("0.65");
         d.Retencoes.FRETINSS = Currency::Parse("11");
         d.Retencoes.FRETIR = Currency::Parse("1.5");
         return d;
       }(),
       P('C', V, "100.00", true) + P('D', V, "86.85", true) + P('D', thvLancSaida_RetPIS, "0.65", true) +
           P('D', thvLancSaida_RetINSS, "11.00", false) + P('D', thvLancSaida_RetIR, "1.50", true)},
      {"withholdings and discount",
       [] {
         // The discount raises the credit to 110, and the withholding lowers the value's debit to
         // 99. The debits 99 + 10 + 1 match the credit.
         auto d = Valores("100");
         d.Desconto = Currency::Parse("10");
         d.ContabilizaDesconto = true;
         d.Retencoes.FRETCS = Currency::Parse("1");
         return d;
       }(),
       P('C', V, "110.00", true) + P('D', V, "99.00", true) + P('D', thvLancSaida_Desconto, "10.00", true) +
           P('D', thvLancSaida_RetCS, "1.00", true)},
      // A discount by nature under a payment condition without a list is never posted.
      {"discount by nature, condition 3",
       [] {
         // The value is still split as in the posted case, 110 on credit and 100 on debit. What
         // condition 3 removes is the discount's own posting.
         auto d = Valores("100");
         d.Desconto = Currency::Parse("10");
         d.ContabilizaDesconto = true;
         d.TipoDesconto = tiNotaCFOPDesc;
         d.CondPgto = 3;
         return d;
       }(),
       P('C', V, "110.00", true) + P('D', V, "100.00", true)},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case name
  // tells which one failed.
  for (const auto& c : wCasos) EXPECT_EQ(Texto(PlanoLancamentosItemSaida(c.Dados)), c.Esperado) << c.Nome;
}

TEST(PlanoItemSaida, TaxesAlsoThroughTheApportionmentAndSimplesNacionalRules) {
  auto d = Valores("100");
  // The withheld PIS is here to prove an absence: with PorRateio set, neither the value of 100 nor
  // its withholdings may appear in the plan.
  d.Retencoes.FRETPIS = Currency::Parse("1");
  d.ICMS = Currency::Parse("18");
  d.ST = Currency::Parse("2");
  d.IPI = Currency::Parse("5");
  d.COFINS = Currency::Parse("3");
  d.Diferencial = Currency::Parse("4");
  d.PorRateio = true;
  // Through the apportionment: only the taxes.
  EXPECT_EQ(Texto(PlanoLancamentosItemSaida(d)),
            P('T', thvLancSaida_ICMS, "18.00", false) + P('T', thvLancSaida_ICMSST, "2.00", false) +
                P('T', thvLancSaida_IPI, "5.00", false) + P('T', thvLancSaida_Cofins, "3.00", true) +
                P('T', thvLancSaida_DifAliq, "4.00", false));
  // Simples Nacional values: ICMS only when the guide posts it, ST regardless, the differential not
  // when the guide posts it.
  d.TipoICMS = 3;
  // With both guide flags as they stand now, ICMS is left out because the guide does not post it,
  // and the differential because the guide does. Only the ST of 2 remains.
  d.GuiaSNDifal = true;
  // Kind 1 takes the IPI of 5 and the COFINS of 3 out of the plan, although both amounts are still
  // set.
  d.TipoIPI = d.TipoCOFINS = 1;
  EXPECT_EQ(Texto(PlanoLancamentosItemSaida(d)), P('T', thvLancSaida_ICMSST, "2.00", false));
  // Turning both flags round brings back ICMS and the differential, which shows that the two flags
  // act in opposite directions.
  d.GuiaSNICMS = true;
  d.GuiaSNDifal = false;
  EXPECT_EQ(Texto(PlanoLancamentosItemSaida(d)), P('T', thvLancSaida_ICMS, "18.00", false) +
                                                    P('T', thvLancSaida_ICMSST, "2.00", false) +
                                                    P('T', thvLancSaida_DifAliq, "4.00", false));
  // Destination-state values (of the C100, else the D100), unless posted already for the exit.
  auto e = Valores("0");
  // The item's value is zero, so no value posting comes first and the plan holds the two
  // destination-state postings alone.
  e.DifalDest = Currency::Parse("7");
  e.DifalRem = Currency::Parse("1");
  EXPECT_EQ(Texto(PlanoLancamentosItemSaida(e)),
            P('T', thvLancSaida_Difal_UF_Destino, "7.00", false) + P('T', thvLancSaida_Difal_UF_Remetente, "1.00", false));
  // The amounts stay at 7 and 1. The flag alone empties the plan, which keeps an exit with several
  // items from posting them once per item.
  e.DifalJaLancado = true;
  EXPECT_EQ(Texto(PlanoLancamentosItemSaida(e)), "");
}

// The value, the withholdings, PIS and COFINS go by the item's partnership when it has one, as on a
// save; the other taxes never.
TEST(PlanoItemSaida, ReAccountingPostsTheChosenValuesByThePartnershipAsOnASave) {
  // The value's debit is 100 - 1 - 2 = 97. FCPST, FCP and the differential are filled in too, yet
  // the expected plan has no posting for them under re-accounting.
  auto d = Valores("100");
  d.Recontabilizacao = true;
  d.Retencoes.FRETPIS = Currency::Parse("1");
  d.Retencoes.FFUNRURAL = Currency::Parse("2");
  d.ICMS = Currency::Parse("18");
  d.ST = Currency::Parse("2");
  d.FCPST = Currency::Parse("1");
  d.FCP = Currency::Parse("1");
  d.IPI = Currency::Parse("5");
  d.PIS = Currency::Parse("0.65");
  d.Diferencial = Currency::Parse("4");
  d.DifalDest = Currency::Parse("7");
  EXPECT_EQ(Texto(PlanoLancamentosItemSaida(d)),
            P('C', thvLancSaida_ValCont, "100.00", true) + P('D', thvLancSaida_ValCont, "97.00", true) +
                P('D', thvLancSaida_RetPIS, "1.00", true) + P('D', thvLancSaida_RetFunRural, "2.00", true) +
                P('T', thvLancSaida_ICMS, "18.00", false) + P('T', thvLancSaida_ICMSST, "2.00", false) +
                P('T', thvLancSaida_Difal_UF_Destino, "7.00", false) + P('T', thvLancSaida_IPI, "5.00", false) +
                P('T', thvLancSaida_PIS, "0.65", true));
  // Only what is chosen: without the value and ICMS, neither ICMS nor ST.
  d.Escolhas.DadosLan = false;
  // Dropping the value also drops its withholdings, and dropping ICMS takes ST with it. The
  // destination-state value and IPI stay because their own choices are untouched.
  d.Escolhas.ICMS = false;
  d.Escolhas.Pis = false;
  EXPECT_EQ(Texto(PlanoLancamentosItemSaida(d)),
            P('T', thvLancSaida_Difal_UF_Destino, "7.00", false) + P('T', thvLancSaida_IPI, "5.00", false));
}

// ---- the manager's pass ------------------------------------------------------------------------

// Exit item manager that answers every formula with accounts (the discount's without a debit one)
// and records the postings instead of writing them.
class ItemSaidaRegistra_P139 : public TLancamentoItemSaidaMGR {
  // Replaces the account lookup and the final write, and leaves the manager's own decisions in
  // between to run. FPostados then lists what would have been posted, in order.
  KVT_CLASS(ItemSaidaRegistra_P139, TLancamentoItemSaidaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemSaidaMGR)
  std::vector<std::string> FPostados;

  // The lookup ignores its plan and date arguments. A debit account of 0 for SAIDESC alone makes
  // the discount unpostable, so the value must go out as a single posting.
  TConf_Online_Lista getConfiguracao(const std::string& prFormula, int, TDateTime) override {
    TConf_Online_Lista c;
    c.wDebitoProv = SameText(prFormula, "SAIDESC") ? 0 : 10;
    c.wCreditoProv = 20;
    c.wFormulaBusca = prFormula;
    return c;
  }
  // Records side, history kind, value and target table, for instance
  // "T:<kind>:100.00:TOL_OKA_EMP_TMOVSAI". It answers true so that the pass goes on as after a
  // successful write.
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista*, Currency prValor, TDateTime, const std::string& prTabela,
                    TDAOFactory*, int prTipoHistorico, bool) override {
    const char wLado = prDC == TDC::D ? 'D' : prDC == TDC::C ? 'C' : 'T';
    FPostados.push_back(std::string(1, wLado) + ":" + std::to_string(prTipoHistorico) + ":" +
                        prValor.ToFixed(2, '.') + ":" + prTabela);
    return true;
  }

protected:
  // Permission is always granted, so an empty list in a test comes from the values or the state of
  // the exit.
  bool PodeContabilizar(int) override { return true; }
};

// One exit, company 7 and key 15, with a single item of value 100 and ICMS 18. The tests change
// the header or attach further managers to it and then look at the recorded postings.
class ItemSaidaPostagens : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TDAOFactory* FCab = nullptr;
  ItemSaidaRegistra_P139* FItens = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SetUp() override {
    Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (5102000, '01')");
    FCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable,
                               "");
    // "first 0" opens an empty dataset that still has all the columns. The null cast adds a BDCNPJ
    // column wide enough for a formatted number, which the rural producer tests fill in.
    FCab->CommandText("select first 0 s.*, cast(null as varchar(20)) as BDCNPJ from OKA_EMP_TMOVSAI s");
    FCab->Append();
    FCab->FN("BDCODEMP").SetAsInteger(7);
    FCab->FN("BDCHAVE").SetAsInteger(15);
    // The header carries a discount although no test expects a discount posting. It gives the pass
    // a discount to turn down for want of a debit account.
    FCab->FN("BDDESCONTONOTA").SetAsCurrency(Currency::Parse("10"));
    FCab->FN("BDCONDPGTO").SetAsInteger(0);
    FCab->Post();
    FItens = CriaMgrTabela<ItemSaidaRegistra_P139>(
        FDono.get(), LigacaoTabela("OKA_EMP_TMOVSAIITENS", true, false, false, "", "tbMovimentoSaidaItens"));
    FItens->Inicializa();
    // The posting date falls in reference 202403, so parameter rows of 202401 or 202301 inserted
    // by the tests are already in force.
    FItens->SetDataLan(EncodeDate(2024, 3, 5));
    FItens->CommandText("select first 0 * from OKA_EMP_TMOVSAIITENS");
    // The link to the header must exist before the pass runs: the situation, the payment condition
    // and the C100 or installment managers attached to the header all change what the item posts.
    FCab->AddAggregateDAO(FItens);
    FItens->Append();
    FItens->FN("BDCODEMP").SetAsInteger(7);
    FItens->FN("BDCHAVE").SetAsInteger(15);
    FItens->FN("BDORDEM").SetAsInteger(1);
    FItens->FN("BDCODNAT").SetAsInteger(5102000);
    FItens->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("100"));
    FItens->FN("BDVLRICMS").SetAsCurrency(Currency::Parse("18"));
    FItens->Post();
  }
};

TEST_F(ItemSaidaPostagens, DiscountListWithoutDebitPostsTheValueOnceThenTheTaxes) {
  // The value goes out once on side T and at 100, not at 110, because the discount list has no
  // debit account. ICMS follows after it.
  FItens->GetInsertsOnline(FItens, true, false);
  EXPECT_EQ(FItens->FPostados, (std::vector<std::string>{
                                   "T:" + std::to_string(thvLancSaida_ValCont) + ":100.00:TOL_OKA_EMP_TMOVSAI",
                                   "T:" + std::to_string(thvLancSaida_ICMS) + ":18.00:TOL_OKA_EMP_TMOVSAI"}));
}

TEST_F(ItemSaidaPostagens, ThePreviewOfTheScreenTakesTheTaxesFromItsEdits) {
  TEditsItemEntSai wEdits;
  wEdits.FVLRICMS = new TEdit_Numerico_Padrao_KVT(FDono.get());
  // The edit holds 20 against 18 in the row, so the recorded figure tells which source was used.
  // The text is in screen format, with a decimal comma.
  wEdits.FVLRICMS->SetText("20,00");
  FItens->setComponentesTela("", "", "", "", wEdits);
  auto* wCFOP = new TEdit(FDono.get());
  // The screen shows the operation code with its mask. It stands for the same 5102000 that the row
  // holds.
  wCFOP->SetText("5.102-000");
  FItens->SetEditCFOP(wCFOP);
  // Validation mode has to be on for this pass, which previews what is on the screen before it is
  // saved.
  FItens->SetValidarLancamento(true);
  FItens->GetInsertsOnline(FItens, false, false);
  ASSERT_EQ(FItens->FPostados.size(), 2u);
  EXPECT_EQ(FItens->FPostados[1], "T:" + std::to_string(thvLancSaida_ICMS) + ":20.00:TOL_OKA_EMP_TMOVSAI");
  // Another item than the one being edited keeps its own values.
  FItens->FPostados.clear();
  // The row under edit becomes item 2 while wOutro brings item 1 of the same exit. The orders no
  // longer match, so the edits must not be applied to wOutro.
  FItens->Edit();
  FItens->FN("BDORDEM").SetAsInteger(2);
  // A separate dataset in integration mode, filled with the same values as the fixture's item, so
  // that the ICMS of 18 can only come from its own field.
  TDAOFactory* wOutro = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbOutro", "OKA_EMP_TMOVSAIITENS", 0,
                                            tpIntegracao, "");
  wOutro->CommandText("select first 0 * from OKA_EMP_TMOVSAIITENS");
  wOutro->Append();
  wOutro->FN("BDCODEMP").SetAsInteger(7);
  wOutro->FN("BDCHAVE").SetAsInteger(15);
  wOutro->FN("BDORDEM").SetAsInteger(1);
  wOutro->FN("BDCODNAT").SetAsInteger(5102000);
  wOutro->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("100"));
  wOutro->FN("BDVLRICMS").SetAsCurrency(Currency::Parse("18"));
  wOutro->Post();
  FItens->GetInsertsOnline(wOutro, false, false);
  // The change of order was only a device for the comparison and is dropped without being posted.
  FItens->Cancel();
  ASSERT_EQ(FItens->FPostados.size(), 2u);
  EXPECT_EQ(FItens->FPostados[1], "T:" + std::to_string(thvLancSaida_ICMS) + ":18.00:TOL_OKA_EMP_TMOVSAI");
}

TEST_F(ItemSaidaPostagens, ReAccountingOfTheCurrentRowPostsTheChosenValues) {
  // The choices start with everything selected, as the first expectation shows: both the value and
  // ICMS are posted.
  TEscolhasRecontabilizacaoSaida wEscolhas;
  FItens->GetInsertsOnlineRecontabilizacao(true, wEscolhas, false);
  EXPECT_EQ(FItens->FPostados, (std::vector<std::string>{
                                   "T:" + std::to_string(thvLancSaida_ValCont) + ":100.00:TOL_OKA_EMP_TMOVSAI",
                                   "T:" + std::to_string(thvLancSaida_ICMS) + ":18.00:TOL_OKA_EMP_TMOVSAI"}));
  FItens->FPostados.clear();
  // Clearing the value's choice must not disturb ICMS, which depends on a choice of its own.
  wEscolhas.DadosLan = false;
  FItens->GetInsertsOnlineRecontabilizacao(true, wEscolhas, false);
  EXPECT_EQ(FItens->FPostados, (std::vector<std::string>{"T:" + std::to_string(thvLancSaida_ICMS) +
                                                         ":18.00:TOL_OKA_EMP_TMOVSAI"}));
}

TEST_F(ItemSaidaPostagens, CancelledExitPostsNothing) {
  FCab->Edit();
  // Situation 2 on the header is enough to stop the pass. The item still holds its value and its
  // ICMS, and permission is granted.
  FCab->FN("BDCODSITNF").SetAsInteger(2);
  FCab->Post();
  FItens->GetInsertsOnline(FItens, true, false);
  EXPECT_TRUE(FItens->FPostados.empty());
}

TEST_F(ItemSaidaPostagens, DestinationStateValuesOfTheC100UnlessPostedAlready) {
  // The C100 manager works in memory and is found through the header, so it carries the same
  // company and key as the exit.
  auto* C = TOKA_EMP_TC100SAIMGR::CreateMgr(FDono.get(), true, true);
  FCab->AddAggregateDAO(C);
  C->Append();
  C->SetCODEMP(7);
  C->SetCHAVE(15);
  C->SetVLRICMS_UF_DEST(7);
  C->Post();
  FItens->GetInsertsOnline(FItens, false, false);
  const std::string wDifal = "T:" + std::to_string(thvLancSaida_Difal_UF_Destino) + ":7.00:TOL_OKA_EMP_TMOVSAI";
  // The value and ICMS come first, so the destination-state posting is the third entry. The size
  // is asserted before it is indexed.
  ASSERT_EQ(FItens->FPostados.size(), 3u);
  EXPECT_EQ(FItens->FPostados[2], wDifal);
  // Posted with an earlier item of the exit: not again.
  FItens->FPostados.clear();
  // The last argument tells the pass that an earlier item already posted these values, so only the
  // value and ICMS remain.
  FItens->GetInsertsOnline(FItens, false, true);
  EXPECT_EQ(FItens->FPostados.size(), 2u);
  // All three zero in the C100: nothing from it.
  C->Edit();
  // The other two amounts were never filled in, so zeroing this one leaves nothing in the C100 to
  // post, even though its row still exists.
  C->SetVLRICMS_UF_DEST(0);
  C->Post();
  FItens->FPostados.clear();
  FItens->GetInsertsOnline(FItens, false, false);
  EXPECT_EQ(FItens->FPostados.size(), 2u);
}

TEST_F(ItemSaidaPostagens, IncomeTaxWithheldByAPublicBodyInInstallmentsGoesWithThePayments) {
  // Plan 1 accounts the withheld income tax and PIS/COFINS/CSLL on an accrual basis.
  Con().ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
  Con().ExecSQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTRETPCC, BDTIPOINTRETIR, "
                "BDTIPOINTRETIRTOM) values (1, 0, 0, 0)");
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (31, 'Prefeitura')");
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (32, 'Empresa')");
  Con().ExecSQL("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDORGAOPUBLICO) values (31, 202301, 'TRUE')");
  Con().ExecSQL("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDORGAOPUBLICO) values (32, 202301, 'FALSE')");
  // Reads the withholding regime of company 7 for the date from the rows inserted above, so it has
  // to come after them and before the first pass.
  FItens->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
  // Supplies the withheld amounts from a one-row query, 15 of income tax and 2 of PIS, instead of
  // stored withholdings. The casts give the fields a fixed scale of four decimals.
  std::unique_ptr<TSQLMGR> wRet{TSQLMGR::CreateMgr(nullptr)};
  wRet->SetConexao(&Con());
  wRet->CommandText("select cast(15 as numeric(18,4)) as BDVLRIR, cast(2 as numeric(18,4)) as BDVLRPIS "
                    "from rdb$database");
  FItens->SetRetencaoPadraoMGR(wRet.get());
  auto* P = TMovParSaiMGR::CreateMgr(FDono.get(), true, true);
  FCab->AddAggregateDAO(P);
  P->Append();
  P->FN("BDCODEMP").SetAsInteger(7);
  P->FN("BDCHAVE").SetAsInteger(15);
  // An ordinary installment, number 1. Number 0 is the down payment and would bring the payment
  // manager into play.
  P->FN("BDORDEMPAR").SetAsInteger(1);
  P->FN("BDPARCELAPAR").SetAsInteger(1);
  P->Post();
  // The order of the cases matters. The last repeats the first right after the public body's
  // exits, so a regime left over from them would show as a missing posting.
  struct {
    int CondPgto, CodTer;
    bool PostaIR;
  } cCasos[] = {
      {1, 32, true},   // a company: the plan's accrual regime
      {1, 31, false},  // a public body: income tax on a cash basis, with the payments
      {0, 31, true},   // paid at once
      {1, 32, true},   // the public body's regime does not carry over to the next exit
  };
  const std::string wIR = "D:" + std::to_string(thvLancSaida_RetIR) + ":15.00:TOL_OKA_EMP_TMOVSAI";
  const std::string wPIS = "D:" + std::to_string(thvLancSaida_RetPIS) + ":2.00:TOL_OKA_EMP_TMOVSAI";
  for (const auto& k : cCasos) {
    SCOPED_TRACE(std::to_string(k.CondPgto) + " " + std::to_string(k.CodTer));
    FCab->Edit();
    FCab->FN("BDCONDPGTO").SetAsInteger(k.CondPgto);
    FCab->FN("BDCODTER").SetAsInteger(k.CodTer);
    // The third party's reference rows start at 202301, so the issue date in March 2024 finds the
    // public-body mark in force.
    FCab->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    FCab->Post();
    // Each exit is posted alone.
    FItens->FPostados.clear();
    // The manager keeps running sums across the items of an exit. Without both resets, the value
    // and withholdings of the previous case would be counted into this one.
    FItens->SetVlrContabilSomado(Currency());
    FItens->ZeraRetencoesSomadas();
    FItens->GetInsertsOnline(FItens, true, false);
    const auto& w = FItens->FPostados;
    // Only income tax depends on the case. PIS is expected exactly once in all four, so a failure
    // cannot be hidden by a pass that drops every withholding.
    EXPECT_EQ(std::count(w.begin(), w.end(), wIR), k.PostaIR ? 1 : 0) << ::testing::PrintToString(w);
    EXPECT_EQ(std::count(w.begin(), w.end(), wPIS), 1) << ::testing::PrintToString(w);
  }
}

TEST_F(ItemSaidaPostagens, DownPaymentHandsTheItemsDataToThePaymentManager) {
  auto* P = TMovParSaiMGR::CreateMgr(FDono.get(), true, true);
  auto* wPgto = TMovParPgtoSaiMGR::CreateMgr(FDono.get(), true);
  // The installment manager is the bridge: the item pass reaches the payment manager through it
  // and fills in the data checked below.
  P->SetMovParPgtoMGR(wPgto);
  FCab->AddAggregateDAO(P);
  P->Append();
  P->FN("BDCODEMP").SetAsInteger(7);
  P->FN("BDCHAVE").SetAsInteger(15);
  P->FN("BDORDEMPAR").SetAsInteger(1);
  P->FN("BDPARCELAPAR").SetAsInteger(1);
  P->Post();
  // The first installment is not the down payment: nothing.
  FItens->GetInsertsOnline(FItens, false, false);
  // Null accounts show that the payment manager has not been touched, which makes the later
  // non-null check meaningful.
  EXPECT_EQ(wPgto->GetContas(), nullptr);
  // Only the installment number changes from 1 to 0. The order stays 1, and that is why
  // GetOrdemPar is still 1 afterwards.
  P->First();
  P->Edit();
  P->FN("BDPARCELAPAR").SetAsInteger(0);
  P->Post();
  FItens->GetInsertsOnline(FItens, false, false);
  ASSERT_NE(wPgto->GetContas(), nullptr);
  // The formula asked for is echoed by the recording manager, so this name proves that the down
  // payment looked up its own accounts and not those of the sale.
  EXPECT_EQ(wPgto->GetContas()->wFormulaBusca, "SAIPARENT");
  // The operation code comes from the item's row, while the key and the installment order identify
  // the exit and the installment being settled.
  EXPECT_EQ(wPgto->GetCodNaturezaBaixaManual(), 5102000);
  EXPECT_EQ(wPgto->GetChave(), 15);
  EXPECT_EQ(wPgto->GetOrdemPar(), 1);
  EXPECT_EQ(wPgto->GetOrdemPgto(), 1);
  EXPECT_EQ(wPgto->GetTIPOMOVIMENTO_MGR(), tmSaidas);
  EXPECT_EQ(wPgto->GetTIPOMOVIMENTOPAGAMENTO_MGR(), tmpEntradaParcela);
}

// An imported exit: the value posting is staged with its cost-centre rows; a tax without the
// company's cost-centre configuration, the destination-state values and the Funrural get none.
TEST(ItemSaidaCentrosCusto, StagedPostingsTakeTheItemsCostCentresByOperation) {
  // This test uses the real item manager, not the recording one, because the staged datasets are
  // what it looks at. The database is declared before the owner and so outlives the managers.
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
  // Both parameter rows start at 202401 and cover the posting date in March: one names the account
  // plan for online postings, the other the company's standard plan and history.
  c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
  c.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
  TComponent wDono(nullptr);
  auto* m = TLancamentoItemSaidaMGR::CreateMgr(&wDono, true, true);
  m->SetDataLan(EncodeDate(2024, 3, 5));
  m->Append();
  m->FN("BDCODEMP").SetAsInteger(7);
  m->FN("BDCHAVE").SetAsInteger(15);
  m->FN("BDORDEM").SetAsInteger(1);
  m->FN("BDCODNAT").SetAsInteger(5102000);
  m->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("100"));
  m->Post();
  auto* CC = TOKA_EMP_TMOVCCSAIMGR::CreateMgr(&wDono);
  // The company, key and order must equal those of the item, since the cost centres belong to one
  // item of one exit.
  CC->SetEmpresa(7);
  CC->SetBDChave(15);
  CC->SetBDOrdem(1);
  // AdicionaLinha returns the new line by reference, so the keys set next go into the stored line
  // and not into a copy.
  auto& l = CC->AdicionaLinha(4, 'C', Currency::Parse("100"));
  l.BDCODEMP = 7;
  l.BDCHAVE = 15;
  l.BDORDEM = 1;
  m->SetOKA_EMP_TMOVCCSAI(CC);
  // Both accounts are filled so that a posting on side T has a debit and a credit to go to.
  TConf_Online_Lista wLista;
  wLista.wDebitoProv = 10;
  wLista.wCreditoProv = 20;
  wLista.wChave = 1;
  wLista.wFormulaBusca = "SAI";
  // Searches again at each use, because the cost-centre dataset may not exist until a posting has
  // been staged. Empty slots in the list are skipped, and null means nothing is staged yet.
  auto wStaged = [&]() -> TDAOFactory* {
    for (TDAOFactory* d : m->FListaDAOOnLine)
      if (d && d->InheritsFrom("TQNAB_EMPRESAS_TLCC")) return d;
    return nullptr;
  };
  ASSERT_TRUE(m->ADDOnlineMov(TDC::T, &wLista, Currency::Parse("100"), EncodeDate(2024, 3, 5), "TOL_OKA_EMP_TMOVSAI", m,
                              thvLancSaida_ValCont, true));
  ASSERT_NE(wStaged(), nullptr);
  // The rows staged by the value posting are the baseline, and the postings below must leave this
  // count unchanged.
  const int wQtd = wStaged()->RecordCount();
  EXPECT_GT(wQtd, 0);
  wStaged()->First();
  // The staged rows carry the accounting key given to the posting and not the exit's key 15, which
  // is how they are tied to it.
  EXPECT_EQ(wStaged()->FN("BDCHAVE").AsInteger(), m->GetChaveContabilidade());
  for (int wHist : {static_cast<int>(thvLancSaida_ICMS), static_cast<int>(thvLancSaida_Difal_UF_Destino),
                    static_cast<int>(thvLancSaida_RetFunRural)}) {
    // The posting itself must succeed. Otherwise an unchanged row count would only show that
    // nothing was staged at all.
    ASSERT_TRUE(m->ADDOnlineMov(TDC::T, &wLista, Currency::Parse("5"), EncodeDate(2024, 3, 5), "TOL_OKA_EMP_TMOVSAI", m,
                                wHist, false));
    EXPECT_EQ(wStaged()->RecordCount(), wQtd) << wHist;
  }
}

// ---- the rural producer's commercialization record ---------------------------------------------

class ProdRuralSaida : public ItemSaidaPostagens {
protected:
  // FRural holds the exit's Funrural row, which the record is built from together with the header
  // and the company.
  TDAOFactory* FRural = nullptr;
  void SetUp() override {
    ItemSaidaPostagens::SetUp();
    // These values form the one combination in which the record applies: an eleven-digit
    // registration instead of a CNPJ, CAEPF kind 2 and legal nature 4120. The later tests break
    // them one at a time.
    Con().ExecSQL("update TEMPRESAS set BDCNPJEMP = '123.456.789-01', BDCODCLATRI = 21, BDTIPOCAEPF = 2, "
                  "BDCODNATJUR = '4120' where BDCODEMP = 7");
    FCab->Edit();
    FCab->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    FCab->FN("BDSERIE").SetAsString("1");
    FCab->FN("BDNUMDOCINI").SetAsString("77");
    FCab->FN("BDVALORNOTA").SetAsCurrency(Currency::Parse("1000"));
    // The buyer's number, filled into the extra column of the header query. It reaches the record
    // with its punctuation kept.
    FCab->FN("BDCNPJ").SetAsString("12.345.678/0001-90");
    FCab->Post();
    FRural = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbFunrural", "OKA_EMP_TMOVSAIFUNRURAL", 0,
                                 tpTable, "");
    FRural->CommandText("select first 0 * from OKA_EMP_TMOVSAIFUNRURAL");
    FRural->Append();
    FRural->FN("BDCODEMP").SetAsInteger(7);
    FRural->FN("BDCHAVE").SetAsInteger(15);
    // Indicator 3 lets the record through, while 6 is one of the cases that stop it.
    FRural->FN("BDORDEMINDCOM").SetAsInteger(3);
    // Three different amounts, so that a swap between the INSS, SENAR and GILRAT columns would
    // show in the statement's text.
    FRural->FN("BDVLRFUNRURAL").SetAsCurrency(Currency::Parse("12"));
    FRural->FN("BDVLRSENAR").SetAsCurrency(Currency::Parse("2"));
    FRural->FN("BDVLRGILRAT").SetAsCurrency(Currency::Parse("1"));
    FRural->Post();
  }
  // One save: the statements queued, then run.
  std::vector<std::string> Grava() {
    // A new queue for each save, so only the statements of this save are returned and run.
    TContabilizacaoMGR wContab(FItens, 100);
    FItens->pLancaProdRuralFolha(FRural, FCab, &wContab);
    FItens->pLancaProdRuralFolha(FRural, FCab, &wContab);  // the same exit again: nothing more
    // The statements are taken only after both calls, so a duplicate queued by the second one
    // would show in the count. Nothing has run against the database up to this point.
    const std::vector<std::string> w = wContab.GetInsert_Adicional();
    for (const auto& s : w) Con().ExecSQL(s);
    return w;
  }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
};

TEST_F(ProdRuralSaida, RecordWithItsLinkAndASecondSaveKeepsOneRow) {
  const auto w = Grava();
  // Delete of the old link, the payroll record, then the new link. The size is asserted because
  // the entries are indexed below.
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], "delete from TOL_OKA_EMP_TCOMERCNFPRODRURAL where bdcodemp = 7 and BDCHAVE_YK = 15;");
  // The record's key is generated during the save, so the test reads it back from the link and
  // builds the expected texts around it.
  const int64_t wChave = Valor("select BDCHAVE_RH from TOL_OKA_EMP_TCOMERCNFPRODRURAL where BDCODEMP = 7 and "
                               "BDCHAVE_YK = 15");
  // Reference 202403 follows from the issue date of 5 March 2024. In the column order INSS,
  // GILRAT, SENAR, the amounts 12, 1 and 2 come out as 12.00, 1.00, 2.00.
  EXPECT_EQ(w[1], "    UPDATE OR INSERT INTO HDW_EMP_TCOMERCNFPRODRURAL (BDCODEMP, BDCHAVE, BDREFNF, BDTPCOMERC, "
                  "BDCNPJADQ, BDSERIENF, BDNOTAFISCAL, BDEMISSAONF, BDVALNF,             BDPERCTERC, BDPERCFPASNF, "
                  "BDINSS, BDGILRAT, BDSENAR, BDTIPOLAN)     values (7," +
                      std::to_string(wChave) +
                      ",202403,'5','12.345.678/0001-90','1','77','2024-03-05',1000.00,0,0,12.00,1.00,2.00,100) "
                      "MATCHING (BDCODEMP, BDCHAVE);");
  // The link pairs the exit's key 15 with the record's key, which is how a later save finds the
  // same record again.
  EXPECT_EQ(w[2], " UPDATE OR INSERT INTO TOL_OKA_EMP_TCOMERCNFPRODRURAL (BDCODEMP, BDCHAVE_YK, BDCHAVE_RH) VALUES (7,15," +
                      std::to_string(wChave) + ") ");
  // Saved again with other values: the same record rewritten.
  FRural->Edit();
  // Only this amount changes, from 12 to 13, so the second save has something visible to rewrite.
  FRural->FN("BDVLRFUNRURAL").SetAsCurrency(Currency::Parse("13"));
  FRural->Post();
  Grava();
  EXPECT_EQ(Valor("select count(*) from HDW_EMP_TCOMERCNFPRODRURAL where BDCODEMP = 7"), 1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TCOMERCNFPRODRURAL where BDCODEMP = 7"), 1);
  // The key survives although each save deletes the link. The statements are only queued while the
  // key is settled, so the old link is still there to be read.
  EXPECT_EQ(Valor("select BDCHAVE from HDW_EMP_TCOMERCNFPRODRURAL where BDCODEMP = 7"), wChave);
  // Scaling by 100 compares the amount as a whole number: 13.00 becomes 1300.
  EXPECT_EQ(Valor("select cast(BDINSS * 100 as integer) from HDW_EMP_TCOMERCNFPRODRURAL where BDCODEMP = 7"), 1300);
}

TEST_F(ProdRuralSaida, OnlyTheLinkDeleteWhenTheRecordDoesNotApply) {
  // Each case breaks a single condition and leaves the other two as they should be for the record
  // to apply.
  struct {
    const char* Nome;
    const char* Empresa;  // update of TEMPRESAS
    int IndCom;
  } wCasos[] = {
      {"indicator 6", "BDCODNATJUR = '4120'", 6},
      {"legal nature", "BDCODNATJUR = '2062'", 3},
      {"CAEPF kind", "BDTIPOCAEPF = 1", 3},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    // Puts the company back into the state where the record applies, so a change made by the
    // previous case cannot be the reason for this result.
    Con().ExecSQL("update TEMPRESAS set BDCODNATJUR = '4120', BDTIPOCAEPF = 2 where BDCODEMP = 7");
    Con().ExecSQL(std::string("update TEMPRESAS set ") + c.Empresa + " where BDCODEMP = 7");
    FRural->Edit();
    FRural->FN("BDORDEMINDCOM").SetAsInteger(c.IndCom);
    FRural->Post();
    // The delete is queued even so. An exit that had a record and no longer qualifies thereby
    // loses its link.
    EXPECT_EQ(Grava(), (std::vector<std::string>{
                           "delete from TOL_OKA_EMP_TCOMERCNFPRODRURAL where bdcodemp = 7 and BDCHAVE_YK = 15;"}));
  }
  // A company registered by CNPJ, formatted or not: nothing at all.
  for (const char* wCNPJ : {"'12.345.678/0001-90'", "'12345678000190'"}) {
    // The company still has CAEPF kind 1 from the last case, which alone would queue the delete.
    // The empty result shows that registration by CNPJ ends the step before that, with or without
    // punctuation.
    Con().ExecSQL(std::string("update TEMPRESAS set BDCNPJEMP = ") + wCNPJ + " where BDCODEMP = 7");
    EXPECT_TRUE(Grava().empty()) << wCNPJ;
  }
}

}  // namespace item_saida_postagens_test
}  // namespace escrita
