#pragma once
// The adjustment registries of the EFD Contribuições (register types and adjustment codes with the
// code written in the file) and each company's adjustments and exclusions.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita::contribuicoes {

class TOKA_BASE_TTABTIPOAJUEFDC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPOAJUEFDC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTIPOREG)
  KVT_COLUNA_STRING(DESCTIPOREG)
};

class TOKA_BASE_TTABTIPOAJUEFDCMGR : public TOKA_BASE_TTABTIPOAJUEFDC {
  KVT_CLASS(TOKA_BASE_TTABTIPOAJUEFDCMGR, TOKA_BASE_TTABTIPOAJUEFDC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPOAJUEFDC)
  // Dataset "TBOKA_BASE_TTABTIPOAJUEFDC" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTABTIPOAJUEFDCMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

class TOKA_BASE_TTABCODAJUEFDC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCODAJUEFDC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODAJUEFDC)
  // The code written in the file.
  KVT_COLUNA_STRING(CODAJUEXP)
  KVT_COLUNA_STRING(DESCAJUEFDC)
};

class TOKA_BASE_TTABCODAJUEFDCMGR : public TOKA_BASE_TTABCODAJUEFDC {
  KVT_CLASS(TOKA_BASE_TTABCODAJUEFDCMGR, TOKA_BASE_TTABCODAJUEFDC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCODAJUEFDC)
  // Dataset "TBOKA_BASE_TTABCODAJUEFDC" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TTABCODAJUEFDCMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

// The rows a consultation shows: the companies (every one when empty) and a reference range (none
// when both ends are 0).
struct TFiltroAjustes {
  std::vector<int> Empresas;
  int ReferenciaIni = 0;
  int ReferenciaFim = 0;
};

class TOKA_EMP_TAJUSTEEFDC : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUSTEEFDC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODTIPOREG)
  KVT_COLUNA_INTEGER(CODAJUEFDC)
  KVT_COLUNA_INTEGER(CODREC)
  KVT_COLUNA_INTEGER(REFERENCIA)
  // 0 reduction.
  KVT_COLUNA_INTEGER(TIPOAJUSTE)
  KVT_COLUNA_FLOAT(VALOR)
  KVT_COLUNA_STRING(NUMDOC)
  KVT_COLUNA_STRING(DESCAJUSTE)
  KVT_COLUNA_DATA(DATAREF)
  // "TRUE" for rows generated automatically.
  KVT_COLUNA_STRING(AJUSTEAUTO)
};

class TOKA_EMP_TAJUSTEEFDCMGR : public TOKA_EMP_TAJUSTEEFDC {
  KVT_CLASS(TOKA_EMP_TAJUSTEEFDCMGR, TOKA_EMP_TAJUSTEEFDC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUSTEEFDC)
  // Dataset "TBOKA_EMP_TAJUSTEEFDC" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TAJUSTEEFDCMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The key is issued by the server, never typed.
  bool Inicializa() override;
  // The adjustments of the filter with the names of their register type, adjustment code and
  // revenue code, newest reference first; a row whose type or code is missing from its registry
  // is not shown, one without revenue code is.
  void GetConsulta(const TFiltroAjustes& prFiltro);
};

class TOKA_EMP_TAJUSTEEXCLUSAO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUSTEEXCLUSAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDENATVPREV)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_FLOAT(VALOR)
};

class TOKA_EMP_TAJUSTEEXCLUSAOMGR : public TOKA_EMP_TAJUSTEEXCLUSAO {
  KVT_CLASS(TOKA_EMP_TAJUSTEEXCLUSAOMGR, TOKA_EMP_TAJUSTEEXCLUSAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUSTEEXCLUSAO)
  // Dataset "TBOKA_EMP_TAJUSTEEXCLUSAO" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TAJUSTEEXCLUSAOMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The exclusions of the filter with the name of their activity (rows of an activity missing from
  // the activity table are not shown).
  void GetConsulta(const TFiltroAjustes& prFiltro);
};

}  // namespace escrita::contribuicoes
