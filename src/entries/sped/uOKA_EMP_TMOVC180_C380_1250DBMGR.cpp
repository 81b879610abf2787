/*
 * Carries the ST reimbursement columns between table rows and screen controls, and builds the
 * manager of each record. CreateMgr passes the table, its order column and an optional import
 * select to the shared CriaMembro1250 template. Controls arrive through setters after Inicializa
 * has cleared them; CarregarDados then fills them, and SetDados, where a class has its own, writes
 * them back and posts. In these three methods the base class step runs first. The helpers at the
 * top accept a null control, so a screen may register only some of them.
 */
#include "entries/sped/uOKA_EMP_TMOVC180_C380_1250DBMGR.h"

#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVC180_C380_1250DBMGR_ {

// Zero, a negative value or a null control returns early, so the control keeps whatever it held:
// 12.5 is shown, 0 changes nothing.
void MostraValor(TEdit_Numerico_Padrao_KVT* prEdit, double prValor) {
  if (!prEdit || prValor <= 0) return;
  prEdit->SetVale(Currency(prValor));
  prEdit->SetValeSlAll(Currency(prValor));
}

// An empty text returns before SetText and so does not clear the control. SelectAll leaves the new
// text selected, so typing replaces it.
void MostraTexto(TCustomEdit* prEdit, const std::string& prTexto) {
  if (!prEdit || prTexto.empty()) return;
  prEdit->SetText(prTexto);
  prEdit->SelectAll();
}

// Goes through MostraTexto for the null check; 1234 is shown as "1234", while 0 and negative
// numbers count as no value.
void MostraNumero(TCustomEdit* prEdit, int prValor) {
  if (prValor > 0) MostraTexto(prEdit, IntToStr(prValor));
}

// A control that was not registered reads as an empty text, which the SetDados methods then store
// like any typed one.
std::string TextoEdit(TCustomEdit* prEdit) { return prEdit ? prEdit->Text() : std::string(); }

// One value of the model registry (OKA_BASE_TTABMODELOLAN), through a manager of the pool.
Variant ValorModelo(const TTextoSQL& prSQL, const char* prCampo) {
  // The manager is borrowed, so it has to go back on both ways out: the catch returns it before
  // rethrowing, the normal path once the value is in wValor.
  TSQLMGR* w = getSQLMgr_do_Pool();
  Variant wValor;
  try {
    w->CommandText(prSQL.Texto());
    // Without a matching row wValor stays a default Variant, which is why the callers convert it
    // with AsStringDef and AsInt64Def.
    if (!w->IsEmpty()) wValor = w->FieldByName(prCampo).AsVariant();
  } catch (...) {
    devolveSQLMgr_Pool(w);
    throw;
  }
  devolveSQLMgr_Pool(w);
  return wValor;
}

// The original document of a row (C181, C186) into its controls.
template <class T>
void CarregaDocOrig(T& prMgr, TControlesDocOrig1250& c, bool prSerieMaq) {
  const int wModelo = prMgr.GetMODELO();
  if (wModelo > 0 && c.MODELO_MGR) {
    // The row stores the model as a number while the combo lists texts, so the registry translates
    // it first. C181's SetDados makes the reverse lookup.
    TTextoSQL wSQL("select BDMODELOSTR from OKA_BASE_TTABMODELOLAN where BDMODELO = ");
    wSQL << wModelo;
    const std::string wTexto = ValorModelo(wSQL, "BDMODELOSTR").AsStringDef();
    // Starting at 0 makes the first item the fallback. With items "01", "55", "65" and the text
    // "55", the loop stops at i = 1 and selects index 1.
    int wIndice = 0;
    TStrings* wItens = c.MODELO_MGR->Items();
    for (int i = 0; i < wItens->Count(); ++i)
      if ((*wItens)[i] == wTexto) {
        wIndice = i;
        break;
      }
    c.MODELO_MGR->SetItemIndex(wIndice);
  }
  MostraTexto(c.SERIE_MGR, prMgr.GetSERIE());
  // Read by column name because C186 declares no SERIEMAQ: a typed getter here would not compile
  // for that class, even with prSerieMaq false.
  if (prSerieMaq) MostraTexto(c.SERIEMAQ_MGR, prMgr.FieldByName("BDSERIEMAQ").AsString());
  MostraTexto(c.CHAVENFE_MGR, prMgr.GetCHAVENFE());
  // A date of 0 counts as not filled in and leaves the date control untouched.
  if (prMgr.GetDTEMISSAO() > TDateTime(0) && c.DTEMISSAO_MGR) c.DTEMISSAO_MGR->SetData(prMgr.GetDTEMISSAO());
  MostraNumero(c.NUMDOC_MGR, prMgr.GetNUMDOC());
  MostraNumero(c.ORDEMPRODORIG_MGR, prMgr.GetORDEMPRODORIG());
}

}  // namespace uOKA_EMP_TMOVC180_C380_1250DBMGR_

