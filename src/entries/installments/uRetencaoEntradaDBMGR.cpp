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
  const bool wVazio = IsEmpty();
  auto wNatureza = [&](TCustomEdit* prEdit, int prArmazenado, int prParametro) {
    if (!prEdit) return;
    if (!wVazio && prArmazenado > 0)
      SetValorEdit(prEdit, prArmazenado);
    else if (!EditandoArmazenado() && FConfRetencao && prParametro != 0)
      SetValorEdit(prEdit, prParametro);
  };
  wNatureza(NatRendPIS(), wVazio ? 0 : getNatRendPIS(), FConfRetencao ? FConfRetencao->CodNatPIS : 0);
  wNatureza(NatRendCofins(), wVazio ? 0 : getNatRendCofins(), FConfRetencao ? FConfRetencao->CodNatCOFINS : 0);
  wNatureza(NatRendContSocial(), wVazio ? 0 : getNatRendContSocial(), FConfRetencao ? FConfRetencao->CodNatCSLL : 0);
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
