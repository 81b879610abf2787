#include "export/federal/uOKA_EMP_TESPETACULODESPORTIVODBMGR.h"

#include <vector>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

TTextoSQL QualificaColunasCondicao(const TTextoSQL& prCondicao) {
  const std::string& s = prCondicao.Texto();
  const std::vector<bool> wEmLiteral = prCondicao.LimitesEmLiteral();
  TTextoSQL w;
  size_t wInicio = 0;
  for (size_t p = s.find(" BD"); p != std::string::npos; p = s.find(" BD", p + 1)) {
    if (wEmLiteral[p] || wEmLiteral[p + 1]) continue;
    w << prCondicao.Parte(wInicio, p - wInicio) << " i.bd";
    wInicio = p + 3;
  }
  w << prCondicao.Parte(wInicio);
  return w;
}

// ---- events ---------------------------------------------------------------------------------------

TOKA_EMP_TESPETACULODESPORTIVOMGR* TOKA_EMP_TESPETACULODESPORTIVOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* m = CriaMgrTabela<TOKA_EMP_TESPETACULODESPORTIVOMGR>(
      prOwner,
      LigacaoTabela("OKA_EMP_TESPETACULODESPORTIVO", prCad, false, false, "", "tbOKA_EMP_TESPETACULODESPORTIVO"));
  if (prCad) {
    m->FOKA_EMP_TESPETACULODESPRECEITASDAO = TOKA_EMP_TESPETACULODESPRECEITASMGR::CreateMgr(m, true, true);
    m->FOKA_EMP_TESPETACULODESPRECEITASDAO->SetCarregaTodosRegistrosCadastro(true);
    m->AddAggregateDAO(m->FOKA_EMP_TESPETACULODESPRECEITASDAO);
  }
  return m;
}

int TOKA_EMP_TESPETACULODESPORTIVOMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // The server answers the highest key of the block.
  return w->GetChave_OKA_EMP_TESPETACULODESPORTIVO(prCodEmp, prChave, prQtd) - prQtd + 1;
}

void TOKA_EMP_TESPETACULODESPORTIVOMGR::GetConsulta(const TTextoSQL& prCondicao) {
  SetCompentencia(GetRefMicro());
  TTextoSQL w("select E.*, C.BDDESCRICAO as bdCODCOMPDesc, M.BDNOME as bdMANDANTEDESC, V.BDNOME as bdVISITANTEDesc,"
              " CID.BDNOMCID as bdCODCIDDesc from OKA_EMP_TESPETACULODESPORTIVO E"
              " left join OKA_BASE_TTIPOCOMPETICAO C on (C.BDCODCOMP = E.BDCODCOMP)"
              " left join VW_TTERCEIRO_SIMPLES M on (M.BDCODTER = E.BDMANDANTE)"
              " left join VW_TTERCEIRO_SIMPLES V on (V.BDCODTER = E.BDVISITANTE)"
              " left join TCIDADE CID on (CID.BDCODCID = E.BDCODCID) ");
  w << prCondicao;
  CommandText(w.Texto(), eaOpen);
}

// ---- tickets --------------------------------------------------------------------------------------

TOKA_EMP_TESPETACULODESPINGRESSOMGR* TOKA_EMP_TESPETACULODESPINGRESSOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TESPETACULODESPINGRESSOMGR>(
      prOwner,
      LigacaoTabela("OKA_EMP_TESPETACULODESPINGRESSO", prCad, false, false, "", "tbOKA_EMP_TESPETACULODESPINGRESSO"));
}

void TOKA_EMP_TESPETACULODESPINGRESSOMGR::GetConsulta(const TTextoSQL& prCondicao) {
  TTextoSQL w("select i.* from OKA_EMP_TESPETACULODESPINGRESSO i ");
  w << QualificaColunasCondicao(prCondicao) << " order by i.BDORDEM";
  CommandText(w.Texto(), eaOpen);
}

void TOKA_EMP_TESPETACULODESPINGRESSOMGR::GetConsultaIngresso(int prCodEmp, int prChave) {
  TTextoSQL w("select * from OKA_EMP_TESPETACULODESPINGRESSO where BDCODEMP = ");
  w << prCodEmp << " and BDCHAVE = " << prChave << " order by BDORDEM";
  CommandText(w.Texto(), eaOpen);
}

int TOKA_EMP_TESPETACULODESPINGRESSOMGR::GetOrdemServidor(int prCodEmp, int prChave, int prOrdem) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  return w->GetOrdem_OKA_EMP_TESPETACULODESPINGRESSO(prCodEmp, prChave, prOrdem);
}

// ---- other revenues -------------------------------------------------------------------------------

TOKA_EMP_TESPETACULODESPRECEITASMGR* TOKA_EMP_TESPETACULODESPRECEITASMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                                   bool prOrdem) {
  return CriaMgrTabela<TOKA_EMP_TESPETACULODESPRECEITASMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TESPETACULODESPRECEITAS", prCad, false, false, prOrdem ? "bdORDEM" : "",
                             "tbOKA_EMP_TESPETACULODESPRECEITAS"));
}

void TOKA_EMP_TESPETACULODESPRECEITASMGR::Show(TComponent* prSender) {
  TDAOFactory* wPai = GetParent();
  if (!wPai || wPai->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoEspetaculoDesportivoReceitas", prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TESPETACULODESPRECEITASMGR::GetConsulta(const TTextoSQL& prCondicao) {
  TTextoSQL w("select i.* from OKA_EMP_TESPETACULODESPRECEITAS i ");
  w << QualificaColunasCondicao(prCondicao) << " order by i.BDORDEM";
  CommandText(w.Texto(), eaOpen);
}

int TOKA_EMP_TESPETACULODESPRECEITASMGR::GetOrdemServidor(int prCodEmp, int prChave, int prOrdem) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  return w->GetOrdem_OKA_EMP_TESPETACULODESPRECEITAS(prCodEmp, prChave, prOrdem);
}

}  // namespace escrita
