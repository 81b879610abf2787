#pragma once
// Accounting apportionment of entries (multiple postings): the user splits the posting of an entry
// over several lines, each with its own account. TOKA_EMP_TMOVRATPADRAOMGR holds the lines of the
// entry being edited (in memory), the running debit and credit totals of the pre-apportionment and
// the check of the user's split against them; each kind of entry names its tables and proposes its
// own fixed lines (GetPreRateio).

#include <string>
#include <utility>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;
class TInconsistencias_KVT;
class TOKA_EMP_TMOVCCPADRAO_YKMGR;

// One apportionment line.
struct TOKA_EMP_TMOVRATPADRAO {
  int BDCODEMP = 0;
  int BDCHAVE = 0;
  int BDORDEM = 0;
  int BDORDEMRAT = 0;
  int BDCODPLANOONLINE = 0;
  int BDCHAVEONLINE = 0;
  Currency BDVALOR;
  int BDCODNAT = 0;
  int BDCONDPGTO = 0;
  int BDCODSCP = 0;
  int BDREFSOC = 0;
  int bddeb = 0;
  int BDCRED = 0;
  int BDHIST = 0;
  std::string BDCOMP;

  // Side of the line: 'T' with both accounts or none, else 'D' or 'C', the side of its account.
  char Lado() const { return (bddeb > 0) == (BDCRED > 0) ? 'T' : bddeb > 0 ? 'D' : 'C'; }
};

class TDAOFactory;
class TGORT_BASE_TINTCONFCONTASONLINEMGR;

// The lines of an apportionment table take part in the re-accounting of a period on their own
// (TRecontabilizavel): their link rows are deleted and every line is posted again under the new plan.
class TOKA_EMP_TMOVRATPADRAOMGR : public TComponent, public TRecontabilizavel {
  KVT_CLASS(TOKA_EMP_TMOVRATPADRAOMGR, TComponent)

public:
  TOKA_EMP_TMOVRATPADRAOMGR(TComponent* prOwner, TConexaoBanco& prConexao);

  virtual std::string GetTableNameVinculo() const { return ""; }
  virtual std::string GetTableNameMovimento() const { return ""; }
  virtual std::string GetTableNameItens() const { return ""; }
  virtual std::string GetTableTOLMovimento() const { return ""; }
  virtual std::string GetCampoChaveTOL() const { return "BDCHAVELAN"; }
  bool FoiCriadoProcessoRecontabiliza() const override { return false; }
  std::string GetDescricaoClasseRecontabiliza() const override { return ""; }

  // Validate only (true): clears the running totals. Copies the entry's accounting value and
  // discount and loads the company's on-line plan and integration data for the reference of the
  // posting date. Each kind of entry then adds its own lines.
  virtual void GetPreRateio(bool prValidarLancamento);

  // Accounts of a formula: the configuration of the formula at the date for the withholding kinds
  // (ttoRETPIS to ttoISSQN), the nature formula of the kind by payment condition for any other; an
  // accounting inconsistency of the entry when the list holds no account.
  TConf_Online_Lista GetContas(const std::string& prFormula, TTipoOnlineNat prTipo, int prCondPgto,
                               TDateTime prData);
  TConf_Online_Lista GetContasNatureza(TTipoOnlineNat prTipo, int prCondPgto, TDateTime prData);
  // The nature formula of a kind: NATV, NATP or NATO by payment condition, the kind's suffix and the
  // item's nature in parentheses (NATPLAN(5102)); empty for a kind without one.
  virtual std::string GetFormulaNatureza(TTipoOnlineNat prTipo, int prCondPgto) const;
  // Adds " Conta(s) do "<kind>" não informada(s) ..." after prMensagem to the item inconsistencies.
  void SetInconsistencia(const std::string& prMensagem, TTipoOnlineNat prTipo);

