#include "import/writers/uImportacaoC100Padrao.h"

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

TImportacaoC100Padrao::TImportacaoC100Padrao(TComponent*) {
  // The writer's own: not a child of the owner, so that it is freed exactly once, here.
  FEmpresaPropria.reset(TEmpresasMGR::CreateMgr(nullptr));
  FDAOEmpresaSQL = FEmpresaPropria.get();
  InicializaVariaveis();
}

TImportacaoC100Padrao::~TImportacaoC100Padrao() {
  FDAOC100 = nullptr;
  FDAOLancPadrao = nullptr;
  FDAOAcoesTroca = nullptr;
  FDAOEmpresaSQL = nullptr;
}

void TImportacaoC100Padrao::SetDAOLancPadrao(TLancamentoPadraoMGR* prDAO) {
  FDAOLancPadrao = prDAO;
  if (FDAOAcoesTroca && prDAO) FDAOAcoesTroca->SetObjListaDaoConsulta(prDAO->GetObjListaDaoConsulta());
}

void TImportacaoC100Padrao::SetDAOEmpresaSQL(TEmpresasMGR* prDAO) {
  if (prDAO == FDAOEmpresaSQL) return;
  FDAOEmpresaSQL = prDAO;
  if (FEmpresaPropria && FEmpresaPropria.get() != prDAO) FEmpresaPropria.reset();
}

void TImportacaoC100Padrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FIndFreteLay = TRegistroImportacao::cInteiroNaoDado;
  for (Currency* v : {&FVlrFreteLay, &FVlrSeguroLay, &FVlrOutDespLay, &FVlrTotPISLay, &FVlrTotCofinsLay,
                      &FVlrTotPISSTLay, &FVlrTotCofinsSTLay, &FVlrAbatNTLay})
    *v = TRegistroImportacao::cMoedaNaoDada;
  FVlrFCPUFDestLay = FVlrICMSUFDestLay = FVlrICMSUFRemLay = TRegistroImportacao::cExtendidoNaoDado;
}

bool TImportacaoC100Padrao::GravaRegistro() const {
  for (Currency v : {FVlrFreteLay, FVlrSeguroLay, FVlrOutDespLay, FVlrTotPISLay, FVlrTotCofinsLay, FVlrTotPISSTLay,
                     FVlrTotCofinsSTLay})
    if (v > Currency()) return true;
  return TRegistroImportacao::Dado(FIndFreteLay) || TRegistroImportacao::DadoExtendido(FVlrFCPUFDestLay) ||
         TRegistroImportacao::DadoExtendido(FVlrICMSUFDestLay) ||
         TRegistroImportacao::DadoExtendido(FVlrICMSUFRemLay) || TRegistroImportacao::Dado(FVlrAbatNTLay);
}

bool TImportacaoC100Padrao::ExisteRegistro() {
  return TRegistroImportacao::EditaOuInclui(*FDAOC100, "BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

int TImportacaoC100Padrao::AplicaNovaOrdem(int prIndFrete) {
  bool wLayout2018 = false;
  if (FDAOLancPadrao) {
    if (TField* f = FDAOLancPadrao->FindField("BDDATAEMISSAO"))
      wLayout2018 = !f->IsNull() && FormatDateTime("yyyymmdd", f->AsDateTime()) >= "20180101";
  }
  if (wLayout2018) {
    switch (prIndFrete) {
      case 0: return 9;
      case 1: return 10;
      case 2: return 11;
      case 3: return 12;
      case 4: return 13;
      default: return 14;
    }
  }
  switch (prIndFrete) {
    case 0: return 5;
    case 1: return 6;
    case 2: return 7;
    default: return 8;
  }
}

void TImportacaoC100Padrao::GravaC101() {
  TRegistroImportacao::GravaExtendido(*FDAOC100, "BDVLR_FCP_UF_DEST", FVlrFCPUFDestLay);
  TRegistroImportacao::GravaExtendido(*FDAOC100, "BDVLRICMS_UF_DEST", FVlrICMSUFDestLay);
  TRegistroImportacao::GravaExtendido(*FDAOC100, "BDVLRICMS_UF_REM", FVlrICMSUFRemLay);
}

void TImportacaoC100Padrao::SetRegistro() {
  if (!FDAOC100) return;
  TDAOFactory& d = *FDAOC100;
  ExisteRegistro();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  // An indicator an action plan set earlier in the run stays.
  if (TRegistroImportacao::Dado(FIndFreteLay)) {
    TField* wTroca = d.FindField("BDTROCAINDFRETE");
    if (!wTroca || wTroca->AsString() != "1") d.FieldByName("BDINDFRETE").SetAsInteger(AplicaNovaOrdem(FIndFreteLay));
  }
  TRegistroImportacao::GravaSessao(d);
  TRegistroImportacao::Soma(d, "BDVLRFRETE", FVlrFreteLay);
  TRegistroImportacao::Soma(d, "BDVLRSEGURO", FVlrSeguroLay);
  TRegistroImportacao::Soma(d, "BDVLROUTDESP", FVlrOutDespLay);
  TRegistroImportacao::Soma(d, "BDVLRTOTPIS", FVlrTotPISLay);
  TRegistroImportacao::Soma(d, "BDVLRTOTCOFINS", FVlrTotCofinsLay);
  TRegistroImportacao::Soma(d, "BDVLRTOTPISST", FVlrTotPISSTLay);
  TRegistroImportacao::Soma(d, "BDVLRTOTCOFINSST", FVlrTotCofinsSTLay);
  GravaC101();
  TRegistroImportacao::Grava(d, "BDVLRABATNT", FVlrAbatNTLay);
  if (FDAOLancPadrao && FDAOLancPadrao->GetZerarValoresNF()) {
    for (const char* c : {"BDVLRFRETE", "BDVLRSEGURO", "BDVLROUTDESP", "BDVLRTOTPIS", "BDVLRTOTCOFINS",
                          "BDVLRTOTPISST", "BDVLRTOTCOFINSST", "BDVLR_FCP_UF_DEST", "BDVLRICMS_UF_DEST",
                          "BDVLRICMS_UF_REM", "BDVLRABATNT"})
      d.FieldByName(c).SetAsCurrency(Currency());
  }
}

void TImportacaoC100Padrao::SetRegistroC101() {
  if (!FDAOC100) return;
  if (!FDAOC100->SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)})) return;
  FDAOC100->Edit();
  GravaC101();
  FDAOC100->Post();
}

void TImportacaoC100Padrao::GravaDocumento() {
  if (FDAOLancPadrao && FDAOLancPadrao->GetExisteLancamento()) return;
  if (!GravaRegistro() || !FDAOC100) return;
  TImportacaoC100Padrao::SetRegistro();
  FDAOC100->Post();
}

TImportacaoC100Ent::TImportacaoC100Ent(TComponent* prOwner) : TImportacaoC100Padrao(prOwner) {
  InicializaVariaveis();
}

void TImportacaoC100Ent::InicializaVariaveis() { TImportacaoC100Padrao::InicializaVariaveis(); }

void TImportacaoC100Ent::SetRegistro() { GravaDocumento(); }

TImportacaoC100Sai::TImportacaoC100Sai(TComponent* prOwner) : TImportacaoC100Padrao(prOwner) {
  InicializaVariaveis();
}

void TImportacaoC100Sai::InicializaVariaveis() { TImportacaoC100Padrao::InicializaVariaveis(); }

void TImportacaoC100Sai::SetRegistro() { GravaDocumento(); }

}  // namespace escrita
