#pragma once
// The IPM municipal system's complements of service entries: the document type of an entry
// (OKA_EMP_TMOVSERCABIPM) and the tax situation of each service item (OKA_EMP_TMOVSERIPM), with the
// registries of those codes (OKA_BASE_TTABTIPODOCIPM, OKA_BASE_TTABSITTRIBIPM).

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVSERCABIPM : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERCABIPM, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_VARIANT(CODCID)
  KVT_COLUNA_VARIANT(TIPODOC)
};

class TOKA_EMP_TMOVSERCABIPMMGR : public TOKA_EMP_TMOVSERCABIPM {
  KVT_CLASS(TOKA_EMP_TMOVSERCABIPMMGR, TOKA_EMP_TMOVSERCABIPM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERCABIPM)
  // Dataset "tbOKA_EMP_TMOVSERCABIPM": "dmYKEmpresaConsulta" without prCad; with it
  // "dmYKEmpresaCadastro", import posting with prIntegracao.
  static TOKA_EMP_TMOVSERCABIPMMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);
};

class TOKA_EMP_TMOVSERIPM : public TDadosMovSerItensISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERIPM, TDadosMovSerItensISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerItensISSPadraoDBMgr)
  KVT_COLUNA_VARIANT(CODSIT)
  KVT_COLUNA_NOMES(STRING, GetTributaISS, SetTributaISS, "BDTRIBUTAISS")
};

class TOKA_EMP_TMOVSERIPMMGR : public TOKA_EMP_TMOVSERIPM {
  KVT_CLASS(TOKA_EMP_TMOVSERIPMMGR, TOKA_EMP_TMOVSERIPM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERIPM)
  // Dataset "tbOKA_EMP_TMOVSERIPM" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // import posting with prIntegracao.
  static TOKA_EMP_TMOVSERIPMMGR* CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao = 0);
};

}  // namespace escrita
