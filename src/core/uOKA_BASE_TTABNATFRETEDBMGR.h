#pragma once
// Natures of freight (OKA_BASE_TTABNATFRETE): key, export code, description.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABNATFRETE : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABNATFRETE, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODNATF)
  KVT_COLUNA_STRING(CODEXPNATF)
  KVT_COLUNA_STRING(DESCNATF)
};

class TOKA_BASE_TTABNATFRETEMGR : public TOKA_BASE_TTABNATFRETE {
  KVT_CLASS(TOKA_BASE_TTABNATFRETEMGR, TOKA_BASE_TTABNATFRETE)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABNATFRETE)
  ~TOKA_BASE_TTABNATFRETEMGR() override;
  // Dataset "TBOKA_BASE_TTABNATFRETE" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABNATFRETEMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOTTabNatFreteExistentes.
  TOKA_BASE_TTABNATFRETEMGR* GetDAOTabNatFreteExistentes() const { return FDAOTabNatFreteExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TTABNATFRETEMGR* GetDAOTabNatFrete(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once (left closed).
  void SetDAOTTabNatFreteExistentes();

private:
  TOKA_BASE_TTABNATFRETEMGR* FDAOTabNatFreteExistentes = nullptr;
};

}  // namespace escrita
