#include "import/framework/ImportacaoMovEntFunRural.h"

#include <memory>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAOMVA.h"
#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace ImportacaoMovEntFunRural_ {

bool Dado(Currency v) { return v.Raw() > -Currency::cScale; }

bool Verdadeiro(TDAOFactory* prDao, const char* prCampo) {
  TField* f = prDao->FindField(prCampo);
  return f && !f->IsNull() && UpperCase(Trim(f->AsString())) == "TRUE";
}

}  // namespace ImportacaoMovEntFunRural_


TImportacaoMovEntFunRural::TImportacaoMovEntFunRural(TComponent* prOwner) : FOwner(prOwner) { InicializaVariaveis(); }

void TImportacaoMovEntFunRural::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = -1;
  FVlrFunRuralLay = FAliqFunRuralLay = FRoyaltiesLay = FAliqFPASLay = FVlrFPASLay = FVlrBaseLay = Currency(-1);
}

bool TImportacaoMovEntFunRural::ExisteRegistro() {
  return FDAOFunRuralC500 &&
         FDAOFunRuralC500->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

bool TImportacaoMovEntFunRural::GravaRegistro() {
  if (!(FVlrFunRuralLay > Currency() || FAliqFunRuralLay > Currency() || FRoyaltiesLay > Currency() ||
        FAliqFPASLay > Currency()))
    return false;
  auto* H = dynamic_cast<TLancamentoPadraoMGR*>(FDAOLancPadrao);
  int wCodTer = 0;
  if (H && !H->IsEmpty() &&
      ((TDAOFactory::CampoInteiro(H, "BDCODEMP") == FCodEmpLay && TDAOFactory::CampoInteiro(H, "BDCHAVE") == FChaveLay) ||
       H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)})))
    wCodTer = TDAOFactory::CampoInteiro(H, "BDCODTER");
  TDAOFactory* T = H ? H->GetDAOTerceiros() : nullptr;
  if (FOwner && SameText(FOwner->ClassName(), "TImportacaoLancamentoEntradaMGR")) {
    // The standard entry layout: only for a participant registered as a rural producer.
    if (T && T->Active() && T->FindField("BDEDITCHAVE") && T->SearchKey("BDEDITCHAVE", {Variant(wCodTer)}))
      return ImportacaoMovEntFunRural_::Verdadeiro(T, "BDPRURALTER");
    if (wCodTer > 0) {
      TTextoSQL w("select first 1 BDPRURALTER from vw_tterceiro where bdcodter = ");
      w << wCodTer;
      const auto wLinhas = (H ? H->Conexao() : TConexaoBanco::Atual()).ConsultaSQL(w.Texto());
      if (!wLinhas.empty()) return !wLinhas[0][0].IsNull() && UpperCase(Trim(wLinhas[0][0].AsString())) == "TRUE";
    }
    return true;
  }
  // Any other importer: the participant of the note is a rural producer.
  if (T)
    for (TDAOFactory* r : T->GetAggregates()) {
      if (UpperCase(std::string(r->ClassName())) != "TTERCEIRO_REFMGR") continue;
      if ((r->FindField("BDEDITCHAVE") && r->SearchKey("BDEDITCHAVE", {Variant(wCodTer)})) ||
          r->SearchKey("BDCODTER", {Variant(wCodTer)})) {
        r->Edit();
        r->FieldByName("BDPRURALTER").SetAsString("TRUE");
        r->FieldByName("BDCODTRIBRUR").SetAsInteger(1);
        r->Post();
      }
      break;
    }
  return true;
}

void TImportacaoMovEntFunRural::SetRegistro() {
  if (!FDAOFunRuralC500 || !GravaRegistro()) return;
  TOKA_EMP_TMOVENTFUNRURALMGR* D = FDAOFunRuralC500;
  if (ExisteRegistro())
    D->Edit();
  else
    D->Append();
  D->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  D->FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  auto wSoma = [&](const char* prCampo, Currency v) {
    if (!ImportacaoMovEntFunRural_::Dado(v)) return;
    TField& f = D->FieldByName(prCampo);
    f.SetAsCurrency(f.AsCurrency() + v);
  };
  auto wTroca = [&](const char* prCampo, Currency v) {
    if (ImportacaoMovEntFunRural_::Dado(v)) D->FieldByName(prCampo).SetAsCurrency(v);
  };
  wSoma("BDVLRFUNRURAL", FVlrFunRuralLay);
  wSoma("BDROYALTIES", FRoyaltiesLay);
  wSoma("BDVLRFPAS", FVlrFPASLay);
  // A rate is the note's, not an amount: a second record of the entry keeps it.
  wTroca("BDALIQFUNRURAL", FAliqFunRuralLay);
  wTroca("BDALIQFPAS", FAliqFPASLay);
  wTroca("BDVLRBC", FVlrBaseLay);
  D->Post();
}

