#pragma once
// Staged accounting postings of an import of other-document entries (rows of QNAB_EMPRESAS_TLAN held
// until the review gives them their keys). The row class shares its name with the posting record of
// the accounting service, so it lives in its own namespace.

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

namespace online {

class TLancamentoOnline : public TDAOFactory {
  KVT_CLASS(TLancamentoOnline, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPLAPADRAO)
  KVT_COLUNA_INTEGER(DEBITO)
  KVT_COLUNA_INTEGER(CREDITO)
  KVT_COLUNA_INTEGER(CODHIST)
  KVT_COLUNA_INTEGER(CODTPHI)
  KVT_COLUNA_DATA(DATA)
  KVT_COLUNA_FLOAT(VALOR)
  KVT_COLUNA_STRING(COMPL)
  KVT_COLUNA_INTEGER(TIPOLAN)
  KVT_COLUNA_STRING(DCTO)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(CODTERCEIROD)
  KVT_COLUNA_INTEGER(CODTERCEIROC)
};

}  // namespace online

class TLancamentoOnlineDemaisDocumentosMgr : public online::TLancamentoOnline {
  KVT_CLASS(TLancamentoOnlineDemaisDocumentosMgr, online::TLancamentoOnline)

public:
  using online::TLancamentoOnline::TLancamentoOnline;

  // Dataset "tbQNAB_EMPRESAS_TLAN"; rows staged (tpIntegracao) with prIntegracao, else tpTable.
  static TLancamentoOnlineDemaisDocumentosMgr* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = true) {
    return CriaMgrTabela<TLancamentoOnlineDemaisDocumentosMgr>(
        prOwner, LigacaoTabela("QNAB_EMPRESAS_TLAN", prCad, prIntegracao));
  }
};

}  // namespace escrita
