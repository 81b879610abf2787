#pragma once
// Entry-from-exit CST correlations of IPI, PIS and COFINS (OKA_BASE_TCSTIPICORENTSAI,
// OKA_BASE_TCSTPISCORENTSAI, OKA_BASE_TCSTCOFCORENTSAI): each row pairs the code of an exit CST
// (as the supplier's document brings it) with the code of the entry CST an incoming line carries;
// both are codes of the tax's CST registry. GetConsulta opens the pairs with both CSTs spelled out;
// a pair whose CST code the registry lacks is left out, so it converts nothing.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TCSTIPICORENTSAI : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCSTIPICORENTSAI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODCSTIPIENT)
  KVT_COLUNA_INTEGER(CODCSTIPISAI)
};

class TOKA_BASE_TCSTIPICORENTSAIMGR : public TOKA_BASE_TCSTIPICORENTSAI {
  KVT_CLASS(TOKA_BASE_TCSTIPICORENTSAIMGR, TOKA_BASE_TCSTIPICORENTSAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCSTIPICORENTSAI)
  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "tbOKA_BASE_TCSTIPICORENTSAI".
  static TOKA_BASE_TCSTIPICORENTSAIMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // bdCODCSTIPIENT, bdcodexpcstipient, bddescstipient, bdCODCSTIPISAI, bdcodexpcstipisai,
  // bddescstipisai.
  void GetConsulta();
};

class TOKA_BASE_TCSTPISCORENTSAI : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCSTPISCORENTSAI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODCSTPISENT)
  KVT_COLUNA_INTEGER(CODCSTPISSAI)
};

class TOKA_BASE_TCSTPISCORENTSAIMGR : public TOKA_BASE_TCSTPISCORENTSAI {
  KVT_CLASS(TOKA_BASE_TCSTPISCORENTSAIMGR, TOKA_BASE_TCSTPISCORENTSAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCSTPISCORENTSAI)
  static TOKA_BASE_TCSTPISCORENTSAIMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // bdCODCSTPISENT, bdcodexpcstpisent, bddescstpisent, bdCODCSTPISSAI, bdcodexpcstpissai,
  // bddescstpissai.
  void GetConsulta();
};

class TOKA_BASE_TCSTCOFCORENTSAI : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCSTCOFCORENTSAI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODCSTCOFENT)
  KVT_COLUNA_INTEGER(CODCSTCOFSAI)
};

class TOKA_BASE_TCSTCOFCORENTSAIMGR : public TOKA_BASE_TCSTCOFCORENTSAI {
  KVT_CLASS(TOKA_BASE_TCSTCOFCORENTSAIMGR, TOKA_BASE_TCSTCOFCORENTSAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCSTCOFCORENTSAI)
  static TOKA_BASE_TCSTCOFCORENTSAIMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // bdCODCSTCOFENT, bdcodexpcstcofent, bddescstcofent, bdCODCSTCOFSAI, bdcodexpcstcofsai,
  // bddescstcofsai.
  void GetConsulta();
};

}  // namespace escrita
