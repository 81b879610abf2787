#include "export/st_reimbursement/uOKA_EMP_TDRCST_2110DBMGR.h"

namespace escrita {

TOKA_EMP_TDRCST_2112MGR* TOKA_EMP_TDRCST_2112MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaRegistro<TOKA_EMP_TDRCST_2112MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2112", "fc2112", "sp2112");
}
TOKA_EMP_TDRCST_2112MGR* TOKA_EMP_TDRCST_2112MGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TDRCST_2112MGR>(prOwner, "OKA_EMP_TDRCST_2112");
}

TOKA_EMP_TDRCST_2120MGR* TOKA_EMP_TDRCST_2120MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaRegistro<TOKA_EMP_TDRCST_2120MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2120", "fc2120", "sp2120");
}
TOKA_EMP_TDRCST_2120MGR* TOKA_EMP_TDRCST_2120MGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TDRCST_2120MGR>(prOwner, "OKA_EMP_TDRCST_2120");
}

TOKA_EMP_TDRCST_2121MGR* TOKA_EMP_TDRCST_2121MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaRegistro<TOKA_EMP_TDRCST_2121MGR>(prOwner, prCad, "OKA_EMP_TDRCST_2121", "fc2121", "sp2121");
}

TOKA_EMP_TDRCST_2110MGR* TOKA_EMP_TDRCST_2110MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TDRCST_2110MGR>(prOwner, LigacaoTabela("OKA_EMP_TDRCST_2110", prCad));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("2110 - Demonstração da Apuração de ICMS");
  w->SetFieldsContainerName("fc2110");
  w->SetArvoreRegistro(NodoProprio("sp2113", false));
  w->FDao2112 = TOKA_EMP_TDRCST_2112MGR::CreateMgr(w, false);
  w->FDao2113 = TOKA_EMP_TDRCST_2113MGR::CreateMgr(w, false);
  w->FDao2120 = TOKA_EMP_TDRCST_2120MGR::CreateMgr(w, false);
  w->FDao2121 = TOKA_EMP_TDRCST_2121MGR::CreateMgr(w, false);
  w->FDao2130 = TOKA_EMP_TDRCST_2130MGR::CreateMgr(w, false);
  w->AddAggregateDAO({w->FDao2112, w->FDao2113, w->FDao2120, w->FDao2121, w->FDao2130});
  return w;
}
TOKA_EMP_TDRCST_2110MGR* TOKA_EMP_TDRCST_2110MGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TDRCST_2110MGR>(prOwner, "OKA_EMP_TDRCST_2110");
}

TOKA_EMP_TDRCST_RESUMOMGR* TOKA_EMP_TDRCST_RESUMOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TDRCST_RESUMOMGR>(prOwner, LigacaoTabela("OKA_EMP_TDRCST_RESUMO", prCad));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("01 - Resumo");
  w->SetFieldsContainerName("fcResumo");
  w->SetArvoreRegistro(NodoProprio("", true));
  return w;
}
TOKA_EMP_TDRCST_RESUMOMGR* TOKA_EMP_TDRCST_RESUMOMGR::CreateMgrFirst0(TComponent* prOwner) {
  auto* w = CriaEstrutura<TOKA_EMP_TDRCST_RESUMOMGR>(prOwner, "OKA_EMP_TDRCST_RESUMO");
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("01 - Resumo");
  w->SetFieldsContainerName("FCresumo");
  return w;
}

}  // namespace escrita
