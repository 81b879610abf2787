#pragma once
// The code-search edit of the framework: an edit holding a code of one kind (the application's
// code-kind number), with a description panel, a master edit (usually the company's) and master
// controls (the controls whose values restrict what the search offers: the CSTs of a line restrict
// its natures of revenue, for example), an inconsistency mark, multiple selection and the
// data-access object of its last lookup. Masters and panels are handed, not owned; one freed before
// the edit is forgotten. The query object, the consultation listing and the saved-selection object
// are owned by the edit.

#include <functional>
#include <string>
#include <vector>

#include "platform/kvt/controles/EditsMaster.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TDAOFactory;
class TPanel;
class TLabel;

// Framework code types that tell the managers what the code of an edit is (a company, a state, a
// code of the ICMS CST registry).
enum TTypeCode : int { tcNenhum, tcEmpresas, tcUf, tcCSTICMS };

// Why a search runs: none under way, the edit's own search, a search asked through the query
// object (GetDaoFactory), which the keys that leave the edit without a search never suppress.
enum TEstaNoSearch : int { ltNenhumSearch, ltSearch, ltSearchDaoFactory };

class TEdit_Codigo_Search_KVT : public TEdit {
  KVT_CLASS(TEdit_Codigo_Search_KVT, TEdit)

public:
  explicit TEdit_Codigo_Search_KVT(TComponent* prOwner);
  ~TEdit_Codigo_Search_KVT() override;

  // The kind of code the edit holds (the ordinal of the application's code-kind enumeration).
  int TipoCodigo() const { return FTipoCodigo; }
  void SetTipoCodigo(int prTipo) { FTipoCodigo = prTipo; }

  // The framework's code type of the edit.
  TTypeCode GetCodeType() const { return FCodeType; }
  void SetCodeType(TTypeCode prTipo) { FCodeType = prTipo; }

  // The code typed, as an integer: 0 when the trimmed text is not a whole number.
  int GetCodigo() const;
  int Codigo() const { return GetCodigo(); }
  int ValorInteger() const { return GetCodigo(); }
  std::string getCodigoStr() const;
  // The code typed, Null when the trimmed text is empty or not a whole number.
  Variant Valor() const;
  void SetValor(int prValor);

  // Whether an empty edit is acceptable when the user leaves it.
  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

  // ---- Search ----
  // The base search: runs OnSearch (the host's reload of the code's description and data) when
  // set. Descendants look the code up.
  virtual void Search() { ExecutaSearch(); }
  void ExecutaSearch();
  std::function<void(TEdit_Codigo_Search_KVT&)> OnSearch;
  TEstaNoSearch EstaNoSearch() const { return FEstaNoSearch; }

  // The query object: the data-access object the last lookup left on the found row. Read through
  // GetDaoFactory, a typed code that was not looked up yet (the edit was left without a search) is
  // looked up first, as a search through the query object. Owned by the edit.
  TDAOFactory* GetDaoFactory();
  TDAOFactory* DaoFactoryAtual() const { return FDaoFactory; }
  void SetDaoFactory(TDAOFactory* prDao);

  // Marks the edit inconsistent, showing prMensagem as an information when given; a new text
  // clears the mark.
  void pInconsistencia(const std::string& prMensagem = "");
  bool GetInconsistente() const { return FInconsistencia; }
  void SetInconsistente(bool prValor) { FInconsistencia = prValor; }

  // The last key that left the edit (Escape, Shift+Tab, Up arrow) and F9; a new text clears them.
  bool TeclouEsc() const { return FTeclouEsc; }
  bool TeclouShiftTab() const { return FTeclouShiftTab; }
  bool TeclouSetaParaCima() const { return FTeclouSetaParaCima; }
  bool TeclouF9() const { return FTeclouF9; }
  // Handler of grids that edit codes in place (the application's edit decides when it runs).
  TKeyEvent OnKeyDownGrid;

