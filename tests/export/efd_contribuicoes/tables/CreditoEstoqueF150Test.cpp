// The opening-stock credit of register F150 saved as the user saves it: its PIS and COFINS
// postings, replaced by a second save, removed with the row; the monthly report in time order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/tables/uOKA_EMP_TCREDESTOQF150DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace CreditoEstoqueF150Test_ {

class CreditoEstoqueF150 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  TConexaoBanco& C() { return FBanco.Conexao(); }

  void SetUp() override {
    teste::TCenarioLivros wCenario(C());  // company 7 with its on-line plan 1
    C().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV,"
                " BDCONTACREDPROV, BDCLASSIFBUSCA) values (951, 1, 'CREDESTPISINT', 1150, 4150, '03.001.000000006.A1')");
    C().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV,"
                " BDCONTACREDPROV, BDCLASSIFBUSCA) values (952, 1, 'CREDESTCOFINT', 1151, 4151, '03.001.000000006.A2')");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(C()));
    EXPECT_EQ(teste::DescreveOrfaos(teste::OrfaosDocumentos(C())), "");
  }
  // The row as the screen saves it (a new key from the server, or the row prChave again).
  int Grava(int prChave = 0) {
    auto* m = TOKA_EMP_TCREDESTOQF150MGR::CreateMgr(&FDono, true);
    const int wChave = prChave ? prChave : m->GetChaveServidor(7, 0, 1);
    m->CommandText("select * from OKA_EMP_TCREDESTOQF150 where BDCODEMP = 7 and BDCHAVE = " + std::to_string(wChave));
    if (m->IsEmpty()) {
      m->Append();
      m->SetCODEMP(7);
      m->SetCHAVE(wChave);
    } else {
      m->Edit();
    }
    m->SetREFINI(202401);
    m->SetREFFIN(202412);
    m->SetNAT_BC_CRED(1);
    m->SetVL_TOT_EST(Currency(73000.0));
    m->SetVL_BC_EST(Currency(73000.0));
    m->SetVL_BC_MEN_EST(Currency(6060.61));
    m->SetCODCSTPIS(50);
    m->SetALIQ_PIS(Currency(1.65));
    m->SetVL_CRED_PIS(Currency(100.0));
    m->SetCODCSTCOF(50);
    m->SetALIQ_COF(Currency(7.6));
    m->SetVL_CRED_COF(Currency(460.5));
    m->SetCHAVEPLANOONLINEPIS(951);
    m->SetCHAVEPLANOONLINECOF(952);
    m->Post();
    return wChave;
  }
  std::vector<std::string> Lancamentos() {
    std::vector<std::string> w;
    for (const auto& l : C().ConsultaSQL("select l.BDDEBITO, l.BDCREDITO, l.BDVALOR, l.BDDATA, l.BDCOMPL from"
                                         " QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TCREDESTOQF150 v on"
                                         " (v.BDCODEMP = l.BDCODEMP and v.BDCHAVE = l.BDCHAVE)"))
      w.push_back(l[0].AsStringDef() + " " + l[1].AsStringDef() + " " +
                  StringReplace(FormatFloat("0.00", l[2].AsFloat()), ",", ".", {rfReplaceAll}) + " " +
                  FormatDateTime("yyyy-mm-dd", l[3].AsDateTime()) + " " + l[4].AsStringDef());
    std::sort(w.begin(), w.end());
    return w;
  }
};

TEST_F(CreditoEstoqueF150, TwelveInstalmentsPostedOnceReplacedBySavingAgainAndRemovedWithTheRow) {
  const std::vector<std::string> wEsperados{
      "1150 4150 1200.00 2024-01-01 Crédito estoque de abertura - PIS ref. 01/2024 a 12/2024.",
      "1151 4151 5526.00 2024-01-01 Crédito estoque de abertura - Cofins ref. 01/2024 a 12/2024."};
  const int wChave = Grava();
  EXPECT_EQ(Lancamentos(), wEsperados);
  Grava(wChave);
  EXPECT_EQ(Lancamentos(), wEsperados);
  EXPECT_EQ(C().ValorSQL("select count(*) from QNAB_EMPRESAS_TLAN where BDDEBITO in (1150, 1151)").AsInt64Def(), 2);
  EXPECT_TRUE(teste::LivrosConferem(C()));
  C().ExecSQL("delete from OKA_EMP_TCREDESTOQF150 where BDCODEMP = 7 and BDCHAVE = " + std::to_string(wChave));
  EXPECT_EQ(C().ValorSQL("select count(*) from QNAB_EMPRESAS_TLAN where BDDEBITO in (1150, 1151)").AsInt64Def(), 0);
  EXPECT_EQ(C().ValorSQL("select count(*) from TOL_OKA_EMP_TCREDESTOQF150").AsInt64Def(), 0);
}

// 202411 to 202502 over a credit of 202401 to 202412: two lines, 12/2024 after 11/2024 and nothing
// of 2025; an empty company filter takes every company.
TEST_F(CreditoEstoqueF150, ReportListsTheCreditOncePerMonthInTimeOrder) {
  Grava();
  C().ExecSQL("insert into OKA_EMP_TCREDESTOQF150 (BDCODEMP, BDCHAVE, BDREFINI, BDREFFIN, BDVL_CRED_PIS)"
              " values (9, 1, 202412, 202511, 5)");
  TSQLRelCreditoEstoqueF150 r;
  r.SetDataIni(202411);
  r.SetDataFim(202502);
  std::vector<std::string> w;
  for (const auto& l : r.Execute(C())) w.push_back(std::to_string(l.CodEmp) + " " + l.RefIniFormat);
  EXPECT_EQ(w, (std::vector<std::string>{"7 11/2024", "7 12/2024", "9 12/2024", "9 01/2025", "9 02/2025"}));
  r.SetCodEmp({9});
  EXPECT_EQ(r.Execute(C()).size(), 3u);
  r.SetDataIni(202503);
  EXPECT_TRUE(r.Execute(C()).empty());
}

}  // namespace CreditoEstoqueF150Test_
}  // namespace escrita::contribuicoes
