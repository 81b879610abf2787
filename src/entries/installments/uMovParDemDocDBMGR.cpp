/*
 * Builds the installment manager of other-document entries in a fixed order: the table binding is
 * completed, the manager is created from it, and the import query is opened last, on the finished
 * manager.
 */
#include "entries/installments/uMovParDemDocDBMGR.h"

#include "platform/kvt/dao/Plano_PagamentoMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"

namespace escrita {

TMovParDemDocMGR* TMovParDemDocMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  const std::string wTabela = "OKA_EMP_TMOVF100PAR";
  TLigacaoTabela wLigacao = LigacaoTabela(wTabela, prCad);
  // Memory mode is tested first, so with both flags set the binding stays tpMemory and numbers by
  // bdORDEMPAR.
  if (prMemory) {
    wLigacao.TypePost = tpMemory;
    wLigacao.OrderField = "bdORDEMPAR";
  } else if (prIntegracao) {
    wLigacao.TypePost = tpIntegracao;
  }
  auto* w = CriaMgrTabela<TMovParDemDocMGR>(prOwner, wLigacao);
  w->SetTipoAgregacaoTreeView(2);
  w->SetProcessoBloqueioLanc("frLancamentoDemaisDocumentos");
  if (prIntegracao) w->CommandText(EstruturaImportacaoParcelas(wTabela, false));
  return w;
}

bool TMovParDemDocMGR::Inicializa() { return TMovParMGR::Inicializa(); }

std::string TMovParDemDocMGR::GetTablePgto() { return "OKA_EMP_TMOVF100PARPGTO"; }

std::string TMovParDemDocMGR::GetNomeProcesso() { return "Duplicata de demais documentos"; }

}  // namespace escrita
