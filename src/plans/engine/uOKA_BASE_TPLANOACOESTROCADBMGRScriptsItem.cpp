// The plan scripts over the stored item lines of a period run: a goods or service item line is
// matched against the plan and, the first time a plan row is met in the run, the row's actions
// ticked on the screen become SQL expressions handed to the script builders, which append the
// statements that change every entry of the run the row selects. Nothing is written here: the run
// executes its list later in one transaction.

#include <string>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "plans/scripts/DadosScriptF500.h"
#include "plans/scripts/DadosScriptItemLancamento.h"
#include "plans/scripts/DadosScriptLancamento.h"
#include "plans/scripts/DadosScriptRetencaoSer.h"
#include "plans/scripts/DadosScriptSped.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/enlace/StringListWriter.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsItem_ {

constexpr const char* cPortaoItemLanc = "_ACAOITEMLANC";
constexpr const char* cFamiliaItensMercadorias = "plano: itens de mercadorias";
constexpr const char* cFamiliaItensServicos = "plano: itens de serviços";

bool CaixaMarcada(const TCheckBox_Padrao_KVT* c) { return TFiltrosTelaTroca::Marcada(c); }

// A code a resolver answers as a variant, as builder text: empty when there is none.
TTextoSQL CodigoScript(const Variant& v) {
  TTextoSQL w;
  if (!v.IsNull()) w.Inteiro(v.AsInteger());
  return w;
}

// An integer column of the current plan row as text for the builder (empty when null).
std::string TextoInteiroLinha(TDAOFactory* prLinhas, const char* prCampo) {
  const TField* f = prLinhas ? prLinhas->FindField(prCampo) : nullptr;
  return f && !f->IsNull() ? std::to_string(f->AsInteger()) : std::string();
}

// The amounts a composed base of the withholding and item steps of goods adds or subtracts.
void MapaBaseItemMercadoria(TValoresCalcBCSql& m, bool prPassoItem) {
  m.SetVlrNFPROD(TTextoSQL("bdvlrcontab"));
  m.SetVlrFRETE(TTextoSQL("bdvlrfrete"));
  m.SetVlrIPI(TTextoSQL("bdvlripi"));
  m.SetVlrICMS(TTextoSQL("bdvlricms"));
  m.SetVlrST(TTextoSQL("bdvlrst"));
  m.SetVlrREDBC(TTextoSQL("bdredbcicms"));
  m.SetVlrDESC(TTextoSQL("bddesconto"));
  m.SetVlrPedagio(TTextoSQL("bdVlrPedagio"));
  m.VlrICMSSTRet = TTextoSQL("bdVlrICMSSTRet");
  m.VlrICMSEfetivo = TTextoSQL("bdVlrICMSEfetivo");
  m.SetVlrBCICMSST(TTextoSQL("BDBCST"));
  m.SetVLRFCP(TTextoSQL("BDVLRFCP"));
  if (prPassoItem) m.SetVLRICMSCONC(TTextoSQL("BDVLRICMSCONC"));
  m.SetVlrICMSDIFAL(TTextoSQL("BDVLRICMSDIFAL"));
  m.SetVlrICMSMONO(TTextoSQL("bdVlrICMSMono"));
}

void MapaBaseF500(TValoresCalcBCSql& m) {
  m.SetVlrNFPROD(TTextoSQL("bdvlrcontab"));
  m.SetVlrIPI(TTextoSQL("bdvlripi"));
  m.SetVlrST(TTextoSQL("bdvlrst"));
  m.SetVlrREDBC(TTextoSQL("bdredbcicms"));
  m.SetVlrDESC(TTextoSQL("bddesconto"));
  m.SetVlrBCICMSST(TTextoSQL("BDBCST"));
}

void MapaBaseRetencaoServico(TValoresCalcBCSql& m) {
  m.SetVlrNFPROD(TTextoSQL("bdvlrcontab"));
  m.SetVlrDESC(TTextoSQL("bddesconto"));
  m.SetVlrDESCONTO(TTextoSQL("bddesconto"));
  m.VlrBASEISS = TTextoSQL("bdbcissser");
  m.SetVlrBCICMSST(TTextoSQL("BDBCST"));
}

void MapaBaseItemServico(TValoresCalcBCSql& m) {
  m.SetVlrNFPROD(TTextoSQL("bdvlrcontab"));
  m.SetVlrDESC(TTextoSQL("bddesconto"));
  m.SetVlrDESCONTO(TTextoSQL("bdDESCONTO"));
  m.SetVlrBCICMSST(TTextoSQL("BDBCST"));
}

