#include "entries/accounting/uImportacaoMovCCPadrao.h"

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void TImportacaoMovCCPadrao::AdicionaCC(int prCodCentro, char prDebCred, Currency prPercentual) {
  if (!FMgr) throw Exception("Centro de custo não importado: linhas de centro de custo não informadas.");
  if (prCodCentro <= 0) throw Exception("Centro de custo não informado.");
  if (prDebCred != 'D' && prDebCred != 'C')
    throw Exception("Lado do centro de custo inválido: informe D (débito) ou C (crédito).");
  if (prPercentual <= Currency() || prPercentual > Currency(100))
    throw Exception("Percentual do centro de custo inválido: informe um valor de 0 a 100.");
  FMgr->AdicionaLinha(prCodCentro, prDebCred, prPercentual);
}

}  // namespace escrita
