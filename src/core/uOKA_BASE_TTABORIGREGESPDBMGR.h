#pragma once
// Origins of special regimes (OKA_BASE_TTABORIGREGESP); the consultation offers eight of them.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABORIGREGESP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABORIGREGESP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORIGEMREGESP)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_INTEGER(CODIGOEXP)
};

class TOKA_BASE_TTABORIGREGESPMGR : public TOKA_BASE_TTABORIGREGESP {
  KVT_CLASS(TOKA_BASE_TTABORIGREGESPMGR, TOKA_BASE_TTABORIGREGESP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABORIGREGESP)
  // Dataset "TBOKA_BASE_TTABORIGREGESP" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABORIGREGESPMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from OKA_BASE_TTABORIGREGESP where BDORIGEMREGESP in (1,5,6,7,8,9,10,11)"
  void GetConsulta();

};

}  // namespace escrita
