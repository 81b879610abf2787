#pragma once
// Service entries (OKA_EMP_TMOVSER).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/kvt/ListaLancServicoFatura.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"

namespace escrita {

class TLancamentoServico : public TLancamentoPadraoMGR {
  KVT_CLASS(TLancamentoServico, TLancamentoPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoPadraoMGR)

  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_NOMES(INTEGER, GetCODSITNF, setCODSITNF, "BDCODSITNF")
  KVT_COLUNA_INTEGER(CODTPNF)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(CODEMPREENDIMENTO)
  KVT_COLUNA_INTEGER(CHAVETALON)
  KVT_COLUNA_INTEGER(TIPLAN)
  KVT_COLUNA_INTEGER(TIPOLANINCLU)
  KVT_COLUNA_DATA(DT_EXE_SERV)
  KVT_COLUNA_STRING(CHAVENFE_MOD55)
  // The document value with a floating-point accessor (the header's is currency).
  KVT_COLUNA_FLOAT(VALORNOTA)
};

class TOKA_EMP_TMOVSERDMEDMGR;
class TTOL_OKA_EMP_TMOVSAI_SERMGR;
class TTOL_OKA_EMP_TMOVENT_SERMGR;
class TLancamentoSaidaMGR;
class TTPARGERMGR;
class TTextoSQL;
class TLancamentoItemServicoMGR;
namespace lancservvinc {
struct TConfVinculo;
}

// The first stored entry that a staged service entry repeats.
struct TRecDadosLanRepetidos {
  int FCodEmp = 0;            // company of the stored entry
  int FChaveLan = 0;          // its key
  int FSitDoc = 0;            // its situation BDCODSITNF
  bool FCancelarLan = false;  // cancel the stored entry after the import
};

// Stored taken entries written by the payroll product, by initial number, participant and value.
struct TListaTomados {
  int CHAVEBANCO = 0;  // key of the (first) stored entry
  int QTD = 0;         // how many stored entries have that number, participant and value
};

// How the import that owns a service entry manager was started, answered for that owner. The NFS-e
// import area installs it (this area does not reach the importers); an owner that is no such
// import, or any owner while nothing is installed, answers tiaNenhuma.
using TConsultaImportacaoServico = std::function<TTipoImportacaoAutomatica(const TComponent* prOwner)>;

class TLancamentoServicoMGR : public TLancamentoServico {
  KVT_CLASS(TLancamentoServicoMGR, TLancamentoServico)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoServico)
  ~TLancamentoServicoMGR() override;

  // Fields an import that updates a linked stored entry keeps from that entry (BDIGNORACAMPO 1).
  static constexpr const char* C_CAMPOS_IGNORAR[] = {"BDDT_EXE_SERV", "BDDATAEMISSAO", "BDNUMDOCINI",
                                                      "BDNUMDOCFIM",   "BDCODTER",      "BDvalorNota"};

  // Table OKA_EMP_TMOVSER, dataset "tbMovimentoServico"; data module by prCad; import session with
  // prIntegracao. Editing mode adds the status managers; import mode the DMED manager, the status
  // manager of the import, the repetition rules, the staging structure, the CFOP totals and the two
  // goods-service link managers; every mode the INSS deductions.
  static TLancamentoServicoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  bool PodeAddCampoAtu(const std::string& prCampo) override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // In session mode: the last packet, the keys, then the commit script in one transaction (false,
  // with the database's text in GetErroGravacao, when it failed, and before anything is written
  // when a child the commit does not copy, or an on-line row other than the postings, holds rows).
  // Held in memory: false, nothing written (the review writes the rows).
  bool GravaTemporarioNaBase() override;
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  // Item check of the current staged row: the first of a run rebuilds the repetition lookups; then
  // the payroll link of the row, repetitions (capture service: stored notes cancelled since), and
  // the nature of each item against the direction and the participant's state.
  void GetInconsistenciaRegistroItem(TInconsistencias_KVT* prLista) override;
  std::string GetSQLConsultaF9(const std::string& prCampoOrdem, const std::string& prFiltro, bool prAscendente,
                               bool prSomenteEstrutura, int prReferencia, bool prQualquerParte,
                               const std::string& prCampoFiltro, const std::string& prSelect) override;
  std::string GetSQLInconsistencias() override;
  bool getNotaCancelada() override;
  TDateTime GetData() override;
  std::string GetCampoData() override;
  void SetDAONotasExistentes(const Variant& prEmpresa, const std::string& prFiltro) override;
  // The common work, then the participants already loaded for the import.
  void SetDAOTerceirosExistentes() override;

