#pragma once
// Possession indicators of inventory items (OKA_BASE_TTABCODPOS); bdCODPOSSEEX is the export code.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCODPOS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCODPOS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPOSSE)
  KVT_COLUNA_STRING(DESCPOSSE)
};

class TOKA_BASE_TTABCODPOSMGR : public TOKA_BASE_TTABCODPOS {
  KVT_CLASS(TOKA_BASE_TTABCODPOSMGR, TOKA_BASE_TTABCODPOS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCODPOS)
  ~TOKA_BASE_TTABCODPOSMGR() override;
  // Dataset "TBOKA_BASE_TTABCODPOS" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABCODPOSMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOTTABPossesExistentes.
  TOKA_BASE_TTABCODPOSMGR* GetDAOTTABPossesExistentes() const { return FDAOTTABPossesExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TTABCODPOSMGR* GetDAOTTABPosses(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once, and opens its consultation.
  void SetDAOTTABPossesExistentes();
  // "select * from OKA_BASE_TTABCODPOS"
  void GetConsulta();
  // The description fill of the row of prDAO from prDAOObservacao (key bdCODPOSSE of the grid's current row).
  static void SetDescricoesPosse(TDAOFactory* prDAO, TDAOFactory* prDAOObservacao, TDBGrid* prGrid, bool prItens);
  // The description fill of the row of prDAO from prDAOObservacao (key bdCODPOSSE of the grid's current row).
  static void SetCodPosseEx(TDAOFactory* prDAO, TDAOFactory* prDAOObservacao, TDBGrid* prGrid, bool prItens);

private:
  TOKA_BASE_TTABCODPOSMGR* FDAOTTABPossesExistentes = nullptr;
};

}  // namespace escrita
