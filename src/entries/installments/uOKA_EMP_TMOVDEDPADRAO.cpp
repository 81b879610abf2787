#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"

namespace escrita {

bool TOKA_EMP_TMOVDEDPADRAOMGR::Inicializa() {
  TOKA_EMP_TMOVDEDPADRAO::Inicializa();
  FPodeAlterarHDWF_EMP_TNFCONT = true;
  FPodeAlterarHDWF_EMP_TNOTASFISCAIS = true;
  return true;
}

TOKA_EMP_TMOVENTDEDMGR* TOKA_EMP_TMOVENTDEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTDEDMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVENTDED", prCad, prIntegracao));
}

TOKA_EMP_TMOVSAIDEDMGR* TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIDEDMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIDED", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TMOVSAIDED"));
}

TOKA_EMP_TMOVSERDEDMGR* TOKA_EMP_TMOVSERDEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERDEDMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVSERDED", prCad, prIntegracao));
}

}  // namespace escrita
