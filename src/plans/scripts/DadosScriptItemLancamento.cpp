#include "plans/scripts/DadosScriptItemLancamento.h"

#include "entries/headers/uOKA_EMP_TMOVENTSTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSAISTATUS.h"
#include "entries/headers/uOKA_EMP_TMOVSERSTATUS.h"

namespace escrita {

TDadosScriptItemLancamento::~TDadosScriptItemLancamento() = default;

TDadosScriptItemLancamento* TDadosScriptItemLancamento::CreateMgr(TComponent* prOwner, int prCodEmp,
                                                                  TTipoLancTroca prTipoLan) {
  auto* w = CriaDAO<TDadosScriptItemLancamento>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->FCodEmp = prCodEmp;
  w->FTipoLan = prTipoLan;
  if (prTipoLan == tltEntradas)
    w->FStatus = TOKA_EMP_TMOVENTSTATUSSMGR::CreateMgr(w, false, false, false);
  else if (prTipoLan == tltServicos)
    w->FStatus = TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(w, false, false, false);
  else
    w->FStatus = TOKA_EMP_TMOVSAISTATUSMGR::CreateMgr(w, false, false, true);
  w->FFiltro = std::make_unique<TFiltro>();
  return w;
}

bool TDadosScriptItemLancamento::Inicializa() {
  FChaveTroca = 0;
  FCodConfICMSSped = 0;
  FCodEmp = 0;
  FAlterarSomenteNatureza = false;
  FZerarVlrContab = false;
  FZerarIMPSP = false;
  FAplicouChave = false;
  FPossuiCCAuto = false;
  for (TAcaoTrocaOnline* w : {&FAcaoVlrPIS, &FAcaoVlrCofins, &FAcaoVlrISS, &FAcaoVlrST, &FAcaoVALNTRIBST,
                              &FAcaoICMSRETENT, &FAcaoVlrIPI, &FAcaoVlrICMS, &FAcaoVlrRETPIS, &FAcaoVlrRETCOF,
                              &FAcaoVlrRETCSLL, &FAcaoVlrRETIRRF, &FAcaoVlrRETINSS, &FAcaoVlrRETISS})
    *w = taoNenhum;
  const bool wResultado = TDadosScriptPadrao_DAOFactory::Inicializa();
  FDAOEmpresaSQL = nullptr;
  FListaSqlTroca = nullptr;
  FParametroTroca = nullptr;
  FDAONatOpe = nullptr;
  FDAOProdutos = nullptr;
  FDAONCM = nullptr;
  FTipoIntImp = nullptr;
  for (TTextoSQL* w : {&FVlrISS, &FAliqISS, &FBaseISS, &FIsentasISS, &FOutrasISS}) *w = TTextoSQL();
  return wResultado;
}

void TDadosScriptItemLancamento::InicializaVariaveis() {
  FTableName.clear();
  // Every per-row expression starts empty: a row that does not set one never writes the previous
  // row's value.
  for (TTextoSQL* w : {&FCodCSTICMS, &FAliqICMS, &FAliqST, &FBaseICMS, &FBaseST, &FBaseIPI, &FVlrICMS, &FVlrST,
                       &FVlrIPI, &FVlrPIS, &FVlrCofins, &FAliqICMSNovaItem, &FVlrISS, &FAliqISS, &FBaseISS,
                       &FIsentasISS, &FOutrasISS, &FVlrFCPOP, &FBICMSCONC, &FALIQICMSCONC, &FVLRICMSCONC,
                       &FVALNTRIBST, &FICMSRETENT, &FRedBaseICMS})
    *w = TTextoSQL();
  FCondPgto = 0;
  FItensRegistrados = false;
  FCodNat.clear();
  FChaveTroca = 0;
  FAlterarSomenteNatureza = false;
  FZerarVlrContab = false;
  FZerarIMPSP = false;
  for (TAcaoTrocaOnline* w : {&FAcaoVlrICMS, &FAcaoVlrST, &FAcaoVlrIPI, &FAcaoVlrPIS, &FAcaoVlrCofins}) *w = taoNenhum;
}

}  // namespace escrita
