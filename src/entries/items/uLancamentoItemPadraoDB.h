#pragma once
// Item lines of an entry (one row per nature of operation: company, entry key, order) and the base
// of their managers: the common columns, the discount and withholdings posted once per entry, the
// totals of an entry's items, their zeroing and the review of an imported item's nature.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <optional>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "core/uYKTypes.h"
#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"

namespace escrita {
class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TNaturezaOperacaoMGR;
class TOKA_EMP_TMOVPADRAOSNMGR;
class TOKA_EMP_TMOVRATPADRAOMGR;
struct TOKA_EMP_TMOVRATPADRAO;
class TTOL_OKA_EMP_TPADRAOINSSMGR;


// Walks the rows of one entry from its first (search on BDCODEMP, BDCHAVE) to the first row of
// another entry, editing each, zeroing it with prZeraCampos and posting it.
void ZeraLinhasDoLancamento(TDAOFactory& prDAO, int prCodEmp, int prChave, const std::function<void()>& prZeraCampos);

// ICMS integration type of an on-line plan under which the Simples Nacional values are accounted
// (BDTIPOINTICMS of TPLANO_CONF_ONLINE).
constexpr int tiValoresSimplesNacionalICMS = 2;

// The thirteen amounts withheld from a document.
struct TRetencao {
  Currency FRETPIS, FRETCOFINS, FRETCS, FRETIR, FRETISS, FRETINSS, FRETIRRF, FFUNRURAL, FROYALTIES, FRETINSS15,
      FRETINSS20, FRETINSS25, FOUTRASRET;
};

// The contribution note of an entry with withheld INSS, as the payroll product keeps it.
struct TNotaContribuicaoFolha {
  int Empresa = 0;
  int ChaveEntrada = 0;
  bool Entrada = true;  // incoming entry; otherwise a service entry
  int Referencia = 0;   // yyyymm of the entry date
  std::string NotaFiscal;
  int CodTer = 0;
  TDateTime DataEmissao;
  Currency ValorINSS;  // withheld INSS with the special-retirement additions
};

class TLancamentoItemPadrao : public TDAOFactory {
  KVT_CLASS(TLancamentoItemPadrao, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  // Seven digits: the CFOP followed by a three-digit variation.
  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(CODOBS)
  KVT_COLUNA_CURRENCY(VLRCONTAB)
  KVT_COLUNA_CURRENCY(DESCONTO)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_CURRENCY(REDBCICMS)  // goods tables
  KVT_COLUNA_INTEGER(CODSCP)      // 0 = no participation-account partnership
  KVT_COLUNA_INTEGER(REFSOC)      // incoming and service tables
  void setNATRENDIR(int prValor) { FieldByName("BDNATRENDIR").SetAsInteger(prValor); }  // service table
  KVT_COLUNA_NOMES(CURRENCY, GetVlrBaseIRRF, SetVlrBaseIRRF, "BDBASEIRRF")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrIRRFRet, SetVlrIRRFRet, "BDVLRIRRFRET")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrDepoJudIRRF, SetVlrDepoJudIRRF, "BDVLRJUDIRRF")
  KVT_COLUNA_VARIANT(SUSPIRRF)
  Variant GetProcIRRF() { return FieldByName("BDPROCIRRF").AsVariant(); }
  // A process number that reads as 0 is no process: the column is emptied.
  void SetProcIRRF(const Variant& prValor);
};

class TLancamentoItemPadraoMGR : public TLancamentoItemPadrao, public IRecebeAcoesInconsistencia {
  KVT_CLASS(TLancamentoItemPadraoMGR, TLancamentoItemPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemPadrao)
  ~TLancamentoItemPadraoMGR() override;

  // Plain setters of the header check.
  void SetDataLan(TDateTime prData) { FDataLan = prData; }
  TDateTime GetDataLan() const { return FDataLan; }
  void SetParticipante(int prCodTer) { FParticipante = prCodTer; }
  int GetParticipante() const { return FParticipante; }
  // True: no on-line accounting rows are generated for the lines of the current header. During an
  // import held in memory the check's verdict is also kept for the header's entry, with the posting
  // date and participant the check gave it (what PostaEntradasImportadas posts by).
  void SetLancOnLineInconsistente(bool prInconsistente);
  bool GetLancOnLineInconsistente() const { return FLancOnLineInconsistente; }
  // The on-line accounting of the entries an import holds in memory, as the review's screen asks it
  // of the item manager before the keys are issued: each entry of the header the check passed
  // (header not marked inconsistent, its accounting not found inconsistent), one at a time with its
  // own date and participant; an entry whose postings are already held is left (once per run).
  // Gives the number of entries posted.
  int PostaEntradasImportadas();
  // While validating, nothing is recorded as posted.
  void SetValidarLancamento(bool prValidar) { FValidarLancamento = prValidar; }
  bool GetValidarLancamento() const { return FValidarLancamento; }
  void SetVlrContabilTotal(Currency prValor) { FVlrContabilTotal = prValor; }
  Currency GetVlrContabilTotal() const { return FVlrContabilTotal; }
  void SetVlrContabilSomado(Currency prValor) { FVlrContabilSomado = prValor; }
  Currency GetVlrContabilSomado() const { return FVlrContabilSomado; }
  void SetNotaComplementar(bool prValor) { FNotaComplementar = prValor; }
  bool GetNotaComplementar() const { return FNotaComplementar; }

