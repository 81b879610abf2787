#pragma once
// Withholding rows of incoming and outgoing entries: the revenue codes (DARF codes) under which
// PIS, COFINS, CSLL, income tax and ISS withheld are paid. A code is Null when not given; its
// getter then answers 0.

#include "entries/installments/uRetencaoEntSaiPadraoDAODB.h"

namespace escrita {

class TRetencaoEntSaiPadraoDAOMGR : public TRetencaoEntSaiPadraoDAO {
  KVT_CLASS(TRetencaoEntSaiPadraoDAOMGR, TRetencaoEntSaiPadraoDAO)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoEntSaiPadraoDAO)

  KVT_GET_INTEGER(GetCODRECPIS, "BDCODRECPIS")
  KVT_SET_VARIANT(SetCODRECPIS, "BDCODRECPIS")
  KVT_GET_INTEGER(GetCODRECCOFINS, "BDCODRECCOFINS")
  KVT_SET_VARIANT(SetCODRECCOFINS, "BDCODRECCOFINS")
  KVT_GET_INTEGER(GetCODRECCSOCIAL, "BDCODRECCSOCIAL")
  KVT_SET_VARIANT(SetCODRECCSOCIAL, "BDCODRECCSOCIAL")
  KVT_GET_INTEGER(GetCODRECIR, "BDCODRECIR")
  KVT_SET_VARIANT(SetCODRECIR, "BDCODRECIR")
  KVT_GET_INTEGER(GetCODRECISS, "BDCODRECISS")
  KVT_SET_VARIANT(SetCODRECISS, "BDCODRECISS")
};

}  // namespace escrita
