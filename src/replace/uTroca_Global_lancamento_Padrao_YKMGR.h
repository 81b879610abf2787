#pragma once
// The run of a global replace over a company's stored entries: the entries that pass the filter are
// listed once (their key range bounds every statement), an ordered script of statements replaces
// their fields, and the script, the regeneration of what derives from the entries and the status
// history are written in one transaction, while the period of the kind is held against saves and
// other runs. Either all of it is written or nothing.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;
class TInconsistencias_KVT;
class TOKA_EMP_TMOVSTATUS_PADRAOMGR;
class TfrStatusProcesso;

// The products of a company with their NCM (TCADPRO_VINC), read once per company.
class TCarregaNCMPROD {
public:
  // Reads the pairs of company prEmpresa, unless they are the ones held.
  void CarregaDados(TConexaoBanco& prConexao, int prEmpresa);
  // Whether product prProduto has NCM prNCM.
  bool BuscaNCMPorProduto(const std::string& prProduto, const std::string& prNCM) const;

private:
  int FEmpresa = 0;
  std::vector<std::pair<std::string, std::string>> FPares;  // ordered
};

// One replacement: the value to find and the value to put, as typed. Requested when the trimmed
// texts differ.
struct TParTroca {
  std::string De;
  std::string Para;
  bool Pedido() const;
};

