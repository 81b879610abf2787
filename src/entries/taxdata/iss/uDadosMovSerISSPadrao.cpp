/*
 * Moves municipal ISS data between screen edits, table rows and import values, for whole service
 * entries and for their items. On screen, Show opens the named form and CarregarDados fills its
 * controls, while SetDados takes their values back into the row. In an import, a factory picks the
 * importer by the ISS type linked to the city; the importer holds the pending values in its Lay
 * fields, and SetRegistro appends a row from them. The GISS Online importer needs the company's
 * city loaded through SetDadosComplementares before SetDados, which compares it with the entry's
 * city and writes the row in the same call.
 */
#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

#include <memory>

#include "core/uClasses_YK.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- entry level ------------------------------------------------------------------------------

TDadosMovSerISSPadraoDBMgr::~TDadosMovSerISSPadraoDBMgr() {
  // The edits are borrowed from the screen, so they are only forgotten here, never deleted.
  FEditCODEMP = nullptr;
  FEditCHAVE = nullptr;
  FEditDATE = nullptr;
}

bool TDadosMovSerISSPadraoDBMgr::Inicializa() {
  TDadosMovSerISSPadrao::Inicializa();
  FEditCODEMP = nullptr;
  FEditCHAVE = nullptr;
  FEditDATE = nullptr;
  FCODTIPOISS = 0;
  FTipLan = 0;
  FNameFieldsContainerDadosISS.clear();
  FEditandoLan = false;
  return true;
}

// An edit that was not handed over leaves its column untouched, so a screen may supply just one of
// the two keys.
void TDadosMovSerISSPadraoDBMgr::SetDados() {
  if (FEditCODEMP) SetCODEMP(GetInteiroEdit(FEditCODEMP));
  if (FEditCHAVE) SetCHAVE(GetInteiroEdit(FEditCHAVE, 0));
}

// A descendant must set the form name before calling this, as an empty or blank name ends in the
// warning. The screen is opened before CarregarDados, which works on the controls handed over by
// then.
void TDadosMovSerISSPadraoDBMgr::Show(TComponent* prSender) {
  if (Trim(FNomeForm).empty()) {
    DlgWarOk("Falta implementar o método SetNomeForm!");
    return;
  }
  TDAOFactory* wMestre = GetParent();
  // Without a master, or with one that is only browsing, the call ends silently and no screen
  // appears.
  if (!wMestre || wMestre->GetState() == sdBrowserDAO) return;
  AbreTela(prSender);
  CarregarDados();
}

void TDadosMovSerISSPadraoDBMgr::SetPostAggregateISS() { SetPostAggregate(GetTypePost() == tpMemory); }

// ---- item level ---------------------------------------------------------------------------------

void TDadosMovSerItensISSPadraoDB::SetORDEM(int prValor) {
  FORDEM = prValor;
  FieldByName("BDORDEM").SetAsInteger(prValor);
}

int TDadosMovSerItensISSPadraoDB::GetORDEM() {
  FORDEM = FieldByName("BDORDEM").AsInteger();
  return FORDEM;
}

bool TDadosMovSerItensISSPadraoDB::Inicializa() {
  TDadosMovSerISSPadraoDBMgr::Inicializa();
  FORDEM = 0;
  return true;
}

TDadosMovSerItensISSPadraoDBMgr::~TDadosMovSerItensISSPadraoDBMgr() { FEditORDEM = nullptr; }

bool TDadosMovSerItensISSPadraoDBMgr::Inicializa() {
  TDadosMovSerItensISSPadraoDB::Inicializa();
  FEditORDEM = nullptr;
  return true;
}

void TDadosMovSerItensISSPadraoDBMgr::SetDados() {
  TDadosMovSerItensISSPadraoDB::SetDados();
  if (FEditORDEM) SetORDEM(GetInteiroEdit(FEditORDEM, 0));
}

void TDadosMovSerItensISSPadraoDBMgr::ClickDadosItensISS(TComponent* prSender, TDAOFactory* prDaoMaster) {
  TDadosMovSerItensISSPadraoDBMgr* wItens = nullptr;
  if (prDaoMaster) {
    // The first aggregate of the item-level class wins; later ones are not looked at.
    for (TDAOFactory* f : prDaoMaster->GetAggregates()) {
      wItens = dynamic_cast<TDadosMovSerItensISSPadraoDBMgr*>(f);
      if (wItens) break;
    }
  }
  // A null master leaves wItens null, so the first test already ends the condition and IsEmpty is
  // not called on a null pointer.
  if (!wItens || prDaoMaster->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  // The aggregate shows the rows of the master's current row.
  wItens->ShowGridImportacao(prSender);
}

// ---- places of service ----------------------------------------------------------------------------

TOKA_BASE_TTABLOCPRESERMGR* TOKA_BASE_TTABLOCPRESERMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABLOCPRESERMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABLOCPRESER", prCad, false, false, "", "TBOKA_BASE_TTABLOCPRESER"));
}

