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

  // Revenue-code edits of the screen (handed, never freed).
  void SetCODRECPISMGR(TCustomEdit* prEdit) { FCODRECPISMGR = prEdit; }
  TCustomEdit* GetCODRECPISMGR() const { return FCODRECPISMGR; }
  void SetCODRECCOFINSMGR(TCustomEdit* prEdit) { FCODRECCOFINSMGR = prEdit; }
  TCustomEdit* GetCODRECCOFINSMGR() const { return FCODRECCOFINSMGR; }
  void SetCODRECCSOCIALMGR(TCustomEdit* prEdit) { FCODRECCSOCIALMGR = prEdit; }
  TCustomEdit* GetCODRECCSOCIALMGR() const { return FCODRECCSOCIALMGR; }
  void SetCODRECIRMGR(TCustomEdit* prEdit) { FCODRECIRMGR = prEdit; }
  TCustomEdit* GetCODRECIRMGR() const { return FCODRECIRMGR; }
  void SetCODRECISSMGR(TCustomEdit* prEdit) { FCODRECISSMGR = prEdit; }
  TCustomEdit* GetCODRECISSMGR() const { return FCODRECISSMGR; }

  bool Inicializa() override;
  // The common load, then the revenue codes (a stored code, else outside the editing of a stored
  // row the company parameter's; the ISS code has no parameter) and the income-tax nature of income.
  void CarregarDados() override;
  // The common save, then the five revenue codes (an empty edit stores Null).
  void SetDados() override;

protected:

  TCustomEdit* FCODRECPISMGR = nullptr;
  TCustomEdit* FCODRECCOFINSMGR = nullptr;
  TCustomEdit* FCODRECCSOCIALMGR = nullptr;
  TCustomEdit* FCODRECIRMGR = nullptr;
  TCustomEdit* FCODRECISSMGR = nullptr;
};

}  // namespace escrita
