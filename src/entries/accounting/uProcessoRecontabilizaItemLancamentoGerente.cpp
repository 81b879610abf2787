// The item managers' re-accounting of a period: the item re-accounting process of the manager's
// kind does the work, with the manager as its owner.

#include <memory>

#include "entries/accounting/uProcessoRecontabilizaItemLancamento.h"
#include "entries/accounting/uProcessoRecontabilizaItemLancamentoServico.h"
#include "entries/items/uLancamentoItemPadraoDB.h"

namespace escrita {

bool TLancamentoItemPadraoMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                                             TInconsistencias_KVT* prLista) {
  TLancamentoItemPadrao::ReContabiliza(prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  std::unique_ptr<TProcessoRecontabilizaItemLancamento> w;
  if (InheritsFrom("TLancamentoItemEntradaMGR"))
    w = std::make_unique<TProcessoRecontabilizaItemLancamentoEntrada>(this);
  else if (InheritsFrom("TLancamentoItemSaidaMGR"))
    w = std::make_unique<TProcessoRecontabilizaItemLancamentoSaida>(this);
  else if (InheritsFrom("TLancamentoItemServicoMGR"))
    w = std::make_unique<TProcessoRecontabilizaItemLancamentoServico>(this);
  else
    return true;
  w->onExecuteContabilizacaoManual = onExecuteContabilizacaoManual;
  w->ReContabiliza(this, prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  return true;
}

}  // namespace escrita
