#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"

namespace escrita {

TOKA_EMP_TMOVDEMAISDOC_F100MGR* TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                          bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVDEMAISDOC_F100MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVDEMAISDOC_F100", prCad, prIntegracao, false, "",
                             "TBOKA_EMP_TMOVDEMAISDOC_F100"));
  if (prIntegracao) {
    w->SetDescricaoTreeViewImportacao("Lançamentos de demais documentos");
    w->SetCriarNodoTreeView(true);
    w->SetFieldsContainerName("FCDemaisDocumentos");
  }
  w->Criar_Contabilizacao(100);
  w->SetProcessoBloqueioLanc("frLancamentoDemaisDocumentos");
  return w;
}

}  // namespace escrita
