#pragma once
// Headers of the exchange plans (OKA_BASE_TPLATROCA: code and description): the rows being written
// (on the registry screen, or staged by an import for its review), the plans already stored that
// an import compares with, and new plan codes issued by the application server.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TPLATROCA : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLATROCA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPLATROCA)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TPLATROCAMGR : public TOKA_BASE_TPLATROCA {
  KVT_CLASS(TOKA_BASE_TPLATROCAMGR, TOKA_BASE_TPLATROCA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLATROCA)
  // Dataset "tbOKA_BASE_TPLATROCA" on "dmYKCadastro" (prCad) or "dmYKConsulta"; rows posted in
  // import mode (staged for the review) with prIntegracao.
  static TOKA_BASE_TPLATROCAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  // Opens every stored plan, by code, in a query object owned by this one (DAOPLATROCAExistentes);
  // a second call reads them again.
  void SetDAOPLATROCAExistente();
  // The stored plans opened by SetDAOPLATROCAExistente (nullptr before it).
  TOKA_BASE_TPLATROCAMGR* DAOPLATROCAExistentes() const { return FExistentes; }
  // Whether plan prCodPlaTroca is among the stored plans opened by SetDAOPLATROCAExistente (false
  // before it); when it is, DAOPLATROCAExistentes is positioned on it.
  bool ExistePlano(int prCodPlaTroca);

  // A new plan code, issued by the application server (never one a stored plan has).
  int GetCodigoPlanoTroca();

private:
  TOKA_BASE_TPLATROCAMGR* FExistentes = nullptr;
};

}  // namespace escrita
