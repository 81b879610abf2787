/*
 * Opens the stored Simples Nacional assessment lines and builds a text key from the line the
 * dataset stands on, so the dataset must be on a row before the key is read.
 */
#include "simples/uOKA_EMP_TSIMPLESNACIONALDBMGR.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_EMP_TSIMPLESNACIONALMGR* TOKA_EMP_TSIMPLESNACIONALMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TSIMPLESNACIONALMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TSIMPLESNACIONAL", prCad, false, false, "", "TBOKA_EMP_TSIMPLESNACIONAL"));
}

bool TOKA_EMP_TSIMPLESNACIONALMGR::Inicializa() {
  TOKA_EMP_TSIMPLESNACIONAL::Inicializa();
  FVALORCMP.clear();
  return true;
}

std::string TOKA_EMP_TSIMPLESNACIONALMGR::GetKEYREG() {
  // The separator keeps neighbouring codes apart: base 1 with order 12 gives "1|12", base 11 with
  // order 2 gives "11|2". Changing the sequence changes every key.
  return IntToStr(GetCODBASESN()) + "|" + IntToStr(GetORDEM()) + "|" + IntToStr(GetCODTIPOIMPPIS()) + "|" +
         IntToStr(GetCODTIPOIMPCOFINS()) + "|" + IntToStr(GetCODTIPOIMPCSLL()) + "|" +
         IntToStr(GetCODTIPOIMPICMS()) + "|" + IntToStr(GetCODTIPOIMPINSSCPP()) + "|" +
         IntToStr(GetCODTIPOIMPIRPJ()) + "|" + IntToStr(GetCODTIPOIMPIPI()) + "|" + IntToStr(GetCODTIPOIMPISS());
}

}  // namespace escrita