using namespace uOKA_EMP_TMOVC180_C380_1250DBMGR_;

// ---- C180 --------------------------------------------------------------------------------------

TOKA_EMP_TMOVC180_1250MGR* TOKA_EMP_TMOVC180_1250MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  // The fixed false is the huge-file flag, which C185, C380 and C186 take from their caller. The
  // empty braces mean that no import select of its own is supplied.
  return CriaMembro1250<TOKA_EMP_TMOVC180_1250MGR>(prOwner, prCad, prIntegracao, false,
                                                   {"OKA_EMP_TMOVC180_1250", "BDORDEM", {}});
}

TOKA_EMP_TMOVC180_1250MGR* TOKA_EMP_TMOVC180_1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMembro1250First0<TOKA_EMP_TMOVC180_1250MGR>(prOwner, prCad, "OKA_EMP_TMOVC180_1250");
}

bool TOKA_EMP_TMOVC180_1250MGR::Inicializa() {
  TOKA_EMP_TMOVC180_1250::Inicializa();
  // Until the screen registers its controls, null pointers make load and save skip them, so the
  // setters must be called after this method.
  FRESPRETENCAO_MGR = FCODARRECADACO_MGR = nullptr;
  FNUMDOCARRECADACAO_MGR = nullptr;
  FVLRUNITICMSST_MGR = FBCUNITICMSST_MGR = FVLRUNITFCPST_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVC180_1250MGR::Show(TComponent* prOwner) {
  SetNomeForm("TfrLancamentoC180STRS");
  TOKA_EMP_TMOVC180_1250::Show(prOwner);
}

void TOKA_EMP_TMOVC180_1250MGR::CarregarDados() {
  TOKA_EMP_TMOVC180_1250::CarregarDados();
  // The getters below read the current row, so without one the controls stay as the common load
  // left them.
  if (!TemLinhaAtual()) return;
  // The column already holds a combo index, so it is used unconverted. It has no check above 0
  // because index 0 is a real choice here; in the next column 0 is also what SetDados stores when
  // nothing is chosen.
  if (FRESPRETENCAO_MGR) FRESPRETENCAO_MGR->SetItemIndex(GetRESPRETENCAO());
  if (GetCODARRECADACO() > 0 && FCODARRECADACO_MGR) FCODARRECADACO_MGR->SetItemIndex(GetCODARRECADACO());
  MostraTexto(FNUMDOCARRECADACAO_MGR, GetNUMDOCARRECADACAO());
  MostraValor(FVLRUNITICMSST_MGR, GetVLRUNITICMSST());
  MostraValor(FBCUNITICMSST_MGR, GetBCUNITICMSST());
  MostraValor(FVLRUNITFCPST_MGR, GetVLRUNITFCPST());
}

void TOKA_EMP_TMOVC180_1250MGR::SetDados() {
  TOKA_EMP_TMOVC180_1250::SetDados();
  // The column setters need a row in insert or edit state: an empty table gets a new row,
  // otherwise the current one is edited. Post at the end writes it.
  if (IsEmpty())
    Append();
  else
    Edit();
  // With no control or no choice -1 is stored, which stays distinct from index 0, the first
  // responsible.
  SetRESPRETENCAO(FRESPRETENCAO_MGR ? FRESPRETENCAO_MGR->ItemIndex() : -1);
  const int wModelo = FCODARRECADACO_MGR ? FCODARRECADACO_MGR->ItemIndex() : -1;
  // Unlike the retention column, this one never receives a negative number: index -1 becomes 0,
  // index 3 stays 3.
  SetCODARRECADACO(wModelo < 0 ? 0 : wModelo);
  SetNUMDOCARRECADACAO(TextoEdit(FNUMDOCARRECADACAO_MGR));
  Post();
}

void TOKA_EMP_TMOVC180_1250MGR::Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickMembro1250(prSender, prDAOMaster, "BDORDEM", "BDORDEMPRO");
}

// ---- C181 --------------------------------------------------------------------------------------

