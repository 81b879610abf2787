#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"

#include "entries/sped/uOKA_EMP_TC195.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/UF_ALIQEXTMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVPADRAODIFPR_ {

double R2DifPR(double v) { return TNumeric_KVT::GetArredonda(v, 2); }
double Q4DifPR(double v) { return TNumeric_KVT::GetArredonda(v, 4); }
bool NaoInformadoDifPR(double v) { return v > -1.00005 && v < -0.99995; }
const char* const cCamposMestreDifPR = "BDCODEMP;BDCHAVE;BDORDEMOBS";

}  // namespace uOKA_EMP_TMOVPADRAODIFPR_

using namespace uOKA_EMP_TMOVPADRAODIFPR_;

double TOKA_EMP_TMOVPADRAODIFPR::GetREDUCAOBC() { return Q4DifPR(FieldByName("BDREDUCAOBC").AsFloat()); }

bool TOKA_EMP_TMOVPADRAODIFPRMGR::Inicializa() {
  TOKA_EMP_TMOVPADRAODIFPR::Inicializa();
  FVlrContab = FCODTER = nullptr;
  FEstado.DAOC195 = nullptr;
  FEstado.OrdemC195 = 1;
  FEstado.OrdemC197 = 0;
  FEstado.LimparListaImportacao();
  return true;
}

void TOKA_EMP_TMOVPADRAODIFPRMGR::Show(TComponent* prOwner) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoDifAliqPR", prOwner,
                                      {TObjetoTela(this), TObjetoTela(getEditCODEMP()), TObjetoTela(getEditCHAVE()),
                                       TObjetoTela(getEditORDEM()), TObjetoTela(FVlrContab), TObjetoTela(FCODTER)});
}

void TOKA_EMP_TMOVPADRAODIFPRMGR::ClickBotaoImportacao(TComponent* prSender, TDAOFactory* prDAOMaster) {
  auto* w = prDAOMaster ? dynamic_cast<TOKA_EMP_TMOVPADRAODIFPRMGR*>(prDAOMaster->GetDaoAgregado(StaticClassName()))
                        : nullptr;
  if (!w || prDAOMaster->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  w->ShowGridImportacao(prSender, prDAOMaster);
}

void TOKA_EMP_TMOVPADRAODIFPRMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prMaster) {
  if (RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_LancamentoDifAliqPR", prSender,
                                      {TObjetoTela(this), TObjetoTela(prMaster)});
}

double TOKA_EMP_TMOVPADRAODIFPRMGR::GetTotalIMPRECOLHER(int prOrdem, bool prDaoBanco) {
  return difaliq_regras::TotalItem(*this, prOrdem, prDaoBanco, "BDIMPRECOLHER",
                                   "Select SUM(COALESCE(BDIMPRECOLHER, 0)) BDVLRTOT from " + GetTableNamePhysicist());
}

TResultCalcDifAliqPR TOKA_EMP_TMOVPADRAODIFPRMGR::CalculaDiferencialAliqPR(double prAliqInterna, double prBC,
                                                                           double prICMSOrigem, double prPercIntra,
                                                                           double prRedBc, bool prFornecedorSN,
                                                                           bool prEmpresaBA, bool prEmpresaSN,
                                                                           double prAliqSN) {
  TResultCalcDifAliqPR r;
  const double V = prBC, I = prICMSOrigem, a = prAliqInterna, p = prPercIntra;
  const bool wSNBahia = prEmpresaBA && prFornecedorSN && prAliqSN > 0;
  r.SetICMSOrigem(R2DifPR(V * (wSNBahia ? prAliqSN : p) / 100.0));
  const double f = a > 0 ? Q4DifPR(1 - a / 100.0) : 0;
  double wBase = 0;
  if (f > 0) {
    wBase = R2DifPR((V - I) / f);
    wBase = wBase * (1 - prRedBc / 100.0);
  }
  if (!(wBase > 0)) {
    r.SetBaseEstado(0);
    return r;
  }
  r.SetBaseEstado(wBase);
  r.SetICMSInterno(R2DifPR(wBase * a / 100.0));
  r.SetImpRecolher(R2DifPR(r.FICMSInterno - I));
  if (wSNBahia && prEmpresaSN) r.SetImpRecolher(R2DifPR((a - p) / 100.0 * wBase));
  return r;
}

