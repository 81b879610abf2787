#pragma once
// The import review of the framework (TUtilImportacao_Padrao_Treeview): it owns the run that makes
// the staged rows of an import final. The importer (or the review screen) hands it the nodes of the
// review tree — one data-access object per kind of staged row, named by its caption — the
// inconsistency list, the company and the kind of run; ExecutaImportacao then runs, in this order:
//   SetDaoInconsistencia, GetAntesInconsistencia, the check of every node, GetAposInconsistencia;
//   then, in one transaction of the connection: the confirmation hook of an unattended run (rows
//   still as checked), GetChaveServidor (keys of the server for new rows),
//   GetAposChaveServidor (references re-keyed), SetOnLineAposChaveServidor (postings follow),
//   ProcessosClassesFilhasAposImportacao, GetAntesFinalizarProcesso, the commit of every node
//   (CommitDAO), AposComitDao, the capture service's confirmation, AntesLimparRegistrosTemporarios and the clearing of the session
//   tables. A failure anywhere inside rolls the transaction back: the stored tables stay as they were
//   and the staged rows stay staged.
// Rows whose BDINCONSISTENTE is above 0 are not committed: they stay staged with their children.
// In a run without a screen (SetSemTela) each such document is listed on one line
// (GetLinhasRetidas) and its staged rows stay in the session tables, for the run's caller to read,
// until the next run of the connection ends: a later run brings the document again from its file,
// under a session of its own, and held copies never add up.
// Module classes override the hooks; the base keys nothing itself.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;
class TInconsistencias_KVT;

// A line of the end-of-import summary.
struct TLinhaImportados {
  std::string wDescricao;
  int wAntes = 0;
};

class TUtilImportacao_Padrao_Treeview : public TComponent {
  KVT_CLASS(TUtilImportacao_Padrao_Treeview, TComponent)

public:
  explicit TUtilImportacao_Padrao_Treeview(TComponent* prOwner) : TComponent(prOwner) {}
  ~TUtilImportacao_Padrao_Treeview() override;

