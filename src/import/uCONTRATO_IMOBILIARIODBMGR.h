#pragma once
// Real-estate contracts (TCONTRATO_IMOBILIARIO), read only: company, key, contract number and the
// closing date (empty while the contract is open).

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
};

}  // namespace escrita
