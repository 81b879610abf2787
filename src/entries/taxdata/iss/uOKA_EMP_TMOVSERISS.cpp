/*
 * Connects the municipal ISS columns of a service entry with the controls of three different
 * screens, and handles the material rows of a service item in a table of their own. For the entry
 * layouts, SetDados writes the controls into the current row and CarregarDados fills the controls
 * from it. Inicializa forgets the controls, so they must be assigned after it. The manager for
 * imported notes also serves a grid, where it supplies a combo for editing the taxation code and
 * turns stored codes into captions.
 */
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERISS.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- ISS data of imported notes ------------------------------------------------------------------

void TOKA_EMP_TMOVSERISS::SetCODTRIB(int prValor) {
  FCODTRIB = prValor;
  FieldByName("BDCODTRIB").SetAsInteger(prValor);
}

int TOKA_EMP_TMOVSERISS::GetCODTRIB() {
  // The copy in FCODTRIB is refreshed from the column on each read, so it follows the dataset when
  // the current row changes.
  FCODTRIB = FieldByName("BDCODTRIB").AsInteger();
  return FCODTRIB;
}

void TOKA_EMP_TMOVSERISS::SetST(const std::string& prValor) {
  FST = prValor;
  FieldByName("BDST").SetAsString(prValor);
}

std::string TOKA_EMP_TMOVSERISS::GetST() {
  FST = FieldByName("BDST").AsString();
  return FST;
}

bool TOKA_EMP_TMOVSERISS::Inicializa() { return TDadosMovSerISSPadraoDBMgr::Inicializa(); }

// The controls belong to the screen, so the pointers are cleared and nothing is deleted.
TOKA_EMP_TMOVSERISSMGR::~TOKA_EMP_TMOVSERISSMGR() {
  FCodTrib_MGR = nullptr;
  FSubsTrib_MGR = nullptr;
}

TOKA_EMP_TMOVSERISSMGR* TOKA_EMP_TMOVSERISSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERISSMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERISS", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVSERISS"));
  // The container name is given only to a manager created for import; otherwise it keeps what it
  // was created with.
  if (prIntegracao) w->SetNameFieldsContainerDadosISS("fcMOVSERCAMBORIUISS");
  return w;
}

bool TOKA_EMP_TMOVSERISSMGR::Inicializa() {
  FCodTrib_MGR = nullptr;
  FSubsTrib_MGR = nullptr;
  return TOKA_EMP_TMOVSERISS::Inicializa();
}

void TOKA_EMP_TMOVSERISSMGR::SetDados() {
  TOKA_EMP_TMOVSERISS::SetDados();
  // This column is written on each call: without a check box it becomes "FALSE". BDCODTRIB below
  // is different and stays untouched when its combo is missing.
  SetST(FSubsTrib_MGR && FSubsTrib_MGR->Checked() ? "TRUE" : "FALSE");
  if (FCodTrib_MGR) {
    const Variant w = FCodTrib_MGR->GetKeyValue();
    // With nothing chosen the code is stored as 0, not null, and the grid then shows it as "N -
    // Normal".
    SetCODTRIB(w.IsNull() ? 0 : static_cast<int>(w.AsInt64Def()));
  }
}

void TOKA_EMP_TMOVSERISSMGR::CarregarDados() {
  // On an empty dataset the controls keep what they show.
  if (IsEmpty()) return;
  if (FSubsTrib_MGR) FSubsTrib_MGR->SetChecked(GetST() == "TRUE");
  if (FCodTrib_MGR) FCodTrib_MGR->SetKeyValue(Variant(GetCODTRIB()));
}

void TOKA_EMP_TMOVSERISSMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerGefisco");
  TOKA_EMP_TMOVSERISS::Show(prSender);
}

