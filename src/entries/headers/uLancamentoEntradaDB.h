#pragma once
// Incoming goods entries (OKA_EMP_TMOVENT).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntSaiMGR.h"

namespace escrita {

class TLancamentoEntrada : public TLancamentoEntSaiMGR {
  KVT_CLASS(TLancamentoEntrada, TLancamentoEntSaiMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntSaiMGR)

  KVT_COLUNA_DATA(DATAENTRADAENT)
};

class TOKA_EMP_TMOVENTFUNRURALMGR;
class TOKA_EMP_TMOVENTSVAMGR;
class TLancamentoNFProdRural;
class TTOL_OKA_EMP_TMOVENTRURALMGR;
class TOKA_EMP_TAJUAPUPCM220620MGR;
class TTOL_OKA_EMP_TAJUENTAPUPCM220620;
class TEdit_Codigo_Search_KVT;

class TLancamentoEntradaMGR : public TLancamentoEntrada {
  KVT_CLASS(TLancamentoEntradaMGR, TLancamentoEntrada)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEntrada)
  ~TLancamentoEntradaMGR() override;

  // Positions of the payroll rural notes and of their links in the on-line list (import mode).
  static constexpr int cOnlineNFProdRural = 3;
  static constexpr int cOnlineVinculoRural = 4;

