/*
 * Runs a code edit whose type code decides which screens it opens and how several codes are chosen
 * at once. A shared table of kinds, built on first use and guarded by a mutex, tells which
 * registration and query screens a type has, while switches in the methods choose grid screens,
 * captions and listing SQL. Entering the edit prepares the search list, keys are passed on to it,
 * and leaving runs the search. The edit deletes the list and the selection dao when they are
 * replaced, and Notification clears its pointers when either is destroyed elsewhere.
 */
#include "ui/controls/uEdit_Codigo_Search_YK.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TAB_TIPO_OPERACAODBMGR.h"
#include "core/uOKA_BASE_TTABAJUICMSDBMGR.h"
#include "core/uOKA_BASE_TTABCODAJUDBMGR.h"
#include "core/uUfDBMGR.h"
#include "entries/headers/uOKA_BASE_TCADTIPODEMDOCDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ConfContasOnlineMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/SalvaEmpSelecaoMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"

namespace escrita {

namespace uEdit_Codigo_Search_YK_ {

// The built-in kinds (uEdit_Codigo_Search_YKTipos.cpp).
void PreencheTiposPadrao(std::map<int, TPesquisaCodigoYK>& prTipos);
void PreencheTelasPadrao(std::map<int, TPesquisaCodigoYK>& prTipos);
bool EhTipoQuadro(TTypeCodeYK prTipo);

struct TTabelaTipos {
  std::mutex FTrava;
  std::map<int, TPesquisaCodigoYK> FTipos;
  TTabelaTipos() {
    // Both calls fill the same map in this order, so what the second one writes for a type stands
    // over the first.
    PreencheTiposPadrao(FTipos);
    PreencheTelasPadrao(FTipos);
  }
};

TTabelaTipos& Tabela() {
  // A function-local static is built on the first call, so a kind can be registered before main
  // without depending on the order in which source files are initialised. If several threads
  // arrive first, C++ lets one build it while the others wait.
  static TTabelaTipos w;
  return w;
}

// The character a key of the numeric keypad types (other keys unchanged).
uint16_t TeclaDoTeclado(uint16_t prKey) {
  // The ten keypad digits have consecutive codes, so VK_NUMPAD0 + 7 becomes '7'.
  if (prKey >= VK_NUMPAD0 && prKey <= VK_NUMPAD0 + 9) return static_cast<uint16_t>('0' + (prKey - VK_NUMPAD0));
  switch (prKey) {
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SEPARATOR: return '.';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return ',';
    case VK_DIVIDE: return '/';
    default: return prKey;
  }
}

// Keys the list never gets: function keys and the movement keys.
bool TeclaFicaNoEdit(uint16_t prKey) {
  if (prKey >= VK_F1 && prKey <= VK_F12) return true;
  switch (prKey) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
    case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
  }
}

// The class name of the edit's owner in upper case ("" without owner).
std::string ClasseDoDono(const TComponent* prEdit) {
  // Upper case makes the test of a screen's class independent of case, so the name it is compared
  // with must be written in capitals.
  const TComponent* w = prEdit->Owner();
  return w ? UpperCase(w->ClassName()) : std::string();
}

// The state (BDCODUF) of the master edit's row: 0 when the master edit is missing, empty or its
// code is not registered.
int UFDoMestre(TEdit_Codigo_Search_KVT* prMestre) {
  if (!prMestre || Trim(prMestre->Text()).empty()) return 0;
  TDAOFactory* w = prMestre->GetDaoFactory();
  if (!w || w->IsEmpty()) return 0;
  return TDAOFactory::CampoInteiro(w, "BDCODUF");
}

}  // namespace uEdit_Codigo_Search_YK_

using namespace uEdit_Codigo_Search_YK_;

namespace uEdit_Codigo_Search_YK_ {
// The host creates the edit by its class name: registered before main by every program that links
// the edit.
const bool gRegistro = (RegisterComponentClass<TEdit_Codigo_Search_YK>(), true);
}  // namespace uEdit_Codigo_Search_YK_

// ---- life cycle

TEdit_Codigo_Search_YK::TEdit_Codigo_Search_YK(TComponent* prOwner)
    : TEdit_Codigo_Search_Padrao_YK(prOwner), FSimplesNacional(std::make_unique<TSimplesNacional>()) {
  FSimplesNacional->SetAtividade(ttasnNenhum);
}

