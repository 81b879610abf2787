// The stored Reducao Z readings in a period run: for a plan row matched (for the first time in the
// run) by an item total (profile B or C), an item of a printer's document (profile A), a line by
// CFOP or an F500 row, the reading's builder receives the SQL expressions of the row's actions over
// every stored reading the row selects and is asked, in order, for its statements.

#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "plans/scripts/DadosScriptF500.h"
#include "plans/scripts/DadosScriptRedZ.h"
#include "plans/scripts/DadosScriptSimplesNacional.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {


void TOKA_BASE_TPLANOACOESTROCAMGR::EntregaEntradasRedZ(TDadosScriptRedZPadrao* b, const TLinhaPlanoPeriodo& l) {
  FDonoScripts = l.Execucao;
  FWhereScripts = l.Where ? *l.Where : TTextoSQL();
  if (!FSLSql) FSLSql = std::make_unique<TStringListSQL>();
  FSLSql->Clear();
  LigaEntradasScript(*b, l.Linha, tltRedZ);
  b->SetParametroTroca(l.Parametro);
  b->SetListaSqlTroca(l.Script);
  b->SetWhereSql(FWhereScripts);
  b->SetDAOProdutos(FDAOProdutos);
  b->SetDAONCM(FDAONCM);
  b->SetDAONatOpe(FDAONatOpe);
  b->SetDAOEmpresaSQL(FDAOEmpresaSQL);
  b->InicializaVariavies();
  b->SetChaveTroca(l.ChavePlano);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::LogRedZ(const TLinhaPlanoPeriodo& l, const char* prRotulo, bool prAplicou) {
  const TParametroFiltroTroca* p = l.Parametro;
  AddTroca(tltRedZ, p ? p->GetiCHAVE() : 0, p ? p->GetiORDEM() : 0, p ? p->GetiORDEMPROD() : 0,
           prAplicou ? l.ChavePlano : 0, l.ChavePlano, prRotulo, p ? p->GetiTIPOLAN() : 0, true);
}

// ---- item totals (profiles B and C)

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZC425Sql(const TLinhaPlanoPeriodo& l) {
  const int k = l.ChavePlano;
  if (k <= 0) return;
  auto* b = FDadosScriptRedZPerfilB;
  if (!b) {
    b = FDadosScriptRedZPerfilB = TDadosScriptRedZPerfilB::CreateMgr(this, FCodEmp);
    // The company generates its analytical rows itself (set once, at creation).
    TField* g = FDAOEmpresaSQL && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty()
                    ? FDAOEmpresaSQL->FindField("BDGERAC490")
                    : nullptr;
    b->SetGERAC490(g && UpperCase(Trim(g->AsString())) == "TRUE");
  }
  EntregaEntradasRedZ(b, l);
  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  TValoresCalcBCSql c;
  c.SetVlrNFPROD(TTextoSQL("bdvlracu"));
  c.SetVlrICMS(TTextoSQL("bdvlricms"));
  const TTextoSQL v;
  auto wBase = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl, const std::string& apel,
                   bool prItem = false, TComponent* d = nullptr) {
    return GetBaseCalcSql(k, t, tltRedZ, &c, wForma, bc, vl, a, apel, prItem, v, v, false, tsfNenhum, d, false);
  };
  auto wValor = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl, const std::string& apel,
                    bool prItem = false, TComponent* d = nullptr) {
    return GetValorSql(k, t, tltRedZ, true, &c, wForma, vl, bc, a, apel, prItem, v, v, false, tsfNenhum, d, false);
  };
  const bool wPIS = isCampoFiltroChecked(tccfPIS), wCofins = isCampoFiltroChecked(tccfCofins);
  const bool wICMS = isCampoFiltroChecked(tccfICMS);
  if (wPIS) {
    b->SetCodCSTPIS(GetCSTSql(k, tiPIS, tltRedZ, "bdcodcstpis", "c425", false, 0));
    b->SetAliqPIS(GetAliquotaSql(k, tiPIS, tltRedZ, wForma, "bdaliq_pis", "c425", false, false));
    b->SetVl_BC_PIS(wBase(tiPIS, "bdaliq_pis", "bdvl_bc_pis", "bdvlrpis", "c425"));
    b->SetVlrPIS(wValor(tiPIS, "bdaliq_pis", "bdvl_bc_pis", "bdvlrpis", "c425"));
  }
  if (wCofins) {
    b->SetCodCSTCOF(GetCSTSql(k, tiCofins, tltRedZ, "bdcodcstcof", "c425", false, 0));
    b->SetAliqCofins(GetAliquotaSql(k, tiCofins, tltRedZ, wForma, "bdaliq_cofins", "c425", false, false));
    b->SetVl_BC_Cofins(wBase(tiCofins, "bdaliq_cofins", "bdvl_bc_cofins", "bdvlrcofins", "c425"));
    b->SetVlrCofins(wValor(tiCofins, "bdaliq_cofins", "bdvl_bc_cofins", "bdvlrcofins", "c425"));
    b->SetCodNatRec(GetNaturezaSql(k, tiCofins, "D", false));
  }
  // The totals subject to ISS: the same over the ISS amount instead of the ICMS.
  c.SetVlrICMS(TTextoSQL());
  c.SetVlrISS(TTextoSQL("bdvlriss"));
  if (wPIS) {
    b->SetVl_BC_PIS_ISS(wBase(tiPIS, "bdaliq_pis", "bdvl_bc_pis", "bdvlrpis", "c425"));
    b->SetVlrPIS_ISS(wValor(tiPIS, "bdaliq_pis", "bdvl_bc_pis", "bdvlrpis", "c425"));
  }
  if (wCofins) {
    b->SetVl_BC_Cofins_ISS(wBase(tiCofins, "bdaliq_cofins", "bdvl_bc_cofins", "bdvlrcofins", "c425"));
    b->SetVlrCofins_ISS(wValor(tiCofins, "bdaliq_cofins", "bdvl_bc_cofins", "bdvlrcofins", "c425"));
  }
  c.SetVlrICMS(TTextoSQL("bdvlricms"));
  c.SetVlrISS(TTextoSQL());
  if (isCampoFiltroChecked(tccfLancamento)) b->SetCodNat(GetCodNatSql(k).Texto());
  // ICMS of the item totals (alias C425), as item actions.
  auto wICMSC425 = [&]() {
    c.SetVlrNFPROD(TTextoSQL("BDVLRACU"));
    b->SetCodCSTICMS(GetCSTSql(k, tiICMS, tltRedZ, "", "", false, 0));
    b->SetAliqICMS(GetAliquotaSql(k, tiICMS, tltRedZ, wForma, "", "", false, false));
    b->SetVl_BC_ICMS(wBase(tiICMS, "bdaliqtot", "bdbaseicms", "bdvlricms", "C425", true, b));
    b->SetVlrICMS(wValor(tiICMS, "bdaliqtot", "bdbaseicms", "bdvlricms", "C425", true, b));
  };
  if (wICMS) wICMSC425();
  b->SetScriptRedZC425();
  b->SetScriptRedZC425Aliq();
  b->SetScriptRedZC425AliqISS();
  LogRedZ(l, "C425", b->FAplicouChave || b->FAplicouChaveAliq || b->FAplicouChaveISS);

  // The totals by rate.
  if (wICMS) {
    c.SetVlrNFPROD(TTextoSQL());
    b->SetAliqICMS(GetAliquotaSql(k, tiICMS, tltRedZ, wForma, "", "", false, false));
    b->SetVl_BC_ICMS(TTextoSQL());
    b->SetVlrICMS(wValor(tiICMS, "bdaliqicms", "bdbaseicms", "bdvlricms", "varaliq", true));
  }
  b->SetScriptInsertC425ParaC425Aliq();
  b->SetScriptDeleteC425Antigo();
  b->SetScriptMoveC425_DeleteVarAliqZerada();
  b->SetScriptAtualizaCapa();

  // The lines by CFOP.
  if (wICMS) wICMSC425();
  b->SetScriptDeleteVariasCFOPNaoContabilizadas(b->FAliqICMSC490.Texto());
  b->SetScriptInsertVariasCFOP();
  b->SetScriptRedZPISCOFVarCFOP(true);
  b->SetScriptAlteraOrdemVarCFOPOnline();
  b->SetScriptAlteraOrdemVarCFOPCentroDeCusto();
  b->SetScriptDeleteVarCFOPRegAntigoContabilizado();
  b->SetBasesSimplesNacional();

  // The analytical rows, unless the company generates them itself.
  if (!b->FGERAC490) {
    c.SetVlrNFPROD(TTextoSQL("BDVLROPER"));
    if (wICMS) {
      b->SetVl_BC_ICMS(wBase(tiICMS, "bdaliqtot", "bdbaseicms", "bdvlricms", "C490", true, b));
      b->SetVlrICMS(wValor(tiICMS, "bdaliqtot", "bdbaseicms", "bdvlricms", "C490", true, b));
    }
    b->SetScriptRedZC490();
  }
}

