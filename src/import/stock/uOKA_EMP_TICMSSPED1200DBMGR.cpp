#include "import/stock/uOKA_EMP_TICMSSPED1200DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

// ---- uses (1210) ------------------------------------------------------------------------------------

TOKA_EMP_TICMSSPED1210MGR* TOKA_EMP_TICMSSPED1210MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TICMSSPED1210MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TICMSSPED1210", prCad, prIntegracao, false, prIntegracao ? "" : "BDORDEM",
                             "tbOKA_EMP_TICMSSPED1210"));
}

void TOKA_EMP_TICMSSPED1210MGR::Show(TComponent* /*prSender*/) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoSpedICMS1210", Owner(), {TObjetoTela(this)});
}

void TOKA_EMP_TICMSSPED1210MGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select inf.BDCODINFAD55, u.BDORDEM55, u.BDCODEMP, u.BDCHAVE, u.BDORDEM from OKA_EMP_TICMSSPED1210 u "
      "join OKA_BASE_TTABINFAD55 inf on (inf.BDORDEM55 = u.BDORDEM55)");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by u.BDCODEMP, u.BDCHAVE, u.BDORDEM";
  CommandText(w.Texto());
}

void TOKA_EMP_TICMSSPED1210MGR::GetValor(int prCodemp, int prChave) {
  TTextoSQL w("select sum(BDVLRCREDUTIL), sum(BDORDEM) from OKA_EMP_TICMSSPED1210 where BDCODEMP = ");
  w << prCodemp;
  if (prChave != 0) w << " and BDCHAVE = " << prChave;
  w << " group by BDCODEMP, BDCHAVE order by BDCODEMP, BDCHAVE";
  const Variant wTotal = Conexao().ValorSQL(w.Texto());
  FValorTotal = wTotal.IsNull() ? Currency(0) : wTotal.AsCurrency();
}

// ---- credit controls (1200) -------------------------------------------------------------------------

TOKA_EMP_TICMSSPED1200MGR* TOKA_EMP_TICMSSPED1200MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TICMSSPED1200MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TICMSSPED1200", prCad, prIntegracao, false, "", "tbOKA_EMP_TICMSSPED1200"));
  w->FDaoAjusteICMS1210 = TOKA_EMP_TICMSSPED1210MGR::CreateMgr(w, prCad, prIntegracao);
  w->AddAggregateDAO(w->FDaoAjusteICMS1210);
  return w;
}

bool TOKA_EMP_TICMSSPED1200MGR::Inicializa() {
  TOKA_EMP_TICMSSPED1200::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TICMSSPED1200MGR::GetChaveServidor(int prCodEmp, int prChave, int /*prQtd*/) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TICMSSPED1200(prCodEmp, prChave, 1);
}

void TOKA_EMP_TICMSSPED1200MGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select c.*, aju.BDCODAJUPAD from OKA_EMP_TICMSSPED1200 c "
      "join OKA_BASE_TTABAJUICMS aju on (aju.BDCODAJUICMS = c.BDCODAJUICMS)");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by c.BDCODEMP, c.BDCHAVE";
  CommandText(w.Texto());
}

}  // namespace escrita