TEdit_Codigo_Search_YK::~TEdit_Codigo_Search_YK() {
  // Done while the edit is still whole: a deletion reports back through Notification, which
  // compares with these members, and once this destructor has ended such a call would reach only
  // the base's version.
  SetSearchComponent(nullptr);
  SetDaoSelect(nullptr);
  delete FCONF_CONTAS_ONLINEMGR;
  FCONF_CONTAS_ONLINEMGR = nullptr;
  FSimplesNacional.reset();
}

void TEdit_Codigo_Search_YK::SetTipoCodigoYK(TTypeCodeYK prTipo) {
  SetTipoCodigo(prTipo);
  // Taking the type away also lets go of the master edit and the master controls; changing to
  // another type keeps them.
  if (prTipo == tcNenhum_Codigo) {
    SetEditMaster(nullptr);
    ClearMasterControls();
  }
  switch (prTipo) {
    case tcNenhum_Codigo:
      SetCampoRetornarConsulta("");
      if (Label()) Label()->SetCaption("");
      break;
    case tcLanDIMEGERDEBESP:
      SetCampoRetornarConsulta("BDORDEM");
      if (Label()) Label()->SetCaption("Ordem ocorrência:");
      break;
    case tcChaveGareSP:
      SetCampoRetornarConsulta("BDCHAVE");
      if (Label()) Label()->SetCaption("Chave:");
      break;
    // The remaining types leave the return field and the label as they are at this point.
    default:
      break;
  }
}

void TEdit_Codigo_Search_YK::SetDaoSelect(TDAOFactory* prDao) {
  // Setting the same dao again must do nothing, or the delete below would destroy the one just
  // stored.
  if (prDao == FDaoSelect) return;
  TDAOFactory* wAnterior = FDaoSelect;
  // The new pointer is stored before the old dao is deleted, so the notice sent by the dying one
  // does not match FDaoSelect and leaves the new one in place.
  FDaoSelect = prDao;
  // Asks to be told when someone else deletes the dao, so that Notification can null the pointer.
  if (FDaoSelect) FDaoSelect->FreeNotification(this);
  // Its destructor unhooks it from the edit.
  delete wAnterior;
}

void TEdit_Codigo_Search_YK::SetSimplesNacional(TSimplesNacional* prSimples) {
  // The edit takes ownership of prSimples. This return matters because reset, given the pointer it
  // already holds, would delete the object and keep its address.
  if (prSimples == FSimplesNacional.get()) return;
  FSimplesNacional.reset(prSimples);
}

void TEdit_Codigo_Search_YK::SetSearchComponent(TSearchComponent* prLista) {
  if (prLista == FSearchComponent) return;
  TSearchComponent* wAnterior = FSearchComponent;
  FSearchComponent = prLista;
  if (FSearchComponent) {
    FSearchComponent->FreeNotification(this);
    // The list gets the reference handler the edit holds at this moment.
    FSearchComponent->SetOnGetReferencia(FOnGetReferencia);
  }
  // Its destructor unhooks it from the edit.
  delete wAnterior;
}

void TEdit_Codigo_Search_YK::Notification(TComponent* prComponent, TOperation prOperation) {
  TEdit_Codigo_Search_Padrao_YK::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  // The component is already being destroyed, so the pointers are only cleared here, not deleted.
  if (prComponent == FSearchComponent) FSearchComponent = nullptr;
  if (prComponent == FDaoSelect) FDaoSelect = nullptr;
  if (prComponent == FCONF_CONTAS_ONLINEMGR) FCONF_CONTAS_ONLINEMGR = nullptr;
}

void TEdit_Codigo_Search_YK::MasterRemovido(TControl* prControl) {
  if (FSearchComponent) FSearchComponent->RemoveMaster(prControl);
}

void TEdit_Codigo_Search_YK::DoEnter() {
  TEdit_Codigo_Search_Padrao_YK::DoEnter();
  CreateSearchComponent();
}

void TEdit_Codigo_Search_YK::DoExit() {
  TEdit_Codigo_Search_Padrao_YK::DoExit();
  // The value is checked again from scratch, unless the edit is left without a search.
  if (!TeclouEsc() && !TeclouShiftTab() && !TeclouSetaParaCima()) SetInconsistente(false);
  // Runs however the edit was left. After Escape, Shift+Tab or the up arrow the earlier mark is
  // still set when it starts.
  Search();
}

