// The product dataset of an EFD Contribuições run and its history of descriptions.

#include "export/efd_contribuicoes/uDaoProduto.h"

namespace escrita::contribuicoes {

TDaoProduto* TDaoProduto::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TDaoProduto>(prOwner, "dmKVTConsulta", "tbTCADPRO", "TCADPRO", 0, tpTable, "");
}

bool TDaoProduto::Inicializa() {
  TSQLMGR::Inicializa();
  if (FDao0205) FDao0205->SetCompentencia(0);
  return true;
}

TSQLMGR* TDaoProduto::CriaDao0205() {
  if (!FDao0205) FDao0205 = TSQLMGR::CreateMgr(this);
  return FDao0205;
}

}  // namespace escrita::contribuicoes
