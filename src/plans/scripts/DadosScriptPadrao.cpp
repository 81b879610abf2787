#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

TTextoSQL SqlTrocaNulo() { return TTextoSQL("null"); }
TTextoSQL SqlTrocaAliquotaZero() { return TTextoSQL("cast(0 as numeric(15,4))"); }
TTextoSQL SqlTrocaValorZero() { return TTextoSQL("cast(0 as numeric(15,2))"); }

// ---- component base

TDadosScriptPadrao::TDadosScriptPadrao(TComponent* prOwner) : TComponent(prOwner) {}

TDadosScriptPadrao::~TDadosScriptPadrao() = default;

// ---- data-access base

TDadosScriptPadrao_DAOFactory::~TDadosScriptPadrao_DAOFactory() { FFiltrosTelaTroca = nullptr; }

bool TDadosScriptPadrao_DAOFactory::Inicializa() {
  FDAOAcoesExistentes = nullptr;
  FDataIni = nullptr;
  FDataFin = nullptr;
  FSLSql = nullptr;
  FDAOSqlLancamentos = nullptr;
  FChaveMin = 0;
  FChaveMax = 0;
  FSLSql_BeforePreContab = nullptr;
  const bool wResultado = TDAOFactory::Inicializa();
  FInconsistencias = nullptr;
  FFiltrosTelaTroca = nullptr;
  return wResultado;
}

}  // namespace escrita
