// The product lines of stored entries in a period run: for a plan row matched (for the first time
// in the run) by a goods product line or a service A170 row, the product-line builder receives the
// SQL expressions of the row's actions over every stored line the row selects, and the returned
// goods of incoming entries their M220/M620 adjustments. The family is registered with the period
// run under its own name; the run executes the statements the builders append.

#include <string>

#include "plans/scripts/DadosScriptItemLancamento.h"
#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/DadosScriptLancamento.h"
#include "plans/scripts/DadosScriptRetencaoSer.h"
#include "plans/scripts/DadosScriptM220620.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsProduto_ {

constexpr const char* cFamiliaProdutos = "plano: linhas de produto";
constexpr const char* cFamiliaRedZ = "plano: leituras da redução Z";

// The product-line amounts a composed base of a withholding may read, as columns of alias mov:
// goods lines.
TValoresCalcBCSql ColunasRetencaoMovProd() {
  TValoresCalcBCSql c;
  c.SetVlrNFPROD(TTextoSQL("bdvlritem"));
  c.SetVlrDESPACE(TTextoSQL("bdvlrdespacessoria"));
  c.SetVlrFRETE(TTextoSQL("bdvlrfrete"));
  c.SetVlrIPI(TTextoSQL("bdvlripi"));
  c.SetVlrICMS(TTextoSQL("bdvlricms"));
  c.SetVlrST(TTextoSQL("bdvlrst"));
  c.SetVlrREDBC(TTextoSQL("bdredbcicms"));
  c.SetVlrDESC(TTextoSQL("bdvlrdesc"));
  c.SetVlrISS(TTextoSQL("bdVLRISSQN"));
  c.SetVlrPedagio(TTextoSQL("bdVlrPedagio"));
  c.VlrICMSSTRet = TTextoSQL("bdVlrICMSSTRet");
  c.VlrICMSEfetivo = TTextoSQL("bdVLrICMSEfetivo");
  c.SetVlrBCICMSST(TTextoSQL("BDBCST"));
  c.SetVlrSEGURO(TTextoSQL("BDVLRSEGURO"));
  c.SetVLRFCP(TTextoSQL("BDVLRFCP"));
  c.SetVlrAbatnt(TTextoSQL("bdvlrabatnt"));
  c.SetVlrICMSDIFAL(TTextoSQL("BDVLRICMSDIFAL"));
  c.SetVlrICMSMONO(TTextoSQL("bdVlrICMSMono"));
  return c;
}

// The product-line amounts a composed base may read, as columns of alias mov: goods lines (those of
// the withholdings and the line's own taxes and quantity).
TValoresCalcBCSql ColunasMovProd(bool prEntrada) {
  TValoresCalcBCSql c = ColunasRetencaoMovProd();
  c.SetVLRICMSCONC(TTextoSQL("BDVLRICMSCONC"));
  c.SetVlrICMSMONORETANT(TTextoSQL("BDVLRICMSMONORETANT"));
  c.SetVlrQtd(TTextoSQL("BDQTDITEM"));
  c.SetVlrBCICMS(TTextoSQL("BDBCICMS"));
  if (prEntrada) {
    // The ICMS and IPI of the line as stored before the change.
    c.SetVlrICMSOriginal(TTextoSQL("BDVLRICMS"));
    c.SetVlrIPIOriginal(TTextoSQL("BDVLRIPI"));
  }
  return c;
}