void TEdit_Codigo_Search_YK::FinalizaSearchComponent() {
  // A value marked inconsistent keeps its list. Otherwise the list is deleted and the pointer
  // becomes null, after which KeyDown forwards no keys until a new list is set.
  if (GetInconsistente()) return;
  SetSearchComponent(nullptr);
}

void TEdit_Codigo_Search_YK::CreateSearchComponenteAposCreateComponente() {
  // The old list goes first, so CreateSearchComponent starts from a null FSearchComponent.
  SetSearchComponent(nullptr);
  CreateSearchComponent();
}

// ---- keys

void TEdit_Codigo_Search_YK::KeyDown(uint16_t& prKey, TShiftState prShift) {
  // prKey is passed by reference, so the tests below see the key as the base left it.
  TEdit_Codigo_Search_Padrao_YK::KeyDown(prKey, prShift);
  if (prKey == VK_F4) ChamaCadastro();
  if (prKey == VK_F9) ChamaConsulta();
  // The raw key is tested and only then translated. The other order would lose characters: '-' has
  // the same code as VK_INSERT and '.' the same as VK_DELETE, so a translated keypad minus would
  // be held back and never reach the list.
  if (FSearchComponent && !TeclaFicaNoEdit(prKey)) FSearchComponent->Execute(this, TeclaDoTeclado(prKey));
  // Compares the actual class name, so a descendant with a name of its own does not raise
  // OnKeyDownGrid here.
  if (LowerCase(ClassName()) == "tedit_codigo_search_yk" && OnKeyDownGrid) OnKeyDownGrid(this, prKey, prShift);
}

// ---- commands

bool TEdit_Codigo_Search_YK::ChamaCadastro() {
  using namespace uEdit_Codigo_Search_YK_;
  const TPesquisaCodigoYK* w = PesquisaDoTipo(TipoCodigoYK());
  auto wCarregador = std::make_unique<TPackages_Padrao_KVT>(this);
  // Tested before the table entry, so a quadro type opens this one screen whatever w holds; a user
  // who is not the administrator gets false without a message.
  if (EhTipoQuadro(TipoCodigoYK())) {
    // The quadro types' registration belongs to the system's administrator.
    if (!UsuarioMestre()) return false;
    wCarregador->CarregaForm("TfrCadConfTipoQuadro", this);
    return true;
  }
  // A type without an entry and an entry without a registration screen are treated alike: the user
  // is told the table can only be consulted.
  if (!w || w->TelaCadastro.empty()) {
    DlgWarOk("Tabela padrão. Não é permitido cadastrar, apenas consultar!");
    return false;
  }
  wCarregador->CarregaForm(w->TelaCadastro, this);
  return true;
}

bool TEdit_Codigo_Search_YK::ChamaConsulta() {
  const TPesquisaCodigoYK* w = PesquisaDoTipo(TipoCodigoYK());
  // Unlike ChamaCadastro, this passes silently over a type without a screen.
  if (!w || w->TelaConsulta.empty()) return false;
  auto wCarregador = std::make_unique<TPackages_Padrao_KVT>(this);
  if (w->CampoChaveConsulta.empty())
    wCarregador->CarregaForm(w->TelaConsulta, this);
  else
    wCarregador->CarregaFormParams(w->TelaConsulta, w->CampoChaveConsulta, this);
  return true;
}

std::string TEdit_Codigo_Search_YK::GetCampoCadastro() {
  const TPesquisaCodigoYK* w = PesquisaDoTipo(TipoCodigoYK());
  // CampoCadastro serves only as a yes or no: the answer is the edit's own name, not a field name
  // from the table.
  return w && w->CampoCadastro ? Name() : std::string();
}

bool TEdit_Codigo_Search_YK::UtilizaFormGridSelect() {
  switch (TipoCodigoYK()) {
    case tcMovimentoEntrada: case tcMovimentoSaida: case tcMovimentoServico: case tcMovimentoServicoProcRef:
    case tcLancDemDocProcRef: case tcLanReducaoZProcRef: case tcMovimentoSaidaProcRef: case tcMovimentoEntradaProcRef:
      return true;
    default:
      return false;
  }
}

