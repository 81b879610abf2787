#pragma once
// A company's federal credit requests (PER requests, OKA_EMP_TMOVPER): the request's value, reference,
// transmission, receipt and outcome (cancelled, refused, received through the bank, rectified by a
// later request). The compensations filed against a request are the rows of OKA_EMP_TMOVDCOMP with
// its company and key (uOKA_EMP_TMOVDCOMPDBMGR.h).

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TMOVPER : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVPER, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(TPPEDIDO)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_INTEGER(CODTPDOC)
  KVT_COLUNA_INTEGER(CODORICRED)
  KVT_COLUNA_DATA(DTTRANSMITIDO)
  KVT_COLUNA_STRING(RECIBO)
  KVT_COLUNA_BOOLEAN(CANCELADA)
  KVT_COLUNA_DATA(DTCANC)
  KVT_COLUNA_STRING(RECIBOCANC)
  KVT_COLUNA_BOOLEAN(RECUSADA)
  KVT_COLUNA_STRING(MOTIVORECUSA)
  KVT_COLUNA_BOOLEAN(BANCARIA)
  KVT_COLUNA_BOOLEAN(RETIFICADO)
  KVT_COLUNA_INTEGER(CHAVERETIFICADO)
  KVT_COLUNA_STRING(RECIBORETIFICADO)
};

// The derived values of a request of the table under alias prAlias (the first match wins):
// "Cancelada", "Recusada", "Recebida" (through the bank), "Retificada" (another request of the
// company names it in BDCHAVERETIFICADO), else "Aceita pela RFB"; the balance is 0 for the first four
// and, for an accepted one, its value less its compensations not cancelled.
TTextoSQL SQLSituacaoPER(const std::string& prAlias);
TTextoSQL SQLSaldoPER(const std::string& prAlias);
// The key of the first request of company prCodEmp with receipt prRecibo; 0 when none.
int ChaveReciboPER(TConexaoBanco& prConexao, int prCodEmp, const std::string& prRecibo);

class TOKA_EMP_TMOVPERMGR : public TOKA_EMP_TMOVPER {
  KVT_CLASS(TOKA_EMP_TMOVPERMGR, TOKA_EMP_TMOVPER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPER)
  // Dataset "tbOKA_EMP_TMOVPER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TMOVPERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The first of prQtd new request keys of company prCodEmp (prChave, the current one, is not needed).
  static int GetChaveServidor(int prCodEmp, int prChave, int prQtd);
  // Every column of request prChave of company prCodEmp.
  void SelectConsulta(int prCodEmp, int prChave);
  // The key of the first request of the company with that receipt; 0 when none.
  int GetChaveRecibo(int prCodEmp, const std::string& prRecibo);
  // False, after the warning "Lançamento de valores de crédito ^PER com ^DComp vinculada, não pode ser
  // excluído!", when the request has compensation rows (cancelled ones too).
  bool PodeExcluirLancamento(int prCodEmp, int prChave);
  // Every column with the document type and credit origin as "code - description"
  // (BDCODTPDOCDESC, BDCODORICREDDESC) and the bank's name (BDNOMBAN); the condition (program-built)
  // after " where " when given.
  void GetConsulta(const TTextoSQL& prCondicao = TTextoSQL());
  // The panel of the company's requests with balance (BDSALDO) and situation (BDSITUACAO).
  void GetConsultaPainel(int prCodEmp, int prReferencia, bool prUltimos5Anos, bool prSomenteComSaldo);
  // " where A.BDCODEMP = n": a reference with month "00" takes the months 01 to 12 of its year, another
  // above 0 that month; only with balance: the value less every compensation, cancelled ones too,
  // above 0; last five years: the reference not before the current one less 60 months.
  TTextoSQL GetWhereFiltros(const std::string& prAlias, int prCodEmp, bool prUltimos5Anos, bool prSomenteComSaldo,
                            int prReferencia);
  // The requests still valid: not cancelled, not refused and not rectified.
  static TTextoSQL GetFiltroLancamentosInvalidos(const std::string& prAlias);
};

}  // namespace escrita
