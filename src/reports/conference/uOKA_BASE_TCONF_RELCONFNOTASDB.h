#pragma once
// A saved set-up of the filtered-notes report (OKA_BASE_TCONF_RELCONFNOTAS): one row per saved field
// and its value as text, every row of a set-up under one key and one name, of the company it was
// saved for.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TCONF_RELCONFNOTAS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONF_RELCONFNOTAS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(CAMPO)
  KVT_COLUNA_STRING(VALOR)
};

}  // namespace escrita
