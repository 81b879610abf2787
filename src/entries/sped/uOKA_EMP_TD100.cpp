/*
 * Moves the D100 data of incoming and outgoing transport documents between the dataset row, the
 * screen edits and the import review. A common manager holds pointers to edits and lookup
 * managers: Show opens the screen and then CarregarDados fills the edits from the row, while
 * SetDados writes them back. The incoming and outgoing managers extend each of these steps with
 * their own nature lookups, calling the common step first. The outgoing one also creates the child
 * managers for cargo and service items and handles the notices of a bulk import session. Whether
 * missing cities are reported depends on an options dataset handed in from outside.
 */
#include "entries/sped/uOKA_EMP_TD100.h"

#include "core/PlanoAcoesInconsistencia.h"
#include "core/uOKA_BASE_TAB_BC_CREDDBMGR.h"
#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uOKA_BASE_TTABCTADBMgr.h"
#include "core/uOKA_BASE_TTABNATFRETEDBMGR.h"
#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "entries/sped/uOKA_EMP_TD110SAI.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TD100_local {

// The review columns of the import datasets (all null), after every column of the table.
const char* const cColunasRevisaoD100Ent =
    "cast(null as integer) as bdALTORDEMINFCOM, cast(null as varchar(3)) as bdCSTCOF, "
    "cast(null as varchar(3)) as bdCSTPIS, cast(null as varchar(255)) as bdDESCCTA, "
    "cast(null as varchar(6)) as bdCODINFCOM, cast(null as varchar(255)) as bdDESCINFCOM, "
    "cast(null as varchar(150)) as bdDESBC, cast(null as varchar(2)) as bdREGEXPNATBC, "
    "cast(null as varchar(2)) as bdCODEXPNATF, cast(null as varchar(100)) as bdDESCNATF, "
    "cast(null as integer) as bdTROCAINDFRETE, cast(null as varchar(40)) as BDNOMECIDORIGEM, "
    "cast(null as varchar(40)) as BDNOMECIDDEST";

// Same purpose as the incoming list, but with the revenue nature columns in place of the credit
// base and freight nature ones. CreateMgr appends it after the table's own columns, so an alias
// here must not repeat a column of the table.
const char* const cColunasRevisaoD100Sai =
    "cast(null as integer) as bdALTORDEMINFCOM, cast(null as varchar(3)) as bdCSTCOF, "
    "cast(null as varchar(3)) as bdCSTPIS, cast(null as varchar(255)) as bdDESCCTA, "
    "cast(null as varchar(6)) as bdCODINFCOM, cast(null as varchar(255)) as bdDESCINFCOM, "
    "cast(null as varchar(150)) as bdDESNatRec, cast(null as integer) as bdNATREC, "
    "cast(null as varchar(40)) as bdNOMECIDORIGEM, cast(null as varchar(40)) as BDNOMECIDDEST, "
    "cast(null as integer) as bdTROCAINDFRETE";

// Accepts an absent edit, so CarregarDados can pass every numeric field without testing which ones
// the current screen has. The double is converted to the fixed-point type before it is shown.
void NumeroParaEditD100(TEdit_Numerico_Padrao_KVT* prEdit, double prValor) {
  if (prEdit) prEdit->SetVale(Currency(prValor));
}

}  // namespace uOKA_EMP_TD100_local

using namespace uOKA_EMP_TD100_local;

// ---- TOKA_EMP_TD100PADRAO ------------------------------------------------------------------------

bool TOKA_EMP_TD100PADRAO::Inicializa() {
  TDadosComplementaresPadraoSpedMGR::Inicializa();
  return true;
}

// ---- TOKA_EMP_TD100PADRAOMGR -----------------------------------------------------------------------

TOKA_EMP_TD100PADRAOMGR::~TOKA_EMP_TD100PADRAOMGR() {
  // These are borrowed pointers; they are dropped here and nothing is deleted.
  FDAOACOESINCONS = nullptr;
  FDAOD195 = nullptr;
  FDATCadInfComplementares = nullptr;
  FDAOContas = nullptr;
  FDAOCSTPIS = nullptr;
  FDAOCSTCOF = nullptr;
  FDAONatFrete = nullptr;
}

