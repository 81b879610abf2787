#include "entries/installments/uRetencaoServicoDBMGR.h"

namespace escrita {

TRetencaoServicoMGR* TRetencaoServicoMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TRetencaoServicoMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVSERRET", prCad, prIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCRetencaoServico");
  return w;
}

}  // namespace escrita
