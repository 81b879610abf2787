// Import review screens: how each group's detail rows follow its headers, the keys of the staged
// tables, and the company's inconsistency actions applied before the import is confirmed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "support/BancoTeste.h"
#include "ui/frames/uImportacao_Padrao_TreeView_YK.h"

namespace escrita {
namespace uImportacao_Padrao_TreeView_YKTest {

using TCampos = std::vector<std::string>;

std::string Junta(const TCampos& prCampos) {
  std::string w;
  for (const auto& c : prCampos) w += (w.empty() ? "" : ";") + c;
  return w;
}

class RevisaoImportacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  std::unique_ptr<TfrImportacao_Padrao_Itens_TreeView_YK> FTela{
      CreateForm<TfrImportacao_Padrao_Itens_TreeView_YK>(nullptr)};

  // Selects a group of prGrupo with the header object prDAO and the detail object prDetalhe.
  void Seleciona(const std::string& prGrupo, TDAOFactory* prDAO, TDAOFactory* prDetalhe) {
    FTela->tvGrupos = {{prGrupo, prDAO, prDetalhe}};
    FTela->SelecionaGrupo(0);
  }
};

TEST_F(RevisaoImportacao, DetailRowsFollowTheirHeadersByTheKeyOfTheirKind) {
  auto* wSaidas = TLancamentoSaidaMGR::CreateMgr(&FDono, false, true);
  auto* wParcelas = TMovParSaiMGR::CreateMgr(&FDono, false, false, true);
  Seleciona("Lançamentos de saída", wSaidas, wParcelas);
  EXPECT_EQ(FTela->MasterSource(), wSaidas);
  EXPECT_EQ(FTela->MasterFields(), "BDCODEMP;BDCHAVE");
  EXPECT_EQ(FTela->IndexFieldNames(), "BDCODEMP;BDCHAVE;BDORDEMPAR");
  EXPECT_EQ(FTela->grGridItens->DataSet(), wParcelas);
  EXPECT_TRUE(FTela->grGridItens->Enabled());

  // An exit's kind under the entries' group is not one of the module's links: the base's.
  auto* wEntradas = TLancamentoEntradaMGR::CreateMgr(&FDono, false, true);
  Seleciona("Lançamentos de entrada", wEntradas, wParcelas);
  ASSERT_FALSE(wParcelas->GetPrimaryKeyFields().empty());
  EXPECT_EQ(FTela->IndexFieldNames(), Junta(wParcelas->GetPrimaryKeyFields()));
  EXPECT_EQ(FTela->MasterSource(), wEntradas);

  auto* wItens = TLancamentoItemSaidaMGR::CreateMgr(&FDono, false, true);
  Seleciona("Lançamentos de saída", wSaidas, wItens);
  EXPECT_EQ(FTela->IndexFieldNames(), "BDCODEMP;BDCHAVE;BDORDEM");

  // Totals by rate of the cash-register readings.
  auto* wReducoes = TOKA_EMP_TREDZMGR::CreateMGR(&FDono, false, true, false);
  auto* wAliquotas = TOKA_EMP_TREDZVARALIQMGR::CreateMgr(&FDono, false, true, false, false);
  Seleciona("MRC", wReducoes, wAliquotas);
  EXPECT_EQ(FTela->IndexFieldNames(), "BDCODEMP;BDCHAVE;BDORDEMICMS");

  // Products: linked products while the detail panel shows, the base's link otherwise.
  auto* wInfCom = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(&FDono, false, false, true);
  FTela->pnGridItens->SetVisible(false);
  Seleciona("Produtos", wSaidas, wInfCom);
  EXPECT_EQ(FTela->IndexFieldNames(), Junta(wInfCom->GetPrimaryKeyFields()));
  EXPECT_EQ(FTela->MasterFields(), "BDCODEMP;BDCHAVE");
  EXPECT_EQ(wSaidas->GetIndexFieldNamesProperty(), "BDNUMDOC;BDDESCPROD");
  FTela->pnGridItens->SetVisible(true);
  Seleciona("Produtos", wSaidas, wInfCom);
  EXPECT_EQ(FTela->IndexFieldNames(), "BDCODEMP;BDCODPROD;BDCODPRODVINC;BDORDEM");
  EXPECT_EQ(FTela->MasterFields(), "BDCODEMP;BDCODPROD;BDCODPRODVINC");

  // Kept aggregate selection: the detail rows follow no master, the order still applies.
  FTela->AtualizaDadosHugeFile();
  EXPECT_EQ(FTela->MasterSource(), nullptr);
  EXPECT_EQ(FTela->MasterFields(), "");
  EXPECT_FALSE(FTela->grGridItens->Enabled());
  EXPECT_EQ(FTela->grGridItens->DataSet(), nullptr);
  EXPECT_EQ(FTela->Atualizacoes(), 1);
  FTela->MantemSelecaoAgregado = true;
  Seleciona("Lançamentos de saída", wSaidas, wParcelas);
  EXPECT_EQ(FTela->MasterSource(), nullptr);
  EXPECT_EQ(FTela->IndexFieldNames(), "BDCODEMP;BDCHAVE;BDORDEMPAR");
}

TEST_F(RevisaoImportacao, StagedTablesAreKeyedByTheirKind) {
  struct TCaso {
    TDAOFactory* DAO;
    TCampos Chave;  // empty: the base's (the table's primary key)
  };
  const TCaso wCasos[] = {
      {TLancamentoSaidaMGR::CreateMgr(&FDono, false, true), {"BDCODEMP", "BDCHAVE"}},
      {TLancamentoItemSaidaMGR::CreateMgr(&FDono, false, true), {"BDCODEMP", "BDCHAVE", "BDORDEM"}},
      {TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(&FDono, false, false, true), {"BDCODEMP", "BDCHAVE", "BDORDEMIC"}},
      {TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(&FDono, false, false, true), {}},
      {TOKA_EMP_TREDZVARALIQMGR::CreateMgr(&FDono, false, true, false, false), {"BDCODEMP", "BDCHAVE", "BDORDEMICMS"}},
      {TMovParSaiMGR::CreateMgr(&FDono, false, false, true), {}},
  };
  for (const auto& c : wCasos) {
    const TCampos wEsperado = c.Chave.empty() ? c.DAO->GetPrimaryKeyFields() : c.Chave;
    ASSERT_FALSE(wEsperado.empty()) << c.DAO->ClassName();
    EXPECT_EQ(FTela->GetPKClientIntegracao(c.DAO), wEsperado) << c.DAO->ClassName();
  }
}

TEST_F(RevisaoImportacao, TheCompanysInconsistencyActionsReachTheImportBeforeItIsConfirmed) {
  auto* wPlano = TOKA_BASE_TACOESINCONSMGR::CreateMgr(&FDono, true);
  wPlano->Append();
  wPlano->FieldByName("BDCODPLANOINCONS").SetAsInteger(7);
  wPlano->SetDESCRICAO("Importação");
  wPlano->Post();
  FBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODPLANOINCONS) values (30, 'Com plano', 7)");
  FBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (31, 'Sem plano')");