// Service A170 rows.
TValoresCalcBCSql ColunasMovProdSer() {
  TValoresCalcBCSql c;
  c.SetVlrNFPROD(TTextoSQL("bdvl_item"));
  c.SetVlrDESC(TTextoSQL("bdvl_desc"));
  c.SetVlrDESCONTO(TTextoSQL("bdDESCONTO"));
  c.SetVlrISS(TTextoSQL("bdVLRISSSER"));
  c.SetVlrBCICMSST(TTextoSQL("BDBCST"));
  c.VlrBASEISS = TTextoSQL("BDBCISSSER");
  return c;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsProduto_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRScriptsProduto_;

void TOKA_BASE_TPLANOACOESTROCAMGR::RegistraScriptsProduto() {
  TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamiliaProdutos, [](const TLinhaPlanoPeriodo& l) {
    if (!l.Plano) return;
    if (l.Rota == rppMovProd)
      l.Plano->AplicaAcoesMovProdSql(l);
    else if (l.Rota == rppMovProdSer)
      l.Plano->AplicaAcoesMovProdSerSql(l);
  });
  TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamiliaRedZ, [](const TLinhaPlanoPeriodo& l) {
    if (!l.Plano) return;
    switch (l.Rota) {
      case rppRedZC425: l.Plano->AplicaAcoesRedZC425Sql(l); break;
      case rppRedZC470: l.Plano->AplicaAcoesRedZC470Sql(l); break;
      case rppRedZVarCFOP: l.Plano->AplicaAcoesRedZVarCFOPSql(l); break;
      case rppF500RedZ: l.Plano->AplicaAcoesF500RedZSql(l); break;
      default: break;
    }
  });
}

