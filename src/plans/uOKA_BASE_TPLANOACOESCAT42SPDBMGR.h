#pragma once
// Lines of São Paulo's CAT 42 plans (OKA_BASE_TPLANOACOESCAT42SP) and their filter links
// (OKA_BASE_TVINCPLANOCAT42SP): the products, participants and legal framings a plan assigns.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TVINCPLANOCAT42SP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TVINCPLANOCAT42SP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPLACAT42SP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODCST)
  KVT_COLUNA_INTEGER(NCMPROD)
};

class TOKA_BASE_TVINCPLANOCAT42SPMGR : public TOKA_BASE_TVINCPLANOCAT42SP {
  KVT_CLASS(TOKA_BASE_TVINCPLANOCAT42SPMGR, TOKA_BASE_TVINCPLANOCAT42SP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCPLANOCAT42SP)
  // Dataset "tbOKA_BASE_TVINCPLANOCAT42SP" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TVINCPLANOCAT42SPMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

class TOKA_BASE_TPLANOACOESCAT42SP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCAT42SP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPLACAT42SP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CODENQ)
};

class TOKA_BASE_TPLANOACOESCAT42SPMGR : public TOKA_BASE_TPLANOACOESCAT42SP {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCAT42SPMGR, TOKA_BASE_TPLANOACOESCAT42SP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESCAT42SP)
  // Dataset "tbOKA_BASE_TPLANOACOESCAT42SP" on "dmYKCadastro" (prCad) or "dmYKConsulta"; with the
  // link manager (same prCad), owned.
  static TOKA_BASE_TPLANOACOESCAT42SPMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // The lines with the participant's name (BDNOMETER), the framing code and description
  // (BDENQFED) and the product's description (BDDESCPROD): of plan prCode when above 0, and then
  // line prKey when above 0 too; every line of every plan with prCode 0 (a key without a plan is
  // not looked at).
  void find(int prCode, int prKey);

  TOKA_BASE_TVINCPLANOCAT42SPMGR* DAOVinc() const { return FDAOVinc; }
  void SetDAOVinc(TOKA_BASE_TVINCPLANOCAT42SPMGR* prDAO) { FDAOVinc = prDAO; }

private:
  TOKA_BASE_TVINCPLANOCAT42SPMGR* FDAOVinc = nullptr;  // owned (a component of the manager)
};

}  // namespace escrita
