#pragma once
// The module's field container: field items bound to the module's controls by the module's own
// kinds of link (TLinkTypeYK) or by a registry type (TTypeCodeYK), the editors it creates over the
// cells of its grid, the write-back of their values and their check.

#include "core/uYKTypes.h"
#include "platform/kvt/controles/FieldsContainer.h"

namespace escrita {


// The registry types whose cells get a code-search editor in the container's grid.
bool TipoCodigoEditavelNaGrade(TTypeCodeYK prTipo);

class TFieldListItemsYK : public TFieldListItems {
public:
  explicit TFieldListItemsYK(TFieldsContainer* prContainer) : TFieldListItems(prContainer) {}

  // A framework kind other than ltNenhum sets TipoLinkYK to ltNenhumYK.
  void SetTipoLink(TLinkType prValor) override;
  TLinkTypeYK TipoLinkYK() const { return FTipoLinkYK; }
  // A kind other than ltNenhumYK sets the framework kind to ltNenhum: the two exclude each other.
  virtual void SetTipoLinkYK(TLinkTypeYK prValor);
  TTypeCodeYK TypeCodeYK() const { return FTypeCodeYK; }
  // A registry type sets the framework kind to ltNenhum and the framework's search type to none.
  void SetTypeCodeYK(TTypeCodeYK prValor);

  Variant GetValueMod() override;
  void SetValueMod(const Variant& prValor) override;
  void ClearFieldsMod() override;
  // The control itself when it is a framework code edit; otherwise a new hidden module code edit of
  // the control's type, owned by the control and placed on its parent.
  TEdit_Codigo_Search_KVT* CreateCodigo_Search(TControl* prControle) override;

private:
  TLinkTypeYK FTipoLinkYK = ltNenhumYK;
  TTypeCodeYK FTypeCodeYK = tcNenhum_Codigo;
};

class TFieldsContainerYK : public TFieldsContainer {
  KVT_CLASS(TFieldsContainerYK, TFieldsContainer)

public:
  using TFieldsContainer::TFieldsContainer;

  void CreateAlterSearchDescendent(TControl* prGrid, TDadosAlteracaoGrid* prDados, TControl*& prEditor,
                                   bool& prEditando) override;
  void SaveAlterSearchDescendent(TComponent* prSender, TDadosAlteracaoGrid* prDados, TControl* prEditor) override;
  // The base's answer when inconsistent; otherwise the check of the editor over the current cell. A
  // check that raises shows its message and leaves the cell inconsistent.
  bool GetInconsistenciasAlterSearch() override;
  // The base's; then, for a field without framework kind, the kind the column's TipoLinkYK gives
  // (integer for integer search, reference, nature and combos; text for the others) and the value
  // of a mask edit (its text), a nature edit (its digits) or a code edit go to the import rows. A
  // blank value writes nothing.
  void EditFieldHugeFileForTpIntegracao(const std::string& prCampo, TControl* prControle, TLinkType prTipo) override;
  // The framework kind a field of kind prTipo is written with into the import rows.
  static TLinkType TipoLinkHugeFile(TLinkTypeYK prTipo);

  // The field of the column being edited (set by CreateAlterSearchDescendent).
  const std::string& CampoAtual() const { return FCampoAtual; }

protected:
  std::unique_ptr<TFieldList> FieldListCreate(TComponent* prOwner) override;
  // The editor and the write-back of ltNenhumYK fields: subclasses decide (none here).
  virtual void CreateAlterSearchDescendentYK(TFieldListItemsYK*, TDadosAlteracaoGrid*, TControl*&) {}
  virtual void SaveAlterSearchDescendentYK(TFieldListItemsYK*, TDadosAlteracaoGrid*, TControl*) {}

private:
  TFieldListItemsYK* ItemAtual() const;
  std::string FCampoAtual;
};

}  // namespace escrita
