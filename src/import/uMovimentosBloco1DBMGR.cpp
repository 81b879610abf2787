#include "import/uMovimentosBloco1DBMGR.h"

#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

namespace uMovimentosBloco1DBMGR_ {

int PrimeiraChave(const char* prNome, int prEmp, int prQtd) {
  if (prQtd <= 0) return 0;
  // The server answers the highest key of the block.
  return static_cast<int>(ReservaChaves(*dmKVTConnection()->GetConexao(), prNome, prEmp, prQtd)) - prQtd + 1;
}

}  // namespace uMovimentosBloco1DBMGR_

using namespace uMovimentosBloco1DBMGR_;

TOKA_EMP_TMOVCOMBMGR* TOKA_EMP_TMOVCOMBMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVCOMBMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVCOMB", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamento de combustível por tanque");
  return w;
}

int TOKA_EMP_TMOVCOMBMGR::GetChaveMovComb_Integracao(int prEmp, int prQtd) { return PrimeiraChave("MovComb", prEmp, prQtd); }

TOKA_EMP_TMOVINVMGR* TOKA_EMP_TMOVINVMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVINVMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVINV", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamentos de inventário");
  return w;
}

int TOKA_EMP_TMOVINVMGR::GetChaveInventario_Integracao(int prEmp, int prQtd) {
  return PrimeiraChave("Inventario", prEmp, prQtd);
}

TOKA_EMP_TMOVOPECARTAO1601MGR* TOKA_EMP_TMOVOPECARTAO1601MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPECARTAO1601MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPECARTAO1601", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("1601 - Operações com cartão");
  return w;
}

int TOKA_EMP_TMOVOPECARTAO1601MGR::GetChaveServidor(int prEmp, int /*prChave*/, int prQtd) {
  return PrimeiraChave("OpeCartao1601", prEmp, prQtd);
}

}  // namespace escrita
