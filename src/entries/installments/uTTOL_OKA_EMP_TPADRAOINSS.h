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

// The link tables of each kind: contribution notes of incoming entries, INSS notes of exits, INSS
// notes and contribution notes of service entries. In import mode each opens the table's structure
// (no rows) to hold the links an import stages.
class TTOL_OKA_EMP_TENTINSSCONTMGR : public TTOL_OKA_EMP_TPADRAOINSSMGR {
  KVT_CLASS(TTOL_OKA_EMP_TENTINSSCONTMGR, TTOL_OKA_EMP_TPADRAOINSSMGR)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TPADRAOINSSMGR)
  static TTOL_OKA_EMP_TENTINSSCONTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

class TTOL_OKA_EMP_TSAIINSSMGR : public TTOL_OKA_EMP_TPADRAOINSSMGR {
  KVT_CLASS(TTOL_OKA_EMP_TSAIINSSMGR, TTOL_OKA_EMP_TPADRAOINSSMGR)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TPADRAOINSSMGR)
  static TTOL_OKA_EMP_TSAIINSSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

class TTOL_OKA_EMP_TSERINSSMGR : public TTOL_OKA_EMP_TPADRAOINSSMGR {
  KVT_CLASS(TTOL_OKA_EMP_TSERINSSMGR, TTOL_OKA_EMP_TPADRAOINSSMGR)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TPADRAOINSSMGR)
  static TTOL_OKA_EMP_TSERINSSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

class TTOL_OKA_EMP_TSERINSSCONTMGR : public TTOL_OKA_EMP_TPADRAOINSSMGR {
  KVT_CLASS(TTOL_OKA_EMP_TSERINSSCONTMGR, TTOL_OKA_EMP_TPADRAOINSSMGR)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TPADRAOINSSMGR)
  static TTOL_OKA_EMP_TSERINSSCONTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

// The payroll product's contribution notes (HDWF_EMP_TNFCONT), one per entry with withheld INSS.
class TLancamentoNFCont : public TDAOFactory {
  KVT_CLASS(TLancamentoNFCont, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  static TLancamentoNFCont* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

// The payroll product's INSS notes (HDWF_EMP_TNOTASFISCAIS), one per entry with withheld INSS dated
// before 202301.
class THDWF_EMP_TNOTASFISCAISMGR : public TDAOFactory {
  KVT_CLASS(THDWF_EMP_TNOTASFISCAISMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  static THDWF_EMP_TNOTASFISCAISMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

}  // namespace escrita