TOKA_EMP_TMOVC181_1250MGR* TOKA_EMP_TMOVC181_1250MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMembro1250<TOKA_EMP_TMOVC181_1250MGR>(prOwner, prCad, prIntegracao, false,
                                                   {"OKA_EMP_TMOVC181_1250", "BDORDEM", {}});
}

TOKA_EMP_TMOVC181_1250MGR* TOKA_EMP_TMOVC181_1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMembro1250First0<TOKA_EMP_TMOVC181_1250MGR>(prOwner, prCad, "OKA_EMP_TMOVC181_1250");
}

bool TOKA_EMP_TMOVC181_1250MGR::Inicializa() {
  TOKA_EMP_TMOVC181_1250::Inicializa();
  // Assigning a fresh struct clears all its pointers at once, so a control added to the struct
  // later is reset here too.
  FControles = TControlesDocOrig1250{};
  return true;
}

void TOKA_EMP_TMOVC181_1250MGR::Show(TComponent* prOwner) {
  SetNomeForm("TfrLancamentoC181STRS1250");
  TOKA_EMP_TMOVC181_1250::Show(prOwner);
}

void TOKA_EMP_TMOVC181_1250MGR::CarregarDados() {
  TOKA_EMP_TMOVC181_1250::CarregarDados();
  // Requires an open table with a positioned record, since CarregaDocOrig reads the current row
  // straight away.
  if (!Active() || IsEmpty() || GetRecNo() < 1) return;
  CarregaDocOrig(*this, FControles, true);
}

void TOKA_EMP_TMOVC181_1250MGR::SetDados() {
  TOKA_EMP_TMOVC181_1250::SetDados();
  if (IsEmpty())
    Append();
  else
    Edit();
  int wModelo = 0;
  if (FControles.MODELO_MGR && FControles.MODELO_MGR->ItemIndex() >= 0) {
    // The combo gives only the text, so the number is looked up by it. Literal inserts the text as
    // an SQL string, whereas the load appends a plain integer.
    TTextoSQL wSQL("select BDMODELO from OKA_BASE_TTABMODELOLAN where BDMODELOSTR = ");
    wSQL.Literal(FControles.MODELO_MGR->Text());
    wModelo = static_cast<int>(ValorModelo(wSQL, "BDMODELO").AsInt64Def());
  }
  SetMODELO(wModelo);
  SetSERIE(TextoEdit(FControles.SERIE_MGR));
  SetSERIEMAQ(TextoEdit(FControles.SERIEMAQ_MGR));
  SetCHAVENFE(TextoEdit(FControles.CHAVENFE_MGR));
  // Only a date above 0 is written; otherwise this step leaves the column as it is.
  if (FControles.DTEMISSAO_MGR && FControles.DTEMISSAO_MGR->GetData() > TDateTime(0))
    SetDTEMISSAO(FControles.DTEMISSAO_MGR->GetData());
  // Negative input is folded to 0, so "-5" is stored as 0 and "120" as 120. The original item
  // below follows the same rule.
  SetNUMDOC(GetInteiroEdit(FControles.NUMDOC_MGR, 0) > 0 ? GetInteiroEdit(FControles.NUMDOC_MGR, 0) : 0);
  SetORDEMPRODORIG(GetInteiroEdit(FControles.ORDEMPRODORIG_MGR, 0) > 0 ? GetInteiroEdit(FControles.ORDEMPRODORIG_MGR, 0)
                                                                       : 0);
  Post();
}

void TOKA_EMP_TMOVC181_1250MGR::Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickMembro1250(prSender, prDAOMaster, "BDORDEM", "BDORDEMPRO");
}

// ---- C185 --------------------------------------------------------------------------------------

TOKA_EMP_TMOVC185_1250MGR* TOKA_EMP_TMOVC185_1250MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  // The select adds product columns that the table lacks, as nulls; the casts give them a type and
  // size that a bare null would not carry. Its filter asks for rows without a company, so it
  // serves for its columns rather than for data.
  return CriaMembro1250<TOKA_EMP_TMOVC185_1250MGR>(
      prOwner, prCad, prIntegracao, prHugeFileForTpIntegracao,
      {"OKA_EMP_TMOVC185_1250", "BDORDEM",
       "select OKA_EMP_TMOVC185_1250.*,null as bdALTCODPROD, cast(null as varchar(200)) as bdDESCPROD, "
       "cast(null as varchar(60)) as bdCODPRODARQ, Cast(null as Integer) as bdCODPRODVINC, CAST(NULL AS INTEGER) "
       "BDORIGEMPROD, CAST(NULL AS INTEGER) BDORDVINCPRO , cast(null as varchar(60)) as BDCODSAIDA from "
       "OKA_EMP_TMOVC185_1250 where bdCODEMP is null"});
}