class TTroca_Global_lancamento_Padrao_YKMGR : public TDAOFactory {
  KVT_CLASS(TTroca_Global_lancamento_Padrao_YKMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  ~TTroca_Global_lancamento_Padrao_YKMGR() override;

  bool Inicializa() override;

  // ---- settings of the run (values, read when the run starts) ----
  void SetEmpresa(int prEmpresa) { FEmpresa = prEmpresa; }
  int GetEmpresa() const { return FEmpresa; }
  void SetDataIni(TDateTime prData) { FDataIni = prData; }
  void SetDataFim(TDateTime prData) { FDataFim = prData; }
  void SetTipoLancamento(TTipoLancamentoYKTroca prTipo) { FTipoLancamento = prTipo; }
  TTipoLancamentoYKTroca GetTipoLancamento() const { return FTipoLancamento; }
  // The nature pair (seven digits, "5102000") and the nature filter.
  TParTroca FCFOP;
  std::string FCODNAT;
  // The situation pair (situation codes BDCODSITNF, "0", "2").
  TParTroca FSituacao;
  // The participant pair (participant codes) and the participant filter (0: none).
  TParTroca FParticipante;
  int FCODTERFiltro = 0;
  // The payment-condition pair (0 cash, 1 term, 2 other) and the payment-condition filter (-1:
  // none). With automatic installments the pair counts as asked even when both sides are equal, and
  // the installments of the entries that go on credit are kept.
  TParTroca FPagamento;
  int FPagamentoFiltro = -1;
  bool FParcelaAutomatica = false;
  // The document-number filter (digits; empty: none) and the documents chosen one by one (none:
  // every document); the participants chosen one by one (none: every participant).
  std::string FNUMDOCINI, FNUMDOCFIM;
  std::vector<std::string> FDocumentosIniciais;
  std::vector<int> FParticipantesLista;
  // The value filters on the kind's value column (0: none): equal to, at most, at least.
  Currency FVlrIgualA, FVlrMenorQue, FVlrMaiorQue;
  // The product and NCM filters of the product lines (empty: none): the statements over product
  // lines reach only the lines of that product, or of the company's products of that NCM.
  std::string FCODPRODFiltro, FNCMPRODFiltro;
  // The cost-centre filter: -1 none; 0 only what has no cost-centre line; 1 only what has one (of
  // type FCODTPCC when given).
  int FCentroCustos = -1;
  std::string FCODTPCC;
  // ---- withholding family (codes; an empty de stands for rows without a code) ----
  // The withholding nature and the receipt codes of the PIS, COFINS, CSLL and INSS withheld.
  TParTroca FNaturezaRetencao, FReceitaPIS, FReceitaCOFINS, FReceitaCSLL, FReceitaINSS;
  // The natures of income of the PIS, COFINS, CSLL and IRRF withheld (OKA_BASE_TNATREND codes).
  TParTroca FNatRendPIS, FNatRendCOFINS, FNatRendCSLL, FNatRendIRRF;
  // ---- rural-producer family ----
  // The rural property and the bank account (codes; empty: none).
  TParTroca FImovelPR, FContaBancariaPR;
  // The launch type as its combo shows it (index 0: none; index n stores n - 1) and the movement type
  // (-1: none).
  int FLancamentoPRDe = 0, FLancamentoPRPara = 0;
  int FTipoMovPRDe = -1, FTipoMovPRPara = -1;
  // Whether the user's process confirmation is asked after a question the user answered yes.
  void SetShowSegurancaProcesso(bool prValor) { FShowSegurancaProcesso = prValor; }
  // Progress of the run (not owned; none: no progress shown).
  void SetStatus(TfrStatusProcesso* prStatus) { FStatusProcesso = prStatus; }

  // ---- the run ----
  // Runs the replace and answers whether it was written. The message of the end (success, the
  // refusal, "Erro ao executar troca!\rErro: " + the database's text) is GetMensagem.
  virtual bool Execute();
  const std::string& GetMensagem() const { return FMensagem; }
  // The entries the filter selected in the last run.
  int GetQtdSelecionados() const { return FQtdSelecionados; }
  // The problems found by the last run (the run's own list).
  TInconsistencias_KVT* GetInconsistencias() const { return FInconsistencia; }
  // The statements of the last run, in order (the script as it was run).
  const std::vector<std::string>& GetScript() const { return FScriptUpdate; }

  // 0 none, 1 confirmed, 2 aborted.
  int GetTrocaAbortada() const { return FTrocaAbortada; }
  // The kinds of the run's process-log records (TLOGPROCESSO.BDTIPOLOG, table of the kind's
  // headers): its start, and its end (written, or stopped by the user's answer) with the decision.
  static constexpr int cTipoLogInicio = 16;
  static constexpr int cTipoLogProcesso = 10;

  // ---- tables and columns of the kind ----
  // Other documents (F100), of either kind.
  bool GetDemaisDocumentos() const;
  std::string GetTabelaMovimento() const;
  std::string GetTabelaItens() const;
  std::string GetTabelaMovimentoProd() const;
  std::string GetTabelaParcelamento() const;
  // The column of the entry key in the kind's link tables (BDCHAVEENT, BDCHAVESAI, BDCHAVESER).
  std::string GetCampoTol() const;
  // The kind's date column over the header alias prAlias.
  std::string GetCampoData(const std::string& prAlias) const;
  // The kind's name in the period hold and in the set-based accounting ("ENT", "SAI", "SER").
  std::string GetSufixo() const;
  // The withholding, INSS-deduction (outgoing and services), deduction and rural-producer tables of
  // the kind; empty when the kind has none.
  std::string GetTabelaMovimentoRet() const;
  std::string GetTabelaMovimentoRetINSS() const;
  std::string GetTabelaMovimentoDed() const;
  std::string GetTabelaLancPR() const;
  // The first and last document-number columns and the value column of the kind.
  std::string GetCampoNumDocIni() const;
  std::string GetCampoNumDocFim() const;
  std::string GetCampoValor() const;
  // Whether the payment-condition pair is asked (see FParcelaAutomatica).
  bool AlteraCondicaoPagamento() const;
  // ---- problem texts ----
  // The missing accounts of posting kind prTipo: ("Plano de contabilização: " + the company's on-line
  // plan + ". " when it has one) + " Conta(s) do \"" + the kind's name + "\" não informada(s) para
  // configuração do plano de contabilização da empresa" + prComplemento, as an error of the run.
  void SetInconsistencias(TTipoOnlineNat prTipo, const std::string& prComplemento);
  // The kind's name in that text ("Valor contábil", "ICMS", ..., "ISS"; empty for another kind).
  static std::string GetNomeTipoOnline(TTipoOnlineNat prTipo);
  // "PIS ", "Cofins ", "CS ", "INSS ", "ISS " or "IR " of a withholding kind + "(código " + code + ")".
  static std::string GetDescricaoReceita(TTipoOnlineNat prTipo, const std::string& prCodigo);
  // ---- rural-producer and withholding tests ----
  // A withholding-nature or receipt-code pair goes from empty to a value (the natures of income
  // do not count).
  virtual bool ExisteTrocaEmBrancoRetencao() const;
  // The property, launch-type and movement-type pairs all change, all three from empty.
  virtual bool ExisteTrocaEmBrancoPR() const;
  // The property, launch-type and movement-type pairs all change.
  bool AplicaTrocaLancPR() const;
  // Any of the rural-producer pairs changes (the postings are then rebuilt).
  bool GetDeveContabilizarPR() const;
  // The state of the company (BDSIGLAUF) and the reference the run works at (YYYYMM).
  std::string GetUFEmpresa();
  int GetReferenciaTroca() const;

  // The code of a CST number in its table (OKA_BASE_TTABCSTPIS or ...COF); raises when unknown.
  int CodigoCST(bool prPIS, const std::string& prNumero);
  // The number a pair's side must be (its digits); raises the refusal naming prCampo otherwise.
  static std::string NumeroExigido(const std::string& prTexto, const char* prCampo);

  // ---- fragments of the statements ----
  // The digits of a code typed, as a number's text; empty for none.
  static std::string CodigoTroca(const std::string& prTexto);
  // The text as an SQL literal.
  static std::string LiteralTroca(const std::string& prTexto);
  // prTexto with every whole-word occurrence of prVelho (not inside a longer word) replaced by prNovo
  // (a participant's name in a posting's complement).
  static std::string TrocaPalavraTroca(const std::string& prTexto, const std::string& prVelho, const std::string& prNovo);
  // The column equals de, or, with de empty, the column is 0 or null; in parentheses.
  static std::string GetCondCampoInt(const std::string& prColuna, const std::string& prDe);
  // Upper of the column equals the quoted, upper-cased de; with de empty also a null column.
  static std::string GetCondCampoStr(const std::string& prColuna, const std::string& prDe);
  // prAtual AND (prCondicao), or (prCondicao) alone.
  static std::string GetCondicaoAnd(const std::string& prAtual, const std::string& prCondicao);
  // The number, or " NULL " for 0 (and an empty text).
  static std::string GetIntNull(const std::string& prValor);
  // " = " + the index, or " is NULL " for a negative index.
  static std::string GetIntNullCombo(int prIndice);
  // The key column (with its alias) between the run's lowest and highest key, in parentheses,
  // followed by " and " when asked; empty when no key was selected.
  std::string GetWhereChaveBetween(const std::string& prAlias, const std::string& prColuna, bool prAndNoFim) const;

  // The product, NCM and cost-centre filters over the product lines of alias prAlias, as
  // " and (...)"; empty without them. A product filter that is no code, or an NCM that is not of 8
  // digits, refuses the run.
  std::string GetCondicaoProduto(const std::string& prAlias) const;
  // The cost-centre filter over the kind's cost-centre lines: of the item (prItem: correlated on key
  // and order) or of the entry, alias prAlias (empty: the item or header table); empty without it.
  std::string GetCondicoesSQLCentroCusto(const std::string& prAlias, bool prItem) const;
  // Whether a product line of product prProduto (and, with the NCM filter, whose product has that NCM
  // in the company's registry) passes the product and NCM filters.
  bool GetFiltroProduto(const std::string& prProduto);

  // The filter of a statement that replaces field prTipoCampo, over the header alias prAlias: the
  // company, the key range, the period, the participant filter and, in subclasses, their filters.
  virtual std::string GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo, const std::string& prAlias,
                                               bool prIgnoraProdutos);

protected:
  // ---- hooks of the run, in the order called ----
  // Lists the entries of the filter and asks the run's questions.
  virtual void BeforeExecute();
  // Appends the statements of the replacements to FScriptUpdate.
  virtual void AddScriptUpdate();
  // After the script ran, inside the run's transaction: the regeneration of what derives from the
  // entries; problems go to the run's list (an error refuses the whole run).
  virtual void AposScript() {}
  // The payment condition: the table that holds it, the headers whose condition de (an index)
  // changes (alias MOV, for their status rows) and the rows of that table to change.
  virtual std::string GetTabelaCondPgto() const { return GetTabelaMovimento(); }
  virtual std::string GetCondPgtoStatus(int prDe);
  virtual std::string GetWhereCondPgto(int prDe);
  // Tells whether a question may go on: "&Sim" answers true, "&Não" aborts the run. With the
  // process confirmation asked, "&Sim" still needs it.
  bool Pergunta(const std::string& prMensagem);
  // The end of a run over an import session: the entries it selects counted by prContagem (a
  // "select count(*)" text; empty when nothing is counted), then FScriptUpdate run in one
  // transaction, and the run's line in FMensagem. False when nothing was asked or the script failed.
  bool ConcluiSessao(const std::string& prContagem);

