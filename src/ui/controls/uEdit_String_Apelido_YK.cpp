#include "ui/controls/uEdit_String_Apelido_YK.h"

#include <memory>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uYKTypes.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {

TEdit_String_Apelido_YK::~TEdit_String_Apelido_YK() { SetEditMaster(nullptr); }

void TEdit_String_Apelido_YK::SetEditMaster(TEdit_Codigo_Search_KVT* prEdit) {
  if (FEditMaster) FEditMaster->RemoveFreeNotification(this);
  FEditMaster = prEdit;
  if (FEditMaster) FEditMaster->FreeNotification(this);
}

void TEdit_String_Apelido_YK::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FEditMaster) FEditMaster = nullptr;
}

void TEdit_String_Apelido_YK::KeyDown(uint16_t& prKey, TShiftState prShift) {
  FTeclouEsc = prKey == VK_ESCAPE;
  TEdit::KeyDown(prKey, prShift);
}

void TEdit_String_Apelido_YK::Change() {
  FInconsistencia = false;
  FTeclouEsc = false;
  TEdit::Change();
}

void TEdit_String_Apelido_YK::DoExit() {
  TEdit::DoExit();
  if (!FTeclouEsc) Search();
}

void TEdit_String_Apelido_YK::Search() {
  FInconsistencia = false;
  if (!FEditMaster) return;
  // A code of the ICMS CST registry: no other code may hold the same CST.
  if (FEditMaster->GetCodeType() == tcCSTICMS) {
    if (Trim(Text()).empty()) return;
    std::unique_ptr<TOKA_BASE_TTABCSTICMSMGR> w(TOKA_BASE_TTABCSTICMSMGR::CreateMgr(nullptr, false));
    w->GetSelect_Edit_MesmoCST(FEditMaster->Valor(), Text());
    if (w->IsEmpty()) return;
    MessageDlgKVT("Já existe outro código cadastrado com esta CST!", mtWarning, TMsgDlgButtons{mbOK}, 0);
    pInconsistencia();
    return;
  }
  const auto* wGrafica = dynamic_cast<const TEdit_Codigo_Search_YK*>(FEditMaster);
  if (!wGrafica || wGrafica->TipoCodigoYK() != tcGrafica) return;
  // The nickname is a quoted value; the office being edited is left out by its code as a number.
  TTextoSQL s("select BDCODGRA from OKA_BASE_TGRAFICA where upper(BDAPELIDOGRA) = upper(");
  s.Literal(Trim(Text()));
  s << ")";
  if (!Trim(wGrafica->Text()).empty()) s << " and BDCODGRA <> " << wGrafica->GetCodigo();
  std::unique_ptr<TDAOFactory> w(
      TDAOFactory::Create(nullptr, "dmYKConsulta", "tbGrafica", "OKA_BASE_TGRAFICA", 0, tpTable, ""));
  w->CommandText(s.Texto());
  if (w->IsEmpty()) return;
  MessageDlgKVT("Já existe uma gráfica cadastrada com este apelido.", mtWarning, TMsgDlgButtons{mbOK}, 0);
  pInconsistencia();
}

}  // namespace escrita
