/*
 * Lists a company's employee counts and checks whether a reference month is already taken, so a
 * caller can test ChecarReferencia before saving a count.
 */
#include "core/uOKA_EMP_TNUMFUNCDBMGR.h"

#include <memory>
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TNUMFUNCMGR* TOKA_EMP_TNUMFUNCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TNUMFUNCMGR>(prOwner, LigacaoTabela("OKA_EMP_TNUMFUNC", prCad, false, false, "", "tbOKA_EMP_TNUMFUNC"));
}

bool TOKA_EMP_TNUMFUNCMGR::Inicializa() {
  TOKA_EMP_TNUMFUNC::Inicializa();
  return true;
}

void TOKA_EMP_TNUMFUNCMGR::GetConsulta(int prCODEMP) {
  TTextoSQL w("select bdcodemp, bdchave, bdreferencia, bdqtdfunc from OKA_EMP_TNUMFUNC where bdcodemp = ");
  w << prCODEMP << " order by bdreferencia";
  CommandText(w.Texto());
}

bool TOKA_EMP_TNUMFUNCMGR::ChecarReferencia(const Variant& prCODEMP, const Variant& prCHAVE, const Variant& prREFERENCIA) {
  // A separate manager runs the check, so the rows and position of this one are untouched; the
  // unique_ptr frees it on return.
  std::unique_ptr<TOKA_EMP_TNUMFUNCMGR> w(CreateMgr(this, false));
  TTextoSQL wSQL("select bdchave from OKA_EMP_TNUMFUNC where bdcodemp = ");
  wSQL << prCODEMP.AsInteger() << " and bdreferencia = " << prREFERENCIA.AsInteger();
  // Editing the row of key 12 adds "bdchave <> 12", so the row does not clash with itself.
  if (!VarIsNull(prCHAVE)) wSQL << " and bdchave <> " << prCHAVE.AsInteger();
  w->CommandText(wSQL.Texto());
  return w->RecordCount() > 0;
}

}  // namespace escrita