  // Keys of the service entries from the application server (highest key of the block).
  int GetChaveLancamento(int prEmpresa, int prChave, int prQtd);
  // The next free number of the species and series (numeric maximum of the final numbers + 1).
  std::string GetNovoNumeroDocumento(int prEmpresa, const std::string& prEspecie, const std::string& prSerie,
                                     int prTipo);
  // The query of the stored service notes with their items, of the company (Null: every company)
  // and the caller's condition.
  std::string GetSqlNotasServicosExistentes(const Variant& prEmpresa, const TTextoSQL& prFiltro);
  // In the edit or insert state, empties BDCHAVETALON.
  void SetNullCHAVETALON();
  // Opens the host screen "TfrLancamentoComplNFSeConjugada" over the manager.
  void ShowTelaChaveNFe();

  // ---- listing of the consultation screen ----
  // Opens, at the current reference, the listing of the service entries that satisfy the caller's
  // condition (prFiltro: a WHERE clause on alias ser, or empty) with participant, withholdings,
  // deductions, factoring and other data.
  void GetConsultaServico(const TTextoSQL& prFiltro);
  std::string GetSQLConsultaServico(const TTextoSQL& prFiltro);

  // ---- totals of the consultation screen ----
  // Each opens its host totals screen with a new list holding the SQL the manager is opened with.
  void ChamaTelaTotaisPorAliquota(TComponent* prSender);
  void ChamaTelaTotaisPorCFOP(TComponent* prSender);
  void ChamaTelaTotaisPorCidade(TComponent* prSender);
  void ChamaTelaTotaisPorAtividade(TComponent* prSender);
  // Totals of the service entries of the selection prSubSelect (empty: every entry) whose company
  // satisfies prCondEmpresa, in month prMes of year prAno (prMes 0 or less: the whole year);
  // cancelled documents never count. Each sets the competence to the current reference first.
  std::string GetConsultaTotalLanPorAliquota(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                             const std::string& prSubSelect);
  std::string GetConsultaTotalLanPorCFOP(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                         const std::string& prSubSelect);
  std::string GetConsultaTotalLanPorCidade(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                           const std::string& prSubSelect);
  std::string GetConsultaTotalLanPorAtividade(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                              const std::string& prSubSelect);
  // "oka_emp_tmovser", or the selection in parentheses; every "first 99" removed either way.
  static std::string GetSubSelect(const std::string& prSubSelect);

  // ---- import checks: repetitions, cancellation after the import, payroll ----
  // The query that pairs each entry to import with the stored entries it repeats, by the
  // installation's rule and the payroll product: the rows held in memory (copied to
  // TMP_OKA_EMP_TMOVSER, items in TMP_OKA_EMP_TMOVSERITENS), or, with prSessao, the rows staged in
  // that session (TMP_OKA_EMP_TMOVSER_TEMP and its items' session table). With prCandidatos, also the
  // query that answers a row when any of those entries has a stored one the query could pair it with
  // (none: the query finds nothing).
  std::string GetSQLLancamentosRepetidos(int prSessao = 0, std::string* prCandidatos = nullptr);
  // Records, for each entry to import not yet recorded, the first stored entry it repeats: the rows
  // held in memory (copied first to their work tables), or in session mode the staged ones.
  void CarregaLancamentosRepetidos();
  std::map<int, TRecDadosLanRepetidos>& GetListaRecNoExistentes() { return FListaRecNoExistentes; }
  // Writes prValor into BDEDITCHAVE of every row of the entry (company, key) in prDAO and, recursively,
  // in all its aggregates; the current row of each object is kept.
  static void SetEditChaveAggregate(TDAOFactory* prDAO, int prEmpresa, const Variant& prValor, int prChave);
  // Records in the status history that the entry was linked to the payroll's stored entry
  // prChaveBanco, and marks the entry not reviewed.
  void AtualizarStatusNota(int prChaveBanco);
  // Unlinks the current row from the payroll product: BDVINCULORH "FALSE", BDCHAVEBANCO 0, no key to
  // update in the entry or its aggregates, and its status-history rows removed. All or nothing:
  // on failure what was changed is put back and false answered.
  bool DisvincularNotaRH();
  // True when the manager's owner is the NFS-e import fed by the document-capture service.
  bool GetImportacaoCaptura() const;
  // Installs (or, with an empty one, removes) the answer of how the owning import was started;
  // answers the one installed before, for a caller that puts it back.
  static TConsultaImportacaoServico SetConsultaImportacao(TConsultaImportacaoServico prConsulta);
  static bool TemConsultaImportacao();
  // After the import: cancels the stored entries marked for cancellation (SP_CANCELAR_LAN_BASE_SER).
  void RTTI_AposImportacao() override;
  // True when the stored entry was written by the payroll product (prOrigem) or, without
  // prOrigem, also when it points to a payroll calculation.
  bool GetLancamentoIntegradoFolha(int prEmpresa, int prChave, bool prOrigem);
  // True, after the warning, when the current entry already has an autonomous-worker calculation.
  bool BloqueiaLanc();