  // The company's integration types: SetTipoIntEmp copies them into the manager's own object.
  void SetTipoIntEmp(const TTipoIntImp& prTipos);
  const TTipoIntImp* GetTipoIntImp() const { return FTipoIntImp.get(); }

  // The company's import options (handed by the plan of inconsistency actions; not owned).
  void SetOKA_BASE_TACOESINCONSMGR(TOKA_BASE_TACOESINCONSMGR* prMgr) override { FOKA_BASE_TACOESINCONSMGR = Liga(prMgr); }
  TOKA_BASE_TACOESINCONSMGR* GetOKA_BASE_TACOESINCONSMGR() const { return FOKA_BASE_TACOESINCONSMGR; }
  // The natures of operation whose classification the header checks read (not owned).
  void SetDAONaturezaOperacao(TNaturezaOperacaoMGR* prMgr);
  TNaturezaOperacaoMGR* GetDAONaturezaOperacao() const { return FDAONaturezaOperacao; }
  // Link rows between the entry and the payroll product's INSS notes (not owned).
  void SetTOL_OKA_EMP_TPADRAOINSSMGR(TTOL_OKA_EMP_TPADRAOINSSMGR* prMgr);
  // The INSS-note links: those handed, else the manager's own.
  TTOL_OKA_EMP_TPADRAOINSSMGR* GetTOL_OKA_EMP_TPADRAOINSSMGR() const {
    return FTOL_OKA_EMP_TPADRAOINSSMGR ? FTOL_OKA_EMP_TPADRAOINSSMGR : FVinculosINSSFolha;
  }
  // The contribution-note links: those handed, else the manager's own.
  TTOL_OKA_EMP_TPADRAOINSSMGR* GetTOL_OKA_EMP_TPADRAOINSSCONTMGR() const {
    return FTOL_OKA_EMP_TPADRAOINSSCONTMGR ? FTOL_OKA_EMP_TPADRAOINSSCONTMGR : FVinculosContFolha;
  }
  // The payroll managers the item manager creates in every mode and owns, as its kind has them
  // (nullptr otherwise): the INSS notes and their links, the contribution notes and their links.
  // They are not posted with the item: a save writes the notes by statements queued with its
  // accounting, an import stages them in these managers (kept in the item's on-line list).
  void SetGerentesFolha(TDAOFactory* prNotasINSS, TTOL_OKA_EMP_TPADRAOINSSMGR* prVinculosINSS, TDAOFactory* prNotasCont,
                        TTOL_OKA_EMP_TPADRAOINSSMGR* prVinculosCont);
  // Removes the payroll notes and links an import staged for the entry (company, key): an entry the
  // review sets aside writes none of them.
  void ExcluiNotasFolhaEncenadas(int prEmpresa, int prChave);
  // The confirmation's step for the payroll rows an import staged (after the entries took their
  // final keys): each entry's note replaces the note of this module the entry already has (under
  // that note's key), with one link; provider services and their links are written or rewritten.
  // Rows of entries without a final key or set aside by the review, and entries whose note the
  // payroll product already paid, write nothing. One transaction; the staged rows are emptied.
  void GravaFolhaImportacao();
  TDAOFactory* GetNotasINSSFolha() const { return FNotasINSSFolha; }
  TDAOFactory* GetNotasContFolha() const { return FNotasContFolha; }

  // ---- Lookups ----
  // The company of a participation-account partnership: 0 for partnership 0 (no query) or when the
  // partnership is not registered for the company.
  int GetCodEmpSCP(int prCodSCP, int prCodEmp);
  // The SPED key of the parent entry, empty without one.
  std::string GetChaveSpedParent();
  Currency GetDesconto(bool prFlag, Currency prValor) const { return prFlag ? prValor : Currency(); }

  // The nature's BDLANEMISENTASOUTRASNAT, 0 when not registered or without a nature registry.
  int GetLancarIsentasOutrasNat(int prCodNat);
  // The nature's BDNAOSOMARSTISEOUT flag, false likewise.
  bool GetNaoSomarSTIsentasOutras(int prCodNat);
  // Whether the revenue code is registered without IRRF provision (BDSEMPROVIRRF of TCODREC); false
  // for an empty code or one that is not a number.
  bool VerificaParSemProvIR(const std::string& prCodRec);
  // The payment condition of the postings: 0 for the cash account; during an import the parent
  // entry's bdCONDPGTO; otherwise the condition set.
  int GetCondPAgamentoto(bool prContaCaixa);
  void SetCondPgto(int prCondPgto) { FCondPgto = prCondPgto; }

  // ---- Withholdings ----
  static Currency GetSomaRetencoes(const TRetencao& prRetencao);

