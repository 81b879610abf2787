#pragma once
// The company's register of goods (EMPRESAS_TBEM), read by the goods links of product lines.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TEmpresas_BemMGR : public TDAOFactory {
  KVT_CLASS(TEmpresas_BemMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODBEM)
  KVT_COLUNA_STRING(NOMBEM)

  // EMPRESAS_TBEM / "tbEMPRESAS_TBEM" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TEmpresas_BemMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
