#include "plans/uOKA_BASE_TPLANOCFOPDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

TOKA_BASE_TPLANOCFOPMGR* TOKA_BASE_TPLANOCFOPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOCFOPMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLANOCFOP", prCad, prIntegracao, false, "", "tbOKA_BASE_TPLANOCFOP"));
  if (prIntegracao) w->SetCriarNodoTreeView(true);
  return w;
}

void TOKA_BASE_TPLANOCFOPMGR::SetDAOPLATROCAExistente() {
  if (!FExistentes) {
    FExistentes = CreateMgr(this, false, false);
    // Owned, not a child: it shows every stored plan whatever row this object is on.
    RemoveAggregateDAO(FExistentes);
  }
  FExistentes->CommandText("select P.* from OKA_BASE_TPLANOCFOP P order by P.BDCODPLACFOP");
}

bool TOKA_BASE_TPLANOCFOPMGR::ExistePlano(int prCodPlaCFOP) {
  return FExistentes && FExistentes->SearchKey("BDCODPLACFOP", {Variant(prCodPlaCFOP)});
}

int TOKA_BASE_TPLANOCFOPMGR::GetCodigoPlanoTroca() {
  return TYKMetodosClient(&Conexao()).GetCodigoPlanoTrocaCFOP();
}

TOKA_BASE_TPLANOCFOPCONFMGR* TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                   bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOCFOPCONFMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLANOCFOPCONF", prCad, prIntegracao, false, "", "tbOKA_BASE_TPLANOCFOPCONF"));
  if (prIntegracao) w->SetCriarNodoTreeView(true);
  return w;
}

int TOKA_BASE_TPLANOCFOPCONFMGR::GetNovaChave(int prCodPlaCFOP) {
  return TYKMetodosClient(&Conexao()).GetChaveAcoesTrocaCFOP(prCodPlaCFOP);
}

TOKA_BASE_TNATOPSERMGR* TOKA_BASE_TNATOPSERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TNATOPSERMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TNATOPSER", prCad, false, false, "", "tbOKA_BASE_TNATOPSER"));
}

}  // namespace escrita