void TOKA_EMP_TMOVSERISSMGR::OnBeforeEditField(TWinControl* Sender, TObject* prDadosAlteracaoGrid, TWinControl*& prEdit,
                                               TCollectionItem* prItem, bool& prPodeEditar) {
  TOKA_EMP_TMOVSERISS::OnBeforeEditField(Sender, prDadosAlteracaoGrid, prEdit, prItem, prPodeEditar);
  // Comes after the base call on purpose, so it overrides a refusal made there.
  prPodeEditar = true;
  std::string wCampo;
  // The field name comes from the change data if that object was passed, otherwise from the grid
  // column. If neither cast succeeds the name stays empty, and the method leaves with the editor
  // the base class chose.
  if (auto* d = dynamic_cast<TDadosAlteracaoGrid*>(prDadosAlteracaoGrid))
    wCampo = d->FieldName;
  else if (auto* c = dynamic_cast<TColumnKVT*>(prItem))
    wCampo = c->FieldName;
  if (UpperCase(wCampo) != "BDCODTRIB") return;
  auto* wCombo = new TComboBox_Loockup_Padrao_KVT(Sender);
  wCombo->SetName("cbCODTRIB");
  wCombo->SetTableName("OKA_BASE_TISSTRIB");
  // The two descriptions give each item its letter, " - " and its text, the same form
  // DescricaoCodTrib gives the cell when it is not being edited.
  TDescricaoLoockup& wLetra = wCombo->AddDescricao();
  wLetra.FieldName = "BDCODEXP";
  wLetra.FieldType = ftString;
  wLetra.Width = 1;
  TDescricaoLoockup& wTexto = wCombo->AddDescricao();
  wTexto.FieldName = "BDDESCRICAO";
  wTexto.FieldType = ftString;
  wTexto.Separador = " - ";
  wTexto.Width = 80;
  // The key is the numeric code, so the letter is only for display and the column keeps holding a
  // number.
  wCombo->SetKeyField("BDCODTRIB");
  wCombo->SetSomenteItensLista(true);
  wCombo->SetAceitaVazio(false);
  // The callback captures nothing, so it stays valid whatever happens to this manager while the
  // combo exists.
  wCombo->OnSelectComboLookup = [](TComponent*, TDAOFactory* prDAO) {
    prDAO->CommandText("select * from OKA_BASE_TISSTRIB order by BDCODTRIB", eaOpen);
  };
  // Starts without a selected item; the first row of the registry is not offered as a default.
  wCombo->SetItemIndex(-1);
  // Replaces any editor the base class may have put here.
  prEdit = wCombo;
}

// Maps from fixed texts without a database query, so it must be kept in step with the rows of
// OKA_BASE_TISSTRIB that the combo lists. The comparison is by text after trimming: " 3 " gives "I
// - Isento", but "03" falls through to "N - Normal".
std::string TOKA_EMP_TMOVSERISSMGR::DescricaoCodTrib(const std::string& prConteudo) {
  const std::string w = Trim(prConteudo);
  if (w == "2") return "S - Simples nacional";
  if (w == "3") return "I - Isento";
  if (w == "4") return "R - ISS retido";
  if (w == "5") return "P - Pago em outro município";
  if (w == "6") return "T - Substituição tributaria";
  return "N - Normal";
}

void TOKA_EMP_TMOVSERISSMGR::OnGridItensMostraDado(const std::string& prNomeCampo, bool prEmFoco, std::string& prConteudo) {
  TOKA_EMP_TMOVSERISS::OnGridItensMostraDado(prNomeCampo, prEmFoco, prConteudo);
  // Runs after the base class and rewrites the text in place, so "4" becomes "R - ISS retido".
  // Only the displayed text changes, not the column.
  if (UpperCase(prNomeCampo) == "BDCODTRIB") prConteudo = DescricaoCodTrib(prConteudo);
}

// ---- SimplISS ----------------------------------------------------------------------------------------

TOKA_BASE_TTABREGESPSIMPLISSMGR::~TOKA_BASE_TTABREGESPSIMPLISSMGR() { FComboBoxTipoRec = nullptr; }

TOKA_BASE_TTABREGESPSIMPLISSMGR* TOKA_BASE_TTABREGESPSIMPLISSMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                            bool prIntegracao) {
  return CriaMgrTabela<TOKA_BASE_TTABREGESPSIMPLISSMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERISS", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVSERISS"));
}

TOKA_BASE_TTABREGESPSIMPLISSMGR* TOKA_BASE_TTABREGESPSIMPLISSMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad,
                                                                                  bool prIntegracao) {
  // Sets no post type, unlike CreateMgrFirst0 of the Betha materials below, so the rows behave as
  // those of CreateMgr.
  return CreateMgr(prOwner, prCad, prIntegracao);
}

bool TOKA_BASE_TTABREGESPSIMPLISSMGR::Inicializa() {
  TOKA_BASE_TTABREGESPSIMPLISS::Inicializa();
  FComboBoxTipoRec = nullptr;
  return true;
}

