#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

TTextoSQL SqlTrocaNulo() { return TTextoSQL("null"); }
TTextoSQL SqlTrocaAliquotaZero() { return TTextoSQL("cast(0 as numeric(15,4))"); }
TTextoSQL SqlTrocaValorZero() { return TTextoSQL("cast(0 as numeric(15,2))"); }

// ---- component base

TDadosScriptPadrao::TDadosScriptPadrao(TComponent* prOwner) : TComponent(prOwner) {}

TDadosScriptPadrao::~TDadosScriptPadrao() = default;

void TDadosScriptPadrao::IniciaExpressoes(bool prInsert, std::initializer_list<TTextoSQL*> prCodigos,
                                          std::initializer_list<TTextoSQL*> prAliquotas,
                                          std::initializer_list<TTextoSQL*> prValores) {
  for (TTextoSQL* w : prCodigos) *w = prInsert ? SqlTrocaNulo() : TTextoSQL();
  for (TTextoSQL* w : prAliquotas) *w = prInsert ? SqlTrocaAliquotaZero() : TTextoSQL();
  for (TTextoSQL* w : prValores) *w = prInsert ? SqlTrocaValorZero() : TTextoSQL();
}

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
