#pragma once
// The framework's field container of the registration screens, as a stand-in without a screen: a
// list of field items, each binding a dataset field to a control with its kind of link and grid
// properties, and the hooks through which the container's grid creates an editor over a cell,
// writes the editor's value back and asks whether the value is consistent. The module's container
// (uFieldsContainerYK) derives from it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/controles/DBGrid.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TControl;
class TDAOFactory;
class TFieldsContainer;

// The framework's kinds of link between a field and its control (scoped: the data-access layer's
// huge-file link kinds already take the names ltNenhum and ltInteger).
enum class TLinkType : int { ltNenhum, ltInteger, ltString, ltFloat, ltDate, ltCombo, ltCheck, ltMemo };

// How a field behaves as a column of the container's grid.
struct TGridProperty {
  bool AceitaVazio = true;
  bool AceitaZero = true;
  int Digitos = 0;
  bool PermiteEditar = true;
};

class TFieldListItems {
public:
  explicit TFieldListItems(TFieldsContainer* prContainer) : FContainer(prContainer) {}
  virtual ~TFieldListItems() = default;
  TFieldListItems(const TFieldListItems&) = delete;
  TFieldListItems& operator=(const TFieldListItems&) = delete;

  std::string Label;
  std::string DisplayName;
  std::string Name;
  std::string FieldName;
  TControl* Link = nullptr;  // the screen's control (not owned)
  bool ReadOnly = false;
  TGridProperty GridProperty;
  // The two validation flags of the field list: required when a row is inserted, when it is edited.
  bool Requerido = false;
  bool RequeridoAlteracao = false;
  std::function<void(TComponent*)> OnExit;

  TLinkType TipoLink() const { return FTipoLink; }
  virtual void SetTipoLink(TLinkType prValor) { FTipoLink = prValor; }
  // The framework's own search type of the field.
  TTypeCode TipoSearch() const { return FTipoSearch; }
  void SetTipoSearch(TTypeCode prValor) { FTipoSearch = prValor; }

  // The value of the linked control, and the value shown in it (the base: nothing of its own).
  virtual Variant GetValueMod() { return Variant(); }
  virtual void SetValueMod(const Variant&) {}
  // Empties the linked control (the base: a plain edit).
  virtual void ClearFieldsMod();
  // The code-search edit behind prControle: the control itself when it is a framework code edit.
  virtual TEdit_Codigo_Search_KVT* CreateCodigo_Search(TControl* prControle);

  TFieldsContainer* Container() const { return FContainer; }

private:
  TFieldsContainer* FContainer;
  TLinkType FTipoLink = TLinkType::ltNenhum;
  TTypeCode FTipoSearch = tcNenhum;
};

// The field items of a container, in order; the factory makes the container's kind of item.
class TFieldList {
public:
  using TCriaItem = std::function<std::unique_ptr<TFieldListItems>()>;
  explicit TFieldList(TCriaItem prCria, TControl* prGrid = nullptr) : FCria(std::move(prCria)), FGrid(prGrid) {}

  TFieldListItems* Add();
  int Count() const { return static_cast<int>(FItens.size()); }
  TFieldListItems* Items(int i) const { return FItens.at(static_cast<size_t>(i)).get(); }
  // The item of that name (compared without regard to case), nullptr when none.
  TFieldListItems* FindByName(const std::string& prNome) const;
  // The item bound to that dataset field (compared without regard to case), nullptr when none.
  TFieldListItems* FindByFieldName(const std::string& prCampo) const;
  TControl* Grid() const { return FGrid; }

private:
  TCriaItem FCria;
  TControl* FGrid;
  std::vector<std::unique_ptr<TFieldListItems>> FItens;
};

class TFieldsContainer : public TComponent {
  KVT_CLASS(TFieldsContainer, TComponent)

public:
  using TComponent::TComponent;

  // The field list (made by FieldListCreate on first use).
  TFieldList& Fields();
  // The search grid whose cells the container edits (not owned).
  TControl* Grid() const { return FGrid; }
  void SetGrid(TControl* prGrid) { FGrid = prGrid; }
  // The data-access object whose fields the items bind (not owned).
  TDAOFactory* DAO() const { return FDAO; }
  void SetDAO(TDAOFactory* prDAO) { FDAO = prDAO; }
  // Shows the current row of the data-access object in the linked controls: each item bound to a
  // column of the row takes its value (SetValueMod); items without column or control are left.
  void LoadFields();
  // The editor over the cell being edited (owned by the grid's owner).
  TControl* EditorAtual() const { return FEditorAtual; }

  // The grid asks for an editor over a cell (prEditor, prEditando out); the base makes none.
  virtual void CreateAlterSearchDescendent(TControl* prGrid, TDadosAlteracaoGrid* prDados, TControl*& prEditor,
                                           bool& prEditando);
  // The grid leaves the cell: the editor's value is written into prDados (the base writes nothing).
  virtual void SaveAlterSearchDescendent(TComponent* prSender, TDadosAlteracaoGrid* prDados, TControl* prEditor);
  // True when the value of the cell being edited is inconsistent (the base: never).
  virtual bool GetInconsistenciasAlterSearch() { return false; }
  // A field of the rows of an import session was edited in prControle: its value is written into
  // those rows through the data-access object. The base handles the framework's integer and text
  // kinds of a plain edit (a blank text writes nothing); ltNenhum is left to the descendants.
  virtual void EditFieldHugeFileForTpIntegracao(const std::string& prCampo, TControl* prControle, TLinkType prTipo);

protected:
  // The field list of the container's kind of item.
  virtual std::unique_ptr<TFieldList> FieldListCreate(TComponent* prOwner);
  void SetEditorAtual(TControl* prEditor) { FEditorAtual = prEditor; }
  // Writes prValor into field prCampo of the import rows of the data-access object (nothing without
  // one, or for a null value); an integer kind is written as one, any other as a plain value.
  void AtualizaRegistrosHugeFile(const std::string& prCampo, const Variant& prValor, TLinkType prTipo);

private:
  std::unique_ptr<TFieldList> FFields;
  TControl* FGrid = nullptr;
  TDAOFactory* FDAO = nullptr;
  TControl* FEditorAtual = nullptr;
};

}  // namespace escrita
