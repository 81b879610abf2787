// Cost centres of the postings of an incoming item saved on a copy of the template database: the
// accounting value is split over the item's lines by their percentages; a tax only when the
// company's cost-centre plan splits taxes, on the opposite side of the lines; the anticipation and
// the destination DIFAL never.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"

using namespace escrita;

namespace CentrosCustoItemEntradaTest_ {

using teste::Moeda;

class CentrosCustoItemEntrada : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Conf(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
        "values (" + std::to_string(prChave) + ", 1, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
        std::to_string(prCred) + ")");
  }
  void SetUp() override {
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    SQL("insert into TCENTROS (BDCODCENTRO, BDNOMCENTRO, BDRATEIOIMPOSTOS, BDRATEIORETENCOES) values (3, 'Plano', "
        "'FALSE', 'FALSE')");
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST, BDCODCENTROS) values (7, 202401, 3, "
        "4, 3)");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '01')");
    Conf(1, "NATVLAN(1102000)", 10, 20);
    Conf(2, "NATVPIS(1102000)", 50, 51);
    // The item's lines: 60 % and 40 % of the debit.
    SQL("insert into OKA_EMP_TMOVCCENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, BDCODTPCC, BDPERCENTUAL, "
        "BDDEBCRED) values (7, 15, 1, 1, 3, 11, 60, 0)");
    SQL("insert into OKA_EMP_TMOVCCENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, BDCODTPCC, BDPERCENTUAL, "
        "BDDEBCRED) values (7, 15, 1, 2, 3, 12, 40, 0)");
    H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, false);
    H->Append();
    H->SetCODEMP(7);
    H->SetCHAVE(15);
    H->FN("BDCONDPGTO").SetAsInteger(0);
    H->Post();
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
    I->SetDataLan(EncodeDate(2024, 3, 5));
    I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
  }
  void Item(const char* prValor, const char* prPIS) {
    I->Append();
    I->SetCODEMP(7);
    I->SetCHAVE(15);
    I->SetORDEM(1);
    I->SetCODNAT(1102000);
    I->SetVLRCONTAB(Moeda(prValor));
    I->SetVLRPIS(Moeda(prPIS));
    I->Post();
  }
  // "account side value" of each cost-centre row, by posting value and account.
  std::vector<std::string> Rateio() {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select C.BDCODTPCC, C.BDDEBCRED, C.BDVALOR, L.BDVALOR from QNAB_EMPRESAS_TLANCC C join QNAB_EMPRESAS_TLAN "
             "L on (L.BDCODEMP = C.BDCODEMP and L.BDCHAVE = C.BDCHAVE) where C.BDCODEMP = 7 order by L.BDVALOR desc, "
             "C.BDCODTPCC"))
      w.push_back(Currency::Parse(l[3].AsStringDef()).ToFixed(2, '.') + ": " + std::to_string(l[0].AsInt64Def()) +
                  " " + l[1].AsStringDef() + " " + Currency::Parse(l[2].AsStringDef()).ToFixed(2, '.'));
    return w;
  }
};

}  // namespace CentrosCustoItemEntradaTest_

using namespace CentrosCustoItemEntradaTest_;

TEST_F(CentrosCustoItemEntrada, TheValueIsSplitOverTheItemsLinesAndATaxOnlyWhenThePlanSplitsTaxes) {
  using V = std::vector<std::string>;
  ASSERT_NE(I->GetOKA_EMP_TMOVCCENT(), nullptr);
  Item("100", "1.65");
  EXPECT_EQ(Rateio(), (V{"100.00: 11 D 60.00", "100.00: 12 D 40.00"}));
  // The plan splits taxes: the PIS goes to the opposite side of the lines; saved again, the
  // postings and their splits are replaced.
  SQL("update TCENTROS set BDRATEIOIMPOSTOS = 'TRUE' where BDCODCENTRO = 3");
  auto* J = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
  J->SetDataLan(EncodeDate(2024, 3, 5));
  J->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
  J->Edit();
  J->SetVLRCONTAB(Moeda("200"));
  J->Post();
  EXPECT_EQ(Rateio(), (V{"200.00: 11 D 120.00", "200.00: 12 D 80.00", "1.65: 11 C 0.99", "1.65: 12 C 0.66"}));
}

// An imported incoming item: the value posting is staged with its cost-centre rows in the fourth
// place of the on-line list; a tax without the company's cost-centre configuration, the
// anticipation and the destination DIFAL get none.
TEST(CentrosCustoItemEntradaImportacao, StagedPostingsTakeTheItemsCostCentresByOperation) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
  c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
  c.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
  TComponent wDono(nullptr);
  auto* m = TLancamentoItemEntradaMGR::CreateMgr(&wDono, true, true);
  ASSERT_GE(m->FListaDAOOnLine.size(), 4u);
  TDAOFactory* wStaged = m->FListaDAOOnLine[3];
  ASSERT_NE(wStaged, nullptr);
  EXPECT_TRUE(wStaged->InheritsFrom("TQNAB_EMPRESAS_TLCC"));
  m->SetDataLan(EncodeDate(2024, 3, 5));
  m->Append();
  m->FN("BDCODEMP").SetAsInteger(7);
  m->FN("BDCHAVE").SetAsInteger(15);
  m->FN("BDORDEM").SetAsInteger(1);
  m->FN("BDCODNAT").SetAsInteger(1102000);
  m->FN("BDVLRCONTAB").SetAsCurrency(Moeda("100"));
  m->Post();
  auto* CC = TOKA_EMP_TMOVCCENTMGR::CreateMgr(&wDono);
  CC->SetEmpresa(7);
  CC->SetBDChave(15);
  CC->SetBDOrdem(1);
  auto& l = CC->AdicionaLinha(4, 'D', Moeda("100"));
  l.BDCODEMP = 7;
  l.BDCHAVE = 15;
  l.BDORDEM = 1;
  m->SetOKA_EMP_TMOVCCENT(CC);
  TConf_Online_Lista wLista;
  wLista.wDebitoProv = 10;
  wLista.wCreditoProv = 20;
  wLista.wChave = 1;
  wLista.wFormulaBusca = "ENT";
  ASSERT_TRUE(m->ADDOnlineMov(TDC::T, &wLista, Moeda("100"), EncodeDate(2024, 3, 5), "TOL_OKA_EMP_TMOVENT", m,
                              thvLancEntr_ValCont, true));
  const int wQtd = wStaged->RecordCount();
  EXPECT_GT(wQtd, 0);
  wStaged->First();
  EXPECT_EQ(wStaged->FN("BDCHAVE").AsInteger(), m->GetChaveContabilidade());
  for (int wHist : {static_cast<int>(thvLancEntr_ICMS), static_cast<int>(thvLancEntr_Difal_UF_Destino),
                    static_cast<int>(thvLancEntr_Antecipacao)}) {
    ASSERT_TRUE(m->ADDOnlineMov(TDC::T, &wLista, Moeda("5"), EncodeDate(2024, 3, 5), "TOL_OKA_EMP_TMOVENT", m, wHist,
                                false));
    EXPECT_EQ(wStaged->RecordCount(), wQtd) << wHist;
  }
}
