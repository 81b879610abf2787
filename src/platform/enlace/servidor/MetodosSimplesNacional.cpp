// Methods of the application server for the Simples Nacional configuration plans: numbers of
// configurations by nature of operation and by municipal activity and of their tax rows, and row
// keys of the companies' debit and credit spreadsheets.

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

int TYKMetodosClient::GetChave_OKA_BASE_TNATOPCONFSN(int /*prPlanoSN*/, int /*prCFOP*/, int /*prAtividade*/,
                                                     int /*prChave*/, int prQtdChave) {
  return ReservaChaves("SNNatureza", 0, prQtdChave);
}

int TYKMetodosClient::GetChave_OKA_BASE_TNATOPCONFSN_TRIB(int /*prPlanoSN*/, int /*prCFOP*/, int /*prAtividade*/,
                                                          int /*prCODCONFSN*/, int /*prChave*/, int prQtdChave) {
  return ReservaChaves("SNNaturezaTrib", 0, prQtdChave);
}

int TYKMetodosClient::GetChave_OKA_BASE_TCONFATVMSN(int /*prPlanoSN*/, int /*prAtividade*/, int /*prCodATVM*/,
                                                    int /*prCidade*/, int /*prChave*/, int prQtdChave) {
  return ReservaChaves("SNAtividadeMun", 0, prQtdChave);
}

int TYKMetodosClient::GetChave_OKA_BASE_TCONFATVMSN_TRIB(int /*prPlanoSN*/, int /*prAtividade*/, int /*prCodATVM*/,
                                                         int /*prCidade*/, int /*prCODCONFATVMSN*/, int /*prChave*/,
                                                         int prQtdChave) {
  return ReservaChaves("SNAtividadeMunTrib", 0, prQtdChave);
}

int TYKMetodosClient::GetChave_PlanilhaSNDeb_servidor(int prEmpresa) { return ReservaChaves("PlanilhaSNDeb", prEmpresa, 1); }

int TYKMetodosClient::GetChave_PlanilhaSNCred_servidor(int prEmpresa) {
  return ReservaChaves("PlanilhaSNCred", prEmpresa, 1);
}

}  // namespace escrita