bool TEdit_Codigo_Search_YK::GetFormGridSelect() {
  // The owner decides which types count. On this screen only the ProcRef types have a selection
  // screen, elsewhere only the plain ones, so a type of the other set leaves wTela empty and opens
  // nothing.
  const bool wTelaProcRef = Owner() && Owner()->ClassNameIs("TfrLancamentoProcRefC890");
  std::string wTela;
  std::vector<TObjetoTela> wObjetos;
  if (!wTelaProcRef) {
    switch (TipoCodigoYK()) {
      case tcMovimentoEntrada: case tcMovimentoSaida: case tcMovimentoServico: case tcLancDemDoc:
        // The screen fills the edit's selection (SetSelecionados).
        wTela = "TfrConsultaLancamentosBaixa";
        wObjetos = {TObjetoTela(Owner()), TObjetoTela(static_cast<TComponent*>(this))};
        break;
      default: break;
    }
  } else {
    switch (TipoCodigoYK()) {
      case tcMovimentoServicoProcRef: wTela = "TfrConsultaSelecaoServico"; break;
      case tcLancDemDocProcRef: wTela = "TfrConsultaSelecaoDemaisDocs"; break;
      case tcLanReducaoZProcRef: wTela = "TfrConsultaSelecaoReducaoZ"; break;
      case tcMovimentoSaidaProcRef: wTela = "TfrConsultaSelecaoSaida"; break;
      case tcMovimentoEntradaProcRef: wTela = "TfrConsultaSelecaoEntrada"; break;
      default: break;
    }
    // These screens receive only the edit, whereas TfrConsultaLancamentosBaixa also receives the
    // edit's owner.
    wObjetos = {TObjetoTela(static_cast<TComponent*>(this))};
  }
  if (!wTela.empty()) {
    TPackagesUtil::CarregaFormParamsObj(wTela, this, wObjetos);
    // The screen has run to its end: the selection it left is the edit's.
    SetMultiplaSelecao(!Selecionados().empty());
    if (MultiplaSelecao()) {
      SetPanelMultSelect();
      // A selected set takes the place of a single code, so the text is emptied.
      SetText("");
    }
    if (CanFocus()) SetFocus();
  }
  EsperaFecharTela();
  if (!Selecionados().empty()) Clear();
  return true;
}

// ---- multi-selection

void TEdit_Codigo_Search_YK::SetPanelMultSelect() {
  TEdit_Codigo_Search_Padrao_YK::SetPanelMultSelect();
  // Without a panel there is nothing to caption; a type not listed below keeps the caption the
  // base gave.
  if (!Panel()) return;
  switch (TipoCodigoYK()) {
    case tcMovimentoEntrada: case tcMovimentoSaida: case tcMovimentoServico: case tcLanReducaoZ: case tcLancDemDoc:
      Panel()->SetCaption("Notas selecionadas");
      break;
    case tcTabCodAjuste: Panel()->SetCaption("Códigos ajuste selecionados"); break;
    case tcTipoOPDemDoc: Panel()->SetCaption("Indicadores de operação selecionados"); break;
    case tcCadTipoDemDoc: Panel()->SetCaption("Tipos de documento selecionados"); break;
    case tcEmpImobiliarios: Panel()->SetCaption("Empreendimentos selecionados"); break;
    default: break;
  }
}

void TEdit_Codigo_Search_YK::CriaDaoSelect() {
  // Only this type gets a selection dao here. For the others FDaoSelect stays as it was, possibly
  // null, which is why the methods below test it before use.
  if (TipoCodigoYK() == tcTabCodAjuste) SetDaoSelect(TOKA_BASE_TTABCODAJUMGR::CreateMGR(this, false));
}

void TEdit_Codigo_Search_YK::LoadListaObjetos() {
  TEdit_Codigo_Search_Padrao_YK::LoadListaObjetos();
  // A selection reference of 0 is replaced by GetRefMicro(); one already set is kept.
  if (ReferenciaSelecao() == 0) SetReferenciaSelecao(GetRefMicro());
  if (TipoCodigoYK() != tcTabCodAjuste) return;
  if (!FDaoSelect) CriaDaoSelect();
  // SetDaoSelect accepts any TDAOFactory, so the class is checked first; a dao of another class is
  // left unloaded.
  if (auto* w = dynamic_cast<TOKA_BASE_TTABCODAJUMGR*>(FDaoSelect))
    w->Select_LoadDaoSelect(GetSQLMultiSelectString("tt.BDCODAJU"));
}

