/*
 * Loads, saves and calculates the withholding of a service entry, extending the common manager
 * with revenue codes and its own income tax rule. The FClicouIRRF flag selects the screen in Show
 * and also limits what SetDados writes, so it must be set after Inicializa, which resets it, and
 * before Show. Company parameters fetched during the load supply the defaults for the codes.
 */
#include "entries/installments/uRetencaoServicoDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

void TRetencaoServicoMGR::AbreSomenteImportados(TDAOFactory* prDAO) {
  if (!prDAO || prDAO->Active() || prDAO->GetHugeFileForTpIntegracao()) return;
  TTextoSQL w("select * from ");
  w.Identificador(prDAO->GetTableName());
  // The condition is false for every row, so the dataset opens with the table's columns and no
  // records.
  w << " where 1 = 0";
  prDAO->CommandText(w.Texto());
}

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
  FCODRECPISMGR = FCODRECCOFINSMGR = FCODRECCSOCIALMGR = FCODIND_NAT_RETMGR = FMATERIAISMGR = FSUBEMPREIMGR = nullptr;
  FcbTipoNatRec = nullptr;
  return true;
}

void TRetencaoServicoMGR::CarregarDados() {
  TRetencaoServico::CarregarDados();
  if (IsEmpty()) return;
  CarregaConfiguracaoRetencao();
  const TObjConfIntRetencao wVazia;
  // Without company parameters the defaults come from an empty object, which lives until the end
  // of the load, as the reference needs.
  const TObjConfIntRetencao& c = FConfRetencao ? *FConfRetencao : wVazia;
  CodigoPadrao(FCODRECPISMGR, "BDCODRECPIS", c.CodRecPIS);
  CodigoPadrao(FCODRECCOFINSMGR, "BDCODRECCOFINS", c.CodRecCofins);
  CodigoPadrao(FCODRECCSOCIALMGR, "BDCODRECCSOCIAL", c.CodRecCSLL);
  CarregaIndicadorNatRet(FCODIND_NAT_RETMGR);
  if (EditandoArmazenado()) CarregaTipoNatRec(FcbTipoNatRec);
  // The combo is found by name on the owner; with no owner, or no such combo, the natures of
  // income are not filled in.
  auto* wTipLan = Owner() ? dynamic_cast<TComboBox*>(Owner()->FindComponent("cbTipLan")) : nullptr;
  if (wTipLan && wTipLan->ItemIndex() == 1 && FGetTipoTer()) CarregaNaturezasPisCofinsCsll();
  SearchEdit(NatRendPIS());
  SearchEdit(NatRendContSocial());
  SearchEdit(NatRendCofins());
}

void TRetencaoServicoMGR::SetDados() {
  TRetencaoServico::SetDados();
  // The codes, indicator and revenue type keep their values in the row when only the income tax
  // screen was used.
  if (FClicouIRRF) return;
  if (FCODRECPISMGR) SetCODRECPIS(GetValorEdit(FCODRECPISMGR));
  if (FCODRECCOFINSMGR) SetCODRECCOFINS(GetValorEdit(FCODRECCOFINSMGR));
  if (FCODRECCSOCIALMGR) SetCODRECCSOCIAL(GetValorEdit(FCODRECCSOCIALMGR));
  if (FCODIND_NAT_RETMGR) SetCODIND_NAT_RET(GetValorEdit(FCODIND_NAT_RETMGR));
  // With nothing chosen the stored type stays as it was.
  if (FcbTipoNatRec && FcbTipoNatRec->ItemIndex() >= 0) SetTipoNatRec(Variant(FcbTipoNatRec->ItemIndex()));
}

void TRetencaoServicoMGR::Show(TComponent* prSender) {
  // The name is set before the inherited Show, which opens the screen it names.
  SetNomeForm(FClicouIRRF ? "TfrRetencaoNaoefetuadaIRRF" : "TFrRetencaoServicos");
  TRetencaoServico::Show(prSender);
}

void TRetencaoServicoMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet) {
  AbreGridImportacao(prSender, prDataSet, "TfrImportacaoGrid_RetencaoServico");
}

void TRetencaoServicoMGR::Calcular() {
  // The inherited calculation runs first because the income tax it may have put in the edit is
  // replaced below.
  TRetencaoServico::Calcular();
  TCustomEdit* wIR = GetVLRIRMGR();
  if (!wIR) return;
  Currency wSegundo;
  // Text that does not parse, zero and negative amounts fall through to the company rate.
  if (FEditVLRIR && Currency::TryParse(FEditVLRIR->Text(), wSegundo) && wSegundo > Currency()) {
    wIR->SetText(wSegundo.ToString());
    return;
  }
  Currency wAliquota;
  const int wEmpresa = GetInteiroEdit(getCODEMPMGR());
  Variant v = Conexao().ValorSQL("select BDALIQIRRF from TEMPRESAS where BDCODEMP = " + std::to_string(wEmpresa));
  if (!v.IsNull()) wAliquota = Currency::Parse(v.AsString());
  Currency wIRValor;
  // The rate is a percentage: 1234.56 at 1.5 gives 18.5184, rounded to 18.52. A Null, zero or
  // negative rate leaves the value at zero, which still overwrites the edit.
  if (wAliquota > Currency()) wIRValor = RoundCurrency(ValorContabil() * wAliquota / Currency(100), 2);
  wIR->SetText(wIRValor.ToString());
}

}  // namespace escrita
