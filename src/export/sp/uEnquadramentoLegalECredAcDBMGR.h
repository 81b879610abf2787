#pragma once
// The registries the e-CredAc reads: the shared provisions of accumulated credit (OKA_BASE_TENQLEGAL:
// code, code written to the file, description), a company's legal framings (OKA_EMP_TENQLEGAL_ECREDAC:
// which provision, with annex, article, item, line, paragraph, sub-item, letter and observation, in a
// range of months) and the company's e-CredRural credit adjustments (OKA_EMP_TAJUECREDRURAL).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TTextoSQL;

class TOKA_BASE_TENQLEGAL : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TENQLEGAL, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODLEGAL)
  KVT_COLUNA_STRING(CODEXP)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TENQLEGALMGR : public TOKA_BASE_TENQLEGAL {
  KVT_CLASS(TOKA_BASE_TENQLEGALMGR, TOKA_BASE_TENQLEGAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TENQLEGAL)
  // "tbOKA_BASE_TENQLEGAL" on the editing (prCad) or query module.
  static TOKA_BASE_TENQLEGALMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // New provision codes: the highest of a block of prQtd.
  int GetChaveServidor(int prChave, int prQtd);
  // Every column of the registry.
  void GetConsulta();
};

class TOKA_EMP_TENQLEGAL_ECREDAC : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TENQLEGAL_ECREDAC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODENQLEGAL)
  KVT_COLUNA_INTEGER(REFINI)
  KVT_COLUNA_INTEGER(REFFIM)
  KVT_COLUNA_INTEGER(CODLEGAL)
  KVT_COLUNA_STRING(ANEXO)
  KVT_COLUNA_STRING(ARTIGO)
  KVT_COLUNA_STRING(INCISO)
  KVT_COLUNA_STRING(ALINEA)
  KVT_COLUNA_STRING(PARAGRAFO)
  KVT_COLUNA_STRING(ITEM)
  KVT_COLUNA_STRING(LETRA)
  KVT_COLUNA_STRING(OBSERVACAO)
};

class TOKA_EMP_TENQLEGAL_ECREDACMGR : public TOKA_EMP_TENQLEGAL_ECREDAC {
  KVT_CLASS(TOKA_EMP_TENQLEGAL_ECREDACMGR, TOKA_EMP_TENQLEGAL_ECREDAC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TENQLEGAL_ECREDAC)
  static TOKA_EMP_TENQLEGAL_ECREDACMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // New framing numbers of the company: the highest of a block of prQtd.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtd);
  // Every framing column and the provision's description as BDCODLEGALDESC, with the condition
  // prWhere (built from typed values) when it is not empty.
  void GetConsulta(const TTextoSQL& prWhere);
};

class TOKA_EMP_TAJUECREDRURAL : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUECREDRURAL, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEMAJU)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_CURRENCY(VLRCRED)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_EMP_TAJUECREDRURALMGR : public TOKA_EMP_TAJUECREDRURAL {
  KVT_CLASS(TOKA_EMP_TAJUECREDRURALMGR, TOKA_EMP_TAJUECREDRURAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUECREDRURAL)
  // "tbOKA_EMP_TAJUECREDRURAL" on the editing (prCad) or query module.
  static TOKA_EMP_TAJUECREDRURALMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // New adjustment numbers of the company: the highest of a block of prQtd.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtd);
  // The company's adjustments (every company's when prCodEmp is 0 or less).
  void GetConsulta(int prCodEmp);
};

}  // namespace escrita
