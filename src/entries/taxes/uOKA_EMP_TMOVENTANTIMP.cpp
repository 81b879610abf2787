#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"

#include <memory>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVENTANTIMP_ {

// The value kept at four decimals (ties to even), then rounded to the cent.
Currency RAntImp(long double prValor) {
  const Currency w4(static_cast<double>(prValor));
  return Currency(TNumeric_KVT::GetArredondaAcimaAbaixo(w4.ToDouble(), 2, taPadrao));
}

bool InformadoAntImp(double prValor) { return prValor > -1; }

// Observation code of the anticipation type among the C195 rows (type 143 is also written by the
// differential screens: only the anticipation's own observation is the anticipation's record).
const int cTipoObsAntecipacao = 143;

}  // namespace uOKA_EMP_TMOVENTANTIMP_

using namespace uOKA_EMP_TMOVENTANTIMP_;

// ---- Automatic C195/C197 records ------------------------------------------------------------------

namespace antecipacao_c195 {

void GeraC195C197(TOKA_EMP_TC195PADRAOMGR* prC195, const std::string& prCodigoAjuste, int prCodEmp, int prChave,
                  const std::vector<TLinhaAjusteAntecipacao>& prLinhas) {
  if (!prC195 || prLinhas.empty() || !prC195->GetDAOOutrasObrigacoesTributaveis()) return;
  GeraC195C197Tipo(prC195, prCodigoAjuste, prCodEmp, prChave, prLinhas, cTipoObsAntecipacao,
                   prC195->GetChaveObsAntecipacao(IntToStr(prCodEmp)));
}

void GeraC195C197Tipo(TOKA_EMP_TC195PADRAOMGR* prC195, const std::string& prCodigoAjuste, int prCodEmp,
                      int prChave, const std::vector<TLinhaAjusteAntecipacao>& prLinhas, int prTipo, int prCodObs) {
  if (!prC195 || prLinhas.empty()) return;
  Toka_emp_tc197PadraoMGR* c197 = prC195->GetDAOOutrasObrigacoesTributaveis();
  if (!c197) return;
  if (prC195->GetAggregates().empty()) prC195->AddAggregateDAO(c197);
  const Variant wEmp(prCodEmp), wChave(prChave);
  const int wCodObs = prCodObs;

  // The earlier record of the anticipation: its adjustments, then the observation.
  if (prC195->SearchKey("BDCODEMP;BDCHAVE;BDCODTIPO;BDCODOBS",
                        {wEmp, wChave, Variant(prTipo), Variant(wCodObs)})) {
    const int wOrdemObs = prC195->GetORDEMOBS();
    while (c197->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {wEmp, wChave, Variant(wOrdemObs)})) c197->Delete();
    if (prC195->SearchKey("BDCODEMP;BDCHAVE;BDCODTIPO;BDCODOBS",
                          {wEmp, wChave, Variant(prTipo), Variant(wCodObs)}))
      prC195->Delete();
  }

  // The observation follows the entry's last one.
  int wOrdemObs = 1;
  if (prC195->SearchKey("BDCODEMP;BDCHAVE", {wEmp, wChave}))
    for (; !prC195->Eof() && prC195->GetCODEMP() == prCodEmp && prC195->GetCHAVE() == prChave; prC195->Next())
      wOrdemObs = std::max(wOrdemObs, prC195->GetORDEMOBS() + 1);
  int wOrdemAju = 1;
  if (c197->SearchKey("BDCODEMP;BDCHAVE", {wEmp, wChave}))
    for (; !c197->Eof() && c197->GetCODEMP() == prCodEmp && c197->GetCHAVE() == prChave; c197->Next())
      wOrdemAju = std::max(wOrdemAju, c197->GetORDEMOUTOBR() + 1);

