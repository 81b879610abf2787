#pragma once
// The module's code-search edit: an edit holding a registry code of one kind (TTypeCodeYK). The kind
// decides the incremental search list that opens while the user types, how a typed code is looked
// up (the object and statement run, the description shown in the edit's panels, the message of a
// code that is not registered), the data of the multi-selection screen and which host screens the
// registration (F4) and consultation (F9) commands open. Kinds are described in a table
// (uEdit_Codigo_Search_YKTipos.cpp); a kind without a description is a plain code edit.
//
// Units: life cycle, keys and multi-selection here (uEdit_Codigo_Search_YK.cpp), the search list
// and its callbacks (uEdit_Codigo_Search_YKLista.cpp), the search by type
// (uEdit_Codigo_Search_YKPesquisa.cpp).

#include <functional>
#include <memory>
#include <string>

#include "core/uYKTypes.h"
#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/kvt/controles/SearchComponent.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "ui/controls/uEdit_Codigo_Search_Padrao_YK.h"

namespace escrita {

class TDAOFactory;
class TPanel;
class TSimplesNacional;
class TCONF_CONTAS_ONLINEMGR;
class TEdit_Codigo_Search_YK;

// The events of the search: the edit and its inconsistency mark, which a handler may change.
using TOnBeforeSearch = std::function<void(TComponent* prSender, bool& prSetarInconsistencia)>;
using TOnAfterSearch = std::function<void(TComponent* prSender, bool& prSetarInconsistencia)>;
// A text asked of the screen (the reference handed to the search lists).
using TReferencia = std::function<std::string()>;

// The object a lookup runs its statement on: a plain data-access object bound to the registry
// table (Q), the registry's manager (M) or the framework's SQL manager (S).
enum TObjetoPesquisaYK : int { opNenhum, opQ, opM, opS };

// How the edit sets up its list and looks up a code of one kind.
struct TPesquisaCodigoYK {
  // ---- the lookup ----
  TObjetoPesquisaYK Objeto = opNenhum;
  std::string Tabela;                  // registry table
  std::string Modulo = "dmYKConsulta";  // data module of a plain object
  std::string DataSet;                 // dataset of a plain object ("": "tb" + table)
  std::function<TDAOFactory*(TComponent* prOwner)> CriaGerente;  // the manager (M)
  // A new object on every search, put in place of the previous one (all owned by the edit).
  bool NovoObjetoPorPesquisa = false;
  std::string CampoChave;              // the key column, compared with the typed code
  std::string Campos = "*";            // columns read (program text)
  std::string CondicoesExtras;         // further conditions after the key's (program text)
  bool Masters = false;                // the master controls' conditions follow the key's
  // The condition of the keys chosen in multi-selection (WhereSqlMultiSelecaoChaves) follows the
  // masters' when the screen gave one.
  bool ChavesMultiSelecao = false;
  // Columns shown in the description panel and in the additional panel ("": nothing).
  std::string CampoDescricao;
  std::string CampoDescricaoAdicional;
  // A description composed from the row found, shown instead of CampoDescricao.
  std::function<std::string(TDAOFactory& prDao)> Descreve;
  // Shown when no row is found and the edit does not accept codes that are not registered
  // (always: whatever the edit accepts).
  std::string Mensagem;
  bool Sempre = false;
  // The kind is looked up also for an empty edit (or 0), with the code 0.
  bool PesquisaVazio = false;
  // A quadro: a title quadro (bdtipo 0) found is refused as well (unless codes not registered are
  // accepted).
  bool TituloDeGrupo = false;
  // A statement of the kind's own instead of the standard one (the code goes in as a number).
  std::function<TTextoSQL(const TEdit_Codigo_Search_YK& prEdit, int prCodigo)> Consulta;
  // The manager's own selection of the code instead of a statement (M).
  std::function<void(TEdit_Codigo_Search_YK& prEdit, TDAOFactory& prDao, int prCodigo)> Seleciona;
  // The kind's own judgement of what was found instead of the standard one (panels, messages). It
  // runs after the panels were cleared; prAchou: the object holds a row.
  std::function<void(TEdit_Codigo_Search_YK& prEdit, TDAOFactory& prDao, bool prAchou)> Julga;
  // ---- the search list ----
  // Sets the list up (table text, fields, callbacks); none: the kind has no list.
  std::function<void(TEdit_Codigo_Search_YK& prEdit, TSearchComponent& prLista)> Lista;
  // The list is kept as it is, without the edit's reference handler.
  bool ListaDireta = false;
  // ---- host screens of the registration and consultation commands ("": none) ----
  std::string TelaCadastro;
  std::string TelaConsulta;
  // The column the consultation screen returns ("": the code).
  std::string CampoChaveConsulta;
  // The registration command answers the edit's name as its field (GetCampoCadastro).
  bool CampoCadastro = false;

