#pragma once
// Withholding row of an outgoing entry (OKA_EMP_TMOVSAIRET): adds the withholding-nature indicator
// and the type of the revenue nature.

#include "entries/installments/uRetencaoEntSaiPadraoDAODBMGR.h"

namespace escrita {

class TRetencaoSaida : public TRetencaoEntSaiPadraoDAOMGR {
  KVT_CLASS(TRetencaoSaida, TRetencaoEntSaiPadraoDAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoEntSaiPadraoDAOMGR)

  // Indicator of the nature of the withholding (registry OKA_BASE_TIND_NAT_RET): the integer, 0 for
  // Null; written as given (Null allowed).
  Variant GetCODIND_NAT_RET() { return Variant(FieldByName("BDCODIND_NAT_RET").AsInteger()); }
  KVT_SET_VARIANT(SetCODIND_NAT_RET, "BDCODIND_NAT_RET")
  // Item index of the revenue-nature type chosen on the screen.
  KVT_COLUNA_NOMES(INTEGER, GetTipoNatRec, SetTipoNatRec, "BDTIPONATREC")
};

}  // namespace escrita