  // ---- State handed by the importer or the screen ----------------------------------------
  // The company edit of the calling screen (handed, not owned; forgotten when it is freed).
  void SetEditCodEmp(TComponent* prEdit);
  TComponent* GetEditCodEmp() const { return FEditCodEmp; }
  // The company of the import.
  void SetCodEmp(int prCodEmp) { FCodEmp = prCodEmp; }
  int GetCodEmp() const { return FCodEmp; }
  // The nodes of the review tree, in the order the importer registered them (not owned).
  void SetListaDAO(const std::vector<TDAOFactory*>& prLista) { FListaDAO = prLista; }
  const std::vector<TDAOFactory*>& GetListaDAO() const { return FListaDAO; }
  // The inconsistency list of the run (not owned; the base makes one of its own when none is given).
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias_KVT = prLista; }
  TInconsistencias_KVT* GetInconsistencias();
  // The import facade or importer that produced the rows (not owned; may be absent).
  void SetImportacaoPadrao(TComponent* prImportacao);
  TComponent* GetImportacaoPadrao() const { return FImportacaoPadrao; }
  // The end-of-import summary.
  std::vector<TLinhaImportados>& GetArrayImportados() { return FArrayImportados; }
  // The company and batch of the client-maintenance integration.
  void SetCodEmpManutencao(int prEmp) { FCodEmpManutencao = prEmp; }
  int GetCodEmpManutencao() const { return FCodEmpManutencao; }
  void SetLoteManutencao(int prLote) { FLoteManutencao = prLote; }
  int GetLoteManutencao() const { return FLoteManutencao; }
  // A run without a screen (command line, scheduler).
  void SetSemTela(bool prSemTela) { FSemTela = prSemTela; }
  bool GetSemTela() const { return FSemTela; }
  // Whether the import's inconsistencies are cleared at the end (default true).
  void SetLimpaInconsistenciasImportacaoProp(bool prLimpa) { FLimpaInconsistencias = prLimpa; }
  bool GetLimpaInconsistenciasImportacaoProp() const { return FLimpaInconsistencias; }
  // How the run was started: an unattended run records its inconsistencies, in its transaction and
  // before its keys, through the confirmation hook of its kind (client-file integration, scheduler);
  // the capture service's hook runs after the commit of the nodes.
  void SetTipoImportacaoAutomatica(TTipoImportacaoAutomatica prTipo) { FTipoImportacaoAutomatica = prTipo; }
  TTipoImportacaoAutomatica GetTipoImportacaoAutomatica() const { return FTipoImportacaoAutomatica; }
  void SetTipoParceiro(TTipoImportacaoParceiro prTipo) { FTipoParceiro = prTipo; }
  TTipoImportacaoParceiro GetTipoParceiro() const { return FTipoParceiro; }
  // The run's context (SPED file name, the scheduler's run, the client-file worker's company and batch).
  void SetContexto(const TContextoImportacao& prContexto) { FContexto = prContexto; }
  const TContextoImportacao& GetContexto() const { return FContexto; }
  // Lines added to the run's log.
  void AdicionaLogAdicional(const std::string& prLinha) { FLogAdicional.push_back(prLinha); }
  const std::vector<std::string>& GetLogAdicional() const { return FLogAdicional; }

  // ---- After the run ----------------------------------------------------------------------
  // One Portuguese line per staged document left staged as inconsistent, naming it and the reason.
  const std::vector<std::string>& GetLinhasRetidas() const { return FLinhasRetidas; }
  // The rows the last run wrote (committed) of the nodes of these captions, nodes whose rows go with
  // a parent not counted; 0 after a run that failed or confirmed nothing.
  int64_t GetGravados(const std::vector<std::string>& prNodos) const {
    int64_t n = 0;
    for (const auto& c : prNodos)
      if (auto it = FGravados.find(c); it != FGravados.end()) n += it->second;
    return n;
  }
  // The reason of a run that failed (empty after one that committed).
  const std::string& GetErroExecucao() const { return FErroExecucao; }

  // ---- Services for the hooks ----------------------------------------------------------
  // The current row of prDAO takes prChaveNova in prCampo (edit, post); the former value (as text)
  // -> prChaveNova enters prDAO's list of import keys.
  static void SetChaveServidor(TDAOFactory* prDAO, int prChaveNova, const std::string& prCampo = "BDCHAVE");
  // Gives the keys prPrimeira, prPrimeira + 1 ... in prCampo to the rows of prDAO that need one and
  // records staged key -> issued key in its list of import keys (only with prRegistraLista). With
  // counts 0 and 0 every row needs a key; else the rows without BDEDITCHAVE (prQtdNovos of them) do,
  // and a row with BDEDITCHAVE enters the list with that key, unchanged. prFiltro, when not empty,
  // restricts the rows: "COLUMN = value". A block smaller than the rows that need a key raises.
  // prLista is kept for the callers that pass one. The current row is kept.
  void SetChaveServidor(TDAOFactory* prDAO, const std::string& prCampo, int prPrimeira, bool prRegistraLista,
                        int prQtdNovos, int prQtdEditados, const std::vector<std::string>& prLista,
                        const std::string& prFiltro);
  // Rows of prDAO that already carry their final key (BDEDITCHAVE not null).
  static int GetTotalEditChave(TDAOFactory* prDAO);
  // The node with that caption (upper-cased on both sides), nullptr when none.
  TDAOFactory* PesquisaDAONodo(const std::string& prDescricao) const;
  // A child of a node by dataset name (case-insensitive) or by class, or its index (-1 when absent).
  static TDAOFactory* PesquisarDAOAgregado(TDAOFactory* prDAO, const std::string& prDataSetName);
  static TDAOFactory* GetDAOAgregado(TDAOFactory* prDAO, const std::string& prClassName);
  static int GetIndAgregado(TDAOFactory* prDAO, const std::string& prClassName);
  // The server's JSON array of {"chave": text, "valor": text} as text key -> text value.
  static std::map<std::string, std::string> GetListaChavesServidor(const std::string& prJSONArray);
  // A node held only in memory (posted to no table: tpMemory) is never checked, keyed, re-keyed
  // or committed. (FIsMemoryIntegracao of the data-access objects marks an import staged in memory
  // rather than in session tables, which is keyed and committed like any other.)
  static bool SoMemoria(const TDAOFactory* prDAO);
  // Captions compared upper-cased (accents included).
  static bool MesmaDescricao(const std::string& prA, const std::string& prB);

  // ---- The run ----------------------------------------------------------------------------
  // Confirms the staged rows; true when committed. A failure is rolled back, kept in
  // GetErroExecucao and raised again.
  virtual bool ExecutaImportacao();

  // Confirmation hooks of unattended runs (nothing in the base).
  virtual void confirmaNotasIntegracaoArquivosClientes() {}
  virtual void ConfirmarNotasTrovo() {}
  virtual void ConfirmarNotasPulvo() {}

