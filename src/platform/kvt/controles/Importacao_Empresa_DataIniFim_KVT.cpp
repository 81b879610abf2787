#include "platform/kvt/controles/Importacao_Empresa_DataIniFim_KVT.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

TfrImportacao_Empresa_DataIniFim_KVT::TfrImportacao_Empresa_DataIniFim_KVT(TComponent* prOwner) : TForm(prOwner) {
  edCODEMP = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODEMP");
  edCODEMP->SetCodeType(tcEmpresas);
  edCODEMP->OnExit = [this](TComponent*) { edCODEMPExit(); };
  edDataIni = CriaControle<TEdit_Date_Padrao_KVT>(this, "edDataIni");
  edDataFim = CriaControle<TEdit_Date_Padrao_KVT>(this, "edDataFim");
  edArquivo = CriaControle<TEdit>(this, "edArquivo");
  spConfirmar = CriaControle<TBotaoBarra_KVT>(this, "spConfirmar");
  spConfirmar->OnClick = [this](TComponent*) { spConfirmarClick(); };
}

TImportacao_Empresa_DataIniFim_MGR* TfrImportacao_Empresa_DataIniFim_KVT::CriaImportacao(TComponent* prOwner) {
  return TImportacao_Empresa_DataIniFim_MGR::CriaDAO<TImportacao_Empresa_DataIniFim_MGR>(prOwner);
}

void TfrImportacao_Empresa_DataIniFim_KVT::FormCreate(TComponent* prSender) {
  if (FImportacao == nullptr) FImportacao = CriaImportacao(this);
  TForm::FormCreate(prSender);
}

void TfrImportacao_Empresa_DataIniFim_KVT::spConfirmarClick() {
  if (FImportacao == nullptr) return;
  FImportacao->SetCodEmp(edCODEMP->GetCodigo());
  FImportacao->SetDataIni(edDataIni->GetData());
  FImportacao->SetDataFim(edDataFim->GetData());
  FImportacao->SetArquivo(edArquivo->Text());
  FImportacao->Execute();
}

void TfrImportacao_Empresa_DataIniFim_KVT::edCODEMPExit() {
  edCODEMP->ExecutaSearch();
  edCODEMPAfterSearch();
}

}  // namespace escrita
