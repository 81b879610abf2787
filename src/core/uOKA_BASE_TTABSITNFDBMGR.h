#pragma once
// Situations of fiscal documents (OKA_BASE_TTABSITNF).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABSITNF : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABSITNF, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODSITNF)
  KVT_COLUNA_STRING(DESCSITNF)
};

class TOKA_BASE_TTABSITNFMGR : public TOKA_BASE_TTABSITNF {
  KVT_CLASS(TOKA_BASE_TTABSITNFMGR, TOKA_BASE_TTABSITNF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABSITNF)
  // Dataset "TBOKA_BASE_TTABSITNF" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABSITNFMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // The description of situation prCODSITNF from this manager's rows (the whole table when not
  // opened); empty when not found.
  std::string GetDescricaoSituacao(int prCODSITNF);

};

}  // namespace escrita
