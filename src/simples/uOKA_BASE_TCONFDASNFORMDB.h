#pragma once
// A formula row of a DASN plan (OKA_BASE_TCONFDASNFORM): plan, quadro, field number, item number,
// description, formula and the inactive flag.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita {

class TOKA_BASE_TCONFDASNFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFDASNFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  bool Inicializa() override { return TCadConfiguracaoFormulaQuadroPadraodbmgr::Inicializa(); }
  // Consultation type "DASN".
  void GetTipoConsulta() override { SetTipoConsulta("DASN"); }
  // The base's data object, then a new read-only manager of this table owned by prOwner.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;

  KVT_COLUNA_INTEGER(CODCONFDASN)
  KVT_COLUNA_INTEGER(CODQDASN)
  KVT_COLUNA_INTEGER(NUMCAMPODASN)
  KVT_COLUNA_STRING(NUMITEM)
  KVT_COLUNA_STRING(DESCFORMDASN)
  KVT_COLUNA_STRING(FORMULADASN)
  KVT_COLUNA_STRING(CAMPOINATIVO)
};

}  // namespace escrita