  TEdit_Codigo_Search_KVT wEmpresa(nullptr);
  TUtilImportacao_Padrao_Treeview wUtil(nullptr);
  auto* wSaidas = TLancamentoSaidaMGR::CreateMgr(&FDono, false, true);
  wEmpresa.SetValor(30);
  FTela->SetCodEmp(&wEmpresa);
  FTela->SetUtil(&wUtil);
  FTela->SetListaObj({wSaidas, nullptr});
  EXPECT_EQ(wUtil.GetCodEmp(), 30);

  FTela->spImportacaoClick();
  ASSERT_EQ(FTela->GetAcoesInconsistencia()->RecordCount(), 1);
  EXPECT_EQ(FTela->GetAcoesInconsistencia()->CampoInteiro("BDCODPLANOINCONS"), 7);
  EXPECT_EQ(wSaidas->GetOKA_BASE_TACOESINCONSMGR(), FTela->GetAcoesInconsistencia());
  EXPECT_EQ(wUtil.GetEditCodEmp(), &wEmpresa);
  EXPECT_EQ(FTela->ImportacoesConfirmadas(), 1);

  // A company without a plan, or no company: plan 0, no options.
  for (int e : {31, 0}) {
    wEmpresa.SetText(e ? std::to_string(e) : "");
    FTela->spImportacaoClick();
    EXPECT_EQ(FTela->GetAcoesInconsistencia()->RecordCount(), 0) << e;
  }
  EXPECT_EQ(FTela->ImportacoesConfirmadas(), 3);
}

TEST(RevisaoImportacaoFoco, AfterTheWaitTheFocusedControlHasTheFocusWithoutItsExitHavingRun) {
  std::unique_ptr<TfrImportacao_Padrao_Itens_TreeView_YK> wTela(CreateForm<TfrImportacao_Padrao_Itens_TreeView_YK>(nullptr));
  wTela->Show();
  auto* wEdit = new TEdit(wTela.get());
  wEdit->SetParent(wTela.get());
  int wSaidas = 0, wEntradas = 0;
  wEdit->OnExit = [&](TComponent*) { ++wSaidas; };
  wEdit->OnEnter = [&](TComponent*) { ++wEntradas; };
  wEdit->SetFocus();
  wTela->EsperaFecharTela();
  EXPECT_TRUE(wEdit->Focused());
  EXPECT_EQ(wSaidas, 0);
  EXPECT_EQ(wEntradas, 2);
  // Its exit still runs on the next real exit.
  wTela->grGrid->SetFocus();
  EXPECT_EQ(wSaidas, 1);
}

TEST(RevisaoImportacaoSemItens, TheUtilityReceivesTheCompanyEditBeforeTheImport) {
  TfrImportacao_Padrao_TreeView_YK wTela(nullptr);
  TUtilImportacao_Padrao_Treeview wUtil(nullptr);
  {
    TEdit_Codigo_Search_KVT wEmpresa(nullptr);
    wTela.SetCodEmp(&wEmpresa);
    wTela.SetUtil(&wUtil);
    wTela.spImportacaoClick();
    EXPECT_EQ(wUtil.GetEditCodEmp(), &wEmpresa);
  }
  // The edit freed first is forgotten by both.
  EXPECT_EQ(wUtil.GetEditCodEmp(), nullptr);
  EXPECT_EQ(wTela.CodEmp(), nullptr);
}

}  // namespace uImportacao_Padrao_TreeView_YKTest
}  // namespace escrita
