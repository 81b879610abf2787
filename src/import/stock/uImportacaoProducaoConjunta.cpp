#include "import/stock/uImportacaoProducaoConjunta.h"

#include "import/stock/uProducaoConjuntaDBMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"

namespace escrita {

namespace uImportacaoProducaoConjunta_ {

// The session of the import on a staged row.
void SessaoDaLinha(TDAOFactory* d) {
  int wSessao = d->GetSessaoImp();
  if (wSessao <= 0)
    if (auto* wDono = dynamic_cast<TDAOFactory*>(d->Owner())) wSessao = wDono->GetSessaoImp();
  if (wSessao > 0 && d->FindField("BDSESSAO")) d->FN("BDSESSAO").SetAsInteger(wSessao);
}

// The production order code is written when it sorts after "#" (ordinal order).
bool OrdemProducaoDada(const std::string& s) { return s.compare("#") > 0; }

}  // namespace uImportacaoProducaoConjunta_

using namespace uImportacaoProducaoConjunta_;

// ---- items produced and inputs consumed -------------------------------------------------------

TImportacaoINSUMOK290_K300::TImportacaoINSUMOK290_K300(TComponent* prOwner, TObjListaDAOConsulta*)
    : TComponent(prOwner) {}

void TImportacaoINSUMOK290_K300::InicializaVariaveis() {
  FCodEmpLay = -1;
  FChaveLay = -1;
  FCodProdLay = -1;
  FQtdItemLay = Currency(0);
  FCodProdArqLay = "#";
}

void TImportacaoINSUMOK290_K300::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (FCodEmpLay >= 0) d->FN("BDCODEMP").SetAsInteger(FCodEmpLay);
  SessaoDaLinha(d);
  if (FChaveLay >= 0) d->FN("BDCHAVE").SetAsInteger(FChaveLay);
  if (FChaveLay != FChaveAnterior) {
    FChaveAnterior = FChaveLay;
    FOrdemLay = 0;
  }
  d->FN("BDORDEM").SetAsInteger(++FOrdemLay);
  if (FCodProdLay >= 0) d->FN("BDCODPROD").SetAsInteger(FCodProdLay);
  if (FQtdItemLay > Currency(-1)) d->FN("BDQTDITEM").SetAsCurrency(FQtdItemLay);
  if (FCodProdArqLay != "#" && d->FindField("BDCODSAIDA")) d->FN("BDCODSAIDA").SetAsString(FCodProdArqLay);
  d->Post();
}

// ---- K290 -------------------------------------------------------------------------------------

TImportacaoK290::TImportacaoK290(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta)
    : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVK290MGR::CreateMgr(this, false, true, true);
  FMgr->SetObjListaDaoConsulta(prListaObjConsulta);
  FMgr->AdicionarListaDAOConsulta();
  FImportacaoK291 = new TImportacaoK291(this, prListaObjConsulta);
  FImportacaoK291->SetOKA_EMP_TMOVKINSUMOK290_K300(FMgr->GetDaoItemProduzido());
  FImportacaoK292 = new TImportacaoK292(this, prListaObjConsulta);
  FImportacaoK292->SetOKA_EMP_TMOVKINSUMOK290_K300(FMgr->GetDaoInsumoConsumido());
}

void TImportacaoK290::InicializaVariaveis() {
  FCodEmpLay = -1;
  FDataIniLay = FDataFinLay = TDateTime(0.0);
  FOrdemProdLay = "#";
  FRefLanLay = -1;
}

void TImportacaoK290::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (FCodEmpLay >= 0) d->FN("BDCODEMP").SetAsInteger(FCodEmpLay);
  SessaoDaLinha(d);
  d->FN("BDCHAVE").SetAsInteger(++FChaveLay);
  if (FDataIniLay.Value > 0) d->FN("BDDATAINI").SetAsDateTime(FDataIniLay);
  if (FDataFinLay.Value > 0) d->FN("BDDATAFIN").SetAsDateTime(FDataFinLay);
  if (OrdemProducaoDada(FOrdemProdLay)) d->FN("BDORDEMPROD").SetAsString(FOrdemProdLay);
  if (FRefLanLay >= 0) d->FN("BDREFLAN").SetAsInteger(FRefLanLay);
  d->Post();
}

// ---- K300 -------------------------------------------------------------------------------------

TImportacaoK300::TImportacaoK300(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta)
    : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVK300MGR::CreateMgr(this, false, true, true);
  FMgr->SetObjListaDaoConsulta(prListaObjConsulta);
  FMgr->AdicionarListaDAOConsulta();
  FImportacaoK301 = new TImportacaoK301(this, prListaObjConsulta);
  FImportacaoK301->SetOKA_EMP_TMOVKINSUMOK290_K300(FMgr->GetDaoItemProduzido());
  FImportacaoK302 = new TImportacaoK302(this, prListaObjConsulta);
  FImportacaoK302->SetOKA_EMP_TMOVKINSUMOK290_K300(FMgr->GetDaoInsumoConsumido());
}

void TImportacaoK300::InicializaVariaveis() {
  FCodEmpLay = -1;
  FDataLay = TDateTime(0.0);
  FRefLanLay = -1;
}

void TImportacaoK300::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (FCodEmpLay >= 0) d->FN("BDCODEMP").SetAsInteger(FCodEmpLay);
  SessaoDaLinha(d);
  d->FN("BDCHAVE").SetAsInteger(++FChaveLay);
  if (FDataLay.Value > 0) d->FN("BDDATA").SetAsDateTime(FDataLay);
  if (FRefLanLay >= 0) d->FN("BDREFLAN").SetAsInteger(FRefLanLay);
  d->Post();
}

}  // namespace escrita
