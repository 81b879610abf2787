#pragma once
// Real-estate contracts (TCONTRATO_IMOBILIARIO): company, key, contract number and the closing date
// (empty while the contract is open). Read by the document imports; written only through the
// import session of a contracts file.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCONTRATO_IMOBILIARIO : public TDAOFactory {
  KVT_CLASS(TCONTRATO_IMOBILIARIO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_GET_INTEGER(GetCODEMP, "BDCODEMP")
  KVT_GET_INTEGER(GetCHAVE, "BDCHAVE")
  KVT_GET_STRING(GetNRCONTRATO, "BDNRCONTRATO")
  KVT_GET_DATA(GetDTENCECONTRATO, "BDDTENCECONTRATO")
};

class TCONTRATO_IMOBILIARIOMGR : public TCONTRATO_IMOBILIARIO {
  KVT_CLASS(TCONTRATO_IMOBILIARIOMGR, TCONTRATO_IMOBILIARIO)

public:
  KVT_CONSTRUTOR_TABELA(TCONTRATO_IMOBILIARIO)

  // Bound to the read-only data module whatever prCad says (nothing is written through it);
  // dataset "tbTCONTRATO_IMOBILIARIO".
  static TCONTRATO_IMOBILIARIOMGR* CreateMgr(TComponent* prOwner, bool prCad = false);
  // The import session of a contracts file (new contracts take their keys at confirmation).
  static TCONTRATO_IMOBILIARIOMGR* CreateMgrImportacao(TComponent* prOwner);
};

}  // namespace escrita
