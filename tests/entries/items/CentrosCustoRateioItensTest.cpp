// Taxes of an item posted through its apportionment, split over the cost-centre rows of the
// item's apportionment lines, on a copy of the template database: the rows fall on the side of the
// item's kind, their values add up to the tax to the cent, a side shared by two lines is shared by
// their values, and nothing is split while validating or when the company's cost-centre plan does
// not split taxes. In an import the rows are staged under the posting's provisional key.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"

using namespace escrita;

namespace CentrosCustoRateioItensTest_ {

using teste::Moeda;

// An incoming item manager whose rate-differential mark a test sets around a posting.
class TItemEntradaRateioCC_Teste : public TLancamentoItemEntradaMGR {
  KVT_CLASS(TItemEntradaRateioCC_Teste, TLancamentoItemEntradaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntradaMGR)
  static TItemEntradaRateioCC_Teste* CreateMgr(TComponent* prOwner) {
    return CriaMgrTabela<TItemEntradaRateioCC_Teste>(
        prOwner, LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
  }
  void MarcaDifAliq(bool prValor) { FDifAliq = prValor; }
};

class CentrosCustoRateioItens : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  void SetUp() override {
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    SQL("insert into TCENTROS (BDCODCENTRO, BDNOMCENTRO, BDRATEIOIMPOSTOS, BDRATEIORETENCOES) values (3, 'Plano', "
        "'TRUE', 'FALSE')");
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST, BDCODCENTROS) values (7, 202401, 3, "
        "4, 3)");
  }
  // The item's apportionment: line 1 with both accounts, its cost-centre rows 60 % and 40 % stored
  // without a side.
  TOKA_EMP_TMOVRATPADRAOMGR* Rateio(TOKA_EMP_TMOVRATPADRAOMGR* R) {
    TOKA_EMP_TMOVRATPADRAO& l = R->AdicionaLinha();
    l.BDCODEMP = 7;
    l.BDCHAVE = 15;
    l.BDORDEM = 1;
    l.BDORDEMRAT = 1;
    l.bddeb = 10;
    l.BDCRED = 20;
    l.BDVALOR = Moeda("100");
    TOKA_EMP_TMOVCCPADRAO_YKMGR* CC = R->GetOKA_EMP_TMOVRATCCPADRAO();
    int wTpCC = 11;
    for (const char* p : {"60", "40"}) {
      TOKA_EMP_TMOVCCPADRAO& c = CC->AdicionaLinha(3, '\0', Moeda(p));
      c.BDCODEMP = 7;
      c.BDCHAVE = 15;
      c.BDORDEM = 1;
      c.BDORDEMRAT = 1;
      c.BDCODTPCC = wTpCC++;
    }
    return R;
  }
  // The item row being edited (not saved: its postings are made by hand).
  void Linha(TLancamentoItemPadraoMGR* m) {
    m->CommandText("select * from " + m->GetTableNamePhysicist() + " where BDCODEMP = 7 and BDCHAVE = 15");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(7);
    m->FN("BDCHAVE").SetAsInteger(15);
    m->FN("BDORDEM").SetAsInteger(1);
    m->FN("BDVLRCONTAB").SetAsCurrency(Moeda("100"));
    m->SetDataLan(EncodeDate(2024, 3, 5));
    m->pCarregaDaoCadCC(202403);
  }
  static TConf_Online_Lista Contas() {
    TConf_Online_Lista c;
    c.wDebitoProv = 50;
    c.wCreditoProv = 51;
    c.wChave = 1;
    c.wFormulaBusca = "IMPOSTO";
    return c;
  }
  // Posts a T tax of the kind, writes the run and answers "account side value" of the cost-centre
  // rows of company 7.
  std::vector<std::string> Posta(TLancamentoItemPadraoMGR* m, int prHist, const char* prValor) {
    TConf_Online_Lista c = Contas();
    EXPECT_TRUE(m->ADDOnlineMov(TDC::T, &c, Moeda(prValor), EncodeDate(2024, 3, 5), "", m, prHist, false));
    m->Criar_Contabilizacao(100)->Contabilizar({});
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL("select BDCODTPCC, BDDEBCRED, BDVALOR from QNAB_EMPRESAS_TLANCC where "
                                           "BDCODEMP = 7 order by BDCHAVE, BDDEBCRED, BDCODTPCC"))
      w.push_back(std::to_string(l[0].AsInt64Def()) + " " + l[1].AsStringDef() + " " +
                  Currency::Parse(l[2].AsStringDef()).ToFixed(2, '.'));
    SQL("delete from QNAB_EMPRESAS_TLANCC");
    return w;
  }
};

}  // namespace CentrosCustoRateioItensTest_

using namespace CentrosCustoRateioItensTest_;

