#pragma once
// Postings of real-estate operations and of their payments (rows of QNAB_EMPRESAS_TLAN written in an
// import session, with their accounting type), the development manager's staging of the
// postings' cost-centre rows, and the cost-centre hand-off of a payment.

#include <vector>

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TOKA_EMP_TMOVCCPADRAO_YKMGR;

// Posting managers of operations and payments: the rows of the base plus the accounting type.
class TLancamentoOnlineEmpImobF200MGR : public TLancamentoOnlineMGR {
  KVT_CLASS(TLancamentoOnlineEmpImobF200MGR, TLancamentoOnlineMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoOnlineMGR)
  static TLancamentoOnlineEmpImobF200MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Accounting type of the current row (column BDCONTABILIZACAO).
  void SetContabilizacao(int prTipo);
  int GetContabilizacao();
};

class TLancamentoOnlineEmpImobF200PgtoMGR : public TLancamentoOnlineEmpImobF200MGR {
  KVT_CLASS(TLancamentoOnlineEmpImobF200PgtoMGR, TLancamentoOnlineEmpImobF200MGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoOnlineEmpImobF200MGR)
  static TLancamentoOnlineEmpImobF200PgtoMGR* CreateMgr(TComponent* prOwner, bool prCad);
};

// Cost-centre rows of postings staged in an import session (QNAB_EMPRESAS_TLANCC).
class TQNAB_EMPRESAS_TLCC : public TDAOFactory {
  KVT_CLASS(TQNAB_EMPRESAS_TLCC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  static TQNAB_EMPRESAS_TLCC* CreateMgr(TComponent* prOwner, bool prCad);
};

// Staging object of the cost-centre rows of a posting made for prItemContab: the development
// manager's when it is one and has it; otherwise none.
TDAOFactory* GetQNAB_EMPRESAS_TLCCDe(TComponent* prItemContab);

// Sides of a payment's cost-centre split allowed by its accounts: both ('T') when both payment
// accounts are set or neither is, credit ('C') with only the credit account, debit ('D') with only
// the debit account.
char GetLadosCCPagamento(const TConf_Online_Lista& prConta);

// The payments of real-estate operations: their rows, the payment orders of the server and the
// cost-centre hand-off of the payment being posted.
class TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR : public TOKA_EMP_TMOVOPIMOBI_F200_PGTO {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR, TOKA_EMP_TMOVOPIMOBI_F200_PGTO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOBI_F200_PGTO)
  // Bound to the payments table (read on the company's data module), for the cost-centre hand-off.
  explicit TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR(TComponent* prOwner);
  static TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // The first of prQtd payment orders for operation prChaveLan of company prEmp.
  static int GetOrdemLancamento(int prEmp, int prChaveLan, int prOrdem, int prQtd);
  void SetOKA_EMP_TMOVCCMGR(TOKA_EMP_TMOVCCPADRAO_YKMGR* prMgr) { FCC = prMgr; }
  void SetValidando(bool prValidando) { FValidando = prValidando; }
  // The payment being posted: posting key, operation key, payment order and SCP company.
  void SetPagamento(int prChaveLan, int prChave, int prOrdemPgto, int prCodEmpSCP) {
    FChaveLan = prChaveLan;
    FChave = prChave;
    FOrdemPgto = prOrdemPgto;
    FCodEmpSCP = prCodEmpSCP;
  }
  // Unless validating, splits the payment's total received over its cost-centre lines on the
  // credit side (the lines' own sides kept when prIsContabComAdquirentes), within the sides the
  // payment's accounts allow. Answers the number of sides written.
  int SetDadosCC(const TConf_Online_Lista& prConta, bool prIsContabComAdquirentes, Currency prVlrTotRecPar,
                 TContabilizacaoMGR* prContab);

private:
  TOKA_EMP_TMOVCCPADRAO_YKMGR* FCC = nullptr;
  bool FValidando = false;
  int FChaveLan = 0;
  int FChave = 0;
  int FOrdemPgto = 0;
  int FCodEmpSCP = 0;
};

}  // namespace escrita
