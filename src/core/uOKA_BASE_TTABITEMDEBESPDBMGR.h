#pragma once
// Items of special debits (OKA_BASE_TTABITEMDEBESP).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABITEMDEBESP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABITEMDEBESP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ITEMDEBESP)
  KVT_COLUNA_INTEGER(CODEXPORTAR)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABITEMDEBESPMGR : public TOKA_BASE_TTABITEMDEBESP {
  KVT_CLASS(TOKA_BASE_TTABITEMDEBESPMGR, TOKA_BASE_TTABITEMDEBESP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABITEMDEBESP)
  // Dataset "TBOKA_BASE_TTABITEMDEBESP" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABITEMDEBESPMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from OKA_BASE_TTABITEMDEBESP"
  void GetConsulta();

};

}  // namespace escrita
