#pragma once
// Table class of the additional-information codes of the ICMS assessment (OKA_BASE_TTABINFAD52,
// register E115). A Rio Grande do Sul code may point to a field of that state's GIA.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TTABINFAD52 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABINFAD52, TDAOFactory)
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEM52)
  KVT_COLUNA_INTEGER(CODCAMPOGIARS)
  KVT_COLUNA_STRING(CODINFAD52)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_DATA(DATAINIVAL)
  KVT_COLUNA_DATA(DATAFIMVAL)
};

}  // namespace escrita
