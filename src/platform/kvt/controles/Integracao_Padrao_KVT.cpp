#include "platform/kvt/controles/Integracao_Padrao_KVT.h"

#include <atomic>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

namespace escrita {

namespace Integracao_Padrao_KVT_ {
std::atomic<bool> gSequenciaAtiva{false};
}  // namespace Integracao_Padrao_KVT_

bool GetSequenciaRelatorioAtiva() { return Integracao_Padrao_KVT_::gSequenciaAtiva.load(); }

void SetSequenciaRelatorioAtiva(bool prAtiva) { Integracao_Padrao_KVT_::gSequenciaAtiva.store(prAtiva); }

TControl* ControleDono(TComponent* prComponente) {
  return prComponente ? dynamic_cast<TControl*>(prComponente->Owner()) : nullptr;
}

// ---- export manager ---------------------------------------------------------------------------

TIntegracao_Empresa_Padrao_KVT_MGR::~TIntegracao_Empresa_Padrao_KVT_MGR() {
  SetCodEmp(nullptr);
  SetArquivo(nullptr);
}

TIntegracao_Empresa_Padrao_KVT_MGR* TIntegracao_Empresa_Padrao_KVT_MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TIntegracao_Empresa_Padrao_KVT_MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable,
                                                     "");
}

bool TIntegracao_Empresa_Padrao_KVT_MGR::Inicializa() {
  const bool w = TSQLMGR::Inicializa();
  SetCodEmp(nullptr);
  SetArquivo(nullptr);
  return w;
}

void TIntegracao_Empresa_Padrao_KVT_MGR::SetCodEmp(TEdit_Codigo_Search_KVT* prEdit) {
  TrocaReferencia(this, FCodEmp, prEdit);
}

void TIntegracao_Empresa_Padrao_KVT_MGR::SetArquivo(TCustomEdit* prEdit) {
  TrocaReferencia(this, FArquivo, prEdit);
}

void TIntegracao_Empresa_Padrao_KVT_MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TSQLMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FCodEmp) FCodEmp = nullptr;
  if (prComponent == FArquivo) FArquivo = nullptr;
}

// ---- export screen ----------------------------------------------------------------------------

TfrIntegracao_Padrao::TfrIntegracao_Padrao(TComponent* prOwner) : TForm(prOwner) {
  spConfiguracaoTarefa = CriaControle<TBotaoBarra_KVT>(this, "spConfiguracaoTarefa");
  spConclusaoTarefa = CriaControle<TBotaoBarra_KVT>(this, "spConclusaoTarefa");
  spProtocolo = CriaControle<TBotaoBarra_KVT>(this, "spProtocolo");
}

TIntegracao_Empresa_Padrao_KVT_MGR* TfrIntegracao_Padrao::CriaExportacao(TComponent* prOwner) {
  return TIntegracao_Empresa_Padrao_KVT_MGR::CreateMgr(prOwner);
}

void TfrIntegracao_Padrao::FormCreate(TComponent* prSender) {
  if (FExportacao == nullptr) FExportacao = CriaExportacao(this);
  TForm::FormCreate(prSender);
}

// ---- export screen by company --------------------------------------------------------------------

TfrIntegracao_Empresa_Padrao_KVT::TfrIntegracao_Empresa_Padrao_KVT(TComponent* prOwner) : TfrIntegracao_Padrao(prOwner) {
  edCODEMP = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODEMP");
  edCODEMP->SetCodeType(tcEmpresas);
  edCODEMP->OnExit = [this](TComponent*) { edCODEMPExit(); };
  edArquivo = CriaControle<TEdit>(this, "edArquivo");
  spConfirmar = CriaControle<TBotaoBarra_KVT>(this, "spConfirmar");
  spConfirmar->OnClick = [this](TComponent*) { spConfirmarClick(); };
  spConfiguracaoRelatorio = CriaControle<TBotaoBarra_KVT>(this, "spConfiguracaoRelatorio");
  spConfiguracaoRelatorio->SetVisible(false);
  FInconsistenciasProprias = new TInconsistencias_KVT(this);
  SetInconsistencias(FInconsistenciasProprias);
}

void TfrIntegracao_Empresa_Padrao_KVT::FormCreate(TComponent* prSender) {
  TfrIntegracao_Padrao::FormCreate(prSender);
  if (FExportacao) {
    FExportacao->SetCodEmp(edCODEMP);
    FExportacao->SetArquivo(edArquivo);
  }
}

void TfrIntegracao_Empresa_Padrao_KVT::spConfirmarClick() {
  if (FExportacao) FExportacao->Execute();
}

void TfrIntegracao_Empresa_Padrao_KVT::edCODEMPExit() {
  edCODEMP->ExecutaSearch();
  edCODEMPAfterSearch();
}

void TfrIntegracao_Empresa_Padrao_KVT::SetInconsistencias(TInconsistencias_KVT* prLista) {
  TrocaReferencia(this, FInconsistencias, prLista ? prLista : FInconsistenciasProprias);
}

void TfrIntegracao_Empresa_Padrao_KVT::Notification(TComponent* prComponent, TOperation prOperation) {
  TfrIntegracao_Padrao::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FInconsistenciasProprias) FInconsistenciasProprias = nullptr;
  if (prComponent == FInconsistencias) FInconsistencias = FInconsistenciasProprias;
}

}  // namespace escrita
