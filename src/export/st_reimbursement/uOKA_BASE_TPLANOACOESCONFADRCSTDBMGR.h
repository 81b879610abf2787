#pragma once
// The ADRC-ST code plans of Paraná: the rows of a plan (the process they apply to, two flags and the
// final consumer) and the data linked to a row that narrow it (participants, natures, products, NCM
// codes, ICMS CSTs). The host's plan screens edit them; the assessment procedure reads them. Keys
// come from the application server.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TOKA_BASE_TVINCCODPLANOADRCST : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TVINCCODPLANOADRCST, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANOCONFADRCST)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODNCM)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CSTICMS)
};

class TOKA_BASE_TVINCCODPLANOADRCSTMGR : public TOKA_BASE_TVINCCODPLANOADRCST {
  KVT_CLASS(TOKA_BASE_TVINCCODPLANOADRCSTMGR, TOKA_BASE_TVINCCODPLANOADRCST)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCCODPLANOADRCST)
  // "tbOKA_BASE_TVINCCODPLANOADRCST" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TVINCCODPLANOADRCSTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The highest of prQtdChave new orders inside a plan row.
  int GetChaveServidor(int prCodPlanoADRCST, int prChave, int prOrdem, int prQtdChave);
  // The linked data of row prChave of plan prCodPlano with the CST's text, the participant's name
  // and the product's description (empty when missing from their tables).
  void GetConsulta(int prCodPlano, int prChave);
};

class TOKA_BASE_TPLANOACOESCONFADRCST : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCONFADRCST, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANOCONFADRCST)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPROCESSO)
  KVT_COLUNA_STRING(PARTENQFED)
  KVT_COLUNA_STRING(READONLY)
  KVT_COLUNA_INTEGER(CONSUFINAL)
  // The two flags as Booleans: written 'TRUE' or 'FALSE'.
  bool GetPARTENQFED_Bool();
  void SetPARTENQFED_Bool(bool prValor);
  bool GetREADONLY_Bool();
  void SetREADONLY_Bool(bool prValor);
};

class TOKA_BASE_TPLANOACOESCONFADRCSTMGR : public TOKA_BASE_TPLANOACOESCONFADRCST {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCONFADRCSTMGR, TOKA_BASE_TPLANOACOESCONFADRCST)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESCONFADRCST)
  // "tbOKA_BASE_TPLANOACOESCONFADRCST" on "dmYKCadastro" (prCad) or "dmYKConsulta", with its linked
  // data (owned, not posted with the row).
  static TOKA_BASE_TPLANOACOESCONFADRCSTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The highest of prQtdChave new row numbers of a plan.
  int GetChaveServidor(int prCodPlanoADRCST, int prChave, int prQtdChave);
  // The rows of plan prCodPlano in row order, the final consumer as "0 - Não" or "1 - Sim".
  void GetConsulta(int prCodPlano);
  TOKA_BASE_TVINCCODPLANOADRCSTMGR* DAOVincDados() const { return FDAOVincDados; }
  void SetDAOVincDados(TOKA_BASE_TVINCCODPLANOADRCSTMGR* prDAO) { FDAOVincDados = prDAO; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_BASE_TVINCCODPLANOADRCSTMGR* FDAOVincDados = nullptr;  // owned
};

}  // namespace escrita
