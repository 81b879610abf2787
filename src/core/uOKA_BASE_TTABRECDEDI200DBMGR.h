#pragma once
// Revenue, deduction and exclusion detail codes of register I200 (OKA_BASE_TTABRECDEDI200), by
// I100 group, validity in a reference month and position in the hierarchy of codes.

#include <string>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABRECDEDI200 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABRECDEDI200, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMRECDEDI200)
  KVT_COLUNA_INTEGER(ORDEMI100)
  KVT_COLUNA_STRING(CODRECDED)
  KVT_COLUNA_STRING(CLASSIFICACAO)
  KVT_COLUNA_INTEGER(GRUPO)
  // Validity dates: null for no start / no end.
  KVT_GET_DATA(GetDATAVIGINI, "BDDATAVIGINI") KVT_SET_VARIANT(SetDATAVIGINI, "BDDATAVIGINI")
  KVT_GET_DATA(GetDATAVIGFIM, "BDDATAVIGFIM") KVT_SET_VARIANT(SetDATAVIGFIM, "BDDATAVIGFIM")
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABRECDEDI200MGR : public TOKA_BASE_TTABRECDEDI200 {
  KVT_CLASS(TOKA_BASE_TTABRECDEDI200MGR, TOKA_BASE_TTABRECDEDI200)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABRECDEDI200)
  // Dataset "tbOKA_BASE_TTABRECDEDI200" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABRECDEDI200MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The same with post type tpFirst0 (structure only).
  static TOKA_BASE_TTABRECDEDI200MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The codes of I100 group prORDEMI100 valid during the whole reference month prReferencia
  // (YYYYMM): with prORDEMRECDEDI200 0 or less, the codes of the first level (no full stop in the
  // classification); otherwise the detail codes under that code. A reference that is not a month
  // raises Exception.
  static std::string GetSQLDetalhamento(TComponent* prOwner, int prORDEMI100, int prReferencia, int prORDEMRECDEDI200);
  // Opens GetSQLDetalhamento ordered by classification.
  void GetConsulta(int prORDEMI100, int prReferencia, int prORDEMRECDEDI200);
};

}  // namespace escrita
