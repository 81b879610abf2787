/*
 * Once the base has loaded the plan, keeps the operation type's accounts for GetContasPreRateio.
 */
#include "entries/accounting/uOKA_EMP_TMOVRATOPEIMOBI.h"

namespace escrita {

void TOKA_EMP_TMOVRATOPEIMOBIMGR::GetPreRateio(bool prValidarLancamento) {
  TOKA_EMP_TMOVRATPADRAOMGR::GetPreRateio(prValidarLancamento);
  Fcontas = GetContasOpeImob(ttoLan, FTipoOpe, FDataLan);
}

}  // namespace escrita