// Puts every edit and lookup pointer back to null, which the other methods read as "not on this
// screen". Calling it again later would detach a screen already connected and lose the options
// dataset and the document list.
bool TOKA_EMP_TD100PADRAOMGR::Inicializa() {
  TOKA_EMP_TD100PADRAO::Inicializa();
  FCODCTA_MGR = nullptr;
  FORDEMINFCOM_MGR = nullptr;
  FTIPOCTE_MGR = nullptr;
  FCHAVECTEREF_MGR = nullptr;
  FCHAVECTE_MGR = nullptr;
  FINDFRETE_MGR = nullptr;
  FCIDORIGEM_MGR = nullptr;
  FCIDDEST_MGR = nullptr;
  FVLRPIS_MGR = nullptr;
  FVLRCOFINS_MGR = nullptr;
  FCODCSTPIS_MGR = nullptr;
  FCODCSTCOF_MGR = nullptr;
  FVL_BC_PIS_MGR = nullptr;
  FALIQ_PIS_MGR = nullptr;
  FVL_BC_COF_MGR = nullptr;
  FALIQ_COF_MGR = nullptr;
  FCodNatBC_MGR = nullptr;
  FCodNatRec_MGR = nullptr;
  FVLR_FCP_UF_DEST_MGR = nullptr;
  FVLRICMS_UF_DEST_MGR = nullptr;
  FVLRICMS_UF_REM_MGR = nullptr;
  FDAOACOESINCONS = nullptr;
  FDAOD195 = nullptr;
  FDATCadInfComplementares = nullptr;
  FDAOContas = nullptr;
  FDAOCSTPIS = nullptr;
  FDAOCSTCOF = nullptr;
  FDAONatFrete = nullptr;
  FModelo = 0;
  FDataEmissao.clear();
  // Starts as an empty list, so GetDocumento finds no match until SetDocumentoPadrao supplies one.
  FDocumentos = std::make_unique<TStringList>();
  return true;
}

// Completes SetDAOACOESINCONS: when the options manager is destroyed first, the pointer becomes
// null and OpcaoAcoesInconsistencia answers false instead of reading freed memory.
void TOKA_EMP_TD100PADRAOMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TD100PADRAO::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOACOESINCONS) FDAOACOESINCONS = nullptr;
}

void TOKA_EMP_TD100PADRAOMGR::SetDAOACOESINCONS(TACOESINCONSMGR* prDao) {
  FDAOACOESINCONS = prDao;
  // Registration makes the framework call Notification when prDao is freed. A null prDao is
  // accepted and simply detaches the options.
  if (prDao) FreeNotification(prDao);
}

// Takes ownership: the previous list is deleted and prLista will be deleted by this manager, so
// the caller must not free it or keep it on the stack. Null is allowed and leaves no list.
void TOKA_EMP_TD100PADRAOMGR::SetDocumentoPadrao(TStringList* prLista) { FDocumentos.reset(prLista); }

// An option counts as off when there is no options manager, when it has no row, when the column
// does not exist or when its value is false. Callers therefore get "off" as the default.
bool TOKA_EMP_TD100PADRAOMGR::OpcaoAcoesInconsistencia(const char* prCampo) {
  if (!FDAOACOESINCONS || FDAOACOESINCONS->IsEmpty()) return false;
  TField* wCampo = FDAOACOESINCONS->FindField(prCampo);
  return wCampo && wCampo->AsBoolean();
}

// An absent edit gives an empty Variant, which SetDados treats like an edit without a code.
Variant TOKA_EMP_TD100PADRAOMGR::CodigoEdit(const TEdit_Codigo_Search_KVT* prEdit) {
  return prEdit ? prEdit->Valor() : Variant();
}

// Null clears the text and runs no search. Any other code, 0 included, is set and searched, so
// callers for which 0 means "none" must filter it first, as CarregarDados does for the account and
// the cities.
void TOKA_EMP_TD100PADRAOMGR::MostraCodigo(TEdit_Codigo_Search_KVT* prEdit, const Variant& prCodigo) {
  if (!prEdit) return;
  if (prCodigo.IsNull()) {
    prEdit->SetText("");
    return;
  }
  prEdit->SetValor(static_cast<int>(prCodigo.AsInt64()));
  prEdit->ExecutaSearch();
}

