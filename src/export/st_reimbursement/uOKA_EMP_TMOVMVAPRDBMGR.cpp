#include "export/st_reimbursement/uOKA_EMP_TMOVMVAPRDBMGR.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

TOKA_EMP_TMOVMVAPRMGR* TOKA_EMP_TMOVMVAPRMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMem) {
  return TDAOFactory::CriaDAO<TOKA_EMP_TMOVMVAPRMGR>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta",
                                                     "tbOKA_EMP_TMOVMVAPR", "OKA_EMP_TMOVMVAPR", 0,
                                                     prMem ? tpMemory : tpTable, prMem ? "BDORDEMMVA" : "");
}

bool TOKA_EMP_TMOVMVAPRMGR::Inicializa() { return TOKA_EMP_TMOVMVAPR::Inicializa(); }

void TOKA_EMP_TMOVMVAPRMGR::Show(TOKA_EMP_TMOVPROPADRAOMGR* prDaoConsultaProd) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoMVAPR", Owner(),
                                      {TObjetoTela(this), TObjetoTela(static_cast<TComponent*>(prDaoConsultaProd))});
}

}  // namespace escrita
