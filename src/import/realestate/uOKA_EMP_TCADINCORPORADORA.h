#pragma once
// Registries of the real-estate developments of a company: its developers (codes issued by the
// application server) and the supplements of a development's budgeted cost (each stamped by the
// database, which is also their listing order).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TCADINCORPORADORA : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCADINCORPORADORA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODINCORP)
  KVT_COLUNA_STRING(CNPJINCORP)
  KVT_COLUNA_STRING(NOMEINCORP)
};

class TOKA_EMP_TCADINCORPORADORAMGR : public TOKA_EMP_TCADINCORPORADORA {
  KVT_CLASS(TOKA_EMP_TCADINCORPORADORAMGR, TOKA_EMP_TCADINCORPORADORA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCADINCORPORADORA)
  static TOKA_EMP_TCADINCORPORADORAMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding opened as structure only (no rows).
  static TOKA_EMP_TCADINCORPORADORAMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The first of prQtdChave new developer codes of company prCodEmp.
  static int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // Opens the company's developers.
  void GetConsulta(int prCodEmp);
};

class TOKA_EMP_TCADCOMPLCUSTORCADO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCADCOMPLCUSTORCADO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODEMPREENDIMENTO)
  // Set by the database when a supplement is recorded without one.
  KVT_COLUNA_INTEGER(DATACOMPLVLRORC)
  KVT_COLUNA_CURRENCY(COMPLVLRORC)
};

class TOKA_EMP_TCADCOMPLCUSTORCADOMGR : public TOKA_EMP_TCADCOMPLCUSTORCADO {
  KVT_CLASS(TOKA_EMP_TCADCOMPLCUSTORCADOMGR, TOKA_EMP_TCADCOMPLCUSTORCADO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCADCOMPLCUSTORCADO)
  static TOKA_EMP_TCADCOMPLCUSTORCADOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Opens the company's supplements in the order they were recorded.
  void GetConsultaComplCustoOrcado(int prCodEmp);
};

}  // namespace escrita