// Finds the text that describes the current document in warnings. Each line of the list is
// expected as key, comma, text, and the first line with the row's key wins. No list or no match
// gives an empty string.
std::string TOKA_EMP_TD100PADRAOMGR::GetDocumento() {
  if (!FDocumentos) return std::string();
  const std::string wChave = IntToStr(GetCHAVE());
  for (int i = 0; i < FDocumentos->Count(); ++i) {
    const std::string& wLinha = (*FDocumentos)[i];
    const size_t wVirgula = wLinha.find(',');
    // The whole part before the first comma is compared, so key 15 matches "15,NF 200" and returns
    // "NF 200", but does not match "150,NF 201". Later commas stay in the text. A line without a
    // comma is compared entire and gives an empty description.
    if (wLinha.substr(0, wVirgula) == wChave)
      return wVirgula == std::string::npos ? std::string() : wLinha.substr(wVirgula + 1);
  }
  return std::string();
}

// Adds the warnings of the current row after those of the base class. Both carry the row's key
// list, and both are warnings rather than errors.
void TOKA_EMP_TD100PADRAOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD100PADRAO::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wPK = GetObjListaPK();
  // Null, 0 and negative codes all count as no city. One missing city of the two is enough for the
  // warning, provided the option is on.
  auto wSemCidade = [](const Variant& v) { return v.IsNull() || v.AsInt64Def() <= 0; };
  if ((wSemCidade(GetCIDORIGEM()) || wSemCidade(GetCIDDEST())) && OpcaoAcoesInconsistencia("BDCTESEMCIDENT"))
    prLista->Add_Atencao("Documento " + GetDocumento() + " sem cidade origem ou destino informado nos dados D100", false,
                         &wPK);
  const Variant wInfCom = GetORDEMINFCOM();
  // Null and 0 differ here: null means the row has no complementary information and passes
  // silently, while 0 is reported as not informed.
  if (!wInfCom.IsNull() && wInfCom.AsInt64Def() == 0)
    prLista->Add_Atencao("D100 de Entrada - Chave " + IntToStr(GetCHAVE()) + ": Informação complementar não informada.",
                         false, &wPK);
}

// Reports success without copying anything, and the delete script below is empty, so this manager
// adds no work of its own to either step.
bool TOKA_EMP_TD100PADRAOMGR::GravaTemporarioNaBase() { return true; }

std::string TOKA_EMP_TD100PADRAOMGR::GetDeleteHugeFileForTpIntegracao() { return std::string(); }