void TOKA_BASE_TTABLOCPRESERMGR::GetConsulta() {
  CommandText("select BDCODLOCPRESER, BDCODLOCEXP, BDDESLOCPRESER from OKA_BASE_TTABLOCPRESER", eaOpen);
}

std::string TOKA_BASE_TTABLOCPRESERMGR::GetDescricao(int prCodigo) {
  // A successful search leaves the found row current, and the description is then read from that
  // row.
  if (!SearchKey("BDCODLOCPRESER", {Variant(prCodigo)})) return std::string();
  return GetDESLOCPRESER();
}

// ---- GISS Online ------------------------------------------------------------------------------------

TOKA_EMP_TMOVSERGISSONLINEMGR::~TOKA_EMP_TMOVSERGISSONLINEMGR() {
  FCODOBRA_MGR = nullptr;
  FCODLOCPRESER_MGR = nullptr;
  FCONSTCIVIL_MGR = nullptr;
  FDAOLocalidade = nullptr;
  FDAOLocalidadeImportacao = nullptr;
}

TOKA_EMP_TMOVSERGISSONLINEMGR* TOKA_EMP_TMOVSERGISSONLINEMGR::CreateMGR(TComponent* prOwner, bool prCad,
                                                                        bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERGISSONLINEMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERGISSONLINE", prCad, prIntegracao, false, "",
                             "tbOKA_EMP_TMOVSERGISSONLINE"));
  w->SetTipoAgregacaoTreeView(2);
  if (prIntegracao) {
    // The condition on the company is there to bring no rows, only the columns. The cast adds
    // BDDESLOCPRESER, a text column that the importer's SetRegistro looks up by name to store the
    // place description.
    w->CommandText(
        "select OKA_EMP_TMOVSERGISSONLINE.*, cast(null as varchar(30)) as BDDESLOCPRESER "
        "from OKA_EMP_TMOVSERGISSONLINE where bdCODEMP is null");
    w->FDAOLocalidadeImportacao = TOKA_BASE_TTABLOCPRESERMGR::CreateMGR(prOwner, false);
  }
  return w;
}

// FDAOLocalidadeImportacao is not reset here; CreateMGR fills it in import mode.
bool TOKA_EMP_TMOVSERGISSONLINEMGR::Inicializa() {
  TOKA_EMP_TMOVSERGISSONLINE::Inicializa();
  FCODOBRA_MGR = nullptr;
  FCODLOCPRESER_MGR = nullptr;
  FCONSTCIVIL_MGR = nullptr;
  FDAOLocalidade = nullptr;
  FCodLocalidade = 0;
  return true;
}

void TOKA_EMP_TMOVSERGISSONLINEMGR::SetDados() {
  TOKA_EMP_TMOVSERGISSONLINE::SetDados();
  if (FCODLOCPRESER_MGR) {
    const int wLocal = GetInteiroEdit(FCODLOCPRESER_MGR, 0);
    // Negative input is stored as 0, the value the other methods treat as no place: -3 becomes 0,
    // while 2 stays 2.
    SetCODLOCPRESER(wLocal > 0 ? wLocal : 0);
  }
  if (FCONSTCIVIL_MGR) SetCONSTCIVIL(FCONSTCIVIL_MGR->Checked() ? "True" : "False");
  if (FCODOBRA_MGR) SetCODOBRA(FCODOBRA_MGR->Text());
}

void TOKA_EMP_TMOVSERGISSONLINEMGR::CarregarDados() {
  if (!IsEmpty() && GetRecNo() >= 1) {
    if (FCODLOCPRESER_MGR) {
      SetValorEdit(FCODLOCPRESER_MGR, GetCODLOCPRESER());
      SearchEdit(FCODLOCPRESER_MGR);
    }
    if (FCONSTCIVIL_MGR) {
      const std::string wConst = Trim(GetCONSTCIVIL());
      // The comparison ignores case and outer blanks, so "True" as written by SetDados and " true
      // " both tick the box; an empty or different text clears it.
      FCONSTCIVIL_MGR->SetChecked(!wConst.empty() && UpperCase(wConst) == "TRUE");
    }
    if (FCODOBRA_MGR) SetTextoEdit(FCODOBRA_MGR, GetCODOBRA());
  }
  // Runs for an empty dataset too, so a new row starts with the default place. With FCodLocalidade
  // at 2, an edit holding 0 changes to 2, while one already showing 1 keeps it.
  if (FCODLOCPRESER_MGR && GetInteiroEdit(FCODLOCPRESER_MGR, 0) == 0 && FCodLocalidade > 0) {
    SetValorEdit(FCODLOCPRESER_MGR, FCodLocalidade);
    SearchEdit(FCODLOCPRESER_MGR);
  }
}