double TOKA_EMP_TMOVPADRAODIFPRMGR::CalculaICMSOrigem(double prBC, double prPercIntra, double prAliqSN,
                                                      bool prFornecedorSN, bool, bool prEmpresaBA) {
  const double wAliq = prEmpresaBA && prFornecedorSN && prAliqSN > 0 ? prAliqSN : prPercIntra;
  return R2DifPR(prBC * wAliq / 100.0);
}

bool TOKA_EMP_TMOVPADRAODIFPRMGR::VerificaCFOPC197(const std::string& prUF) {
  return difaliq_regras::VerificaCFOP(difaliq_regras::CFOPdaNatureza(FCodNat), prUF, false, false,
                                      FEstado.CodAjusteSC);
}

TC197RJ TOKA_EMP_TMOVPADRAODIFPRMGR::CalcularC197RJ(const std::string& prCodNat, double, double prValorCalculo,
                                                    double prImpRecolher) {
  TC197RJ r;
  const std::string wCodigo = difaliq_regras::CodigoRJ(difaliq_regras::CFOPdaNatureza(prCodNat));
  if (wCodigo.empty()) return r;
  const double wFCP = Q4DifPR(prValorCalculo * 0.02);
  const double wDif = Q4DifPR(prImpRecolher - wFCP);
  if (wDif > 0 || wFCP > 0) {
    r.AjusteDifAliq = wCodigo;
    r.AjusteFCP = "RJ70000006";
    r.DifAliq = wDif;
    r.FCP = wFCP;
  }
  return r;
}

double TOKA_EMP_TMOVPADRAODIFPRMGR::SomaBaseEstado(int prCodEmp, int prChave) {
  const int wRec = GetRecNo();
  Currency wSoma;
  for (First(); !Eof(); Next())
    if (GetCODEMP() == prCodEmp && GetCHAVE() == prChave) wSoma += GetBASEESTADO();
  if (wRec > 0) SetRecNo(wRec);
  return wSoma.ToDouble();
}

TLinhaC197DifAliq TOKA_EMP_TMOVPADRAODIFPRMGR::LinhaAtual(bool prParaScript) {
  TLinhaC197DifAliq w;
  w.DuplaBase = true;
  w.TemLinhas = RecordCount() > 0;
  if (w.TemLinhas) {
    w.CodEmp = GetCODEMP();
    w.Chave = GetCHAVE();
    w.Ordem = GetORDEM();
    w.OrdemDif = GetORDEMDIF();
    w.Base = GetBASECALCULO().ToDouble();
  }
  if (prParaScript && GetParent() && GetParent()->RecordCount() > 0) {
    if (w.Chave == 0) w.Chave = GetParent()->FieldByName("BDCHAVE").AsInteger();
    if (w.Ordem == 0)
      if (TField* f = GetParent()->FindField("BDORDEM")) w.Ordem = f->AsInteger();
    if (w.CodEmp == 0) w.CodEmp = GetParent()->FieldByName("BDCODEMP").AsInteger();
  }
  w.Fonte = IntToStr(w.Ordem) + "|" + IntToStr(w.OrdemDif) + "|" +
            (w.TemLinhas ? GetPRECINTRA().ToFixed(4, '.') : std::string("0"));
  return w;
}

void TOKA_EMP_TMOVPADRAODIFPRMGR::LancaC197AutIMP(const std::string& prSigla, double prValor,
                                                  const std::string& prCodAjuste, int prTipo, double prBaseCalculo) {
  TLinhaC197DifAliq w = LinhaAtual(false);
  double B = prBaseCalculo;
  if (!(B > 0)) B = prSigla == "SC" ? SomaBaseEstado(w.CodEmp, w.Chave) : w.Base;
  difaliq_c197::LancaC197AutIMP(FEstado, w, prSigla, prValor, prCodAjuste, prTipo, B);
}

void TOKA_EMP_TMOVPADRAODIFPRMGR::LancaC197LanManual(const std::string& prSigla, double prValor,
                                                     const std::string& prCodAjuste, int prTipo,
                                                     double prBaseCalculo) {
  TLinhaC197DifAliq w = LinhaAtual(true);
  const double B = prBaseCalculo > 0 ? prBaseCalculo : (w.TemLinhas ? GetBASEESTADO().ToDouble() : 0);
  difaliq_c197::LancaC197LanManual(FEstado, w, prSigla, prValor, prCodAjuste, prTipo, B);
}

void TOKA_EMP_TMOVPADRAODIFPRMGR::LimpaScriptsAuxiliaresAfterPost(const std::string& prMarcador) {
  difaliq_c197::LimpaScripts(FEstado.Scripts, prMarcador);
}