// Fills the attached edits from the current row and skips the absent ones. An empty dataset leaves
// the screen as it is. The mirror method is SetDados, so a field added to one normally needs its
// line in the other.
void TOKA_EMP_TD100PADRAOMGR::CarregarDados() {
  if (IsEmpty()) return;
  // 1. Account.
  const Variant wConta = GetCODTPLA();
  // A null or zero account leaves the edit untouched instead of clearing it.
  if (FCODCTA_MGR && !wConta.IsNull() && wConta.AsInt64() != 0) MostraCodigo(FCODCTA_MGR, wConta);
  // 2. Complementary information.
  if (FORDEMINFCOM_MGR) {
    // Only the value is set at this point; its search waits for step 7.
    const Variant wInfCom = GetORDEMINFCOM();
    if (wInfCom.IsNull())
      FORDEMINFCOM_MGR->SetText("");
    else
      FORDEMINFCOM_MGR->SetValor(static_cast<int>(wInfCom.AsInt64()));
  }
  // 3. CT-e type and referenced key.
  if (FTIPOCTE_MGR) FTIPOCTE_MGR->SetItemIndex(GetTIPOCTE());
  if (FCHAVECTEREF_MGR) FCHAVECTEREF_MGR->SetText(GetCHAVECTEREF());
  // 4. Freight indicator: a row without one shows item 1 while being inserted, item 0 otherwise.
  if (FINDFRETE_MGR) {
    // The stored indicator is the item index itself, so 2 selects item 2. SetDados relies on the
    // same equality when it saves.
    const Variant wFrete = GetINDFRETE();
    if (!wFrete.IsNull())
      FINDFRETE_MGR->SetItemIndex(static_cast<int>(wFrete.AsInt64()));
    else
      FINDFRETE_MGR->SetItemIndex(GetState() == sdInsertDAO ? 1 : 0);
  }
  // 5. Cities, only above 0.
  for (auto [wEdit, wCidade] : {std::pair{FCIDORIGEM_MGR, GetCIDORIGEM()}, std::pair{FCIDDEST_MGR, GetCIDDEST()}})
    if (wEdit && !wCidade.IsNull() && wCidade.AsInt64() > 0) MostraCodigo(wEdit, wCidade);
  // 6. PIS and COFINS, CSTs and natures.
  NumeroParaEditD100(FVLRPIS_MGR, GetVLRPIS());
  NumeroParaEditD100(FVLRCOFINS_MGR, GetVLRCOFINS());
  NumeroParaEditD100(FVL_BC_PIS_MGR, GetVL_BC_PIS());
  NumeroParaEditD100(FALIQ_PIS_MGR, GetALIQ_PIS());
  NumeroParaEditD100(FVL_BC_COF_MGR, GetVL_BC_COF());
  NumeroParaEditD100(FALIQ_COF_MGR, GetALIQ_COF());
  // Unlike the account and the cities, a null code here empties the edit, so nothing from a
  // previously shown row remains.
  MostraCodigo(FCODCSTPIS_MGR, GetCODCSTPIS());
  MostraCodigo(FCODCSTCOF_MGR, GetCODCSTCOF());
  MostraCodigo(FCodNatBC_MGR, GetCODNATBC());
  MostraCodigo(FCodNatRec_MGR, GetCODNATRec());
  // 7. Searches of the complementary information and the account; the D101 values.
  if (FORDEMINFCOM_MGR) FORDEMINFCOM_MGR->ExecutaSearch();
  if (FCODCTA_MGR) FCODCTA_MGR->ExecutaSearch();
  NumeroParaEditD100(FVLR_FCP_UF_DEST_MGR, GetVLR_FCP_UF_DEST());
  NumeroParaEditD100(FVLRICMS_UF_DEST_MGR, GetVLRICMS_UF_DEST());
  NumeroParaEditD100(FVLRICMS_UF_REM_MGR, GetVLRICMS_UF_REM());
}

