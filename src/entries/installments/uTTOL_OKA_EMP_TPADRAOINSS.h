#pragma once
// Link rows between an entry (company BDCODEMP, entry key BDCHAVEYK) and a note of the payroll
// product's INSS (BDCHAVERH): the base of the link tables of every entry kind.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TTOL_OKA_EMP_TPADRAOINSS : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TPADRAOINSS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEYK)
  KVT_COLUNA_INTEGER(CHAVERH)
};

class TTOL_OKA_EMP_TPADRAOINSSMGR : public TTOL_OKA_EMP_TPADRAOINSS {
  KVT_CLASS(TTOL_OKA_EMP_TPADRAOINSSMGR, TTOL_OKA_EMP_TPADRAOINSS)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TPADRAOINSS)

  // A link manager over the link table of a kind (for example "TOL_OKA_EMP_TSERINSS");
  // tpIntegracao with prIntegracao, else tpTable.
  static TTOL_OKA_EMP_TPADRAOINSSMGR* CreateMgr(TComponent* prOwner, const std::string& prTabela, bool prCad,
                                                bool prIntegracao = false);
};

}  // namespace escrita
