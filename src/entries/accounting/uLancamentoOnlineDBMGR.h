#pragma once
// Accounting postings written by the module (rows of QNAB_EMPRESAS_TLAN) and the link rows that tie
// each posting back to the fiscal row that produced it.
//
// Postings of import sessions are appended here with a provisional key; the confirmation of the
// import gives them the keys of the accounting service. Interactive saves hand their postings to
// the accounting engine (TContabilizacaoMGR) instead. The posting-row class shares its name with
// the engine's posting record, so it lives in its own namespace.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TContabilizacaoMGR;

// The final keys of the postings an import staged (the rows of prLancamentos, index cleared, in
// their order): one block per company of the postings, reserved from the accounting service for
// that company's books, so that each posting takes a key above the stored postings of the books it
// belongs to (an SCP's postings among them). Nothing is changed: the caller writes the keys, all
// decided first, since a final key may equal a provisional key not yet re-keyed.
std::vector<int> ReservaChavesLancamentosEncenados(TDAOFactory& prLancamentos, TContabilizacaoMGR& prContab);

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
  KVT_COLUNA_INTEGER(TRANSACAO)
  KVT_COLUNA_STRING(TRANFECHADA)
};

}  // namespace online

// Base of the posting managers of each kind of entry.
class TLancamentoOnlineMGR : public online::TLancamentoOnline {
  KVT_CLASS(TLancamentoOnlineMGR, online::TLancamentoOnline)

public:
  using online::TLancamentoOnline::TLancamentoOnline;
};

#define ESCRITA_LANCAMENTO_ONLINE(Classe)                                                             \
  class Classe : public TLancamentoOnlineMGR {                                                        \
    KVT_CLASS(Classe, TLancamentoOnlineMGR)                                                           \
                                                                                                      \
  public:                                                                                             \
    KVT_CONSTRUTOR_TABELA(TLancamentoOnlineMGR)                                                       \
    static Classe* CreateMgr(TComponent* prOwner, bool prCad);                                        \
  };

ESCRITA_LANCAMENTO_ONLINE(TLancamentoOnlineEntradaMGR)
ESCRITA_LANCAMENTO_ONLINE(TLancamentoOnlineSaidaMGR)
ESCRITA_LANCAMENTO_ONLINE(TLancamentoOnlineServicoMGR)

#undef ESCRITA_LANCAMENTO_ONLINE

// ---- settlement links (TOL_OKA_EMP_TMOVENTPARPGTO, ...SAI..., ...SER..., TOL_OKA_EMP_TMOVF100PARPGTO)

class TTOL_OKA_EMP_TMOVPADRAOPARPGTO : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVPADRAOPARPGTO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODEMPNAB)
  KVT_COLUNA_INTEGER(CHAVE)     // posting key
  KVT_COLUNA_INTEGER(CHAVELAN)  // entry whose installment was settled
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMPAR)    // installment
  KVT_COLUNA_INTEGER(CODPGTOPAR)  // settlement within the installment
};

class TTOL_OKA_EMP_TMOVPADRAOPARPGTOMGR : public TTOL_OKA_EMP_TMOVPADRAOPARPGTO {
  KVT_CLASS(TTOL_OKA_EMP_TMOVPADRAOPARPGTOMGR, TTOL_OKA_EMP_TMOVPADRAOPARPGTO)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVPADRAOPARPGTO)
};

#define ESCRITA_VINCULO_BAIXA(Classe)                                                                 \
  class Classe : public TTOL_OKA_EMP_TMOVPADRAOPARPGTOMGR {                                           \
    KVT_CLASS(Classe, TTOL_OKA_EMP_TMOVPADRAOPARPGTOMGR)                                              \
                                                                                                      \
  public:                                                                                             \
    KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVPADRAOPARPGTOMGR)                                          \
    static Classe* CreateMgr(TComponent* prOwner, bool prCad);                                        \
  };

ESCRITA_VINCULO_BAIXA(TTOL_OKA_EMP_TMOVENTPARPGTOMGR)
ESCRITA_VINCULO_BAIXA(TTOL_OKA_EMP_TMOVSAIPARPGTOMGR)
ESCRITA_VINCULO_BAIXA(TTOL_OKA_EMP_TMOVSERPARPGTOMGR)
ESCRITA_VINCULO_BAIXA(TTOL_OKA_EMP_TMOVDEMDOCPARPGTOMGR)

#undef ESCRITA_VINCULO_BAIXA

// ---- per-CFOP lines of a Redução Z reading (TOL_OKA_EMP_TREDZVARCFOP); BDCODEMPNAB has no
// property (written by SQL or through the field).

class TTOL_OKA_EMP_TREDZVARCFOP : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TREDZVARCFOP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CHAVECFOP)  // reading
  KVT_COLUNA_INTEGER(ORDEMVARCFOP)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)  // posting key
  KVT_COLUNA_STRING(FORMULA)
};

class TTOL_OKA_EMP_TREDZVARCFOPMGR : public TTOL_OKA_EMP_TREDZVARCFOP {
  KVT_CLASS(TTOL_OKA_EMP_TREDZVARCFOPMGR, TTOL_OKA_EMP_TREDZVARCFOP)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TREDZVARCFOP)
  static TTOL_OKA_EMP_TREDZVARCFOPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

// ---- real-estate operations (TOL_OKA_EMP_TMOVOPIMOB_F200): posting key, company, operation key,
// then the accounting company.

class TTOL_OKA_EMP_TMOVOPIMOB_F200 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVOPIMOB_F200, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CHAVE)  // posting key
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVELAN)  // operation
  KVT_COLUNA_INTEGER(CODEMPNAB)
};

class TTOL_OKA_EMP_TMOVOPIMOB_F200MGR : public TTOL_OKA_EMP_TMOVOPIMOB_F200 {
  KVT_CLASS(TTOL_OKA_EMP_TMOVOPIMOB_F200MGR, TTOL_OKA_EMP_TMOVOPIMOB_F200)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVOPIMOB_F200)
  static TTOL_OKA_EMP_TMOVOPIMOB_F200MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

}  // namespace escrita
