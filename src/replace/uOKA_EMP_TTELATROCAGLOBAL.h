#pragma once
// The fields a user saves on a global replace screen, one table per screen of the same shape (per
// company, a saved set is one server key with one row per screen field, the set's name on each):
// the common data-access pair and the managers of the incoming, outgoing, service, other-document
// and inventory screens.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TTELATROCAGLOBALPADRAO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TTELATROCAGLOBALPADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_STRING(CAMPO)
  KVT_COLUNA_STRING(VALCAMPO)
};

class TOKA_EMP_TTELATROCAGLOBALPADRAOMGR : public TOKA_EMP_TTELATROCAGLOBALPADRAO {
  KVT_CLASS(TOKA_EMP_TTELATROCAGLOBALPADRAOMGR, TOKA_EMP_TTELATROCAGLOBALPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TTELATROCAGLOBALPADRAO)
  // A new key of a saved set of company prEmpresa (0 here; each screen's manager asks the server).
  virtual int GetChaveServidor(int /*prEmpresa*/) { return 0; }
  // The saved sets of company prEmpresa, one row each (BDCODEMP, BDCHAVE, 0 as BDORDEM, BDDESCRICAO).
  void GetConsulta(int prEmpresa);
};

// One screen's table and manager: dataset "tb" + table on "dmYKEmpresaCadastro" (prCad) or
// "dmYKEmpresaConsulta"; the key of a new set from the server method of the screen.
#define ESCRITA_TELA_TROCA_GLOBAL(Tela)                                                          \
  class TOKA_EMP_TTELATROCAGLOBAL##Tela : public TOKA_EMP_TTELATROCAGLOBALPADRAOMGR {            \
    KVT_CLASS(TOKA_EMP_TTELATROCAGLOBAL##Tela, TOKA_EMP_TTELATROCAGLOBALPADRAOMGR)               \
                                                                                                 \
  public:                                                                                        \
    KVT_CONSTRUTOR_TABELA(TOKA_EMP_TTELATROCAGLOBALPADRAOMGR)                                    \
  };                                                                                             \
  class TOKA_EMP_TTELATROCAGLOBAL##Tela##MGR : public TOKA_EMP_TTELATROCAGLOBAL##Tela {          \
    KVT_CLASS(TOKA_EMP_TTELATROCAGLOBAL##Tela##MGR, TOKA_EMP_TTELATROCAGLOBAL##Tela)             \
                                                                                                 \
  public:                                                                                        \
    KVT_CONSTRUTOR_TABELA(TOKA_EMP_TTELATROCAGLOBAL##Tela)                                       \
    static TOKA_EMP_TTELATROCAGLOBAL##Tela##MGR* CreateMgr(TComponent* prOwner, bool prCad);    \
    int GetChaveServidor(int prEmpresa) override;                                                \
  };

ESCRITA_TELA_TROCA_GLOBAL(ENT)
ESCRITA_TELA_TROCA_GLOBAL(SAI)
ESCRITA_TELA_TROCA_GLOBAL(SER)
ESCRITA_TELA_TROCA_GLOBAL(DEMDOC)
ESCRITA_TELA_TROCA_GLOBAL(MOVINV)

#undef ESCRITA_TELA_TROCA_GLOBAL

}  // namespace escrita
