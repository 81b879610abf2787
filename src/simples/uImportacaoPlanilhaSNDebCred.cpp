#include "simples/uImportacaoPlanilhaSNDebCred.h"

#include <memory>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"

namespace escrita {

TImportacaoPlanilhaSNPadrao::TImportacaoPlanilhaSNPadrao(TComponent* prOwner) : FOwner(prOwner) {
  InicializaVariaveis();
}

void TImportacaoPlanilhaSNPadrao::InicializaVariaveis() {
  FCodEmp = 0;
  FReferencia = 0;
  FCodImposto = 0;
  FCodTipoImposto = 0;
  FCodBaseSN = 0;
  FChaveDarf = 0;
  FCodAtivSimpNac = 0;
  FImplanteSaldo = "#";
}

std::string TImportacaoPlanilhaSNPadrao::FormataNatureza(int prNatureza) {
  const std::string w = std::to_string(prNatureza);
  if (w.size() != 7) return w;
  return w.substr(0, 1) + "." + w.substr(1, 3) + "-" + w.substr(4, 3);
}

std::string TImportacaoPlanilhaSNPadrao::FormataReferencia(int prReferencia) {
  const std::string w = std::to_string(prReferencia);
  if (w.size() != 6) return w;
  return w.substr(4, 2) + "/" + w.substr(0, 4);
}

std::string TImportacaoPlanilhaSNPadrao::PrefixoMensagem() const {
  return "Lançamento referência: " + FormataReferencia(FReferencia) + ", atividade: " +
         std::to_string(FCodAtivSimpNac) + ", base: " + std::to_string(FCodBaseSN);
}

void TImportacaoPlanilhaSNPadrao::ValidaCamposImportacao() {
  FMensagem.clear();
  if (FCodEmp <= 0) {
    FMensagem = PrefixoMensagem() + " - Empresa não informada no lançamento!";
  } else if (FReferencia <= 0) {
    FMensagem = "Lançamento atividade: " + std::to_string(FCodAtivSimpNac) + ", base: " + std::to_string(FCodBaseSN) +
                " - Referencia não informado no lançamento!";
  }
}

bool TImportacaoPlanilhaSNPadrao::EmpresaOptante() {
  if (FDAOEmpresa != nullptr && FCodEmp > 0 && FDAOEmpresa->Active() && !FDAOEmpresa->IsEmpty() &&
      FDAOEmpresa->FindField("BDCODEMP") != nullptr && FDAOEmpresa->FieldByName("BDCODEMP").AsInteger() != FCodEmp &&
      !FDAOEmpresa->SearchKey("BDCODEMP", {Variant(FCodEmp)}))
    return false;  // a company the data object does not hold is not taken for another one
  return TSimplesNacional_Util::IsOptanteSimplesNacional(FDAOEmpresa);
}

bool TImportacaoPlanilhaSNPadrao::ExisteConfiguracaoNatOP(int prNatureza) {
  const std::pair<int, int> wChave{FCodEmp, prNatureza};
  if (FNaturezas.count(wChave)) return true;
  std::unique_ptr<TOKA_BASE_TNATOPCONFSNMGR> wConf(TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(nullptr, false, false));
  const int wPlano = TSimplesNacional_Util::GetPlanoConfiguracaoSN(FDAOEmpresa);
  const std::string wAtividades = TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(FDAOEmpresa, nullptr);
  wConf->CommandText("select * from OKA_SP_BASE_CONFBASESNNATOP(" + QuotedStr(wAtividades) + "," +
                         std::to_string(prNatureza) + ",0," + std::to_string(wPlano) + ")",
                     eaOpen);
  wConf->First();
  if (!wConf->IsEmpty() && !wConf->FieldByName("BDCODBASESN").IsNull()) {
    TNatOpConf c;
    c.CODATIVSIMPNAC = wConf->FieldByName("BDCODATIVSIMPNAC").AsInteger();
    c.CODBASESN = wConf->FieldByName("BDCODBASESN").AsInteger();
    c.BDCODPLANOCONFSN = wConf->FieldByName("BDCODPLANOCONFSN").AsInteger();
    c.BDCODTIPOIMPPIS = wConf->FieldByName("BDCODTIPOIMPPIS").AsInteger();
    c.BDCODTIPOIMPCOFINS = wConf->FieldByName("BDCODTIPOIMPCOFINS").AsInteger();
    c.BDCODTIPOIMPCSLL = wConf->FieldByName("BDCODTIPOIMPCSLL").AsInteger();
    c.BDCODTIPOIMPICMS = wConf->FieldByName("BDCODTIPOIMPICMS").AsInteger();
    c.BDCODTIPOIMPINSSCPP = wConf->FieldByName("BDCODTIPOIMPINSSCPP").AsInteger();
    c.BDCODTIPOIMPIRPJ = wConf->FieldByName("BDCODTIPOIMPIRPJ").AsInteger();
    c.BDCODTIPOIMPIPI = wConf->FieldByName("BDCODTIPOIMPIPI").AsInteger();
    c.BDCODTIPOIMPISS = wConf->FieldByName("BDCODTIPOIMPISS").AsInteger();
    c.BDDESCATIV = wConf->FieldByName("BDDESCATIV").AsString();
    c.BDDESCIMP = wConf->FieldByName("BDDESCIMP").AsString();
    c.BDDESCTIPOIMP = wConf->FieldByName("BDDESCTIPOIMP").AsString();
    c.BDDESC = wConf->FieldByName("BDDESC").AsString();
    FNaturezas[wChave] = c;
  } else if (FInconsistencias) {
    const std::string wAtividade = wConf->IsEmpty() ? std::string() : Trim(wConf->FieldByName("BDCODATIVSIMPNAC").AsString());
    if (!wConf->IsEmpty())
      FInconsistencias->Add_Informativo("Configuração de lançamento simples nacional na atividade " + wAtividade +
                                        " para a CFOP " + FormataNatureza(prNatureza) + ", sem \"base\" informada.");
    else
      FInconsistencias->Add_Informativo("Não existe configuração de lançamento simples nacional na atividade " +
                                        wAtividade + " para a CFOP " + FormataNatureza(prNatureza) + ".");
  }
  return FNaturezas.count(wChave) > 0;
}

TImportacaoPlanilhaSNDebito::TImportacaoPlanilhaSNDebito(TComponent* prOwner) : TImportacaoPlanilhaSNPadrao(prOwner) {
  InicializaVariaveis();
}

TImportacaoPlanilhaSNDebito::~TImportacaoPlanilhaSNDebito() { delete FDAOUF; }

void TImportacaoPlanilhaSNDebito::InicializaVariaveis() {
  TImportacaoPlanilhaSNPadrao::InicializaVariaveis();
  FUF = "#";
  FCodUF = 0;
  FValorDeb = Currency();
  FChave = 0;
  FOrdem = 0;
}

void TImportacaoPlanilhaSNDebito::ValidaCamposImportacao() {
  TImportacaoPlanilhaSNPadrao::ValidaCamposImportacao();
  if (FMensagem.empty()) {
    if (FUF == "#")
      FMensagem = PrefixoMensagem() + " - Estado não informado no lançamento!";
    else if (!(FValorDeb > Currency()))
      FMensagem = PrefixoMensagem() + " - Valor não informado no lançamento!";
    else if (FChave <= 0)
      FMensagem = PrefixoMensagem() + " - Chave do lançamento de saída não informada no lançamento!";
    else if (FOrdem <= 0)
      FMensagem = PrefixoMensagem() + " - Ordem do lançamento de saída não informada no lançamento!";
  }
  if (!FMensagem.empty() && FInconsistencias) FInconsistencias->Add_Atencao(FMensagem);
}

int TImportacaoPlanilhaSNDebito::GetCodigoUF(const std::string& prSigla) {
  if (FDAOUF == nullptr) {
    FDAOUF = TSQLMGR::CreateMgr(nullptr);
    FDAOUF->CommandText("select BDCODUF, BDSIGLAUF from TUF", eaOpen);
  }
  return FDAOUF->SearchKey("BDSIGLAUF", {Variant(prSigla)}) ? FDAOUF->FieldByName("BDCODUF").AsInteger() : 0;
}

void TImportacaoPlanilhaSNDebito::SetRegistro() {
  if (!TOKA_EMP_TPLANILHASNDEBMGR::CFOPAnulacaoTransporte(FCodNatOp)) return;
  if (!EmpresaOptante()) return;
  if (FInconsistencias == nullptr || FDaoPlanilhaSNDeb == nullptr) return;
  const int wQtd = FInconsistencias->Count();
  ValidaCamposImportacao();
  if (FInconsistencias->Count() > wQtd) return;
  if (!ExisteConfiguracaoNatOP(FCodNatOp)) return;

  TOKA_EMP_TPLANILHASNDEBMGR* d = FDaoPlanilhaSNDeb;
  if (d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(FChave), Variant(FOrdem)})) {
    d->Edit();
    d->SetVALORDEB(d->GetVALORDEB() + FValorDeb);
    d->Post();
    return;
  }
  const TNatOpConf& c = FNaturezas.at({FCodEmp, FCodNatOp});
  FCodUF = GetCodigoUF(FUF);
  d->Append();
  d->SetCODEMP(FCodEmp);
  d->SetCODPLASN(d->GetCODPLASNServidor(FCodEmp));
  d->SetCODTIPOIMPPIS(c.BDCODTIPOIMPPIS);
  d->SetCODTIPOIMPCOFINS(c.BDCODTIPOIMPCOFINS);
  d->SetCODTIPOIMPCSLL(c.BDCODTIPOIMPCSLL);
  d->SetCODTIPOIMPICMS(c.BDCODTIPOIMPICMS);
  d->SetCODTIPOIMPINSSCPP(c.BDCODTIPOIMPINSSCPP);
  d->SetCODTIPOIMPIRPJ(c.BDCODTIPOIMPIRPJ);
  d->SetCODTIPOIMPIPI(c.BDCODTIPOIMPIPI);
  d->SetCODTIPOIMPISS(c.BDCODTIPOIMPISS);
  d->SetCODBASESN(c.CODBASESN);
  d->SetCODATIVSIMPNAC(c.CODATIVSIMPNAC);
  d->SetREFERENCIA(FReferencia);
  d->SetCODUF(FCodUF);
  d->SetVALORDEB(FValorDeb);
  d->SetCHAVE(FChave);
  d->SetORDEM(FOrdem);
  for (const auto& [wCampo, wValor] : {std::pair<const char*, const std::string*>{"BDDESCATIV", &c.BDDESCATIV},
                                       {"BDDESCIMP", &c.BDDESCIMP},
                                       {"BDDESCTIPOIMP", &c.BDDESCTIPOIMP},
                                       {"BDDESC", &c.BDDESC}})
    if (TField* f = d->FindField(wCampo)) f->SetAsString(*wValor);
  if (FChaveDarf > 0) d->SetCHAVEDARF(FChaveDarf);
  if (FImplanteSaldo > "#") d->SetIMPLANTESALDO(FImplanteSaldo);
  d->Post();
}

}  // namespace escrita
