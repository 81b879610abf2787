#pragma once
// Manager of the withholding row of a service entry.

#include "entries/installments/uRetencaoServicoDB.h"

namespace escrita {

class TRetencaoServicoMGR : public TRetencaoServico {
  KVT_CLASS(TRetencaoServicoMGR, TRetencaoServico)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoServico)

  // OKA_EMP_TMOVSERRET, dataset "tbOKA_EMP_TMOVSERRET"; tpIntegracao with prIntegracao, else
  // tpTable; fields container "FCRetencaoServico".
  static TRetencaoServicoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