TDadosScriptLancProduto* TOKA_BASE_TPLANOACOESTROCAMGR::PreparaScriptLancProduto(const TLinhaPlanoPeriodo& l,
                                                                                  TTipoLancTroca prTipoLan) {
  FDonoScripts = l.Execucao;
  FWhereScripts = l.Where ? *l.Where : TTextoSQL();
  if (!FSLSql) FSLSql = std::make_unique<TStringListSQL>();
  FSLSql->Clear();
  auto* b = FDadosScriptLancProduto;
  if (!b) {
    b = FDadosScriptLancProduto = new TDadosScriptLancProduto(this);
    b->SetDAONatOpe(FDAONatOpe);
    b->SetDAOProdutos(FDAOProdutos);
    b->SetDAONCM(FDAONCM);
    b->SetSLSql_BeforePreContab(FSLSql_BeforePreContab);
    b->SetDAOEmpresaSQL(FDAOEmpresaSQL);
  }
  // The run's inputs, every use.
  LigaEntradasScript(*b, l.Linha, prTipoLan);
  b->SetParametroTroca(l.Parametro);
  b->SetListaSqlTroca(l.Script);
  b->SetWhereSql(FWhereScripts);
  b->Sessao = l.Execucao ? l.Execucao->Sessao() : 0;
  b->Inicializa();
  b->SetChaveTroca(l.ChavePlano);
  b->SetCodNatNova(GetCodNatSql(l.ChavePlano));
  return b;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesMovProdSql(const TLinhaPlanoPeriodo& l) {
  const int k = l.ChavePlano;
  if (k <= 0) return;
  const TTipoLancTroca wTipo = l.Execucao ? l.Execucao->TipoTrocaLancTroca : static_cast<TTipoLancTroca>(FTipoLan);
  const bool wEntrada = wTipo == tltEntradas;
  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  const bool wIPI = ConfigEmpresaScript("BDCODCONFIPI") > 0;
  TDadosScriptLancProduto* b = PreparaScriptLancProduto(l, wTipo);
  // Withholdings and deductions of the entries, from their product lines.
  if (TemRetencoes()) {
    const TValoresCalcBCSql a = ColunasRetencaoMovProd();
    ScriptRetencoesItemLanc(l.Linha, wTipo, l.Parametro, l.Script, k, false, &a);
  }
  const TValoresCalcBCSql c = ColunasMovProd(wEntrada);
  const TTextoSQL v;
  const std::string m = "mov";
  auto wAliq = [&](TImpostoTroca t, const char* a) { return GetAliquotaSql(k, t, wTipo, wForma, a, m, false, false); };
  auto wBase = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl, TComponent* d = nullptr) {
    return GetBaseCalcSql(k, t, wTipo, &c, wForma, bc, vl, a, m, false, v, v, false, tsfProduto, d, false);
  };
  auto wValor = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl, TComponent* d = nullptr) {
    return GetValorSql(k, t, wTipo, true, &c, wForma, vl, bc, a, m, false, v, v, false, tsfProduto, d, false);
  };
  auto wCST = [&](TImpostoTroca t, const char* col) { return GetCSTSql(k, t, wTipo, col, m, false, 0); };
  auto wCaixa = [&](TCheckBox_Padrao_KVT* cb) { return FFiltrosTelaTroca && TFiltrosTelaTroca::Marcada(cb); };
  const TFiltrosTelaTroca* f = FFiltrosTelaTroca;

  if (isCampoFiltroChecked(tccfICMS)) {
    b->SetCodCSTICMS(wCST(tiICMS, "bdcodcsticms"));
    b->SetAliqICMS(wAliq(tiICMS, "bdaliqicms"));
    b->SetBCICMS(wBase(tiICMS, "bdaliqicms", "bdbcicms", "bdvlricms", b));
    b->SetVlrICMS(wValor(tiICMS, "bdaliqicms", "bdbcicms", "bdvlricms", b));
  }
  if (f && wCaixa(f->EditckFCPOP())) {
    b->SetAliqFCPOP(wAliq(tiFCPOP, "BDALQFCP"));
    b->SetBCFCPOP(wBase(tiFCPOP, "BDALQFCP", "BDBCFCP", "BDVLRFCP", b));
    b->SetVlrFCPOP(wValor(tiFCPOP, "BDALQFCP", "BDBCFCP", "BDVLRFCP", b));
  }
  if (isCampoFiltroChecked(tccfICMSST)) {
    b->SetAliqST(wAliq(tiICMSST, "bdaliqst"));
    b->SetBCST(wBase(tiICMSST, "bdaliqst", "bdbcst", "bdvlrst"));
    b->SetVlrST(wValor(tiICMSST, "bdaliqst", "bdbcst", "bdvlrst"));
    b->SetVALNTRIBST(wValor(tiICMSST, "bdaliqst", "bdbcst", "bdVALNTRIBST"));
    b->SetICMSRETENT(wValor(tiICMSST, "bdaliqst", "bdbcst", "bdICMSRETENT"));
    b->SetBICMSCONC(wBase(tiICMSST, "BDALIQICMSCONC", "BDBICMSCONC", "BDVLRICMSCONC"));
    b->SetALIQICMSCONC(wAliq(tiICMSST, "bdALIQICMSCONC"));
    b->SetVLRICMSCONC(wValor(tiICMSST, "BDALIQICMSCONC", "BDBICMSCONC", "BDVLRICMSCONC"));
    b->SetZerarIMPSP(wValor(tiICMSST, "bdaliqst", "bdbcst", "BDIMPRETSP").Texto() == "0");
    b->SetBCFCPRETIDO(wValor(tiICMSST, "bdaliqst", "bdbcst", "BDBCFCPRETIDO"));
    b->SetALIQFCPRETIDO(wValor(tiICMSST, "bdaliqst", "bdbcst", "BDALIQFCPRETIDO"));
    b->SetFCPRETIDO(wValor(tiICMSST, "bdaliqst", "bdbcst", "BDFCPRETIDO"));
  }
  if (isCampoFiltroChecked(tccfPIS)) {
    b->SetCodCSTPIS(wCST(tiPIS, "bdcodcstpis"));
    b->SetAliqPIS(wAliq(tiPIS, "bdaliqpis"));
    b->SetBCPIS(wBase(tiPIS, "bdaliqpis", "bdbcpis", "bdvlrpis"));
    b->SetVlrPIS(wValor(tiPIS, "bdaliqpis", "bdbcpis", "bdvlrpis"));
    b->FPISCOFQTD = GetImpPorQuantidadeSQL(k, tiPIS, m, "BDPISCOFQTD");
  }
  if (isCampoFiltroChecked(tccfCofins)) {
    b->SetCodCSTCOF(wCST(tiCofins, "bdcodcstcof"));
    b->SetAliqCofins(wAliq(tiCofins, "bdaliqcofins"));
    b->SetBCCofins(wBase(tiCofins, "bdaliqcofins", "bdbccofins", "bdvlrcofins"));
    b->SetVlrCofins(wValor(tiCofins, "bdaliqcofins", "bdbccofins", "bdvlrcofins"));
    // Goods received take the credit-base nature, goods issued the revenue nature; never both.
    if (wEntrada)
      b->SetCodNatBC(GetNaturezaSql(k, tiCofins, "C", false));
    else
      b->SetCodNatRec(GetNaturezaSql(k, tiCofins, "D", false));
    const TTextoSQL wQtd = GetImpPorQuantidadeSQL(k, tiCofins, m, "BDPISCOFQTD");
    if (!wQtd.Vazio()) b->FPISCOFQTD = wQtd;
  }
  if (isCampoFiltroChecked(tccfIPI) && wIPI) {
    b->SetCodCSTIPI(wCST(tiIPI, "bdcodcstipi"));
    b->SetAliqIPI(wAliq(tiIPI, "bdaliqipi"));
    b->SetBCIPI(wBase(tiIPI, "bdaliqipi", "bdbcipi", "bdvlripi"));
    b->SetVlrIPI(wValor(tiIPI, "bdaliqipi", "bdbcipi", "bdvlripi"));
  }
  if (isCampoFiltroChecked(tccfICMSSTRet)) {
    b->SetBCICMSSTRet(wBase(tiICMSSTRetido, "BDALIQIMCSSTRET", "BDBCICMSSTRET", "BDVLRICMSSTRET"));
    b->SetAliqICMSSTRet(wAliq(tiICMSSTRetido, "BDALIQIMCSSTRET"));
    b->SetVlrICMSSTRet(wValor(tiICMSSTRetido, "BDALIQIMCSSTRET", "BDBCICMSSTRET", "BDVLRICMSSTRET"));
  }
  if (isCampoFiltroChecked(tccfICMSEfetivo)) {
    b->SetBCICMSEfetivo(wBase(tiICMSEfetivo, "BDALIQICMSEFET", "BDBCICMSEFET", "BDVLRICMSEFET"));
    b->SetAliqICMSEfetivo(wAliq(tiICMSEfetivo, "BDALIQICMSEFET"));
    b->SetVlrICMSEfetivo(wValor(tiICMSEfetivo, "BDALIQICMSEFET", "BDBCICMSEFET", "BDVLRICMSEFET"));
  }
  if (isCampoFiltroChecked(tccfICMSMonofasico)) {
    b->SetBCICMSMonofasico(wBase(tiICMSMonofasico, "BDALIQICMSMONO", "BDBCICMSMONO", "BDVLRICMSMONO"));
    b->SetAliqICMSMonofasico(wAliq(tiICMSMonofasico, "BDALIQICMSMONO"));
    b->SetVlrICMSMonofasico(wValor(tiICMSMonofasico, "BDALIQICMSMONO", "BDBCICMSMONO", "BDVLRICMSMONO"));
  }
  b->FZerarVlrProd = GetZerar(k);

  b->SetScriptLancProduto(false);
  AddTroca(wTipo, l.Parametro ? l.Parametro->GetiCHAVE() : 0, l.Parametro ? l.Parametro->GetiORDEM() : 0,
           l.Parametro ? l.Parametro->GetiORDEMPROD() : 0, b->FAplicouChave ? k : 0, k, "Mov.Produto",
           l.Parametro ? l.Parametro->GetiTIPOLAN() : 0, true);
  b->SetScriptLancProduto(true);

  // The entries: their SPED rows, their item lines and headers follow the rewritten lines.
  const bool wLancamento = isCampoFiltroChecked(tccfLancamento);
  const bool wSped = ConfigEmpresaScript("BDCODCONFICMSSPED") > 0;
  if (wSped && (wLancamento || isCampoFiltroChecked(tccfSpedC195C197)))
    ScriptSpedMovProd(l.Linha, wTipo, l.Parametro, l.Script, k, b->FAliqICMSNovaPro, wLancamento);
  if (wLancamento) {
    ScriptItensMovProd(l, wTipo, b, false);
    ScriptCabecalhoMovProd(l, wTipo, b, true);
    // The cost-centre plan reads the headers' new payment condition.
    if (FDadosScriptItemLancamento) FDadosScriptItemLancamento->MovePlanoCCAutoParaOFim(l.Script);
  }

  if (wEntrada && (isCampoFiltroChecked(tccfPIS) || isCampoFiltroChecked(tccfCofins))) AplicaM220620Sql(l, b);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::ScriptItensMovProd(const TLinhaPlanoPeriodo& l, TTipoLancTroca prTipoLan,
                                                       TDadosScriptLancProduto* b, bool prServico) {
  const int k = l.ChavePlano;
  TParametroFiltroTroca* p = l.Parametro;
  TDadosScriptItemLancamento* i = BuilderItemLanc(l.Linha, prTipoLan, p, l.Script, !prServico);
  i->InicializaVariaveis();
  i->SetChaveTroca(k);
  i->SetCodNat(GetCodNatSql(k).Texto());
  if (!prServico) i->SetCondPgto(GetCondPgtoSql(k));
  if (FDAOAcoesExistentes->GetALIQICMSFIL() > Currency()) i->SetAliqICMSNovaItem(b->FAliqICMSNovaPro);
  i->FZerarVlrContab = GetZerar(k);
  i->DefineAcoesTrocaOnlineAcaoMovProd(b, FDadosScriptRetSer);
  if (!prServico) i->SetBasesSimplesNacional(false);
  i->SetScriptItemLancamentoAcaoMovProd(FDadosScriptRetSer);
  if (prServico) {
    // The IRRF nature of income was for the items' own withholding only.
    if (FDadosScriptRetSer) FDadosScriptRetSer->FCODNATRENDIRRF = TTextoSQL();
  } else {
    i->ExcluirLancamentosAuxiliares("DIF");
    i->ExcluirLancamentosAuxiliares("ANT");
    i->FScriptPlanoCCAuto.clear();
    i->SetScriptLancaPlanoCCAutomatico(l.Execucao);
  }
  AddTroca(prTipoLan, p ? p->GetiCHAVE() : 0, p ? p->GetiORDEM() : 0, p ? p->GetiORDEMPROD() : 0,
           i->FAplicouChave ? k : 0, k, "Item", p ? p->GetiTIPOLAN() : 0, true);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::ScriptCabecalhoMovProd(const TLinhaPlanoPeriodo& l, TTipoLancTroca prTipoLan,
                                                           TDadosScriptLancProduto* b, bool prM220) {
  const int k = l.ChavePlano;
  TParametroFiltroTroca* p = l.Parametro;
  if (!FDadosScriptLancamento) FDadosScriptLancamento = new TDadosScriptLancamento(this);
  TDadosScriptLancamento* c = FDadosScriptLancamento;
  LigaEntradasScript(*c, l.Linha, prTipoLan);
  c->SetParametroTroca(p);
  c->SetListaSqlTroca(l.Script);
  c->SetWhereSql(FWhereScripts);
  c->SetDAOProdutos(FDAOProdutos);
  c->SetDAONCM(FDAONCM);
  c->SetDAONatOpe(FDAONatOpe);
  c->SetCodConfICMSSped(ConfigEmpresaScript("BDCODCONFICMSSPED"));
  c->Inicializa();
  c->SetChaveTroca(k);
  c->SetSerie(GetSerieSql(k));
  c->SetCondPgto(GetCondPgtoSql(k));
  const TDadosScriptItemLancamento* i = FDadosScriptItemLancamento;
  c->SetCodNatTroca(i ? i->FCodNat : std::string());
  c->SetZerarVlrNota(GetZerar(k));
  if (FDAOAcoesExistentes->GetALIQICMSFIL() > Currency()) c->SetAliqICMSNovaNota(b->FAliqICMSNovaPro);
  c->SetScriptLancamentoAcaoMovProd();
  if (prM220) c->ExcluirLancamentosM220();
  AddTroca(prTipoLan, p ? p->GetiCHAVE() : 0, p ? p->GetiORDEM() : 0, p ? p->GetiORDEMPROD() : 0,
           c->FAplicouChave ? k : 0, k, "Lançamento", p ? p->GetiTIPOLAN() : 0, true);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaM220620Sql(const TLinhaPlanoPeriodo& l, TDadosScriptLancProduto* b) {
  // A return: the screen's (or row's) CFOP, the row's new nature, or the line's nature.
  const int wCFOP = b->GetCFOPFiltro();
  const int wNova = StrToIntDef(Trim(b->FCodNatNova.Texto()), 0);
  const bool wCFOPDevolucao = wCFOP != 0 && GetNaturezaDevolucao(wCFOP);
  const bool wDevolucao = wCFOPDevolucao || (wNova > 0 && GetNaturezaDevolucao(wNova)) ||
                          (l.Parametro && GetNaturezaDevolucao(l.Parametro->GetiCODNAT()));
  if (!wDevolucao || !VerificaParametroDevolucao()) return;
  auto* d = FDadosScriptLanM220620;
  if (!d) d = FDadosScriptLanM220620 = new TDadosScriptM220620(this);
  d->Inicializa(false);
  LigaEntradasScript(*d, l.Linha, tltEntradas);
  d->SetParametroTroca(l.Parametro);
  d->SetListaSqlTroca(l.Script);
  d->SetWhereSql(FWhereScripts);
  d->SetDAOProdutos(FDAOProdutos);
  d->SetDAONCM(FDAONCM);
  d->SetDAONatOpe(FDAONatOpe);
  d->FCODNAT = wNova > 0 ? std::to_string(wNova) : std::to_string(wCFOP);
  const TAcoesExistentes* wLinha = FPlanoAtual;
  if (wCFOPDevolucao || (wLinha && VerificaListaCFOP(wLinha->BDCODPLATROCA, wLinha->BDCHAVE)))
    d->SetInsertM220620(b, b->Sessao, FListaCFOP);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AplicaAcoesMovProdSerSql(const TLinhaPlanoPeriodo& l) {
  const int k = l.ChavePlano;
  if (k <= 0) return;
  const int wTipoLinha = l.Parametro ? l.Parametro->GetiTIPOLAN() : 0;
  const int wForma = ConfigEmpresaScript("BDFORMATRIBUTACAO");
  TDadosScriptLancProduto* b = PreparaScriptLancProduto(l, tltServicos);
  TValoresCalcBCSql c = ColunasMovProdSer();
  const TTextoSQL v;
  const std::string m = "mov";
  auto wBase = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl, const std::string& apel = "mov") {
    return GetBaseCalcSql(k, t, tltServicos, &c, wForma, bc, vl, a, apel, false, v, v, false, tsfProduto, nullptr, false);
  };
  auto wValor = [&](TImpostoTroca t, const char* a, const char* bc, const char* vl, const std::string& apel = "mov") {
    return GetValorSql(k, t, tltServicos, true, &c, wForma, vl, bc, a, apel, false, v, v, false, tsfProduto, nullptr,
                       false);
  };
  if (isCampoFiltroChecked(tccfPIS)) {
    b->SetCodCSTPIS(GetCSTSql(k, tiPIS, tltServicos, "bdcodcstpis", m, false, wTipoLinha));
    b->SetAliqPIS(GetAliquotaSql(k, tiPIS, tltServicos, wForma, "bdaliq_pis", m, false, false));
    b->SetBCPIS(wBase(tiPIS, "bdaliq_pis", "bdVL_bc_pis", "bdvl_pis"));
    b->SetVlrPIS(wValor(tiPIS, "bdaliq_pis", "BDVL_BC_PIS", "bdvl_pis"));
  }
  if (isCampoFiltroChecked(tccfCofins)) {
    b->SetCodCSTCOF(GetCSTSql(k, tiCofins, tltServicos, "bdcodcstcof", m, false, wTipoLinha));
    b->SetAliqCofins(GetAliquotaSql(k, tiCofins, tltServicos, wForma, "bdaliq_cofins", m, false, false));
    b->SetBCCofins(wBase(tiCofins, "bdaliq_cofins", "bdVL_bc_cofins", "bdvl_cofins"));
    b->SetVlrCofins(wValor(tiCofins, "bdaliq_cofins", "bdvl_BC_cofins", "bdvl_cofins"));
    if (wTipoLinha == tltServEmi)
      b->SetCodNatRec(GetNaturezaSql(k, tiCofins, "D", false));
    else if (wTipoLinha == tltServRec)
      b->SetCodNatBC(GetNaturezaSql(k, tiCofins, "C", false));
  }
  if (isCampoFiltroChecked(tccfISS)) {
    c.SetVlrNFPROD(TTextoSQL("bdVLRCONTAB"));
    b->SetBaseISS(wBase(tiISS, "bdALIQREDISSSER", "bdBCISSSER", "bdVLRISSSER", "itens"));
    b->SetAliqISS(GetAliquotaSql(k, tiISS, tltServicos, wForma, "bdALIQREDISSSER", "itens", false, false));
    b->SetVlrISS(wValor(tiISS, "bdALIQREDISSSER", "bdBCISSSER", "bdVLRISSSER", "itens"));
    // The exempt and other ISS of the item: its accounting value less the ISS base, by the row's
    // choice, else by the item's nature, else by the company's setting.
    TTextoSQL wResto(" itens.bdVLRCONTAB - (");
    if (b->FBaseISS.Vazio())
      wResto << "itens.bdBCISSSER";
    else
      wResto << b->FBaseISS;
    wResto << ") ";
    const TTextoSQL wZero(" 0 ");
    PosicionaAcoesSql(k);
    const int wModo = CampoAcao("BDLANCAREMISSACAO").AsInteger();
    if (wModo == 1 || wModo == 2) {
      b->SetIsentasISS(wModo == 1 ? wResto : wZero);
      b->SetOutrasISS(wModo == 1 ? wZero : wResto);
    } else {
      const int wEmpresa = ConfigEmpresaScript("BDLANBCICMSISEOUT");
      auto wCaso = [&](const TTextoSQL& prNat1, const TTextoSQL& prNat2) {
        TTextoSQL w(
            " (case (select N.bdLANEMISENTASOUTRASNAT from OKA_BASE_TNATOP N where N.BDCODNAT = itens.BDCODNAT)"
            " when 1 then ");
        w << prNat1 << " when 2 then " << prNat2 << " else case " << wEmpresa << " when 0 then " << prNat1
          << " when 1 then " << prNat2 << " end end) ";
        return w;
      };
      b->SetIsentasISS(wCaso(wResto, wZero));
      b->SetOutrasISS(wCaso(wZero, wResto));
    }
  }
  b->FZerarVlrProd = GetZerar(k);
  b->SetScriptLancProduto(false);
  AddTroca(tltServicos, l.Parametro ? l.Parametro->GetiCHAVE() : 0, l.Parametro ? l.Parametro->GetiORDEM() : 0,
           l.Parametro ? l.Parametro->GetiORDEMPROD() : 0, b->FAplicouChave ? k : 0, k, "Mov.Produto", wTipoLinha,
           true);
  b->SetScriptLancProduto(true);

  // Withholdings and deductions from the A170 rows, then the service items and the headers.
  const TValoresCalcBCSql s = ColunasMovProdSer();
  ScriptRetencoesItemLanc(l.Linha, tltServicos, l.Parametro, l.Script, k, true, &s);
  ScriptItensMovProd(l, tltServicos, b, true);
  ScriptCabecalhoMovProd(l, tltServicos, b, false);
}

}  // namespace escrita