void TOKA_EMP_TMOVPADRAODIFPRMGR::LancaC197Aut() {
  TOKA_EMP_TC195PADRAOMGR* c195 = FEstado.DAOC195;
  if (!c195) return;
  Toka_emp_tc197PadraoMGR* c197 = c195->GetDAOOutrasObrigacoesTributaveis();
  TDAOFactory* wTol = c195->GetTOL_OKA_EMP_TC195PR();
  if (!c197) return;
  const TLinhaC197DifAliq L = LinhaAtual(false);
  const Variant wEmp(L.CodEmp), wChave(L.Chave);
  const double wBase = L.TemLinhas ? GetBASEESTADO().ToDouble() : 0;
  const double wValor = L.TemLinhas ? GetIMPRECOLHER().ToDouble() : 0;
  auto wTipoAtual = [&]() { return c195->RecordCount() > 0 ? c195->GetCODTIPO() : 0; };

  if (c195->RecordCount() == 0) {
    FEstado.OrdemC197 = 0;
  } else if (wTipoAtual() != 142 && wTipoAtual() != 143) {
    const int wQtd = c195->RecordCount();
    if (c195->SearchKey("BDCODEMP;BDCHAVE", {wEmp, wChave})) {
      FEstado.OrdemC195 = wQtd + 1;
      FEstado.OrdemC197 = 0;
    }
  }
  const auto& wFilhos = c195->GetAggregates();
  if (wFilhos.empty()) {
    c195->AddAggregateDAO(c197);
    c197->SetMasterFields(cCamposMestreDifPR);
    if (wTol) {
      c195->AddAggregateDAO(wTol);
      wTol->SetMasterFields(cCamposMestreDifPR);
    }
  } else if (wFilhos.size() == 1 && SameText(wFilhos[0]->ClassName(), "Toka_emp_tc197entMGR") && wTol) {
    c195->AddAggregateDAO(wTol);
    wTol->SetMasterFields(cCamposMestreDifPR);
  }
  const int A = c195->GetCodAju(FEstado.CodAjusteSC);
  if (A == 0) return;
  const bool wC197ComA = c197->RecordCount() > 0 && c197->GetCODAJU() == A;
  if (wC197ComA && wTipoAtual() != 143) return;

  auto wVinculo = [&](int prOrdemObs) { difaliq_c197::AcrescentaVinculo(wTol, L, prOrdemObs, 0); };
  if (wC197ComA && c197->GetCODEMP() == L.CodEmp && c197->GetCHAVE() == L.Chave) {
    c197->Edit();
    c197->SetBICMS(c197->GetBICMS() + wBase);
    c197->SetVLRICMS(c197->GetVLRICMS() + wValor);
    c197->Post();
    wVinculo(FEstado.OrdemC195);
    return;
  }
  const bool wVazio = c195->RecordCount() == 0;
  if (!wVazio && wTipoAtual() != 143) FEstado.OrdemC195 = c195->GetORDEMOBS() + 1;
  ++FEstado.OrdemC197;
  auto wObservacao = [&]() {
    c195->Append();
    c195->SetCODEMP(L.CodEmp);
    c195->SetCHAVE(L.Chave);
    c195->SetORDEMOBS(FEstado.OrdemC195);
    c195->SetCODOBS(c195->GetChaveOBS(IntToStr(L.CodEmp), false));
    c195->SetCODTIPO(143);
    c195->Post();
  };
  auto wAjuste = [&]() {
    c197->Append();
    c197->SetCODEMP(L.CodEmp);
    c197->SetCHAVE(L.Chave);
    c197->SetORDEMOBS(FEstado.OrdemC195);
    c197->SetORDEMOUTOBR(FEstado.OrdemC197);
    c197->SetCODAJU(A);
    c197->SetBICMS(wBase);
    c197->SetVLRICMS(wValor);
    c197->Post();
  };
  if (wVazio || wTipoAtual() == 143) {
    if (FEstado.OrdemC197 == 1) wObservacao();
    wVinculo(FEstado.OrdemC195);
    wAjuste();
  } else {
    wObservacao();
    wAjuste();
    wVinculo(FEstado.OrdemC195);
  }
}

// ---- Incoming and outgoing managers ----------------------------------------------------------------

