#pragma once
// Classes of consumption of communication services (OKA_BASE_TTABCLASSCONS).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCLASSCONS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCLASSCONS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODCONS)
  KVT_COLUNA_STRING(CODEXP)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABCLASSCONSMGR : public TOKA_BASE_TTABCLASSCONS {
  KVT_CLASS(TOKA_BASE_TTABCLASSCONSMGR, TOKA_BASE_TTABCLASSCONS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCLASSCONS)
  // Dataset "tbOKA_BASE_TTABCLASSCONS" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABCLASSCONSMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same with post type tpFirst0 (structure only).
  static TOKA_BASE_TTABCLASSCONSMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "Select BDCODCONS, BDCODEXP, BDDESCRICAO from OKA_BASE_TTABCLASSCONS"
  static std::string GetSQLConsulta();

};

}  // namespace escrita
