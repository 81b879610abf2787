#include "import/writers/uImportacaoC113Padrao.h"

#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "import/writers/uImportacaoRegistroPadrao.h"

namespace escrita {

TImportacaoC113Padrao::TImportacaoC113Padrao(TComponent*) { TImportacaoC113Padrao::InicializaVariaveis(); }

TImportacaoC113Padrao::~TImportacaoC113Padrao() { FDAOC113 = nullptr; }

void TImportacaoC113Padrao::InicializaVariaveis() {
  for (int* v : {&FCodEmpLay, &FChaveLay, &FOrdemICLay, &FOrdemDocFRefLay, &FCodTerLay, &FAltCodTerLay, &FIndEmitLay,
                 &FNumDocLay, &FIndOperLay, &FCodDocFisLay})
    *v = TRegistroImportacao::cInteiroNaoDado;
  FChaveNFeLay.clear();
  FDocFisLay.clear();
  FSerieLay.clear();
  FSubSerieLay.clear();
  FDtEmissaoLay = TDateTime();
}

bool TImportacaoC113Padrao::ExisteRegistro() {
  return TRegistroImportacao::EditaOuInclui(
      *FDAOC113, "BDCODEMP;BDCHAVE;BDORDEMIC;BDCHAVENFE",
      {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemICLay), Variant(FChaveNFeLay)});
}

void TImportacaoC113Padrao::SetRegistro() {
  if (!FDAOC113) return;
  TDAOFactory& d = *FDAOC113;
  ExisteRegistro();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  d.FieldByName("BDORDEMIC").SetAsInteger(FOrdemICLay);
  d.FieldByName("BDORDEMDOCFREF").SetAsInteger(FOrdemDocFRefLay);
  if (FCodTerLay > 0) {
    d.FieldByName("BDCODTER").SetAsInteger(FCodTerLay);
    if (TRegistroImportacao::Dado(FAltCodTerLay)) TRegistroImportacao::Grava(d, "bdALTCODTER", FAltCodTerLay);
  }
  if (!FDocFisLay.empty()) {
    TDAOFactory* r = FDAOC113->GetDAODocFis();
    if (r && r->SearchKey("BDDOCFIS", {Variant(FDocFisLay)})) {
      d.FieldByName("BDCODDOCFIS").SetAsInteger(r->FieldByName("BDCODDOCFIS").AsInteger());
      // The model's text and description are shown by the review's dataset; the exits' session
      // table keeps the code only.
      for (const char* c : {"BDDOCFIS", "BDDESCDOCFIS"})
        if (TField* f = d.FindField(c)) f->SetAsString(r->FieldByName(c).AsString());
    }
  }
  TRegistroImportacao::Grava(d, "BDINDEMIT", FIndEmitLay);
  TRegistroImportacao::GravaTexto(d, "BDSERIE", FSerieLay, "");
  TRegistroImportacao::GravaTexto(d, "BDSUBSERIE", FSubSerieLay, "");
  TRegistroImportacao::Grava(d, "BDNUMDOC", FNumDocLay);
  if (TRegistroImportacao::DadoData(FDtEmissaoLay)) d.FieldByName("BDDTEMISSAO").SetAsDateTime(FDtEmissaoLay);
  TRegistroImportacao::Grava(d, "BDINDOPER", FIndOperLay);
  d.FieldByName("BDCHAVENFE").SetAsString(FChaveNFeLay);
}

TImportacaoC113Ent::TImportacaoC113Ent(TComponent* prOwner) : TImportacaoC113Padrao(prOwner) {
  InicializaVariaveis();
}

void TImportacaoC113Ent::InicializaVariaveis() { TImportacaoC113Padrao::InicializaVariaveis(); }

void TImportacaoC113Ent::SetRegistro() {
  if (!FDAOC113) return;
  TImportacaoC113Padrao::SetRegistro();
  if (!TRegistroImportacao::Dado(FAltCodTerLay)) FDAOC113->FieldByName("bdALTCODTER").Clear();
  FDAOC113->Post();
}

TImportacaoC113Sai::TImportacaoC113Sai(TComponent* prOwner) : TImportacaoC113Padrao(prOwner) {
  InicializaVariaveis();
}

void TImportacaoC113Sai::InicializaVariaveis() {
  TImportacaoC113Padrao::InicializaVariaveis();
  FCNPJTerLay.clear();
  FNomeTerLay.clear();
}

void TImportacaoC113Sai::SetRegistro() {
  if (!FDAOC113) return;
  TImportacaoC113Padrao::SetRegistro();
  FDAOC113->SetSESSAO(FDAOC113->GetSessaoImp());
  TRegistroImportacao::GravaTexto(*FDAOC113, "BDCNPJ", FCNPJTerLay, "");
  if (FNomeTerLay != TRegistroImportacao::cTextoNaoDado)
    TRegistroImportacao::GravaTexto(*FDAOC113, "BDNOMETER", FNomeTerLay, "");
  FDAOC113->Post();
}

}  // namespace escrita
