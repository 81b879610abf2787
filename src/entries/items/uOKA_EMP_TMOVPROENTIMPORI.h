#pragma once
// Product lines of incoming entries as first imported (OKA_EMP_TMOVPROENTIMPORI): the lines of the
// document before any change of the review, kept per entry; the CFOP segregation refills them for
// the entries it re-creates.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVPROENTIMPORIMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVPROENTIMPORIMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)

  // Table OKA_EMP_TMOVPROENTIMPORI, dataset "tbOKA_EMP_TMOVPROENTIMPORI"; tpIntegracao with prIntegracao.
  static TOKA_EMP_TMOVPROENTIMPORIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
