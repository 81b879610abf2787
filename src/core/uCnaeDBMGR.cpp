/*
 * Builds the TCNAE access object and queries it by activity code.
 */
#include "core/uCnaeDBMGR.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

TCnaeMGR* TCnaeMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TCnaeMGR>(prOwner, LigacaoTabela("TCNAE", prCad, false, false, "", "tbTCNAE"));
}

bool TCnaeMGR::SelecionaCnae(int prCodCnae) {
  // IntToStr puts only digits and perhaps a sign into the SQL.
  CommandText("SELECT * FROM TCNAE WHERE BDCODCNAE = " + IntToStr(prCodCnae));
  return !IsEmpty();
}

}  // namespace escrita