  prC195->Append();
  prC195->SetCODEMP(prCodEmp);
  prC195->SetCHAVE(prChave);
  prC195->SetORDEMOBS(wOrdemObs);
  prC195->SetCODOBS(wCodObs);
  prC195->SetCODTIPO(prTipo);
  prC195->Post();

  const int wCodAju = prC195->GetCodAju(prCodigoAjuste);
  for (const auto& L : prLinhas) {
    c197->Append();
    c197->SetCODEMP(L.CodEmp);
    c197->SetCHAVE(L.Chave);
    c197->SetORDEMOBS(wOrdemObs);
    c197->SetORDEMOUTOBR(wOrdemAju++);
    c197->SetCODAJU(wCodAju);
    if (L.CodProd != 0) {
      c197->SetCODPROD(Variant(L.CodProd));
      c197->SetALIQICMS(L.Aliq);
    }
    c197->SetBICMS(L.Base);
    c197->SetVLRICMS(L.Valor);
    c197->Post();
  }
}

}  // namespace antecipacao_c195

// ---- Manager ---------------------------------------------------------------------------------------

TOKA_EMP_TMOVENTANTIMPMGR::~TOKA_EMP_TMOVENTANTIMPMGR() {
  FCodEmpMGR = FChaveMGR = FOrdemMGR = FVlrContabMGR = nullptr;
  FDAOC195 = nullptr;
}

TOKA_EMP_TMOVENTANTIMPMGR* TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                bool prIntegracao) {
  auto* w = TDAOFactory::CriaDAO<TOKA_EMP_TMOVENTANTIMPMGR>(
      prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tbOKA_EMP_TMOVENTANTIMP",
      "OKA_EMP_TMOVENTANTIMP", 0, prIntegracao ? tpIntegracao : tpMemory, prIntegracao ? "" : "BDORDEMANT");
  w->SetFieldsContainerName("FCAntImp");
  return w;
}

bool TOKA_EMP_TMOVENTANTIMPMGR::Inicializa() {
  TOKA_EMP_TMOVENTANTIMP::Inicializa();
  FCodEmpMGR = FChaveMGR = FOrdemMGR = FVlrContabMGR = nullptr;
  return true;
}

std::string TOKA_EMP_TMOVENTANTIMPMGR::GetIndexFieldNamesEspecifico() {
  if (GetTypePost() == tpIntegracao && !GetHugeFileForTpIntegracao()) return "BDCODEMP;BDCHAVE;BDORDEM;BDORDEMANT";
  return "BDCODEMP;BDCHAVE;BDORDEM";
}

void TOKA_EMP_TMOVENTANTIMPMGR::CarregaDadosItemLancamento(TCustomEdit* prCodEmp, TCustomEdit* prChave,
                                                           TCustomEdit* prOrdem, TCustomEdit* prVlrContab) {
  auto wCopia = [](TCustomEdit* prDe, TCustomEdit* prPara, bool prZeroSeVazio) {
    if (!prPara) return;
    std::string w = prDe ? prDe->Text() : std::string();
    if (prZeroSeVazio && Trim(w).empty()) w = "0";
    prPara->SetText(w);
  };
  wCopia(FCodEmpMGR, prCodEmp, false);
  wCopia(FChaveMGR, prChave, true);
  wCopia(FOrdemMGR, prOrdem, true);
  if (prVlrContab) wCopia(FVlrContabMGR, prVlrContab, false);
}

void TOKA_EMP_TMOVENTANTIMPMGR::Show() {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAntecipacaoImposto", Owner(), {TObjetoTela(this)});
}

void TOKA_EMP_TMOVENTANTIMPMGR::ClickBotaoImportacao(TComponent* prSender, TDAOFactory* prDAOMaster) {
  auto* w = prDAOMaster ? dynamic_cast<TOKA_EMP_TMOVENTANTIMPMGR*>(prDAOMaster->GetDaoAgregado(StaticClassName()))
                        : nullptr;
  if (!w || prDAOMaster->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  w->First();
  w->ShowGridImportacao(prSender, prDAOMaster);
}

void TOKA_EMP_TMOVENTANTIMPMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prDAO) {
  if (RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_LancamentoAntecipacaoImposto", prSender,
                                      {TObjetoTela(this), TObjetoTela(prDAO)});
}