  // ---- Payroll notes of the withheld INSS ----
  // The INSS note's value: the note value less materials and subcontracts.
  static Currency GetValorNotaINSS(Currency prValorNota, Currency prMateriais, Currency prSubempreitadas);
  // Withheld INSS as a percentage of the note value, 0 when that value is 0 or less.
  static Currency GetPercRetencaoINSS(Currency prINSS, Currency prValorNota);
  // The link table of the contribution notes: incoming entries or the others (services).
  static const char* TabelaVinculoNFCont(bool prEntrada);
  // Queues on prContab the statements that record the entry's contribution note and its link, to
  // run with the save. The key of the note the entry already links to is reused, so that a re-save
  // rewrites that note instead of leaving a second one; a new key only for an entry without one.
  // Answers the note's key.
  // prChave: the key this save already gave the entry's note (0: none yet).
  static int AddNotaContribuicaoFolha(TContabilizacaoMGR& prContab, const TNotaContribuicaoFolha& prNota,
                                      int prChave = 0);
  // The table of an entry's INSS links: incoming entries their contribution links, outgoing entries
  // their INSS notes, service entries their INSS notes (prTipoLanc 0) or contribution links
  // (prTipoLanc 1); nullptr for another kind of service entry.
  enum class TTipoItemFolha { Entrada, Saida, Servico };
  static const char* TabelaLancamentoFolha(TTipoItemFolha prTipo, int prTipoLanc);
  // The statement that removes the entry's INSS links from prTabela.
  static std::string SQLApagarLancamentoFolha(const char* prTabela, int prEmpresa, int prChave);
  // The item's share of the entry's withholdings (prRetencao: the withholding row, prFuncRural the
  // Funrural row, prDeducao the INSS deduction row; any may be absent). Each withholding is posted
  // once in total: the first accounted item takes it whole, unless it does not fit in the item's
  // value; then every item takes its proportion and the last the remainders. An SCP entry takes
  // each amount in proportion, item by item.
  void GetRetencaoCalculada(TDAOFactory* prItem, TDAOFactory* prRetencao, TRetencao& prRet, bool prIgnoraFunrural,
                            TDAOFactory* prFunrural, TDAOFactory* prDeducao);
  bool GetRateiaRetencoes() const { return FRateiaRetencoes; }
  // The INSS note of the entry (the parent's, else prLancamento) to the payroll product: before
  // 202301 (posting month) the INSS note with its link, otherwise the contribution note; queued with
  // the save (or staged during an import). prDeducao: the entry's INSS deduction row.
  void pLancRetInss(TDAOFactory* prLancamento, TDAOFactory* prDeducao);
  // Queues the removal of the entry's INSS links (outside imports).
  void ApagarLancamentoFolha();
  // The contribution-note links of the entry (handed, not owned; incoming and service entries).
  void SetTOL_OKA_EMP_TPADRAOINSSCONTMGR(TTOL_OKA_EMP_TPADRAOINSSMGR* prMgr);
  // The payroll notes and links staged by an import (nullptr before the first).
  TDAOFactory* GetNotasFolhaImp() const { return FNotasFolhaImp; }
  TDAOFactory* GetVinculosFolhaImp() const { return FVinculosFolhaImp; }
  // The INSS note of an entry before 202301 and its link, queued on prContab; the key of the note the
  // entry already links to is reused. Answers the note's key.
  static int AddNotaINSSFolha(TContabilizacaoMGR& prContab, const char* prTabelaVinculo,
                              const TNotaContribuicaoFolha& prNota, Currency prValorNota, Currency prPercentual,
                              int prChave = 0);
  // The statement that removes the payroll notes (made by this module, kind 100) that the entry's
  // links in prTabelaVinculo point to, unless the payroll product already issued a guide over them.
  static std::string SQLApagarNotasFolha(const char* prTabelaVinculo, int prEmpresa, int prChave);
  void ZeraRetencoesSomadas() { FRetencoesSomadas = TRetencao(); }
  TRetencao& GetRetencoesSomadas() { return FRetencoesSomadas; }

  // ---- Discount of the header shared by the items ----
  // Over the stored items of the entry other than the current one, and the current one: the
  // discount of items of natures registered as not accounted goes to the discount of the natures,
  // the accounting value of the others to the accounted total (an unregistered nature counts as
  // accounted).
  void SetValorDescontoCapa();
  // The header's discount less the discount of the natures not accounted.
  Currency GetValorDescontoCapa(Currency prDescontoCapa) const { return prDescontoCapa - FVlrDescontoCFOP; }
  Currency GetVlrDescontoCFOP() const { return FVlrDescontoCFOP; }

  // ---- Discount and withholdings posted once per entry ----
  // With prGravado false the flag is stored; with it true (outside a validation, for an item with a
  // company and a key) the entry is recorded as already posted.
  void SetContabilizaDesconto(bool prValor, bool prGravado);
  void SetContabilizaRetencao(bool prValor, bool prGravado);
  // The flag; for an entry already recorded, false for the discount when the company's discount
  // integration type is by header (0), false for the withholdings whatever the type.
  bool GetContabilizaDesconto();
  bool GetContabilizaRetencao();

