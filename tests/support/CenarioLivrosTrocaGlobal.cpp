// The scenario's global-replace verb (see CenarioLivros.h), apart from the scenario's other verbs:
// only the tests of the replace link it.

#include <memory>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"
#include "replace/uTrocaGlobalEntradaMGR.h"
#include "replace/uTrocaGlobalSaidaMGR.h"
#include "replace/uTrocaGlobalServicoMGR.h"
#include "support/CenarioLivros.h"

namespace escrita::teste {

bool TCenarioLivros::TrocaGlobal(const TDocumentoCenario& prDoc, const TParesTrocaGlobal& prPares) {
  FMensagens.clear();
  auto wDono = std::make_unique<TComponent>(nullptr);
  TTrocaGlobalLancamentoEntSaiSerMGR* t = nullptr;
  if (prDoc.Servico)
    t = TTrocaGlobalServicoMGR::CreateMgr(wDono.get(), prDoc.Saida ? tltServicoEmitido : tltServicoRecebido);
  else if (prDoc.Saida)
    t = TTrocaGlobalSaidaMGR::CreateMgr(wDono.get());
  else
    t = TTrocaGlobalEntradaMGR::CreateMgr(wDono.get());
  int a = 0, m = 0, d = 0;
  DecodeDate(prDoc.Data, a, m, d);
  t->SetEmpresa(cEmpresa);
  t->SetDataIni(EncodeDate(a, m, 1));
  t->SetDataFim(EncodeDate(a, m, DaysInAMonth(a, m)));
  if (prPares) prPares(*t);
  const bool wOk = t->Execute();
  if (const TInconsistencias_KVT* i = t->GetInconsistencias())
    for (const auto& l : i->Itens())
      if (l.FTipo != tiInformativo) FMensagens.push_back(l.FMensagem);
  FMensagemTroca = t->GetMensagem();
  FSelecionadosTroca = t->GetQtdSelecionados();
  if (!wOk) FMensagens.push_back(FMensagemTroca);
  return wOk;
}

}  // namespace escrita::teste
