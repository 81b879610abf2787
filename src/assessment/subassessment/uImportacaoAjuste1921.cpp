#include "assessment/subassessment/uImportacaoAjuste1921.h"

#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1926DBMGR.h"
#include "core/uOKA_BASE_TTABCODICMSRECDBMGR.h"
#include "core/uOKA_BASE_TTABDOCFISDBMGR.h"
#include "entries/headers/CodigoReceita.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoAjuste1921_ {

bool Informado(int v) { return v >= 0; }
bool Informado(const std::string& v) { return v != cNaoInformadoTexto; }
bool Informado(Currency v) { return v > cNaoInformadoMoeda; }
bool Informado(TDateTime v) { return v.Value > cNaoInformadoData; }

// The origin of a process as stored: the file's 9 (other origin) is 3.
int OrigemProcesso(int prIndProc) { return prIndProc == 9 ? 3 : prIndProc; }

void Texto(TDAOFactory& prDAO, const char* prCampo, const std::string& prValor) {
  if (Informado(prValor)) prDAO.FieldByName(prCampo).SetAsString(prValor);
}

}  // namespace uImportacaoAjuste1921_

// ---- 1921 -----------------------------------------------------------------------------------------

TImportacaoAjuste1921::TImportacaoAjuste1921(TComponent* prOwner) : TComponent(prOwner) {
  FDAO = TOKA_EMP_TMOVAJU1921MGR::CreateMgr(this, false, true, true);
  F1922 = new TImportacaoAjuste1922(this, FDAO->GetDAO1922());
  F1923 = new TImportacaoAjuste1923(this, FDAO->GetDAO1923());
  InicializaVariaveis();
}

void TImportacaoAjuste1921::InicializaVariaveis() {
  FCodEmp = FCodSubApu = FReferencia = FCodTipo = cNaoInformadoInt;
  FCodAjuICMS = FDescComp = cNaoInformadoTexto;
  FValor = cNaoInformadoMoeda;
}

void TImportacaoAjuste1921::SetRegistro() {
  if (!FDAO) throw Exception("Importação do registro 1921 sem a tabela de destino.");
  FDAO->Append();
  FDAO->SetSESSAO(FDAO->GetSessaoImp());
  FDAO->SetCODEMP(FCodEmp);
  if (uImportacaoAjuste1921_::Informado(FCodSubApu)) FDAO->SetCODSUBAPU(FCodSubApu);
  FDAO->SetORDEM1921(++FOrdem);
  if (uImportacaoAjuste1921_::Informado(FReferencia)) FDAO->SetREFERENCIA(FReferencia);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDDESCCOMP", FDescComp);
  if (FCodAjuICMS > std::string(cNaoInformadoTexto)) FDAO->FieldByName("BDCODAJUPAD").SetAsString(FCodAjuICMS);
  if (uImportacaoAjuste1921_::Informado(FValor)) FDAO->SetVALOR(FValor);
  FDAO->SetCODTIPO(FCodTipo);
  FDAO->Post();
}

void TImportacaoAjuste1921::SetCodigosAjusteImportacao() {
  if (!FDAO) return;
  FDAO->CommitRetanning();
  TTextoSQL w(
      "update TMP_OKA_EMP_TMOVAJU1921_TEMP t set "
      "t.BDCODAJUICMS = (select first 1 a.BDCODAJUICMS from OKA_BASE_TTABAJUICMS a "
      "where a.BDCODAJUPAD = t.BDCODAJUPAD order by a.BDDATAINI desc nulls last, a.BDCODAJUICMS desc), "
      "t.BDDESCSUBAPU = (select s.BDDESCSUBAPU from OKA_BASE_TTIPOSUBAPURACAO s "
      "where s.BDCODSUBAPU = t.BDCODSUBAPU) "
      "where t.BDSESSAO = ");
  w << FDAO->GetSessaoImp();
  FDAO->Conexao().ExecSQL(w.Texto());
}

// ---- 1922 -----------------------------------------------------------------------------------------

TImportacaoAjuste1922::TImportacaoAjuste1922(TComponent* prOwner, TOKA_EMP_TMOVAJU1922MGR* prDAO)
    : TComponent(prOwner), FDAO(prDAO) {
  InicializaVariaveis();
}

void TImportacaoAjuste1922::InicializaVariaveis() {
  FCodEmp = FCodSubApu = FOrdem1921 = FIndProc = cNaoInformadoInt;
  FNrDoc = FNumProc = FDescProc = FDescComp = cNaoInformadoTexto;
}

