#include "plans/scripts/DadosScriptSimplesNacional.h"

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"

namespace escrita {

TDadosScriptSimplesNacional::TDadosScriptSimplesNacional(TComponent* prOwner, TDAOFactory* prDAOEmpresaSql)
    : TDadosScriptPadrao(prOwner), FDAOEmpresaSQL(prDAOEmpresaSql) {
  FDAONATOPCONFSN = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, true, false);
  const std::string wAtividades = TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(FDAOEmpresaSQL, nullptr);
  const int wPlano = FDAOEmpresaSQL ? PlanoSNDaEmpresa(*FDAOEmpresaSQL) : 1;
  FDAONATOPCONFSN->GetConsultaLan(wAtividades, 0, 0, 0, 0, wPlano);
}

void TDadosScriptSimplesNacional::Inicializa() {
  FCodNat.clear();
  FAcaoItemLanc = false;
  FChaveTroca = 0;
  FCodBaseSN = 0;
  FCodAtivSimpNac = 0;
  FCodConfSN = 0;
}

// ==== asked for by the plan manager's Reducao Z family ====
bool TDadosScriptSimplesNacional::ConfiguraSimplesNacional() { return false; }
// ==== end of what the Reducao Z family asks for ====

}  // namespace escrita
