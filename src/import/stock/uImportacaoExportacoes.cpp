#include "import/stock/uImportacaoExportacoes.h"

#include "import/stock/uExportacoesDBMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoExportacoes_ {

void SessaoExportacao(TDAOFactory* d) {
  if (d->GetSessaoImp() > 0) d->FN("BDSESSAO").SetAsInteger(d->GetSessaoImp());
}

}  // namespace uImportacaoExportacoes_

using namespace uImportacaoExportacoes_;

// ---- 1110 -----------------------------------------------------------------------------------------

TImportacaoNFExp1110::TImportacaoNFExp1110(TComponent* AOwner) : TComponent(AOwner) {
  FDao1110 = TOKA_EMP_TMOVEXPINDIRETAMGR::CreateMgr(this, false, false, true, true);
  InicializaVariaveis();
}

void TImportacaoNFExp1110::InicializaVariaveis() {
  FCodEmp = FChave = FCodTer = FNumDoc = FUnid = FOrdem = FOrdemED = -1;
  FAltCodTer = -1;
  FCodPaisTer = -1;
  FQtd = Currency(0);
  FReg.clear();
  FCodMod.clear();
  FSer.clear();
  FDtDoc.clear();
  FChvNfe.clear();
  FNrMemo.clear();
  FCNPJTer.clear();
  FNomeTer.clear();
  FIETer.clear();
  FUFTer.clear();
  FDataEmissao = TDateTime(0.0);
}

void TImportacaoNFExp1110::SetRegistro() {
  TDAOFactory* d = FDao1110;
  d->Append();
  SessaoExportacao(d);
  if (FCodEmp > 0) d->FN("BDCODEMP").SetAsInteger(FCodEmp);
  if (FChave > 0) {
    d->FN("BDCHAVE").SetAsInteger(FChave);
    d->FN("BDEDITCHAVE").SetAsInteger(FChave);
  }
  if (!FCNPJTer.empty()) d->FN("BDCNPJ").SetAsString(FCNPJTer);
  if (FAltCodTer > 0) d->FN("BDALTCODTER").SetAsInteger(FAltCodTer);
  if (FCodTer >= 0) d->FN("BDCODTER").SetAsInteger(FCodTer);
  if (!FIETer.empty()) d->FN("BDIETER").SetAsString(FIETer);
  if (!FNomeTer.empty()) d->FN("BDNOMETER").SetAsString(FNomeTer);
  if (FOrdem > 0) d->FN("BDORDEM").SetAsInteger(FOrdem);
  if (FOrdemED > 0) d->FN("BDORDEMED").SetAsInteger(FOrdemED);
  int wMemo = 0;
  if (!FNrMemo.empty() && TryStrToInt(Trim(FNrMemo), wMemo)) d->FN("BDNUMMEMO").SetAsInteger(wMemo);
  if (FQtd > Currency(0)) d->FN("BDQUANTIDADE").SetAsFloat(FQtd.ToDouble());
  if (FUnid >= 0) d->FN("BDCODUNIMED").SetAsInteger(FUnid);
  if (!FChvNfe.empty()) d->FN("BDCHAVENFE").SetAsString(FChvNfe);
  if (!FCodMod.empty()) d->FN("BDMODELO").SetAsString(FCodMod);
  if (!FSer.empty()) d->FN("BDSERIE").SetAsString(FSer);
  if (FNumDoc > 0) d->FN("BDNUMDOC").SetAsInteger(FNumDoc);
  if (FDtDoc.size() == 8) {
    int wDia = 0, wMes = 0, wAno = 0;
    TDateTime wData;
    if (TryStrToInt(FDtDoc.substr(0, 2), wDia) && TryStrToInt(FDtDoc.substr(2, 2), wMes) &&
        TryStrToInt(FDtDoc.substr(4, 4), wAno) && TryEncodeDate(wAno, wMes, wDia, wData))
      d->FN("BDDATAENTRADA").SetAsDateTime(wData);
    else
      d->FN("BDDATAENTRADA").Clear();
  }
  d->Post();
}

void TImportacaoNFExp1110::SetDadosTerceiros() {
  if (FAltCodTer == 0) {
    const auto* p = FBase.Procura(FDao1110->Conexao(), FCodTer, FCodTer > 0 ? std::string("#") : FCNPJTer);
    if (!p) return;
    FCodTer = p->Codigo;
    FNomeTer = p->Nome;
    FCNPJTer = p->CNPJ;
    FCodPaisTer = p->CodPais;
    return;
  }
  if (FAltCodTer != 1 || !FDAOTerceiro) return;
  TDAOFactory* t = FDAOTerceiro;
  const bool wAchou = FCodTer <= 0 && TBuscaParticipanteRegistro::DocumentoDado(FCNPJTer)
                          ? t->SearchKey("BDCGCTER", {Variant(Trim(FCNPJTer))})
                          : FCodTer > 0 && t->SearchKey("BDCODTER", {Variant(FCodTer)});
  if (!wAchou) return;
  FCodTer = t->CampoInteiro("BDCODTER");
  FCNPJTer = TDAOFactory::CampoTexto(t, "BDCGCTER");
  // Name and country from the participants' reference data when the import holds it.
  TDAOFactory* wRef = nullptr;
  for (TDAOFactory* a : t->GetAggregates())
    if (a->ClassNameIs("TTERCEIRO_REFMGR")) wRef = a;
  TDAOFactory* wDe = wRef && wRef->SearchKey("BDCODTER", {Variant(FCodTer)}) ? wRef : t;
  FNomeTer = TDAOFactory::CampoTexto(wDe, "BDNOMETER");
  if (TField* f = wDe->FindField("BDCODPAIS"); f && !f->IsNull()) FCodPaisTer = static_cast<int>(f->AsInteger());
}

