/*
 * Moves a company's 1250 configuration between its table row and the controls of a host screen.
 * The screen hands over its controls through the setters, CarregarDados fills them from the
 * current row, and SetDados picks the row to write and posts it. Controls are optional except the
 * company and parameter set edits, without which SetDados refuses to store.
 */
#include "assessment/subassessment/uOKA_INT_TSPEDICMSCONF1250DBMGR.h"

#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ControlesPadrao_KVT.h"

namespace escrita {

int TOKA_INT_TSPEDICMSCONF1250::GetPLANCONF1200() { return FieldByName("BDPLANCONF1200").AsInteger(); }

void TOKA_INT_TSPEDICMSCONF1250::SetPLANCONF1200(int prValor) {
  // No plan is stored as null, never as 0 or a negative number, so SQL can test for it with "is
  // null".
  if (prValor > 0)
    FieldByName("BDPLANCONF1200").SetAsInteger(prValor);
  else
    FieldByName("BDPLANCONF1200").Clear();
}

TOKA_INT_TSPEDICMSCONF1250MGR* TOKA_INT_TSPEDICMSCONF1250MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                       TTypePost prTypePost) {
  // The key column is named only for tpMemory; other post types pass an empty one.
  TLigacaoTabela l = LigacaoTabela("OKA_INT_TSPEDICMSCONF1250", prCad, false, false,
                                   prTypePost == tpMemory ? "BDCODIGO" : "", "tbOKA_INT_TSPEDICMSCONF1250");
  auto* w = CriaMgrTabela<TOKA_INT_TSPEDICMSCONF1250MGR>(prOwner, l);
  w->SetCarregaTodosRegistrosCadastro(true);
  return w;
}

TOKA_INT_TSPEDICMSCONF1250MGR* TOKA_INT_TSPEDICMSCONF1250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_INT_TSPEDICMSCONF1250", prCad, false, false, "", "tbOKA_INT_TSPEDICMSCONF1250");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_INT_TSPEDICMSCONF1250MGR>(prOwner, l);
}

bool TOKA_INT_TSPEDICMSCONF1250MGR::Inicializa() {
  TOKA_INT_TSPEDICMSCONF1250::Inicializa();
  // Drops the controls handed so far, so they must be set after this call.
  FEditCodEmp = FEditCodigo = FEditReferencia = FEditPlano = nullptr;
  FCkNaoEfetuaRecalc = FCkGerarAjuE220E111 = nullptr;
  FRbE110 = FRbE220 = nullptr;
  return true;
}

void TOKA_INT_TSPEDICMSCONF1250MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrCadSpedICMSConf1250", prSender, {TObjetoTela(this)});
}

void TOKA_INT_TSPEDICMSCONF1250MGR::CarregarDados() {
  if (RecordCount() == 0) return;
  if (FEditPlano && GetPLANCONF1200() > 0) {
    FEditPlano->SetValor(GetPLANCONF1200());
    FEditPlano->Search();
  }
  if (FCkNaoEfetuaRecalc) FCkNaoEfetuaRecalc->SetChecked(GetNAOEFETUARECALC_Bool());
  if (FCkGerarAjuE220E111) FCkGerarAjuE220E111->SetChecked(GetGERARAJUE220E111_Bool());
  if (FRbE110) FRbE110->SetChecked(GetE110_Bool());
  if (FRbE220) FRbE220->SetChecked(GetE220_Bool());
}

void TOKA_INT_TSPEDICMSCONF1250MGR::SetDados() {
  const int wEmp = FEditCodEmp ? FEditCodEmp->GetCodigo() : 0;
  const int wCodigo = FEditCodigo ? FEditCodigo->GetCodigo() : 0;
  // Both checks come before Edit or Append, so a refusal leaves the data set out of edit mode.
  if (wEmp <= 0) throw Exception("Empresa não informada: informe a empresa da configuração do registro 1250.");
  if (wCodigo <= 0)
    throw Exception("Parâmetro do SPED ICMS não informado: informe o código da configuração do registro 1250.");
  // The row of that company and parameter set; else the current row when it is the company's (its
  // parameter set changed on the screen); else a new one. Another company's row is never edited.
  bool wNova = false;
  // With company 5 on row (5, 3) and the screen now at set 4: if (5, 4) exists, that row is
  // edited; if not, row (5, 3) is edited and becomes (5, 4).
  if (SearchKey("BDCODEMP;BDCODIGO", {Variant(wEmp), Variant(wCodigo)})) {
    Edit();
  } else if (RecordCount() > 0 && !FieldByName("BDCODEMP").IsNull() && GetCODEMP() == wEmp) {
    Edit();
  } else {
    wNova = true;
    Append();
  }
  SetCODEMP(wEmp);
  SetCODIGO(wCodigo);
  // Unlike the flags, a plan edit that was not handed counts as 0 and empties the stored plan.
  SetPLANCONF1200(FEditPlano ? FEditPlano->GetCodigo() : 0);
  // Takes the common type TCheckBox so that it serves check boxes and radio buttons alike. Without
  // a control, an edited row keeps its flag, while a new row gets false rather than null.
  auto wFlag = [&](TCheckBox* prControle, const char* prCampo) {
    if (prControle)
      FieldByName(prCampo).SetAsBoolean(prControle->Checked());
    else if (wNova)
      FieldByName(prCampo).SetAsBoolean(false);
  };
  wFlag(FCkNaoEfetuaRecalc, "BDNAOEFETUARECALC");
  wFlag(FCkGerarAjuE220E111, "BDGERARAJUE220E111");
  wFlag(FRbE110, "BDE110");
  wFlag(FRbE220, "BDE220");
  Post();
}

}  // namespace escrita