  // ---- Panels and label (handed by the screen) ----
  TPanel* Panel() const { return FPanel; }
  void SetPanel(TPanel* prPanel);
  TPanel* PanelAdicional() const { return FPanelAdicional; }
  void SetPanelAdicional(TPanel* prPanel);
  TLabel* Label() const { return FLabel; }
  void SetLabel(TLabel* prLabel);
  // The field whose value a consultation returns to the edit ("": the code).
  const std::string& CampoRetornarConsulta() const { return FCampoRetornarConsulta; }
  void SetCampoRetornarConsulta(const std::string& prCampo) { FCampoRetornarConsulta = prCampo; }

  // ---- Multiple selection ----
  // With multiple selection the edit keeps a list of chosen codes; without it the list is the
  // code typed (when above 0).
  bool MultiplaSelecao() const { return FMultiplaSelecao; }
  void SetMultiplaSelecao(bool prValor) { FMultiplaSelecao = prValor; }
  bool AceitaMultiSelecao() const { return FMultiplaSelecao; }
  void SetAceitaMultiSelecao(bool prValor) { FMultiplaSelecao = prValor; }
  void SetSelecionados(std::vector<int> prCodigos) { FSelecionados = std::move(prCodigos); }
  // The chosen codes kept, whether the edit is in multiple selection or not.
  const std::vector<int>& Selecionados() const { return FSelecionados; }
  std::vector<int> GetListaSelecionados() const;
  // The condition that keeps the selected codes on prCampo ("prCampo in (1, 2)"; over 1,000 codes,
  // lists of 1,000 joined by "or", in parentheses); one nothing meets when none is selected.
  TTextoSQL GetSQLMultiSelectString(const std::string& prCampo) const;
  // The reference month of the selection data (0: not set).
  int ReferenciaSelecao() const { return FReferenciaSelecao; }
  void SetReferenciaSelecao(int prReferencia) { FReferenciaSelecao = prReferencia; }
  // The reference month of the edit: the selection's, else the host's current one.
  int getCompetencia() const;

  // Hooks of the multi-selection screen. The base: loading keeps the chosen codes, clearing drops
  // them, the panel shows how many are chosen, the listing has no data of its own.
  virtual void LimpaListaObjetos();
  virtual void LoadListaObjetos();
  virtual void LoadAllListaObjetos(int prCodigo);
  virtual bool LoadAllListaObjectos();
  virtual void SetPanelMultSelect();
  virtual void SetConsultaDAO(std::string& prCaption);
  // The listing of the multi-selection screen and its saved selections (owned).
  TDAOFactory* ConsultaDAO() const { return FConsultaDAO; }
  void SetConsultaDAOObjeto(TDAOFactory* prDao);
  TDAOFactory* DaoSelecoesSalvas() const { return FDaoSelecoesSalvas; }
  void SetDaoSelecoesSalvas(TDAOFactory* prDao);

  // Accepting codes that are not registered.
  bool AceitaNaoCadastrado() const { return FAceitaNaoCadastrado; }
  void SetAceitaNaoCadastrado(bool prValor) { FAceitaNaoCadastrado = prValor; }

  // ---- Plans the account searches of the edit use (on-line plan, chart of accounts, history plan) ----
  void SetCodigoPlanoOnline(int prCodigo) { FCodigoPlanoOnline = prCodigo; }
  int GetCodigoPlanoOnline() const { return FCodigoPlanoOnline; }
  void SetCodigoPlanoContas(int prCodigo) { FCodigoPlanoContas = prCodigo; }
  int GetCodigoPlanoContas() const { return FCodigoPlanoContas; }
  // The chart of accounts of an account edit: the one of its plan edit (its first master, when
  // that is a code-search edit), else its own.
  int GetCodigoPlanoContasMestre() const;
  void SetCodigoPlanoHistoricos(int prCodigo) { FCodigoPlanoHistoricos = prCodigo; }
  int GetCodigoPlanoHistoricos() const { return FCodigoPlanoHistoricos; }

