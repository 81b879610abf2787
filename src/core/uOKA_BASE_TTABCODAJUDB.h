#pragma once
// Table class of the codes of adjustments that come from documents (OKA_BASE_TTABCODAJU,
// records C197 and D197). The table also holds BDPREFIXOCODAJU, BDDATAINI and BDDATAFIM, read by
// the consultations and written by the code-file import, without accessors.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCODAJU : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCODAJU, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODAJU)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_STRING(CODAJUPAD)
  KVT_COLUNA_STRING(DESCAJU)
};

}  // namespace escrita
