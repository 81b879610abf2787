/*
 * Builds a manager for the cargo document kinds, which either selects the whole table itself
 * through GetConsulta or, in GetSelectEdit, returns query text for the caller to run.
 */
#include "core/uOKA_BASE_TTABTIPODOCCARGADBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TTABTIPODOCCARGAMGR* TOKA_BASE_TTABTIPODOCCARGAMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPODOCCARGAMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTIPODOCCARGA", prCad, false, false, "", "TBOKA_BASE_TTABTIPODOCCARGA"));
}

bool TOKA_BASE_TTABTIPODOCCARGAMGR::Inicializa() {
  TOKA_BASE_TTABTIPODOCCARGA::Inicializa();
  return true;
}

void TOKA_BASE_TTABTIPODOCCARGAMGR::GetConsulta() { CommandText("select * from " + GetTableNamePhysicist()); }

std::string TOKA_BASE_TTABTIPODOCCARGAMGR::GetSelectEdit(const Variant& prValor) const {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableNamePhysicist());
  // Null drops the condition and so selects every row, while 3 gives "where BDORDEMDOCCARGA = 3".
  if (!VarIsNull(prValor)) w << " where BDORDEMDOCCARGA = " << prValor.AsInteger();
  return w.Texto();
}

}  // namespace escrita
