#pragma once
// Fields of the Rio Grande do Sul GIA to which an E115 additional-information code can point
// (OKA_BASE_TCAMPOGIAE115).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TCAMPOGIAE115 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCAMPOGIAE115, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCAMPOGIARS)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TCAMPOGIAE115MGR : public TOKA_BASE_TCAMPOGIAE115 {
  KVT_CLASS(TOKA_BASE_TCAMPOGIAE115MGR, TOKA_BASE_TCAMPOGIAE115)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCAMPOGIAE115)
  // Dataset "tbOKA_BASE_TCAMPOGIAE115" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TCAMPOGIAE115MGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // New field codes from the application server: the highest of a block of prQtdeChave.
  int GetChave_Servidor(int prCodCampoGIARS, int prQtdeChave);
  // Every row.
  void GetSelectConsulta();
};

}  // namespace escrita