// ---- items of the printer's documents (profile A)

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZC470Sql(const TLinhaPlanoPeriodo& l) {
  const int k = l.ChavePlano;
  if (k <= 0) return;
  auto* b = FDadosScriptRedZPerfilA;
  if (!b) b = FDadosScriptRedZPerfilA = TDadosScriptRedZPerfilA::CreateMgr(this, FCodEmp);
  EntregaEntradasRedZ(b, l);
  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  TValoresCalcBCSql c;
  c.SetVlrNFPROD(TTextoSQL("bdvlrtotpro"));
  c.SetVlrICMS(TTextoSQL("bdvlricms"));
  const TTextoSQL v;
  const std::string m = "item";
  auto wValor = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl) {
    return GetValorSql(k, t, tltRedZ, true, &c, wForma, vl, bc, a, m, false, v, v, false, tsfNenhum, nullptr, false);
  };
  if (isCampoFiltroChecked(tccfICMS)) {
    b->SetCodCSTICMS(GetCSTSql(k, tiICMS, tltRedZ, "bdcodcsticms", m, false, 0));
    b->SetAliqICMS(GetAliquotaSql(k, tiICMS, tltRedZ, wForma, "bdaliqicms", m, false, false));
    // The item has no ICMS base: its total is the base.
    b->SetVlrICMS(wValor(tiICMS, "bdaliqicms", "BDVLRTOTPRO", "bdvlricms"));
  }
  if (isCampoFiltroChecked(tccfPIS)) {
    b->SetCodCSTPIS(GetCSTSql(k, tiPIS, tltRedZ, "bdcodcstpis", m, false, 0));
    b->SetAliqPIS(GetAliquotaSql(k, tiPIS, tltRedZ, wForma, "bdaliq_pis", m, false, false));
    b->SetVl_BC_PIS(
        GetBaseCalcSql(k, tiPIS, tltRedZ, &c, wForma, "bdvl_bc_pis", "bdvlrpis", "bdaliq_pis", m, false, v, v, false,
                       tsfNenhum, nullptr, false));
    b->SetVlrPIS(wValor(tiPIS, "bdaliq_pis", "bdvl_bc_pis", "bdvlrpis"));
  }
  if (isCampoFiltroChecked(tccfCofins)) {
    b->SetCodCSTCOF(GetCSTSql(k, tiCofins, tltRedZ, "bdcodcstcof", m, false, 0));
    b->SetAliqCofins(GetAliquotaSql(k, tiCofins, tltRedZ, wForma, "bdaliq_cofins", m, false, false));
    b->SetVl_BC_Cofins(GetBaseCalcSql(k, tiCofins, tltRedZ, &c, wForma, "bdvl_bc_cofins", "bdvlrcofins",
                                      "bdaliq_cofins", m, false, v, v, false, tsfNenhum, nullptr, false));
    b->SetVlrCofins(wValor(tiCofins, "bdaliq_cofins", "bdvl_bc_cofins", "bdvlrcofins"));
    b->SetCodNatRec(GetNaturezaSql(k, tiCofins, "D", false));
  }
  if (isCampoFiltroChecked(tccfICMSEfetivo)) b->SetICMSEfetivo(wValor(tiICMSEfetivo, "", "", "BDICMSEFETIVO"));
  if (isCampoFiltroChecked(tccfICMSMonofasico))
    b->SetICMSMonofasico(wValor(tiICMSMonofasico, "", "", "BDICMSMONOFASICO"));
  if (isCampoFiltroChecked(tccfLancamento)) b->SetCodNat(GetCodNatSql(k).Texto());
  b->SetScriptRedZC470();
  LogRedZ(l, "C470", b->FAplicouChave);
}

