#pragma once
// Links of a document model to the species entries carry (OKA_BASE_TVINCMODESP).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TVINCMODESP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TVINCMODESP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_STRING(ESPECIE)
};

class TOKA_BASE_TVINCMODESPMGR : public TOKA_BASE_TVINCMODESP {
  KVT_CLASS(TOKA_BASE_TVINCMODESPMGR, TOKA_BASE_TVINCMODESP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCMODESP)
  // Dataset "TBOKA_BASE_TVINCMODESP" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TVINCMODESPMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Every link with the model text beside the code.
  void GetConsulta();
  // The species of a model text: searched by the code of the text (GetCodigoModelo) in this
  // manager's rows (the whole table when not opened); empty when the model has no link.
  std::string GetEspecieModelo(const std::string& prModeloStr);

};

}  // namespace escrita
