// PIS/COFINS totals of model 02 invoices (C300/C350): the account stored from the screen, the
// screen opened only for an entry being edited, the import structure and the exits' staged rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TC300350.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace totaisc300350_test {

// The first test saves through the screen's edits and reads the columns back with SQL. The second
// follows the opening of the screen, the bindings of an import and the commit of a session. Conta
// reads one number from the database, and nulls are checked separately with IsNull.
class TotaisC300350 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int64_t Conta(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
};

TEST_F(TotaisC300350, AccountFromTheScreenAndEmptyKey) {
  auto* m = TOKA_EMP_TC300350ENTMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(m->GetDataSetName(), "tbOKA_EMP_TC300350ENT");
  EXPECT_EQ(m->GetTypePost(), tpTable);
  auto* wEmp = new TEdit(FDono.get());
  auto* wChave = new TEdit(FDono.get());
  auto* wPlano = new TEdit_Codigo_Search_KVT(FDono.get());
  auto* wConta = new TEdit_Codigo_Search_KVT(FDono.get());
  auto* wPis = new TEdit_Numerico_Padrao_KVT(FDono.get());
  auto* wCof = new TEdit_Numerico_Padrao_KVT(FDono.get());
  wPlano->SetCodigoPlanoContas(3);
  // The account edit gets its chart of accounts from this master. The plan 3 expected below comes
  // from here, as no setter of the manager receives it.
  wConta->AddMasterControl(wPlano);
  m->setEditCODEMP(wEmp);
  m->setEditCHAVE(wChave);
  m->SetCODCTA_MGR(wConta);
  m->SetVLRTOTPIS_MGR(wPis);
  m->SetVLRTOTCOFINS_MGR(wCof);

  struct TCaso {
    const char* Chave;
    const char* Conta;
    bool Nula;
  };
  int wEmpresa = 0;
  // Account "0" and an empty account both leave the account and its plan null, as a pair. Account
  // "1234" stores 1234 with plan 3. The empty key of the second case is stored as 0.
  for (const TCaso& c : {TCaso{"7", "0", true}, TCaso{"", "", true}, TCaso{"9", "1234", false}}) {
    SCOPED_TRACE(c.Conta);
    // A new company number per case keeps the rows apart, and the queries find each row by it.
    wEmp->SetText(std::to_string(++wEmpresa));
    wChave->SetText(c.Chave);
    wConta->SetText(c.Conta);
    wPis->SetVale(Currency(1.65));
    wCof->SetVale(Currency(7.6));
    m->SetDados();
    m->Post();
    const std::string wOnde = " from OKA_EMP_TC300350ENT where BDCODEMP = " + std::to_string(wEmpresa);
    EXPECT_EQ(Conta("select BDCHAVE" + wOnde), std::string(c.Chave).empty() ? 0 : std::stoi(c.Chave));
    EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODTPLA" + wOnde).IsNull(), c.Nula);
    EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODPLAPADRAO" + wOnde).IsNull(), c.Nula);
    if (!c.Nula) {
      EXPECT_EQ(Conta("select BDCODPLAPADRAO" + wOnde), 3);
      EXPECT_EQ(Conta("select BDCODTPLA" + wOnde), 1234);
    }
    // Scaled to whole cents by the database, 1.65 becomes 165 and is compared without rounding
    // noise.
    EXPECT_EQ(Conta("select cast(BDVLRTOTPIS * 100 as integer)" + wOnde), 165);
  }
}

TEST_F(TotaisC300350, ScreenOnlyForAnEntryBeingEditedAndImportBindings) {
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrDadosSpedC300350", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* wEntrada = TOKA_EMP_TC300350ENTMGR::CreateMgr(FDono.get(), true);
  auto* m = TOKA_EMP_TC300350ENTMGR::CreateMgr(FDono.get(), true);
  // Of the three Show calls, this one has no owning entry and the last finds the entry cancelled.
  // The one made after Append is the single request expected.
  m->Show(nullptr);
  wEntrada->AddAggregateDAO(m);
  wEntrada->Append();
  m->Show(nullptr);
  EXPECT_EQ(wPedidos.size(), 1u);
  wEntrada->Cancel();
  m->Show(nullptr);
  EXPECT_EQ(wPedidos.size(), 1u);
  // The registered function holds a reference to the local wPedidos, so it must be taken out
  // before the test returns.
  TPackagesUtil::RegistraTela("TfrDadosSpedC300350", nullptr);

  auto* wImp = TOKA_EMP_TC300350SAIMGR::CreateMgr(FDono.get(), false, true);
  EXPECT_EQ(wImp->GetTypePost(), tpIntegracao);
  EXPECT_NE(wImp->FindField("bdDESCCTA"), nullptr);
  EXPECT_EQ(wImp->GetFieldsContainerName(), "FCC300");
  // The fourth flag moves the import from the plain table to the session's staging table.
  auto* wBulk = TOKA_EMP_TC300350SAIMGR::CreateMgr(FDono.get(), false, true, true);
  EXPECT_EQ(wBulk->GetTableName(), "TMP_OKA_EMP_TC300350SAI_TEMP");
  EXPECT_EQ(wBulk->GetPacketRecords(), 2000);
  EXPECT_TRUE(wBulk->GravaTemporarioNaBase());

  // The exits commit moves the staged totals under the exit's final key.
  FBanco.Conexao().ExecSQL(
      "insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (82, 1, 5, 9)");
  FBanco.Conexao().ExecSQL(
      "insert into TMP_OKA_EMP_TC300350SAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRTOTPIS) values (82, 1, 5, 2.5)");
  // The staged exit has key 5 and final key 9. The procedure writes the totals under 9 and empties
  // session 82 of the staging table.
  FBanco.Conexao().ExecSQL("execute procedure SP_COMMIT_IMP_SAIDA(82, 0, 0)");
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TC300350SAI where BDCODEMP = 1 and BDCHAVE = 9"), 1);
  EXPECT_EQ(Conta("select count(*) from TMP_OKA_EMP_TC300350SAI_TEMP where BDSESSAO = 82"), 0);
}

}  // namespace totaisc300350_test