// ---- 1105 -----------------------------------------------------------------------------------------

TImportacaoNFExp1105::TImportacaoNFExp1105(TComponent* AOwner) : TComponent(AOwner) {
  FDao1105 = TOKA_EMP_TMOVEXPNFSAIMGR::CreateMgr(this, false, true, true);
  FImportacao1110 = new TImportacaoNFExp1110(this);
  FDao1105->AddAggregateDAO(FImportacao1110->GetDao1110());
  InicializaVariaveis();
}

void TImportacaoNFExp1105::InicializaVariaveis() {
  FReg.clear();
  FCodMod.clear();
  FSerie.clear();
  FChvNfe.clear();
  FCodItem.clear();
  FNumDoc = -1;
  FDtDoc = TDateTime(0.0);
}

void TImportacaoNFExp1105::SetRegistro() {
  TDAOFactory* d = FDao1105;
  d->Append();
  SessaoExportacao(d);
  if (FCodEmp > 0) d->FN("BDCODEMP").SetAsInteger(FCodEmp);
  if (FChave > 0) d->FN("BDCHAVE").SetAsInteger(FChave);
  if (FOrdem > 0) d->FN("BDORDEM").SetAsInteger(FOrdem);
  if (!FCodMod.empty()) d->FN("BDMODELO").SetAsString(FCodMod);
  if (!FSerie.empty()) d->FN("BDSERIE").SetAsString(FSerie);
  if (!FChvNfe.empty()) d->FN("BDCHAVENFE").SetAsString(FChvNfe);
  if (FNumDoc >= 0) d->FN("BDNUMDOC").SetAsInteger(FNumDoc);
  if (FDtDoc.Value > 0) d->FN("BDDATAEMISSAO").SetAsDateTime(FDtDoc);
  if (!FCodItem.empty()) d->FN("BDCODSAIDA").SetAsString(FCodItem);
  d->Post();
}

// ---- 1100 -----------------------------------------------------------------------------------------

TImportacaoNFExp1100::TImportacaoNFExp1100(TComponent* AOwner) : TComponent(AOwner) {
  FOKA_EMP_TMOVEXPMGR = TOKA_EMP_TMOVEXPMGR::CreateMgr(this, false, true, true);
  FImportacao1105 = new TImportacaoNFExp1105(this);
  TOKA_EMP_TMOVEXPNFSAIMGR* w1105 = FImportacao1105->GetDao1105();
  TOKA_EMP_TMOVEXPINDIRETAMGR* w1110 = FImportacao1105->GetImportacao1110()->GetDao1110();
  // One session for the whole export: the confirmation joins the documents on it.
  w1105->SetSessaoImp(FOKA_EMP_TMOVEXPMGR->GetSessaoImp());
  w1110->SetSessaoImp(FOKA_EMP_TMOVEXPMGR->GetSessaoImp());
  FOKA_EMP_TMOVEXPMGR->AddAggregateDAO(w1105);
  FOKA_EMP_TMOVEXPMGR->SetDaosDocumentos(w1105, w1110);
  InicializaVariaveis();
}

void TImportacaoNFExp1100::InicializaVariaveis() {
  FCodEmp = FChave = 0;
  FNroDE.clear();
  FNroRE.clear();
  FChcEmb.clear();
  FTPChc.clear();
  FDTDE = FDTRE = FDTChc = FDTAvb = TDateTime(0.0);
  FNatExp = -1;
  FPais = 0;
  FIndDoc = -1;
}

void TImportacaoNFExp1100::SetRegistro() {
  int wTipoConhecimento = 0;
  if (!FTPChc.empty() && !TryStrToInt(Trim(FTPChc), wTipoConhecimento))
    throw EConvertError("Tipo do conhecimento de embarque inválido no registro 1100: \"" + FTPChc + "\".");
  TDAOFactory* d = FOKA_EMP_TMOVEXPMGR;
  d->Append();
  SessaoExportacao(d);
  if (FCodEmp > 0) d->FN("BDCODEMP").SetAsInteger(FCodEmp);
  if (FChave > 0) d->FN("BDCHAVE").SetAsInteger(FChave);
  if (FNatExp >= 0) d->FN("BDNATEXP").SetAsInteger(FNatExp);
  if (!FNroRE.empty()) d->FN("BDNUMREGISTRO").SetAsString(FNroRE);
  if (FDTDE.Value > 0) d->FN("BDDATADECLARACAO").SetAsDateTime(FDTDE);
  if (FIndDoc >= 0) d->FN("BDRELACIONAMENTO").SetAsInteger(FIndDoc);
  if (!FTPChc.empty()) d->FN("BDORDEMDOCCARGA").SetAsInteger(wTipoConhecimento);
  d->FN("BDCODTIPO").SetAsInteger(103);
  if (!FChcEmb.empty()) d->FN("BDNUMCONHECIMENTO").SetAsString(FChcEmb);
  if (FDTChc.Value > 0) d->FN("BDDATACONHECIMENTO").SetAsDateTime(FDTChc);
  if (FDTRE.Value > 0) d->FN("BDDATAREGISTRO").SetAsDateTime(FDTRE);
  if (FDTAvb.Value > 0) d->FN("BDDATAEXP").SetAsDateTime(FDTAvb);
  if (!FNroDE.empty()) d->FN("BDNUMDECLARACAO").SetAsString(FNroDE);
  if (FPais > 0) d->FN("BDCODPAIS").SetAsInteger(FPais);
  d->Post();
}

}  // namespace escrita
