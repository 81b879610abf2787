#include "import/framework/uImportacaoDeducaoPadrao.h"

#include "core/uOKA_BASE_TTAB6_TIPOSERDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImpDeducao_ {
bool Dado(Currency v) { return v.Raw() > -10000; }
}  // namespace uImpDeducao_

TImportacaoDeducaoPadrao::TImportacaoDeducaoPadrao(TComponent*) {}

TImportacaoDeducaoPadrao::~TImportacaoDeducaoPadrao() {
  FDAOLan = nullptr;
  FDAODeducao = nullptr;
}

void TImportacaoDeducaoPadrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = -1;
  FVlrSubEmpreiteirasLay = FVlrMateriaisLay = FRetINSSLay = FCodRecINSSLay = FVlrBaseINSS = Currency(-1);
  FINDICADOROBRALay = -1;
  FCNOLay = "#";
  FORDEMTAB6_TPSERLay = "#";
  FINCIDCPRBLay = -1;
  FModelo.clear();
}

bool TImportacaoDeducaoPadrao::GravaRegistro() const {
  for (Currency v : {FVlrMateriaisLay, FVlrSubEmpreiteirasLay, FRetINSSLay, FCodRecINSSLay, FVlrBaseINSS})
    if (v.Raw() > 0) return true;
  return false;
}

bool TImportacaoDeducaoPadrao::ExisteRegistro() {
  return FDAODeducao && FDAODeducao->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

void TImportacaoDeducaoPadrao::SetRegistro() {
  if (!GravaRegistro() || !FDAODeducao) return;
  TDAOFactory& d = *FDAODeducao;
  if (ExisteRegistro())
    d.Edit();
  else
    d.Append();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  if (d.GetHugeFileForTpIntegracao()) d.SetSESSAO(d.GetSessaoImp());
  // Amounts of the same entry accumulate.
  auto wSoma = [&](const char* c, Currency v) {
    if (uImpDeducao_::Dado(v)) d.FieldByName(c).SetAsCurrency(d.FieldByName(c).AsCurrency() + v);
  };
  wSoma("BDVLRMATERIAIS", FVlrMateriaisLay);
  wSoma("BDVLRSUBEMPREITEIRAS", FVlrSubEmpreiteirasLay);
  wSoma("BDRETINSS", FRetINSSLay);
  if (uImpDeducao_::Dado(FCodRecINSSLay))
    d.FieldByName("BDCODRECINSS").SetAsInteger(static_cast<int>(FCodRecINSSLay.Raw() / 10000));
  if (FINDICADOROBRALay >= 0) d.FieldByName("BDINDICADOROBRA").SetAsInteger(FINDICADOROBRALay);
  if (uImpDeducao_::Dado(FVlrBaseINSS)) d.FieldByName("BDVLRBASEINSS").SetAsCurrency(FVlrBaseINSS);
  if (FCNOLay != "#") d.FieldByName("BDCNO").SetAsString(FCNOLay);
  // A transport service (CT-e OS) with withheld INSS and no service type is of type 100000024,
  // except on service entries.
  std::string wTipo = FORDEMTAB6_TPSERLay;
  if ((wTipo == "#" || Trim(wTipo).empty()) && Trim(FModelo) == "67" && FRetINSSLay.Raw() > 0 &&
      !FDAODeducao->ClassNameIs("TOKA_EMP_TMOVSERDEDMGR"))
    wTipo = "100000024";
  if (wTipo != "#" && !Trim(wTipo).empty()) {
    if (TOKA_BASE_TTAB6_TIPOSERMGR* t = FDAODeducao->GetDAOOKA_BASE_TTAB6_TIPOSERExistentes())
      if (t->SearchKey("BDCODTIPOSEREXP", {Variant(Trim(wTipo))}))
        d.FieldByName("BDORDEMTAB6_TPSER").SetAsInteger(t->FieldByName("BDORDEMTAB6_TPSER").AsInteger());
  }
  if (FINCIDCPRBLay >= 0) d.FieldByName("BDINCIDCPRB").SetAsInteger(FINCIDCPRBLay);
}

}  // namespace escrita
