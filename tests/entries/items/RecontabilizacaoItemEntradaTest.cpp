// The postings of an incoming item in a re-accounting, from the row of the re-accounting query:
// the accounting value with the discount and the withholdings (never for the partnership
// company), the tax families chosen, nothing for a cancelled note. On save, the presumed credit of
// the company's DIME configuration reverses the ICMS. The down payment of the entry is handed to its
// installments' payment manager.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace RecontabilizacaoItemEntradaTest_ {

// An incoming item manager that records each posting instead of writing it.
class TItemEntradaRecontabiliza_Teste : public TLancamentoItemEntradaMGR {
  KVT_CLASS(TItemEntradaRecontabiliza_Teste, TLancamentoItemEntradaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntradaMGR)
  using TLancamentoItemEntradaMGR::EntradaParcela;
  std::vector<std::string> FLancamentos;
  std::vector<std::string> FContas;  // "formula debit/credit" of each posting
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor, TDateTime, const std::string&,
                    TDAOFactory*, int, bool prPorSCP) override {
    FContas.push_back(prContas->wFormulaBusca + " " + std::to_string(prContas->wDebitoProv) + "/" +
                      std::to_string(prContas->wCreditoProv));
    const char* wLado = prDC == TDC::D ? "D" : prDC == TDC::C ? "C" : "T";
    FLancamentos.push_back(std::string(wLado) + " " + prValor.ToFixed(2, '.') + " " + prContas->wFormulaBusca +
                           (prPorSCP ? " SCP" : ""));
    return true;
  }
};

class RecontabilizacaoItemEntrada : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TSQLMGR> FRetencao{TSQLMGR::CreateMgr(nullptr)};
  TItemEntradaRecontabiliza_Teste* I = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Conf(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
        "values (" + std::to_string(prChave) + ", 1, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
        std::to_string(prCred) + ")");
  }
  void SetUp() override {
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '01')");
    Conf(1, "NATVLAN(1102000)", 10, 20);
    Conf(2, "ENTDESC", 30, 31);
    Conf(3, "ENTRETPIS", 40, 41);
    Conf(4, "NATVPIS(1102000)", 50, 51);
    Conf(5, "NATVICMS(1102000)", 60, 61);
    I = CriaMgrTabela<TItemEntradaRecontabiliza_Teste>(
        FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
    I->SetDataLan(EncodeDate(2024, 3, 5));
    I->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
    FRetencao->CommandText("select cast(0.65 as numeric(18,4)) as BDVLRPIS from rdb$database");
    I->SetRetencaoPadraoMGR(FRetencao.get());
  }
  // The row of the re-accounting query: item 1 of entry 15 with the header's discount.
  void Linha(int prSituacao, const char* prPIS = "0", const char* prICMS = "0") {
    I->CommandText(std::string("select 7 as BDCODEMP, 15 as BDCHAVE, 1 as BDORDEM, 1102000 as BDCODNAT, 0 as "
                               "BDCODSCP, cast(100 as numeric(18,4)) as BDVLRCONTAB, cast(0 as numeric(18,4)) as "
                               "BDDESCONTO, cast(10 as numeric(18,4)) as BDDESCONTONOTA, cast(") +
                   prPIS + " as numeric(18,4)) as BDVLRPIS, cast(" + prICMS +
                   " as numeric(18,4)) as BDVLRICMS, 0 as BDCONDPGTO, " + std::to_string(prSituacao) +
                   " as BDCODSITNF from RDB$DATABASE");
  }
};

}  // namespace RecontabilizacaoItemEntradaTest_

using namespace RecontabilizacaoItemEntradaTest_;

// The value, discount and withholdings go by the item's partnership when it has one, as on a save.
TEST_F(RecontabilizacaoItemEntrada, TheSamePostingsAsOnSaveByThePartnershipCompanyToo) {
  using V = std::vector<std::string>;
  Linha(0);
  I->GetInsertsOnlineRecontabilizacao(true, TTipoRecontabiliza{}, false);
  EXPECT_EQ(I->FLancamentos, (V{"D 110.00 NATVLAN(1102000) SCP", "C 99.35 NATVLAN(1102000) SCP",
                                "C 10.00 ENTDESC SCP", "C 0.65 ENTRETPIS SCP"}));
  // Another item of the entry: neither the discount nor the withholdings again.
  I->FLancamentos.clear();
  I->GetInsertsOnlineRecontabilizacao(false, TTipoRecontabiliza{}, false);
  EXPECT_EQ(I->FLancamentos, (V{"T 100.00 NATVLAN(1102000) SCP"}));
}

TEST_F(RecontabilizacaoItemEntrada, OnlyTheChosenFamiliesAndNothingForACancelledNote) {
  using V = std::vector<std::string>;
  Linha(0, "1.65", "12");
  TTipoRecontabiliza wEscolhas;
  wEscolhas.DadosLan = false;
  wEscolhas.ICMS = false;
  I->GetInsertsOnlineRecontabilizacao(true, wEscolhas, false);
  EXPECT_EQ(I->FLancamentos, (V{"T 1.65 NATVPIS(1102000) SCP"}));
  I->FLancamentos.clear();
  wEscolhas = TTipoRecontabiliza{};
  wEscolhas.DadosLan = false;
  wEscolhas.Pis = false;
  I->GetInsertsOnlineRecontabilizacao(true, wEscolhas, false);
  EXPECT_EQ(I->FLancamentos, (V{"T 12.00 NATVICMS(1102000)"}));
  // A company taxed form 1 with enrolment 3: on save PIS goes with returns only; re-accounted, it goes.
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr));
  wEmpresa->CommandText("select 7 as BDCODEMP, 1 as BDFORMATRIBUTACAO, 3 as BDCODENQFED from RDB$DATABASE");
  I->SetDaoEmpresa(wEmpresa.get());
  I->FLancamentos.clear();
  wEscolhas = TTipoRecontabiliza{};
  wEscolhas.DadosLan = false;
  wEscolhas.ICMS = false;
  I->GetInsertsOnlineRecontabilizacao(true, wEscolhas, false);
  EXPECT_EQ(I->FLancamentos, (V{"T 1.65 NATVPIS(1102000) SCP"}));
  I->SetDaoEmpresa(nullptr);
  // Cancelled: nothing at all.
  Linha(2, "1.65", "12");
  I->FLancamentos.clear();
  I->GetInsertsOnlineRecontabilizacao(true, TTipoRecontabiliza{}, false);
  EXPECT_TRUE(I->FLancamentos.empty());
}