// ---- lines by CFOP (companies without an ICMS SPED configuration)

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesRedZVarCFOPSql(const TLinhaPlanoPeriodo& l) {
  const int k = l.ChavePlano;
  if (k <= 0) return;
  auto* b = FDadosScriptRedZVarCFOP;
  if (!b) {
    b = FDadosScriptRedZVarCFOP = TDadosScriptRedZVarCFOP::CreateMgr(this, FCodEmp);
    b->SetPossuiCCAuto(GetPlanoCCAuto());
  }
  EntregaEntradasRedZ(b, l);
  if (isCampoFiltroChecked(tccfLancamento)) {
    b->SetCodNat(GetCodNatSql(k).Texto());
    b->SetCondPgto(GetCondPgtoSql(k));
  }
  TStringList* s = l.Script;
  const int wAntesSN = s ? s->Count() : 0;
  b->SetBasesSimplesNacional();
  const int wDepoisSN = s ? s->Count() : 0;
  // With the Simples Nacional builder, only a nature it could configure is written.
  if (!b->FDadosScriptSimplesNacional || b->FDadosScriptSimplesNacional->ConfiguraSimplesNacional())
    b->SetScriptRedZVarCFOP();
  // The bases are made for the rows' new nature: their statements run after the nature update.
  if (s && wDepoisSN > wAntesSN) {
    std::vector<std::string> wBases;
    for (int i = wAntesSN; i < wDepoisSN; ++i) wBases.push_back((*s)[i]);
    for (int i = wDepoisSN - 1; i >= wAntesSN; --i) s->Delete(i);
    for (const std::string& w : wBases) s->Add(w);
  }
  b->SetScriptLancaPlanoCCAutomatico(l.Execucao);
  LogRedZ(l, "CFOP", b->FAplicouChave);
}

