/*
 * Moves the Belo Horizonte ISS data of a service entry between its dataset row and the screen's
 * controls, and displays and edits the same columns in the import review grid. SetDados carries
 * controls to row and CarregarDados carries row to controls; both skip controls that were not
 * attached. In an import CreateMgr also opens the code tables, which TabelaDoCampo picks by column
 * name so that OnGridItensMostraDado can turn a stored code into text. Inicializa clears the
 * control and table pointers, so whatever a caller attaches must be attached after it.
 */
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERBHISS.h"

#include "core/uUtil_YK.h"
#include "core/uYKTypesInfo.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/uEditData.h"

namespace escrita {

namespace uOKA_EMP_TMOVSERBHISS_local {

// A combo that was not attached gives Null, the same as having no choice.
Variant ChaveCombo(TComboBox_Loockup_Padrao_KVT* prCombo) { return prCombo ? prCombo->GetKeyValue() : Variant(); }

void SelecionaCombo(TComboBox_Loockup_Padrao_KVT* prCombo, const Variant& prChave) {
  if (prCombo) prCombo->SetKeyValue(prChave);
}

void IndiceCombo(TComboBox* prCombo, int prIndice) {
  if (prCombo) prCombo->SetItemIndex(prIndice);
}

// The value of an edit, Null when it holds none.
Variant ValorOuNulo(TCustomEdit* prEdit) {
  // 0 doubles as the default for an edit without a number, so a typed 0 is stored as Null too:
  // "12" gives 12, while "0" and a blank edit both give Null.
  const int w = TDadosComplementaresPadraoMGR::GetInteiroEdit(prEdit, 0);
  return w != 0 ? Variant(w) : Variant();
}

}  // namespace uOKA_EMP_TMOVSERBHISS_local

using namespace uOKA_EMP_TMOVSERBHISS_local;

// ---- code tables ------------------------------------------------------------------------------

void TTabelaCodigoISSBH::SelectConsulta() {
  // The column list comes from a virtual method, so a table with other columns, such as
  // TTABMODSER, is opened by this same code.
  CommandText("select " + ColunasConsulta() + " from " + GetTableName(), eaOpen);
}

// The two fields are read from the row that SearchKey has just found, so the dataset must already
// be open with the key, export code and description columns. A successful search leaves the
// dataset on that row.
std::string TTabelaCodigoISSBH::GetDescricaoCodigo(int prCodigo) {
  if (prCodigo == 0) return std::string();
  if (!SearchKey(CampoChave(), {Variant(prCodigo)})) return std::string();
  return FieldByName(CampoExportacao()).AsString() + " - " + FieldByName("BDDESCRICAO").AsString();
}

// Defines CreateMgr for one code table class. The # operator turns the argument into text that
// joins the prefix: TTABTPNE gives TOKA_BASE_TTABTPNEMGR::CreateMgr bound to "OKA_BASE_TTABTPNE".
#define ESCRITA_CREATE_TABELA_ISSBH(Tabela)                                                                 \
  TOKA_BASE_##Tabela##MGR* TOKA_BASE_##Tabela##MGR::CreateMgr(TComponent* prOwner, bool prCad) {         \
    return CriaMgrTabela<TOKA_BASE_##Tabela##MGR>(prOwner, LigacaoTabela("OKA_BASE_" #Tabela, prCad));  \
  }

// Each name needs a matching MGR class in the header. TTABMODSER is in this list although its
// classes are written out there by hand.
ESCRITA_CREATE_TABELA_ISSBH(TTABTPNE)
ESCRITA_CREATE_TABELA_ISSBH(TTABMOTNRET)
ESCRITA_CREATE_TABELA_ISSBH(TTABSITEX)
ESCRITA_CREATE_TABELA_ISSBH(TTABMOTCAN)
ESCRITA_CREATE_TABELA_ISSBH(TTABEXISSQN)
ESCRITA_CREATE_TABELA_ISSBH(TTABREGESPT)
ESCRITA_CREATE_TABELA_ISSBH(TTABMODSER)

#undef ESCRITA_CREATE_TABELA_ISSBH

// ---- BH ISS rows --------------------------------------------------------------------------------

