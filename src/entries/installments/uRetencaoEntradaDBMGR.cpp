/*
 * Binds the withholding manager to the incoming-entry table and its screens, and completes the
 * load with the natures of income that depend on the kind of third party.
 */
#include "entries/installments/uRetencaoEntradaDBMGR.h"

namespace escrita {

TRetencaoEntradaMGR* TRetencaoEntradaMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TRetencaoEntradaMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVENTRET", prCad, prIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("fcRetencao");
  return w;
}

void TRetencaoEntradaMGR::CarregarDados() {
  TRetencaoEntrada::CarregarDados();
  if (!FGetTipoTer()) return;
  // The base load must come first, as it reads the parameters these defaults are taken from.
  CarregaNaturezasPisCofinsCsll();
  SearchEdit(NatRendPIS());
  SearchEdit(NatRendContSocial());
  SearchEdit(NatRendCofins());
}

void TRetencaoEntradaMGR::Show(TComponent* prSender) {
  SetNomeForm("TFrRetencaoEntrada");
  TRetencaoEntrada::Show(prSender);
}

void TRetencaoEntradaMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet) {
  AbreGridImportacao(prSender, prDataSet, "TfrImportacaoGrid_RetencaoEntrada");
}

}  // namespace escrita
