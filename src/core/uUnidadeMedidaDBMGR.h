#pragma once
// Units of measure of the host (TUNIDADEMEDIDA): the code and the abbreviation documents give.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TUNIDADEMEDIDA : public TDAOFactory {
  KVT_CLASS(TUNIDADEMEDIDA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODUNIMED)
  KVT_COLUNA_STRING(APEUNIMED)
};

class TUnidadeMedidaMGR : public TUNIDADEMEDIDA {
  KVT_CLASS(TUnidadeMedidaMGR, TUNIDADEMEDIDA)

public:
  KVT_CONSTRUTOR_TABELA(TUNIDADEMEDIDA)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "tbTUNIDADEMEDIDA".
  static TUnidadeMedidaMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