TEST_F(RecontabilizacaoItemEntrada, OnSaveThePresumedCreditOfTheDimeConfigurationReversesTheIcms) {
  using V = std::vector<std::string>;
  Conf(6, "NATVCREDPRESUMIDO(1102000)", 70, 71);
  SQL("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDCREDITOPRESUMIDO) values (4, 'TRUE')");
  SQL("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDCREDITOPRESUMIDO) values (5, 'FALSE')");
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr));
  I->SetDaoEmpresa(wEmpresa.get());
  FRetencao->CommandText("select cast(0 as numeric(18,4)) as BDVLRPIS from rdb$database");
  Linha(0, "0", "12");
  struct {
    const char* Configuracao;
    V Contas;
  } wCasos[] = {
      {"4", {"NATVLAN(1102000) 10/20", "NATVICMS(1102000) 60/61", "NATVCREDPRESUMIDO(1102000) 70/60"}},
      {"5", {"NATVLAN(1102000) 10/20", "NATVICMS(1102000) 60/61"}},
      {"null", {"NATVLAN(1102000) 10/20", "NATVICMS(1102000) 60/61"}},
  };
  for (const auto& c : wCasos) {
    wEmpresa->CommandText(std::string("select 7 as BDCODEMP, cast(") + c.Configuracao +
                          " as integer) as BDCODCONFDIMESC from RDB$DATABASE");
    I->FContas.clear();
    I->GetInsertsOnline(nullptr, false, false);
    EXPECT_EQ(I->FContas, c.Contas) << c.Configuracao;
  }
  // Without a debit account in the presumed credit's list nothing is reversed.
  SQL("update TCONF_CONTAS_ONLINE set BDCONTADEBPROV = null where BDCHAVE = 6");
  wEmpresa->CommandText("select 7 as BDCODEMP, 4 as BDCODCONFDIMESC from RDB$DATABASE");
  I->FContas.clear();
  I->GetInsertsOnline(nullptr, false, false);
  EXPECT_EQ(I->FContas, (V{"NATVLAN(1102000) 10/20", "NATVICMS(1102000) 60/61"}));
  I->SetDaoEmpresa(nullptr);
}

TEST_F(RecontabilizacaoItemEntrada, TheDownPaymentOfTheEntryIsHandedToItsInstallmentsPaymentManager) {
  Conf(6, "ENTPARENT", 80, 81);
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, false);
  H->Append();
  H->SetCODEMP(7);
  H->SetCHAVE(15);
  H->Post();
  auto* P = TMovParEntMGR::CreateMgr(H, true, true);
  auto* G = TMovParPgtoEntMGR::CreateMgr(P, true, true);
  P->Append();
  P->FN("BDCODEMP").SetAsInteger(7);
  P->FN("BDCHAVE").SetAsInteger(15);
  P->FN("BDORDEMPAR").SetAsInteger(1);
  P->FN("BDPARCELAPAR").SetAsInteger(1);
  P->Post();
  auto* E = CriaMgrTabela<TItemEntradaRecontabiliza_Teste>(
      H, LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
  E->SetDataLan(EncodeDate(2024, 3, 5));
  E->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
  E->CommandText("select 7 as BDCODEMP, 15 as BDCHAVE, 1 as BDORDEM, 1102000 as BDCODNAT, cast(100 as numeric(18,4)) "
                 "as BDVLRCONTAB, 0 as BDCODSITNF from RDB$DATABASE");
  // The first installment is not a down payment: nothing is handed.
  E->EntradaParcela(nullptr, false);
  EXPECT_EQ(G->GetCodNatureza(), 0);
  EXPECT_EQ(G->GetContas(), nullptr);
  P->Edit();
  P->FN("BDPARCELAPAR").SetAsInteger(0);
  P->Post();
  // A re-accounting hands the nature, the accounts and the orders, not the participant or the kinds.
  E->EntradaParcela(nullptr, true);
  EXPECT_EQ(G->GetCodNatureza(), 1102000);
  ASSERT_NE(G->GetContas(), nullptr);
  EXPECT_EQ(G->GetContas()->wDebitoProv, 80);
  EXPECT_EQ(G->GetChave(), 15);
  EXPECT_EQ(G->GetOrdemPar(), 1);
  EXPECT_EQ(G->GetOrdemPgto(), 1);
  EXPECT_EQ(G->GetTIPOMOVIMENTOPAGAMENTO_MGR(), tmpNenhum);
  // On save the movement kinds too.
  E->GetInsertsOnline(nullptr, true, false);
  EXPECT_EQ(G->GetTIPOMOVIMENTO_MGR(), tmEntradas);
  EXPECT_EQ(G->GetTIPOMOVIMENTOPAGAMENTO_MGR(), tmpEntradaParcela);
}