// The ISS-exempt (prIsentas) or ISS-other amount of a service item line: prValor (the accounting
// value less the base) on its side, 0 on the other; without a mode of the plan row, the nature's
// choice, else the company's default (prPadraoEmpresa; another default: null).
TTextoSQL IsentasOutrasISS(bool prIsentas, int prModo, const TTextoSQL& prValor, int prPadraoEmpresa) {
  auto wLado = [&](bool prParaIsentas) {
    return prParaIsentas == prIsentas ? prValor : TTextoSQL(" 0 ");
  };
  if (prModo == 1) return wLado(true);
  if (prModo == 2) return wLado(false);
  TTextoSQL w(
      " CASE (select NAT.bdLANEMISENTASOUTRASNAT from OKA_BASE_TNATOP NAT where NAT.bdCODNAT = item.bdCODNAT) "
      "WHEN 1 THEN ");
  w << wLado(true) << " WHEN 2 THEN " << wLado(false) << " ELSE CASE " << prPadraoEmpresa << " WHEN 0 THEN "
    << wLado(true) << " WHEN 1 THEN " << wLado(false) << " ELSE null END END ";
  return w;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsItem_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsItem_;

// ---- the families of the period run

void TOKA_BASE_TPLANOACOESTROCAMGR::RegistraFamiliasScriptsItemLanc() {
  // The run matched the line and took the row's gate: these only script the row.
  TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamiliaItensMercadorias, [](const TLinhaPlanoPeriodo& l) {
    if (l.Rota != rppItemLanc || !l.Plano || !l.Execucao) return;
    l.Plano->ScriptAcoesItemLanc(l.Execucao, l.Linha, *l.SqlConsulta, *l.Where, l.Execucao->TipoTrocaLancTroca,
                                 l.Parametro, l.Script, l.ChavePlano);
  });
  TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamiliaItensServicos, [](const TLinhaPlanoPeriodo& l) {
    if (l.Rota != rppItemLancSer || !l.Plano || !l.Execucao) return;
    l.Plano->ScriptAcoesItemLancSer(l.Execucao, l.Linha, *l.SqlConsulta, *l.Where, l.Execucao->TipoTrocaLancTroca,
                                    l.Parametro, l.Script, l.ChavePlano);
  });
}

namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsItem_ {
const bool gFamiliasRegistradas = (TOKA_BASE_TPLANOACOESTROCAMGR::RegistraFamiliasScriptsItemLanc(), true);
}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsItem_

void TOKA_BASE_TPLANOACOESTROCAMGR::LigaEntradasScript(TEntradasPlanoTroca& b, TDAOFactory* prDAOSqlLancamentos,
                                                       TTipoLancTroca prTipoLan) {
  b.SetDAOAcoesExistentes(FDAOAcoesExistentes);
  b.SetDAOSqlLancamentos(prDAOSqlLancamentos);
  b.SetTipoLan(prTipoLan);
  b.SetSLSql(FSLSql.get());
  b.SetInconsistencias(FInconsistencias);
  b.SetDataIni(FDataIni);
  b.SetDataFin(FDataFin);
  // The key range of the run being scripted (none outside a run).
  auto* e = dynamic_cast<TPlanoTrocaLancamentosMGR*>(FDonoScripts);
  b.SetChaveMin(e ? e->ChaveMin() : 0);
  b.SetChaveMax(e ? e->ChaveMax() : 0);
  b.SetFiltrosTelaTroca(FFiltrosTelaTroca);
}

// ---- matching, its log and the gate

