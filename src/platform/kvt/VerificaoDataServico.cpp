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

std::string TVerificaoDataServico::GetSQLCampoDataServico(const std::string& prAlias, const std::string& /*prArg*/) {
  const std::string a = prAlias + ".";
  const std::string wParametro = "(SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG)";
  return "IIF(" + a + "BDTIPLAN = 1 AND " + wParametro + " IS NOT NULL AND (" + a + "BDDATAEMISSAO IS NULL OR " + a +
         "BDDATAEMISSAO >= " + wParametro + "), " + a + "BDDT_EXE_SERV, " + a + "BDDATAEMISSAO)";
}

}  // namespace escrita
