#pragma once
// Kinds of cargo documents (OKA_BASE_TTABTIPODOCCARGA).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABTIPODOCCARGA : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABTIPODOCCARGA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORDEMDOCCARGA)
  KVT_COLUNA_INTEGER(CODEXP)
  KVT_COLUNA_STRING(DESC)
};

class TOKA_BASE_TTABTIPODOCCARGAMGR : public TOKA_BASE_TTABTIPODOCCARGA {
  KVT_CLASS(TOKA_BASE_TTABTIPODOCCARGAMGR, TOKA_BASE_TTABTIPODOCCARGA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTIPODOCCARGA)
  // Dataset "TBOKA_BASE_TTABTIPODOCCARGA" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABTIPODOCCARGAMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from " + the physical table.
  void GetConsulta();
  // The same text, with " where BDORDEMDOCCARGA = " + prValor as an integer when prValor is not null.
  std::string GetSelectEdit(const Variant& prValor) const;

};

}  // namespace escrita
