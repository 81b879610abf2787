/*
 * Creates the manager of OKA_BASE_TTABCODAJUAPUIPI and queries it in full or by key, taking the
 * table name from the manager itself.
 */
#include "core/uOKA_BASE_TTABCODAJUAPUIPIDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TTABCODAJUAPUIPIMGR* TOKA_BASE_TTABCODAJUAPUIPIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCODAJUAPUIPIMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABCODAJUAPUIPI", prCad, false, false, "", "TBOKA_BASE_TTABCODAJUAPUIPI"));
}

void TOKA_BASE_TTABCODAJUAPUIPIMGR::GetConsulta() {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableNamePhysicist());
  CommandText(w.Texto());
}

// A valor of 5 ends the query in "where BDCODAJU  = 5"; a key that is not stored gives an empty
// result.
void TOKA_BASE_TTABCODAJUAPUIPIMGR::getSelect_Edit(int valor) {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableNamePhysicist()) << " where BDCODAJU  = " << valor;
  CommandText(w.Texto());
}

}  // namespace escrita
