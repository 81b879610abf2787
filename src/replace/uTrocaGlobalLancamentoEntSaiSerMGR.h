#pragma once
// The global replace of incoming, outgoing and service entries: the filter of the entries (which
// follows, statement after statement, the values the script has already replaced), the statements
// of each replacement (nature, species, series, sub-series, situation, participant, CST of PIS and
// COFINS, payment condition) with their status history, and the regeneration of the accounting of
// the entries whose postings depend on what was replaced, in the run's transaction.

#include <initializer_list>
#include <string>
#include <vector>

#include "replace/uTroca_Global_lancamento_Padrao_YKMGR.h"

namespace escrita {

class TTrocaGlobalLancamentoEntSaiSerMGR : public TTroca_Global_lancamento_Padrao_YKMGR {
  KVT_CLASS(TTrocaGlobalLancamentoEntSaiSerMGR, TTroca_Global_lancamento_Padrao_YKMGR)

public:
  using TTroca_Global_lancamento_Padrao_YKMGR::TTroca_Global_lancamento_Padrao_YKMGR;

  // A SQL-only manager ("dmKVTConsulta") of the kind prTipo (1 incoming, 2 outgoing, 3 services
  // issued, 4 services received).
  static TTrocaGlobalLancamentoEntSaiSerMGR* CreateMgr(TComponent* prOwner, TTipoLancamentoYKTroca prTipo);

  // ---- settings added by this class ----
  TParTroca FEspecie, FSerie, FSubSerie;
  // CST numbers of the product lines ("50", "3"), as the CST tables show them.
  TParTroca FCSTPIS, FCSTCOFINS;
  std::string FESPECIE, FSERIE, FSUBSERIE;  // filters
  bool FCheckSerie = false;                 // entries without series
  bool FCheckSUBSERIE = false;              // entries without sub-series
  int FCODSITNFFiltro = -1;                 // situation filter (-1: none)

  // ---- import batch ----
  // Applies the replacements to the rows of an import batch under review: prMovimento holds the
  // headers, with their items aggregated (and their product lines aggregated under the items).
  // Nothing is written to the database: the import's confirmation writes the rows. Answers whether
  // the run went through ("Troca realizada com sucesso!" in GetMensagem).
  bool ExecuteImportacao(TDAOFactory* prMovimento);
  // Whether the current header row of prMovimento passes the filter (the values as they are: the
  // rows are tested before they change).
  virtual bool GetCondicoesSQLCabecalhoDao(TDAOFactory& prMovimento, TDAOFactory* prItens);
  // The product pair (product codes): with an empty de, items without a product line get one (also
  // in an import batch).
  TParTroca FProduto;
  // The SCP of the items (SCP codes; an empty de stands for items without one): a para SCP the
  // company has no registry of is not written; no para clears the SCP and its reference.
  TParTroca FSCP;
  // The currency of the entries on credit (currency codes; a para of 0 or none writes nothing).
  // Entries of a period whose exchange variation was already run are told, and the run goes on.
  TParTroca FMoeda;
  // The fields of the entries' deduction rows, only of the rows that withhold INSS from a company:
  // works indicator (0, 1 or 2; 3 or none stands for no indicator), CNO, service type of the INSS
  // withheld (its code) and CPRB incidence (0 or 1; 2 or none stands for no incidence).
  TParTroca FIndicadorObra, FCNO, FTipoServicoINSS, FIncidenciaCPRB;
  // The real-estate development of the entries (codes of the company's developments; an empty de
  // stands for entries without one, an empty para takes it away).
  TParTroca FEmpreendimento;
  // The registered observation of the items (observation codes; an empty de stands for items
  // without one): the items get its code and its text; a template (a text with "*") is filled item
  // by item with the item's and its entry's values (markers in entries/headers/InterpretaObservacao.h).
  TParTroca FObservacao;

