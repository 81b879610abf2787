#pragma once
// Origins of tax payments (OKA_BASE_TTABORIGPAGTOIMP).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABORIGPAGTOIMP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABORIGPAGTOIMP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(ORIGPAGTOIMP)
  KVT_COLUNA_INTEGER(CODEXPORTAR)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TTABORIGPAGTOIMPMGR : public TOKA_BASE_TTABORIGPAGTOIMP {
  KVT_CLASS(TOKA_BASE_TTABORIGPAGTOIMPMGR, TOKA_BASE_TTABORIGPAGTOIMP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABORIGPAGTOIMP)
  // Dataset "TBOKA_BASE_TTABORIGPAGTOIMP" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABORIGPAGTOIMPMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from OKA_BASE_TTABORIGPAGTOIMP"
  void GetConsulta();

};

}  // namespace escrita