TOKA_EMP_TMOVSERBHISSMGR::~TOKA_EMP_TMOVSERBHISSMGR() {
  // The code tables created in import mode are owned (and freed) as components of this manager;
  // references handed in belong to their creators.
  FDAOTABTPNE = nullptr;
  FDAOTABMOTNRET = nullptr;
  FDAOTABSITEX = nullptr;
  FDAOTABMOTCAN = nullptr;
  FDAOTABEXISSQN = nullptr;
  FDAOTABREGESPT = nullptr;
  FDAOTABMODSER = nullptr;
}

TOKA_EMP_TMOVSERBHISSMGR* TOKA_EMP_TMOVSERBHISSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERBHISSMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERBHISS", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVSERBHISS"));
  // Outside an import the code table pointers stay null until a setter fills them, and the grid
  // then shows the stored codes unchanged.
  if (prIntegracao) {
    w->SetNameFieldsContainerDadosISS("fcMOVSERBHISS");
    // Loads the rows at once, because the grid looks descriptions up in the open dataset.
    // Returning the argument keeps its concrete type, so the result fits each typed pointer below.
    auto wAbre = [](auto* prTabela) {
      prTabela->SelectConsulta();
      return prTabela;
    };
    // Passing w as owner ties the table's lifetime to this manager, which is why the pointers are
    // never deleted by hand.
    w->FDAOTABTPNE = wAbre(TOKA_BASE_TTABTPNEMGR::CreateMgr(w, false));
    w->FDAOTABMOTNRET = wAbre(TOKA_BASE_TTABMOTNRETMGR::CreateMgr(w, false));
    w->FDAOTABSITEX = wAbre(TOKA_BASE_TTABSITEXMGR::CreateMgr(w, false));
    w->FDAOTABMOTCAN = wAbre(TOKA_BASE_TTABMOTCANMGR::CreateMgr(w, false));
    w->FDAOTABEXISSQN = wAbre(TOKA_BASE_TTABEXISSQNMGR::CreateMgr(w, false));
    w->FDAOTABREGESPT = wAbre(TOKA_BASE_TTABREGESPTMGR::CreateMgr(w, false));
    w->FDAOTABMODSER = wAbre(TOKA_BASE_TTABMODSERMGR::CreateMgr(w, false));
  }
  return w;
}

// Running this again only detaches the controls and tables; it frees none of them. The base's
// result is not passed on, and the method reports true.
bool TOKA_EMP_TMOVSERBHISSMGR::Inicializa() {
  TOKA_EMP_TMOVSERBHISS::Inicializa();
  FCODTPNE_MGR = FCODMOD_MGR = FCODEXISSQN_MGR = FCODREGESPT_MGR = nullptr;
  FCODMOTCAN_MGR = FCODSITEX_MGR = FCODMOTNRET_MGR = nullptr;
  FTIPORECISSQN_MGR = nullptr;
  FCODTER_MGR = FCODCID_MGR = FOUTMOTCAN_MGR = FDESCEVENTO_MGR = FNRSUBST_MGR = nullptr;
  FDATAEVENTO_MGR = nullptr;
  FDAOTABTPNE = nullptr;
  FDAOTABMOTNRET = nullptr;
  FDAOTABSITEX = nullptr;
  FDAOTABMOTCAN = nullptr;
  FDAOTABEXISSQN = nullptr;
  FDAOTABREGESPT = nullptr;
  FDAOTABMODSER = nullptr;
  return true;
}