Currency TOKA_EMP_TMOVENTANTIMPMGR::GetTotalAntecipacao(int prOrdem, bool prDaoBanco) {
  return Currency(difaliq_regras::TotalItem(*this, prOrdem, prDaoBanco, "BDIMPRECOLHER",
                                            "Select SUM(COALESCE(BDIMPRECOLHER, 0)) BDVLRTOT from " +
                                                GetTableNamePhysicist()));
}

double TOKA_EMP_TMOVENTANTIMPMGR::GetTotalVLRANTECIP(int prOrdem) {
  if (RecordCount() == 0) return 0;
  const bool wImportacao = GetTypePost() == tpIntegracao;
  Currency wTotal;
  for (First(); !Eof(); Next())
    if (wImportacao || GetORDEM() == prOrdem) wTotal += GetVLRMERC();
  First();
  return wTotal.ToDouble();
}

void TOKA_EMP_TMOVENTANTIMPMGR::GerarAutomaticoC195C197() {
  if (!FDAOC195 || RecordCount() == 0) return;
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  std::vector<antecipacao_c195::TLinhaAjusteAntecipacao> wLinhas;
  const int wRec = GetRecNo();
  for (First(); !Eof(); Next())
    if (GetCODEMP() == wEmp && GetCHAVE() == wChave)
      wLinhas.push_back({GetCODEMP(), GetCHAVE(), GetICMSORIGEM().ToDouble(), GetIMPRECOLHER().ToDouble()});
  if (wRec > 0) SetRecNo(wRec);
  antecipacao_c195::GeraC195C197(FDAOC195, FCodigoAjuste, wEmp, wChave, wLinhas);
}

// ---- Importer --------------------------------------------------------------------------------------

TImportacaoAntecipacaoImposto::TImportacaoAntecipacaoImposto(TComponent* prOwner) : TComponent(prOwner) {
  InicializaVariaveis();
}

TImportacaoAntecipacaoImposto::~TImportacaoAntecipacaoImposto() { FDAOAntImposto = nullptr; }

void TImportacaoAntecipacaoImposto::InicializaVariaveis() {
  FCODEMP = FCHAVE = FORDEM = -1;
  FVLRMERC = FVLRIPI = FVLROUTDESP = FVLRFRETE = FALIQORIGEM = FICMSORIGEM = FALIQINTERNA = FEXCLUICMS =
      FINCLUICMSINTERNO = FDIFINTERNO = FALIQFEM = FVLRFEM = FIMPRECOLHER = FVLRICMS = -1;
  FCODNAT = FCODTER = 0;
  FCNPJTER = FUFTER = FUFEMP = "#";
  FDataEmissao = TDateTime(-1);
}

std::string TImportacaoAntecipacaoImposto::GetChaveDicEmp() const { return IntToStr(FCODEMP); }

bool TImportacaoAntecipacaoImposto::EmpresaLancaAntecipacaoImposto() {
  if (FCODEMP <= 0) return false;
  const std::string wChave = GetChaveDicEmp();
  auto i = FEmpresas.find(wChave);
  if (i == FEmpresas.end()) {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText("SELECT FIRST 1 BDCALCANTICMS, BDCONSIPIBC FROM VW_OKA_BASE_TEMPPARINTEG WHERE BDCODEMP = " +
                   IntToStr(FCODEMP));
    if (w->Eof()) return false;
    TDadosEmpRef d;
    d.FCALCANTICMS = w->FN("BDCALCANTICMS").AsBoolean();
    d.FCONSIPIBC = w->FN("BDCONSIPIBC").AsBoolean();
    i = FEmpresas.emplace(wChave, d).first;
  }
  FCONSIPIBCAtual = i->second.FCONSIPIBC;
  return i->second.FCALCANTICMS;
}

