#pragma once
// Units of measure of the host (TUNIDADEMEDIDA): the code and the abbreviation documents give. The
// registry asks the user about units an import does not find, so it takes the inconsistency plan.

#include "core/PlanoAcoesInconsistencia.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TUNIDADEMEDIDA : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TUNIDADEMEDIDA, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  KVT_COLUNA_INTEGER(CODUNIMED)
  KVT_COLUNA_STRING(APEUNIMED)
};

class TUnidadeMedidaMGR : public TUNIDADEMEDIDA {
  KVT_CLASS(TUnidadeMedidaMGR, TUNIDADEMEDIDA)

public:
  KVT_CONSTRUTOR_TABELA(TUNIDADEMEDIDA)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "tbTUNIDADEMEDIDA".
  static TUnidadeMedidaMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The code of a unit new in the registry, for the host's unit screen to store it under: drawn
  // from the sequence the imports draw their new units' codes from (above every stored code,
  // passing over the codes this manager holds).
  int GetCodigoNovo();
};

}  // namespace escrita