  // ---- links with goods entries of the same document ----
  // Points the session's staged links at the keys their goods and service entries take in the
  // database, resolving exits (entries) staged in session prSessao and, failing that, stored ones;
  // a link that cannot be resolved is marked inconsistent; a link to an inconsistent staged exit
  // (entry) also marks its service entry, with a message (the list is then shown).
  void VinculaLanSaiImportacao(int prSessao, TInconsistencias_KVT* prLista);
  void VinculaLanEntImportacao(int prSessao, TInconsistencias_KVT* prLista);
  // End of a checking run: the marks go from the service entries to the outgoing links, both ways
  // with the incoming links, and the payroll INSS links of inconsistent entries are dropped.
  void GetFimProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  // The comma-separated key lists of the "IN" queries of the linking, prTamanho keys at most each.
  static std::vector<std::string> LotesChaves(const std::vector<int>& prChaves, size_t prTamanho = 1450);
  // Marks the current service entry, and every row of its aggregates, with prValor; its on-line
  // postings (staged key prChaveImportacao) are dropped.
  void SetServicoInconsistente(const Variant& prValor, int prChaveImportacao);

  // ---- import session ----
  // Stages the service entries in the import session instead of memory: this manager and every
  // descendant whose table the document registry marks as copied by the services commit (items,
  // A170 lines, Simples Nacional rows, A110 and A120 lines, withholdings, installments) write into
  // their session tables under one session, the headers flushed in packets of prPacote.
  void ConfiguraSessao(int prPacote);
  // Writes the staged headers with every staged descendant (deepest first) into the session tables
  // and drops them from memory, with the on-line postings of the rows flushed (the session's
  // accounting posts them; other on-line rows stay): the flush between two documents when a packet
  // is full.
  void DescarregaSessao();
  // Whether the service entries can be staged: every descendant that may hold rows of the import
  // (the managers in integration mode that post with their parent; the status history only the
  // payroll product's links write) has a table the services commit copies, so that nothing of an
  // entry would stay in memory under a staged header (the confirmation refuses such a run).
  bool DescendentesCopiadosNaSessao();
  // A child added after ConfiguraSessao (the withholdings or a layout's complement of a note that
  // first needs them) staged under the same session, it and its descendants, when its table is one
  // the services commit copies.
  void PoeNaSessao(TDAOFactory* prFilho);
  // The staged headers held in memory and those flushed to the session.
  int QtdEncenados();
  // Whether any header is staged, in memory or in the session: one look along the session's key
  // instead of a count of every staged header.
  bool TemEncenados();
  // The staged headers of the session (company, key) that meet prCondicao (a condition on the
  // columns of the session's header table, without the session's), in key order.
  std::vector<std::pair<int, int>> ChavesNaSessao(const TTextoSQL& prCondicao);
  // The staged headers of company prEmp (company, key), in key order, with a registered participant
  // and whose city or items the completion of cities and natures may change: all but those of a city
  // of state prUF (as UPPER(TRIM()) of its state's abbreviation gives it) whose first item (by order)
  // has a nature.
  std::vector<std::pair<int, int>> ChavesACompletarNaSessao(int prEmp, const std::string& prUF);
  // Drops the staged entry (company, key) with its staged rows from the session.
  void RetiraDaSessao(int prEmp, int prChave);
  // Brings the flushed entries (company, key) back into memory, each header with every staged
  // descendant row, as they were written, and removes them from the session: a run that changes a
  // note it wrote before (a later record of it, its cancellation, the final data) changes the rows
  // in memory, and they go to the session again with the next packet.
  void RecuperaDaSessao(const std::vector<std::pair<int, int>>& prChaves);
  // The new staged service entries of the session (those that edit no stored entry) take the
  // server's keys, company by company; their staged trees follow them.
  void ChaveiaSessao();
  // The check of the session (the review's, for a staged node): the header checks of the staged
  // service entries, as the check of a row in memory gives them, then their pre-accounting rows
  // built as the set-wise accounting builds them; the findings go to prLista.
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // The statements of the commit of the session: participants linked by document, the copy of the
  // consistent service entries (SP_COMMIT_IMP_SERVICO; a review without a screen leaves the
  // inconsistent ones staged), the books' keys for the staged postings and their accounting.
  std::vector<std::string> GetScriptGravacao();

