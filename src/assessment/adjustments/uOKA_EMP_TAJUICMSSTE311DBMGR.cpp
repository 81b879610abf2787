#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE311DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

namespace uOKA_EMP_TAJUICMSSTE311DBMGR_ {

// A manager of prTabela that holds the structure only.
template <class T>
T* CriaSomenteEstrutura(TComponent* prOwner, const char* prTabela, bool prCad, const char* prDataSet) {
  return TDAOFactory::CriaDAO<T>(prOwner, DataModuleDaTabela(prTabela, prCad), std::string(prDataSet),
                                 std::string(prTabela), 0, tpFirst0, std::string());
}

}  // namespace uOKA_EMP_TAJUICMSSTE311DBMGR_

using uOKA_EMP_TAJUICMSSTE311DBMGR_::CriaSomenteEstrutura;

// ---- processes (E312) ----------------------------------------------------------------------------

TOKA_EMP_TAJUICMSSTE312MGR* TOKA_EMP_TAJUICMSSTE312MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prOrdenar) {
  return CriaMgrTabela<TOKA_EMP_TAJUICMSSTE312MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSSTE312", prCad, false, false, prOrdenar ? "bdORDEME112230" : "",
                             "tbOKA_EMP_TAJUICMSSTE312"));
}

TOKA_EMP_TAJUICMSSTE312MGR* TOKA_EMP_TAJUICMSSTE312MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaSomenteEstrutura<TOKA_EMP_TAJUICMSSTE312MGR>(prOwner, "OKA_EMP_TAJUICMSSTE312", prCad,
                                                          "tbOKA_EMP_TAJUICMSSTE312");
}

bool TOKA_EMP_TAJUICMSSTE312MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE111_TAJUICMSSTE220MGR::Inicializa();
  return true;
}

void TOKA_EMP_TAJUICMSSTE312MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAjusteICMSSTE312", prSender, {TObjetoTela(this)});
}

// ---- documents (E313) ----------------------------------------------------------------------------

TOKA_EMP_TAJUICMSSTE313MGR* TOKA_EMP_TAJUICMSSTE313MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prOrdenar) {
  return CriaMgrTabela<TOKA_EMP_TAJUICMSSTE313MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSSTE313", prCad, false, false, prOrdenar ? "bdORDEME113240" : "",
                             "tbOKA_EMP_TAJUICMSSTE313"));
}

TOKA_EMP_TAJUICMSSTE313MGR* TOKA_EMP_TAJUICMSSTE313MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaSomenteEstrutura<TOKA_EMP_TAJUICMSSTE313MGR>(prOwner, "OKA_EMP_TAJUICMSSTE313", prCad,
                                                          "tbOKA_EMP_TAJUICMSSTE313");
}

bool TOKA_EMP_TAJUICMSSTE313MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR::Inicializa();
  return true;
}

void TOKA_EMP_TAJUICMSSTE313MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoAjusteICMSSTE313", prSender, {TObjetoTela(this)});
}

// ---- adjustments (E311) --------------------------------------------------------------------------

TOKA_EMP_TAJUICMSSTE311MGR* TOKA_EMP_TAJUICMSSTE311MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSSTE311MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSSTE311", prCad, false, false, "", "tbOKA_EMP_TAJUICMSSTE311"));
  w->SetDAOAjusteICMSSTE312(TOKA_EMP_TAJUICMSSTE312MGR::CreateMgr(w, prCad, true));
  w->SetDAOAjusteICMSSTE313(TOKA_EMP_TAJUICMSSTE313MGR::CreateMgr(w, prCad, true));
  w->AddAggregateDAO({w->FDAOAjusteICMSSTE312, w->FDAOAjusteICMSSTE313});
  return w;
}

TOKA_EMP_TAJUICMSSTE311MGR* TOKA_EMP_TAJUICMSSTE311MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaSomenteEstrutura<TOKA_EMP_TAJUICMSSTE311MGR>(prOwner, "OKA_EMP_TAJUICMSSTE311", prCad,
                                                          "tbOKA_EMP_TAJUICMSSTE311");
}

bool TOKA_EMP_TAJUICMSSTE311MGR::Inicializa() {
  TOKA_EMP_TAJUICMSSTE311::Inicializa();
  FBloqClienteInformarChave = true;
  FDAOAjusteICMSSTE312 = nullptr;
  FDAOAjusteICMSSTE313 = nullptr;
  return true;
}

void TOKA_EMP_TAJUICMSSTE311MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TAJUICMSSTE311::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOAjusteICMSSTE312) FDAOAjusteICMSSTE312 = nullptr;
  if (prComponent == FDAOAjusteICMSSTE313) FDAOAjusteICMSSTE313 = nullptr;
}

int TOKA_EMP_TAJUICMSSTE311MGR::GetOrdemLancamentoE311(int prCodEmp, int prOrdem) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetOrdemLancamentoE311(prCodEmp, prOrdem);
}

void TOKA_EMP_TAJUICMSSTE311MGR::GetConsulta(const TTextoSQL& prWhere) {
  ConsultaAjustesPorUF("OKA_EMP_TAJUICMSSTE311", false, prWhere);
}

}  // namespace escrita