TOKA_EMP_TMOVC185_1250MGR* TOKA_EMP_TMOVC185_1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMembro1250First0<TOKA_EMP_TMOVC185_1250MGR>(prOwner, prCad, "OKA_EMP_TMOVC185_1250");
}

bool TOKA_EMP_TMOVC185_1250MGR::Inicializa() {
  TOKA_EMP_TMOVC185_1250::Inicializa();
  return true;
}

void TOKA_EMP_TMOVC185_1250MGR::Show(TComponent* prOwner) {
  // C185 and C380 open the same form, so a change to that form affects both managers.
  SetNomeForm("TfrLancamentoC185C380STRS1250");
  TOKA_EMP_TMOVC185_1250::Show(prOwner);
}

void TOKA_EMP_TMOVC185_1250MGR::Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickMembro1250(prSender, prDAOMaster, "BDORDEM", "BDORDEMPRO");
}

// ---- C380 --------------------------------------------------------------------------------------

TOKA_EMP_TMOVC380_1250MGR* TOKA_EMP_TMOVC380_1250MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  return CriaMembro1250<TOKA_EMP_TMOVC380_1250MGR>(prOwner, prCad, prIntegracao, prHugeFileForTpIntegracao,
                                                   {"OKA_EMP_TMOVC380_1250", "BDORDEM", {}});
}

TOKA_EMP_TMOVC380_1250MGR* TOKA_EMP_TMOVC380_1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMembro1250First0<TOKA_EMP_TMOVC380_1250MGR>(prOwner, prCad, "OKA_EMP_TMOVC380_1250");
}

bool TOKA_EMP_TMOVC380_1250MGR::Inicializa() {
  TOKA_EMP_TMOVC380_1250::Inicializa();
  return true;
}

void TOKA_EMP_TMOVC380_1250MGR::Show(TComponent* prOwner) {
  SetNomeForm("TfrLancamentoC185C380STRS1250");
  TOKA_EMP_TMOVC380_1250::Show(prOwner);
}

void TOKA_EMP_TMOVC380_1250MGR::Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickMembro1250(prSender, prDAOMaster, "BDORDEM", "BDORDEMPRO");
}

// ---- C186 --------------------------------------------------------------------------------------

TOKA_EMP_TMOVC186_1250MGR* TOKA_EMP_TMOVC186_1250MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  return CriaMembro1250<TOKA_EMP_TMOVC186_1250MGR>(prOwner, prCad, prIntegracao, prHugeFileForTpIntegracao,
                                                   {"OKA_EMP_TMOVC186_1250", "BDORDEM", {}});
}

TOKA_EMP_TMOVC186_1250MGR* TOKA_EMP_TMOVC186_1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMembro1250First0<TOKA_EMP_TMOVC186_1250MGR>(prOwner, prCad, "OKA_EMP_TMOVC186_1250");
}

bool TOKA_EMP_TMOVC186_1250MGR::Inicializa() {
  TOKA_EMP_TMOVC186_1250::Inicializa();
  FControles = TControlesDocOrig1250{};
  // These three live outside the FControles struct and need their own reset.
  FVLRUNITICMSST_MGR = FBCUNITICMSST_MGR = FVLRUNITFCPST_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVC186_1250MGR::Show(TComponent* prOwner) {
  SetNomeForm("TfrLancamentoC186STRS");
  TOKA_EMP_TMOVC186_1250::Show(prOwner);
}

void TOKA_EMP_TMOVC186_1250MGR::CarregarDados() {
  TOKA_EMP_TMOVC186_1250::CarregarDados();
  if (!TemLinhaAtual()) return;
  // False keeps the load from asking for BDSERIEMAQ, a column C186 does not declare.
  CarregaDocOrig(*this, FControles, false);
  // The unit values are display only: this class has no SetDados of its own that would read them
  // back.
  MostraValor(FVLRUNITICMSST_MGR, GetVLRUNITICMSST());
  MostraValor(FBCUNITICMSST_MGR, GetBCUNITICMSST());
  MostraValor(FVLRUNITFCPST_MGR, GetVLRUNITFCPST());
}

void TOKA_EMP_TMOVC186_1250MGR::Click1250(TComponent* prSender, TDAOFactory* prDAOMaster) {
  ClickMembro1250(prSender, prDAOMaster, "BDORDEM", "BDORDEMPRO");
}

}  // namespace escrita