// Writes the attached edits into the row. Apart from the account pair, a column whose edit is
// absent keeps its value, which lets screens with fewer fields share this method.
void TOKA_EMP_TD100PADRAOMGR::SetDados() {
  // Comes first because the setters below write to the current row, which has to be open for
  // editing or newly inserted by then.
  EditaOuIncluiLinha();
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  if (getEditCHAVE()) SetCHAVE(GetInteiroEdit(getEditCHAVE(), 0));
  // Account: the chart of the account edit's plan edit, else its own.
  const Variant wConta = CodigoEdit(FCODCTA_MGR);
  // Chart and account are written as a pair, so a row never holds a new account with an old chart.
  // Without a usable code, including when no account edit is attached, both become null.
  if (FCODCTA_MGR && !wConta.IsNull() && wConta.AsInt64() != 0) {
    SetCODPLAPADRAO(Variant(FCODCTA_MGR->GetCodigoPlanoContasMestre()));
    SetCODTPLA(wConta);
  } else {
    SetCODPLAPADRAO(Variant());
    SetCODTPLA(Variant());
  }
  if (FORDEMINFCOM_MGR) SetORDEMINFCOM(CodigoEdit(FORDEMINFCOM_MGR));
  if (FTIPOCTE_MGR) SetTIPOCTE(FTIPOCTE_MGR->ItemIndex());
  if (FCHAVECTEREF_MGR) SetCHAVECTEREF(FCHAVECTEREF_MGR->Text());
  if (FINDFRETE_MGR) {
    const int wItem = FINDFRETE_MGR->ItemIndex();
    // A combo without a selection has index -1 and is stored as null; 0 is a real choice and is
    // stored as 0.
    SetINDFRETE(wItem < 0 ? Variant() : Variant(wItem));
  }
  if (FCIDORIGEM_MGR) SetCIDORIGEM(CodigoEdit(FCIDORIGEM_MGR));
  if (FCIDDEST_MGR) SetCIDDEST(CodigoEdit(FCIDDEST_MGR));
  if (FVLRPIS_MGR) SetVLRPIS(FVLRPIS_MGR->GetValor());
  if (FVLRCOFINS_MGR) SetVLRCOFINS(FVLRCOFINS_MGR->GetValor());
  if (FCODCSTPIS_MGR) SetCODCSTPIS(CodigoEdit(FCODCSTPIS_MGR));
  if (FCODCSTCOF_MGR) SetCODCSTCOF(CodigoEdit(FCODCSTCOF_MGR));
  if (FVL_BC_PIS_MGR) SetVL_BC_PIS(FVL_BC_PIS_MGR->GetValor());
  if (FALIQ_PIS_MGR) SetALIQ_PIS(FALIQ_PIS_MGR->GetValor());
  if (FVL_BC_COF_MGR) SetVL_BC_COF(FVL_BC_COF_MGR->GetValor());
  if (FALIQ_COF_MGR) SetALIQ_COF(FALIQ_COF_MGR->GetValor());
  if (FCodNatBC_MGR) SetCODNATBC(CodigoEdit(FCodNatBC_MGR));
  if (FCodNatRec_MGR) SetCODNATRec(CodigoEdit(FCodNatRec_MGR));
  if (FVLR_FCP_UF_DEST_MGR) SetVLR_FCP_UF_DEST(FVLR_FCP_UF_DEST_MGR->GetValor());
  if (FVLRICMS_UF_DEST_MGR) SetVLRICMS_UF_DEST(FVLRICMS_UF_DEST_MGR->GetValor());
  if (FVLRICMS_UF_REM_MGR) SetVLRICMS_UF_REM(FVLRICMS_UF_REM_MGR->GetValor());
}

void TOKA_EMP_TD100PADRAOMGR::Show(TComponent* /*prSender: the screen belongs to the owner*/) {
  // The screen opens only under a parent that is being edited or inserted. With no parent, or one
  // that is just browsing, the call ends without a message.
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  if (GetNomeForm().empty()) {
    DlgWarOk("Falta informar a tela dos dados do D100.");
    return;
  }
  // The date travels to the screen as the single line of a string list. The list is a member
  // because the screen receives its address, and it is cleared on each call so that the date stays
  // at position 0.
  if (!FParametroDataEmissao) FParametroDataEmissao = std::make_unique<TStringList>();
  FParametroDataEmissao->Clear();
  FParametroDataEmissao->Add(FDataEmissao);
  TPackagesUtil::CarregaFormParamsObj(GetNomeForm(), Owner(),
                                      {TObjetoTela(this), TObjetoTela(FParametroDataEmissao.get())});
  // Has to follow the loading of the screen, since CarregarDados skips every edit that is not
  // attached yet.
  CarregarDados();
}

// Opens the review grid with this manager and prCDS as its parameters, in that order. Without a
// sender the owner is used, and without rows only the message appears.
void TOKA_EMP_TD100PADRAOMGR::ShowGridImportacao(TComponent* prSender, TComponent* prCDS) {
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_D100", prSender ? prSender : Owner(),
                                      {TObjetoTela(this), TObjetoTela(prCDS)});
}

// Fetches the lookup managers through the owner and the shared consultation list. The derived
// managers call this version first and then add the one lookup specific to their direction.
void TOKA_EMP_TD100PADRAOMGR::SetDaosExistentes() {
  FDAOContas = TOKA_BASE_TTABCTAMGR::GetDAOTTABCTA(Owner(), GetObjListaDaoConsulta());
  FDAOCSTPIS = TOKA_BASE_TTABCSTPISMGR::GetDAO(Owner(), GetObjListaDaoConsulta(), 0);
  FDAOCSTCOF = TOKA_BASE_TTABCSTCOFMGR::GetDAO(Owner(), GetObjListaDaoConsulta(), 0);
  FDAONatFrete = TOKA_BASE_TTABNATFRETEMGR::GetDAOTabNatFrete(Owner(), GetObjListaDaoConsulta());
}