  // Table OKA_EMP_TMOVENT, dataset "tbMovimentoEntrada"; tpIntegracao with prIntegracao, else
  // tpTable. Editing (prCad, not import): the Funrural manager and the status histories. Always the
  // accounting object (kind 100), the communication data and the INSS deductions. Import: the
  // repeated-entry rules, the SVA data, the status history, the staging structure, the review tree
  // and the CFOP totalizer; unless prIgnorarAgregados, the payroll rural notes and their links, owned
  // by prOwner and held in the on-line list.
  static TLancamentoEntradaMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prIgnorarAgregados = false);
  // prTotReg incoming-entry keys of the company from the application server: the highest key of the
  // reserved block (prChave is not used).
  static int GetChaveLancamento(int prEmpresa, int prChave, int prTotReg);

  bool Inicializa() override;

  // Checks of an incoming header: those of the goods base, then the entry date against the issue
  // date, a cancelled note issued by the participant, an NFC-e the recipient does not keep.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  void GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) override;

  std::string GetSQLConsultaF9(const std::string& prCampoOrdem, const std::string& prFiltro, bool prAscendente,
                               bool prSomenteEstrutura, int prReferencia, bool prQualquerParte,
                               const std::string& prCampoFiltro, const std::string& prSelect) override {
    (void)prCampoOrdem; (void)prAscendente; (void)prSomenteEstrutura; (void)prReferencia;
    return MontaSQLConsultaF9("ent", prFiltro, prQualquerParte, prCampoFiltro, prSelect);
  }

  // Opens the list of the entries selected by prWhere (a where clause, or empty) for the current
  // reference and keeps its text as SQLSegregacaoCFOP.
  void GetConsultaEntrada(const TTextoSQL& prWhere);
  // Opens the export list of the entries selected by prWhere.
  void GetConsultaEntradaExp(const TTextoSQL& prWhere);

  // ---- documents and settings ----------------------------------------------------------------
  // Issued by a registered participant that has a CNPJ and a state.
  bool LancarNFeTerceiro() override;
  // The company's setting that incoming entries get their product lines automatically.
  bool GetLanProAutomatico() override;
  void SetDAONotasExistentes(const Variant& prEmpresa, const std::string& prFiltro) override;
  // The participants manager of the consultation list (TTERCEIROMGR.GetDAOTerceiro).
  void SetDAOTerceirosExistentes() override;
  // CST write-back of the product lines of the item manager.
  void pAlterarCsts() override;

  // ---- payroll rural-producer note -------------------------------------------------------------
  // The accounting step of the save, then the payroll rural note of the entry.
  bool OnLine() override;
  // True when the payroll holds a note of another origin for the same document; the warning is
  // shown with prMostrarMsg.
  bool NotaProdRuralExistente(TComponent* prOwner, int prCODEMP, int prREFLAN, int prCODTER,
                              const std::string& prNUMDOC, Currency prVALORNOTA, bool prMostrarMsg);
  // False when the payroll already issued a GPS for the entry's note (with prMostrarMsg the user may
  // go on); FPodeAlterarHDWF_EMP_TNFPRODRURAL follows.
  bool PodeLancarFolha(bool prMostrarMsg);
  // Outside import mode queues, with the save, the payroll note and its link (or only the removal
  // of the former ones); in import mode appends them in memory with provisional keys.
  void LancaNotaProdRuralOnline();
  // BDTIPONF of a registration number: 0 for 11 digits (CPF), else 1.
  static int TipoNFDocumento(const std::string& prCGC);

  // ---- import -------------------------------------------------------------------------------
  // Payroll notes and M220/M620 rows of an inconsistent entry: removed, or flagged inconsistent.
  bool ExcluiLancOnLineInconsistente() override;
  // After the server keys: payroll notes, links and M220/M620 adjustments re-keyed (those of entries
  // that got no key flagged inconsistent, never deleted).
  static void SetChaveLancamentoOnLineImportacao(TComponent* prOwner, const std::vector<TDAOFactory*>& prListaDAO);
  // The CFOP segregation: headers of the split entries found at the end of the checks.
  void GetFimProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  // The CFOP segregation's final keys and removals run with the save; single-phase ICMS of NF-e.
  void BeforeCommit() override;
  // Adds VLRMONOST into VLRST and VLRMONOCONTAB into VLRCONTAB of every item line.
  void AtualizaICMSMono();

  // ---- import session ------------------------------------------------------------------------
  // Stages the entries in the import session instead of memory: this manager and every descendant
  // whose table the document registry marks as copied by the entries commit (items, product lines,
  // their taxes as read, Simples Nacional rows, installments) write into their session tables under
  // one session, the header flushed in packets of prPacote (CommitRetanning between notes).
  void ConfiguraSessao(int prPacote);
  // A child added after ConfiguraSessao (the withholdings of an automatic run's entry) staged under
  // the same session, it and its descendants, when its table is one the entries commit copies.
  void PoeNaSessao(TDAOFactory* prFilho);
  // Writes the staged headers with every staged descendant (deepest first) into the session tables
  // and drops them from memory: the flush between two notes when a packet is full.
  // With prLista, each header held in memory gets first the header checks of the review (the
  // review's check of a staged node sees only the session).
  void DescarregaSessao(TInconsistencias_KVT* prLista = nullptr);
  // The new staged entries of the session (those that edit no stored entry) take the server's keys,
  // company by company; their staged trees follow them.
  void ChaveiaSessao();
  // Run before each company's keying of the session (company, first new key), while the staged keys
  // are still the provisional ones: rows the run holds outside the session that name staged entries
  // (the links of the NF-e run's service entries) follow them.
  void SetAntesChaveiaSessao(std::function<void(int, int)> prAntes) { FAntesChaveiaSessao = std::move(prAntes); }
  // The check of the session (the review's, for a staged node): the accounts of the staged entries
  // and their pre-accounting rows, company by company, as the set-wise accounting builds them (the
  // postings an entry held in memory gets from its items' on-line accounting); the database's
  // findings go to prLista.
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // The statements of the commit of the session: the copy of the consistent entries
  // (SP_COMMIT_IMP_ENTRADA; a review without a screen leaves the inconsistent ones staged), the
  // books' keys for the staged postings and their accounting.
  std::vector<std::string> GetScriptGravacao();
  // In session mode: the last packets, the keys, then the commit script in one transaction; refused
  // together, the entries are written one at a time, and those the database refuses alone are left
  // out (GetDocumentosRecusados), the others written. False, with the database's text in
  // GetErroGravacao, before anything is written when a child the commit does not copy holds rows.
  // Memory mode as before.
  bool GravaTemporarioNaBase() override;
  // Link text of the current row in the segregation work table: entry date (yyyy-mm-dd), series,
  // species, model, participant's CNPJ and access key.
  std::string GetVinculoSegregacao();
  bool GetIsSegregacao() const { return FIsSegregacao; }
  const std::vector<std::string>& GetSLDeleteSegreg() const { return FSLDeleteSegreg; }

  // ---- members ------------------------------------------------------------------------------
  // The screen's participant edit (the column setter SetCODTER(int) stays).
  using TLancamentoEntrada::SetCODTER;
  void SetCODTER(TEdit_Codigo_Search_KVT* prEdit) { FCODTER = prEdit; }
  void SetObservacao(const std::string& prValor) { FObservacao = prValor; }
  void SetPodeAlterarHDWF_EMP_TNFPRODRURAL(bool prValor) { FPodeAlterarHDWF_EMP_TNFPRODRURAL = prValor; }
  bool GetPodeAlterarHDWF_EMP_TNFPRODRURAL() const { return FPodeAlterarHDWF_EMP_TNFPRODRURAL; }
  void SetSessaoCanc(int prValor) { FSessaoCanc = prValor; }
  int GetSessaoCanc() const { return FSessaoCanc; }
  void SetOKA_EMP_TMOVENTFUNRURAL(TOKA_EMP_TMOVENTFUNRURALMGR* prDao) { FOKA_EMP_TMOVENTFUNRURAL = prDao; }
  TOKA_EMP_TMOVENTFUNRURALMGR* GetOKA_EMP_TMOVENTFUNRURAL() const { return FOKA_EMP_TMOVENTFUNRURAL; }
  void SetOKA_EMP_TMOVENTSVA(TOKA_EMP_TMOVENTSVAMGR* prDao) { FOKA_EMP_TMOVENTSVA = prDao; }
  TOKA_EMP_TMOVENTSVAMGR* GetOKA_EMP_TMOVENTSVA() const { return FOKA_EMP_TMOVENTSVA; }
  TLancamentoNFProdRural* GetLancamentoNFProdRural() const { return FLancamentoNFProdRural; }
  TTOL_OKA_EMP_TMOVENTRURALMGR* GetTOL_OKA_EMP_TMOVENTRURAL() const { return FTOL_OKA_EMP_TMOVENTRURAL; }
  void SetLancamentoNFProdRural(TLancamentoNFProdRural* prDao) { FLancamentoNFProdRural = prDao; }
  void SetTOL_OKA_EMP_TMOVENTRURAL(TTOL_OKA_EMP_TMOVENTRURALMGR* prDao) { FTOL_OKA_EMP_TMOVENTRURAL = prDao; }
  void SetOKA_EMP_TAJUM220620DAO(TOKA_EMP_TAJUAPUPCM220620MGR* prDao) { FOKA_EMP_TAJUM220620DAO = prDao; }
  void SetTOL_OKA_EMP_TAJUENTAPUPCM220620DAO(TTOL_OKA_EMP_TAJUENTAPUPCM220620* prDao) {
    FTOL_OKA_EMP_TAJUENTAPUPCM220620DAO = prDao;
  }

