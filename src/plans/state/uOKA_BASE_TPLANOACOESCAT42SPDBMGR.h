#pragma once
// Lines of São Paulo's CAT 42 plans (OKA_BASE_TPLANOACOESCAT42SP) and their filter links
// (OKA_BASE_TVINCPLANOCAT42SP): the products, participants and legal framings a plan assigns.

#include <string>
#include <vector>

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

  // The links of line prKey of plan prCodPla, with the nature's name (BDNOMENAT) and masked code
  // (BDNAT, 9.999-999), the CST's code and description (BDCSTICMS, BDDESCSTICMS) and the NCM's name
  // (BDNOMENCM).
  void find(int prCodPla, int prKey);
  // Replaces the natures, CSTs and NCMs linked to line prKey of plan prCodPla by the codes of the
  // lists (an empty list removes that filter's links), each link on a row of its own numbered in
  // BDORDEM, all or nothing. False, with the reason in ErroVinc, when a code is not a whole number
  // above 0 or the database refuses; the line then keeps the links it had.
  bool createVinc(int prCodPla, int prKey, const std::vector<std::string>& prNCMList,
                  const std::vector<std::string>& prCSTList, const std::vector<std::string>& prCFOPList);
  const std::string& ErroVinc() const { return FErroVinc; }

private:
  std::string FErroVinc;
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
  // The number of a new line of plan prCodPla (the highest of the block the server reserved).
  int GetChaveServidor(int prCodPla, int prChave, int prQtdChave);

  TOKA_BASE_TVINCPLANOCAT42SPMGR* DAOVinc() const { return FDAOVinc; }
  void SetDAOVinc(TOKA_BASE_TVINCPLANOCAT42SPMGR* prDAO) { FDAOVinc = prDAO; }

private:
  TOKA_BASE_TVINCPLANOCAT42SPMGR* FDAOVinc = nullptr;  // owned (a component of the manager)
};

}  // namespace escrita
