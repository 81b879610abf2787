#include "entries/installments/uRetencaoEntradaDBMGR.h"

namespace escrita {

TRetencaoEntradaMGR* TRetencaoEntradaMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TRetencaoEntradaMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVENTRET", prCad, prIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("fcRetencao");
  return w;
}

}  // namespace escrita