  // ---- Totals of an entry's items ----
  // Sum of BDVLRCONTAB of the entry: of the rows held during an in-memory import (a pending
  // insert is posted first, never lost), else of the stored rows of the table.
  Currency GetBuscaValorTotalNota(int prCodEmp, int prChave, const std::string& prTabela);
  // Sum of BDDESCONTO of the entry's stored items, leaving out the item of order prOrdemIgnorada
  // when it is above 0.
  Currency GetBuscaValorTotalDescontoItem(int prCodEmp, int prChave, int prOrdemIgnorada, const std::string& prTabela);

  // ---- Zeroing ----
  // Zeroes the values of the current row (already in edit).
  virtual void ZeraCampos();
  // Zeroes every row of the entry, from its first row to the first row of another entry.
  void ZeraValores(int prCodEmp, int prChave);

  // Review of an imported item: a nature not registered is replaced by the company's configured
  // nature for unregistered CFOPs, or reported with the entry flagged for accounting.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  // Start of a checking run (outside a bulk session): the entries recorded as posted and the
  // integration types of the previous run are dropped.
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;

  // The company's cost-centre flags (BDRATEIOIMPOSTOS, BDRATEIORETENCOES, BDRATEIODESCONTOS of its
  // current cost-centre plan), outside imports; the query runs again only for another company.
  void pCarregaDaoCadCC(int prReferencia);
  TDAOFactory* GetDaoCadCC() const { return FDaoCadCC; }

  bool Inicializa() override;

  TOKA_BASE_TACOESINCONSMGR* FOKA_BASE_TACOESINCONSMGR = nullptr;

  // ==== On-line accounting of the item lines ====================================================
  // The entry's pass runs when an item row is saved (the data-access base's on-line step, inside
  // the save's transaction) or, during an in-memory import, over every row held. Each posting goes
  // to the accounting engine with its link statement ("<GetChave>" in the posting-key position);
  // an import stages the posting, its link and its account update through the on-line list
  // (FListaDAOOnLine: postings, links, account updates) with provisional keys.

  // The list the accounting errors and informatives go to (handed; the manager's own otherwise).
  void SetInconsistencias(TInconsistencias_KVT* prLista);
  TInconsistencias_KVT* GetInconsistencias();
  // Screen edits of the entry: the nature of operation and the participant (handed, not owned).
  void SetEditCFOP(TCustomEdit* prEdit);
  void SetEditTer(TCustomEdit* prEdit);
  void SetAlterouCFOP(bool prValor) { FAlterouCFOP = prValor; }
  // Re-accounting mode; entering or leaving it forgets the answers kept for a run.
  void SetRecontabilizando(bool prValor) {
    FRecontabilizando = prValor;
    FNaturezasRecontabilizacao.clear();
    FContasRecontabilizacao.clear();
  }
  // The manual-accounting event the item re-accounting process receives (called at each new entry
  // of a service replay).
  std::function<void(TComponent*)> onExecuteContabilizacaoManual;
  // The item re-accounting of the period: the process of the manager's kind does the work.
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  void SetEmpreendimento(int prValor) { FEmpreendimento = prValor; }
  // The apportionment of the items over several postings (handed, not owned).
  void SetOKA_EMP_TMOVRATPADRAO(TOKA_EMP_TMOVRATPADRAOMGR* prMgr) { FOKA_EMP_TMOVRATPADRAO = prMgr; }
  TOKA_EMP_TMOVRATPADRAOMGR* GetOKA_EMP_TMOVRATPADRAO() const { return FOKA_EMP_TMOVRATPADRAO; }
  // Whether the apportionment holds cost-centre rows of the item (prItem; nullptr: the manager's
  // row) under one of the item's apportionment lines.
  bool TemCentroCustoRateio(TDAOFactory* prItem) const;
  // A tax just posted (FChaveContabilidade) split over the cost-centre rows of the item's
  // apportionment lines. Per side of the posting, the value is shared among the item's lines of
  // that side that have cost-centre rows, in proportion to their values (the last line takes the
  // remainder), so that the rows of a side add up to the value to the cent; each line's share is
  // split by its rows' percentages. Rows stored without a side take prLado. On save the rows go to
  // the accounting run; in an import they are staged (GetQNAB_EMPRESAS_TLCC) under the posting's
  // provisional key. Answers the number of sides written.
  int SetDadosCCRatItem(TDAOFactory* prItem, Currency prValor, bool prPorSCP, char prLado);
  // The staging object of the cost-centre rows of an import's staged postings (QNAB_EMPRESAS_TLANCC)
  // held in the on-line list; made and placed after the postings, links and account updates at the
  // first need.
  TDAOFactory* GetQNAB_EMPRESAS_TLCC();