  bool TemPesquisa() const { return Objeto != opNenhum || static_cast<bool>(Consulta) || static_cast<bool>(Seleciona); }
};

class TEdit_Codigo_Search_YK : public TEdit_Codigo_Search_Padrao_YK, public IEditCodigoPesquisa {
  KVT_CLASS(TEdit_Codigo_Search_YK, TEdit_Codigo_Search_Padrao_YK)

public:
  explicit TEdit_Codigo_Search_YK(TComponent* prOwner);
  ~TEdit_Codigo_Search_YK() override;

  // ---- kind and plain properties ----
  TTypeCodeYK TipoCodigoYK() const { return static_cast<TTypeCodeYK>(TipoCodigo()); }
  // tcNenhum_Codigo drops the master edit and the master controls, empties the consultation's
  // return field and the label; tcLanDIMEGERDEBESP and tcChaveGareSP make a consultation return
  // their key column and relabel the edit.
  void SetTipoCodigoYK(TTypeCodeYK prTipo);

  // Fiscal document model given by the screen (read by lookups that depend on it).
  int ModeloNF() const { return FModeloNF; }
  void SetModeloNF(int prModelo) { FModeloNF = prModelo; }

  void SetOnBeforeSearch(TOnBeforeSearch prEvento) { FOnBeforeSearch = std::move(prEvento); }
  void SetOnAfterSearch(TOnAfterSearch prEvento) { FOnAfterSearch = std::move(prEvento); }
  void SetOnGetReferencia(TReferencia prEvento) { FOnGetReferencia = std::move(prEvento); }
  const TReferencia& OnGetReferencia() const { return FOnGetReferencia; }

  // The data of the selected codes in multi-selection. The edit takes a handed object over: the
  // one it held is freed (unless it is the same), one freed elsewhere first is forgotten.
  TDAOFactory* DaoSelect() const { return FDaoSelect; }
  void SetDaoSelect(TDAOFactory* prDao);
  // The condition the screen builds of the keys chosen in multi-selection (beginning with its
  // connective), which the lookups of kinds marked ChavesMultiSelecao add to theirs; empty: none.
  const TTextoSQL& WhereSqlMultiSelecaoChaves() const { return FWhereSqlMultiSelecaoChaves; }
  void SetWhereSqlMultiSelecaoChaves(TTextoSQL prCondicao) { FWhereSqlMultiSelecaoChaves = std::move(prCondicao); }
  // The company's Simples Nacional activities, read by lookups. The edit takes a handed holder
  // over and frees the one it held.
  TSimplesNacional* SimplesNacional() const { return FSimplesNacional.get(); }
  void SetSimplesNacional(TSimplesNacional* prSimples);
  // The on-line account configuration reader of the account lists (nullptr until first used).
  TCONF_CONTAS_ONLINEMGR* CONF_CONTAS_ONLINEMGR() const { return FCONF_CONTAS_ONLINEMGR; }

  // ---- search list ----
  TSearchComponent* SearchComponent() const { return FSearchComponent; }
  // Keeps the list (freeing the one held before) and hands it the edit's reference handler.
  void SetSearchComponent(TSearchComponent* prLista);
  // Builds the list of the current kind when none exists (nothing for kinds without a list).
  virtual void CreateSearchComponent();
  // Frees the list, unless the edit is inconsistent.
  virtual void FinalizaSearchComponent();
  // Builds the list again, so that a new kind or new masters take effect.
  void CreateSearchComponenteAposCreateComponente();
  // Callbacks of the list (also used by the lookups): the kind's extra condition (beginning with
  // its connective), its joins, the account restriction.
  std::string getSearchWhere();
  std::string getSearchJoins();
  std::string getSearchAuxSelect();
  // Spelled queries: complete statements for the typed text (its last character dropped).
  std::string fConsultaSoletradaEnt(const std::string& prDigitado, const std::string& prReferencia);
  std::string fConsultaSoletradaSaiSer(const std::string& prDigitado, const std::string& prReferencia);
  std::string GetConsultaSoletradaGareSP(const std::string& prDigitado, const std::string& prReferencia);
  // The fields of the apportionment lists: by the frame the edit sits on, or by the direction of
  // the nature of operation in the second master control (an incoming one lists credit first).
  void ListaRateio(TSearchComponent& prLista);
  // What the other-documents apportionment list is read for, from the form that holds the edit's
  // frame: the on-line item i, the classifications c and c2 (by the payment condition "cbCONDPGTO"
  // and the operation indicator "edIND_OPER") and the document type ("edCODTIPODOC"). False when a
  // control is missing or a text is not a whole number: the list then offers nothing.
  struct TParametrosRateioDemaisDoc {
    int Item = 0;
    std::string Classificacao;
    std::string Classificacao2;
    int TipoDocumento = 0;
  };
  bool ParametrosRateioDemaisDoc(TParametrosRateioDemaisDoc& prParametros) const;

