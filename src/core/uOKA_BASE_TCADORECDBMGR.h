#pragma once
// Kinds of other revenue (OKA_BASE_TCADOREC): no two kinds share a description.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TCADOREC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCADOREC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODOREC)
  KVT_COLUNA_STRING(DESCOREC)
};

class TOKA_BASE_TCADORECMGR : public TOKA_BASE_TCADOREC {
  KVT_CLASS(TOKA_BASE_TCADORECMGR, TOKA_BASE_TCADOREC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCADOREC)
  // Dataset "TBOKA_BASE_TCADOREC" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TCADORECMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // "select * from OKA_BASE_TCADOREC"
  void getConsulta();
  // True when a kind other than the one coded Codigo (none when blank) has the description Value,
  // letter case ignored.
  static bool getORec(TComponent* prOwner, const std::string& Codigo, const std::string& Value);

};

}  // namespace escrita
