#pragma once
// The registry of economic activities (TCNAE): code, classification with its signs and description.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCnaeMGR : public TDAOFactory {
  KVT_CLASS(TCnaeMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODCNAE)
  KVT_COLUNA_STRING(CLASSIFICACAO)
  KVT_COLUNA_STRING(DESCRICAO)

  // TCNAE, "tbTCNAE", on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TCnaeMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Positions on the activity of the code; false when it is not registered.
  bool SelecionaCnae(int prCodCnae);
};

}  // namespace escrita
