#pragma once
// Official fiscal document codes (OKA_BASE_TTABDOCFIS) and the ones each SPED register allows.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABDOCFIS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABDOCFIS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODDOCFIS)
  KVT_COLUNA_STRING(DOCFIS)
  KVT_COLUNA_STRING(DESCDOCFIS)
};

class TOKA_BASE_TTABDOCFISMGR : public TOKA_BASE_TTABDOCFIS {
  KVT_CLASS(TOKA_BASE_TTABDOCFISMGR, TOKA_BASE_TTABDOCFIS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABDOCFIS)
  ~TOKA_BASE_TTABDOCFISMGR() override;
  // Dataset "TBOKA_BASE_TTABDOCFIS", always on "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABDOCFISMGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOTTABDOCFISExistentes.
  TOKA_BASE_TTABDOCFISMGR* GetDAOTTABDOCFISExistentes() const { return FDAOTTABDOCFISExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TTABDOCFISMGR* GetDAOTTABDOCFIS(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once (left closed).
  void SetDAOTTABDOCFISExistentes();
  // "select * from OKA_BASE_TTABDOCFIS"
  void getConsulta();
  // The documents allowed in one register, ordered by their official code.
  void getConsultaE531();
  void getConsultaC113();
  void getConsultaC114();
  void getConsultaC460();
  // The description fill of the row of prDAO from prDAOTABDOCFIS (key BDCODDOCFIS of the grid's current row).
  static void SetDescricoesTABDOCFIS(TDAOFactory* prDAO, TDAOFactory* prDAOTABDOCFIS, TDBGrid* prGrid, bool prItens);

private:
  TOKA_BASE_TTABDOCFISMGR* FDAOTTABDOCFISExistentes = nullptr;
  void ConsultaPorRegistro(const char* prRegistro);
};

}  // namespace escrita