  // The company's chart of accounts in the run's period (0: none).
  int PlanoContasEmpresa();
  // The registry of the company's SCP prSCP at the run's reference: its reference (BDREFSOC) and
  // the last day it is valid (empty: no end); false when the company has no such SCP.
  bool GetReferenciaSCP(const std::string& prSCP, int& prRef, TDateTime& prFim);
  std::string GetMensagemInconsistencia() const;
  bool GetExisteInconsistencia() const;
  void SetInconsistencias(const std::string& prMensagem, const std::string& prComplemento);
  // Adds the status-history rows (justification prJustificativa, de and para as typed) of the
  // headers selected by prWhere over the header alias MOV.
  void AddStatus(const std::string& prWhere, int prJustificativa, const std::string& prDe, const std::string& prPara);
  void Progresso(const std::string& prTexto);
  // The installments question of a change of on-credit entries (settled or not).
  void VerificaTrocaPrazo();
  // The question of the settlements with grouped accounting of the selected entries (of those that
  // hold a de value when a payment, nature or situation change is asked); yes marks their groups,
  // whose settlements of every kind go after the script.
  void VerificaBaixaAgrupada();
  // Records the user's decision of the run (the question and "   Sim" or "   Não") in the process log.
  void GetLogAcaoAuxiliar();
  // ---- statements of the shared pairs, in the order AddScriptUpdate appends them ----
  void ScriptCondicaoPagamento();
  void ScriptRetencoes();
  void ScriptProdutorRural();
  // The withholding rows (and, for services, deduction rows) the selected entries lack.
  void IncluiRegistrosRetencao();
  // One pair statement over child table prTabela: prColuna set to para where it holds de, of the
  // selected entries. prTributoNatRend (PIS, COFINS, CSLL, IRRF): the statement only reaches the
  // entries dated inside the validity of the para nature of income.
  void ScriptParFilho(const std::string& prTabela, const std::string& prColuna, const TParTroca& prPar,
                      const std::string& prTributoNatRend = {});
  // The rural-producer rows left without any data are removed, the rows the entries need created.
  void DeletarRegistrosPRVazio();
  void IncluiRegistrosPR();
  // The item natures (after the replace) of the selected entries not on credit whose provision
  // account is a rural producer's cash or bank account (PLANOS_TPLA).
  std::vector<int> ValidarContaPRCodNat();
  // The validity limit of the para nature of income of the tax prTributo over the date column.
  std::string GetCondicaoValidadeNatRend(const std::string& prTributo, const std::string& prAlias);
  // An extra condition on the rural-producer rows (alias PR); empty here.
  virtual std::string GetWhereOrdemPR() const { return {}; }
  // ---- import batch under review ----
  // Whether the header row passes the filters this class holds (document numbers, payment
  // condition, participant list, values).
  bool GetCondicoesDaoComum(TDAOFactory& prMovimento);
  // The shared pairs applied to the header row (in edit state) and its aggregated child rows: the
  // payment condition, the INSS code of the deductions, the withholding codes and natures of income
  // (a header without a withholding or deduction row gets one first).
  void AplicaTrocaDaoComum(TDAOFactory& prMovimento);
  // The installment rows of the header row go.
  void DeletaParcelamentoDao(TDAOFactory& prMovimento);
  // The insert of the automatic installment of the run's entries that went on credit and have none.
  std::string MontaScriptParcelamento();
  // Appends to prScript the statements that give the run's entries that went on credit their
  // automatic installments (run after the deletions of the installments that go): here the one of
  // MontaScriptParcelamento.
  virtual void ScriptParcelasAutomaticas(std::vector<std::string>& prScript) {
    prScript.push_back(MontaScriptParcelamento());
  }
  // Installments and settlements after the script, in the run's transaction: the installments of the
  // entries whose payment condition changed go (unless they go on credit keeping them) and the
  // automatic installments are generated again.
  void SetDadosParcelamentoAutomatico();