// A column is written only when its control is attached, so a screen that shows just some of the
// fields leaves the other columns as the base's SetDados left them.
void TOKA_EMP_TMOVSERBHISSMGR::SetDados() {
  TOKA_EMP_TMOVSERBHISS::SetDados();
  // A disabled combo stores Null even if it still has an item selected.
  if (FCODTPNE_MGR) SetCODTPNE(FCODTPNE_MGR->Enabled() ? ChaveCombo(FCODTPNE_MGR) : Variant());
  if (FCODMOD_MGR) SetCODMOD(ChaveCombo(FCODMOD_MGR));
  if (FCODEXISSQN_MGR) SetCODEXISSQN(ChaveCombo(FCODEXISSQN_MGR));
  if (FCODREGESPT_MGR) SetCODREGESPT(ChaveCombo(FCODREGESPT_MGR));
  if (FCODMOTCAN_MGR) SetCODMOTCAN(ChaveCombo(FCODMOTCAN_MGR));
  if (FCODSITEX_MGR) SetCODSITEX(ChaveCombo(FCODSITEX_MGR));
  if (FCODMOTNRET_MGR) SetCODMOTNRET(ChaveCombo(FCODMOTNRET_MGR));
  // The stored value is the item's position, so the order of the combo's items is part of the
  // data. With nothing selected the position is -1.
  if (FTIPORECISSQN_MGR) SetTIPORECISSQN(FTIPORECISSQN_MGR->ItemIndex());
  if (FCODTER_MGR) SetCODTER(ValorOuNulo(FCODTER_MGR));
  if (FCODCID_MGR) SetCODCID(ValorOuNulo(FCODCID_MGR));
  if (FNRSUBST_MGR) SetNRSUBST(ValorOuNulo(FNRSUBST_MGR));
  // Texts are stored as typed, so an empty edit gives an empty text, unlike the number edits
  // above, which give Null.
  if (FOUTMOTCAN_MGR) SetOUTMOTCAN(FOUTMOTCAN_MGR->Text());
  if (FDESCEVENTO_MGR) SetDESCEVENTO(FDESCEVENTO_MGR->Text());
  if (FDATAEVENTO_MGR) {
    const TDateTime wData = FDATAEVENTO_MGR->GetData();
    SetDATAEVENTO(wData.IsEmpty() ? Variant() : Variant(wData));
  }
}

void TOKA_EMP_TMOVSERBHISSMGR::CarregarDados() {
  // A dataset without a current record is handled like an empty one and gets the starting values
  // further down.
  if (!IsEmpty() && GetRecNo() >= 1) {
    SelecionaCombo(FCODTPNE_MGR, GetCODTPNE());
    SelecionaCombo(FCODMOD_MGR, GetCODMOD());
    SelecionaCombo(FCODEXISSQN_MGR, GetCODEXISSQN());
    SelecionaCombo(FCODREGESPT_MGR, GetCODREGESPT());
    // The getter returns a plain integer, which cannot tell Null from a stored 0, so the field
    // itself is asked first. For Null or a negative value the combo keeps its present item.
    if (FTIPORECISSQN_MGR && !FieldByName("BDTIPORECISSQN").IsNull() && GetTIPORECISSQN() >= 0)
      FTIPORECISSQN_MGR->SetItemIndex(GetTIPORECISSQN());
    // Depends on the business type combo having been filled above: with its first item selected,
    // or with no such combo attached, the cancellation reason is not loaded.
    if (FCODTPNE_MGR && FCODTPNE_MGR->ItemIndex() != 0) SelecionaCombo(FCODMOTCAN_MGR, GetCODMOTCAN());
    SelecionaCombo(FCODSITEX_MGR, GetCODSITEX());
    SelecionaCombo(FCODMOTNRET_MGR, GetCODMOTNRET());
    // Both pairs have the same type, which the braced list needs. A code above 0 also triggers the
    // search of its edit; 0 is only passed to the edit, since there is nothing to look up.
    for (auto [wEdit, wValor] : {std::pair{FCODTER_MGR, GetCODTER()}, std::pair{FCODCID_MGR, GetCODCID()}}) {
      SetValorEdit(wEdit, wValor);
      if (wValor > 0) SearchEdit(wEdit);
    }
    SetTextoEdit(FOUTMOTCAN_MGR, GetOUTMOTCAN());
    SetValorEdit(FNRSUBST_MGR, GetNRSUBST());
    SetTextoEdit(FDESCEVENTO_MGR, GetDESCEVENTO());
    if (FDATAEVENTO_MGR) FDATAEVENTO_MGR->SetData(GetDATAEVENTO());
    return;
  }
  // No row: the starting values of a new entry, or blank choices for an entry that exists.
  const bool wNovo = !FEditandoLan;
  // The cancellation reason and its free text start disabled for new and existing entries alike.
  if (FCODMOTCAN_MGR) {
    FCODMOTCAN_MGR->SetItemIndex(-1);
    FCODMOTCAN_MGR->SetEnabled(false);
  }
  if (FOUTMOTCAN_MGR) FOUTMOTCAN_MGR->SetEnabled(false);
  // Item positions count from 0, so a new entry starts on the fifth model in the list. Changing
  // the order of the combo's rows changes this default.
  IndiceCombo(FCODMOD_MGR, wNovo ? 4 : -1);
  if (FDATAEVENTO_MGR) FDATAEVENTO_MGR->SetData(TDateTime());
  IndiceCombo(FCODREGESPT_MGR, -1);
  // Entries with a non-zero FTipLan start with no business type or exigibility, the first special
  // situation and non-retention reason, and collection by a third party.
  if (FTipLan != 0) {
    IndiceCombo(FCODTPNE_MGR, -1);
    IndiceCombo(FCODEXISSQN_MGR, -1);
    IndiceCombo(FCODSITEX_MGR, 0);
    IndiceCombo(FCODMOTNRET_MGR, 0);
    // The enum value serves as an item position, so the combo's items must follow the order of the
    // enum.
    IndiceCombo(FTIPORECISSQN_MGR, trISSQNTerceiro);
  } else {
    // A new entry gets the second item here, while an existing one without a row stays blank, so
    // that no default passes for stored data.
    IndiceCombo(FCODTPNE_MGR, wNovo ? 1 : -1);
    IndiceCombo(FCODEXISSQN_MGR, wNovo ? 1 : -1);
    IndiceCombo(FCODSITEX_MGR, -1);
    IndiceCombo(FCODMOTNRET_MGR, -1);
    IndiceCombo(FTIPORECISSQN_MGR, trISSQNProprio);
  }
}

