#pragma once
// Movements of block 1 that imports stage: fuel movements by tank, inventories and card operations
// (1601). Their managers give the keys of the server for the staged rows: each key method answers
// the FIRST key of a block of prQtd (0 for none).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVCOMBMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVCOMBMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODTANQUE)
  static TOKA_EMP_TMOVCOMBMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetChaveMovComb_Integracao(int prEmp, int prQtd);
};

class TOKA_EMP_TMOVINVMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVINVMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODTER)
  static TOKA_EMP_TMOVINVMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetChaveInventario_Integracao(int prEmp, int prQtd);
};

class TOKA_EMP_TMOVOPECARTAO1601MGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOPECARTAO1601MGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPARIP)
  KVT_COLUNA_INTEGER(CODPARIT)
  static TOKA_EMP_TMOVOPECARTAO1601MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetChaveServidor(int prEmp, int prChave, int prQtd);
};

}  // namespace escrita
