#pragma once
// Helpers of the generated registration forms: the control of a field item, the module's tables
// offered in a combo, state abbreviations and the nature-of-operation mask.

#include <string>

#include "core/uYKTypes.h"

namespace escrita {

class TComboBox;
class TComponent;
class TControl;
class TFieldListItems;
class TStrings;
class TWinControl;

// The two-letter abbreviation of a state ("TO" for TT, "ZF" for the free-trade zone, "" for ND).
std::string GetSiglaEstado(TEstado prEstado);

// The control of a generated form for the field item, by its TipoLinkYK: placed at (prLeft,
// prTop + 14) on prParent, owned by prOwner, named "ed" (combos "cb") + the field's name without its
// first two characters. Another kind shows "TipoLinkYK não selecionado." and gives no control.
TControl* fGetComponentTipoLinkMod(TFieldListItems* prItem, TComponent* prOwner, int prTop, int prLeft,
                                   TWinControl* prParent);
// Empties the combo and offers the module's tables of the list (names starting "OKA_").
void SetItemsComboTable(TComboBox* prCombo, const TStrings* prLista);
// The code as a nature of operation: 5102000 gives "5.102-000".
std::string SetMaskNaturezaOperacao(const std::string& prValor);

}  // namespace escrita
