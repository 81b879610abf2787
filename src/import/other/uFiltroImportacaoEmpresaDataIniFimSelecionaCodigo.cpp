#include "import/other/uFiltroImportacaoEmpresaDataIniFimSelecionaCodigo.h"

#include "platform/vcl/StdCtrls.h"

namespace escrita {

bool TFiltroImportacaoEmpresaDataIniFimSelecionaCodigoMGR::Inicializa() {
  TImportacao_Empresa_DataIniFim_MGR::Inicializa();
  FEditGeraCodigo = nullptr;
  return true;
}

TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK::TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK(
    TComponent* prOwner)
    : TfrImportacao_Empresa_DataIniFim_KVT(prOwner) {
  lbGeraCodigo = CriaRotulo(this, "lbGeraCodigo", "Geração do código:");
  cbGeraCodigo = CriaControle<TComboBox>(this, "cbGeraCodigo");
  // Only its items, never an empty choice.
  cbGeraCodigo->SetStyle(csDropDownList);
  cbGeraCodigo->Items()->Add("Manter o código do arquivo");
  cbGeraCodigo->Items()->Add("Gerar código sequencial");
  cbGeraCodigo->SetItemIndex(0);
}

TImportacao_Empresa_DataIniFim_MGR* TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK::CriaImportacao(
    TComponent* prOwner) {
  return TImportacao_Empresa_DataIniFim_MGR::CriaDAO<TFiltroImportacaoEmpresaDataIniFimSelecionaCodigoMGR>(prOwner);
}

void TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK::FormCreate(TComponent* prSender) {
  TfrImportacao_Empresa_DataIniFim_KVT::FormCreate(prSender);
  auto* m = dynamic_cast<TFiltroImportacaoEmpresaDataIniFimSelecionaCodigoMGR*>(FImportacao);
  if (!m)
    throw Exception("TfrImportacao_Empresa_DataIniFim_SelecionaCodigo_YK: a importação não é um "
                    "TFiltroImportacaoEmpresaDataIniFimSelecionaCodigoMGR.");
  m->SetEditGeraCodigo(cbGeraCodigo);
}

}  // namespace escrita
