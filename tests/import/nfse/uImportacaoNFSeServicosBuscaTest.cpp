// What the code-search edit and the NFS-e import frame ask of the NFS-e import: the screen controls
// the import keeps, whether a city's ISS link names a layout, and the IPM complements' managers.

#include <gtest/gtest.h>

#include "import/nfse/uDadosMovSerIPMDBMGR.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "import/nfse/uImportacao_Empresa_NFSe_MGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uImportacaoNFSeServicosBuscaTest {

TEST(ImportacaoEmpresaNFSe, GuardaOsControlesDaTelaSemLiberaLos) {
  TComponent wTela(nullptr);
  auto* wEspecie = new TEdit(&wTela);
  auto* wTipo = new TComboBox(&wTela);
  auto* wProduto = new TEdit_Codigo_Search_KVT(&wTela);
  {
    TImportacao_Empresa_NFSe_MGR wMgr(nullptr);
    wMgr.Inicializa();
    wMgr.SetEspecie(wEspecie);
    wMgr.SetTipoLan(wTipo);
    wMgr.SetEditCodProdDefault(wProduto);
    EXPECT_EQ(wMgr.GetEspecie(), wEspecie);
    EXPECT_EQ(wMgr.GetTipoLan(), wTipo);
    EXPECT_EQ(wMgr.GetEditCodProdDefault(), wProduto);
    // A control freed by its screen is forgotten; Inicializa forgets the others.
    delete wTipo;
    EXPECT_EQ(wMgr.GetTipoLan(), nullptr);
    wMgr.Inicializa();
    EXPECT_EQ(wMgr.GetEspecie(), nullptr);
    EXPECT_EQ(wMgr.GetEditCodProdDefault(), nullptr);
    wMgr.SetEspecie(wEspecie);
  }
  // The screen's controls outlive the manager.
  EXPECT_EQ(wTela.ComponentCount(), 2);
  wEspecie->SetText("NFS");
  EXPECT_EQ(wEspecie->Text(), "NFS");
}

TEST(ImportacaoNFSe, CidadeExportaPeloLayoutDoVinculo) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS) values (4205407, 202001, 12)");
  c.ExecSQL("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS) values (4205407, 202401, 15)");
  EXPECT_TRUE(TImportacaoNFSeMGR::GetEmpresaExportaPorCidadeUF(12, 4205407));
  EXPECT_TRUE(TImportacaoNFSeMGR::GetEmpresaExportaPorCidadeUF(15, 4205407));
  EXPECT_FALSE(TImportacaoNFSeMGR::GetEmpresaExportaPorCidadeUF(13, 4205407));
  EXPECT_FALSE(TImportacaoNFSeMGR::GetEmpresaExportaPorCidadeUF(12, 4106902));
}

TEST(ComplementosIPM, GerentesDaEntradaEDosItens) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TTABSITTRIBIPM (BDCODSIT, BDCODSITEXP, BDABREVIACAO, BDDESCRICAO) values (1, '0', 'TI', 'Tributado integralmente')");
  TComponent wDono(nullptr);
  auto* i = TOKA_EMP_TMOVSERIPMMGR::CreateMgr(&wDono, true);
  EXPECT_EQ(i->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(i->GetDataSetName(), "tbOKA_EMP_TMOVSERIPM");
  i->CommandText("select * from OKA_EMP_TMOVSERIPM where 1 = 0");
  i->Append();
  i->FN("BDCODEMP").SetAsInteger(1);
  i->FN("BDCHAVE").SetAsInteger(5);
  i->FN("BDORDEM").SetAsInteger(1);
  i->SetCODSIT(Variant(1));
  i->SetTributaISS("TRUE");
  i->Post();
  // The search uses the query manager as the vehicle of its own statement over the registry.
  auto* q = TOKA_EMP_TMOVSERIPMMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(q->GetDataModuleName(), "dmYKEmpresaConsulta");
  q->CommandText("select * from OKA_BASE_TTABSITTRIBIPM where BDCODSIT = 1");
  EXPECT_EQ(q->FieldByName("BDABREVIACAO").AsString(), "TI");
  q->CommandText("select * from OKA_EMP_TMOVSERIPM");
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->GetTributaISS(), "TRUE");
  auto* h = TOKA_EMP_TMOVSERCABIPMMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(h->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(h->GetTableName(), "OKA_EMP_TMOVSERCABIPM");
}

}  // namespace uImportacaoNFSeServicosBuscaTest
}  // namespace escrita
