#include "core/uOKA_BASE_TPLATROCADBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

TOKA_BASE_TPLATROCAMGR* TOKA_BASE_TPLATROCAMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_BASE_TPLATROCAMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLATROCA", prCad, prIntegracao, false, "", "tbOKA_BASE_TPLATROCA"));
}

void TOKA_BASE_TPLATROCAMGR::SetDAOPLATROCAExistente() {
  if (!FExistentes) {
    FExistentes = CreateMgr(this, false, false);
    // Owned, not a child: it shows every stored plan whatever row this object is on.
    RemoveAggregateDAO(FExistentes);
  }
  FExistentes->CommandText("select P.* from OKA_BASE_TPLATROCA P order by P.BDCODPLATROCA");
}

bool TOKA_BASE_TPLATROCAMGR::ExistePlano(int prCodPlaTroca) {
  return FExistentes && FExistentes->SearchKey("BDCODPLATROCA", {Variant(prCodPlaTroca)});
}

int TOKA_BASE_TPLATROCAMGR::GetCodigoPlanoTroca() { return TYKMetodosClient(&Conexao()).GetCodigoPlanoTroca(); }

}  // namespace escrita