bool TImportacaoAntecipacaoImposto::CFOPLancaAntecipacaoImposto() {
  if (FCODNAT == 0) return false;
  auto i = FNaturezas.find(FCODNAT);
  if (i == FNaturezas.end()) {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText("SELECT BDANTICMS FROM OKA_BASE_TNATOP WHERE BDCODNAT = " + IntToStr(FCODNAT));
    if (w->Eof()) return false;
    i = FNaturezas.emplace(FCODNAT, w->FN("BDANTICMS").AsBoolean()).first;
  }
  return i->second;
}

namespace uOKA_EMP_TMOVENTANTIMP_ {
std::string UFEmpresaAntImp(int prCodEmp) {
  return "(SELECT FIRST 1 CID.BDCODUF FROM VW_EMPRESAS_REF_ATUAL V JOIN TCIDADE CID ON (CID.BDCODCID = V.BDCODCID) "
         "WHERE V.BDCODEMP = " +
         IntToStr(prCodEmp) + ")";
}
}  // namespace uOKA_EMP_TMOVENTANTIMP_

bool TImportacaoAntecipacaoImposto::GetAliquotaInterna() {
  if (!InformadoAntImp(FALIQINTERNA)) {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText("SELECT FIRST 1 UF.BDALIQINT FROM TUF UF WHERE UF.BDCODUF = " + UFEmpresaAntImp(FCODEMP));
    FALIQINTERNA = w->Eof() ? 0 : w->FN("BDALIQINT").AsFloat();
  }
  return FALIQINTERNA != 0;
}

bool TImportacaoAntecipacaoImposto::GetAliquotaOrigem() {
  const bool wBusca = !InformadoAntImp(FALIQORIGEM) || (FALIQORIGEM == 0 && InformadoAntImp(FVLRICMS) && FVLRICMS == 0);
  if (wBusca) {
    // The participant's state: by abbreviation, else by participant code, else by CNPJ (values from the
    // document enter the statement only as quoted literals).
    std::string wUFDest;
    if (FUFTER != "#")
      wUFDest = "(SELECT MIN(BDCODUF) FROM TUF WHERE BDSIGLAUF = " + QuotedStr(FUFTER) + ")";
    else if (FCODTER != 0)
      wUFDest = "(SELECT FIRST 1 C.BDCODUF FROM VW_TTERCEIRO T JOIN TCIDADE C ON (C.BDCODCID = T.BDCODCID) "
                "WHERE T.BDCODTER = " +
                IntToStr(FCODTER) + ")";
    else if (FCNPJTER != "#")
      wUFDest = "(SELECT FIRST 1 C.BDCODUF FROM VW_TTERCEIRO T JOIN TCIDADE C ON (C.BDCODCID = T.BDCODCID) "
                "WHERE T.BDCGCTER = " +
                QuotedStr(FCNPJTER) + ")";
    FALIQORIGEM = 0;
    if (!wUFDest.empty()) {
      std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
      w->CommandText("SELECT FIRST 1 A.BDALIQ_ORIGEM FROM TUF_ALIQEXT A WHERE A.BDCODUF = " +
                     UFEmpresaAntImp(FCODEMP) + " AND A.BDCODUFDEST = " + wUFDest);
      if (!w->Eof()) FALIQORIGEM = w->FN("BDALIQ_ORIGEM").AsFloat();
    }
  }
  return FALIQORIGEM != 0;
}

