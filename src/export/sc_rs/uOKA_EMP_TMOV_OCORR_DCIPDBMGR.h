#pragma once
// The credit occurrences a company declares in the DCIP of Santa Catarina (OKA_EMP_TMOV_OCORR_DCIP):
// per row, the amount of one credit type in one kind of occurrence (1 to 5) of a reference month,
// with the number of its DCIP. Edited on the host's screen; the DCIP file reads them.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TMOV_OCORR_DCIP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOV_OCORR_DCIP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEDCIP)
  KVT_COLUNA_INTEGER(CODTIPODISC)
  KVT_COLUNA_INTEGER(TIPDISC)
  KVT_COLUNA_INTEGER(CODTIPCRED)
  KVT_COLUNA_INTEGER(REFDCIP)
  KVT_COLUNA_FLOAT(VLRCREDDCIP)
  KVT_COLUNA_STRING(NUMDCIP)
};

class TOKA_EMP_TMOV_OCORR_DCIPMGR : public TOKA_EMP_TMOV_OCORR_DCIP {
  KVT_CLASS(TOKA_EMP_TMOV_OCORR_DCIPMGR, TOKA_EMP_TMOV_OCORR_DCIP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOV_OCORR_DCIP)
  // Dataset "TBOKA_EMP_TMOV_OCORR_DCIP" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TMOV_OCORR_DCIPMGR* CreateMGR(TComponent* prOwner, bool prCad);
  // The rows meeting prCondicao (empty: every one) with the description of their credit type (empty
  // when the type is not registered for the kind), by key.
  void GetConsulta(const TTextoSQL& prCondicao);
};

}  // namespace escrita
