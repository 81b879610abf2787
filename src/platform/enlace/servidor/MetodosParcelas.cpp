// Remote methods of installments and their settlements (rules in MetodosClient.h).

#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

int TYKMetodosClient::GetCodigoPagamentoParcela(int prTipo, int prEmpresa, int /*prChave*/, int /*prOrdemPar*/) {
  static const char* const cChaves[] = {"PgtoParcelaEnt", "PgtoParcelaSai", "PgtoParcelaSer", "PgtoParcelaDemDoc"};
  if (prTipo < 0 || prTipo > 3)
    throw Exception("Tipo de lançamento inválido para o número do pagamento da parcela: " + std::to_string(prTipo) +
                    ".");
  return ReservaChaves(cChaves[prTipo], prEmpresa, 1);
}

}  // namespace escrita
