#pragma once
// Simples Nacional configuration plans (OKA_BASE_TPLANOCONFSN): a company names its plan, plan 1
// when it names none; the plan's flag BDVRFBASESOUTMUN sends services provided in another city to
// the other-city bases.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_BASE_TPLANOCONFSN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOCONFSN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODPLANOCONFSN)
  KVT_COLUNA_STRING(DESCPLANO)
  KVT_COLUNA_BOOLEAN(VRFBASESOUTMUN)
  KVT_COLUNA_BOOLEAN(PLANOPADRAO)
};

class TOKA_BASE_TPLANOCONFSNMGR : public TOKA_BASE_TPLANOCONFSN {
  KVT_CLASS(TOKA_BASE_TPLANOCONFSNMGR, TOKA_BASE_TPLANOCONFSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOCONFSN)

  // "dmYKCadastro" with prCad, else "dmYKConsulta"; dataset "TBOKA_BASE_TPLANOCONFSN".
  static TOKA_BASE_TPLANOCONFSNMGR* CreateMgr(TComponent* prOwner, bool prCad) {
    return CriaMgrTabela<TOKA_BASE_TPLANOCONFSNMGR>(
        prOwner, LigacaoTabela("OKA_BASE_TPLANOCONFSN", prCad, false, false, "", "TBOKA_BASE_TPLANOCONFSN"));
  }
};

}  // namespace escrita