int TOKA_BASE_TPLANOACOESTROCAMGR::ConfigEmpresaScript(const char* prCampo) const {
  if (!FDAOEmpresaSQL || !FDAOEmpresaSQL->Active() || FDAOEmpresaSQL->IsEmpty()) return 0;
  const TField* f = FDAOEmpresaSQL->FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

int TOKA_BASE_TPLANOACOESTROCAMGR::PortaoAcoesItemLanc(TTipoLancTroca prTipoLan, TParametroFiltroTroca* p) {
  if (!p) return 0;
  const int k = GetChaveAcoes(p, 0, nullptr, nullptr);
  const bool wTemLinhas = FDAOAcoesExistentes && FDAOAcoesExistentes->Active() && !FDAOAcoesExistentes->IsEmpty();
  if (!FListaAcoes) {
    FListaAcoesPropria = std::make_unique<TStringList>();
    FListaAcoes = FListaAcoesPropria.get();
  }
  const std::string wPortao = TextoPortao(k, cPortaoItemLanc);
  const bool wScriptada = k > 0 && FListaAcoes->IndexOf(wPortao) >= 0;
  if (!wTemLinhas) {
    if (!FChavesAplicadasPlanoTroca) FChavesAplicadasPlanoTroca = new TStringListWriter(this);
    if (FChavesAplicadasPlanoTroca->Count() == 0)
      FChavesAplicadasPlanoTroca->Add("Plano: " + std::to_string(FCodPlaTroca) +
                                      " não aplicado, sem ordens de ações cadastradas");
  } else if (k <= 0) {
    AddTroca(prTipoLan, p->GetiCHAVE(), p->GetiORDEM(), p->GetiORDEMPROD(), 0, 0,
             p->GetiORDEM() > 1 ? "Item" : "", p->GetiTIPOLAN(), false);
  } else if (wScriptada) {
    MensagemLog(p->GetiCHAVE(), p->GetiORDEM(), p->GetiORDEMPROD(), k);
  }
  if (k <= 0 || wScriptada) return 0;
  FListaAcoes->Add(wPortao);
  if (!FSLSql) FSLSql = std::make_unique<TStringListSQL>();
  return k;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesItemLanc(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos,
                                                        const std::string& prSqlConsulta,
                                                        const TTextoSQL& prWhereSql, TTipoLancTroca prTipoLan,
                                                        TParametroFiltroTroca* prParametroTroca,
                                                        TStringList* prListaSqlTroca,
                                                        TEdit_Codigo_Search_KVT* /*prEditCodEmp*/) {
  const int k = PortaoAcoesItemLanc(prTipoLan, prParametroTroca);
  if (k > 0)
    ScriptAcoesItemLanc(prOwner, prDAOSqlLancamentos, prSqlConsulta, prWhereSql, prTipoLan, prParametroTroca,
                        prListaSqlTroca, k);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesItemLancSer(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos,
                                                           const std::string& prSqlConsulta,
                                                           const TTextoSQL& prWhereSql, TTipoLancTroca prTipoLan,
                                                           TParametroFiltroTroca* prParametroTroca,
                                                           TStringList* prListaSqlTroca,
                                                           TEdit_Codigo_Search_KVT* /*prEditCodEmp*/) {
  const int k = PortaoAcoesItemLanc(prTipoLan, prParametroTroca);
  if (k > 0)
    ScriptAcoesItemLancSer(prOwner, prDAOSqlLancamentos, prSqlConsulta, prWhereSql, prTipoLan, prParametroTroca,
                           prListaSqlTroca, k);
}

// ---- withholdings and deductions

TDadosScriptRetencaoSer* TOKA_BASE_TPLANOACOESTROCAMGR::ScriptRetencoesItemLanc(
    TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan, TParametroFiltroTroca* prParametroTroca,
    TStringList* prListaSqlTroca, int k, bool prServico, const TValoresCalcBCSql* prMapaProduto) {
  if (!FDadosScriptRetSer) FDadosScriptRetSer = new TDadosScriptRetencaoSer(this);
  TDadosScriptRetencaoSer* r = FDadosScriptRetSer;
  LigaEntradasScript(*r, prDAOSqlLancamentos, prTipoLan);
  r->FParametroTroca = prParametroTroca;
  r->FListaSqlTroca = prListaSqlTroca;
  r->FWhereSql = FWhereScripts;
  r->FDAOProdutos = FDAOProdutos;
  r->SetDAONCM(FDAONCM);
  r->FDAONatOpe = FDAONatOpe;
  r->Inicializa(false);
  r->FChaveTroca = k;

  // Item level (alias item, over the accounting value) or product-line level (alias mov, over the
  // line's product value).
  const bool wProduto = prMapaProduto != nullptr;
  const std::string A = wProduto ? "mov" : "item";
  const std::string wValorBase =
      wProduto ? (prServico ? std::string("bdvl_item") : std::string("bdvlritem")) : std::string("bdvlrcontab");
  const TSomaFrete wFrete = wProduto ? tsfProduto : tsfNenhum;
  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  TValoresCalcBCSql m;
  if (wProduto)
    m = *prMapaProduto;
  else if (prServico)
    MapaBaseRetencaoServico(m);
  else
    MapaBaseItemMercadoria(m, false);
  if (wProduto && !prServico) {
    r->FIndFrete = GetIndicadorFreteSql(k, false);
    r->FCodNatF = GetCodNatFreteSql(k, false);
  }
  // A withheld amount over the line's value, into the entry's withholding column.
  auto wValor = [&](TImpostoTroca prImposto, const std::string& prColuna) {
    return GetValorSql(k, prImposto, prTipoLan, true, &m, wForma, prColuna, wValorBase, "", A, false, {}, {}, false,
                       wFrete, nullptr, false);
  };
  // The item and product tables have no ICMS base column of that name: a withholding base kept or
  // recomputed reads the line's value, as the withholdings' base is.
  auto wBase = [&](TImpostoTroca prImposto, bool prInsert) {
    return GetBaseCalcSql(k, prImposto, prTipoLan, &m, wForma, wValorBase, "bdvlricms", "bdaliqicms", A, false, {}, {},
                          prInsert, wFrete, nullptr, false);
  };
  const TFiltrosTelaTroca* f = FFiltrosTelaTroca;
  if (f && CaixaMarcada(f->EditckRetPIS)) {
    if (wProduto && !prServico) {
      r->FALIQPISRET = GetAliquotaSql(k, tiRETPIS, prTipoLan, wForma, "bdaliqicms", A, true, false);
      r->FBCPISRET = wBase(tiRETPIS, true);
    }
    r->FVALORPISRET = wValor(tiRETPIS, "BDVLRPIS");
    r->FCODRECPIS = CodigoScript(GetCodReceitaSql(k, 0, tiRETPIS));
    r->FCODNATRENDPIS = CodigoScript(GetCodNatRendSql(k, 0, tiPIS));
  }
  if (f && CaixaMarcada(f->EditckRetCofins)) {
    r->FCODRECCOFINS = CodigoScript(GetCodReceitaSql(k, 0, tiRETCOFINS));
    r->FVALORCOFRET = wValor(tiRETCOFINS, "BDVLRCOFINS");
    r->FCODNATRENDCOFINS = CodigoScript(GetCodNatRendSql(k, 0, tiCofins));
  }
  if (f && CaixaMarcada(f->EditckRetCSLL)) {
    r->FCODRECCSLL = CodigoScript(GetCodReceitaSql(k, 0, tiRETCSLL));
    r->FVALORCSLLRET = wValor(tiRETCSLL, "BDVLRCSOCIAL");
    r->FCODNATRENDCSLL = CodigoScript(GetCodNatRendSql(k, 0, tiCSLL));
  }
  if (f && CaixaMarcada(f->EditckRetIRRF)) {
    r->FCODRECIRRF = CodigoScript(GetCodReceitaSql(k, 0, tiRETIRRF));
    if (prServico) {
      r->FALIQIRRFRET = GetAliquotaSql(k, tiRETIRRF, prTipoLan, wForma, "bdaliqicms", A, true, false);
      r->FBCIRRFRET = wBase(tiRETIRRF, true);
    }
    r->FVALORIRRFRET = wValor(tiRETIRRF, "BDVLRIR");
    r->FCODNATRENDIRRF = CodigoScript(GetCodNatRendSql(k, 0, tiIRRF));
  }
  if (f && CaixaMarcada(f->EditckRetISS)) {
    // Services carry no revenue code of the withheld ISS.
    if (!prServico) r->FCODRECISS = CodigoScript(GetCodReceitaSql(k, 0, tiRetISS));
    r->FVALORISSRET = wValor(tiRetISS, "BDISSRET");
  }
  if (f && CaixaMarcada(f->EditckRetINSS)) {
    r->FCODRECINSS = CodigoScript(GetCodReceitaSql(k, 0, tiRETINSS));
    r->FVALORINSSRET = wValor(tiRETINSS, "BDVLRINSS");
    r->SetINDICADORAOBRA(TextoInteiroLinha(FDAOAcoesExistentes, "BDINDICADOROBRA"));
    const TField* wCNO = FDAOAcoesExistentes->FindField("BDCNO");
    r->SetCNO(wCNO && !wCNO->IsNull() ? wCNO->AsString() : std::string());
    r->SetTIPOSERV(TextoInteiroLinha(FDAOAcoesExistentes, "BDORDEMTAB6_TPSER"));
  }
  {
    const TField* wRed = FDAOAcoesExistentes->FindField("BDALIQREDBCRETINSS");
    TTextoSQL w;
    if (wRed && !wRed->IsNull()) w << wRed->AsCurrency();
    r->FVLRREDINSS = w;
  }
  r->FVALORBASEINSSRET = wBase(tiRETINSS, false);
  if (f && CaixaMarcada(f->EditckRETGERAL)) {
    r->FTIPONATREC = GetCampoRetSQL(k, "BDRETTIPONATREC");
    const std::string wInd = TextoInteiroLinha(FDAOAcoesExistentes, "BDRETCODIND_NAT_RET");
    TTextoSQL w;
    if (wInd.empty())
      w << "Null";
    else
      w << FDAOAcoesExistentes->FieldByName("BDRETCODIND_NAT_RET").AsInteger();
    r->FCODIND_NAT_RET = w;
  }
  r->SetScriptRetSerAcao(prTipoLan, wProduto, true);
  r->SetScriptRetSerAcao(prTipoLan, wProduto, false);
  return r;
}

// ---- the builders of items and headers

TDadosScriptItemLancamento* TOKA_BASE_TPLANOACOESTROCAMGR::BuilderItemLanc(TDAOFactory* prDAOSqlLancamentos,
                                                                           TTipoLancTroca prTipoLan,
                                                                           TParametroFiltroTroca* prParametroTroca,
                                                                           TStringList* prListaSqlTroca,
                                                                           bool prSessao) {
  if (!FDadosScriptItemLancamento) {
    FDadosScriptItemLancamento = TDadosScriptItemLancamento::CreateMgr(this, FCodEmp, prTipoLan);
    // Whether the company has an automatic cost-centre plan for the run: asked once.
    FDadosScriptItemLancamento->FPossuiCCAuto = GetPlanoCCAuto();
  }
  TDadosScriptItemLancamento* i = FDadosScriptItemLancamento;
  LigaEntradasScript(*i, prDAOSqlLancamentos, prTipoLan);
  i->SetDAOEmpresaSQL(FDAOEmpresaSQL);
  i->SetParametroTroca(prParametroTroca);
  i->SetListaSqlTroca(prListaSqlTroca);
  i->SetWhereSql(FWhereScripts);
  i->SetSLSql_BeforePreContab(FSLSql_BeforePreContab);
  i->SetCodConfICMSSped(ConfigEmpresaScript("BDCODCONFICMSSPED"));
  i->SetDAONatOpe(FDAONatOpe);
  i->SetDAOProdutos(FDAOProdutos);
  i->SetDAONCM(FDAONCM);
  i->SetTipoIntImp(FTipoIntImp);
  if (prSessao) i->SetSessaoImp(GetSessaoImp());
  return i;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::ScriptCabecalhoItemLanc(TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan,
                                                            TParametroFiltroTroca* p, TStringList* prListaSqlTroca,
                                                            int k) {
  if (!FDadosScriptLancamento) FDadosScriptLancamento = new TDadosScriptLancamento(this);
  TDadosScriptLancamento* c = FDadosScriptLancamento;
  LigaEntradasScript(*c, prDAOSqlLancamentos, prTipoLan);
  c->SetParametroTroca(p);
  c->SetListaSqlTroca(prListaSqlTroca);
  c->SetWhereSql(FWhereScripts);
  c->SetDAOProdutos(FDAOProdutos);
  c->SetDAONCM(FDAONCM);
  c->SetDAONatOpe(FDAONatOpe);
  c->SetCodConfICMSSped(ConfigEmpresaScript("BDCODCONFICMSSPED"));

  TDadosScriptItemLancamento* i = FDadosScriptItemLancamento;
  c->Inicializa();
  c->SetChaveTroca(k);
  // The series as stored: the builder writes it as a quoted value.
  c->SetSerie(GetSerieSql(k));
  c->SetCondPgto(GetCondPgtoSql(k));
  c->SetCodNatTroca(i ? i->FCodNat : std::string());
  if (FDAOAcoesExistentes->GetALIQICMSFIL() > Currency())
    c->SetAliqICMSNovaNota(i ? i->FAliqICMSNovaItem : TTextoSQL());
  c->SetZerarVlrNota(GetZerar(k));
  c->SetScriptLancamentoAcaoItemLanc();
  AddTroca(prTipoLan, p->GetiCHAVE(), p->GetiORDEM(), p->GetiORDEMPROD(), c->FAplicouChave ? k : 0, k, "Lançamento",
           p->GetiTIPOLAN(), true);
}

Currency TOKA_BASE_TPLANOACOESTROCAMGR::getValorBC() {
  if (!FDAOAcoesExistentes || !FDAOAcoesExistentes->Active() || FDAOAcoesExistentes->IsEmpty() ||
      FDAOAcoesExistentes->Eof())
    return Currency(-1);
  const int wModo = FDAOAcoesExistentes->GetBCICMSACAO();
  const Currency wReducao = FDAOAcoesExistentes->FieldByName("BDALIQREDBCICMS").AsCurrency();
  if (wModo == 1 && wReducao == Currency()) return Currency();
  if (wModo == 3) return wReducao;
  return Currency(-1);
}

// ---- F500 rows of exits

void TOKA_BASE_TPLANOACOESTROCAMGR::ScriptF500ItemLanc(TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan,
                                                       TParametroFiltroTroca* p, TStringList* prListaSqlTroca, int k,
                                                       TTextoSQL& prPrefixo, TTextoSQL& prSufixo) {
  const TField* wCampoEmpresa = prDAOSqlLancamentos ? prDAOSqlLancamentos->FindField("BDCODEMP") : nullptr;
  const int wEmpresa = wCampoEmpresa ? wCampoEmpresa->AsInteger() : FCodEmp;
  if (!FDadosScriptF500) {
    FDadosScriptF500 = new TDadosScriptF500(this);
    // The company's EFD Contribuicoes parameters at the run's month.
    if (!FDAOIntEmpF500) FDAOIntEmpF500 = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(this, false);
    FTemIntEmpF500 = FDAOIntEmpF500->GetDadosExportacao(wEmpresa, FReferencia > 0 ? FReferencia : GetRefMicro());
    FDadosScriptF500->SetDAOIntEmp(FDAOIntEmpF500);
  }
  TDadosScriptF500* s = FDadosScriptF500;
  LigaEntradasScript(*s, prDAOSqlLancamentos, prTipoLan);
  s->SetParametroTroca(p);
  s->SetListaSqlTroca(prListaSqlTroca);
  s->SetWhereSql(FWhereScripts);
  s->SetDAOProdutos(FDAOProdutos);
  s->SetDAONCM(FDAONCM);
  s->SetDAONatOpe(FDAONatOpe);
  if (!FTemIntEmpF500 || !FDAOIntEmpF500->SearchKey("BDCODEMP", {Variant(wEmpresa)})) return;

  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  TValoresCalcBCSql m;
  MapaBaseF500(m);
  const bool wPIS = isCampoFiltroChecked(tccfPIS), wCofins = isCampoFiltroChecked(tccfCofins);
  auto wFase = [&](bool prInsert, const std::string& A, const TTextoSQL& wPrefixo, const TTextoSQL& wSufixo) {
    s->Inicializa(prInsert);
    s->SetChaveTroca(k);
    if (wPIS) {
      s->SetCodCSTPIS(GetCSTSql(k, tiPIS, prTipoLan, "", "", prInsert, p->GetiTIPOLAN()));
      s->SetAliqPIS(GetAliquotaSql(k, tiPIS, prTipoLan, wForma, "", "", prInsert, false));
      s->SetBasePIS(GetBaseCalcSql(k, tiPIS, prTipoLan, &m, wForma, "bdbasepis", "bdvlrpis", "bdaliqpis", A, true,
                                   wPrefixo, wSufixo, prInsert, tsfNenhum, nullptr, false));
      s->SetVlrPIS(GetValorSql(k, tiPIS, prTipoLan, true, &m, wForma, "bdvlrpis", "bdbasepis", "bdaliqpis", A, true,
                               wPrefixo, wSufixo, prInsert, tsfNenhum, nullptr, false));
    }
    if (wCofins) {
      s->SetCodCSTCOF(GetCSTSql(k, tiCofins, prTipoLan, "", "", prInsert, p->GetiTIPOLAN()));
      s->SetAliqCofins(GetAliquotaSql(k, tiCofins, prTipoLan, wForma, "", "", prInsert, false));
      s->SetBaseCofins(GetBaseCalcSql(k, tiCofins, prTipoLan, &m, wForma, "bdbasecof", "bdvlrcof", "bdaliqcof", A, true,
                                      wPrefixo, wSufixo, prInsert, tsfNenhum, nullptr, false));
      s->SetVlrCofins(GetValorSql(k, tiCofins, prTipoLan, true, &m, wForma, "bdvlrcof", "bdbasecof", "bdaliqcof", A,
                                  true, wPrefixo, wSufixo, prInsert, tsfNenhum, nullptr, false));
      s->SetCodNatRec(GetNaturezaSql(k, tiCofins, "D", prInsert));
    }
  };
  const TTextoSQL wPrefixo("(select first 1 ");
  TTextoSQL wSufixo(" from OKA_EMP_TMOVSAIITENS itens where itens.bdcodemp = f500.bdcodemp and itens.bdchave = "
                    "f500.bdchave and itens.bdordem = f500.bdordem)");
  wFase(false, "f500", wPrefixo, wSufixo);
  s->SetScriptUpdateF500();
  wSufixo = TTextoSQL(
      " from OKA_EMP_TMOVSAIITENS itens where itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave and "
      "itens.bdordem = lan.bdordem)");
  wFase(true, "lan", wPrefixo, wSufixo);
  s->SetScriptInsertF500();
  prPrefixo = wPrefixo;
  prSufixo = wSufixo;
}

// ---- goods item lines

void TOKA_BASE_TPLANOACOESTROCAMGR::ScriptAcoesItemLanc(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos,
                                                        const std::string& prSqlConsulta,
                                                        const TTextoSQL& prWhereSql, TTipoLancTroca prTipoLan,
                                                        TParametroFiltroTroca* p, TStringList* prListaSqlTroca,
                                                        int k) {
  if (k <= 0 || !p || !FDAOAcoesExistentes) return;
  FDonoScripts = prOwner;
  FWhereScripts = prWhereSql;
  if (!FSLSql) FSLSql = std::make_unique<TStringListSQL>();
  PosicionaAcoesSql(k);
  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  const int wConfSped = ConfigEmpresaScript("BDCODCONFICMSSPED");
  const int wConfIPI = ConfigEmpresaScript("BDCODCONFIPI");

  // Withholdings and deductions.
  if (TemRetencoes()) ScriptRetencoesItemLanc(prDAOSqlLancamentos, prTipoLan, p, prListaSqlTroca, k, false);

  // SPED register rows.
  if (wConfSped > 0) {
    if (!FDadosScriptSped) {
      FDadosScriptSped = new TDadosScriptSped(this);
      FDadosScriptSped->FZerarVlrC100 = GetZerar(k);
    }
    TDadosScriptSped* s = FDadosScriptSped;
    LigaEntradasScript(*s, prDAOSqlLancamentos, prTipoLan);
    s->SetParametroTroca(p);
    s->SetListaSqlTroca(prListaSqlTroca);
    s->SetWhereSql(FWhereScripts);
    s->SetDAOProdutos(FDAOProdutos);
    s->SetDAONCM(FDAONCM);
    s->SetDAONatOpe(FDAONatOpe);
    if (isCampoFiltroChecked(tccfSpedC195C197)) {
      const std::string wObs = GetCODOBSC195(k, false);
      TTextoSQL w("cast(");
      if (wObs.empty())
        w << "null";
      else
        w << TDAOFactory::CampoInteiro(FDAOAcoesExistentes, "BDCODOBSC195");
      w << " as integer)";
      s->SetCODOBSC195(w);
    }
    SetDadosSpedAplicaAcoesItemLancInsert(prOwner, prDAOSqlLancamentos, k, prListaSqlTroca, p, prTipoLan, prWhereSql,
                                          prSqlConsulta);
    SetDadosSpedAplicaAcoesItemLancUpdate(prOwner, prDAOSqlLancamentos, k, prListaSqlTroca, p, prTipoLan, prWhereSql,
                                          prSqlConsulta);
  }

  // F500 rows of exits; their insert wrapping is what the item's PIS and COFINS take.
  TTextoSQL wPrefixo, wSufixo;
  if (prTipoLan == tltSaidas)
    ScriptF500ItemLanc(prDAOSqlLancamentos, prTipoLan, p, prListaSqlTroca, k, wPrefixo, wSufixo);

  // Item lines.
  TDadosScriptItemLancamento* i = BuilderItemLanc(prDAOSqlLancamentos, prTipoLan, p, prListaSqlTroca, true);
  i->InicializaVariaveis();
  i->SetChaveTroca(k);
  i->SetSessaoImp(GetSessaoImp());
  TValoresCalcBCSql m;
  MapaBaseItemMercadoria(m, true);
  // The expressions of an item column over alias item (prValor: the value of the tax, else its base).
  auto wValor = [&](TImpostoTroca prImposto, const std::string& prVlr, const std::string& prBC,
                    const std::string& prAliq, TComponent* prBuilder) {
    return GetValorSql(k, prImposto, prTipoLan, true, &m, wForma, prVlr, prBC, prAliq, "item", true, {}, {}, false,
                       tsfSped, prBuilder, false);
  };
  auto wBase = [&](TImpostoTroca prImposto, const std::string& prBC, const std::string& prVlr,
                   const std::string& prAliq, TComponent* prBuilder) {
    return GetBaseCalcSql(k, prImposto, prTipoLan, &m, wForma, prBC, prVlr, prAliq, "item", true, {}, {}, false,
                          tsfSped, prBuilder, false);
  };
  if (isCampoFiltroChecked(tccfICMS)) {
    i->SetCodCSTICMS(GetCSTSql(k, tiICMS, prTipoLan, "", "", false, p->GetiTIPOLAN()));
    i->SetAliqICMS(GetAliquotaSql(k, tiICMS, prTipoLan, wForma, "", "", false, false));
    i->SetBaseICMS(wBase(tiICMS, "bdbaseicms", "bdvlricms", "bdaliqicms", i));
    i->SetVlrICMS(wValor(tiICMS, "bdvlricms", "bdbaseicms", "bdaliqicms", i));
  }
  if (FFiltrosTelaTroca && CaixaMarcada(FFiltrosTelaTroca->EditckFCPOP()))
    i->SetVlrFCPOP(wValor(tiFCPOP, "BDVLRFCP", "BDBCFCP", "BDALQFCP", i));
  if (isCampoFiltroChecked(tccfICMSST)) {
    i->SetAliqST(GetAliquotaSql(k, tiICMSST, prTipoLan, wForma, "", "", false, false));
    i->SetBaseST(wBase(tiICMSST, "bdbasest", "bdvlrst", "bdaliqst", nullptr));
    i->SetVlrST(wValor(tiICMSST, "bdvlrst", "bdbasest", "bdaliqst", nullptr));
    if (prTipoLan == tltEntradas) {
      i->SetVALNTRIBST(wValor(tiICMSST, "bdVALNTRIBST", "bdBASEST", "bdALIQST", nullptr));
      i->SetICMSRETENT(wValor(tiICMSST, "bdICMSRETENT", "bdBASEST", "bdALIQST", nullptr));
    }
    i->FBICMSCONC = wValor(tiICMSST, "BDBICMSCONC", "BDBICMSCONC", "BDALIQICMSCONC", nullptr);
    i->FALIQICMSCONC = wValor(tiICMSST, "bdALIQICMSCONC", "BDBICMSCONC", "BDALIQICMSCONC", nullptr);
    i->FVLRICMSCONC = wValor(tiICMSST, "bdVLRICMSCONC", "BDBICMSCONC", "BDALIQICMSCONC", nullptr);
    i->SetZerarIMPSP(wValor(tiICMSST, "BDIMPRETSP", "bdBASEST", "bdALIQST", nullptr).Texto() == "0");
  }
  if (isCampoFiltroChecked(tccfIPI) && wConfIPI > 0) {
    i->SetBaseIPI(wBase(tiIPI, "bdbaseipi", "bdvlripi", "bdaliqipi", nullptr));
    i->SetVlrIPI(wValor(tiIPI, "bdvlripi", "bdbaseipi", "bdaliqipi", nullptr));
  }
  if (isCampoFiltroChecked(tccfPIS))
    i->SetVlrPIS(GetValorSql(k, tiPIS, prTipoLan, true, &m, wForma, "bdvlrpis", "bdvl_bc_pis", "", "item", true,
                             wPrefixo, wSufixo, true, tsfNenhum, nullptr, false));
  if (isCampoFiltroChecked(tccfCofins))
    i->SetVlrCofins(GetValorSql(k, tiCofins, prTipoLan, true, &m, wForma, "bdvlrcofins", "bdvl_bc_cof", "", "item",
                                true, wPrefixo, wSufixo, true, tsfNenhum, nullptr, false));
  if (isCampoFiltroChecked(tccfLancamento)) {
    i->SetCodNat(GetCodNatSql(k).Texto());
    i->SetCondPgto(GetCondPgtoSql(k));
  }
  i->FZerarVlrContab = GetZerar(k);
  const Currency wRedBC = getValorBC();
  if (wRedBC != Currency(-1)) {
    TTextoSQL w;
    w << wRedBC;
    i->SetRedBaseICMS(w);
  }
  i->DefineAcoesTrocaOnlineAcaoItemLanc(FDadosScriptSped, FDadosScriptRetSer);
  i->SetBasesSimplesNacional(true);
  i->SetScriptItemLancamentoAcaoItemLanc(FDadosScriptRetSer);
  i->ExcluirLancamentosAuxiliares("DIF");
  i->ExcluirLancamentosAuxiliares("ANT");
  i->SetScriptItemLancamentoAcaoItemLanc(nullptr);
  i->FScriptPlanoCCAuto.clear();
  i->SetScriptLancaPlanoCCAutomatico(prOwner);
  AddTroca(prTipoLan, p->GetiCHAVE(), p->GetiORDEM(), p->GetiORDEMPROD(), i->FAplicouChave ? k : 0, k, "Item",
           p->GetiTIPOLAN(), true);

  // Entry headers; the cost-centre plan then reads their new payment condition.
  if (isCampoFiltroChecked(tccfLancamento)) {
    ScriptCabecalhoItemLanc(prDAOSqlLancamentos, prTipoLan, p, prListaSqlTroca, k);
    i->MovePlanoCCAutoParaOFim(prListaSqlTroca);
  }
}

// ---- service item lines

void TOKA_BASE_TPLANOACOESTROCAMGR::ScriptAcoesItemLancSer(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos,
                                                           const std::string& /*prSqlConsulta*/,
                                                           const TTextoSQL& prWhereSql,
                                                           TTipoLancTroca prTipoLan, TParametroFiltroTroca* p,
                                                           TStringList* prListaSqlTroca, int k) {
  if (k <= 0 || !p || !FDAOAcoesExistentes) return;
  FDonoScripts = prOwner;
  FWhereScripts = prWhereSql;
  if (!FSLSql) FSLSql = std::make_unique<TStringListSQL>();
  FSLSql->Clear();
  PosicionaAcoesSql(k);
  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");

  // Withholdings and deductions: every row, ticked boxes or not.
  ScriptRetencoesItemLanc(prDAOSqlLancamentos, prTipoLan, p, prListaSqlTroca, k, true);

  // Item lines.
  TDadosScriptItemLancamento* i = BuilderItemLanc(prDAOSqlLancamentos, prTipoLan, p, prListaSqlTroca, false);
  i->InicializaVariaveis();
  i->SetChaveTroca(k);
  TValoresCalcBCSql m;
  MapaBaseItemServico(m);
  if (isCampoFiltroChecked(tccfPIS))
    i->SetVlrPIS(GetValorSql(k, tiPIS, prTipoLan, true, &m, wForma, "bdvlrpis", "bdvl_bc_pis", "", "item", true, {}, {},
                             true, tsfNenhum, nullptr, false));
  if (isCampoFiltroChecked(tccfCofins))
    i->SetVlrCofins(GetValorSql(k, tiCofins, prTipoLan, true, &m, wForma, "bdvlrcofins", "bdvl_bc_cof", "", "item",
                                true, {}, {}, true, tsfNenhum, nullptr, false));
  if (FFiltrosTelaTroca && CaixaMarcada(FFiltrosTelaTroca->EditckRetIRRF))
    i->FCodnatrendIRRFser = CodigoScript(GetCodNatRendSql(k, 0, tiIRRF)).Texto();
  if (isCampoFiltroChecked(tccfISS)) {
    i->SetVlrISS(GetValorSql(k, tiISS, prTipoLan, true, &m, wForma, "bdVLRISSSER", "bdBCISSSER", "", "item", true, {},
                             {}, false, tsfNenhum, nullptr, false));
    i->SetAliqISS(GetAliquotaSql(k, tiISS, prTipoLan, wForma, "", "item", false, false));
    i->SetBaseISS(GetBaseCalcSql(k, tiISS, prTipoLan, &m, wForma, "bdBCISSSER", "bdVLRISSSER", "bdALIQREDISSSER",
                                 "item", true, {}, {}, false, tsfSped, nullptr, false));
    // The accounting value less the ISS base goes to the exempt or the other amount.
    TTextoSQL wValor(" item.bdVLRCONTAB - (");
    if (i->FBaseISS.Vazio())
      wValor << "item.bdBCISSSER";
    else
      wValor << i->FBaseISS;
    wValor << ") ";
    const TField* wCampoModo = FDAOAcoesExistentes->FindField("BDLANCAREMISSACAO");
    const int wModo = wCampoModo && !wCampoModo->IsNull() ? wCampoModo->AsInteger() : 0;
    const int wPadrao = ConfigEmpresaScript("BDLANBCICMSISEOUT");
    i->SetIsentasISS(IsentasOutrasISS(true, wModo, wValor, wPadrao));
    i->SetOutrasISS(IsentasOutrasISS(false, wModo, wValor, wPadrao));
  }
  if (isCampoFiltroChecked(tccfLancamento)) {
    i->SetCodNat(GetCodNatSql(k).Texto());
    i->SetCondPgto(GetCondPgtoSql(k));
  }
  i->FZerarVlrContab = GetZerar(k);
  i->DefineAcoesTrocaOnlineAcaoItemLanc(FDadosScriptSped, FDadosScriptRetSer);
  i->SetScriptItemLancamentoAcaoItemLanc(FDadosScriptRetSer);
  i->FScriptPlanoCCAuto.clear();
  i->SetScriptLancaPlanoCCAutomatico(prOwner);
  AddTroca(prTipoLan, p->GetiCHAVE(), p->GetiORDEM(), p->GetiORDEMPROD(), i->FAplicouChave ? k : 0, k, "Item",
           p->GetiTIPOLAN(), true);

  // Entry headers; the cost-centre plan then reads their new payment condition.
  if (isCampoFiltroChecked(tccfLancamento)) {
    ScriptCabecalhoItemLanc(prDAOSqlLancamentos, prTipoLan, p, prListaSqlTroca, k);
    i->MovePlanoCCAutoParaOFim(prListaSqlTroca);
  }
}

}  // namespace escrita
