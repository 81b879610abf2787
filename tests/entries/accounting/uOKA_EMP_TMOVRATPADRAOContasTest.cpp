// Account lookup of apportionment lines: nature formulas with the item's nature, the missing-account
// messages by kind, the withheld amounts the lines take and the check of the user's lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace rat_padrao_contas_test {

// Checks how an apportionment manager finds accounts, filters withheld amounts and compares the
// user's lines with the configured postings. A small subclass names the table of lines, and the
// fixture prepares one manager for company 1, entry 9, item 1 and nature 5102 on term. The tests
// add the configuration rows they need, call the manager and read its findings from FLista. The
// list has to be attached before the lookups, since the messages are collected there.
class RateioContasTeste_C30 : public TOKA_EMP_TMOVRATPADRAOMGR {
public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATENT"; }
};

class RateioContas_C30 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TInconsistencias_KVT* FLista = new TInconsistencias_KVT(FDono.get());
  // Built from FDono and FBanco, so both have to be declared above it.
  RateioContasTeste_C30* FMgr = new RateioContasTeste_C30(FDono.get(), FBanco.Conexao());
  TDateTime FData = EncodeDate(2024, 3, 10);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Conta(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (" + std::to_string(prChave) + ", 8, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
         std::to_string(prCred) + ")");
  }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 8)");
    FMgr->SetEntrada(1, 9, 1, 5102, 1);
    FMgr->SetDataLan(FData);
    FMgr->SetInconsistenciasItens(FLista);
    // No configuration row exists yet, and the tests still count the list from zero, so this call
    // must not report the missing accounts.
    FMgr->GetPreRateio(false);
  }
};

TEST_F(RateioContas_C30, NatureFormulasCarryThePaymentConditionAndTheItemsNature) {
  struct Caso {
    TTipoOnlineNat Tipo;
    int Cond;
    const char* Formula;
  };
  // The condition picks the letter after NAT: 1 gives P, 0 gives V and 2 gives O, so ttoICMS with
  // 2 becomes NATOICMS(5102). The condition passed here counts, not the 1 set in SetUp. ttoRETPIS
  // has no nature formula and gives an empty string.
  for (const Caso& c : {Caso{ttoLan, 1, "NATPLAN(5102)"}, Caso{ttoLan, 0, "NATVLAN(5102)"},
                        Caso{ttoICMS, 2, "NATOICMS(5102)"}, Caso{ttoDESCNAT, 1, "NATPDESC(5102)"},
                        Caso{ttoISS, 0, "NATVISS(5102)"}, Caso{ttoRETPIS, 1, ""}})
    EXPECT_EQ(FMgr->GetFormulaNatureza(c.Tipo, c.Cond), c.Formula) << c.Formula;
  Conta(1, "NATPLAN(5102)", 10, 20);
  // The main posting is looked up under the nature formula whatever formula the caller names.
  const TConf_Online_Lista l = FMgr->GetContas("ENT", ttoLan, 1, FData);
  EXPECT_EQ(l.wDebitoProv, 10);
  EXPECT_EQ(l.wCreditoProv, 20);
  EXPECT_EQ(FLista->Count(), 0);
}

TEST_F(RateioContas_C30, TheMainPostingNeedsBothAccountsAWithholdingOne) {
  Conta(1, "NATPLAN(5102)", 10, 0);
  Conta(2, "ENTRETPIS", 0, 30);
  // Debit is 0 and credit 30: one account is enough for a withholding, so the list stays empty.
  // The main posting below has debit 10 and credit 0 and is reported.
  FMgr->GetContas("ENTRETPIS", ttoRETPIS, 1, FData);
  EXPECT_EQ(FLista->Count(), 0);
  FMgr->GetContas("", ttoLan, 1, FData);
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem,
            " Conta(s) do \" Lancamento principal\" não informada(s) para configuração do plano on-line da empresa");
  FMgr->GetContas("ENTRETCOF", ttoRETCOF, 1, FData);  // nothing configured
  ASSERT_EQ(FLista->Count(), 2);
  EXPECT_EQ(FLista->Items(1).FMensagem,
            " Conta(s) do \"retenção Cofins\" não informada(s) para configuração do plano on-line da empresa");
}

TEST_F(RateioContas_C30, WithholdingsOnThePaymentRegimeAreNotTakenOnTermEntries) {
  FMgr->SetTipoApuracaoRet(1);
  // The first, fourth and fifth values are PIS, IR and ISS. With regime 1 on a term entry the PIS
  // of 10 reads back as zero.
  FMgr->SetValoresRet(Currency(10), Currency(20), Currency(5), Currency(15), Currency(7));
  EXPECT_EQ(FMgr->GetRetPIS(), Currency());
  EXPECT_EQ(FMgr->GetRetCOFINS(), Currency());
  EXPECT_EQ(FMgr->GetRetCS(), Currency());
  EXPECT_EQ(FMgr->GetRetIR(), Currency(15));  // IR follows its own regime, at the entry here
  EXPECT_EQ(FMgr->GetRetISS(), Currency(7));
  FMgr->SetTipoApuracaoRetIR(1);
  // The amounts are passed again after the change, so the test does not depend on earlier ones
  // being recalculated.
  FMgr->SetValoresRet(Currency(10), Currency(20), Currency(5), Currency(15), Currency(7));
  EXPECT_EQ(FMgr->GetRetIR(), Currency());
  // A cash entry of the same company takes them.
  FMgr->SetEntrada(1, 9, 1, 5102, 0);
  FMgr->SetValoresRet(Currency(10), Currency(20), Currency(5), Currency(15), Currency(7));
  EXPECT_EQ(FMgr->GetRetPIS(), Currency(10));
  EXPECT_EQ(FMgr->GetRetIR(), Currency(15));
}

TEST_F(RateioContas_C30, UserDebitLinesThatDoNotReachTheConfigurationsTotalAreReported) {
  Conta(1, "NATPLAN(5102)", 10, 20);
  const TConf_Online_Lista l = FMgr->GetContas("", ttoLan, 1, FData);
  FMgr->GetPreRateio(true);
  // Both sides are configured at 100. The user's lines below give debit 90 on account 10 and
  // credit 100 on account 20, so just the debit side differs and one message results.
  FMgr->SetLanPreRateio('D', l, Currency(100), FData, true);
  FMgr->SetLanPreRateio('C', l, Currency(100), FData, true);
  auto& d = FMgr->AdicionaLinha();
  d.bddeb = 10;
  d.BDVALOR = Currency(90);
  auto& c = FMgr->AdicionaLinha();
  c.BDCRED = 20;
  c.BDVALOR = Currency(100);
  FMgr->ValidateOK();
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem, "Valor contábil não confere com tela de multiplos lançamentos");
}

}  // namespace rat_padrao_contas_test
}  // namespace escrita