  std::string GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo, const std::string& prAlias,
                                       bool prIgnoraProdutos) override;
  // The nature the nature filter stands for at this point of the script.
  std::string GetStrCFOP(TTipoCampoAlterandoTroca prTipoCampo);
  // The item condition on the nature filter over the item alias prAlias (correlated on company,
  // key and order), or empty.
  std::string GetCondicoesSQLCFOP(const std::string& prAlias, bool prUsaNaturezaDe);
  // A document model as the families list it: two characters, left-padded with "0" ("1" -> "01").
  static std::string ModeloDoisDigitos(const std::string& prModelo);
  // Whether a model replacement de -> para stays inside one family of models (a model of no
  // family: unless de or para is 02).
  static bool ModeloNaMesmaFamilia(const std::string& prDe, const std::string& prPara);

protected:
  void BeforeExecute() override;
  void AddScriptUpdate() override;
  void AposScript() override;
  // The filter of a statement over the entries (the entry restriction): the key prAliasItem.BDCHAVE
  // among the headers that pass the filter.
  std::string RestricaoLancamento(const std::string& prColunaChave, TTipoCampoAlterandoTroca prTipoCampo,
                                  bool prIgnoraProdutos);
  // Whether the postings of the entries depend on what this run replaces.
  virtual bool DeveRecontabilizar() const;
  // Whether the nature of the items is replaced.
  bool PedeTrocaNatureza() const;
  // Whether the run changes what the company's automatic cost-centre plan decides by (the nature,
  // the participant, the payment condition): the items of the selected entries then get the plan's
  // lines again, as a save of each with the new values.
  bool PodeAplicarPlanoCCAuto() const;
  // The question of the selected entries whose cost-centre lines the plan would replace.
  void VerificaLancamentosComCC();
  // The plan applied to the items of the selected entries, at the plan in force in each entry's month.
  void AplicaPlanoCCAutoBanco();
  // The items of the selected entries (of month prReferencia; 0: every month) as the plan's keys.
  void ChavesPlanoCCAuto(int prReferencia);
  // ---- what derives from the nature of the items, at the nature step (while the items still
  // carry the de nature): the anticipation ("ANT") and rate-differential ("DIF") rows of the
  // replaced items. Empty here; the goods manager fills it.
  virtual void DeleteLancamentoAuxiliares(const std::string& /*prSufixo*/) {}
  // The Simples Nacional bases of the replaced items (prATVM: a municipal-activity replacement,
  // else a nature one): their deletion, at the nature step, and their rebuild after the items'
  // update. The state's own data of the replaced items (quadro 48 of Santa Catarina's exits), at
  // the nature step. Empty here; the goods and service managers fill them.
  virtual void DeleteSN(bool /*prATVM*/) {}
  virtual void MontaScriptSN(bool /*prATVM*/) {}
  virtual void SetDadosAuxiliaresEstaduais() {}
  // Whether the company is of the Simples Nacional (enrolment 1 or 2) at the run's reference.
  bool EmpresaSimplesNacional();

  // ---- import session: the entries an import staged ("TMP_" + table + "_TEMP", keyed by BDSESSAO),
  // replaced before the import's confirmation writes them. Only session tables are named: a stored
  // entry that shares a key with a staged one is never reached; no status, posting or hold (the
  // confirmation writes and posts what the session holds).
  // The session table of a stored table.
  static std::string TabelaSessao(const std::string& prTabela);
  // The staged headers of session prSessao of the company, period and kind, under the participant
  // and nature filters, over the header session table's alias prAlias.
  std::string CondicaoCabecalhoSessao(int prSessao, const std::string& prAlias);
  // The rows of a session table (alias prAlias) of session prSessao whose entry is one of those
  // headers.
  std::string RestricaoSessao(int prSessao, const std::string& prAlias);
  // Starts a session run: the script and counts cleared; false, with the refusal in FMensagem, for no
  // session or a filter the session run does not take.
  bool IniciaSessao(int prSessao, const std::string& prDocumentos);
  // The statements of FScriptUpdate run over the session, once its staged headers are counted (none:
  // nothing runs); answers whether the run went through, its message in FMensagem.
  bool ExecutaScriptSessao(int prSessao);
  // The first of prPares that is asked (its line refuses the session run), or none.
  static bool AlgumPedido(std::initializer_list<const TParTroca*> prPares);

