/*
 * Creates the manager of OKA_BASE_TTABCLASSEIPI and loads the whole table, with no filter and no
 * guaranteed row order.
 */
#include "core/uOKA_BASE_TTABCLASSEIPIDBMGR.h"

namespace escrita {

TOKA_BASE_TTABCLASSEIPIMGR* TOKA_BASE_TTABCLASSEIPIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCLASSEIPIMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABCLASSEIPI", prCad, false, false, "", "TBOKA_BASE_TTABCLASSEIPI"));
}

void TOKA_BASE_TTABCLASSEIPIMGR::GetConsulta() { CommandText("select * from OKA_BASE_TTABCLASSEIPI"); }

}  // namespace escrita
