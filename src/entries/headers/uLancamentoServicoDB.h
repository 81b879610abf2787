#pragma once
// Service entries (OKA_EMP_TMOVSER).

#include "entries/headers/uLancamentoPadraoMGR.h"

namespace escrita {

class TLancamentoServico : public TLancamentoPadraoMGR {
  KVT_CLASS(TLancamentoServico, TLancamentoPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoPadraoMGR)

  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_NOMES(INTEGER, GetCODSITNF, setCODSITNF, "BDCODSITNF")
  KVT_COLUNA_INTEGER(CODTPNF)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODEMPREENDIMENTO)
  KVT_COLUNA_INTEGER(CHAVETALON)
  KVT_COLUNA_INTEGER(TIPLAN)
  KVT_COLUNA_INTEGER(TIPOLANINCLU)
  KVT_COLUNA_DATA(DT_EXE_SERV)
  KVT_COLUNA_STRING(CHAVENFE_MOD55)
  // The document value with a floating-point accessor (the header's is currency).
  KVT_COLUNA_FLOAT(VALORNOTA)
};

class TLancamentoServicoMGR : public TLancamentoServico {
  KVT_CLASS(TLancamentoServicoMGR, TLancamentoServico)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoServico)

  // Table OKA_EMP_TMOVSER, dataset "tbMovimentoServico"; tpIntegracao with prIntegracao, else tpTable.
  static TLancamentoServicoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