// ---- TOKA_EMP_TD100ENTMGR -------------------------------------------------------------------------

TOKA_EMP_TD100ENTMGR* TOKA_EMP_TD100ENTMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TD100ENTMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TD100ENT", prCad, prIntegracao, false, "", "tbOKA_EMP_TD100ENT"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCD100Ent");
  if (prIntegracao)
    w->CommandText(std::string("select OKA_EMP_TD100ENT.*, ") + cColunasRevisaoD100Ent +
                   " from OKA_EMP_TD100ENT where bdCODEMP is null");
  return w;
}

TOKA_EMP_TD100ENTMGR::~TOKA_EMP_TD100ENTMGR() {
  FCODNATF_MGR = nullptr;
  FDAONatBC = nullptr;
}

bool TOKA_EMP_TD100ENTMGR::Inicializa() {
  TOKA_EMP_TD100PADRAOMGR::Inicializa();
  FCODNATF_MGR = nullptr;
  FDAONatBC = nullptr;
  return true;
}

void TOKA_EMP_TD100ENTMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TD100PADRAOMGR::Notification(prComponent, prOperation);
}

void TOKA_EMP_TD100ENTMGR::SetDados() {
  // The base call goes first because it puts the row into edit or insert state; the freight nature
  // is then written to that same row.
  TOKA_EMP_TD100PADRAOMGR::SetDados();
  if (FCODNATF_MGR) SetCODNATF(FCODNATF_MGR->GetKeyValue());
}

void TOKA_EMP_TD100ENTMGR::CarregarDados() {
  TOKA_EMP_TD100PADRAOMGR::CarregarDados();
  // The base method may have returned early on an empty dataset, so the test is repeated before
  // the row is read. A null nature leaves the combo's current selection in place.
  if (IsEmpty() || !FCODNATF_MGR) return;
  const Variant wNatureza = GetCODNATF();
  if (!wNatureza.IsNull()) FCODNATF_MGR->SetKeyValue(wNatureza);
}

void TOKA_EMP_TD100ENTMGR::SetDaosExistentes() {
  TOKA_EMP_TD100PADRAOMGR::SetDaosExistentes();
  FDAONatBC = TOKA_BASE_TAB_BC_CREDMGR::GetDAOTAB_BC_CRED(Owner(), GetObjListaDaoConsulta());
}

// ---- TOKA_EMP_TD100SAIMGR -------------------------------------------------------------------------

TOKA_EMP_TD100SAIMGR* TOKA_EMP_TD100SAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  // As bulk staging needs an import, the flag is cleared otherwise, and the children below receive
  // the corrected value.
  prHugeFileForTpIntegracao = prHugeFileForTpIntegracao && prIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TD100SAIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TD100SAI", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TD100SAI"));
  // There are three cases. An import creates the children in import mode, with the same bulk flag
  // as the parent. Registration creates them in editing mode. With neither flag no child is
  // created and the three pointers stay null, so users of them must test first.
  if (prIntegracao) {
    w->FDAOComplConhecRodCargas =
        TOKA_EMP_TD130COMPLCONMGR::CreateMgr(w, prCad, false, true, prHugeFileForTpIntegracao);
    w->FDAOD160CargaTrans = TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(w, prCad, false, true, prHugeFileForTpIntegracao);
    w->FDAOItensServicoTranporte = TOKA_EMP_TD110SAIMGR::CreateMGR(w, prCad, true, prHugeFileForTpIntegracao);
  } else if (prCad) {
    w->FDAOComplConhecRodCargas = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(w, true, true);
    w->FDAOD160CargaTrans = TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(w, true, true);
    w->FDAOItensServicoTranporte = TOKA_EMP_TD110SAIMGR::CreateMGR(w, true, false);
  }
  // Registers for the removal of each existing child, so that Notification can clear the matching
  // pointer. A new child manager belongs in this list and in Notification as well.
  for (TComponent* c : std::initializer_list<TComponent*>{w->FDAOComplConhecRodCargas, w->FDAOD160CargaTrans,
                                                          w->FDAOItensServicoTranporte})
    if (c) w->FreeNotification(c);
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCD100Sai");
  // A bulk session keeps the source set up by LigacaoTabela; only a plain import is given the
  // query with the extra review columns.
  if (prIntegracao && !prHugeFileForTpIntegracao)
    w->CommandText(std::string("select OKA_EMP_TD100SAI.*, ") + cColunasRevisaoD100Sai +
                   " from OKA_EMP_TD100SAI where bdCODEMP is null");
  return w;
}