void TOKA_EMP_TMOVSERGISSONLINEMGR::Show(TComponent* prSender) {
  // The base Show refuses to open without a form name, so it is set first.
  SetNomeForm("TfrDadosMovSerGissonline");
  TOKA_EMP_TMOVSERGISSONLINE::Show(prSender);
}

void TOKA_EMP_TMOVSERGISSONLINEMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVSERGISSONLINE::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const int wLocal = GetCODLOCPRESER();
  // Zero or less means that no place was given, which is not reported.
  if (wLocal <= 0) return;
  // The manager handed over by a screen has precedence over the one created for an import. With
  // neither, the place cannot be checked and no notice is added.
  TOKA_BASE_TTABLOCPRESERMGR* wRegistro = FDAOLocalidade ? FDAOLocalidade : FDAOLocalidadeImportacao;
  if (!wRegistro || wRegistro->SearchKey("BDCODLOCPRESER", {Variant(wLocal)})) return;
  const TListaPK wChave = GetObjListaPK();
  prLista->Add_Atencao("Item de lançamento - chave '" + std::to_string(GetCHAVE()) +
                           "': Código da localidade (GissOnline) não existente na base ou inconsistente!",
                       false, &wChave);
}

// ---- importers ------------------------------------------------------------------------------------

TImportacaoLancamentoISSPadrao::TImportacaoLancamentoISSPadrao(TComponent* AOwner) : FOwner(AOwner) {}

void TImportacaoLancamentoISSPadrao::SetDAOMovSerISS(TDadosMovSerISSPadraoDBMgr* prDao) { FDAOMovSerISS = prDao; }

void TImportacaoLancamentoISSPadrao::InicializaVariaveis() {
  FCodEmpLay = -1;
  FChaveLay = -1;
}

void TImportacaoLancamentoISSPadrao::SetDados(int prCodEmp, int prChaveLancamento, int /*prCodCid*/) {
  // The call is virtual, so a descendant's own Lay fields are reset as well. It must come before
  // the assignments, or it would put the keys back to -1.
  InicializaVariaveis();
  FCodEmpLay = prCodEmp;
  FChaveLay = prChaveLancamento;
}

// Leaves the appended row unposted, so that a descendant can fill its own columns first; the GISS
// Online override posts it afterwards.
void TImportacaoLancamentoISSPadrao::SetRegistro() {
  if (!FDAOMovSerISS) return;
  FDAOMovSerISS->Append();
  FDAOMovSerISS->SetCODEMP(FCodEmpLay);
  FDAOMovSerISS->SetCHAVE(FChaveLay);
}

TImportacaoLancamentoISSPadrao* TImportacaoLancamentoISSPadrao::GetImportacaoLancamentoISS(TComponent* AOwner,
                                                                                           int prCodCid, int prRef) {
  // Type 1 gives the GISS Online importer with its table in import mode; every other type gives
  // the base importer. The importer is not a component, so AOwner does not free it and whoever
  // receives it must delete it.
  const int wTipo = TVinculoCidadeISS::GetVinculo(AOwner, prCodCid, prRef, 0);
  TImportacaoLancamentoISSPadrao* w = nullptr;
  if (wTipo == 1) {
    w = new TImportacaoLancamentoGissOnline(AOwner);
    w->SetDAOMovSerISS(TOKA_EMP_TMOVSERGISSONLINEMGR::CreateMGR(AOwner, true, true));
  } else {
    w = new TImportacaoLancamentoISSPadrao(AOwner);
  }
  w->SetTipoISSCreate(wTipo);
  return w;
}

void TImportacaoLancamentoItensISSPadrao::InicializaVariaveis() {
  TImportacaoLancamentoISSPadrao::InicializaVariaveis();
  FOrdemLay = -1;
}

void TImportacaoLancamentoItensISSPadrao::SetDadosItens(int prCodEmp, int prChaveLancamento, int prOrdem) {
  // SetDados resets the order to -1 through the virtual InicializaVariaveis, so the order is
  // assigned after it. Nothing is written until SetRegistro is called.
  SetDados(prCodEmp, prChaveLancamento, 0);
  FOrdemLay = prOrdem;
}

void TImportacaoLancamentoItensISSPadrao::SetRegistro() {
  TImportacaoLancamentoISSPadrao::SetRegistro();
  // The cast gives null for a missing object or an entry-level table, and the order is then
  // skipped.
  if (auto* wItens = dynamic_cast<TDadosMovSerItensISSPadraoDB*>(FDAOMovSerISS)) wItens->SetORDEM(FOrdemLay);
}