void TEdit_Codigo_Search_YK::LoadAllListaObjetos(int prCodigo) {
  // A positive code loads the list even when multi-selection is off; without one, that setting
  // decides.
  if (prCodigo > 0) {
    LoadListaObjetos();
    return;
  }
  if (!AceitaMultiSelecao()) return;
  if (!FDaoSelect) CriaDaoSelect();
  LoadListaObjetos();
}

bool TEdit_Codigo_Search_YK::LoadAllListaObjectos() {
  // A missing dao counts as no selection. One row with a blank text still gives true; a second row
  // or a typed text gives false.
  return (!FDaoSelect || FDaoSelect->RecordCount() <= 1) && Trim(Text()).empty();
}

void TEdit_Codigo_Search_YK::LimpaListaObjetos() {
  TEdit_Codigo_Search_Padrao_YK::LimpaListaObjetos();
  if (!FDaoSelect) return;
  // The table's structure without rows.
  TTextoSQL w("select * from ");
  w.Identificador(FDaoSelect->GetTableNamePhysicist()) << " where 1 = 0";
  FDaoSelect->CommandText(w.Texto());
}

void TEdit_Codigo_Search_YK::SetConsultaDAO(std::string& prCaption) {
  TEdit_Codigo_Search_Padrao_YK::SetConsultaDAO(prCaption);
  // Runs after the base, so that for the types it knows its caption and listing replace the ones
  // set there.
  ListagemMultiSelecao(prCaption);
  auto* wSelecoes = TDAOFactory::Create(this, "dmKVTConsulta", "tbNomeSelecao", "TSELECOESEMP", 0, tpTable, "");
  SetDaoSelecoesSalvas(wSelecoes);
  wSelecoes->CommandText(TSalvaEmpSelecaoMGR::SelecoesSalvas(TipoCodigoYK()).Texto());
}