  // The replacements applied to the current header row of a batch (in edit state) and its items.
  virtual void AplicaTrocaDao(TDAOFactory& prMovimento, TDAOFactory* prItens);
  // Hooks of the batch for the subclasses' pairs: the current item row of the header prMovimento
  // (before the shared item pairs), each of its product lines (after the shared product pairs), and
  // the item whose nature was just replaced (what derives from the nature). Empty here.
  // Before the batch's first row: the subclasses read the codes of their pairs (raising the refusal
  // of a pair that cannot be written). Empty here.
  virtual void PreparaTrocaDao() {}
  virtual void AlteraItens(TDAOFactory& /*prMovimento*/, TDAOFactory& /*prItens*/) {}
  virtual void AlteraProdutos(TDAOFactory& /*prMovimento*/, TDAOFactory& /*prProdutos*/) {}
  virtual void AjustaDiferencialAliquota(TDAOFactory& /*prMovimento*/, TDAOFactory& /*prItens*/) {}

private:
  // The status rows of entries of the filter that have an item of nature prNatureza (justification 4).
  void ScriptNatureza();
  void ScriptCampoTexto(const char* prColuna, const TParTroca& prPar, TTipoCampoAlterandoTroca prTipo);
  void ScriptSituacao();
  void ScriptParticipante();
  // The complements of the settlements' postings of the selected entries of the de participant:
  // its name, where it stands as a whole word, becomes the para participant's.
  void MontaScriptContabParcelas();
  void ScriptCST(bool prPIS);
  void ScriptProduto();
  void ScriptSCP();
  void ScriptMoeda();
  void ScriptDeducoes();
  void ScriptEmpreendimento();
  void ScriptObservacao();
  // One statement per item of prOnde (alias item), each with the template filled by its values.
  void ScriptObservacaoModelo(const std::string& prPara, const std::string& prModelo, const std::string& prOnde);
  // The text of registered observation prCodigo (none: empty); false, with its line, when it is not
  // registered.
  bool TextoObservacao(const std::string& prCodigo, std::string& prTexto);
  std::string FTextoObservacao;  // the para observation's text, in an import batch
  // The PIS/COFINS adjustments of returns of incoming entries (M220/M620): asked when the PIS CST
  // moves from or to 50 or 98, or when the nature is replaced. The product lines with PIS and COFINS
  // of the selected entries (of the de nature and CST when given), per entry, CST, rates and nature:
  // the adjustments of an entry of a return nature go; when the para CST gives credit, or the para
  // nature is a return, each group of a return nature gets an adjustment (code 6, origin 145) of its
  // PIS and COFINS, with its link. A return nature counts only in a company of cumulative incidence
  // with credit on returns, and only when its registry marks it as a return.
  bool PedeAjustesDevolucao() const;
  void ScriptAjustesDevolucao();
  static bool NaturezaDevolucao(int prCodNat);
  bool DevolucaoComCredito(int prCodNat);
  int FCreditoDevolucao = -1;  // the company's setting, read once a run (-1: not read)
  // The deduction rows (alias m) that withhold INSS from a company participant.
  std::string GetWhereReinf() const;
  void ScriptPagamento();
  // The accounting of the listed entries written again (incoming and outgoing entries).
  void RecontabilizaEntSai();
  void RecontabilizaServicos();
  // The deletions of the links (and so of the postings) of the run's entries.
  std::vector<std::string> DelecoesVinculos() const;
  // The item (columns prEmpresa, prChave, prOrdem) has no apportionment line, of accounts or of
  // cost centres: it is not among the run's apportioned items (TMP_OKA_EMP_TMOVRAT + the kind).
  std::string SemRateio(const std::string& prEmpresa, const std::string& prChave, const std::string& prOrdem) const;
  // The items with apportionment lines of the selected entries, into TMP_OKA_EMP_TMOVRAT + the kind.
  void PreencheItensRateados();

  // Replaced-value tracking of the filters, cleared at every run.
  bool FTrocouCFOP = false;
  bool FTrocouEspecie = false;
  bool FTrocouSerie = false;
  bool FTrocouSubSerie = false;
  bool FTrocouSituacao = false;
};

}  // namespace escrita