void TOKA_EMP_TMOVSERBHISSMGR::Show(TComponent* prSender) {
  // Set first, so that the base's Show finds the form name already in place.
  SetNomeForm("TfrDadosMovSerBHISS");
  TOKA_EMP_TMOVSERBHISS::Show(prSender);
}

// The comparison ignores case. A known column also gives nullptr while its table is not attached,
// so callers test the result in either case.
TTabelaCodigoISSBH* TOKA_EMP_TMOVSERBHISSMGR::TabelaDoCampo(const std::string& prCampo) const {
  const std::string w = UpperCase(prCampo);
  if (w == "BDCODTPNE") return FDAOTABTPNE;
  if (w == "BDCODMOTNRET") return FDAOTABMOTNRET;
  if (w == "BDCODSITEX") return FDAOTABSITEX;
  if (w == "BDCODMOTCAN") return FDAOTABMOTCAN;
  if (w == "BDCODEXISSQN") return FDAOTABEXISSQN;
  if (w == "BDCODREGESPT") return FDAOTABREGESPT;
  if (w == "BDCODMOD") return FDAOTABMODSER;
  return nullptr;
}

void TOKA_EMP_TMOVSERBHISSMGR::OnGridItensMostraDado(const std::string& prNomeCampo, bool /*prEmFoco*/,
                                                     std::string& prConteudo) {
  // A stored text that is not a number shows as code 0.
  auto wNumero = [&]() {
    // The whole trimmed text must be a number. "12" gives 12; for "12a" stoi stops after two of
    // three characters, so the result is 0; a value too large for an int throws and gives 0 as
    // well.
    const std::string w = Trim(prConteudo);
    if (w.empty()) return 0;
    try {
      size_t wFim = 0;
      const int wValor = std::stoi(w, &wFim);
      return wFim == w.size() ? wValor : 0;
    } catch (const std::exception&) {
      return 0;
    }
  };
  if (UpperCase(prNomeCampo) == "BDTIPORECISSQN") {
    const int w = wNumero();
    // Only 0 and 1 have a caption of their own; for example, 2 is passed on as -1. Blank content
    // counts as 0 and so gets the caption of 0.
    prConteudo = w < 0 || w > 1 ? TPreencheCombosYK::GetDescTipoRecISSQN(-1)
                                : TPreencheCombosYK::GetDescTipoRecISSQN(static_cast<int16_t>(w));
    return;
  }
  // With a table, code 0 or an unknown code blanks the cell. Without one the stored text stays as
  // it is.
  if (TTabelaCodigoISSBH* wTabela = TabelaDoCampo(prNomeCampo)) prConteudo = wTabela->GetDescricaoCodigo(wNumero());
}

