#include "plans/scripts/DadosScriptRedZ.h"

#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"

namespace escrita {

// ---- base

TDadosScriptRedZPadrao::~TDadosScriptRedZPadrao() = default;

TOKA_EMP_TMOVSTATUS_PADRAOMGR* TDadosScriptRedZPadrao::CriaStatus(TComponent* prOwner) {
  return TOKA_EMP_TREDZSTATUSMGR::CreateMgr(prOwner, true, true);
}

bool TDadosScriptRedZPadrao::Inicializa() {
  FChaveTroca = 0;
  FCodEmp = 0;
  FGERAC490 = false;
  FParametroTroca = nullptr;
  FTipoIntImp = nullptr;
  FDadosScriptSimplesNacional = nullptr;
  FDAONCM = nullptr;
  TDadosScriptPadrao_DAOFactory::Inicializa();
  FDAOAcoesExistentes = nullptr;
  FDAONatOpe = nullptr;
  FDAOProdutos = nullptr;
  FDAOSqlLancamentos = nullptr;
  FSLSql = nullptr;
  FListaSqlTroca = nullptr;
  FDAOEmpresaSQL = nullptr;
  FStatus = nullptr;
  return true;
}

void TDadosScriptRedZPadrao::InicializaVariavies() {
  FChaveTroca = 0;
  for (TTextoSQL* w : {&FAliqICMS, &FAliqPIS, &FAliqCofins, &FVlrPIS, &FVlrCofins, &FVlrICMS, &FVl_BC_PIS,
                       &FVl_BC_Cofins, &FVl_BC_ICMS, &FCodCSTICMS, &FCodCSTPIS, &FCodCSTCOF, &FCodNatRec,
                       &FAliqICMSVARCFOP})
    *w = TTextoSQL();
  FCodNat.clear();
}

// ---- profile A

void TDadosScriptRedZPerfilA::InicializaVariavies() {
  TDadosScriptRedZPadrao::InicializaVariavies();
  FAliqICMSNova470 = TTextoSQL();
}

// ---- profile B

void TDadosScriptRedZPerfilB::InicializaVariavies() {
  TDadosScriptRedZPadrao::InicializaVariavies();
  FAliqICMSVARALIQ = TTextoSQL();
  FAliqICMSC490 = TTextoSQL();
}

// ==== asked for by the plan manager's Reducao Z family ====
void TDadosScriptRedZPadrao::SetBasesSimplesNacional() {}
void TDadosScriptRedZPerfilA::SetScriptRedZC470() { FAplicouChave = false; }
void TDadosScriptRedZPerfilB::SetScriptRedZC425() { FAplicouChave = false; }
void TDadosScriptRedZPerfilB::SetScriptRedZC425Aliq() { FAplicouChaveAliq = false; }
void TDadosScriptRedZPerfilB::SetScriptRedZC425AliqISS() { FAplicouChaveISS = false; }
void TDadosScriptRedZPerfilB::SetScriptInsertC425ParaC425Aliq() {}
void TDadosScriptRedZPerfilB::SetScriptDeleteC425Antigo() {}
void TDadosScriptRedZPerfilB::SetScriptMoveC425_DeleteVarAliqZerada() {}
void TDadosScriptRedZPerfilB::SetScriptAtualizaCapa() {}
void TDadosScriptRedZPerfilB::SetScriptDeleteVariasCFOPNaoContabilizadas(const TTextoSQL& /*prAliqC490*/) {}
void TDadosScriptRedZPerfilB::SetScriptInsertVariasCFOP() {}
void TDadosScriptRedZPerfilB::SetScriptRedZPISCOFVarCFOP(bool /*prPrimeiro*/) {}
void TDadosScriptRedZPerfilB::SetScriptAlteraOrdemVarCFOPOnline() {}
void TDadosScriptRedZPerfilB::SetScriptAlteraOrdemVarCFOPCentroDeCusto() {}
void TDadosScriptRedZPerfilB::SetScriptDeleteVarCFOPRegAntigoContabilizado() {}
void TDadosScriptRedZPerfilB::SetScriptRedZC490() {}
void TDadosScriptRedZVarCFOP::SetScriptRedZVarCFOP() { FAplicouChave = false; }
void TDadosScriptRedZVarCFOP::SetScriptLancaPlanoCCAutomatico(TComponent* /*prDono*/) {}
// ==== end of what the Reducao Z family asks for ====

}  // namespace escrita
