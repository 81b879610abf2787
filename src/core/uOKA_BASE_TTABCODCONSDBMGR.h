#pragma once
// Consumption classes of utility bills (OKA_BASE_TTABCODCONS), one list per document model (BDTIPOTAB).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCODCONS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCODCONS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMCONS)
  KVT_COLUNA_INTEGER(CODCONS)
  KVT_COLUNA_STRING(DESCONS)
  KVT_COLUNA_INTEGER(TIPOTAB)
};

class TOKA_BASE_TTABCODCONSMGR : public TOKA_BASE_TTABCODCONS {
  KVT_CLASS(TOKA_BASE_TTABCODCONSMGR, TOKA_BASE_TTABCODCONS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCODCONS)
  ~TOKA_BASE_TTABCODCONSMGR() override;
  // Dataset "TBOKA_BASE_TTABCODCONS" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABCODCONSMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOCodConsumoExistentes.
  TOKA_BASE_TTABCODCONSMGR* GetDAOCodConsumoExistentes() const { return FDAOCodConsumoExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TTABCODCONSMGR* GetDAOCodConsumo(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once (left closed).
  void SetDAOCodConsumoExistentes();
  // The classes of the bill model prMod (an integer: nothing else reaches the query).
  void GetConsulta(int prMod);
  // The description fill of the row of prDAO from prDAOCodConsumo (key BDORDEMCONS of the grid's current row).
  static void SetDescricoesCodConsumo(TDAOFactory* prDAO, TDAOFactory* prDAOCodConsumo, TDBGrid* prGrid, int prModeloNF, bool prItens);

private:
  TOKA_BASE_TTABCODCONSMGR* FDAOCodConsumoExistentes = nullptr;
};

}  // namespace escrita