  // The company's accounting regimes of withheld PIS/COFINS/CSLL and of IR (0: at the entry).
  void SetTipoApuracaoRet(int prTipo) { FTipoApuracaoRet = prTipo; }
  void SetTipoApuracaoRetIR(int prTipo) { FTipoApuracaoRetIR = prTipo; }
  void SetTipoApuracaoRetIRTom(int prTipo) { FTipoApuracaoRetIRTom = prTipo; }
  virtual int GetTipoApuracaoIR() const { return FTipoApuracaoRetIR; }
  // The entry's withheld amounts as the lines take them: ISS always; PIS, COFINS and CSLL zero when
  // the company accounts them on payment and the entry is not cash; IR likewise by its regime, and
  // zero on a term exit or issued service (the screen owning the manager's owner) to a public body
  // when the general parameter of IRRF withheld by public bodies is set.
  void SetValoresRet(Currency prPIS, Currency prCOFINS, Currency prCS, Currency prIR, Currency prISS);
  Currency GetRetPIS() const { return FRETPIS; }
  Currency GetRetCOFINS() const { return FRETCOFINS; }
  Currency GetRetCS() const { return FRETCS; }
  Currency GetRetIR() const { return FRETIR; }
  Currency GetRetISS() const { return FRETISS; }

  // One line on side 'D' (the list's debit account) or 'C' (its credit account): adds the value to
  // the running total of the side and, unless validating or the entry's inconsistencies hold
  // errors, appends the line.
  void SetLanPreRateio(char prLado, const TConf_Online_Lista& prContas, Currency prValor, TDateTime prData,
                       bool prValidarLancamento);

  // Whether the lines balance: the values of the lines with a debit account against those of the
  // lines with a credit account (a line with both counts on both sides), each total rounded to
  // cents. No line is balanced.
  bool IsValoresRateioOK() const;

  // Checks the user's lines against the running totals (nothing for a cancelled document); the
  // errors go to the item inconsistency list.
  void ValidateOK();

  // Queues the postings of the entry's lines with a value (debit and credit accounts of each line,
  // the provisional participants on their sides) and their link rows; answers the number queued and
  // keeps the keys of the postings (GetChavesOnline, one per line posted, in order). Nothing when
  // the entry is not accounted.
  virtual int ExecutaContabilizacao(int prTerProvD, int prTerProvC, TContabilizacaoMGR& prContab);
  const std::vector<std::pair<int, const TOKA_EMP_TMOVRATPADRAO*>>& GetChavesOnline() const { return FChavesOnline; }
  // The lines saved for the entry (table GetTableNameLinhas), replacing those held.
  void CarregaLinhas();
  // Queues with the save the replacement of the entry's saved lines by those held.
  void GravaLinhas(TContabilizacaoMGR& prContab) const;
  // The same for the lines of one item of the entry (order prOrdem; the whole row for a kind without
  // order), those deleted in this edit left out; the lines stored so are the row's stored copy from
  // then on.
  void GravaLinhasItem(int prOrdem, TContabilizacaoMGR& prContab);
  virtual std::string GetTableNameLinhas() const { return ""; }

  // Splits the postings of the last ExecutaContabilizacao that have an account on side prLado over
  // the cost-centre lines of the split manager (nothing without one).
  void SetDadosCC(char prLado, TContabilizacaoMGR& prContab);
  void SetOKA_EMP_TMOVRATCCPADRAO(TOKA_EMP_TMOVCCPADRAO_YKMGR* prMgr) { FOKA_EMP_TMOVRATCCPADRAO = prMgr; }
  TOKA_EMP_TMOVCCPADRAO_YKMGR* GetOKA_EMP_TMOVRATCCPADRAO() const { return FOKA_EMP_TMOVRATCCPADRAO; }
  // Statement removing the links of the entry's postings (caller-built key values only).
  std::string GetSQLDeletaTolOnline() const;