  // The entry's withholding row (columns BDCODRECPIS ... of the revenue codes) and its INSS
  // deduction row, read by the withholding accounts (handed, not owned).
  void SetRetencaoPadraoMGR(TDAOFactory* prMgr) { FRetencaoPadraoMGR = prMgr; }
  void SetDeducaoINSSMGR(TDAOFactory* prMgr) { FDeducaoINSSMGR = prMgr; }

  // The pass over the entry's items (see the unit of the pass).
  bool OnLine() override;
  // The postings of one item (prItem: this manager's row or the stored item's). The base loads the
  // integration types during an import and takes the accounted total from the current row when it
  // is 0; the concrete managers call it first and then post.
  virtual void GetInsertsOnline(TDAOFactory* prItem, bool prContabilizaDescRet, bool prContabilizouDifal);
  void GetInsertsOnlineRecontabilizacao();
  // Writes one posting; prContas nullptr: nothing. Answers whether a posting was made.
  virtual bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor, TDateTime prData,
                            const std::string& prTabelaVinculo, TDAOFactory* prItem, int prTipoHistorico,
                            bool prPorSCP);
  // The link statement of a posting of the item.
  std::string GetInsertLanTabIntermediariaOnline(const std::string& prTabela, int prChaveContabilidade,
                                                 bool prPorSCP, const TConf_Online_Lista& prContas,
                                                 TDAOFactory* prItem);
  using TDAOFactory::GetInsertLanTabIntermediariaOnline;
  // Queues the removal of the entry's postings (their links; the link triggers remove the postings).
  void DeleteDadosOnLine();
  // Posts the entry's apportionment lines on a save (nothing while validating, in an import, or
  // when no item of the entry goes through them).
  void PostaLinhasRateio();
  // Re-accounting of a period: posts the current item's apportionment lines (the stored lines the
  // apportionment manager holds for it) of the families prFamilias, as a save posts them, when the
  // item is accounted through them; nothing while validating or for a cancelled entry. Answers the
  // number of postings queued.
  int PostaLinhasRateioRecontabilizacao(const std::vector<std::string>& prFamilias);
  // The statements that remove the links of an entry's postings.
  std::string GetSQLDeletaTolOnline(int prCodEmp, int prChave) const;
  // The link table of the manager's postings and its entry-key column.
  std::string GetTabelaVinculoOnline() const;
  std::string GetCampoChaveVinculoOnline() const;
  // Before a re-accounting of the period: the statement (one, its lines joined by line breaks)
  // that removes the links of the item postings of the company's entries dated from prDataInicial
  // (to prDataFinal when above 0) that were accounted to the tax classifications. The plan and the
  // list are not used.
  std::vector<std::string> GetScriptDeleteIntermediarios(int prPlanoNovo, int prEmpresa,
                                                         TInconsistencias_KVT* prLista, TDateTime prDataFinal,
                                                         TDateTime prDataInicial);
  using TDAOFactory::GetScriptDeleteIntermediarios;
  // ---- Staged postings of an import ----
  // After the import review gave the entries their server keys: the staged postings of every entry
  // object of prListaDAO (captions "Lançamentos de entrada", "... de saída", "... de serviço") take
  // final keys and closed transactions reserved per company of the postings (transactions under
  // the company's head office), and every staged row that points to a posting or to an entry takes
  // the final key; participants renumbered by the import follow; provider services whose payroll
  // entry is missing are marked inconsistent (2) with their payroll link.
  static void SetChaveLancamentoOnLineImportacao(TComponent* prOwner, const std::vector<TDAOFactory*>& prListaDAO);
  // An item row marked inconsistent (BDINCONSISTENTE 1) drops the staged postings of its entry
  // with their links, account updates and cost-centre rows, then the entry's E115 links.
  bool ExcluiLancOnLineInconsistente() override;

  // Removes the postings of a changed item, its apportionment lines and, with a changed payment,
  // the entry's payments (prAlterouPagamento).
  void DeleteOnlineAlteracao(const std::string& prTabelaItem, const std::string& prTabelaRateio,
                             const std::string& prSufixoChave, const std::string& prTabelaPagamento,
                             bool prAlterouPagamento);
  // The classifications of the natures of the entry's items.
  void SetArrayClassificacaoCFOP(std::vector<std::string>& prArray);

  // Hooks of the concrete managers.
  virtual void CreateDaoNotasOnline() {}
  virtual bool GetValidaContas(TTipoOnlineNat prTipo);
  virtual bool GetPodeAlterarLancamento() { return true; }
  virtual int GetTipoLanc() { return 0; }
  virtual bool GetNovaCFOP();

  // State of the pass.
  bool GetContabilizaCFOP() const { return FContabilizaCFOP; }
  bool GetContabilizouDifal() const { return FContabilizouDifal; }
  void SetContabilizouDifal(bool prValor) { FContabilizouDifal = prValor; }
  bool GetOnlinePorRateio() const { return FOnlinePorRateio; }
  int GetChaveContabilidade() const { return FChaveContabilidade; }
  TDAOFactory* GetDaoNotasOnline() const { return FDaoNotasOnline; }
  // Next provisional posting key of an import (kept across the entries of one import).
  void SetProximaChaveOnline(int prChave) { FProximaChaveOnline = prChave; }
  int GetProximaChaveOnline() const { return FProximaChaveOnline; }
  int GetQtdTransacoes() const { return FQtdTransacoes; }

  // ---- Accounts of the postings ----
  // The account list of one posting kind (std::nullopt: no list, nothing to post); missing accounts
  // are reported.
  std::optional<TConf_Online_Lista> GetContas(const std::string& prFormName, TTipoOnlineNat prTipo,
                                              bool prRecontabilizacao, bool prContaCaixa, TDateTime prData,
                                              TDAOFactory* prItem);
  std::optional<TConf_Online_Lista> GetContasNatureza(TDAOFactory* prItem, TTipoOnlineNat prTipo, bool prContaCaixa,
                                                      TDateTime prData);
  TConf_Online_Lista GetContasRetencao(TTipoOnlineNat prTipo, const std::string& prFormName, TDateTime prData);
  // The configuration of a formula in the company's on-line plan at the reference of the date. The
  // search code tells what is searched: 3 a nature's formula, 19 to 24 a withholding's by revenue
  // code, 0 a fixed formula; the lookup itself is the same for every code.
  virtual TConf_Online_Lista getConfiguracao(const std::string& prFormula, int prCodigoBusca, TDateTime prData);
  // The configuration of a formula in plan prPlano at the reference (as ProcuraContaOnline): from
  // the accounts preloaded by pCarregaContasOnLine when they cover the formula, else read.
  bool ProcuraContaItem(int prPlano, const std::string& prFormula, int prReferencia, TConf_Online_Lista& prContas);
  // Preload of the accounts of the entry's natures (prClassificacoes: the classifications of its
  // natures), called by the on-line pass while validating; the base preloads nothing. The concrete
  // managers read at once every configuration of the company's on-line plan that belongs to a
  // nature of those classifications or to their kind's own formulas, so that the postings of the
  // entry's items read no configuration one by one. It changes no result.
  virtual void pCarregaContasOnLine(const std::vector<std::string>& prClassificacoes) { (void)prClassificacoes; }
  // Whether the preloaded accounts cover the formula (its configurations are answered without a read).
  bool ContasCarregadas(const std::string& prFormula) const;
  // Adds the related natures of a nature (first digit 1, 2, 3, 5, 6, 7, and the number rounded down
  // to thousands up to millions), sorted and without duplicates.
  void AddContaCFOP(int prCodNat);
  const std::set<int>& GetListaContaCFOP() const { return FListaContaCFOP; }
  // Records a missing-account error.
  void SetInconsistencia(const std::string& prMensagem, TTipoOnlineNat prTipo, const std::string& prClassificacao,
                         bool prRecontabilizacao);
  // The words of a kind in the missing-account message ("" for a kind without words).
  static std::string PalavrasTipoOnline(TTipoOnlineNat prTipo, const std::string& prClassificacao);
  // 5102000 -> "5.102-000".
  static std::string FormataCFOP(int prCodNat);
  static std::string PalavrasCondicao(int prCondPgto);
  // Loads the company's integration types for the reference of the date (own object).
  void CarregaTipoIntImp(int prCodEmp, TDateTime prData);

  // ---- History complements ----
  virtual void SetVariaveisComplementoHistorico();
  void SetArrayComplementoHistoricoPadrao(TDAOFactory* prItem);
  virtual void SetArrayComplementoHistorico(TDAOFactory* prItem);
  virtual void SetArrayComplementoHistoricoPlanoTroca(TDAOFactory* prItem);
  void SetLimpaArrayComplemento() { FArrayComp.clear(); }
  const std::vector<std::pair<std::string, std::string>>& GetArrayComp() const { return FArrayComp; }
  // The distinct product descriptions of an item's product lines, comma separated, cut to 200
  // characters: importing, from the aggregate named prClasse; with prProdutos, from its codes;
  // otherwise from the stored lines of prTabela.
  std::string GetListaProd(const std::string& prClasse, const std::string& prTabela, bool prGravado,
                           TDAOFactory* prProdutos, int prOrdem, int prChave, int prCodEmp, bool prImportando);
  // Document data of the complements (the header's; set by SetVariaveisComplementoHistorico).
  void SetDadosDocumento(const std::string& prNrDoc, const std::string& prNrDocAte, const std::string& prEspecie,
                         const std::string& prSerie, int prModelo, int prEmitente, int prSituacao);
  void SetDatasDocumento(TDateTime prEmissao, TDateTime prSaida, TDateTime prEntrada, TDateTime prExecucao);
  void SetObservacao(const std::string& prObs) { FOBSERVACAO = prObs; }
  void SetDescProd(const std::string& prDescProd) { FDescProd = prDescProd; }

  // ---- Simples Nacional rows of the item and the guide ----
  void SetSimplesNacional(TOKA_EMP_TMOVPADRAOSNMGR* prMgr);
  TOKA_EMP_TMOVPADRAOSNMGR* GetSimplesNacional();
  // Appends the item's Simples Nacional row from the base configuration prFonte (a goods nature's
  // or, with BDCODATVM, BDCODCONFATVMSN and BDCODCID, a municipal activity's).
  void InsertSimplesNacional2(TCustomEdit* prEditNatureza, TDAOFactory* prFonte);
  void DeleteSimplesNacional(int prCodEmp, int prChave, int prOrdem);
  // Whether the company accounts the tax of the Simples Nacional guide (prCampo "BDTIPOINTICMS" or
  // "BDTIPOINTISS"); the company data are read again only for another company or reference.
  bool ContabilizaGuiaSN(TEdit_Codigo_Search_KVT* prEditEmpresa, int prReferencia, bool prForcado,
                         int prTipoIntICMS, const std::string& prCampo);
  int GetQtdConsultasGuiaSN() const { return FQtdConsultasGuiaSN; }

