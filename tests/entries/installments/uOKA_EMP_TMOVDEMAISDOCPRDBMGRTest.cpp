// Rural-producer data of other documents: the screen keeps a stored bank account when its edit is
// emptied, and the check of the producer's cash or bank account.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/installments/uOKA_EMP_TMOVDEMAISDOCPRDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class ProdutorRuralDemaisDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVDEMAISDOCPRMGR* FMgr = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (5, 'Venda')");
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDNAOCONTABILIZA) values (6, 'Outro', 'TRUE')");
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (1, 8, 'DEMDOCVOPAQUIOPE(5)', 10, 20)");
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (2, 8, 'DEMDOCVOPRECOPE(5)', 30, 40)");
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (3, 8, 'DEMDOCOOPAQUIOPE(5)', 50, null)");
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (4, 8, 'DEMDOCVOPAQUIOPE(6)', 10, 20)");
    Exec("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDCTACAIXAPR, BDCTABANCOPR) values (3, 20, 'TRUE', null)");
    Exec("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDCTACAIXAPR, BDCTABANCOPR) values (3, 30, 'FALSE', 'FALSE')");
    FMgr = TOKA_EMP_TMOVDEMAISDOCPRMGR::CreateMgr(FDono.get(), true);
  }
};

}  // namespace

TEST_F(ProdutorRuralDemaisDocumentos, CashOrBankAccountOfTheProducer) {
  struct TCaso { int Pgto; int Tipo; int Oper; bool Esperado; };
  const TCaso cCasos[] = {
      {0, 5, 1, true},   // acquisition: the credit account 20, a cash account
      {0, 5, 2, false},  // revenue: the debit account 30, neither cash nor bank
      {1, 5, 1, false},  // a term payment
      {2, 5, 1, false},  // no provisional credit account: the chart is not read
      {0, 6, 1, false},  // a document type not posted to accounting
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Pgto) + "/" + std::to_string(c.Tipo) + "/" + std::to_string(c.Oper));
    EXPECT_EQ(FMgr->VerificaContaPR(8, c.Pgto, c.Tipo, c.Oper, 3, 202403), c.Esperado);
  }
}

TEST_F(ProdutorRuralDemaisDocumentos, AnEmptiedBankAccountEditKeepsTheStoredAccount) {
  Exec("insert into OKA_EMP_TMOVDEMAISDOCPR (BDCODEMP, BDCHAVE, BDCTACOR, BDTIPDOC) values (1, 10, 77, 0)");
  auto* wConta = new TEdit(FDono.get());
  auto* wTipDoc = new TComboBox(FDono.get());
  wTipDoc->AddItem("Nota", nullptr);
  wTipDoc->AddItem("Recibo", nullptr);
  wTipDoc->SetItemIndex(1);
  FMgr->SetCTACOR_MGR(wConta);
  FMgr->SetTipDoc_MGR(wTipDoc);
  FMgr->Open();
  ASSERT_TRUE(FMgr->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  FMgr->Edit();
  FMgr->SetDados();
  FMgr->Post();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCTACOR from OKA_EMP_TMOVDEMAISDOCPR").AsInt64Def(), 77);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDTIPDOC from OKA_EMP_TMOVDEMAISDOCPR").AsInt64Def(), 1);
  FMgr->ExcluiLancamento(1, 10);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVDEMAISDOCPR").AsInt64Def(), 0);
}
