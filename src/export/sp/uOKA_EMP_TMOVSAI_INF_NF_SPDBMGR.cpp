#include "export/sp/uOKA_EMP_TMOVSAI_INF_NF_SPDBMGR.h"

#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TOKA_EMP_TMOVSAI_INF_NF_SPMGR::~TOKA_EMP_TMOVSAI_INF_NF_SPMGR() {
  FCODEMP_MGR = FCHAVE_MGR = FORDEM_MGR = nullptr;
  FFrete_MGR = FSeguro_MGR = nullptr;
}

TOKA_EMP_TMOVSAI_INF_NF_SPMGR* TOKA_EMP_TMOVSAI_INF_NF_SPMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAI_INF_NF_SPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAI_INF_NF_SP", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVSAI_INF_NF_SP"));
}

bool TOKA_EMP_TMOVSAI_INF_NF_SPMGR::Inicializa() {
  TOKA_EMP_TMOVSAI_INF_NF_SP::Inicializa();
  FCODEMP_MGR = FCHAVE_MGR = FORDEM_MGR = nullptr;
  FFrete_MGR = FSeguro_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVSAI_INF_NF_SPMGR::SetDados() {
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO) Append();
  SetCODEMP(GetInteiroEdit(FCODEMP_MGR, 0));
  SetCHAVE(GetInteiroEdit(FCHAVE_MGR, 0));
  SetORDEM(GetInteiroEdit(FORDEM_MGR, 0));
  SetVLRTOTFRETE(FFrete_MGR ? FFrete_MGR->GetValor() : 0.0);
  SetVLRTOTSEGURO(FSeguro_MGR ? FSeguro_MGR->GetValor() : 0.0);
}

void TOKA_EMP_TMOVSAI_INF_NF_SPMGR::CarregarDados() {
  if (IsEmpty()) return;
  if (FFrete_MGR) FFrete_MGR->SetVale(Currency(GetVLRTOTFRETE()));
  if (FSeguro_MGR) FSeguro_MGR->SetVale(Currency(GetVLRTOTSEGURO()));
}

void TOKA_EMP_TMOVSAI_INF_NF_SPMGR::Show(TComponent* prSender) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  SetNomeForm("TfrInformacaoNFpaulista");
  TDadosComplementaresPadraoMGR::Show(prSender);
  CarregarDados();
}

void TOKA_EMP_TMOVSAI_INF_NF_SPMGR::Confirmar() { TDadosComplementaresPadraoMGR::Confirmar(); }

}  // namespace escrita
