#pragma once
// Referenced electronic coupons CF-e SAT of a C110 row (register C116) of incoming
// (OKA_EMP_TMOVENTCUPOMREF) and outgoing (OKA_EMP_TMOVSAICUPOMREF) entries: the common record and
// manager over which the per-kind managers are built.

#include "entries/sped/uDAOFactoryInfCom.h"

namespace escrita {

class TOKA_EMP_TMOVCUPOMREF_PADRAO : public TDAOFactoryInfComMGR {
  KVT_CLASS(TOKA_EMP_TMOVCUPOMREF_PADRAO, TDAOFactoryInfComMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfComMGR)

  KVT_COLUNA_INTEGER(ORDEMCUPOM)
  KVT_COLUNA_INTEGER(MODELO)        // COD_MOD (59)
  KVT_COLUNA_STRING(CODEQUIPSAT)    // NR_SAT
  KVT_COLUNA_STRING(CHAVECFE)       // CHV_CFE
  KVT_COLUNA_INTEGER(NUMCUPOM)      // NUM_CFE
  KVT_COLUNA_DATA(DATADOC)          // DT_DOC
};

class TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR : public TOKA_EMP_TMOVCUPOMREF_PADRAO {
  KVT_CLASS(TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR, TOKA_EMP_TMOVCUPOMREF_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVCUPOMREF_PADRAO)

  // "TfrLancamentoCupomRef" with this manager as its only object.
  void Show(TComponent* prSender) override;
  std::string GetTelaGridImportacao() override;  // "TfrImportacaoGrid_C116"
  void ClickC116(TComponent* prSender, TDAOFactory* prDAOMaster);
};

}  // namespace escrita
