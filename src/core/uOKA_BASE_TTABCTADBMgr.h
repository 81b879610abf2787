#pragma once
// Accounts of the SPED account table (OKA_BASE_TTABCTA); a manager without a table class.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABCTAMGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABCTAMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODCTA)
  KVT_COLUNA_STRING(CONTACTA)
  KVT_COLUNA_STRING(DESCCTA)
  KVT_COLUNA_STRING(GRUPO)
  ~TOKA_BASE_TTABCTAMGR() override;
  // Dataset "TBOKA_BASE_TTABCTA", always on "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABCTAMGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOTTABCTAExistentes.
  TOKA_BASE_TTABCTAMGR* GetDAOTTABCTAExistentes() const { return FDAOTTABCTAExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TTABCTAMGR* GetDAOTTABCTA(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once, and opens its consultation.
  void SetDAOTTABCTAExistentes();
  // "Select BDCODCTA, BDCONTACTA, BDDESCCTA, BDGRUPO from OKA_BASE_TTABCTA"
  std::string GetSQLConsulta() const;
  // The description fill of the row of prDAO from prDAOCtaSped (key BDCODCTA of the grid's current row).
  static void SetDescricoesCtaSped(TDAOFactory* prDAO, TDAOFactory* prDAOCtaSped, TDBGrid* prGrid, bool prItens);

private:
  TOKA_BASE_TTABCTAMGR* FDAOTTABCTAExistentes = nullptr;
};

}  // namespace escrita
