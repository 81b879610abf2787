#include "export/estaduais/uOKA_EMP_TOCODEBCREMGDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TOCODEBCREMGMGR* TOKA_EMP_TOCODEBCREMGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TOCODEBCREMGMGR>(prOwner, LigacaoTabela("OKA_EMP_TOCODEBCREMG", prCad));
}

void TOKA_EMP_TOCODEBCREMGMGR::GetConsulta(const TTextoSQL& prFiltro) {
  TTextoSQL w(
      "select oco.BDCODEMP, oco.BDCODTPOCO, oco.BDCHAVE, oco.BDREFERENCIA, oco.BDDESCRICAO, oco.BDVALOR, oco.BDICMSST, "
      "oco.BDCREDPRES, oco.BDCREDEXT, tpoco.BDDESCRICAO as bddesctpoco from OKA_EMP_TOCODEBCREMG oco inner join "
      "OKA_BASE_TTABTPOCOMG tpoco on (tpoco.BDCODTPOCO = oco.BDCODTPOCO) ");
  CommandText(w.Texto() + prFiltro.Texto() +
              " order by oco.BDCODEMP, oco.BDCODTPOCO, oco.BDCHAVE, oco.BDREFERENCIA");
}

TOKA_BASE_TTABISEOUTMGR* TOKA_BASE_TTABISEOUTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABISEOUTMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABISEOUT", prCad));
}

TOKA_BASE_TTABTIPODAPIMGR* TOKA_BASE_TTABTIPODAPIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPODAPIMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTIPODAPI", prCad));
}

}  // namespace escrita
