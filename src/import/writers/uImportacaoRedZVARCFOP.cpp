#include "import/writers/uImportacaoRedZVARCFOP.h"

#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/headers/InterpretaObservacao.h"
#include "entries/headers/Observacao.h"
#include "import/writers/uImportacaoRedZC425.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

namespace uImportacaoRedZVARCFOP_ {

double RealVC(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

int InteiroVC(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

// An amount above 0 added onto the column (a floating one), or replacing it.
void SomaVC(TDAOFactory& d, const char* c, Currency v) {
  if (v > Currency()) d.FieldByName(c).SetAsFloat((Currency(RealVC(d, c)) + v).ToDouble());
}
void TrocaVC(TDAOFactory& d, const char* c, Currency v) {
  if (v > Currency()) d.FieldByName(c).SetAsFloat(v.ToDouble());
}
void TextoVC(TDAOFactory& d, const char* c, const std::string& v) {
  if (!v.empty())
    if (TField* f = d.FindField(c)) f->SetAsString(v);
}

}  // namespace uImportacaoRedZVARCFOP_

using namespace uImportacaoRedZVARCFOP_;

// ---- shared

TImportacaoRedZDetalhePadrao::TImportacaoRedZDetalhePadrao() { FEmpresa.reset(TEmpresasMGR::CreateMgr(nullptr)); }

TImportacaoRedZDetalhePadrao::~TImportacaoRedZDetalhePadrao() = default;

int TImportacaoRedZDetalhePadrao::CampoEmpresa(const char* prCampo) const {
  return FEmpresa->Active() ? TDAOFactory::CampoInteiro(FEmpresa.get(), prCampo) : 0;
}

void TImportacaoRedZDetalhePadrao::PreparaEmpresa(int prCodEmp) {
  if (!FDAOAcoesTroca) {
    FAcoesProprio.reset(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
    FAcoesProprio->SetObjListaDaoConsulta(FLista);
    FDAOAcoesTroca = FAcoesProprio.get();
  }
  if (prCodEmp <= 0 || prCodEmp == FCodEmpAnt) return;
  TTextoSQL s("Select * from SP_CONSULTAEMPRESAS_SIS(");
  s << GetRefMicro() << "," << prCodEmp << ",0)";
  FEmpresa->CommandText(s.Texto(), eaOpen);
  FDAOAcoesTroca->SetDAOAcoesExistentes(prCodEmp, GetRefMicro(), 0, nullptr, tltAmbos, 0);
  FCodEmpAnt = prCodEmp;
}

void TImportacaoRedZDetalhePadrao::PreencheFiltroComum(TParametroFiltroTroca& p, int prCodEmp, int prChave,
                                                       int prCodNat) {
  p.SetiCODNAT(prCodNat);
  p.SetiCODEMP(prCodEmp);
  p.SetiCHAVE(prChave);
  p.SetiTIPOLAN(static_cast<int>(tltRedZ));
  if (!FNaturezas) {
    FNaturezas.reset(TSQLMGR::CreateMgr(nullptr));
    FNaturezas->CommandText(
        "select N.BDCODNAT, N.BDCLASSIFICACAO, N.BDLANEMISENTASOUTRASNAT from OKA_BASE_TNATOP N", eaOpen);
  }
  if (FNaturezas->SearchKey("BDCODNAT", {Variant(prCodNat)}))
    p.SetsCLASSNAT(TDAOFactory::CampoTexto(FNaturezas.get(), "BDCLASSIFICACAO"));
  PreencheMaquinaFiltroRedZ(p, FDAORedZ, nullptr, prCodEmp, prChave);
}

// ---- totals by CFOP

TImportacaoRedZVARCFOP::TImportacaoRedZVARCFOP(TComponent*) { InicializaVariaveis(); }

TDAOFactory& TImportacaoRedZVARCFOP::DAO() const { return *FDAORedZ->GetOKA_EMP_TREDZVARCFOP(); }

TDadosNotaPlanoTrocaCC TImportacaoRedZVARCFOP::DadosPlanoCCAuto(TOKA_EMP_TREDZMGR* H) {
  TDadosNotaPlanoTrocaCC w;
  w.Inicializa();
  TDAOFactory* L = H ? H->GetOKA_EMP_TREDZVARCFOP() : nullptr;
  if (!L) return w;
  auto wInteiro = [](TDAOFactory* d, const char* c) {
    TField* f = d->FindField(c);
    return f && !f->IsNull() ? f->AsInteger() : 0;
  };
  w.Empresa = wInteiro(H, "BDCODEMP");
  w.EditEmpresa = std::to_string(w.Empresa);
  w.Chave = wInteiro(H, "BDCHAVE");
  if (TField* f = H->FindField("BDDATAREDZ"); f && !f->IsNull()) {
    int a = 0, m = 0, d = 0;
    DecodeDate(f->AsDateTime(), a, m, d);
    w.Referencia = a * 100 + m;
  }
  w.Ordem = wInteiro(L, "BDORDEMVARCFOP");
  w.Sessao = L->GetSessaoImp();
  w.Terceiro = wInteiro(L, "BDCODTER");
  if (TField* f = H->FindField("BDCNPJ")) w.CNPJTerceiro = f->AsString();
  w.Natureza = 0;
  w.TipoDocumento = 0;
  w.TipoOperacaoImobiliaria = 0;
  w.CondPgto = wInteiro(L, "BDCONDPGTO");
  w.Movimento = tmReducaoZ;
  if (TField* f = L->FindField("BDVLRCONTAB")) w.ValorContabil = f->AsCurrency();
  return w;
}

void TImportacaoRedZVARCFOP::AplicaPlanoCCAuto(TComponent*, TOKA_EMP_TREDZMGR* prDAORedZ,
                                               TOKA_BASE_TPLANOACOESCCAUTOMGR* prDAOPlanoAcoesCCAuto,
                                               TImportacaoMovCCPadrao* prImportacaoMovCC) {
  if (!prDAORedZ || !prDAORedZ->GetOKA_EMP_TREDZVARCFOP() || !prImportacaoMovCC) return;
  std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wProprio;
  TOKA_BASE_TPLANOACOESCCAUTOMGR* wPlano = prDAOPlanoAcoesCCAuto;
  if (!wPlano) {
    wProprio.reset(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
    wPlano = wProprio.get();
  }
  // Applied, not only asked (the asking form writes nothing); the line's old split goes first.
  wPlano->AplicaPlanoCCImportacoes(DadosPlanoCCAuto(prDAORedZ), prImportacaoMovCC, true, true);
}

void TImportacaoRedZVARCFOP::InicializaVariaveis() {
  FCodEmp = FChave = FOrdem = FCodNat = FCondPgto = FCodTer = FCodObs = TRegistroImportacao::cInteiroNaoDado;
  for (Currency* v : {&FAliqICMS, &FVlrContab, &FBaseICMS, &FVlrICMS, &FIsentas, &FOutras, &FRedBC, &FBaseST, &FAliqST,
                      &FVlrST, &FVlrPIS, &FVlrCofins, &FBaseISS, &FVlrISS, &FAliqFiltro})
    *v = TRegistroImportacao::cMoedaNaoDada;
  FObservacao.clear();
  FNomeTer.clear();
  FApelidoTer.clear();
  FCGCTer.clear();
  FNomCidTer.clear();
  FCSTICMS = TRegistroImportacao::cTextoNaoDado;
  FModObsNoFinal = false;
}

void TImportacaoRedZVARCFOP::SetRegistro() {
  PreparaEmpresa(FCodEmp);
  TDAOFactory& d = DAO();
  const Currency wAliq = FAliqICMS > Currency() ? FAliqICMS : Currency();
  bool wAchou = d.SearchKeyPos("BDCHAVE;BDCODNAT;BDALIQICMS", {Variant(FChave), Variant(FCodNat), Variant(wAliq.ToDouble())});
  if (!wAchou && !(FAliqICMS > Currency())) wAchou = d.SearchKeyPos("BDCHAVE;BDCODNAT", {Variant(FChave), Variant(FCodNat)});
  if (wAchou) {
    d.Edit();
  } else {
    d.Append();
    if (FCodEmp > 0) d.FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
    if (TField* f = d.FindField("BDSESSAO")) f->SetAsInteger(d.GetSessaoImp());
    if (FChave > 0) d.FieldByName("BDCHAVE").SetAsInteger(FChave);
    if (FOrdem > 0) d.FieldByName("BDORDEMVARCFOP").SetAsInteger(FOrdem);
  }
  if (FCondPgto >= 0) d.FieldByName("BDCONDPGTO").SetAsInteger(FCondPgto);
  if (FCodNat >= 0) d.FieldByName("BDCODNAT").SetAsInteger(FCodNat);
  SomaVC(d, "BDVLRST", FVlrST);
  SomaVC(d, "BDBASEST", FBaseST);
  SomaVC(d, "BDISENTASICMS", FIsentas);
  TrocaVC(d, FVlrISS > Currency() ? "BDALIQISS" : "BDALIQICMS", FAliqICMS);
  SomaVC(d, "BDVLRCONTAB", FVlrContab);
  SomaVC(d, "BDVLRICMS", FVlrICMS);
  SomaVC(d, "BDVLRISS", FVlrISS);
  SomaVC(d, "BDBASEISS", FBaseISS);
  SomaVC(d, "BDVLRPIS", FVlrPIS);
  SomaVC(d, "BDVLRCOFINS", FVlrCofins);
  SomaVC(d, "BDBASEICMS", FBaseICMS);
  TrocaVC(d, "BDALIQST", FAliqST);
  SomaVC(d, "BDOUTRASICMS", FOutras);
  SomaVC(d, "BDREDBCICMS", FRedBC);
  if (FCodTer > 0) d.FieldByName("BDCODTER").SetAsInteger(FCodTer);
  if (FCodObs > 0) d.FieldByName("BDCODOBS").SetAsInteger(FCodObs);
  TextoVC(d, "BDNOMETER", FNomeTer);
  TextoVC(d, "BDAPELIDOTER", FApelidoTer);
  TextoVC(d, "BDCGCTER", FCGCTer);
  TextoVC(d, "BDNOMCIDPART", FNomCidTer);
  TextoVC(d, "BDOBSERVACAO",
          FModObsNoFinal || !TInterpretaObservacaoMGR::EModelo(FObservacao) ? FObservacao : InterpretaObservacao(FObservacao));
  AplicaAcoes();
  Balanceia();
  d.Post();
}

std::string TImportacaoRedZVARCFOP::InterpretaObservacao(const std::string& prModelo) {
  TDAOFactory& d = DAO();
  TDAOFactory& z = *FDAORedZ;
  auto wMoeda = [](TDAOFactory& prDAO, const char* prCampo) {
    TField* f = prDAO.FindField(prCampo);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
  };
  return ObservacaoDaLeitura(prModelo, wMoeda(d, "BDVLRST"), wMoeda(z, "BDVALGTFINAL"), wMoeda(z, "BDVALVENBRU"),
                             InteiroVC(z, "BDNUMCUPINI"), InteiroVC(z, "BDNUMCUPFIN"), InteiroVC(z, "BDPOSCRZ"));
}

std::string TImportacaoRedZVARCFOP::ObservacaoDaLeitura(const std::string& prModelo, Currency prVlrST,
                                                        Currency prGTFinal, Currency prVendaBruta, long long prCupomIni,
                                                        long long prCupomFim, long long prCRZ) {
  auto wInteiro = [](Currency v) { return RoundCurrency(v, 0).Raw() / Currency::cScale; };
  TInterpretaObservacaoMGR w;
  w.SetValor("VLRST", prVlrST);
  w.SetInteiro("GTINICIAL", wInteiro(prGTFinal) - wInteiro(prVendaBruta));
  w.SetInteiro("GTFINAL", wInteiro(prGTFinal));
  w.SetInteiro("CUPOMINI", prCupomIni);
  w.SetInteiro("CUPOMFIM", prCupomFim);
  w.SetInteiro("CRZ", prCRZ);
  return w.GetObservacao(prModelo);
}

void TImportacaoRedZVARCFOP::SetRegistroAcumulaValores(Currency prVlrContab, Currency prOutras, Currency prIsentas,
                                                       Currency) {
  TDAOFactory& d = DAO();
  d.Edit();
  SomaVC(d, "BDISENTASICMS", prIsentas);
  SomaVC(d, "BDOUTRASICMS", prOutras);
  SomaVC(d, "BDVLRCONTAB", prVlrContab);
  AplicaAcoes();
  d.Post();
}

void TImportacaoRedZVARCFOP::Balanceia() {
  TDAOFactory& d = DAO();
  const Currency wContab(RealVC(d, "BDVLRCONTAB")), wBase(RealVC(d, "BDBASEICMS")), wOutras(RealVC(d, "BDOUTRASICMS")),
      wIsentas(RealVC(d, "BDISENTASICMS")), wBaseISS(RealVC(d, "BDBASEISS"));
  if (!(wContab > wBase + wOutras + wIsentas)) return;
  int wModo = -1;  // 0 exempt absorbs, 1 other absorbs
  const std::string wCST = Trim(FCSTICMS);
  const std::string wFim = wCST.size() >= 2 ? wCST.substr(wCST.size() - 2) : wCST;
  if (wCST != "#" && !wCST.empty() && (wFim == "40" || wFim == "41")) {
    wModo = wFim == "40" ? 0 : 1;
  } else {
    const int wNat = FNaturezas && FNaturezas->SearchKey("BDCODNAT", {Variant(InteiroVC(d, "BDCODNAT"))})
                         ? TDAOFactory::CampoInteiro(FNaturezas.get(), "BDLANEMISENTASOUTRASNAT")
                         : 0;
    if (wNat == 1 || wNat == 2)
      wModo = wNat == 1 ? 0 : 1;
    else if (const int wEmp = CampoEmpresa("BDLANBCICMSISEOUT"); wEmp == 0 || wEmp == 1)
      wModo = wEmp;
  }
  if (wModo == 0) d.FieldByName("BDISENTASICMS").SetAsFloat((wContab - (wBase + wOutras + wBaseISS)).ToDouble());
  if (wModo == 1) d.FieldByName("BDOUTRASICMS").SetAsFloat((wContab - (wBase + wIsentas + wBaseISS)).ToDouble());
}

void TImportacaoRedZVARCFOP::AplicaAcoes() {
  if (!FDAOAcoesTroca) return;
  FDAOAcoesTroca->AplicaAcoesRedZVarCFOP(&DAO(), [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); });
}

void TImportacaoRedZVARCFOP::PreencheParametroFiltroTroca(TParametroFiltroTroca& p) {
  TDAOFactory& d = DAO();
  PreencheFiltroComum(p, InteiroVC(d, "BDCODEMP"), InteiroVC(d, "BDCHAVE"), InteiroVC(d, "BDCODNAT"));
  const Currency wAliq(RealVC(d, "BDALIQICMS"));
  p.SetcALIQICMSFIL(wAliq > Currency() ? wAliq : (FAliqFiltro > Currency() ? FAliqFiltro : Currency()));
  const Currency wValor(RealVC(d, "BDVLRCONTAB"));
  p.SetcVlrIgualA(wValor);
  p.SetcVlrMenorQue(wValor);
  p.SetcVlrMaiorQue(wValor);
}

void TImportacaoRedZVARCFOP::preenchePisCofins(Currency& prPIS, Currency& prCOFINS, int prChave, int prCodEmp,
                                               TDAOFactory* prDAOItensAliq, TDAOFactory* prDAOItens) {
  const int wEmp = prCodEmp < 1 ? FCodEmp : prCodEmp;
  const int wChave = prChave < 1 ? FChave : prChave;
  Currency wPIS, wCOFINS;
  for (TDAOFactory* d : {prDAOItens, prDAOItensAliq}) {
    if (!d) continue;
    const std::string wIndice = d->GetIndexFieldNamesProperty();
    if (d->SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)})) {
      for (; !d->Eof() && InteiroVC(*d, "BDCODEMP") == wEmp && InteiroVC(*d, "BDCHAVE") == wChave; d->Next()) {
        wPIS += Currency(RealVC(*d, "BDVLRPIS"));
        wCOFINS += Currency(RealVC(*d, "BDVLRCOFINS"));
      }
    } else if (d->GetHugeFileForTpIntegracao()) {
      std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
      TTextoSQL s("SELECT SUM(COALESCE(T.BDVLRPIS, 0)) BDVLRPIS, SUM(COALESCE(T.BDVLRCOFINS, 0)) BDVLRCOFINS FROM ");
      s.Identificador(d->GetTableName());
      s << " T WHERE (T.BDSESSAO = " << d->GetSessaoImp() << ") AND (T.BDCODEMP = " << wEmp
        << ") AND (T.BDCHAVE = " << wChave << ") GROUP BY T.BDSESSAO, T.BDCODEMP, T.BDCHAVE";
      q->CommandText(s.Texto(), eaOpen);
      if (!q->IsEmpty()) {
        wPIS += Currency(RealVC(*q, "BDVLRPIS"));
        wCOFINS += Currency(RealVC(*q, "BDVLRCOFINS"));
      }
    }
    d->SetIndexFieldNamesProperty(wIndice);
  }
  if (wPIS > Currency()) prPIS = wPIS;
  if (wCOFINS > Currency()) prCOFINS = wCOFINS;
}