TOKA_EMP_TD100SAIMGR::~TOKA_EMP_TD100SAIMGR() {
  FDAOComplConhecRodCargas = nullptr;
  FDAOD160CargaTrans = nullptr;
  FDAOItensServicoTranporte = nullptr;
  FDAONatRec = nullptr;
}

// Clears the child pointers too, so it must not run after CreateMgr has stored them.
bool TOKA_EMP_TD100SAIMGR::Inicializa() {
  TOKA_EMP_TD100PADRAOMGR::Inicializa();
  FDAOComplConhecRodCargas = nullptr;
  FDAOD160CargaTrans = nullptr;
  FDAOItensServicoTranporte = nullptr;
  FDAONatRec = nullptr;
  return true;
}

void TOKA_EMP_TD100SAIMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TD100PADRAOMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  // A child may be destroyed before this manager; clearing its pointer prevents later use of a
  // freed object.
  if (prComponent == FDAOComplConhecRodCargas) FDAOComplConhecRodCargas = nullptr;
  if (prComponent == FDAOD160CargaTrans) FDAOD160CargaTrans = nullptr;
  if (prComponent == FDAOItensServicoTranporte) FDAOItensServicoTranporte = nullptr;
}

void TOKA_EMP_TD100SAIMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD100PADRAOMGR::GetInconsistenciaHugeFile(prLista);
  // The option is also off when no options dataset was supplied, and the notices are then deleted
  // as well.
  if (OpcaoAcoesInconsistencia("BDCTESEMCIDSAI")) return;
  // Without the option a CT-e without cities is not a problem: the server's notices go away.
  const std::string wErro = Executa_Script({"DELETE FROM OKA_INCON_TMOVSAI WHERE BDTIPOINCON = 20 AND BDSESSAO = " +
                                            IntToStr(GetSessaoImp()) + " AND BDCODINCONSISTENCIA = 196"});
  if (!wErro.empty() && prLista)
    prLista->Add_Erro("Não foi possível excluir os avisos de CT-e sem cidade de origem ou destino da importação: " +
                      wErro);
}

// Gives the query that lists this session's notices, or an empty string when the option is off.
// For key 15 the description starts with "D100 de Saída - Chave 15: ". Both joins are inner, so a
// notice appears only if its code has a description and its document is staged under the same
// session, company and key.
std::string TOKA_EMP_TD100SAIMGR::GetSQLInconsistencias() {
  if (!OpcaoAcoesInconsistencia("BDCTESEMCIDSAI")) return std::string();
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMOBS, "
         "('D100 de Saída - Chave '||I.BDCHAVE||': '||INCO.BDDESCRICAO) BDDESCRICAO, "
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDSESSAO = I.BDSESSAO AND mov.BDCODEMP = I.BDCODEMP AND "
         "mov.BDCHAVE = I.BDCHAVE) "
         "WHERE I.BDSESSAO = " +
         IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 20";
}

void TOKA_EMP_TD100SAIMGR::SetDaosExistentes() {
  TOKA_EMP_TD100PADRAOMGR::SetDaosExistentes();
  // The revenue nature lookup exists only for outgoing documents; incoming ones load the credit
  // base lookup at this point.
  FDAONatRec = TOKA_BASE_TTAB_NATRECMGR::GetDAONatRec(Owner(), GetObjListaDaoConsulta());
}

}  // namespace escrita