void TEdit_Codigo_Search_YK::ListagemMultiSelecao(std::string& prCaption) {
  TDAOFactory* wDao = nullptr;
  TTextoSQL w;
  switch (TipoCodigoYK()) {
    case tcTabCodAjuste: {
      wDao = TOKA_BASE_TTABCODAJUMGR::CreateMGR(this, false);
      w << "select BDCODAJU as \"Código\", BDCODAJUPAD || ' - ' || BDDESCAJU as \"Nome\" from OKA_BASE_TTABCODAJU";
      // A filled master narrows the list to its state: BDCODUF 24 gives "where BDCODUF = 24",
      // while a master without a row or with state 0 lists the codes that have no state. With no
      // master, a blank one or one without a dao, all states are listed, except on the screen
      // tested below.
      if (EditMaster() && !Trim(EditMaster()->Text()).empty() && EditMaster()->GetDaoFactory()) {
        TDAOFactory* m = EditMaster()->GetDaoFactory();
        if (m->IsEmpty() || TDAOFactory::CampoInteiro(m, "BDCODUF") == 0) w << " where BDCODUF is null";
        else w << " where BDCODUF = " << TDAOFactory::CampoInteiro(m, "BDCODUF");
      } else if (ClasseDoDono(this) == "TFRCADPLANOACOESDRCST") {
        w << " where BDCODUF = 24";
      }
      w << " order by 2";
      prCaption = "Seleção de código de ajuste";
      break;
    }
    case tcTabAjusteICMS: {
      wDao = TOKA_BASE_TTABAJUICMSMGR::CreateMGR(this, false);
      int wUF = 0;
      const int wEmpresa = EditMaster() ? EditMaster()->GetCodigo() : 0;
      if (wEmpresa > 0) {
        TTextoSQL e("select BDCODUF from SP_CONSULTAEMPRESAS(");
        e << GetRefMicro() << ", " << wEmpresa << ", null)";
        // wDao serves twice: here it reads the company's state, and at the end of the method the
        // listing replaces this statement. When there is no company, the query is skipped and wUF
        // stays 0.
        wDao->CommandText(e.Texto());
        wUF = TDAOFactory::CampoInteiro(wDao, "BDCODUF");
      }
      // Without the company's state there is nothing to list.
      w << "select BDCODAJUICMS as \"Código\", BDCODAJUPAD || ' - ' || BDDESCAJU as \"Nome\" from OKA_BASE_TTABAJUICMS"
           " where BDCODUF = "
        << wUF << " order by 2";
      prCaption = "Seleção de código de ajuste de ICMS";
      break;
    }
    case tcTipoOPDemDoc:
      wDao = TOKA_BASE_TAB_TIPO_OPERACAOMGR::CreateMgr(this, false);
      w << "select BDIND_OPER as \"Código\", BDDESCRICAO as \"Descrição\", BDINDICADOR as \"Indicador\""
           " from OKA_BASE_TAB_TIPO_OPERACAO";
      prCaption = "Seleção do tipo de operação";
      break;
    case tcCadTipoDemDoc:
      wDao = TOKA_BASE_TCADTIPODEMDOCMGR::CreateMgr(this, false);
      w << "select bdCODTIPODOC as \"Código\", bdDESCRICAO as \"Descrição\" from OKA_BASE_TCADTIPODEMDOC";
      prCaption = "Consulta de tipos de documentos";
      break;
    case tcUFGiaImplementada:
      wDao = TUfMGR::CreateMgr(this, false);
      // One list of states with the whole declaration as everywhere: the configured states and, on
      // the state-guide screen, the states whose guides are implemented; never state 7.
      w << "select distinct q.BDCODUF as \"Código\", u.BDDESCUF as \"Nome\" from (select BDCODUF from OKA_BASE_TCONFQUF";
      if (Owner() && Owner()->ClassName() == "TfrProcessoGuiasEstaduaisPadrao")
        w << " union select BDCODUF from TUF where BDCODUF in (5, 6, 9, 10, 12, 13, 15, 16, 23)";
      // The exclusion stands outside the union and so covers both sources. Distinct folds repeated
      // configuration rows of a state into one, and the join drops codes that TUF does not have.
      w << ") q join TUF u on u.BDCODUF = q.BDCODUF where q.BDCODUF <> 7 order by 1";
      prCaption = "Seleção de estados GIA";
      break;
    case tcEmpImobiliarios: {
      wDao = TSQLMGR::CreateMgr(this);
      const int wEmpresa = EditMaster() ? EditMaster()->GetCodigo() : 0;
      // Without the company there is nothing to list.
      w << "select BDCODEMPREENDIMENTO as \"Código\", BDNOMEEMPRE as \"Descrição\" from OKA_EMP_TCADEMPREENDIMENTO"
           " where BDCODEMP = "
        << wEmpresa << " order by BDCODEMPREENDIMENTO";
      prCaption = "Seleção de empreendimentos";
      break;
    }
    default:
      // Returns before any dao is handed over, so the remaining types keep the base's listing and
      // caption.
      return;
  }
  // The cases that reach this point have all set wDao, so it is used without a null test; a new
  // case must set it too.
  SetConsultaDAOObjeto(wDao);
  wDao->CommandText(w.Texto());
}

// ---- kinds table

const TPesquisaCodigoYK* TEdit_Codigo_Search_YK::PesquisaDoTipo(TTypeCodeYK prTipo) {
  auto& t = Tabela();
  // The lock covers only the lookup. std::map does not move its entries, so the returned pointer
  // stays valid while other types are added or removed, and ends with the removal of its own type.
  std::lock_guard<std::mutex> wTrava(t.FTrava);
  auto i = t.FTipos.find(prTipo);
  return i == t.FTipos.end() ? nullptr : &i->second;
}

void TEdit_Codigo_Search_YK::RegistraPesquisa(TTypeCodeYK prTipo, TPesquisaCodigoYK prPesquisa) {
  auto& t = Tabela();
  std::lock_guard<std::mutex> wTrava(t.FTrava);
  // Replaces an entry already there, a built-in one included; for a new type, operator[] first
  // creates an empty one.
  t.FTipos[prTipo] = std::move(prPesquisa);
}

void TEdit_Codigo_Search_YK::RemovePesquisa(TTypeCodeYK prTipo) {
  auto& t = Tabela();
  std::lock_guard<std::mutex> wTrava(t.FTrava);
  // Erasing an absent type does nothing. Once a type is removed, F9 opens nothing for it and F4
  // reports a consult-only table, unless it is a quadro type, whose registration does not depend
  // on the table.
  t.FTipos.erase(prTipo);
}

}  // namespace escrita