  // ---- search by type ----
  // The common path: suppressed after Escape, Shift+Tab or the Up arrow (unless asked through the
  // query object), clears the panels, shows the multi-selection caption, stops on an empty text or
  // 0, raises OnBeforeSearch, runs the kind's lookup, raises OnAfterSearch. Database errors leave
  // as exceptions (OnAfterSearch is then not raised).
  void Search() override;

  // ---- registration and consultation commands ----
  // Opens the kind's registration screen with the edit as the only object (true). The quadro
  // types' screen opens only for the user with code 1 (nothing for the others); a kind without a
  // registration screen shows "Tabela padrão. Não é permitido cadastrar, apenas consultar!".
  virtual bool ChamaCadastro();
  // Opens the kind's consultation screen with the edit (true), asking it for the kind's return
  // column where it has one; nothing (false) for a kind without one.
  virtual bool ChamaConsulta();
  virtual bool ChamaConsultaFiltrada() { return ChamaConsulta(); }
  virtual bool ChamaConsultaGeral() { return ChamaConsulta(); }
  // The edit's name for a kind with screens whose registration positions on a field; "" otherwise.
  std::string GetCampoCadastro() override;
  // True for the entry kinds whose selection is made in a grid screen.
  virtual bool UtilizaFormGridSelect();
  // Opens the grid selection screen of the kind (entries of every kind from an ordinary screen,
  // or the entries of a process-reference screen) and, after it, takes the selection: two or more
  // chosen entries put the edit in multiple selection with the selection's caption and no text.
  // True.
  bool GetFormGridSelect() override;

  // ---- multi-selection ----
  virtual void CriaDaoSelect();
  void LimpaListaObjetos() override;
  void LoadListaObjetos() override;
  void LoadAllListaObjetos(int prCodigo) override;
  bool LoadAllListaObjectos() override;
  void SetPanelMultSelect() override;
  void SetConsultaDAO(std::string& prCaption) override;

  // ---- kinds table ----
  // The description of a kind (nullptr: none), and the registration of a further one (a host or a
  // test may describe a kind; a new description replaces the one of the same kind).
  static const TPesquisaCodigoYK* PesquisaDoTipo(TTypeCodeYK prTipo);
  static void RegistraPesquisa(TTypeCodeYK prTipo, TPesquisaCodigoYK prPesquisa);
  static void RemovePesquisa(TTypeCodeYK prTipo);

  // The framework's keys, then every key but the function and movement keys goes to the list (the
  // numeric keypad as the characters it types), then, on this very class only, OnKeyDownGrid.
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  void DoEnter() override;
  void DoExit() override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  void MasterRemovido(TControl* prControl) override;

private:
  // The standard lookup of a kind (step 7 of the search).
  void PesquisaPadrao(const TPesquisaCodigoYK& prTipo);
  TDAOFactory* ObjetoDaPesquisa(const TPesquisaCodigoYK& prTipo);
  void MostraDescricao(const std::string& prDescricao, const std::string& prAdicional);
  std::string RestricaoContasRateio();
  // The multi-selection listings of the six kinds that have one.
  void ListagemMultiSelecao(std::string& prCaption);
  // Waits until the screen opened closes (at once: screens run to their end when opened).
  void EsperaFecharTela() {}

  TSearchComponent* FSearchComponent = nullptr;  // owned
  // The kind whose lookup created the query object: another kind makes its own.
  int FTipoDoObjeto = -1;
  int FModeloNF = 0;
  TOnBeforeSearch FOnBeforeSearch;
  TOnAfterSearch FOnAfterSearch;
  TDAOFactory* FDaoSelect = nullptr;  // owned
  TTextoSQL FWhereSqlMultiSelecaoChaves;
  TReferencia FOnGetReferencia;
  std::unique_ptr<TSimplesNacional> FSimplesNacional;
  TCONF_CONTAS_ONLINEMGR* FCONF_CONTAS_ONLINEMGR = nullptr;  // owned (a component of the edit)
};

}  // namespace escrita
