#pragma once
// The framework's import review screens, as stand-ins without a screen: a tree of groups of staged
// rows ("Lançamentos de entrada", "Produtos" ...), a grid of the selected group's headers and, in
// the screen with items, a second grid of their detail rows linked to the header grid. The review
// utility confirms the import. The stand-ins keep what a screen would show (the selected group, the
// detail grid's link and order, what is enabled) and record the confirmations asked.

#include <string>
#include <vector>

#include "platform/kvt/controles/DBGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace escrita {

class TDAOFactory;
class TEdit_Codigo_Search_KVT;
class TUtilImportacao_Padrao_Treeview;

// A group of the tree: its caption, the data-access object of its staged headers and that of their
// detail rows (either may be absent).
struct TNoGrupoImportacao {
  std::string Text;
  TDAOFactory* DAO = nullptr;
  TDAOFactory* DAODetalhe = nullptr;
};

class TfrImportacao_Padrao_TreeView_KVT : public TForm {
  KVT_CLASS(TfrImportacao_Padrao_TreeView_KVT, TForm)

public:
  explicit TfrImportacao_Padrao_TreeView_KVT(TComponent* prOwner);
  ~TfrImportacao_Padrao_TreeView_KVT() override;

  // The company edit of the calling screen (referenced; forgotten when freed, never freed here).
  void SetCodEmp(TEdit_Codigo_Search_KVT* prEdit);
  TEdit_Codigo_Search_KVT* CodEmp() const { return FCodEmp; }
  // The review utility (referenced).
  void SetUtil(TUtilImportacao_Padrao_Treeview* prUtil) { FUtil = prUtil; }
  TUtilImportacao_Padrao_Treeview* Util() const { return FUtil; }

  // The data-access objects of the import, in the order of the tree (not owned).
  virtual void SetListaObj(const std::vector<TObject*>& prLista);
  const std::vector<TObject*>& GetListaObj() const { return FListaObj; }

  // The groups of the tree, and the one selected (-1: none).
  std::vector<TNoGrupoImportacao> tvGrupos;
  int GrupoSelecionado() const { return FSelecionado; }
  const TNoGrupoImportacao* NoSelecionado() const;
  virtual void SelecionaGrupo(int prIndice);

  // The import button: OnAntesImportar, then the confirmation of the import (counted) by the
  // review utility, when there is one, over the objects of the tree.
  virtual void spImportacaoClick();
  int ImportacoesConfirmadas() const { return FImportacoes; }

  TDBGrid* grGrid = nullptr;

protected:
  // Before the confirmation runs.
  virtual void OnAntesImportar() {}
  // After the list of objects was set.
  virtual void AfterListaObj() {}
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;
  TUtilImportacao_Padrao_Treeview* FUtil = nullptr;
  std::vector<TObject*> FListaObj;
  int FSelecionado = -1;
  int FImportacoes = 0;
};

class TfrImportacao_Padrao_Itens_TreeView_KVT : public TfrImportacao_Padrao_TreeView_KVT {
  KVT_CLASS(TfrImportacao_Padrao_Itens_TreeView_KVT, TfrImportacao_Padrao_TreeView_KVT)

public:
  explicit TfrImportacao_Padrao_Itens_TreeView_KVT(TComponent* prOwner);

  // Selecting a group shows its headers and links its detail rows (DefineMasterSource).
  void SelecionaGrupo(int prIndice) override;

  // The detail object of the selected group (nullptr: none).
  TDAOFactory* DAODetalhe() const { return FDAODetalhe; }
  // The detail rows' master source (the header grid's object, nullptr: none) and master fields.
  TDAOFactory* MasterSource() const { return FMasterSource; }
  const std::string& MasterFields() const { return FMasterFields; }
  // The detail rows' order (the detail object's index fields).
  std::string IndexFieldNames() const;

  // The aggregate selection of the detail object is kept (the detail rows follow no master).
  bool MantemSelecaoAgregado = false;

  // Refreshes the staged rows (counted).
  virtual void AtualizaDadosHugeFile();
  int Atualizacoes() const { return FAtualizacoes; }
  // The order of the headers of a group: the primary key of its object.
  virtual std::string GetIndexFieldNames(const TNoGrupoImportacao& prNo);
  // Links the detail rows to the header grid by company and key, ordered by the detail object's key.
  virtual void DefineMasterSource();
  // The primary key of the staged table of prDAO.
  virtual std::vector<std::string> GetPKClientIntegracao(TDAOFactory* prDAO);
  // Waits until the screen closes (returns at once without a screen).
  virtual void EsperaFecharTela() {}

  TPanel* pnGridItens = nullptr;
  TDBGrid* grGridItens = nullptr;

protected:
  // The detail rows follow the header grid (unless the aggregate selection is kept) by
  // prMasterFields, in the order of prIndexFields.
  void LigaDetalhe(const std::string& prMasterFields, const std::string& prIndexFields);
  // The detail rows follow no master; the detail grid shows nothing and is disabled.
  void DesligaDetalhe();

  TDAOFactory* FDAODetalhe = nullptr;

private:
  TDAOFactory* FMasterSource = nullptr;
  std::string FMasterFields;
  int FAtualizacoes = 0;
};

}  // namespace escrita