void TOKA_BASE_TTABREGESPSIMPLISSMGR::SetDados() {
  TOKA_BASE_TTABREGESPSIMPLISS::SetDados();
  if (FComboBoxTipoRec) {
    const Variant w = FComboBoxTipoRec->GetKeyValue();
    // A missing choice stays null here, while the taxation code above turns it into 0.
    SetORDEMREGESP(w.IsNull() ? Variant() : Variant(w.AsInteger()));
  }
}

void TOKA_BASE_TTABREGESPSIMPLISSMGR::CarregarDados() {
  // A null regime is passed on to the combo as null instead of being skipped.
  if (FComboBoxTipoRec && !IsEmpty() && GetRecNo() >= 1) FComboBoxTipoRec->SetKeyValue(GetORDEMREGESP());
}

void TOKA_BASE_TTABREGESPSIMPLISSMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerSimplISS");
  TOKA_BASE_TTABREGESPSIMPLISS::Show(prSender);
}

// ---- Betha ---------------------------------------------------------------------------------------------

bool TOKA_EMP_TMOVSERISSBETHA::Inicializa() { return TDadosMovSerISSPadraoDBMgr::Inicializa(); }

TOKA_EMP_TMOVSERISSBETHAMGR::~TOKA_EMP_TMOVSERISSBETHAMGR() {
  FRECOLHERIMP_MGR = nullptr;
  FCODBANCO_MGR = nullptr;
  FNRCONTASERV_MGR = nullptr;
}

TOKA_EMP_TMOVSERISSBETHAMGR* TOKA_EMP_TMOVSERISSBETHAMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERISSBETHAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERISS", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVSERISS"));
}

bool TOKA_EMP_TMOVSERISSBETHAMGR::Inicializa() {
  TOKA_EMP_TMOVSERISSBETHA::Inicializa();
  FRECOLHERIMP_MGR = nullptr;
  FCODBANCO_MGR = nullptr;
  FNRCONTASERV_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVSERISSBETHAMGR::SetDados() {
  TOKA_EMP_TMOVSERISSBETHA::SetDados();
  // Each column is written only if its control was assigned, so a screen with just the check box
  // leaves bank and account as stored.
  if (FRECOLHERIMP_MGR) SetRECOLHERIMP_Bool(FRECOLHERIMP_MGR->Checked());
  // Bank and account are stored as typed, without trimming.
  if (FNRCONTASERV_MGR) SetNRCONTASERV(FNRCONTASERV_MGR->Text());
  if (FCODBANCO_MGR) SetCODBANCO(FCODBANCO_MGR->Text());
}

void TOKA_EMP_TMOVSERISSBETHAMGR::CarregarDados() {
  // Needs a current record as well as a non-empty dataset, since the getters below read the
  // current row.
  if (IsEmpty() || GetRecNo() < 1) return;
  if (FRECOLHERIMP_MGR) FRECOLHERIMP_MGR->SetChecked(GetRECOLHERIMP_Bool());
  SetTextoEdit(FNRCONTASERV_MGR, GetNRCONTASERV());
  SetTextoEdit(FCODBANCO_MGR, GetCODBANCO());
}

void TOKA_EMP_TMOVSERISSBETHAMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerBetha");
  TOKA_EMP_TMOVSERISSBETHA::Show(prSender);
}

// ---- Betha materials -------------------------------------------------------------------------------------

TOKA_EMP_TMOVSERMATBETHAMGR* TOKA_EMP_TMOVSERMATBETHAMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  // BDORDEMMAT is named here as the numbering column; CreateMgrFirst0 passes none.
  return CriaMgrTabela<TOKA_EMP_TMOVSERMATBETHAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERMATBETHA", prCad, false, false, "BDORDEMMAT", "tbOKA_EMP_TMOVSERMATBETHA"));
}

TOKA_EMP_TMOVSERMATBETHAMGR* TOKA_EMP_TMOVSERMATBETHAMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVSERMATBETHA", prCad, false, false, "", "tbOKA_EMP_TMOVSERMATBETHA");
  // Must be set before CriaMgrTabela receives the binding.
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVSERMATBETHAMGR>(prOwner, l);
}

bool TOKA_EMP_TMOVSERMATBETHAMGR::Inicializa() { return TOKA_EMP_TMOVSERMATBETHA::Inicializa(); }

void TOKA_EMP_TMOVSERMATBETHAMGR::SetDados() { TOKA_EMP_TMOVSERMATBETHA::SetDados(); }

void TOKA_EMP_TMOVSERMATBETHAMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrLancamentoMovSerMatBetha");
  TOKA_EMP_TMOVSERMATBETHA::Show(prSender);
}

}  // namespace escrita