  // Hands a posted line to the split manager: the posting key, the row's key, order and line and the
  // configuration's CFOP flag; the line's side is 'T' when it has both accounts or none, else the
  // side of its only account. prDC is the kind's side for split rows without one.
  void SetDadosCC(char prDC, TContabilizacaoMGR& prContab, const TOKA_EMP_TMOVRATPADRAO& prLinha, int prChaveLan,
                  bool prContabilizaCFOP, int prCodEmpSCP);
  // Import form: the split rows of the line are staged on prItemContab (the item's staging of
  // accounting cost-centre rows) under posting prChaveOnline; prVlrImp above 0 is split instead of
  // the rows' own values. With prContab the rows of a value above 0 also go to that accounting run
  // (an item's tax posted on save). Answers the number of sides written.
  int SetDadosCCImp(char prDC, int prChaveOnline, int prCodEmpSCP, TDAOFactory* prItemContab, bool prContabilizaCFOP,
                    Currency prVlrImp, const TOKA_EMP_TMOVRATPADRAO& prLinha, TContabilizacaoMGR* prContab = nullptr);
  // Re-accounting: the split rows of one apportionment line (company, key, item order and line) in
  // place of those the split manager holds; nothing without a split manager.
  void FiltraDaoCC(int prCodEmp, int prChave, int prOrdem, int prOrdemRat);
  // Side of the kind's cost-centre split after each posted line ('\0': no split).
  virtual char GetLadoCC() const { return '\0'; }
  // Complement values ("*VLRNF", ...) of the postings' history complement; emptied after OnLine.
  void SetArrayComplementoHistorico(const std::vector<std::pair<std::string, std::string>>& prArray) {
    FArrayComplemento = prArray;
  }
  void SetLimpaArrayComplemento() { FArrayComplemento.clear(); }
  const std::vector<std::pair<std::string, std::string>>& GetArrayComplemento() const { return FArrayComplemento; }
  // Date column of the kind's fiscal rows (alias mov) used by the period statements.
  virtual std::string GetCampoData() const { return "mov.bddataemissao"; }
  // Statement removing the apportionment links of the company's fiscal rows dated in the period (no
  // end when prDataFinal is 0), ahead of a re-accounting; prPlanoNovo is not used.
  // The fiscal rows with unbalanced lines (GetChavesDesbalanceadas) keep their links, and so their
  // postings, since the re-accounting does not post them again.
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa) override;

  // ---- re-accounting of a period ----------------------------------------------------------------
  // Posts again, into prContexto.Contabilizacao, the lines of the company's fiscal rows dated in the
  // period (not cancelled) under the configuration the plan exchange gives for each line's own, and
  // queues the rewrite of the line's plan and configuration key with them. A fiscal row with an
  // item whose lines do not balance is reported once per item (attention) and skipped whole; a line
  // whose configuration has no counterpart is an error and is not posted.
  void ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                     TInconsistencias_KVT* prLista, const TContextoRecontabilizacao& prContexto) override;
  // The query of the period's lines (all columns of the line table and the fiscal-row values the
  // posting and the history complement read), without order; keys of prExcluidas left out.
  virtual std::string GetSQLLinhasRecontabilizacao(int prEmpresa, TDateTime prDataInicial, TDateTime prDataFinal,
                                                   const std::vector<int>& prExcluidas) const;
  // Keys of the fiscal rows of the period with an item (a row for other documents) whose lines'
  // debit and credit differ, with the order of the item, in key order.
  std::vector<std::pair<int, int>> GetChavesDesbalanceadas(int prEmpresa, TDateTime prDataInicial,
                                                           TDateTime prDataFinal);
  // The complement pairs of the current line of the re-accounting query (prLinha positioned).
  void SetArrayComplementoHistoricoRecontabilizacao(TDAOFactory& prLinha);
  // Queues the rewrite of the line's plan and configuration key to those of prNova.
  void SetTrocaPlanoContas(const TOKA_EMP_TMOVRATPADRAO& prLinha, const TConf_Online_Lista& prNova,
                           TContabilizacaoMGR& prContab) const;
  // The kinds of fiscal row the re-accounting reads differently.
  enum TTipoRateioRecontab : int { trrNota, trrServico, trrReducaoZ, trrDemaisDocumentos, trrOutro };
  TTipoRateioRecontab GetTipoRecontabilizacao() const;
  // Document number of the postings (re-accounting).
  void SetDocumento(const std::string& prDocumento) { FDocumento = prDocumento; }
  // Opens the host's apportionment screen with the manager (marking the screen opened); nothing
  // without a parent row being edited (prEstadoPai 2: none), unless the owner is a Redução Z
  // per-CFOP manager that is.
  void Show(TComponent* prSender, int prEstadoPai);

  // Column of the apportioned row's order in the line and link tables ("" when the kind has none).
  virtual std::string GetCampoOrdem() const { return "BDORDEM"; }
  // Posts every line of the fiscal row being saved (SetbdChave) when the row is accounted through
  // its lines: first the row's old links are deleted (their postings go with them); then the held
  // lines of the row are posted (with the screen opened in this edit, only those the stored copy
  // also holds) and the stored lines of the row's other items that were not posted with them.
  // Nothing for a switched-off manager or a cancelled document; lines deleted in this edit are
  // neither posted nor linked. Answers the number of postings queued.
  int OnLine(TContabilizacaoMGR& prContab);
  // Removes held line prIndice, remembering it as deleted in this edit.
  void ExcluiLinha(size_t prIndice);
  // Whether the line was deleted in this edit (the order is compared only when greater than 0).
  bool isOnListaDel(int prCodEmp, int prChave, int prOrdem, int prOrdemRat) const;
  // Whether a line of the item (company, key, order; the row for a kind without order) was deleted
  // in this edit.
  bool TemLinhaExcluida(int prCodEmp, int prChave, int prOrdem) const;
  // Whether the item has lines stored in the kind's line table.
  bool TemLinhasGravadas(int prCodEmp, int prChave, int prOrdem);
  // The link row of one line's posting, "<GetChave>" in the posting-key position.
  std::string GetInsertLanTabIntermediariaOnline(const TOKA_EMP_TMOVRATPADRAO& prLinha, const std::string& prFormula,
                                                 int prCodEmpNab) const;
  // The SCP accounting company of the row's item (0 when none or the kind names no item table).
  int GetCodEmpSCP(int prCodEmp, int prChave, int prOrdem);
  void SetParticipante(int prParticipante) { FParticipante = prParticipante; }
  // Service entry kind of the owning entry (0 issued).
  void SetTiplan(int prTiplan) { FTiplan = prTiplan; }
  // Whether the participant is a public body at the reference of the accounting date (its
  // reference row in force, else its registry row).
  bool IsParticipanteOrgaoPublico();
  // Accounts of a real-estate operation type: formula "OPEIMOB(" + type + ")" at the date (the
  // first argument is not used).
  TConf_Online_Lista GetContasOpeImob(TTipoOnlineNat prTipoOnline, int prTipoOperImob, TDateTime prData);
  // Statement removing the link rows of the row's postings; for a payment order above 0, of that
  // payment only.
  std::string GetSQLDeletaTolOnlineOpe(int prCodEmp, int prChave, int prOrdemPgto) const;

  // The entry's data the entry manager sets before a pre-apportionment.
  void SetEntrada(int prEmpresa, int prChave, int prOrdem, int prCodNat, int prCondPgto);
  void SetbdChave(int prChave) { FChave = prChave; }
  void SetDataLan(TDateTime prData) { FDataLan = prData; }
  void SetValores(Currency prValCont, Currency prDesconto) {
    FVALCONT = prValCont;
    FDESCONTO = prDesconto;
  }
  void SetRetencoes(Currency prPIS, Currency prCOFINS, Currency prCS, Currency prFunrural, Currency prRoyalties,
                    Currency prIR, Currency prISS, Currency prINSS);
  void SetNotaCancelada(bool prCancelada) { FNotaCancelada = prCancelada; }
  void SetInconsistenciasItens(TInconsistencias_KVT* prLista) { FInconsistenciasItens = prLista; }
  void SetOnlinePorRateio(bool prValor) { OnlinePorRateio = prValor; }
  void SetNaoContabilizar(bool prValor) { FNaoContabilizar = prValor; }
  void SetTipoLancamentoOnline(int prTipo) { FTipoLancamentoOnline = prTipo; }
  void SetAbriuTela(bool prValor) { FAbriuTela = prValor; }
  bool GetAbriuTela() const { return FAbriuTela; }
  int GetCondPgto() const { return FCondPgto; }
  bool GetNaoContabilizar() const { return FNaoContabilizar; }

  // The lines of the entry (the user's and the proposed ones).
  std::vector<TOKA_EMP_TMOVRATPADRAO>& Linhas() { return FLinhas; }
  const std::vector<TOKA_EMP_TMOVRATPADRAO>& Linhas() const { return FLinhas; }
  // Appends an empty line of the entry, numbered after the last.
  TOKA_EMP_TMOVRATPADRAO& AdicionaLinha();

  Currency GetValDebOnline() const { return FVALDEBONLINE; }
  Currency GetValCreOnline() const { return FVALCREONLINE; }
  int GetPlanoOnline() const { return FPlanoOnline; }
  const TTipoIntImp& GetTipoIntImp() const { return FTipoIntImp; }

  bool OnlinePorRateio = false;

