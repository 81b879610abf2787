#pragma once
// Variables of observation texts (OKA_BASE_TTABVAROBS), found in a text by their nicknames.

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABVAROBS : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABVAROBS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  bool Inicializa() override;

  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_STRING(APELIDO)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(OBSUTILIZACAO)
};

class TOKA_BASE_TTABVAROBSMGR : public TOKA_BASE_TTABVAROBS {
  KVT_CLASS(TOKA_BASE_TTABVAROBSMGR, TOKA_BASE_TTABVAROBS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABVAROBS)
  // Dataset "tbOKA_BASE_TTABVAROBS" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABVAROBSMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // The selections of the registry screen (prCodSis is not used).
  static std::string Select_Consulta(int prCodSis);
  // One variable, by its integer code.
  static std::string Select_Edit(int prvalor);
  // Every nickname in upper case, longest first.
  static std::string Select_ReciboRescisao(int prCodSis);

};

}  // namespace escrita
