#pragma once
// Real-estate operations (F200), their payments and the incurred (F205) and budgeted (F210) costs of
// a payment: the rows' columns and the keys of the server for the rows an import stages. Each key
// method answers the FIRST key of a block of prQtd (the server answers the highest).

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVOPIMOBILIARIA_F200 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBILIARIA_F200, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODEMPREENDIMENTO)
};

class TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR : public TOKA_EMP_TMOVOPIMOBILIARIA_F200 {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR, TOKA_EMP_TMOVOPIMOBILIARIA_F200)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOBILIARIA_F200)
  static TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetChaveLancamento(int prEmp, int prChave, int prQtd);
};

class TOKA_EMP_TMOVOPIMOBI_F200_PGTO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBI_F200_PGTO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPGTO)
};

// (The payments' manager, TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR, is in uLancamentoOnlineEmpImobF200DBMGR.h
// with its cost-centre hand-off.)

// Incurred (F205) and budgeted (F210) costs of a payment.
class TOKA_EMP_TMOVOPIMOBCUSPADRAO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBCUSPADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPGTO)
  KVT_COLUNA_INTEGER(ORDEMCUSTO)
};

class TOKA_EMP_TMOVOPIMOBCUSINCORMGR : public TOKA_EMP_TMOVOPIMOBCUSPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBCUSINCORMGR, TOKA_EMP_TMOVOPIMOBCUSPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOBCUSPADRAO)
  static TOKA_EMP_TMOVOPIMOBCUSINCORMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetOrdemCustoLancamento(int prEmp, int prChave, int prOrdemPgto, int prOrdem, int prQtd);
};

class TOKA_EMP_TMOVOPIMOBCUSORCAMGR : public TOKA_EMP_TMOVOPIMOBCUSPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBCUSORCAMGR, TOKA_EMP_TMOVOPIMOBCUSPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOBCUSPADRAO)
  static TOKA_EMP_TMOVOPIMOBCUSORCAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetOrdemCustoLancamento(int prEmp, int prChave, int prOrdemPgto, int prOrdem, int prQtd);
};

// Postings of real-estate payments (TOL_OKA_EMP_TMOVOPIMOBI_F200_PG): posting key, company, operation
// key, payment order, accounting company.
class TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVELAN)
  KVT_COLUNA_INTEGER(ORDEMPGTO)
};

class TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR : public TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG {
  KVT_CLASS(TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR, TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG)
  static TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
