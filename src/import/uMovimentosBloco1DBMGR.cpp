/*
 * Builds the managers of the fuel, inventory and card operation tables and obtains keys for their
 * rows. Each creation method turns its two flags into a table link, creates the manager on that
 * link and gives it the description for the import tree; the key methods pass a fixed name, the
 * company and a quantity to one shared routine.
 */
#include "import/uMovimentosBloco1DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

TOKA_EMP_TMOVCOMBMGR* TOKA_EMP_TMOVCOMBMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVCOMBMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVCOMB", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamento de combustível por tanque");
  return w;
}

// The fixed name tells this table's keys from those of the other two managers, so it must stay
// distinct from theirs.
int TOKA_EMP_TMOVCOMBMGR::GetChaveMovComb_Integracao(int prEmp, int prQtd) {
  return PrimeiraChaveReservada("MovComb", prEmp, prQtd);
}

TOKA_EMP_TMOVINVMGR* TOKA_EMP_TMOVINVMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVINVMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVINV", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamentos de inventário");
  return w;
}

int TOKA_EMP_TMOVINVMGR::GetChaveInventario_Integracao(int prEmp, int prQtd) {
  return PrimeiraChaveReservada("Inventario", prEmp, prQtd);
}

TOKA_EMP_TMOVOPECARTAO1601MGR* TOKA_EMP_TMOVOPECARTAO1601MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPECARTAO1601MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPECARTAO1601", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("1601 - Operações com cartão");
  return w;
}

// The key argument takes no part in the result; only company and quantity are passed on.
int TOKA_EMP_TMOVOPECARTAO1601MGR::GetChaveServidor(int prEmp, int /*prChave*/, int prQtd) {
  return PrimeiraChaveReservada("OpeCartao1601", prEmp, prQtd);
}

}  // namespace escrita
