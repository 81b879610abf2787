#pragma once
// Voltage groups of electricity bills (OKA_BASE_TTABGTENSAO).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TTABGTENSAO : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TTABGTENSAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODTENSAO)
  KVT_COLUNA_STRING(DESTENSAO)
};

class TOKA_BASE_TTABGTENSAOMGR : public TOKA_BASE_TTABGTENSAO {
  KVT_CLASS(TOKA_BASE_TTABGTENSAOMGR, TOKA_BASE_TTABGTENSAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABGTENSAO)
  ~TOKA_BASE_TTABGTENSAOMGR() override;
  // Dataset "TBOKA_BASE_TTABGTENSAO" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TTABGTENSAOMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOGrupoTensaoExistentes.
  TOKA_BASE_TTABGTENSAOMGR* GetDAOGrupoTensaoExistentes() const { return FDAOGrupoTensaoExistentes; }
  // The one manager of this class serving the list (nullptr for a nil list); prWhere is not used.
  static TOKA_BASE_TTABGTENSAOMGR* GetDAOGrupoTensao(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta, const std::string& prWhere = "");
  // Registers this manager in its own consultation list, creates the lookup child once (left closed).
  void SetDAOGrupoTensaoExistentes();
  // "select * from OKA_BASE_TTABGTENSAO"
  void GetConsulta();
  // The description fill of the row of prDAO from prDAOGruTensao (key BDCODTENSAO of the grid's current row).
  static void SetDescricoesGrupoTensao(TDAOFactory* prDAO, TDAOFactory* prDAOGruTensao, TDBGrid* prGrid, bool prItens);

private:
  TOKA_BASE_TTABGTENSAOMGR* FDAOGrupoTensaoExistentes = nullptr;
};

}  // namespace escrita