protected:
  // Hooks, in slot order (each base version does the base's own part, nothing unless said).
  virtual void SetDaoInconsistencia() {}
  virtual void GetAntesInconsistencia() {}
  // The check of every node that is not held only in memory (its row checks into the list).
  virtual void ExecutaInconsistencias();
  virtual void GetAposInconsistencia() {}
  virtual void GetChaveServidor() {}
  virtual void GetAposChaveServidor() {}
  virtual void SetOnLineAposChaveServidor() {}
  virtual void ProcessosClassesFilhasAposImportacao() {}
  virtual void GetAntesFinalizarProcesso() {}
  virtual void SelectFirst1TabelasTemporarias() {}
  virtual void MensagemLog(const std::string& /*prTexto*/) {}
  virtual void AntesLimparRegistrosTemporarios() {}
  virtual void MostraMensagemFimImportacao() {}
  virtual void AposComitDao() {}
  // Whether the node's rows are committed (default: every node not held only in memory).
  virtual bool DeveImportarRegistroAtual(TDAOFactory* prDAO);
  // Refreshes a node after the commit (default: nothing).
  virtual void AtualizarDAO(TDAOFactory* /*prDAO*/) {}
  // Writes every node; a node that refuses raises with its reason.
  virtual void CommitDAO();
  // The rows of a staged node's session its commit wrote (those not kept back); prSemMarca, when
  // given, tells whether no row of the session is held or marked at all (set aside included).
  static int64_t GravadosDaSessao(TDAOFactory* prDAO, bool* prSemMarca = nullptr);
  // Drops the committed rows held in memory.
  virtual void ClearListaDAO();
  virtual void DeleteAgregados() {}
  virtual void LimpaInconsistenciasImportacao();

  void Notification(TComponent* prComponent, TOperation prOperation) override;

  std::vector<TDAOFactory*> FListaDAO;
  TInconsistencias_KVT* FInconsistencias_KVT = nullptr;
  TComponent* FEditCodEmp = nullptr;
  int FCodEmp = 0;
  TComponent* FImportacaoPadrao = nullptr;
  std::vector<TLinhaImportados> FArrayImportados;
  int FCodEmpManutencao = 0;
  int FLoteManutencao = 0;
  bool FSemTela = false;
  bool FLimpaInconsistencias = true;
  std::vector<std::string> FLogAdicional;
  std::vector<std::string> FLinhasRetidas;
  std::map<std::string, int64_t> FGravados;  // see GetGravados
  // The staged tables and sessions of the run's nodes with no row held nor marked before their
  // commit (CommitDAO): their list of held rows is empty.
  std::set<std::pair<std::string, int>> FSessoesSemRetidos;
  std::string FErroExecucao;
  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhum;
  TTipoImportacaoParceiro FTipoParceiro = TipNenhum;
  TContextoImportacao FContexto;

private:
  // Writes the on-line accounting objects of a node held in memory and of its children.
  void ComitaOnLine(TDAOFactory* prDAO);
  // Lists the staged documents left as inconsistent (one line each).
  void ListaRetidos();
  // Discards what earlier runs without a screen of the connection left held
  // (SP_DESCARTA_SESSOES_RETIDAS), then empties the session tables of every staged node (the rows
  // left staged included) or, in a run without a screen, records the run's sessions for the next
  // run to discard when a row of them stays in the run's session tables.
  void LimparRegistrosTemporarios();
};

}  // namespace escrita
