#pragma once
// Sub-assessment codes of table 4.7.1 (OKA_BASE_TTAB_4_7_1) and those a company configured.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTAB_4_7_1 : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTAB_4_7_1, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODSUBAPURACAO)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_DATA(DTINI)
  KVT_COLUNA_DATA(DTFIM)
};

class TOKA_BASE_TTAB_4_7_1MGR : public TOKA_BASE_TTAB_4_7_1 {
  KVT_CLASS(TOKA_BASE_TTAB_4_7_1MGR, TOKA_BASE_TTAB_4_7_1)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTAB_4_7_1)
  // Dataset "tbOKA_BASE_TTAB_4_7_1" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTAB_4_7_1MGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Every code; code 2 only with prTrazerCod2.
  void GetConsulta(bool prTrazerCod2);
  // The codes company prCodEmp configured in registers 1960, 1970 or 1980, each once (only code
  // prCodSubApu when above 0). Company 0 opens nothing.
  void GetConsultaConfReg(int prCodEmp, int prCodSubApu);

};

}  // namespace escrita