// ---- F500 rows of the readings

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesF500RedZSql(const TLinhaPlanoPeriodo& l) {
  const int k = l.ChavePlano;
  if (k <= 0) return;
  FDonoScripts = l.Execucao;
  FWhereScripts = l.Where ? *l.Where : TTextoSQL();
  if (!FSLSql) FSLSql = std::make_unique<TStringListSQL>();
  FSLSql->Clear();
  auto* b = FDadosScriptF500;
  if (!b) {
    b = FDadosScriptF500 = new TDadosScriptF500(this);
    b->SetDAOProdutos(FDAOProdutos);
    b->SetDAONCM(FDAONCM);
    b->SetDAONatOpe(FDAONatOpe);
  }
  LigaEntradasScript(*b, l.Linha, tltRedZ);
  // The company's EFD Contribuicoes parameters, shared with the exits' F500 step.
  if (!FDAOIntEmpF500) FDAOIntEmpF500 = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(this, false);
  b->SetDAOIntEmp(FDAOIntEmpF500);
  b->SetParametroTroca(l.Parametro);
  b->SetListaSqlTroca(l.Script);
  b->SetWhereSql(FWhereScripts);
  // Only a company whose EFD Contribuicoes parameters of the month are cumulative (BDINCTRIB 1).
  const int wEmpresa = l.Parametro && l.Parametro->GetiCODEMP() > 0 ? l.Parametro->GetiCODEMP() : FCodEmp;
  // The parameters of the run's month.
  FTemIntEmpF500 = FDAOIntEmpF500->GetDadosExportacao(wEmpresa, FReferencia > 0 ? FReferencia : GetRefMicro());
  if (!FTemIntEmpF500 || !FDAOIntEmpF500->SearchKey("BDCODEMP", {Variant(wEmpresa)}) ||
      FDAOIntEmpF500->GetINCTRIB() != 1)
    return;

  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  // The amounts of a base are read from the reading of the F500 row: its net sale.
  TValoresCalcBCSql c;
  c.SetVlrNFPROD(TTextoSQL(
      "(coalesce(bdVALVENBRU,0) - (coalesce(bdVALCANCICMS,0) + coalesce(bdVALDESCICMS,0) + "
      "coalesce(bdVALCANCISSQN,0) + coalesce(bdVALDESCISSQN,0) + coalesce(bdISSQN,0) + coalesce(bdISENTASISS,0) + "
      "coalesce(bdNAOINCIDISS,0)))"));
  const TTextoSQL wPrefixo("(select first 1 ");
  auto wSufixo = [&](bool prInsert) {
    // The reading of the row: the updated F500 row's, or (insert) the reading the new row is for,
    // which has no F500 row yet.
    TTextoSQL w(" from OKA_EMP_TREDZ REDZ  where REDZ.bdcodemp = ");
    w << wEmpresa;
    if (prInsert)
      w << " and REDZ.bdchave = lan.bdchave";
    else
      w << " and REDZ.bdchave = f500.bdchave";
    w << ") ";
    return w;
  };
  for (bool wInsert : {false, true}) {
    const TTextoSQL s = wSufixo(wInsert);
    b->Inicializa(wInsert);
    b->SetChaveTroca(k);
    auto wBase = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl) {
      return GetBaseCalcSql(k, t, tltRedZ, &c, wForma, bc, vl, a, "f500", true, wPrefixo, s, wInsert, tsfNenhum, nullptr,
                            false);
    };
    auto wValor = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl) {
      return GetValorSql(k, t, tltRedZ, true, &c, wForma, vl, bc, a, "f500", true, wPrefixo, s, wInsert, tsfNenhum,
                         nullptr, false);
    };
    if (isCampoFiltroChecked(tccfPIS)) {
      b->SetCodCSTPIS(GetCSTSql(k, tiPIS, tltRedZ, "", "", wInsert, 0));
      b->SetAliqPIS(GetAliquotaSql(k, tiPIS, tltRedZ, wForma, "", "", wInsert, false));
      b->SetBasePIS(wBase(tiPIS, "bdaliqpis", "bdbasepis", "bdvlrpis"));
      b->SetVlrPIS(wValor(tiPIS, "bdaliqpis", "bdbasepis", "bdvlrpis"));
    }
    if (isCampoFiltroChecked(tccfCofins)) {
      b->SetCodCSTCOF(GetCSTSql(k, tiCofins, tltRedZ, "", "", wInsert, 0));
      b->SetAliqCofins(GetAliquotaSql(k, tiCofins, tltRedZ, wForma, "", "", wInsert, false));
      b->SetBaseCofins(wBase(tiCofins, "bdaliqcof", "bdbasecof", "bdvlrcof"));
      b->SetVlrCofins(wValor(tiCofins, "bdaliqcof", "bdbasecof", "bdvlrcof"));
      b->SetCodNatRec(GetNaturezaSql(k, tiCofins, "D", wInsert));
    }
    if (wInsert)
      b->SetScriptInsertF500RedZ();
    else
      b->SetScriptUpdateF500RedZ();
  }
}

}  // namespace escrita