namespace uOKA_EMP_TMOVPADRAODIFPR_ {

template <class T>
T* CriaDifPR(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao, bool prHuge,
             const std::string& prTabela) {
  const TTypePost wPost = prMemory ? tpMemory : (prCad ? tpTable : (prIntegracao ? tpIntegracao : tpTable));
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tb" + prTabela,
                                    prTabela, 0, wPost,
                                    prMemory ? "BDORDEMDIF" : "");
  if (prHuge)
    w->ConfiguraHugeFileForTpIntegracao(2000);
  else if (prIntegracao)
    w->CommandText("SELECT FIRST 0 E.*, CAST(NULL AS DM_NUMERIC_15_2) BDVLRTOTICMS FROM " + prTabela + " E");
  w->SetFieldsContainerName("FCDifAliqPR");
  return w;
}

}  // namespace uOKA_EMP_TMOVPADRAODIFPR_

TOKA_EMP_TMOVENTDIFPRMGR* TOKA_EMP_TMOVENTDIFPRMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                              bool prIntegracao) {
  return CriaDifPR<TOKA_EMP_TMOVENTDIFPRMGR>(prOwner, prCad, prMemory, prIntegracao, false, "OKA_EMP_TMOVENTDIFPR");
}

TOKA_EMP_TMOVSAIDIFPRMGR* TOKA_EMP_TMOVSAIDIFPRMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                              bool prIntegracao, bool prHugeFileForTpIntegracao) {
  return CriaDifPR<TOKA_EMP_TMOVSAIDIFPRMGR>(prOwner, prCad, prMemory, prIntegracao,
                                             prIntegracao && prHugeFileForTpIntegracao, "OKA_EMP_TMOVSAIDIFPR");
}

// ---- Importer --------------------------------------------------------------------------------------

TImportacaoDifAliqPR::TImportacaoDifAliqPR(TComponent* prOwner) : TComponent(prOwner) {
  FDAOAliqExt = TUF_ALIQEXTMGR::CreateMgr(this);
  Inicializa();
}

TImportacaoDifAliqPR::~TImportacaoDifAliqPR() {
  DAODifAliqPR = nullptr;
  OKA_EMP_TC195ENTDAO = nullptr;
}

void TImportacaoDifAliqPR::InicializaVariaveis() {
  ICMSOrigemLay = BaseCalculoLay = PercIntraLay = AliqInternaLay = -1;
  CodEmpLay = OrdemLay = ChaveLay = -1;
  OrdemDifLay = -1;
  UFTerLay = "#";
  FCodAjusteSC.clear();
  SiglaUF.clear();
  CodConfSped = 0;
  VlrDifAliqLay = 0;
}

void TImportacaoDifAliqPR::Inicializa() {
  InicializaVariaveis();
  DAODifAliqPR = nullptr;
  OKA_EMP_TC195ENTDAO = nullptr;
  AliqSN = 0;
  FEmpresaSN = FEmpresaBA = false;
  FVerificouEmpresa = false;
  FChaveAnterior = FOrdemAnterior = -1;
}

void TImportacaoDifAliqPR::VerificaEnqFed_UF() {
  if (FVerificouEmpresa) return;
  FVerificouEmpresa = true;  // done even when a query fails
  try {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(this));
    if (RefImp > 0) w->SetCompentencia(RefImp);
    // The registry card's classification: the classification view also gives the history row in
    // force, and a company whose two disagree has two rows there.
    w->CommandText("SELECT BDCODENQFED FROM TEMPRESAS WHERE BDCODEMP = " + IntToStr(CodEmpLay));
    if (!w->Eof() && !w->FN("BDCODENQFED").IsNull()) FEmpresaSN = w->FN("BDCODENQFED").AsInteger() != 3;
    w->CommandText("SELECT FIRST 1 CID.BDCODUF FROM VW_TEMPRESAS_REF_ATUAL V JOIN TCIDADE CID ON "
                   "(CID.BDCODCID = V.BDCODCID) WHERE V.BDCODEMP = " +
                   IntToStr(CodEmpLay));
    FEmpresaBA = !w->Eof() && w->FN("BDCODUF").AsInteger() == 5;
    if (!FEmpresaBA) AliqSN = 0;
  } catch (const Exception&) {
  }
}

