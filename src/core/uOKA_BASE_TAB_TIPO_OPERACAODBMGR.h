#pragma once
// Types of operation of other documents (OKA_BASE_TAB_TIPO_OPERACAO).

#include <string>
#include <vector>

#include "core/uTabelaCodigoPadrao.h"

namespace escrita {

class TOKA_BASE_TAB_TIPO_OPERACAO : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TAB_TIPO_OPERACAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(IND_OPER)
  KVT_COLUNA_INTEGER(INDICADOR)
  KVT_COLUNA_STRING(DESCRICAO)
};

class TOKA_BASE_TAB_TIPO_OPERACAOMGR : public TOKA_BASE_TAB_TIPO_OPERACAO {
  KVT_CLASS(TOKA_BASE_TAB_TIPO_OPERACAOMGR, TOKA_BASE_TAB_TIPO_OPERACAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TAB_TIPO_OPERACAO)
  ~TOKA_BASE_TAB_TIPO_OPERACAOMGR() override;
  // Dataset "TBOKA_BASE_TAB_TIPO_OPERACAO" on "dmYKCadastro" (prCad) or "dmYKConsulta"; tpTable; nothing is opened.
  static TOKA_BASE_TAB_TIPO_OPERACAOMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // The lookup child: a second manager of this class, owned, nil until SetDAOTAB_TIPO_OPERACAOExistentes.
  TOKA_BASE_TAB_TIPO_OPERACAOMGR* GetDAOTAB_TIPO_OPERACAOExistentes() const { return FDAOTAB_TIPO_OPERACAOExistentes; }
  // Creates the lookup child once and opens it on every type (the manager is not put in a consultation list).
  void SetDAOTAB_TIPO_OPERACAOExistentes();
  // Every type, at the workstation's current reference.
  void GetConsulta();

private:
  TOKA_BASE_TAB_TIPO_OPERACAOMGR* FDAOTAB_TIPO_OPERACAOExistentes = nullptr;
};

}  // namespace escrita
