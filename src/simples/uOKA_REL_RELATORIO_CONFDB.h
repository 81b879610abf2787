#pragma once
// A row of the work table of configurable reports (OKA_REL_CONS_ANUAL_CONF), as the DASN report sees it.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "simples/uApuracao_Configuravel_Rel_Dasn_DBMGR.h"

namespace escrita {

class OKA_REL_RELATORIO_CONFDB : public TApuracao_Configuravel_Rel_Dasn_MGR {
  KVT_CLASS(OKA_REL_RELATORIO_CONFDB, TApuracao_Configuravel_Rel_Dasn_MGR)

public:
  KVT_CONSTRUTOR_TABELA(TApuracao_Configuravel_Rel_Dasn_MGR)

  bool Inicializa() override { return TApuracao_Configuravel_Rel_Dasn_MGR::Inicializa(); }

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODMATRIZ)
  KVT_COLUNA_INTEGER(CODPLACONSCONF)
  KVT_COLUNA_INTEGER(CODQPLACONSCONF)
  KVT_COLUNA_INTEGER(REF)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(ORDENACAO)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_VARIANT(VALOR)
  KVT_COLUNA_STRING(RETORNOFORMULA)
};

}  // namespace escrita