void TImportacaoDifAliqPR::SetDAOAliqExt() {
  int wRef = RefImp;
  if (wRef <= 0) {
    int a, m, d;
    DecodeDate(Now(), a, m, d);
    wRef = a * 100 + m;
  }
  FDAOAliqExt->CommandText(
      "SELECT A.*, UF.BDSIGLAUF, UF_E.BDALIQINT FROM TUF_ALIQEXT A JOIN TUF UF ON(UF.BDCODUF = A.BDCODUFDEST) "
      "JOIN TUF UF_E ON(UF_E.BDCODUF = A.BDCODUF) WHERE A.BDCODUF = (SELECT FIRST 1 BDCODUF FROM "
      "SP_CONSULTAEMPRESAS_SIS(" +
      IntToStr(wRef) + ", " + IntToStr(CodEmpLay) + ", NULL))");
}

double TImportacaoDifAliqPR::GetAliqOrigem(const std::string& prUFDest) {
  if (FDAOAliqExt->RecordCount() == 0) SetDAOAliqExt();
  if (FDAOAliqExt->SearchKey("BDSIGLAUF", {Variant(prUFDest)})) return FDAOAliqExt->GetALIQ_ORIGEM();
  return 0;
}

double TImportacaoDifAliqPR::GetValorICMS() {
  if (!FDAOAliqExt->SearchKey("BDSIGLAUF", {Variant(UFTerLay)})) return 0;
  const double wAliq = FEmpresaBA && AliqSN > 0 ? AliqSN : PercIntraLay;
  const double wBaseLinha = DAODifAliqPR->GetBASECALCULO().ToDouble();
  const double wBaseLay = BaseCalculoLay > 0 ? BaseCalculoLay : 0;
  return R2DifPR((wBaseLinha + wBaseLay) * wAliq / 100.0);
}

bool TImportacaoDifAliqPR::VerificaCFOPC197() {
  return difaliq_regras::VerificaCFOP(difaliq_regras::CFOPdaNatureza(CODNAT_Lay), SiglaUF, false, false,
                                      FCodAjusteSC);
}

void TImportacaoDifAliqPR::SetRegistro(bool prFornecedorSN, bool prGerarC197Automatico) {
  VerificaEnqFed_UF();
  if (FEmpresaBA && AliqSN == 0 && PercIntraLay == 0) return;
  if (FDAOAliqExt->RecordCount() == 0) SetDAOAliqExt();
  if (PercIntraLay == 0 || NaoInformadoDifPR(PercIntraLay)) PercIntraLay = GetAliqOrigem(UFTerLay);
  if (FDAOAliqExt->RecordCount() > 0) {
    FDAOAliqExt->First();
    AliqInternaLay = FDAOAliqExt->FieldByName("BDALIQINT").AsFloat();
  }
  if (AliqInternaLay == PercIntraLay) return;
  if (IsDifAliqQuatroPorc) PercIntraLay = 4.0;
  if (!DAODifAliqPR)
    throw EInformativo("Programador: o DAO da classe " + std::string(ClassName()) + " não foi atribuido.");
  TOKA_EMP_TMOVPADRAODIFPRMGR* d = DAODifAliqPR;
  const Variant wEmp(CodEmpLay), wChave(ChaveLay), wOrdem(OrdemLay);
  bool wAchou;
  if (VlrDifAliqLay > 0)
    wAchou = d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {wEmp, wChave, wOrdem});
  else
    wAchou = d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDPRECINTRA", {wEmp, wChave, wOrdem, Variant(Currency(PercIntraLay))});
  if (wAchou) {
    d->Edit();
  } else {
    if (ChaveLay != FChaveAnterior || OrdemLay != FOrdemAnterior) FOrdemDif = 0;
    do {
      ++FOrdemDif;
    } while (d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMDIF", {wEmp, wChave, wOrdem, Variant(FOrdemDif)}));
    d->Append();
    if (d->GetHugeFileForTpIntegracao()) d->SetSESSAO(d->GetSessaoImp());
    d->SetCODEMP(CodEmpLay);
    d->SetCHAVE(ChaveLay);
    d->SetORDEM(OrdemLay);
    d->SetORDEMDIF(FOrdemDif);
  }
  // The origin ICMS accumulated over the lines merged into the row (the import dataset's column;
  // datasets without it accumulate in the row's origin ICMS).
  TField* wTot = d->FindField("BDVLRTOTICMS");
  if (!wTot) wTot = &d->FieldByName("BDICMSORIGEM");
  if (prFornecedorSN) {
    ICMSOrigemLay = GetValorICMS();
    wTot->SetAsFloat(ICMSOrigemLay);
  } else {
    wTot->SetAsFloat(wTot->AsFloat() + (ICMSOrigemLay > 0 ? ICMSOrigemLay : 0));
  }
  if (VlrDifAliqLay > 0) {
    d->SetIMPRECOLHER(d->GetIMPRECOLHER() + Currency(VlrDifAliqLay));
  } else {
    d->SetPRECINTRA(Currency(PercIntraLay));
    d->SetALIQINTERNA(Currency(AliqInternaLay));
    const double wBaseLay = BaseCalculoLay > 0 ? BaseCalculoLay : 0;
    const double wTotICMS = wTot->AsFloat();
    TResultCalcDifAliqPR r = TOKA_EMP_TMOVPADRAODIFPRMGR::CalculaDiferencialAliqPR(
        d->GetALIQINTERNA().ToDouble(), d->GetBASECALCULO().ToDouble() + wBaseLay, wTotICMS,
        d->GetPRECINTRA().ToDouble(), d->GetREDUCAOBC(), prFornecedorSN, FEmpresaBA, FEmpresaSN, AliqSN);
    d->SetICMSINTERNO(Currency(r.FICMSInterno));
    d->SetIMPRECOLHER(Currency(r.FImpRecolher));
    d->SetBASEESTADO(Currency(Q4DifPR(r.FBaseEstado)));
    if (wTotICMS > 0)
      d->SetICMSORIGEM(Currency(wTotICMS));
    else if (r.FICMSOrigem > 0)
      d->SetICMSORIGEM(Currency(r.FICMSOrigem));
    if (wBaseLay > 0) d->SetBASECALCULO(d->GetBASECALCULO() + Currency(wBaseLay));
    if (AliqSN > 0) d->SetALIQSN(Currency(AliqSN));
  }
  d->Post();
  if (d->RecordCount() > 0 && d->GetCHAVE() != ChaveLay) d->LimparListaImportacao();
  if (prGerarC197Automatico) LancaAjustesEstado();
  FChaveAnterior = ChaveLay;
  FOrdemAnterior = OrdemLay;
}

