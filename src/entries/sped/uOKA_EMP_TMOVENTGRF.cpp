#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"

namespace escrita {

TOKA_EMP_TMOVENTGRFMGR* TOKA_EMP_TMOVENTGRFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTGRFMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVENTGRF", prCad, prIntegracao));
}

void TOKA_EMP_TMOVENTGRFMGR::Show(TComponent* prSender) {
  SetNomeForm("TFrLancamentoGRF");
  TOKA_EMP_TMOVPADRAOGRFMGR::Show(prSender);
}

TOKA_EMP_TMOVSAIGRFMGR* TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIGRFMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIGRF", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TMOVSAIGRF"));
}

void TOKA_EMP_TMOVSAIGRFMGR::Show(TComponent* prSender) {
  SetNomeForm("TFrLancamentoGRF");
  TOKA_EMP_TMOVPADRAOGRFMGR::Show(prSender);
}

}  // namespace escrita