// ---- C490

TImportacaoRedZ490::TImportacaoRedZ490(TComponent*) {
  FCST.reset(TSQLMGR::CreateMgr(nullptr));
  FCST->CommandText("select T.BDCODCSTICMS, T.BDCSTICMS from OKA_BASE_TTABCSTICMS T", eaOpen);
  InicializaVariaveis();
}

TImportacaoRedZ490::~TImportacaoRedZ490() = default;

TDAOFactory& TImportacaoRedZ490::DAO() const { return *FDAORedZ->GetDAORedZC490(); }

void TImportacaoRedZ490::InicializaVariaveis() {
  FCodEmp = FChave = FOrdemTot = FCodCSTICMS = FCodNat = TRegistroImportacao::cInteiroNaoDado;
  FVlrICMS = FBaseICMS = FVlrOper = FAliqTot = TRegistroImportacao::cMoedaNaoDada;
  FCSTICMS = FCodExp = TRegistroImportacao::cTextoNaoDado;
  FEditckObservacoes = false;
}

void TImportacaoRedZ490::SetRegistro() {
  PreparaEmpresa(FCodEmp);
  TDAOFactory& d = DAO();
  d.Append();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  d.FieldByName("BDCHAVE").SetAsInteger(FChave);
  d.FieldByName("BDORDEMTOT").SetAsInteger(FOrdemTot);
  const bool wCorrente = !FCST->IsEmpty() && TDAOFactory::CampoTexto(FCST.get(), "BDCSTICMS") == FCSTICMS;
  if (wCorrente || FCST->SearchKey("BDCSTICMS", {Variant(FCSTICMS)})) {
    d.FieldByName("BDCODCSTICMS").SetAsInteger(TDAOFactory::CampoInteiro(FCST.get(), "BDCODCSTICMS"));
    if (TField* f = d.FindField("BDCSTICMS")) f->SetAsString(TDAOFactory::CampoTexto(FCST.get(), "BDCSTICMS"));
  }
  if (FCodNat > 0) d.FieldByName("BDCODNAT").SetAsInteger(FCodNat);
  for (const auto& [c, v] : {std::pair{"BDVLRICMS", FVlrICMS}, std::pair{"BDBASEICMS", FBaseICMS},
                             std::pair{"BDVLROPER", FVlrOper}, std::pair{"BDALIQTOT", FAliqTot}})
    if (!(v < Currency())) d.FieldByName(c).SetAsFloat(v.ToDouble());
  if (FObservacaoDAO && FCodExp != "#" && !Trim(FCodExp).empty())
    FObservacaoDAO->SetCodigoObservacao(&d, FCodEmp, FEditckObservacoes, FCodExp);
  TRegistroImportacao::GravaSessao(d);
  AplicaAcoes();
  d.Post();
}

void TImportacaoRedZ490::AplicaAcoes() {
  if (!FDAOAcoesTroca) return;
  FDAOAcoesTroca->AplicaAcoesRedZ490(&DAO(), [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); });
}

void TImportacaoRedZ490::PreencheParametroFiltroTroca(TParametroFiltroTroca& p) {
  TDAOFactory& d = DAO();
  PreencheFiltroComum(p, InteiroVC(d, "BDCODEMP"), InteiroVC(d, "BDCHAVE"), InteiroVC(d, "BDCODNAT"));
  const Currency wAliq(RealVC(d, "BDALIQTOT"));
  p.SetcALIQICMSFIL(wAliq > Currency() ? wAliq : Currency());
}

}  // namespace escrita
