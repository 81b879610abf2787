// The small grids of an import review: the key and orders of the first detail row shown above the
// grid.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/frames/uImportacao_Itens_Grid_Vinculado_YK.h"

namespace escrita {
namespace uImportacao_Itens_Grid_Vinculado_YKTest {

class GradesItens : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TSQLMGR> FDetalhe{TSQLMGR::CreateMgr(nullptr)};

  void Abre(const std::string& prSQL) { FDetalhe->CommandText(prSQL, eaOpen); }
};

TEST_F(GradesItens, AProductListShowsKeyItemAndProductOrderOfItsFirstRow) {
  std::unique_ptr<TfrImportacao_Itens_Grid_Vinculado_Produto_YK> wTela(
      CreateForm<TfrImportacao_Itens_Grid_Vinculado_Produto_YK>(nullptr));
  EXPECT_EQ(wTela->lbCHAVE->Caption(), "Chave:");
  EXPECT_EQ(wTela->lbORDEM->Caption(), "Ordem do item:");
  EXPECT_EQ(wTela->lbORDEMPRO->Caption(), "Ordem do produto:");
  EXPECT_FALSE(wTela->edORDEMPRO->Enabled());
  EXPECT_EQ(wTela->edCHAVE->TipoCodigoYK(), tcMovimentoServico);
  EXPECT_EQ(wTela->edORDEM->TipoCodigoYK(), tcMovimentoSaidaItens);
  EXPECT_EQ(wTela->edORDEMPRO->TipoCodigoYK(), tcMovProduto);

  Abre("select 7 as BDCHAVE, 2 as BDORDEM, 3 as BDORDEMPRO from rdb$database union all "
       "select 8, 9, 9 from rdb$database");
  FDetalhe->Next();
  wTela->SetListaObj({FDetalhe.get()});
  EXPECT_EQ(wTela->DAODetalhe(), FDetalhe.get());
  EXPECT_EQ(wTela->edCHAVE->Text(), "7");
  EXPECT_EQ(wTela->edORDEM->Text(), "2");
  EXPECT_EQ(wTela->edORDEMPRO->Text(), "3");

  // An empty detail leaves every edit empty, also after a list with rows.
  Abre("select 7 as BDCHAVE, 2 as BDORDEM, 3 as BDORDEMPRO from rdb$database where 1 = 0");
  wTela->SetListaObj({FDetalhe.get()});
  EXPECT_EQ(wTela->edCHAVE->Text(), "");
  EXPECT_EQ(wTela->edORDEM->Text(), "");
  EXPECT_EQ(wTela->edORDEMPRO->Text(), "");
}

TEST_F(GradesItens, TheOrderColumnFallsBackToTheItemOrder) {
  std::unique_ptr<TfrImportacao_Itens_Grid_Vinculado_Ordem_YK> wTela(
      CreateForm<TfrImportacao_Itens_Grid_Vinculado_Ordem_YK>(nullptr));
  EXPECT_EQ(wTela->CampoOrdem(), "BDORDEM");
  Abre("select 7 as BDCHAVE, 2 as BDORDEM, 5 as BDORDEMPAR from rdb$database");
  wTela->SetCampoOrdem("BDORDEMPAR");
  wTela->SetListaObj({FDetalhe.get()});
  EXPECT_EQ(wTela->edORDEM->Text(), "5");
  wTela->SetCampoOrdem("BDORDEMNAOHA");
  wTela->SetListaObj({FDetalhe.get()});
  EXPECT_EQ(wTela->edORDEM->Text(), "2");
  Abre("select 7 as BDCHAVE from rdb$database");
  wTela->SetListaObj({FDetalhe.get()});
  EXPECT_EQ(wTela->edORDEM->Text(), "0");
}

TEST_F(GradesItens, EachFrameShowsItsOwnOrder) {
  Abre("select 4 as BDCHAVE, 6 as BDORDEMIC, 8 as BDORDEMOBS, 10 as BDORDEMDOCECF, 12 as BDORDEMICMS "
       "from rdb$database");
  TEdit_Codigo_Search_KVT wEmpresa(nullptr);
  std::unique_ptr<TfrImportacao_Itens_Grid_Vinculado_InfCom_YK> wIC(
      CreateForm<TfrImportacao_Itens_Grid_Vinculado_InfCom_YK>(nullptr));
  wIC->SetListaObj({FDetalhe.get(), &wEmpresa});
  EXPECT_EQ(wIC->CodEmp(), &wEmpresa);
  EXPECT_EQ(wIC->edCHAVE->Text(), "4");
  EXPECT_EQ(wIC->edOrdemIC->Text(), "6");
  EXPECT_EQ(wIC->lbOrdemIC->Caption(), "Ordem inf. complementar:");
  std::unique_ptr<TfrImportacao_Itens_Grid_Vinculado_Obs_YK> wObs(
      CreateForm<TfrImportacao_Itens_Grid_Vinculado_Obs_YK>(nullptr));
  wObs->SetListaObj({FDetalhe.get()});
  EXPECT_EQ(wObs->edOrdemOBS->Text(), "8");
  EXPECT_EQ(wObs->edOrdemOBS->TipoCodigoYK(), tcObservacao);
  std::unique_ptr<TfrImportacao_Itens_Grid_Vinculado_OrdemDoc_YK> wDoc(
      CreateForm<TfrImportacao_Itens_Grid_Vinculado_OrdemDoc_YK>(nullptr));
  wDoc->SetListaObj({FDetalhe.get()});
  EXPECT_EQ(wDoc->edORDEMDOCECF->Text(), "10");
  // The ICMS order is shown by no column: only the key.
  std::unique_ptr<TfrImportacao_Itens_Grid_Vinculado_OrdemICMS_YK> wICMS(
      CreateForm<TfrImportacao_Itens_Grid_Vinculado_OrdemICMS_YK>(nullptr));
  wICMS->SetListaObj({FDetalhe.get()});
  EXPECT_EQ(wICMS->lbORDEMDOCECF->Caption(), "Ordem do ICMS:");
  EXPECT_EQ(wICMS->edCHAVE->Text(), "4");
  EXPECT_EQ(wICMS->edORDEMDOCECF->Text(), "");
  // The company edit freed first is forgotten.
  {
    auto* wOutra = new TEdit_Codigo_Search_KVT(nullptr);
    wIC->SetListaObj({FDetalhe.get(), wOutra});
    delete wOutra;
    EXPECT_EQ(wIC->CodEmp(), nullptr);
  }
}

}  // namespace uImportacao_Itens_Grid_Vinculado_YKTest
}  // namespace escrita
