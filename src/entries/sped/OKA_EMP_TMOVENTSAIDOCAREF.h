#pragma once
// Referenced collection documents of a C110 row (register C112) of incoming
// (OKA_EMP_TMOVENTDOCAREF) and outgoing (OKA_EMP_TMOVSAIDOCAREF) entries: the common record and
// manager over which the per-kind managers are built.

#include "entries/sped/uDAOFactoryInfCom.h"

namespace escrita {

class TOKA_EMP_TMOVENTSAIDOCAREF : public TDAOFactoryInfComMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTSAIDOCAREF, TDAOFactoryInfComMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfComMGR)

  KVT_COLUNA_INTEGER(ORDEMDOCAREF)
  KVT_COLUNA_INTEGER(MODCODDA)  // COD_DA
  KVT_COLUNA_INTEGER(CODUF)     // the state's code in the state table (UF)
  KVT_COLUNA_STRING(NUMDA)      // NUM_DA
  KVT_COLUNA_STRING(CODAUT)     // COD_AUT
  KVT_COLUNA_FLOAT(VLRDA)       // VL_DA
  KVT_COLUNA_DATA(DTVCTO)       // DT_VCTO
  KVT_COLUNA_DATA(DTPGTO)       // DT_PGTO
};

class TOKA_EMP_TMOVDOCAREF_PADRAOMGR : public TOKA_EMP_TMOVENTSAIDOCAREF {
  KVT_CLASS(TOKA_EMP_TMOVDOCAREF_PADRAOMGR, TOKA_EMP_TMOVENTSAIDOCAREF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTSAIDOCAREF)

  // "TfrLancamentoDocARef" with this manager as its only object.
  void Show(TComponent* prSender) override;
  std::string GetTelaGridImportacao() override;  // "TfrImportacaoGrid_C112"
  void ClickC112(TComponent* prSender, TDAOFactory* prDAOMaster);
};

}  // namespace escrita