void TImportacaoDifAliqPR::LancarC195C197SP() {
  const double wDebito = DAODifAliqPR->GetICMSINTERNO().ToDouble();
  const double wCredito = DAODifAliqPR->GetICMSORIGEM().ToDouble();
  if (!(wDebito > 0 || wCredito > 0)) return;
  DAODifAliqPR->LancaC197AutIMP(SiglaUF, wDebito, "SP40090207", 142, 0);
  DAODifAliqPR->LancaC197AutIMP(SiglaUF, wCredito, "SP10090718", 142, 0);
}

void TImportacaoDifAliqPR::LancarC195C197RJ() {
  const std::string wCodigo = difaliq_regras::CodigoRJ(difaliq_regras::CFOPdaNatureza(CODNAT_Lay));
  if (!DAODifAliqPR || wCodigo.empty()) return;
  const double wFCP = DAODifAliqPR->GetBASEESTADO().ToDouble() * 0.02;
  const double wDif = DAODifAliqPR->GetIMPRECOLHER().ToDouble() - wFCP;
  if (!(wDif > 0 || wFCP > 0)) return;
  DAODifAliqPR->LancaC197AutIMP(SiglaUF, wDif, wCodigo, 142, 0);
  DAODifAliqPR->LancaC197AutIMP(SiglaUF, wFCP, "RJ70000006", 142, 0);
}

void TImportacaoDifAliqPR::LancaAjustesEstado() {
  const bool wSC = OKA_EMP_TC195ENTDAO && SiglaUF == "SC" && CodConfSped >= 1 && VerificaCFOPC197();
  if (!(SiglaUF == "SP" || SiglaUF == "MG" || SiglaUF == "RJ" || wSC)) return;
  DAODifAliqPR->SetDAOC195(OKA_EMP_TC195ENTDAO);
  const double wImp = DAODifAliqPR->GetIMPRECOLHER().ToDouble();
  if (SiglaUF == "SP") {
    LancarC195C197SP();
  } else if (SiglaUF == "RJ") {
    LancarC195C197RJ();
  } else if (SiglaUF == "MG") {
    // A tax to pay that is not positive launches nothing (there is no MG adjustment for it).
    if (wImp > 0) DAODifAliqPR->LancaC197AutIMP(SiglaUF, wImp, "MG70000001", 142, 0);
  } else {
    DAODifAliqPR->LancaC197AutIMP(SiglaUF, wImp, FCodAjusteSC, 142, 0);
  }
}

}  // namespace escrita
