#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"

namespace escrita {

TLancamentoEntradaMGR* TLancamentoEntradaMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TLancamentoEntradaMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENT", prCad, prIntegracao, false, "", "tbMovimentoEntrada"));
  w->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
  w->SetCriarNodoTreeView(true);
  w->SetProcessoBloqueioLanc("frLancamentoEntrada");
  w->SetFieldsContainerName("FCLancamentoEntrada");
  w->CriaDAOConfLancRepetidos();
  return w;
}

TLancamentoSaidaMGR* TLancamentoSaidaMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                    bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TLancamentoSaidaMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAI", prCad, prIntegracao, prHugeFileForTpIntegracao, "", "tbMovimentoSaida",
                             5000));
  w->CriaDAOConfLancRepetidos();
  return w;
}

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
  w->SetProcessoBloqueioLanc("frLancamentoDemaisDocumentos");
  return w;
}

}  // namespace escrita