private:
  // The entry's own checks of the current header: entry date before the issue date, a cancelled
  // note issued by a participant, an NFC-e the recipient does not keep.
  void InconsistenciasCabecalhoEntrada(TInconsistencias_KVT* prLista);
  // The item lines' checks of the staged entries of the session (the nature of each line against
  // the states of company and participant, a header without lines), as an entry held in memory gets
  // them; where the company's actions say so the staged line takes the expected nature. A header of
  // a locked period gets the lock's message alone.
  void ChecaItensSessao(TInconsistencias_KVT* prLista);

  TOKA_EMP_TMOVENTFUNRURALMGR* FOKA_EMP_TMOVENTFUNRURAL = nullptr;
  TOKA_EMP_TMOVENTSVAMGR* FOKA_EMP_TMOVENTSVA = nullptr;
  TLancamentoNFProdRural* FLancamentoNFProdRural = nullptr;
  TTOL_OKA_EMP_TMOVENTRURALMGR* FTOL_OKA_EMP_TMOVENTRURAL = nullptr;
  TEdit_Codigo_Search_KVT* FCODTER = nullptr;  // the screen's, not owned
  std::string FObservacao;
  bool FPodeAlterarHDWF_EMP_TNFPRODRURAL = true;
  TOKA_EMP_TAJUAPUPCM220620MGR* FOKA_EMP_TAJUM220620DAO = nullptr;
  TTOL_OKA_EMP_TAJUENTAPUPCM220620* FTOL_OKA_EMP_TAJUENTAPUPCM220620DAO = nullptr;
  int FSessaoCanc = 0;
  std::vector<std::string> FSLDeleteSegreg;
  bool FIsSegregacao = false;
  // Condition on SEG.BDVINCULO found for each split entry's key at the end of the checks.
  std::map<int, std::string> FCondicaoSegreg;
  // The tables the entries commit copies (ConfiguraSessao), for the children staged later.
  std::set<std::string> FTabelasCopiadasSessao;
  std::function<void(int, int)> FAntesChaveiaSessao;
};

}  // namespace escrita
