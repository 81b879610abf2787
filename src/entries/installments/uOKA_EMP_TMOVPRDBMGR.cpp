#include "entries/installments/uOKA_EMP_TMOVPRDBMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TOKA_EMP_TMOVPRMGR::~TOKA_EMP_TMOVPRMGR() {
  // Handed references: dropped, never freed.
  FCODIMOVRUR_MGR = FCTACOR_MGR = FCODTER_MGR = FORDEM_MGR = nullptr;
  FCHAVEPAR_MGR = FORDEMPAR_MGR = FCODPGTOPAR_MGR = nullptr;
  FTIPMOV_MGR = FTIPLAN_MGR = FDOC_MGR = nullptr;
}

bool TOKA_EMP_TMOVPRMGR::Inicializa() {
  TOKA_EMP_TMOVPR::Inicializa();
  FCODIMOVRUR_MGR = FCTACOR_MGR = FCODTER_MGR = FORDEM_MGR = nullptr;
  FCHAVEPAR_MGR = FORDEMPAR_MGR = FCODPGTOPAR_MGR = nullptr;
  FTIPMOV_MGR = FTIPLAN_MGR = FDOC_MGR = nullptr;
  FTIPDOC_MGR = 0;
  FTIPOPE_MGR = -1;
  return true;
}

void TOKA_EMP_TMOVPRMGR::SetDados() {
  EditaOuIncluiLinha();
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  if (FORDEM_MGR) SetOrdem(GetInteiroEdit(FORDEM_MGR));
  if (getEditCHAVE()) SetCHAVE(GetInteiroEdit(getEditCHAVE(), 0));
  if (FCODIMOVRUR_MGR) SetCODIMOVRUR(GetInteiroEdit(FCODIMOVRUR_MGR));
  if (FTIPMOV_MGR) SetTIPMOV(FTIPMOV_MGR->ItemIndex());
  if (FCTACOR_MGR) {
    const int wConta = GetInteiroEdit(FCTACOR_MGR);
    if (wConta > 0)
      SetCTACOR(wConta);
    else
      FieldByName("BDCTACOR").Clear();
  }
  if (FCODTER_MGR) SetCODTER(GetInteiroEdit(FCODTER_MGR));
  SetTIPDOC(FTIPDOC_MGR);
  if (FTIPLAN_MGR) SetTIPLAN(FTIPLAN_MGR->ItemIndex());
  if (FORDEMPAR_MGR) SetORDEMPAR(GetInteiroEdit(FORDEMPAR_MGR));
  if (FCODPGTOPAR_MGR) SetCODPGTOPAR(GetInteiroEdit(FCODPGTOPAR_MGR));
  // A kind of document chosen in the list replaces the one given as a number.
  if (FDOC_MGR) SetTIPDOC(FDOC_MGR->ItemIndex());
  if (FTIPOPE_MGR >= 0) SetTIPOPE(FTIPOPE_MGR);
  if (FCHAVE_INT > 0) SetCHAVEPAR(FCHAVE_INT);
  if (FORDEMPAR_INT > 0) SetORDEMPAR(FORDEMPAR_INT);
  if (FCODPGTOPAR_INT > 0) SetCODPGTOPAR(FCODPGTOPAR_INT);
}

void TOKA_EMP_TMOVPRMGR::CarregarDados() {
  if (IsEmpty()) return;
  if (GetCODIMOVRUR() > 0) SetValorEdit(FCODIMOVRUR_MGR, GetCODIMOVRUR());
  if (FTIPMOV_MGR) FTIPMOV_MGR->SetItemIndex(GetTIPMOV());
  if (GetCTACOR() > 0) SetValorEdit(FCTACOR_MGR, GetCTACOR());
  FTIPDOC_MGR = GetTIPDOC();
  if (FTIPLAN_MGR) FTIPLAN_MGR->SetItemIndex(GetTIPLAN());
  if (GetCHAVE() > 0) SetValorEdit(getEditCHAVE(), GetCHAVE());
  if (GetORDEMPAR() > 0) SetValorEdit(FORDEMPAR_MGR, GetORDEMPAR());
  if (GetCODPGTOPAR() > 0) SetValorEdit(FCODPGTOPAR_MGR, GetCODPGTOPAR());
  if (GetCODTER() > 0 && FCODTER_MGR) {
    SetValorEdit(FCODTER_MGR, GetCODTER());
    SearchEdit(FCODTER_MGR);
  }
  if (FDOC_MGR) FDOC_MGR->SetItemIndex(GetTIPDOC());
  // The property and account edits show their registry descriptions whatever their value.
  SearchEdit(FCODIMOVRUR_MGR);
  SearchEdit(FCTACOR_MGR);
}

void TOKA_EMP_TMOVPRMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  SetNomeForm(prSender && prSender->ClassName() == "TfrLancamentoDemaisDocumentos" ? "TfrLancamentoPRDemaisDoc"
                                                                                 : "TfrLancamentoProdutorRural");
  TDadosComplementaresPadraoSpedMGR::Show(prSender);
}

void TOKA_EMP_TMOVPRMGR::ExcluiLancamento(int prCodEmp, int prChave, int prOrdem) {
  const std::string wCondicao = " WHERE BDCODEMP = " + IntToStr(prCodEmp) + " AND BDCHAVE = " + IntToStr(prChave) +
                                " AND BDORDEM = " + IntToStr(prOrdem);
  const std::string& wTabela = GetTableNamePhysicist();
  if (Conexao().ConsultaSQL("SELECT FIRST 1 1 FROM " + wTabela + wCondicao).empty()) return;
  Conexao().ExecSQL("DELETE FROM " + wTabela + wCondicao);
}

}  // namespace escrita
