#pragma once
// Postings of real-estate operations and of their payments (rows of QNAB_EMPRESAS_TLAN written in an
// import session, with their accounting type), the development manager's staging of the
// postings' cost-centre rows, and the cost-centre hand-off of a payment.

#include <map>
#include <string>
#include <utility>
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

// Typed filter of a consultation of an operation's payments: a payment order (0: all), payment
// dates from and to (0: open), and only the paid ones.
struct TFiltroConsultaPGTO {
  int OrdemPgto = 0;
  TDateTime DataIni, DataFim;
  bool SoPagos = false;
};

// Columns of a paid instalment that may carry the value of its month into an instalment's correction.
bool ColunaValorParcelaPermitida(const std::string& prCampo);

// The payments of real-estate operations: their rows, the correction of an instalment by the
// development's price index, the checks of staged payments, the payment orders of the server, and
// the postings of a payment (main value, PIS and COFINS, revenue appropriation, discount, fine,
// interest and surcharge, split among two or more acquirers) with their re-accounting.
class TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR : public TOKA_EMP_TMOVOPIMOBI_F200_PGTO {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR, TOKA_EMP_TMOVOPIMOBI_F200_PGTO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOBI_F200_PGTO)
  // Bound to the payments table (read on the company's data module), for the cost-centre hand-off.
  explicit TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR(TComponent* prOwner);
  // For editing (prCad) or consultation; for an import session with the staged accounting
  // (postings, links, account updates, incorporation and cost-centre rows of postings).
  static TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  bool Inicializa() override;
  // The first of prQtd payment orders for operation prChaveLan of company prEmp (server).
  static int GetOrdemLancamento(int prEmp, int prChaveLan, int prOrdem, int prQtd);
  void SetOKA_EMP_TMOVCCMGR(TOKA_EMP_TMOVCCPADRAO_YKMGR* prMgr) { FCC = prMgr; }
  TOKA_EMP_TMOVCCPADRAO_YKMGR* GetOKA_EMP_TMOVCCMGR() const { return FCC; }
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

  // ---- instalment value and queries
  // Value at prData of an instalment of original value prVlrOrigParc of operation prChave, corrected
  // month by month by the development's index from the contract date or from the last paid month
  // (whose column prCampo, a payment amount column, restarts it). Another column is refused.
  Currency CalculaValorParcela(int prCodEmp, int prCodEmpreendimento, int prChave, TDateTime prData,
                               TDateTime prDataContrato, Currency prVlrOrigParc, const std::string& prCampo);
  // Opens on the manager the operation's payments with their CST codes, within the filter.
  void GetConsultaPGTO(int prCodEmp, int prChave, const TFiltroConsultaPGTO& prFiltro = {});
  // What was received on the company's payments (of the operation when prChave > 0).
  Currency GetValorPagoAteDistrato(int prEmpresa, int prChave);

  // ---- review of staged payments
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  // ---- postings
  bool OnLine() override;
  // The postings of the current payment.
  void GetInsertsOnline();
  void DeleteDadosOnLine();
  void DeleteOnline(int prCodEmp, int prChave, int prOrdemPgto);
  void SetArrayComplementoHistorico();
  std::string GetInsertLanTabIntermediariaOnline() override;
  std::string GetSQLDeletaTolOnline(int prCodEmp, int prChave, int prOrdemPgto) override;
  int GetParticipante() override;
  int GetParticipanteAdquirente() override { return FAdquirenteAtual; }
  int GetTipoContabilizacao() override;
  int GetCodEmpSCP() override;
  // Participant of the operation (its name and CNPJ/CPF kept for the history).
  int SetParticipanteRecontabilizacao(int prCodEmp, int prChave);
  // Regenerates the postings of company prEmpresa's payments dated in the period: a pass that only
  // checks, then, when it listed nothing, a pass that posts.
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  using TOKA_EMP_TMOVOPIMOBI_F200_PGTO::GetScriptDeleteIntermediarios;
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano,
                                                         int prEmpresa);
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Pagamento das operação imobiliárias"; }
  bool GetRecontabilizando() const { return FRecontabilizando; }

  // Posting context given by the host or the caller.
  void SetCODTER(int v) { FCODTER = v; }
  void SetNUMCONT(const std::string& v) { FNUMCONT = v; }
  void SetCodUnidImob(int v) { FCodUnidImob = v; }
  void SetUNIDIMOB(const std::string& v) { FUNIDIMOB = v; }
  void SetTIPOPE(const std::string& v) { FTIPOPE = v; }
  void SetNOMPART(const std::string& v) { FNOMPART = v; }
  void SetINFCOMPOPIMOB(const std::string& v) { FINFCOMPOPIMOB = v; }
  void SetCodEmpreend(int v) { FCodEmpreend = v; }
  void SetEMPREEND(const std::string& v) { FEMPREEND = v; }
  void SetCNPJPART(const std::string& v) { FCNPJPART = v; }
  void SetREF(const std::string& v) { FREF = v; }
  void SetINFCOMPPGTO(const std::string& v) { FINFCOMPPGTO = v; }
  void SetOperImob(int v) { FOperImob = v; }
  void SetCodSCP(int v) { FCODSCP = v; }
  void SetTipoContabilizacao(int v) { FTipoContabilizacao = v; }
  void SetCodEmpresa(int v) { FCODEMP = v; }
  int GetCODTERPagamento() const { return FCODTER; }
  const std::string& GetCNPJPART() const { return FCNPJPART; }
  const std::vector<std::pair<std::string, std::string>>& GetComplementos() const { return GetArrayCompHist(); }

private:
  TOKA_EMP_TMOVCCPADRAO_YKMGR* FCC = nullptr;
  bool FValidando = false;
  int FChaveLan = 0;
  int FChave = 0;
  int FOrdemPgto = 0;
  int FCodEmpSCP = 0;

  TConf_Online_Lista FContaPGTO, FContaPIS, FContaCofins, FContaAproRecMob, FContaOperacao;
  int FCODTER = 0;
  std::string FNUMCONT, FUNIDIMOB, FTIPOPE, FNOMPART, FINFCOMPOPIMOB, FEMPREEND, FCNPJPART, FREF, FINFCOMPPGTO;
  int FCodUnidImob = 0;
  int FCodEmpreend = 0;
  int FOperImob = 0;
  bool FRecontabilizando = false;
  int FTipoContabilizacao = 0;
  int FCODSCP = 0;
  int FAdquirenteAtual = 0;
  TTipoIntImp FTipoIntImp;
  // Participant cache: code -> (name, CNPJ/CPF).
  std::map<int, std::pair<std::string, std::string>> FListaPart;

  // Payment configuration: by the row's configuration key when it has one, else by the formula.
  TConf_Online_Lista GetContaPGTO(TDateTime prData, int prPlano);
  std::vector<std::pair<int, Currency>> LeAdquirentes();
  void Erro(const std::string& prTexto);
  void Lanca(TDC prDC, TConf_Online_Lista& prConta, Currency prValor, TDateTime prData, bool prIncorp, bool prAdq);
  void ContabilizaAdquirentes(const std::vector<std::pair<int, Currency>>& prAdquirentes, Currency prValor,
                              TTipoOnlineNat prTipo, TDateTime prData, int prPlano);
};

}  // namespace escrita