protected:
  // Handed references are cleared when their object is freed first.
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  template <class T>
  T* Liga(T* prObjeto) {
    if (prObjeto) prObjeto->FreeNotification(this);
    return prObjeto;
  }
  // Whether the nature is among the registered ones (the bound nature registry).
  bool NaturezaCadastrada(int prCodNat);
  bool NaturezaContabiliza(int prCodNat);

  TDateTime FDataLan;
  int FParticipante = 0;
  bool FLancOnLineInconsistente = false;
  // The check's verdict per entry (company, key) of an import held in memory.
  struct TVereditoOnLine {
    TDateTime FData;
    int FParticipante = 0;
    bool FInconsistente = false;
  };
  std::map<std::pair<int, int>, TVereditoOnLine> FVereditosOnLine;
  // While PostaEntradasImportadas posts one entry: its company and key (0: every row held).
  std::pair<int, int> FEntradaPostada{0, 0};
  bool FValidarLancamento = false;
  bool FNotaComplementar = false;
  int FOrdemAnterior = 0;
  Currency FVlrContabilTotal;
  Currency FVlrContabilSomado;
  Currency FVlrDescontoCFOP;
  int FCondPgto = 0;
  TRetencao FRetencoesSomadas;
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;
  TTOL_OKA_EMP_TPADRAOINSSMGR* FTOL_OKA_EMP_TPADRAOINSSMGR = nullptr;
  std::unique_ptr<TTipoIntImp> FTipoIntImp;  // owned
  TDAOFactory* FDaoCadCC = nullptr;           // owned (child component)
  std::string FSQLCadCC;

  // Entries (company, key) whose discount / withholdings were already posted in this run.
  std::unique_ptr<std::set<std::pair<int, int>>> FListaContabilizaDesconto;
  std::unique_ptr<std::set<std::pair<int, int>>> FListaContabilizaRetencao;
  bool FcontabilizaDesconto = false;
  bool FcontabilizaRetencao = false;

  // ---- on-line accounting ----
  // Decides FOnlinePorRateio for an item (nullptr: the stored item, or the edited one).
  void DecideOnlinePorRateio(TDAOFactory* prItem);
  void SetDadosRateioOnline(TDAOFactory* prItem, bool prValorTela);
  // The header of the entry (the parent), nullptr without one.
  TDAOFactory* Cabecalho() const { return FParent; }
  bool Importando() const { return FTypePost == tpIntegracao; }
  // Whether the manager's rows are service items.
  bool EhServico() const;
  bool ContabilizaNatureza(int prCodNat);
  // The nature of the nature edit (its digits), 0 without one.
  int NaturezaEditCFOP() const;
  TDAOFactory* DaoOnline(size_t prIndice) const {
    return prIndice < FListaDAOOnLine.size() ? FListaDAOOnLine[prIndice] : nullptr;
  }
  // Stages one posting of an import (posting, account update and link, under the next provisional
  // key). With prLinha the posting is that apportionment line's and its link goes to the staged
  // apportionment links, naming the SCP company prCodEmpSCP (0: none), as a save writes it.
  void GravaOnlineImportacao(const TConf_Online_Lista& prContas, const TLancamentoOnline& prLan, TDAOFactory* prItem,
                             int prCodEmp, const TOKA_EMP_TMOVRATPADRAO* prLinha = nullptr, int prCodEmpSCP = 0);
  // Import: the item's apportionment lines staged to be stored with it, and their postings staged as
  // a save posts them (the lines only, in the books of the item's SCP when it has one), when the item
  // is accounted through them.
  void EncenaLinhasRateio(TDAOFactory* prItem);
  // The staged apportionment lines and their links (created at the first use, kept in the on-line
  // list after the kind's own objects so that the confirmation re-keys and writes them).
  TDAOFactory* EncenadoRateio(const std::string& prTabela);

  TInconsistencias_KVT* FInconsistencias = nullptr;
  std::unique_ptr<TInconsistencias_KVT> FInconsistenciasProprias;
  TCustomEdit* FEditCFOP = nullptr;
  TCustomEdit* FEditTer = nullptr;
  TOKA_EMP_TMOVRATPADRAOMGR* FOKA_EMP_TMOVRATPADRAO = nullptr;
  TOKA_EMP_TMOVPADRAOSNMGR* FSimplesNacional = nullptr;
  TDAOFactory* FRetencaoPadraoMGR = nullptr;
  TTOL_OKA_EMP_TPADRAOINSSMGR* FTOL_OKA_EMP_TPADRAOINSSCONTMGR = nullptr;
  // Staged payroll rows of an import (notes and their links), owned.
  TDAOFactory* FNotasFolhaImp = nullptr;
  TDAOFactory* FVinculosFolhaImp = nullptr;
  // The payroll managers of the kind, owned (SetGerentesFolha); Inicializa keeps them.
  TDAOFactory* FNotasINSSFolha = nullptr;
  TTOL_OKA_EMP_TPADRAOINSSMGR* FVinculosINSSFolha = nullptr;
  TDAOFactory* FNotasContFolha = nullptr;
  TTOL_OKA_EMP_TPADRAOINSSMGR* FVinculosContFolha = nullptr;
  // The payroll key each entry's note took in this manager (link table|company|entry -> key), so
  // that every item of one save writes the same note.
  std::map<std::string, int> FChavesFolha;
  TDAOFactory* FDeducaoINSSMGR = nullptr;
  TDAOFactory* FDaoNotasOnline = nullptr;  // owned during a pass
  bool FRecontabilizando = false;
  // In re-accounting mode, the answers read once for the whole run (a run replays every item of a
  // period twice and asks the same natures and configurations each time): whether a nature is
  // accounted, and the configuration row of a plan, reference and formula (none: not configured).
  std::map<int, bool> FNaturezasRecontabilizacao;
  std::map<std::string, std::optional<std::vector<Variant>>> FContasRecontabilizacao;
  bool FAlterouCFOP = false;
  bool FContabilizaCFOP = true;
  bool FContabilizouDifal = false;
  bool FOnlinePorRateio = false;
  bool FRateiaRetencoes = false;
  bool FBuscaTitulo = true;
  // The preloaded configurations (pCarregaContasOnLine): their plan (0: none preloaded), the natures
  // and the formula prefixes they cover, and the rows of each formula (upper case) by key.
  struct TContaCarregada {
    int RefIni = 0, RefFim = 0;
    bool TemRefIni = false, TemRefFim = false, Ativa = true;
    std::vector<Variant> Linha;  // the columns a lookup reads (kColunasContaOnline)
  };
  int FPlanoContasCarregadas = 0;
  std::set<int> FNaturezasCarregadas;
  std::vector<std::string> FPrefixosCarregados;
  std::map<std::string, std::vector<TContaCarregada>> FContasCarregadas;
  // Reads the configurations of the plan of the integration types for the natures of those
  // classifications and the formulas starting with one of the prefixes (the kind's own formulas).
  void CarregaContasNaturezas(const std::vector<std::string>& prClassificacoes,
                              const std::vector<std::string>& prPrefixos);
  // The preload of a kind (its formulas start with prPrefixo): with prExigeEditCFOP, only when the
  // nature edit is bound; no classification given takes the nature edit's.
  void CarregaContasEspecie(const std::vector<std::string>& prClassificacoes, const std::string& prPrefixo,
                            bool prExigeEditCFOP);
  int FEmpreendimento = 0;
  int FChaveContabilidade = 0;
  int FProximaChaveOnline = 1;
  int FQtdTransacoes = 0;
  int FChaveLanAnt = 0;
  int FEmpTipoInt = 0, FRefTipoInt = 0;
  int FCodPlaPadrao = 0, FCodHistPlano = 0;  // standard plan and history plan of the company
  // What CarregaTipoIntImp read per company and reference while importing (a run's settings do not
  // change under it): the integration types with the standard and history plans. Emptied by
  // SetTipoIntEmp.
  struct TTipoIntLido {
    TTipoIntImp Tipos;
    int PlaPadrao = 0, Hist = 0;
  };
  std::map<std::pair<int, int>, TTipoIntLido> FTiposLidos;
  std::set<int> FListaContaCFOP;
  std::vector<std::pair<std::string, std::string>> FArrayComp;
  std::string FNRDOC = "0", FNRDOCATE = "0", FESPECIE, FSERIE, FOBSERVACAO, FDescProd, FCFOPCompAtual;
  int FMODELO = 0, FEMITENTE = 0, FSITUACAO = 0;
  TDateTime FDATAEMISSAO, FDATASAIDA, FDATAENTRADA, FDATAEXECUCAO;
  int FOrdemDescProd = 0;
  bool FDescProdGravado = false;
  // Company and reference of the last ContabilizaGuiaSN, and what was read for them.
  int FEmpGuiaSN = 0, FRefGuiaSN = 0, FQtdConsultasGuiaSN = 0;
  std::string FCampoGuiaSN;
  std::vector<Variant> FDaoContabGuiaSN;
};

}  // namespace escrita
