#include "entries/installments/uRetencaoServicoDBMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TRetencaoServicoMGR* TRetencaoServicoMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TRetencaoServicoMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVSERRET", prCad, prIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCRetencaoServico");
  return w;
}

bool TRetencaoServicoMGR::Inicializa() {
  TRetencaoServico::Inicializa();
  FEditVLRIR = nullptr;
  FClicouIRRF = false;
  return true;
}

void TRetencaoServicoMGR::Show(TComponent* prSender) {
  SetNomeForm(FClicouIRRF ? "TfrRetencaoNaoefetuadaIRRF" : "TFrRetencaoServicos");
  TRetencaoServico::Show(prSender);
}

void TRetencaoServicoMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet) {
  AbreGridImportacao(prSender, prDataSet, "TfrImportacaoGrid_RetencaoServico");
}

void TRetencaoServicoMGR::Calcular() {
  TRetencaoServico::Calcular();
  TCustomEdit* wIR = GetVLRIRMGR();
  if (!wIR) return;
  Currency wSegundo;
  if (FEditVLRIR && Currency::TryParse(FEditVLRIR->Text(), wSegundo) && wSegundo > Currency()) {
    wIR->SetText(wSegundo.ToString());
    return;
  }
  Currency wAliquota;
  const int wEmpresa = GetInteiroEdit(getCODEMPMGR());
  Variant v = Conexao().ValorSQL("select BDALIQIRRF from TEMPRESAS where BDCODEMP = " + std::to_string(wEmpresa));
  if (!v.IsNull()) wAliquota = Currency::Parse(v.AsString());
  Currency wIRValor;
  if (wAliquota > Currency()) wIRValor = RoundCurrency(ValorContabil() * wAliquota / Currency(100), 2);
  wIR->SetText(wIRValor.ToString());
}

}  // namespace escrita