TEST_F(CentrosCustoRateioItens, ATaxIsSplitOverTheApportionmentsCostCentresOnTheKindsSideToTheCent) {
  using V = std::vector<std::string>;
  // Incoming: credit for the taxes, debit for the rate differential.
  auto* E = TItemEntradaRateioCC_Teste::CreateMgr(FDono.get());
  E->SetOKA_EMP_TMOVRATPADRAO(Rateio(TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), Con())));
  Linha(E);
  ASSERT_TRUE(E->TemCentroCustoRateio(E));
  EXPECT_EQ(Posta(E, thvLancEntr_ICMS, "10.01"), (V{"11 C 6.01", "12 C 4.00"}));
  E->MarcaDifAliq(true);
  EXPECT_EQ(Posta(E, thvLancEntr_DifAliq, "0.05"), (V{"11 D 0.03", "12 D 0.02"}));
  E->MarcaDifAliq(false);
  // The anticipation never reaches the cost centres.
  EXPECT_EQ(Posta(E, thvLancEntr_Antecipacao, "3"), V{});

  // Exits: debit.
  auto* S = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, false);
  S->SetOKA_EMP_TMOVRATPADRAO(Rateio(TOKA_EMP_TMOVRATSAIMGR::CreateMgr(FDono.get(), Con())));
  Linha(S);
  EXPECT_EQ(Posta(S, thvLancSaida_PIS, "1.65"), (V{"11 D 0.99", "12 D 0.66"}));

  // Received services: credit; the apportionment learns the service is not issued.
  auto* R = TOKA_EMP_TMOVRATSERMGR::CreateMgr(FDono.get(), Con());
  auto* J = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true, false);
  J->SetOKA_EMP_TMOVRATPADRAO(Rateio(R));
  Linha(J);
  EXPECT_EQ(Posta(J, thvLancServRec_ISS, "33.33"), (V{"11 C 20.00", "12 C 13.33"}));
  EXPECT_FALSE(R->GetEmitidoLanSer());
}

TEST_F(CentrosCustoRateioItens, TwoLinesOfOneSideShareTheTaxByTheirValues) {
  using V = std::vector<std::string>;
  auto* E = TItemEntradaRateioCC_Teste::CreateMgr(FDono.get());
  auto* R = Rateio(TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), Con()));
  // Line 1 now debits 70.00; line 2 debits 30.00 into one cost centre (side given: debit).
  R->Linhas()[0].BDCRED = 0;
  R->Linhas()[0].BDVALOR = Moeda("70");
  TOKA_EMP_TMOVRATPADRAO& l2 = R->AdicionaLinha();
  l2.BDCODEMP = 7;
  l2.BDCHAVE = 15;
  l2.BDORDEM = 1;
  l2.BDORDEMRAT = 2;
  l2.bddeb = 10;
  l2.BDVALOR = Moeda("30");
  TOKA_EMP_TMOVCCPADRAO& c = R->GetOKA_EMP_TMOVRATCCPADRAO()->AdicionaLinha(3, 'D', Moeda("100"));
  c.BDCODEMP = 7;
  c.BDCHAVE = 15;
  c.BDORDEM = 1;
  c.BDORDEMRAT = 2;
  c.BDCODTPCC = 13;
  E->SetOKA_EMP_TMOVRATPADRAO(R);
  Linha(E);
  E->MarcaDifAliq(true);
  // 10.00 of debit: 7.00 to line 1 (60/40), 3.00 to line 2; nothing on the credit side.
  EXPECT_EQ(Posta(E, thvLancEntr_DifAliq, "10"), (V{"11 D 4.20", "12 D 2.80", "13 D 3.00"}));
}

TEST_F(CentrosCustoRateioItens, NothingWhileValidatingOrWhenThePlanDoesNotSplitTaxes) {
  auto* E = TItemEntradaRateioCC_Teste::CreateMgr(FDono.get());
  E->SetOKA_EMP_TMOVRATPADRAO(Rateio(TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), Con())));
  Linha(E);
  TContabilizacaoMGR* C = E->Criar_Contabilizacao(100);
  const size_t n = C->GetInsert_Adicional().size();
  E->SetValidarLancamento(true);
  E->SetDadosCCRat(E, Moeda("10"), false);
  EXPECT_EQ(C->GetInsert_Adicional().size(), n);
  E->SetValidarLancamento(false);
  SQL("update TCENTROS set BDRATEIOIMPOSTOS = 'FALSE'");
  auto* F = TItemEntradaRateioCC_Teste::CreateMgr(FDono.get());
  F->SetOKA_EMP_TMOVRATPADRAO(E->GetOKA_EMP_TMOVRATPADRAO());
  Linha(F);
  F->SetDadosCCRat(F, Moeda("10"), false);
  EXPECT_EQ(F->Criar_Contabilizacao(100)->GetInsert_Adicional().size(), 0u);
  // The configured plan: the rows go to the run.
  SQL("update TCENTROS set BDRATEIOIMPOSTOS = 'TRUE'");
  auto* G = TItemEntradaRateioCC_Teste::CreateMgr(FDono.get());
  G->SetOKA_EMP_TMOVRATPADRAO(E->GetOKA_EMP_TMOVRATPADRAO());
  Linha(G);
  G->SetDadosCCRat(G, Moeda("10"), false);
  EXPECT_EQ(G->Criar_Contabilizacao(100)->GetInsert_Adicional().size(), 2u);
}