  void SetOKA_EMP_TMOVSERDMEDMGR(TOKA_EMP_TMOVSERDMEDMGR* prValor);
  TOKA_EMP_TMOVSERDMEDMGR* GetOKA_EMP_TMOVSERDMEDMGR() const { return FOKA_EMP_TMOVSERDMEDMGR; }
  void SetTOL_OKA_EMP_TMOVSAI_SERMGR(TTOL_OKA_EMP_TMOVSAI_SERMGR* prValor);
  TTOL_OKA_EMP_TMOVSAI_SERMGR* GetTOL_OKA_EMP_TMOVSAI_SERMGR() const { return FTOL_OKA_EMP_TMOVSAI_SERMGR; }
  void SetTOL_OKA_EMP_TMOVENT_SERMGR(TTOL_OKA_EMP_TMOVENT_SERMGR* prValor);
  TTOL_OKA_EMP_TMOVENT_SERMGR* GetTOL_OKA_EMP_TMOVENT_SERMGR() const { return FTOL_OKA_EMP_TMOVENT_SERMGR; }
  // Handed by an importer, not owned.
  void SetLancamentoSaidaMGR(TLancamentoSaidaMGR* prValor);
  TLancamentoSaidaMGR* GetLancamentoSaidaMGR() const { return FLancamentoSaidaMGR; }
  bool GetFirst() const { return FFirst; }
  // True when the payroll product is installed, the row is not to be linked to it (BDVINCULORH
  // "FALSE") and no stored entry has its kind, numbers, species, series, subseries and date.
  bool GetBuscaNotaSemVinculoBase();
  // The staged issued notes of the company already invoiced by the billing product of the
  // accounting office integrated with it (made anew; left as it was when there is no such office).
  void SetListaLancamentoServicoFatura(int prEmpresa);
  TListaLancServicoFatura* GetListaLancServicoFatura() const { return FListaLancServicoFatura.get(); }
  void SetListaLancServicoFatura(std::unique_ptr<TListaLancServicoFatura> prValor) {
    FListaLancServicoFatura = std::move(prValor);
  }
  // Links the staged taken receipts of individuals to the entries the payroll product wrote: one
  // match links the row (BDCHAVEBANCO, BDEDITCHAVE), several leave their count in BDQTDNOTASVINC
  // for the user's choice. A status frame owned by prOwner shows the progress.
  void ProcurarVinculosFolha(TComponent* prOwner);
  // Whether the payroll side lets the entry change: taken entries by the payroll's INSS notes,
  // issued ones by its invoice records.
  bool PodeLancarFolha(bool prExcluindo);
  // Opens the host screen "TfrConsultaLancamentoServicoRH" over the manager, where the user picks
  // the payroll entry of a row that matches several.
  void ChamaConsultaImportacao(TComponent* prSender);
  // Counts the row of prDAO (number, participant, value, key) in the list of taken notes.
  void SetListaLancamentosTomados(TDAOFactory* prDAO);
  const std::map<std::string, TListaTomados>& GetListaLancamentosTomados() const { return FListaLancamentosTomados; }
  // Key text of the list of taken notes: initial number, participant and value (two decimals), each
  // in its own place.
  static std::string ChaveTomados(const std::string& prNumDocIni, int prCodTer, double prValor);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  bool FFirst = true;
  TOKA_EMP_TMOVSERDMEDMGR* FOKA_EMP_TMOVSERDMEDMGR = nullptr;
  TTOL_OKA_EMP_TMOVSAI_SERMGR* FTOL_OKA_EMP_TMOVSAI_SERMGR = nullptr;
  TTOL_OKA_EMP_TMOVENT_SERMGR* FTOL_OKA_EMP_TMOVENT_SERMGR = nullptr;
  TLancamentoSaidaMGR* FLancamentoSaidaMGR = nullptr;
  TTPARGERMGR* FParametros = nullptr;  // owned (component child), made on first use
  // The tables the services commit copies (sessao_documentos::TabelasCopiadas), read once.
  std::optional<std::set<std::string>> FTabelasCopiadas;
  const std::set<std::string>& TabelasCopiadasSessao();
  std::map<int, TRecDadosLanRepetidos> FListaRecNoExistentes;
  std::map<std::string, TListaTomados> FListaLancamentosTomados;
  std::unique_ptr<TListaLancServicoFatura> FListaLancServicoFatura;

