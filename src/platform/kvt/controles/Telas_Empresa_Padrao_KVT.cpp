#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

namespace Telas_Empresa_Padrao_KVT_ {

// A control of the screen prTela (its owner) placed on prParent, named as the screens name it.
template <class T>
T* Coloca(TWinControl* prTela, const char* prNome, TWinControl* prParent = nullptr) {
  auto* w = new T(prTela);
  w->SetName(prNome);
  w->SetParent(prParent ? prParent : prTela);
  return w;
}

}  // namespace Telas_Empresa_Padrao_KVT_

// ---- assessment screen ------------------------------------------------------------------------

TfrApuracao_Empresa_Padrao_KVT::TfrApuracao_Empresa_Padrao_KVT(TComponent* prOwner) : TForm(prOwner) {
  using Telas_Empresa_Padrao_KVT_::Coloca;
  edCODEMP = Coloca<TEdit_Codigo_Search_KVT>(this, "edCODEMP");
  edCODEMP->SetCodeType(tcEmpresas);
  edCODEMP->OnExit = [this](TComponent*) { edCODEMPExit(); };
  pnNOMEMP = Coloca<TPanel>(this, "pnNOMEMP");
  spConsulta = Coloca<TBotaoBarra_KVT>(this, "spConsulta");
  spOK = Coloca<TBotaoBarra_KVT>(this, "spOK");
}

void TfrApuracao_Empresa_Padrao_KVT::CreateDAO() {
  if (FDAO == nullptr) FDAO = TSQLMGR::CreateMgr(this);
}

void TfrApuracao_Empresa_Padrao_KVT::FormCreate(TComponent* prSender) {
  CreateDAO();
  TForm::FormCreate(prSender);
}

// ---- process screen ---------------------------------------------------------------------------

TfrProcesso_Empresa_Padrao_KVT::TfrProcesso_Empresa_Padrao_KVT(TComponent* prOwner) : TForm(prOwner) {
  using Telas_Empresa_Padrao_KVT_::Coloca;
  edCODEMP = Coloca<TEdit_Codigo_Search_KVT>(this, "edCODEMP");
  edCODEMP->SetCodeType(tcEmpresas);
  edCODEMP->OnExit = [this](TComponent*) { edCODEMPExit(); };
  pnBarraProcesso = Coloca<TPanel>(this, "pnBarraProcesso");
  spOK = Coloca<TBotaoBarra_KVT>(this, "spOK", pnBarraProcesso);
  spConsultaProcesso = Coloca<TBotaoBarra_KVT>(this, "spConsultaProcesso", pnBarraProcesso);
  spSeparadorConsulta = Coloca<TPanel>(this, "spSeparadorConsulta", pnBarraProcesso);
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

}  // namespace escrita
