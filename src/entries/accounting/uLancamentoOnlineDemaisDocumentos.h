#pragma once
// Staged accounting postings of an import of other-document entries (rows of QNAB_EMPRESAS_TLAN held
// until the review gives them their keys).

#include "entries/accounting/uLancamentoOnlineDBMGR.h"

namespace escrita {

class TLancamentoOnlineDemaisDocumentosMgr : public TLancamentoOnlineMGR {
  KVT_CLASS(TLancamentoOnlineDemaisDocumentosMgr, TLancamentoOnlineMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoOnlineMGR)

  // Dataset "tbQNAB_EMPRESAS_TLAN"; rows staged (tpIntegracao) with prIntegracao, else tpTable.
  static TLancamentoOnlineDemaisDocumentosMgr* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = true) {
    return CriaMgrTabela<TLancamentoOnlineDemaisDocumentosMgr>(
        prOwner, LigacaoTabela("QNAB_EMPRESAS_TLAN", prCad, prIntegracao));
  }
};

}  // namespace escrita
