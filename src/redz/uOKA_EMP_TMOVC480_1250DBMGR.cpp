#include "redz/uOKA_EMP_TMOVC480_1250DBMGR.h"

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

TOKA_EMP_TMOVC480_1250MGR* TOKA_EMP_TMOVC480_1250MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVC480_1250MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVC480_1250", prCad, prIntegracao, wHuge,
                             prCad && !prIntegracao ? "BDORDEMITEM" : "", "TBOKA_EMP_TMOVC480_1250", 2000));
  w->SetTipoAgregacaoTreeView(2);
  w->SetCarregaTodosRegistrosCadastro(true);
  if (prIntegracao && !wHuge) w->CommandText("select first 0 * from OKA_EMP_TMOVC480_1250");
  return w;
}

}  // namespace escrita