  // ---- Linked objects ----
  // The second linked edit (the edit holding the company on screens that have one besides the
  // master edit) and the object list a screen hands to the edit; handed, forgotten when freed.
  TCustomEdit* EditVinculado2() const { return FEditVinculado2; }
  void SetEditVinculado2(TCustomEdit* prEdit);
  const std::vector<TComponent*>& ListaObjetos() const { return FListaObjetos; }
  void SetListaObjetos(const std::vector<TComponent*>& prObjetos);

  // ---- Master edit and master controls ----
  TEdit_Codigo_Search_KVT* EditMaster() const { return FEditMaster; }
  void SetEditMaster(TEdit_Codigo_Search_KVT* prEdit);
  // The master controls (EditsMaster): each with the column it filters, its comparison and type.
  TCollectionItemsMultMaster& AddEditsMaster(TControl* prControl);
  const TEditsMaster& EditsMaster() const { return FEditsMaster; }
  TTextoSQL GetSQLEditsMaster(TTipoSQLEditsMaster prTipo = tsNenhum) const { return FEditsMaster.GetSQLEditsMaster(prTipo); }
  void AddMasterControl(TControl* prControl) { AddEditsMaster(prControl); }
  void ClearMasterControls();
  int MasterControlCount() const { return FEditsMaster.Count(); }
  bool TemMasterControls() const { return !FEditsMaster.Vazio(); }
  TControl* MasterControl(int prIndex) const { return FEditsMaster.Items(prIndex).EditMaster; }
  // The text of the master control prIndex (an edit or a combo box; other controls give "").
  std::string GetTextoMaster(int prIndex) const { return FEditsMaster.Items(prIndex).GetTexto(); }

  // Sets the key flags; F4 and F9 (the registration and consultation commands) are the
  // application's.
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  void Change() override;
  // A master control is forgotten (freed or dropped); descendants forget it too.
  virtual void MasterRemovido(TControl*) {}
  void SetEstaNoSearch(TEstaNoSearch prValor) { FEstaNoSearch = prValor; }
  // The text of the last lookup through Search (GetDaoFactory looks up a different text again).
  void SetTextoPesquisado(const std::string& prTexto) {
    FTextoPesquisado = prTexto;
    FPesquisou = true;
  }

private:
  int FTipoCodigo = 0;
  TTypeCode FCodeType = tcNenhum;
  TEditsMaster FEditsMaster;
  TEdit_Codigo_Search_KVT* FEditMaster = nullptr;
  TCustomEdit* FEditVinculado2 = nullptr;
  std::vector<TComponent*> FListaObjetos;
  bool FMultiplaSelecao = false;
  std::vector<int> FSelecionados;
  int FReferenciaSelecao = 0;
  bool FAceitaNaoCadastrado = false;
  bool FAceitaVazio = true;
  bool FInconsistencia = false;
  bool FTeclouEsc = false;
  bool FTeclouShiftTab = false;
  bool FTeclouSetaParaCima = false;
  bool FTeclouF9 = false;
  TEstaNoSearch FEstaNoSearch = ltNenhumSearch;
  std::string FTextoPesquisado;
  bool FPesquisou = false;
  TPanel* FPanel = nullptr;
  TPanel* FPanelAdicional = nullptr;
  TLabel* FLabel = nullptr;
  std::string FCampoRetornarConsulta;
  TDAOFactory* FDaoFactory = nullptr;        // owned (a component of the edit)
  TDAOFactory* FConsultaDAO = nullptr;       // owned
  TDAOFactory* FDaoSelecoesSalvas = nullptr; // owned
  int FCodigoPlanoOnline = 0;
  int FCodigoPlanoContas = 0;
  int FCodigoPlanoHistoricos = 0;

};

}  // namespace escrita