TImportacaoLancamentoItensISSPadrao* TImportacaoLancamentoItensISSPadrao::GetImportacaoLancamentoItensISS(
    TComponent* AOwner, int prCodCid, int prRef) {
  // The item tables of each layout are written by their own importers: handing back the entry
  // importer here would write a second entry-level row per item.
  auto* w = new TImportacaoLancamentoItensISSPadrao(AOwner);
  w->SetTipoISSCreate(TVinculoCidadeISS::GetVinculo(AOwner, prCodCid, prRef, 0));
  return w;
}

TImportacaoLancamentoGissOnline::TImportacaoLancamentoGissOnline(TComponent* AOwner)
    : TImportacaoLancamentoISSPadrao(AOwner) {
  FDAOLocalidade = TOKA_BASE_TTABLOCPRESERMGR::CreateMGR(AOwner, false);
}

void TImportacaoLancamentoGissOnline::SetDadosComplementares(TComponent* prOwner) {
  if (!prOwner) return;
  // The company edit of the import screen: the code-search edit of companies.
  for (int i = 0; i < prOwner->ComponentCount(); ++i) {
    auto* wEdit = dynamic_cast<TEdit_Codigo_Search_KVT*>(prOwner->Components(i));
    if (!wEdit || wEdit->GetCodeType() != tcEmpresas) continue;
    const int wEmpresa = wEdit->GetCodigo();
    // The first company edit found decides. Without a chosen company, or without a row for it,
    // FCIDEMP keeps its previous value.
    if (wEmpresa <= 0) return;
    // Created without an owner, so the smart pointer alone frees the query on leaving the scope.
    std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
    wSQL->CommandText("select BDCODCID from VW_TEMPRESAS_REF where BDCODEMP = " + std::to_string(wEmpresa),
                      eaOpen);
    if (!wSQL->IsEmpty()) {
      wSQL->First();
      FCIDEMP = wSQL->FieldByName("BDCODCID").AsInteger();
    }
    return;
  }
}

void TImportacaoLancamentoGissOnline::InicializaVariaveis() {
  TImportacaoLancamentoISSPadrao::InicializaVariaveis();
  // "#" marks a text that was not supplied, as distinct from an empty text, which SetRegistro does
  // write; -1 does the same for the place code.
  FCODOBRALay = "#";
  FCONSTCIVILLay = "#";
  FDESLOCPRESERLay = "#";
  FCODLOCPRESERLay = -1;
}

void TImportacaoLancamentoGissOnline::SetDados(int prCodEmp, int prChaveLancamento, int prCodCid) {
  TImportacaoLancamentoISSPadrao::SetDados(prCodEmp, prChaveLancamento, prCodCid);
  // Replaces the "#" mark with an empty text, so the works code is written blank when the import
  // has no rows or no BDCODOBRA column.
  FCODOBRALay.clear();
  if (FClientDataSetISS && !FClientDataSetISS->IsEmpty())
    if (TField* wObra = FClientDataSetISS->FindField("BDCODOBRA")) FCODOBRALay = wObra->AsString();
  // With FCIDEMP at 10, an entry in city 10 gets place 1 and one in city 20 gets place 2.
  FCODLOCPRESERLay = prCodCid == FCIDEMP ? 1 : 2;
  FDESLOCPRESERLay = GetDESLOCPRESER(FCODLOCPRESERLay);
  // Must stay last, as it appends and posts the row from the values set above. FCONSTCIVILLay is
  // still "#" at this point, so that column is not assigned.
  SetRegistro();
}

std::string TImportacaoLancamentoGissOnline::GetDESLOCPRESER(int prCODLOCPRESER) {
  return FDAOLocalidade ? FDAOLocalidade->GetDescricao(prCODLOCPRESER) : std::string();
}

void TImportacaoLancamentoGissOnline::SetRegistro() {
  // The base method has the same test but returns only from itself; without this one, Post would
  // be called on a null pointer.
  if (!FDAOMovSerISS) return;
  TImportacaoLancamentoISSPadrao::SetRegistro();
  auto* wGiss = dynamic_cast<TOKA_EMP_TMOVSERGISSONLINE*>(FDAOMovSerISS);
  if (wGiss) {
    if (FCODLOCPRESERLay >= 0) wGiss->SetCODLOCPRESER(FCODLOCPRESERLay);
    if (FCODOBRALay != "#") wGiss->SetCODOBRA(FCODOBRALay);
    if (FCONSTCIVILLay != "#") wGiss->SetCONSTCIVIL(FCONSTCIVILLay);
    // The description column comes from the import query, so it is looked up with FindField and
    // skipped where the dataset lacks it.
    if (FDESLOCPRESERLay != "#")
      if (TField* wDes = wGiss->FindField("BDDESLOCPRESER")) wDes->SetAsString(FDESLOCPRESERLay);
  }
  FDAOMovSerISS->Post();
}

}  // namespace escrita
