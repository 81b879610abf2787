#pragma once
// Referenced processes of a C110 row (register C111) of incoming (OKA_EMP_TMOVENTPROREF) and
// outgoing (OKA_EMP_TMOVSAIPROREF) entries: the common record and manager over which the per-kind
// managers are built.

#include "entries/sped/uDAOFactoryInfCom.h"

namespace escrita {

class TOKA_EMP_TMOVPROREF_PADRAO : public TDAOFactoryInfComMGR {
  KVT_CLASS(TOKA_EMP_TMOVPROREF_PADRAO, TDAOFactoryInfComMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfComMGR)

  KVT_COLUNA_INTEGER(ORDEMPROREF)
  KVT_COLUNA_STRING(NUMPROC)      // NUM_PROC
  KVT_COLUNA_INTEGER(INDPROCESSO)  // IND_PROC
};

class TOKA_EMP_TMOVPROREF_PADRAOMGR : public TOKA_EMP_TMOVPROREF_PADRAO {
  KVT_CLASS(TOKA_EMP_TMOVPROREF_PADRAOMGR, TOKA_EMP_TMOVPROREF_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROREF_PADRAO)

  // "TfrLancamentoProcessoReferenciado" with this manager as its only object.
  void Show(TComponent* prSender) override;
  std::string GetTelaGridImportacao() override;  // "TfrImportacaoGrid_C111"
  // The review tree's button on a C110 row of prDAOMaster.
  void ClickC111(TComponent* prSender, TDAOFactory* prDAOMaster);
};

}  // namespace escrita