void TImportacaoAjuste1922::SetRegistro() {
  if (!FDAO) throw Exception("Importação do registro 1922 sem a tabela de destino.");
  FDAO->Append();
  FDAO->SetSESSAO(FDAO->GetSessaoImp());
  FDAO->SetCODEMP(FCodEmp);
  FDAO->SetCODSUBAPU(FCodSubApu);
  FDAO->SetORDEM1921(FOrdem1921);
  FDAO->SetORDEM1922(++FOrdem);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDNUMPROC", FNumProc);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDDESCCOMP", FDescComp);
  if (uImportacaoAjuste1921_::Informado(FIndProc)) FDAO->SetINDPROC(uImportacaoAjuste1921_::OrigemProcesso(FIndProc));
  uImportacaoAjuste1921_::Texto(*FDAO, "BDNRDOC", FNrDoc);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDDESCPROC", FDescProc);
  FDAO->Post();
}

// ---- 1923 -----------------------------------------------------------------------------------------

TImportacaoAjuste1923::TImportacaoAjuste1923(TComponent* prOwner, TOKA_EMP_TMOVAJU1923MGR* prDAO)
    : TComponent(prOwner), FDAO(prDAO) {
  FDocFisMgr = TOKA_BASE_TTABDOCFISMGR::CreateMgr(this);
  FDocFisMgr->getConsulta();
  InicializaVariaveis();
}

void TImportacaoAjuste1923::InicializaVariaveis() {
  FCodEmp = FCodSubApu = FOrdem1921 = FNumDoc = cNaoInformadoInt;
  FCgcTer = FNomeTer = FIETer = FDocFis = FSerie = FSubSerie = FCodProdArq = FChaveNFe = cNaoInformadoTexto;
  FDtDoc = TDateTime(cNaoInformadoData);
  FValor = cNaoInformadoMoeda;
}

void TImportacaoAjuste1923::SetRegistro() {
  if (!FDAO) throw Exception("Importação do registro 1923 sem a tabela de destino.");
  FDAO->Append();
  FDAO->SetSESSAO(FDAO->GetSessaoImp());
  FDAO->SetCODEMP(FCodEmp);
  FDAO->SetCODSUBAPU(FCodSubApu);
  FDAO->SetORDEM1921(FOrdem1921);
  if (FOrdem1921 != FOrdem1921Anterior) FOrdem = 0;
  FOrdem1921Anterior = FOrdem1921;
  FDAO->SetORDEM1923(++FOrdem);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDCNPJ", FCgcTer);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDNOMETER", FNomeTer);
  FDAO->FieldByName("BDIETER").SetAsString(
      uImportacaoAjuste1921_::Informado(FIETer) && !Trim(FIETer).empty() ? FIETer : "ISENTO");
  if (uImportacaoAjuste1921_::Informado(FDocFis) && FDocFisMgr->SearchKey("BDDOCFIS", {Variant(FDocFis)})) {
    FDAO->SetCODDOCFIS(FDocFisMgr->GetCODDOCFIS());
    FDAO->FieldByName("BDDOCFIS").SetAsString(FDocFisMgr->GetDOCFIS());
  }
  uImportacaoAjuste1921_::Texto(*FDAO, "BDSERIE", FSerie);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDSUBSERIE", FSubSerie);
  if (uImportacaoAjuste1921_::Informado(FNumDoc)) FDAO->SetNUMDOC(FNumDoc);
  if (uImportacaoAjuste1921_::Informado(FDtDoc)) FDAO->SetDTDOC(FDtDoc);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDCODSAIDA", FCodProdArq);
  if (uImportacaoAjuste1921_::Informado(FValor)) FDAO->SetVALOR(FValor);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDCHAVENFE", FChaveNFe);
  FDAO->Post();
}

// ---- 1926 -----------------------------------------------------------------------------------------

TImportacaoAjuste1926::TImportacaoAjuste1926(TComponent* prOwner) : TComponent(prOwner) {
  FDAO = TOKA_EMP_TMOVAJU1926MGR::CreateMgr(this, false, true, true);
  FCodICMSRecMgr = TOKA_BASE_TTABCODICMSRECMGR::CreateMGR(this, false);
  FCodICMSRecMgr->GetConsulta();
  FSubApuMgr = TOKA_BASE_TTIPOSUBAPURACAOMGR::CreateMgr(this, false);
  FSubApuMgr->GetConsultaExistentes();
  FReceitaMgr = TCodigoReceitaMGR::CreateMgr(this);
  FReceitaMgr->CarregaCodigos();
  InicializaVariaveis();
}

