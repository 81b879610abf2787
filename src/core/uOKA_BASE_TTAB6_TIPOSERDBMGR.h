#pragma once
// Service types of the EFD-Reinf table 6 (OKA_BASE_TTAB6_TIPOSER), pointed to by the INSS
// deduction rows of entries.

#include <string>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TObjListaDAOConsulta;

class TOKA_BASE_TTAB6_TIPOSER : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTAB6_TIPOSER, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMTAB6_TPSER)
  KVT_COLUNA_STRING(CODTIPOSEREXP)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_DATA(DTINIVAL)
  KVT_COLUNA_DATA(DTFIMVAL)
};

class TOKA_BASE_TTAB6_TIPOSERMGR : public TOKA_BASE_TTAB6_TIPOSER {
  KVT_CLASS(TOKA_BASE_TTAB6_TIPOSERMGR, TOKA_BASE_TTAB6_TIPOSER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB6_TIPOSER)
  ~TOKA_BASE_TTAB6_TIPOSERMGR() override;

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "tbOKA_BASE_TTAB6_TIPOSER"; tpTable.
  static TOKA_BASE_TTAB6_TIPOSERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same binding on the empty structure (tpFirst0).
  static TOKA_BASE_TTAB6_TIPOSERMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // Opens the five columns of every service type.
  void GetConsulta();
  // Adds this manager to its consultation list and loads (once) a second manager, owned by it,
  // with every service type.
  void SetDAOOKA_BASE_TTAB6_TIPOSERExistentes();
  // The preloaded service types (nullptr before SetDAOOKA_BASE_TTAB6_TIPOSERExistentes).
  TOKA_BASE_TTAB6_TIPOSERMGR* GetDAOOKA_BASE_TTAB6_TIPOSERExistentes() const { return FExistentes; }

  // The manager of this class in the list, else a new one (owned by prOwner) added to the list with
  // its service types preloaded; nullptr without a list. prWhere is not used.
  static TOKA_BASE_TTAB6_TIPOSERMGR* GetDAOOKA_BASE_TTAB6_TIPOSER(TComponent* prOwner, TObjListaDAOConsulta* prLista,
                                                                   const std::string& prWhere = "");

private:
  TOKA_BASE_TTAB6_TIPOSERMGR* FExistentes = nullptr;  // owned (component child)
};

}  // namespace escrita