  TDateTime GetDataSerRecPorExecucao();
  // Positions on the service entry of that company and key; false when it is not among the rows.
  bool LocalizaServico(int prEmpresa, int prChave);
  std::string GetChaveTomadosAtual();
  bool IsPessoaFisica(int prCodTer);
  void CarregaLancamentosTomados();
  void VinculaFolhaRegistro();
  // The nature check of the current item; prUFTer: the other party's state (below 1: not known, no
  // nature checked).
  void ChecaCFOPItem(TLancamentoItemServicoMGR* prItens, TInconsistencias_KVT* prLista, int prUFTer);
  // The first digit a service item's nature of operation must have, by the entry's direction and
  // where the other party is (abroad, the company's state, another state); the finding of an item
  // whose nature has another. Shared by the check of a row in memory and that of staged rows.
  static char NaturezaServicoEsperada(bool prExterior, bool prTomado, bool prMesmaUF);
  static std::string MensagemNaturezaInvalida(int prChave, int prOrdem);
  // What the nature check of the staged entries reads once for the whole session: the state of each
  // company and of each city (the same for every entry of theirs), and the natures it adjusts,
  // written together after the check (company, adjusted nature, item order: the entries' keys).
  struct TNaturezasSessao {
    std::map<int, int64_t> UFEmpresas;
    std::map<int, int> UFCidades;
    std::map<std::tuple<int, int64_t, int>, std::vector<int>> Ajustes;
  };
  // The nature check of a staged entry's staged items (order, nature; the rule of ChecaCFOPItem):
  // a nature the inconsistency actions adjust is adjusted in the session table (by
  // AjustaNaturezasSessao, after the check of every entry).
  void ChecaNaturezasSessao(TInconsistencias_KVT* prLista, int prEmp, int prChave, bool prTomado, bool prExterior,
                            int prCodCid, int prUFTer, const std::vector<std::pair<int, std::string>>& prItens,
                            TNaturezasSessao& prSessao);
  void AjustaNaturezasSessao(const TNaturezasSessao& prSessao);
  TLancamentoItemServicoMGR* GetItensServico();
  void RegistraLancamentosRepetidos(const std::string& prSQL);
  // An entry to import as the payroll's search of a stored note sees it.
  struct TNotaServicoImportada {
    int FEmpresa = 0, FTipLan = 0;
    std::string FNumDocIni, FNumDocFim, FEspecie, FSerie, FSubSerie;
    std::string FCampoData;  // the date compared: "BDDT_EXE_SERV", else the issue date
    TDateTime FData;
    Variant FVinculoRH;  // BDVINCULORH of the row (Null: the row has none)
  };
  // The rule of GetBuscaNotaSemVinculoBase for the entry prNota (a row in memory or a staged one).
  bool BuscaNotaSemVinculoBase(const TNotaServicoImportada& prNota);
  // What the repetition check makes of an entry to import (key prChave, situation prSitLinha, payroll
  // link prBanco) that the stored entries' lookup pairs with a stored one: repeated (a finding), or,
  // imported by the capture service, a stored note it reports cancelled since (the stored one is
  // marked to be cancelled after the import, the row set aside). One rule for the rows held in
  // memory and the staged ones; prSemVinculoBase is asked only when needed.
  enum class TRepeticaoServico { rsNenhuma, rsRepetido, rsCanceladoGuardado };
  TRepeticaoServico AvaliaRepeticao(int prChave, int prSitLinha, int prBanco, bool prCaptura,
                                    const std::function<bool()>& prSemVinculoBase);
  // ", série …, doc. inicial …, doc. final …, participante …" of the repetition finding.
  static std::string DescricaoRepetido(const std::string& prEspecie, const std::string& prSerie,
                                       const std::string& prNumDocIni, const std::string& prNumDocFim, int prCodTer);
  static const char* const cMensagemRepetido;
  static void MarcaAgregadosInconsistentes(TDAOFactory* prDAO, const Variant& prValor);
  void VinculaLanImportacao(TDAOFactory* prLinks, const lancservvinc::TConfVinculo& prConf, int prSessao,
                            TInconsistencias_KVT* prLista);
  std::string GetConsultaTotal(const TTextoSQL& prCondEmpresa, int prMes, int prAno, const std::string& prSubSelect,
                               const std::string& prGrupo, const std::string& prGrupoSelect, const std::string& prJuncao);
  void ChamaTelaTotais(TComponent* prSender, const char* prTela);
};

}  // namespace escrita
