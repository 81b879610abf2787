#include "plans/uOKA_BASE_TPLANOACOESCAT42SPDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TVINCPLANOCAT42SPMGR* TOKA_BASE_TVINCPLANOCAT42SPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TVINCPLANOCAT42SPMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TVINCPLANOCAT42SP", prCad, false, false, "", "tbOKA_BASE_TVINCPLANOCAT42SP"));
}

TOKA_BASE_TPLANOACOESCAT42SPMGR* TOKA_BASE_TPLANOACOESCAT42SPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOACOESCAT42SPMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLANOACOESCAT42SP", prCad, false, false, "", "tbOKA_BASE_TPLANOACOESCAT42SP"));
  w->SetDAOVinc(TOKA_BASE_TVINCPLANOCAT42SPMGR::CreateMgr(w, prCad));
  return w;
}

void TOKA_BASE_TPLANOACOESCAT42SPMGR::find(int prCode, int prKey) {
  TTextoSQL w(
      "select SP.*, TER.BDNOME as BDNOMETER, ENQ.BDCODENQ || '-' || ENQ.BDDESCRIPTION as BDENQFED, "
      "PRO.BDDESCRICAOUNICA as BDDESCPROD from OKA_BASE_TPLANOACOESCAT42SP SP "
      "left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = SP.BDCODTER) "
      "left outer join OKA_BASE_TTABENQLEGALCAT42 ENQ on (ENQ.BDCODENQ = SP.BDCODENQ) "
      "left outer join TCADPRO PRO on (PRO.BDCODPROD = SP.BDCODPROD)");
  if (prCode > 0) {
    w << " where SP.BDCODPLACAT42SP = " << prCode;
    if (prKey > 0) w << " and SP.BDCHAVE = " << prKey;
  }
  w << " order by SP.BDCODPLACAT42SP, SP.BDCHAVE";
  CommandText(w.Texto());
}

}  // namespace escrita