void TImportacaoAntecipacaoImposto::SetRegistro() {
  if (!EmpresaLancaAntecipacaoImposto()) return;
  if (!CFOPLancaAntecipacaoImposto()) return;
  if (!GetAliquotaInterna()) return;
  if (!GetAliquotaOrigem()) return;
  const Currency wOrigem(FALIQORIGEM);
  Currency wInterna(FALIQINTERNA);
  if (wOrigem == wInterna) return;
  // An internal rate of 100 % leaves no base to gross up: no row.
  if (wInterna >= Currency(100)) return;
  if (FUFEMP == "RS" && FDataEmissao.Value >= EncodeDate(2021, 4, 1).Value && !(wInterna - wOrigem > Currency(6)))
    return;
  if (FUFEMP == "SC") {
    if (wOrigem != Currency(4)) return;
    wInterna = Currency(12);
  }
  if (FCODEMP < 0 || FCHAVE < 0 || FORDEM < 0) return;
  if (!FDAOAntImposto)
    throw EInformativo("Programador: o DAO da classe " + std::string(ClassName()) + " não foi atribuido.");

  const std::string wChaveOrdem = IntToStr(FCODEMP) + "." + IntToStr(FCHAVE) + "." + IntToStr(FORDEM);
  const int wOrdemAnt = ++FOrdensAnt[wChaveOrdem];

  TOKA_EMP_TMOVENTANTIMPMGR* d = FDAOAntImposto;
  d->Append();
  d->SetCODEMP(FCODEMP);
  d->SetCHAVE(FCHAVE);
  d->SetORDEM(FORDEM);
  d->SetORDEMANT(wOrdemAnt);
  if (InformadoAntImp(FVLRMERC)) d->SetVLRMERC(Currency(FVLRMERC));
  if (InformadoAntImp(FVLRIPI) && FCONSIPIBCAtual) d->SetVLRIPI(Currency(FVLRIPI));
  if (InformadoAntImp(FVLROUTDESP)) d->SetVLROUTDESP(Currency(FVLROUTDESP));
  if (InformadoAntImp(FVLRFRETE)) d->SetVLRFRETE(Currency(FVLRFRETE));
  d->SetALIQORIGEM(wOrigem);

  Currency wBase = d->GetVLRMERC() + d->GetVLROUTDESP() + d->GetVLRFRETE();
  if (FCONSIPIBCAtual) wBase += d->GetVLRIPI();
  const long double B = wBase.ToDouble();
  auto wValor = [](double prDado, Currency prCalculado) { return InformadoAntImp(prDado) ? Currency(prDado) : prCalculado; };

  d->SetICMSORIGEM(wValor(FICMSORIGEM, RAntImp(B * d->GetALIQORIGEM().ToDouble() / 100.0L)));
  d->SetALIQINTERNA(wInterna);
  d->SetEXCLUICMS(wValor(FEXCLUICMS, RAntImp(B * (1.0L - d->GetALIQORIGEM().ToDouble() / 100.0L))));
  d->SetINCLUICMSINTERNO(wValor(
      FINCLUICMSINTERNO, RAntImp(d->GetEXCLUICMS().ToDouble() / (1.0L - d->GetALIQINTERNA().ToDouble() / 100.0L))));
  d->SetDIFINTERNO(
      wValor(FDIFINTERNO, RAntImp(d->GetINCLUICMSINTERNO().ToDouble() * d->GetALIQINTERNA().ToDouble() / 100.0L)));
  if (InformadoAntImp(FALIQFEM)) d->SetALIQFEM(Currency(FALIQFEM));
  const Currency wFEM = InformadoAntImp(FALIQFEM) && FALIQFEM > 0
                            ? RAntImp(B * d->GetALIQFEM().ToDouble() / 100.0L)
                            : Currency(0);
  d->SetVLRFEM(wValor(FVLRFEM, wFEM));
  d->SetIMPRECOLHER(wValor(FIMPRECOLHER, RAntImp(static_cast<long double>(d->GetDIFINTERNO().ToDouble()) -
                                                     d->GetICMSORIGEM().ToDouble() - d->GetVLRFEM().ToDouble())));
  d->Post();
}

}  // namespace escrita
