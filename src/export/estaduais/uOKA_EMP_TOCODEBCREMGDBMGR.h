#pragma once
// The debit and credit occurrences of the MG assessment (OKA_EMP_TOCODEBCREMG, read by the fiscal
// books) and the two code tables of the exempt and other amounts that entry and exit items carry for
// the DAPI: the kinds (OKA_BASE_TTABISEOUT: 1 exempt, 2 other) and the DAPI codes of each kind
// (OKA_BASE_TTABTIPODAPI).

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TTextoSQL;

class TOKA_EMP_TOCODEBCREMG : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TOCODEBCREMG, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODTPOCO)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_STRING(ICMSST)
};

class TOKA_EMP_TOCODEBCREMGMGR : public TOKA_EMP_TOCODEBCREMG {
  KVT_CLASS(TOKA_EMP_TOCODEBCREMGMGR, TOKA_EMP_TOCODEBCREMG)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TOCODEBCREMG)
  // "tbOKA_EMP_TOCODEBCREMG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TOCODEBCREMGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Opens the occurrences with their columns, the presumed and extemporaneous credit flags and their
  // type's description as "bddesctpoco" (the type table joined), filtered by prFiltro (its own
  // "where" first; empty: every row), by company, type, key and reference.
  void GetConsulta(const TTextoSQL& prFiltro);
};

class TOKA_BASE_TTABISEOUT : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABISEOUT, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(TIPOISEOUT)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABISEOUTMGR : public TOKA_BASE_TTABISEOUT {
  KVT_CLASS(TOKA_BASE_TTABISEOUTMGR, TOKA_BASE_TTABISEOUT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABISEOUT)
  // "tbOKA_BASE_TTABISEOUT" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTABISEOUTMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

class TOKA_BASE_TTABTIPODAPI : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPODAPI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTIPODAPI)
  KVT_COLUNA_INTEGER(TIPOISEOUT)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABTIPODAPIMGR : public TOKA_BASE_TTABTIPODAPI {
  KVT_CLASS(TOKA_BASE_TTABTIPODAPIMGR, TOKA_BASE_TTABTIPODAPI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPODAPI)
  // "tbOKA_BASE_TTABTIPODAPI" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTABTIPODAPIMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

}  // namespace escrita
