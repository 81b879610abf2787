// Methods of the application server for the ICMS-ST reimbursement records: the linking of the
// participants of staged C176 rows.

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/VinculoParticipantesSessao.h"

namespace escrita {

void TYKMetodosClient::VinculaParticipanteRetC176(int prSessao) {
  servidor::VinculaParticipantesSessao(Conexao(), "TMP_OKA_EMP_TMOVSTC176_TEMP", prSessao,
                                       {{"BDCODTER", "BDALTCODTER", "BDCNPJ", "BDNOMETER", "BDIETER"},
                                        {"BDCODTER_NFE", "BDALTCODTER_NFE", "BDCNPJ_NFE", "BDNOMETER_NFE", ""}});
}

}  // namespace escrita
