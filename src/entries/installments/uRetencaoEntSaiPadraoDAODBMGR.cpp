/*
 * Adds the revenue codes and the income-tax nature to the load and save of a withholding row. The
 * base class moves the amounts first; on a load the company's parameters are then read and supply
 * what the row lacks.
 */
#include "entries/installments/uRetencaoEntSaiPadraoDAODBMGR.h"

#include "platform/vcl/StdCtrls.h"

namespace escrita {

bool TRetencaoEntSaiPadraoDAOMGR::Inicializa() {
  TRetencaoEntSaiPadraoDAO::Inicializa();
  FCODRECPISMGR = FCODRECCOFINSMGR = FCODRECCSOCIALMGR = FCODRECIRMGR = FCODRECISSMGR = nullptr;
  return true;
}

void TRetencaoEntSaiPadraoDAOMGR::CarregarDados() {
  TRetencaoEntSaiPadraoDAO::CarregarDados();
  if (IsEmpty()) return;
  CarregaConfiguracaoRetencao();
  const TObjConfIntRetencao wVazia;
  // An empty record stands in when no parameters are held; CodigoPadrao then sees the null
  // FConfRetencao and leaves blank codes alone.
  const TObjConfIntRetencao& c = FConfRetencao ? *FConfRetencao : wVazia;
  CodigoPadrao(FCODRECPISMGR, "BDCODRECPIS", c.CodRecPIS);
  CodigoPadrao(FCODRECCOFINSMGR, "BDCODRECCOFINS", c.CodRecCofins);
  CodigoPadrao(FCODRECCSOCIALMGR, "BDCODRECCSOCIAL", c.CodRecCSLL);
  CodigoPadrao(FCODRECIRMGR, "BDCODRECIR", c.CodRecIR);
  CodigoPadrao(FCODRECISSMGR, "BDCODRECISS", c.CodRecISS);
  if (TCustomEdit* wNat = NatRendIRRF()) {
    if (getNatRendIRRF() > 0)
      SetValorEdit(wNat, getNatRendIRRF());
    else if (!EditandoArmazenado() && c.CodNatIRRF != 0)
      SetValorEdit(wNat, c.CodNatIRRF);
    SearchEdit(wNat);
  }
}

void TRetencaoEntSaiPadraoDAOMGR::SetDados() {
  TRetencaoEntSaiPadraoDAO::SetDados();
  // The base save has already put the row in edit or insert state; a missing edit leaves its
  // column unchanged.
  if (FCODRECPISMGR) SetCODRECPIS(GetValorEdit(FCODRECPISMGR));
  if (FCODRECCOFINSMGR) SetCODRECCOFINS(GetValorEdit(FCODRECCOFINSMGR));
  if (FCODRECCSOCIALMGR) SetCODRECCSOCIAL(GetValorEdit(FCODRECCSOCIALMGR));
  if (FCODRECIRMGR) SetCODRECIR(GetValorEdit(FCODRECIRMGR));
  if (FCODRECISSMGR) SetCODRECISS(GetValorEdit(FCODRECISSMGR));
}

}  // namespace escrita
