// The exempt and other amounts of an imported product line for the DAPI of Minas Gerais: after the
// line and its item are written, the line's exempt or other amount, its ICMS-ST and its IPI go to the
// item's DAPI rows through the item writer's DAPI writer, which adds them onto the rows of the item.

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/writers/uImportacaoMovProPadrao.h"

#include <vector>
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProDapi_ {
bool LigadoDapi(TDAOFactory* E, const char* c) {
  return E && E->FindField(c) && SameText(Trim(TDAOFactory::CampoTexto(E, c)), "TRUE");
}
}  // namespace uImportacaoMovProDapi_

void TImportacaoMovProEnt::SetRegistroIsentasOutrasDapi() { IsentasOutrasDapi(false); }
void TImportacaoMovProSai::SetRegistroIsentasOutrasDapi() { IsentasOutrasDapi(true); }

void TImportacaoMovProPadrao::IsentasOutrasDapi(bool prSaida) {
  using namespace uImportacaoMovProDapi_;
  TImportacaoItemLancamentoEntSai* S = ItemEntSai();
  TDAOFactory* E = GetEmpresa();
  if (!FImportaDapiProdutosSintegra || !S || !E || !CampoTextoIgual(E, "BDSIGLAUF"_dao, "MG"))
    return;
  if (!S->GetImportacaoIsentasOutrasDapi()) S->CriaDAOIsentasOutrasDapi();
  TImportacaoIsentasOutrasDapiPadrao* D = S->GetImportacaoIsentasOutrasDapi();
  if (!D) return;
  D->SetCodEmpLay(FCodEmpLay);
  D->SetChaveLay(FChaveLay);
  D->SetOrdemLay(FOrdemLay);

  const std::string wCST = FCSTICMSLay;
  const Currency wBase = VlrZ(FBCICMSLay), wReduzida = VlrZ(FBCICMSRedLay);
  // The outgoing side chooses the reduced base only by its amount, the incoming one also by CST 020.
  const Currency B = (wReduzida > Currency() || (!prSaida && wCST == "020")) ? wReduzida : wBase;
  // The line as stored: item, insurance, accessory expenses and, when the company adds it to the
  // accounting value, freight.
  Currency T = Linha("BDVLRITEM"_dao) + Linha("BDVLRSEGURO"_dao) + Linha("BDVLRDESPACESSORIA"_dao);
  if (LigadoDapi(E, "BDSOMFREVLRCONTAB")) T = T + Linha("BDVLRFRETE"_dao);
  if (B != Currency()) {
    // The accessory expenses given are those stored in the line: they count once, inside T.
    Currency wSoma = VlrZ(T) + VlrZ(S->GetOutrosImpLay());
    if (!prSaida) wSoma = wSoma + VlrZ(FValor_SetVlrFreteLay);
    Currency V = B - wSoma;
    if (V <= Currency()) {
      if (wCST == "020")
        V = Currency() - V;
      else
        // What the line does not declare as base: none when the item has an ICMS base.
        V = S->GetBaseICMSLay() != Currency() ? Currency() : wBase;
    }
    D->SetVALORLay(V);
  } else {
    D->SetVALORLay(T - VlrZ(FValor_SetVlrDescLay));
    D->SetCODTIPODAPILay(8);
  }
  D->SetCSTLay(wCST);
  if (S->GetLancarIsenOut() == tiIsentas) D->SetISEOUTLay(0);
  if (S->GetLancarIsenOut() == tiOutras) D->SetISEOUTLay(1);
  D->SetRegistro();
  if (const std::string wCor = GetCorrelacaoCSOSNxCST(); !wCor.empty()) {
    D->SetCSTLay(wCor);
    D->SetISEOUTLay(TDAOFactory::CampoInteiro(E, "BDLANBCICMSISEOUT"_dao));
    D->SetRegistro();
  }
  if (FImportouDapiValoresNF) return;

  // ICMS-ST: the first source above 0, with the withheld FCP of the line.
  const Currency wFCP = VlrZ(S->GetVlrFCPRetLay());
  std::vector<Currency> wFontes{S->GetVlrSTLay()};
  if (!prSaida)
    if (auto* EI = dynamic_cast<TImportacaoItemLancamentoEntrada*>(S)) {
      wFontes.push_back(EI->GetICMSRetEntLay());
      wFontes.push_back(EI->GetValNTribSTLay());
    }
  wFontes.push_back(S->GetVlrOriginalST());
  Currency wST;
  for (Currency c : wFontes)
    if (c > Currency()) {
      wST = c;
      break;
    }
  if (wST > Currency() || wFCP > Currency()) {
    D->SetVALORLay(wST + wFCP);
    D->SetCSTLay("060");
    D->SetRegistro();
  }
  // IPI: the item's IPI, else its original IPI; without either, the IPI given when the item has other
  // taxes.
  if (S->GetVlrIPILay() > Currency() || S->GetVlrOriginalIPI() > Currency()) {
    D->SetVALORLay(S->GetVlrIPILay() > Currency() ? S->GetVlrIPILay() : S->GetVlrOriginalIPI());
    D->SetCSTLay("090");
    D->SetRegistro();
  } else if (S->GetOutrosImpLay() > Currency()) {
    D->SetVALORLay(FVlrIPILay > Currency() ? FVlrIPILay : Currency());
    D->SetCSTLay("090");
    D->SetRegistro();
  }
}

}  // namespace escrita
