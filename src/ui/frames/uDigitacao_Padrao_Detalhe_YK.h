#pragma once
// Detail-entry screens of the module: before an entry is saved every required field of the header
// (and, when asked, of the items) passes its control's own check; the first that does not takes the
// focus.

#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"

namespace escrita {

class TControl;
class TFieldsContainer;

class TfrDigitacao_Padrao_Detalhe_YK : public TfrDigitacao_Padrao_Detalhe_KVT {
  KVT_CLASS(TfrDigitacao_Padrao_Detalhe_YK, TfrDigitacao_Padrao_Detalhe_KVT)
  using TfrDigitacao_Padrao_Detalhe_KVT::TfrDigitacao_Padrao_Detalhe_KVT;

  // The header and item containers (none here; the screens override them).
  virtual TFieldsContainer* GetFieldsContainer() { return nullptr; }
  virtual TFieldsContainer* GetFieldsContainerItem() { return nullptr; }

  // True when inconsistent: the header's fields, then, when consistent and prItens, the items'.
  bool ValidaFieldsContainer(bool prItens);
  bool ValidaFieldsContainerItem();
  // A payment-condition combo must always be chosen.
  virtual bool ComponentRequerido(const TControl* prControle) const;
  // Walks the container's required fields (BDCHAVE and BDORDEM never): true at the first whose
  // control reports an inconsistency or moves the focus when checked; that control takes the focus.
  bool ExistemInconsistencias(TFieldsContainer* prContainer);

private:
  bool ControleInconsistente(TControl* prControle);
};

}  // namespace escrita