  int FEmpresa = 0;
  TDateTime FDataIni;
  TDateTime FDataFim;
  TTipoLancamentoYKTroca FTipoLancamento = tltNenhum;
  std::vector<std::string> FScriptUpdate;
  int FChaveMin = 0;
  int FChaveMax = 0;
  int FQtdSelecionados = 0;
  int FTrocaAbortada = 0;
  mutable bool FVariacaoMostrada = false;  // the exchange-variation notices of the run were shown
  bool FTrocouPagamento = false;  // the payment statement was built (the filter follows it)
  bool FShowSegurancaProcesso = false;
  std::string FMensagem;
  std::string FMensagemTrocaAbortada;
  std::string FBaixasAgrupadasExcluidas;           // the settlement groups to delete, comma-separated
  std::vector<std::string> FSLMsgBaixaAgrupada;     // the log lines naming the settlements deleted
  TInconsistencias_KVT* FInconsistencia = nullptr;      // owned (a child of this manager)
  TOKA_EMP_TMOVSTATUS_PADRAOMGR* FStatus = nullptr;     // owned, the kind's status history
  TfrStatusProcesso* FStatusProcesso = nullptr;         // handed, not owned
  std::unique_ptr<TCarregaNCMPROD> FCarregaNCMPROD;      // the company's products and NCMs, once
};

}  // namespace escrita