void TImportacaoMovSerDMED::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = -1;
  FNomeRespDMEDLay = FCPEFRESPDMEDLay = FNomeRespLay = FCPFRespLay = "#";
  FDataNascDMEDLay = -1;
  FValorNotaLay = Currency(-1);
}

bool TImportacaoMovSerDMED::ExisteRegistro() {
  return FDAOMovSerDMED &&
         FDAOMovSerDMED->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

bool TImportacaoMovSerDMED::GravaRegistro() const {
  auto wDado = [](const std::string& v) { return !v.empty() && v != "#"; };
  return wDado(FNomeRespDMEDLay) || wDado(FCPEFRESPDMEDLay) || FDataNascDMEDLay > 0 ||
         (!FCPFRespLay.empty() && FCPFRespLay != "#" && FNomeRespLay != "#");
}

void TImportacaoMovSerDMED::SetRegistro(bool prBenef) {
  TOKA_EMP_TMOVSERDMEDMGR* D = FDAOMovSerDMED;
  if (!D || !GravaRegistro()) return;
  if (ExisteRegistro())
    D->Edit();
  else
    D->Append();
  D->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  D->FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  auto wTexto = [](TDAOFactory* prDao, const char* prCampo, const std::string& v) {
    if (v != "#") prDao->FieldByName(prCampo).SetAsString(v);
  };
  wTexto(D, "BDCPEFRESPDMED", FCPEFRESPDMEDLay);
  wTexto(D, "BDNOMERESPDEMED", FNomeRespDMEDLay);
  wTexto(D, "BDNOMERESP", FNomeRespLay);
  wTexto(D, "BDCPFRESP", FCPFRespLay);
  if (FDataNascDMEDLay > 0) D->FieldByName("BDDATANASCDMED").SetAsDateTime(TDateTime(FDataNascDMEDLay));
  D->Post();
  TDAOFactory* B = D->GetDAOBeneficiario();
  if (!prBenef || !B || FCPEFRESPDMEDLay.empty() || FNomeRespDMEDLay.empty()) return;
  if (B->SearchKey("BDCODEMP;BDCHAVE;BDCPFRESP", {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FCPEFRESPDMEDLay)}))
    B->Edit();
  else
    B->Append();
  B->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  B->FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  B->FieldByName("BDORDEM").SetAsInteger(0);
  wTexto(B, "BDCPFRESP", FCPEFRESPDMEDLay);
  wTexto(B, "BDNOMERESP", FNomeRespDMEDLay);
  if (FDataNascDMEDLay > 0) B->FieldByName("BDDATANASCDMED").SetAsDateTime(TDateTime(FDataNascDMEDLay));
  if (ImportacaoMovEntFunRural_::Dado(FValorNotaLay)) B->FieldByName("BDVALOR").SetAsCurrency(FValorNotaLay);
  B->Post();
}

void TImportacaoMVA::InicializaVariaveis() {
  bcretencaoLay = vlrimprecLay = basestdestacadoLay = guiarecolhidaLay = impdestacadonotaLay = Currency(-1);
}

void TImportacaoMVA::SetRegistro() {
  if (!DaoMVA) return;
  const std::string wRegEsp = regesp ? "TRUE" : "FALSE";
  if (DaoMVA->SearchKey("bdcodemp;bdchave;bdordem;bdregesp",
                        {Variant(codempLay), Variant(chaveLay), Variant(ordemLay), Variant(wRegEsp)})) {
    DaoMVA->Edit();
  } else {
    DaoMVA->Append();
    DaoMVA->FieldByName("BDCODEMP").SetAsInteger(codempLay);
    DaoMVA->FieldByName("BDCHAVE").SetAsInteger(chaveLay);
    DaoMVA->FieldByName("BDORDEM").SetAsInteger(ordemLay);
    DaoMVA->FieldByName("BDORDEMMVA").SetAsInteger(ordemmvaLay);
    DaoMVA->FieldByName("BDREGESP").SetAsString(wRegEsp);
  }
  auto wTroca = [&](const char* prCampo, Currency v) {
    if (ImportacaoMovEntFunRural_::Dado(v)) DaoMVA->FieldByName(prCampo).SetAsCurrency(v);
  };
  wTroca("BDBCRETENCAO", bcretencaoLay);
  wTroca("BDVLRIMPREC", vlrimprecLay);
  wTroca("BDBASESTDESTACADO", basestdestacadoLay);
  wTroca("BDIMPDESTACADONOTA", impdestacadonotaLay);
  wTroca("BDGUIARECOLHIDA", guiarecolhidaLay);
  DaoMVA->Post();
}

}  // namespace escrita