protected:
  TConexaoBanco& Conexao() const { return FConexao; }
  // The missing-account check of a looked-up list: the main posting and the own taxes need both
  // provision accounts, every other kind one of them; a failing list gives the kind's message.
  virtual void AddInconsistenciaContas(const TConf_Online_Lista& prContas, TTipoOnlineNat prTipo);

  TConexaoBanco& FConexao;
  TOKA_EMP_TMOVCCPADRAO_YKMGR* FOKA_EMP_TMOVRATCCPADRAO = nullptr;
  TTipoIntImp FTipoIntImp;
  int FPlanoOnline = 0;
  TDateTime FDataLan;
  Currency FVALCONT;
  Currency FDESCONTO;
  Currency FRETPIS;
  Currency FRETCOFINS;
  Currency FRETCS;
  Currency FFUNRURAL;
  Currency FROYALTIES;
  Currency FRETIR;
  Currency FRETISS;
  Currency FRETINSS;
  TConf_Online_Lista Fcontas;
  Currency FVALDEBONLINE;
  Currency FVALCREONLINE;
  bool FNotaCancelada = false;
  TInconsistencias_KVT* FInconsistenciasItens = nullptr;
  int FEmpresa = 0;
  int FChave = 0;
  int FOrdem = 1;
  int FCodNat = 0;
  int FCondPgto = 0;
  bool FNaoContabilizar = false;
  int FTipoLancamentoOnline = 0;
  bool FAbriuTela = false;
  std::vector<TOKA_EMP_TMOVRATPADRAO> FLinhas;
  std::vector<std::pair<int, const TOKA_EMP_TMOVRATPADRAO*>> FChavesOnline;
  // Lines as last read from the database (CarregaLinhas) and lines deleted in this edit.
  std::vector<TOKA_EMP_TMOVRATPADRAO> FLinhasGravadas;
  std::vector<TOKA_EMP_TMOVRATPADRAO> FLinhasExcluidas;
  int FParticipante = 0;
  int FTiplan = 0;
  int FTipoApuracaoRet = 0;
  int FTipoApuracaoRetIR = 0;
  int FTipoApuracaoRetIRTom = 0;
  std::vector<std::pair<std::string, std::string>> FArrayComplemento;
  std::string FDocumento;

private:
  // The insert of one line into the kind's line table.
  std::string SQLInsereLinha(const TOKA_EMP_TMOVRATPADRAO& prLinha) const;
  // Queues the posting of one line with its link; false when the line gives no posting.
  bool ContabilizaLinha(const TOKA_EMP_TMOVRATPADRAO& prLinha, TContabilizacaoMGR& prContab);
  std::vector<TOKA_EMP_TMOVRATPADRAO> LeLinhasGravadas();
};

}  // namespace escrita