void TImportacaoAjuste1926::InicializaVariaveis() {
  FCodEmp = FCodSubApu = FIndProc = cNaoInformadoInt;
  FCodICMSRec = FCodRec = FNumProc = FDescProc = FDescComp = FReferencia = cNaoInformadoTexto;
  FDataVenc = TDateTime(cNaoInformadoData);
  FValor = cNaoInformadoMoeda;
}

// In São Paulo and Espírito Santo the revenue codes are registered as "ddd-d": a code of four digits
// is sought in that form first, then by its digits; elsewhere as given.
bool TImportacaoAjuste1926::ProcuraReceita(const std::string& prCodigo) {
  if (SameText(FUFEmp, "SP") || SameText(FUFEmp, "ES")) {
    std::string wDigitos = SoNumeros(prCodigo);
    while (wDigitos.size() < 4) wDigitos.insert(wDigitos.begin(), '0');
    if (wDigitos.size() == 4 &&
        FReceitaMgr->SearchKey("BDCODRECOF", {Variant(wDigitos.substr(0, 3) + "-" + wDigitos.substr(3, 1))}))
      return true;
    return FReceitaMgr->SearchKey("BDCODRECOF", {Variant(wDigitos)});
  }
  return FReceitaMgr->SearchKey("BDCODRECOF", {Variant(prCodigo)});
}

void TImportacaoAjuste1926::SetRegistro() {
  if (!FDAO) throw Exception("Importação do registro 1926 sem a tabela de destino.");
  FDAO->Append();
  FDAO->SetSESSAO(FDAO->GetSessaoImp());
  FDAO->SetCODEMP(FCodEmp);
  FDAO->SetCODSUBAPU(FCodSubApu);
  if (FSubApuMgr->SearchKey("BDCODSUBAPU", {Variant(FCodSubApu)}))
    FDAO->FieldByName("BDDESCSUBAPU").SetAsString(FSubApuMgr->GetDESCSUBAPU());
  FDAO->SetORDEM1926(++FOrdens[{FCodEmp, FCodSubApu}]);
  if (uImportacaoAjuste1921_::Informado(FCodICMSRec) &&
      FCodICMSRecMgr->SearchKey("BDICMSRECEXP", {Variant(FCodICMSRec)})) {
    FDAO->SetCODICMSREC(FCodICMSRecMgr->GetCODICMSREC());
    FDAO->FieldByName("BDDESCICMSREC").SetAsString(FCodICMSRecMgr->GetDESCICMSREC());
  }
  if (uImportacaoAjuste1921_::Informado(FValor)) FDAO->SetVALOR(FValor);
  if (uImportacaoAjuste1921_::Informado(FDataVenc)) FDAO->SetDTVENCIMENTO(FDataVenc);
  if (uImportacaoAjuste1921_::Informado(FCodRec) && ProcuraReceita(FCodRec)) {
    FDAO->SetCODREC(FReceitaMgr->FieldByName("BDCODREC").AsInteger());
    FDAO->FieldByName("BDDESCREC").SetAsString(FReceitaMgr->FieldByName("BDDESCREC").AsString());
  }
  uImportacaoAjuste1921_::Texto(*FDAO, "BDNUMPROC", FNumProc);
  if (uImportacaoAjuste1921_::Informado(FIndProc)) FDAO->SetINDPROC(uImportacaoAjuste1921_::OrigemProcesso(FIndProc));
  uImportacaoAjuste1921_::Texto(*FDAO, "BDDESCPROC", FDescProc);
  uImportacaoAjuste1921_::Texto(*FDAO, "BDDESCCOMP", FDescComp);
  if (uImportacaoAjuste1921_::Informado(FReferencia)) {
    int wRef = 0;
    const std::string wTexto = Trim(FReferencia);
    if (wTexto.size() == 6 && TryStrToInt(wTexto.substr(2, 4) + wTexto.substr(0, 2), wRef)) FDAO->SetREFERENCIA(wRef);
  }
  FDAO->SetCODTIPO(cTipoOrigemSped1900);
  FDAO->Post();
}

}  // namespace escrita
