/*
 * Moves the DSF layout's two codes and payment kind between the OKA_EMP_TMOVSERCAMPINAS row and
 * the screen's controls. A factory method creates the manager, the screen attaches its controls
 * after Inicializa, and CarregarDados and SetDados then copy in opposite directions, skipping
 * missing controls.
 */
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERDSFNET.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TOKA_EMP_TMOVSERDSFNETMGR::~TOKA_EMP_TMOVSERDSFNETMGR() {
  FCODTRIBCAM_MGR = nullptr;
  FCODOPECAM_MGR = nullptr;
  FTIPORECOLHE_MGR = nullptr;
}

TOKA_EMP_TMOVSERDSFNETMGR* TOKA_EMP_TMOVSERDSFNETMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERDSFNETMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERCAMPINAS", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVSERCAMPINAS"));
}

TOKA_EMP_TMOVSERDSFNETMGR* TOKA_EMP_TMOVSERDSFNETMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVSERCAMPINAS", prCad, false, false, "", "tbOKA_EMP_TMOVSERCAMPINAS");
  // The post type belongs to the binding, so it is changed before the manager is created from it.
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVSERDSFNETMGR>(prOwner, l);
}

bool TOKA_EMP_TMOVSERDSFNETMGR::Inicializa() {
  FCODTRIBCAM_MGR = nullptr;
  FCODOPECAM_MGR = nullptr;
  FTIPORECOLHE_MGR = nullptr;
  return TOKA_EMP_TMOVSERDSFNET::Inicializa();
}

void TOKA_EMP_TMOVSERDSFNETMGR::SetDados() {
  TOKA_EMP_TMOVSERDSFNET::SetDados();
  auto wCodigo = [](TComboBox_Loockup_Padrao_KVT* c) {
    // Null is kept as Null, so an unselected combo empties the column instead of storing 0. Other
    // keys are narrowed to int.
    const Variant v = c->GetKeyValue();
    return v.IsNull() ? Variant() : Variant(static_cast<int>(v.AsInt64Def()));
  };
  // Written through the field because it has to accept a Null variant.
  if (FCODTRIBCAM_MGR) FieldByName("BDCODTRIBCAM").SetAsVariant(wCodigo(FCODTRIBCAM_MGR));
  if (FCODOPECAM_MGR) FieldByName("BDCODOPECAM").SetAsVariant(wCodigo(FCODOPECAM_MGR));
  if (FTIPORECOLHE_MGR) SetTIPORECOLHE(FTIPORECOLHE_MGR->ItemIndex());
}

void TOKA_EMP_TMOVSERDSFNETMGR::CarregarDados() {
  // Without a row the controls keep what they show; no defaults are set.
  if (IsEmpty()) return;
  if (FCODTRIBCAM_MGR) FCODTRIBCAM_MGR->SetKeyValue(FieldByName("BDCODTRIBCAM").AsVariant());
  if (FCODOPECAM_MGR) FCODOPECAM_MGR->SetKeyValue(FieldByName("BDCODOPECAM").AsVariant());
  // The stored number is used directly as the item position, mirroring SetDados.
  if (FTIPORECOLHE_MGR) FTIPORECOLHE_MGR->SetItemIndex(GetTIPORECOLHE());
}

void TOKA_EMP_TMOVSERDSFNETMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrMovSerCampinas");
  TOKA_EMP_TMOVSERDSFNET::Show(prSender);
}

}  // namespace escrita
