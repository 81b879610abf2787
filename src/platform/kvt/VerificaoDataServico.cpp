#include "platform/kvt/VerificaoDataServico.h"

namespace escrita {

bool TVerificaoDataServico::PorExecucao(int prTipLan, TDateTime prDataEmissao, TDateTime prDataSerRecExec) {
  return prTipLan == 1 && prDataSerRecExec > TDateTime() &&
         (prDataEmissao.IsEmpty() || DateOf(prDataEmissao) >= DateOf(prDataSerRecExec));
}

TDateTime TVerificaoDataServico::GetData(int prTipLan, TDateTime prDataEmissao, TDateTime prDataExecucao,
                                         TDateTime prDataSerRecExec) {
  return PorExecucao(prTipLan, prDataEmissao, prDataSerRecExec) ? prDataExecucao : prDataEmissao;
}

}  // namespace escrita
