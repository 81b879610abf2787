/*
 * Opens the "TfrDadosAuxICMSST" screen with the manager itself as its parameter, and leaves the
 * table's initialisation to the base class.
 */
#include "entries/taxes/uOKA_EMP_DADOSADCICMSST.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

bool TOKA_EMP_DADOSADCICMSST::Inicializa() { return TDadosComplementaresPadraoProdutoSpedDBMGR::Inicializa(); }

void TOKA_EMP_DADOSADCICMSSTMGR::Show(TComponent* /*prSender*/) {
  TPackagesUtil::CarregaFormParamsObj("TfrDadosAuxICMSST", Owner(), {TObjetoTela(static_cast<TComponent*>(this))});
}

}  // namespace escrita
