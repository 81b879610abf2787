#include "import/realestate/uCONTRATO_IMOBILIARIODBMGR.h"

namespace escrita {

TCONTRATO_IMOBILIARIOMGR* TCONTRATO_IMOBILIARIOMGR::CreateMgr(TComponent* prOwner, bool /*prCad*/) {
  return CriaMgrTabela<TCONTRATO_IMOBILIARIOMGR>(
      prOwner, LigacaoTabela("TCONTRATO_IMOBILIARIO", false, false, false, "", "tbTCONTRATO_IMOBILIARIO"));
}

TCONTRATO_IMOBILIARIOMGR* TCONTRATO_IMOBILIARIOMGR::CreateMgrImportacao(TComponent* prOwner) {
  auto* w = CriaMgrTabela<TCONTRATO_IMOBILIARIOMGR>(prOwner, LigacaoTabela("TCONTRATO_IMOBILIARIO", false, true));
  w->SetDescricaoTreeViewImportacao("Contratos imobiliários");
  return w;
}

}  // namespace escrita