namespace uOKA_EMP_TMOVSERBHISS_local {

// The lookup editor of a code column of the review grid.
struct TEditorCodigoBH {
  // Names both the edited grid column and the key column of the code table, which is why one
  // string serves for matching, for the key field and for the ordering.
  const char* Campo;
  const char* Tabela;
  const char* CampoCodigo;
  int LarguraCodigo;
  int LarguraDescricao;
};

// Campo must be in upper case, because it is compared with an upper-cased field name. The model
// table shows BDMODELO, two wide, where the others show BDCODEXP.
constexpr TEditorCodigoBH cEditoresBH[] = {
    {"BDCODTPNE", "OKA_BASE_TTABTPNE", "BDCODEXP", 1, 80},
    {"BDCODMOTNRET", "OKA_BASE_TTABMOTNRET", "BDCODEXP", 1, 150},
    {"BDCODSITEX", "OKA_BASE_TTABSITEX", "BDCODEXP", 1, 150},
    {"BDCODMOTCAN", "OKA_BASE_TTABMOTCAN", "BDCODEXP", 1, 150},
    {"BDCODEXISSQN", "OKA_BASE_TTABEXISSQN", "BDCODEXP", 1, 150},
    {"BDCODMOD", "OKA_BASE_TTABMODSER", "BDMODELO", 2, 150},
    {"BDCODREGESPT", "OKA_BASE_TTABREGESPT", "BDCODEXP", 1, 150},
};

}  // namespace uOKA_EMP_TMOVSERBHISS_local

void TOKA_EMP_TMOVSERBHISSMGR::OnBeforeEditField(TWinControl* Sender, TObject* prDadosAlteracaoGrid,
                                                 TWinControl*& prEdit, TCollectionItem* prItem, bool& prPodeEditar) {
  prPodeEditar = true;
  std::string wCampo;
  // The change data takes precedence over the column item. If neither is of the expected type the
  // name stays empty, nothing below matches, and prEdit is left untouched.
  if (auto* d = dynamic_cast<TDadosAlteracaoGrid*>(prDadosAlteracaoGrid))
    wCampo = d->FieldName;
  else if (auto* c = dynamic_cast<TColumnKVT*>(prItem))
    wCampo = c->FieldName;
  wCampo = UpperCase(wCampo);
  if (wCampo == "BDTIPORECISSQN") {
    auto* wCombo = new TComboBox(Sender);
    TPreencheCombosYK::combo(wCombo, TypeInfo<TTipoRecISSQN>());
    prEdit = wCombo;
    return;
  }
  for (const TEditorCodigoBH& e : cEditoresBH) {
    if (wCampo != e.Campo) continue;
    auto* wCombo = new TComboBox_Loockup_Padrao_KVT(Sender);
    // Adding 2 skips the "BD" prefix, so "BDCODTPNE" names the control "cbCODTPNE".
    wCombo->SetName(std::string("cb") + (e.Campo + 2));
    wCombo->SetTableName(e.Tabela);
    TDescricaoLoockup& wCodigo = wCombo->AddDescricao();
    wCodigo.FieldName = e.CampoCodigo;
    wCodigo.FieldType = ftString;
    wCodigo.Width = e.LarguraCodigo;
    TDescricaoLoockup& wDescricao = wCombo->AddDescricao();
    wDescricao.FieldName = "BDDESCRICAO";
    wDescricao.FieldType = ftString;
    wDescricao.Separador = " - ";
    wDescricao.Width = e.LarguraDescricao;
    wCombo->SetKeyField(e.Campo);
    wCombo->SetSomenteItensLista(true);
    wCombo->SetAceitaVazio(false);
    // The handler runs after this method has returned, so it captures its own copies of the names
    // instead of references to locals.
    const std::string wTabela = e.Tabela;
    const std::string wChave = e.Campo;
    wCombo->OnSelectComboLookup = [wTabela, wChave](TComponent*, TDAOFactory* prDAO) {
      TTextoSQL w("select * from ");
      w.Identificador(wTabela);
      w << " order by ";
      w.Identificador(wChave);
      prDAO->CommandText(w.Texto(), eaOpen);
    };
    wCombo->SetItemIndex(-1);
    prEdit = wCombo;
    return;
  }
}

}  // namespace escrita
