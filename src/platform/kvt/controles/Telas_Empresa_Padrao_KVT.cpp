#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ApuracaoPadraoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

// ---- assessment screen ------------------------------------------------------------------------

TfrApuracao_Empresa_Padrao_KVT::TfrApuracao_Empresa_Padrao_KVT(TComponent* prOwner) : TForm(prOwner) {
  edCODEMP = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODEMP");
  edCODEMP->SetCodeType(tcEmpresas);
  edCODEMP->OnExit = [this](TComponent*) { edCODEMPExit(); };
  pnNOMEMP = CriaControle<TPanel>(this, "pnNOMEMP");
  spConsulta = CriaControle<TBotaoBarra_KVT>(this, "spConsulta");
  spOK = CriaControle<TBotaoBarra_KVT>(this, "spOK");
  spConsulta->OnClick = [this](TComponent*) { spConsultaClick(); };
  spOK->OnClick = [this](TComponent*) { spOKClick(); };
}

void TfrApuracao_Empresa_Padrao_KVT::CreateDAO() {
  if (FDAO == nullptr) FDAO = TSQLMGR::CreateMgr(this);
}

void TfrApuracao_Empresa_Padrao_KVT::SetCriaDaoApuracao() {
  if (FDaoApuracao == nullptr) FDaoApuracao = CriaDaoApuracao(this);
}

void TfrApuracao_Empresa_Padrao_KVT::spOKClick() {
  SetCriaDaoApuracao();
  if (FDaoApuracao != nullptr) FDaoApuracao->Execute(this);
}

void TfrApuracao_Empresa_Padrao_KVT::FormCreate(TComponent* prSender) {
  CreateDAO();
  TForm::FormCreate(prSender);
}

// ---- process screen ---------------------------------------------------------------------------

TfrProcesso_Empresa_Padrao_KVT::TfrProcesso_Empresa_Padrao_KVT(TComponent* prOwner) : TForm(prOwner) {
  edCODEMP = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODEMP");
  edCODEMP->SetCodeType(tcEmpresas);
  edCODEMP->OnExit = [this](TComponent*) { edCODEMPExit(); };
  pnBarraProcesso = CriaControle<TPanel>(this, "pnBarraProcesso");
  spOK = CriaControle<TBotaoBarra_KVT>(this, "spOK", pnBarraProcesso);
  spConsultaProcesso = CriaControle<TBotaoBarra_KVT>(this, "spConsultaProcesso", pnBarraProcesso);
  spSeparadorConsulta = CriaControle<TPanel>(this, "spSeparadorConsulta", pnBarraProcesso);
  spOK->OnClick = [this](TComponent*) { spOKClick(); };
}

void TfrProcesso_Empresa_Padrao_KVT::FormCreate(TComponent* prSender) {
  CreateDAO();
  AfterAddButtons();
  TForm::FormCreate(prSender);
}

void TfrProcesso_Empresa_Padrao_KVT::spOKClick() {
  if (MessageDlgKVT(GetMsgConfirmacaoProcesso(), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) return;
  InicioProcesso();
  Processo();
  FimProcesso();
}

void TfrProcesso_Empresa_Padrao_KVT::FimProcesso() { FListaResultado.clear(); }

// ---- listing screen ---------------------------------------------------------------------------

std::string TfrConsulta_Padrao_KVT::GetTextoCelula(TDAOFactory& prDao, const std::string& prCampo) {
  return prDao.FieldByName(prCampo).AsString();
}

}  // namespace escrita
