#pragma once
// TDAOFactory: one table (or one query) over the database connection, with its rows held in
// memory, typed field access, navigation, editing, post modes, children shown by the parent's key,
// import staging in session tables and the overridable hooks of every table class.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/kvt/Inconsistencias_KVT.h"  // TListaPK: the key values of a row
#include "platform/kvt/dao/MarcaRetidos.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/NomeFixo.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TInconsistencias_KVT;
class TTextoSQL;
class TConexaoBanco;
class TObjListaDAOConsulta;
class TDAOFactory;
class TContabilizacaoMGR;
struct TDadosDAO;
struct TRegistro;

enum TStateDAO : int { sdEditDAO, sdInsertDAO, sdBrowserDAO, sdDelete, sdNoneDAO };
enum TTypePost : int { tpTable, tpIntegracao, tpMemory, tpFirst0 };
enum TExecuteAs : int { eaNone, eaExecute, eaOpen };

// Kind of a link column rewritten in staged rows (SetUpdateRegHugeFileForTpIntegracao).
enum TTipoLigacaoHugeFile : int { ltNenhum, ltInteger, ltAutoInc };

enum TFieldType : int {
  ftUnknown, ftString, ftSmallint, ftInteger, ftLargeint, ftFloat, ftCurrency, ftDate, ftTime,
  ftDateTime, ftBoolean, ftMemo, ftBlob, ftGraphic
};

// Options of SearchKey.
enum TLocateOption : int { loNenhum = 0, loCaseInsensitive = 1, loPartialKey = 2 };


// A column of the data-access objects named once where it is written or read (the _dao literal
// below).
using TColunaDAO = cds::TColunaFixa<TDAOFactory>;

// "BDVLRITEM"_dao: the one handle of that column name in the program.
template <cds::TNomeFixo N>
const TColunaDAO& operator""_dao() {
  static const TColunaDAO wColuna(std::string_view(N.Texto, sizeof(N.Texto) - 1));
  return wColuna;
}

// A fixed list of columns a writer fills together (TDAOFactory::SetMoedasCampos), made once where it
// is written: its handles, in order, and a number no other list has, by which each object keeps the
// places of these columns in its columns of the moment.
class TListaColunasDAO {
public:
  TListaColunasDAO(std::initializer_list<const TColunaDAO*> prColunas);
  TListaColunasDAO(const TListaColunasDAO&) = delete;
  TListaColunasDAO& operator=(const TListaColunasDAO&) = delete;
  size_t Tamanho() const { return FColunas.size(); }
  const TColunaDAO& operator[](size_t i) const { return *FColunas[i]; }
  uint64_t Numero() const { return FNumero; }

private:
  std::vector<const TColunaDAO*> FColunas;
  uint64_t FNumero;
};

// A column of the DAO's current row. Getters of an empty field answer the type's empty value
// (0, "", date 0, false); AsVariant answers Null. Setters check the value against the column
// (type, length) and raise an Exception naming table and column when it does not fit. Text outside
// Windows-1252 is stored transliterated.
class TField {
public:
  TField(TDAOFactory* prDAO, int prIndex) : FDAO(prDAO), FIndex(prIndex) {}

  const std::string& FieldName() const;
  TFieldType DataType() const;
  int Size() const;  // characters of a text column, 0 otherwise
  int Index() const { return FIndex; }

  bool IsNull() const;
  void Clear();

  std::string AsString() const;
  int AsInteger() const;
  int64_t AsLargeInt() const;
  Currency AsCurrency() const;
  double AsFloat() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;  // "TRUE"/"FALSE" text columns read as booleans
  Variant AsVariant() const;
  Variant Value() const { return AsVariant(); }

  void SetAsString(const std::string& prValor);
  void SetAsInteger(int prValor);
  void SetAsLargeInt(int64_t prValor);
  void SetAsCurrency(Currency prValor);
  void SetAsFloat(double prValor);
  void SetAsDateTime(TDateTime prValor);
  void SetAsBoolean(bool prValor);  // text columns take "TRUE"/"FALSE"
  void SetAsVariant(const Variant& prValor);  // Null empties the field
  void SetValue(const Variant& prValor) { SetAsVariant(prValor); }

private:
  TDAOFactory* FDAO;
  int FIndex;
};

class TDAOFactory : public TComponent {
  KVT_CLASS(TDAOFactory, TComponent)

public:
  // Binds the object to a data module, a dataset name and a table (or staging table); opens nothing.
  // The constructor runs only this class's own initialisation; Create/CriaDAO then call the virtual
  // Inicializa, as every CreateMgr does.
  TDAOFactory(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
              const std::string& prTable, int prTipoBanco, TTypePost prTypePost,
              const std::string& prOrderField);
  ~TDAOFactory() override;

  static TDAOFactory* Create(TComponent* prOwner, const std::string& prDataModule,
                             const std::string& prDataSet, const std::string& prTable, int prTipoBanco,
                             TTypePost prTypePost, const std::string& prOrderField);

  // Constructs a table class and calls its Inicializa (the body of every CreateMgr).
  template <class T, class... A>
  static T* CriaDAO(A&&... prArgs) {
    T* w = new T(std::forward<A>(prArgs)...);
    w->Inicializa();
    return w;
  }

  // ---- Binding and metadata ----------------------------------------------------------------
  const std::string& GetDataModuleName() const { return FDataModule; }
  const std::string& GetDataSetName() const { return FDataSetName; }
  // The table this object reads and writes (the session table in huge-file mode).
  const std::string& GetTableName() const { return FTableName; }
  // The physical table (without "TMP_" ... "_TEMP").
  const std::string& GetTableNamePhysicist() const { return FTableNamePhysicist; }
  const std::string& GetOrderField() const { return FOrderField; }
  TTypePost GetTypePost() const { return FTypePost; }
  TStateDAO GetState() const { return FState; }
  bool IsReadOnlyModule() const;  // a "...Consulta" data module
  // The connection used (the process connection unless one was set).
  TConexaoBanco& Conexao() const;
  void SetConexao(TConexaoBanco* prConexao) { FConexao = prConexao; }

  // ---- Field access ----------------------------------------------------------------------
  TField& FieldByName(std::string_view prCampo);  // raises when the column does not exist
  TField& FN(std::string_view prCampo) { return FieldByName(prCampo); }
  TField* FindField(std::string_view prCampo);  // nullptr when the column does not exist
  // The same by a column handle (no name looked up while the columns stay as they are; a handle
  // already met in these columns is answered here in the caller, asked at every read and write).
  TField* FindField(const TColunaDAO& prColuna) {
    if (FGeracaoVista != 0) {
      const int i = prColuna.Guardado(FGeracaoVista);
      if (i >= 0) return FCamposVistos[i].get();
      if (i == TColunaDAO::cAusente) return nullptr;
    }
    return AchaCampo(prColuna);
  }
  TField& FieldByName(const TColunaDAO& prColuna);
  // Value of a column of the current row, or the type's empty value (0, Currency(), "", TDateTime())
  // when the column does not exist or is null. The static overloads taking an object that may be
  // absent also answer the empty value for a null prDAO.
  int CampoInteiro(std::string_view prCampo);
  Currency CampoMoeda(std::string_view prCampo);
  std::string CampoTexto(std::string_view prCampo);
  TDateTime CampoData(std::string_view prCampo);
  static int CampoInteiro(TDAOFactory* prDAO, std::string_view prCampo);
  static Currency CampoMoeda(TDAOFactory* prDAO, std::string_view prCampo);
  static std::string CampoTexto(TDAOFactory* prDAO, std::string_view prCampo);
  static TDateTime CampoData(TDAOFactory* prDAO, std::string_view prCampo);
  int CampoInteiro(const TColunaDAO& prColuna);
  Currency CampoMoeda(const TColunaDAO& prColuna);
  std::string CampoTexto(const TColunaDAO& prColuna);
  static int CampoInteiro(TDAOFactory* prDAO, const TColunaDAO& prColuna) { return prDAO ? prDAO->CampoInteiro(prColuna) : 0; }
  static Currency CampoMoeda(TDAOFactory* prDAO, const TColunaDAO& prColuna);
  static std::string CampoTexto(TDAOFactory* prDAO, const TColunaDAO& prColuna);
  int FieldCount();
  TField& Fields(int prIndex);
  std::vector<std::string> FieldNames();
  std::vector<std::string> GetPrimaryKeyFields();

  // ---- Rows and navigation ---------------------------------------------------------------
  // Opens the whole bound table (in key order).
  void Open();
  void Close();
  bool Active() const;
  void First();
  void Next();
  void Prior();
  void Last();
  // EOF of the platform (the name EOF is taken by the C library).
  bool Eof();
  bool Bof();
  int RecordCount();
  // No row (in the forward-only reading: the query gave none).
  bool IsEmpty();
  int GetRecNo();  // 1-based, 0 without a current row
  void SetRecNo(int prRecNo);

  void Append();
  void Insert() { Append(); }
  void Edit();
  void Post();
  void Cancel();
  void Delete();

  // Positions on the first row (in the order of prCampos) whose ";"-separated columns equal the
  // values and answers whether one was found; Next then walks that key order. An unopened object
  // searches its whole table.
  bool SearchKey(const std::string& prCampos, const std::vector<Variant>& prValores, int prOptions = loNenhum,
                 bool prFlag = false);
  // The same for columns written in the code and values listed at the call ("A;B", {a, b}): the
  // search takes them where they are, with no text or list made for it (searched for every line).
  bool SearchKey(const char* prCampos, std::initializer_list<Variant> prValores, int prOptions = loNenhum,
                 bool prFlag = false);
  // For columns that are a key of the rows shown (no two of them hold the same values): true at
  // once when the current row holds the values, each of its kind (the row SearchKey would find,
  // left where it stands and the rows in the order they had), else SearchKey's answer. For the
  // searches a writer repeats line after line for the row it has just written or read.
  bool NaLinhaDaChave(const char* prCampos, std::initializer_list<Variant> prValores);
  // As SearchKey on the leading columns of prCampos only.
  bool SearchKeyPos(const std::string& prCampos, const std::vector<Variant>& prValores);
  // From the current row on (itself included), walks the shown rows in their order, as Next does,
  // to the first whose column prIndex reads (TField::AsString) as prTexto, and answers whether one
  // was found; else it stands where Next leaves a walk past the last row (Eof). A scan by Next
  // reading the column of every row, without reading it through the field at each row.
  bool AvancaAteTexto(int prIndex, const std::string& prTexto);
  // The largest integer (TField::AsInteger, a blank as 0) of column prIndex among the shown rows
  // whose columns prIguais (index, value) each read as their value (a blank as 0); 0 when none.
  // Walks every shown row once, as First and Next would, and stands where such a walk ends (Eof):
  // for a writer's next order among the rows of a key, asked for every new row.
  int MaiorInteiroOnde(int prIndex, const std::vector<std::pair<int, int>>& prIguais);
  // Sorts the shown rows by ";"-separated columns (the client dataset's IndexFieldNames).
  void SetIndexFieldNamesProperty(const std::string& prCampos);
  // The ";"-separated columns the shown rows are sorted by (empty: insertion order); the text is
  // written once for each order set, and holds until the order changes.
  const std::string& GetIndexFieldNamesProperty() const;

  // Forward-only reading, for a walk over a query too large to hold at once (a period's product
  // lines): with prLiga the queries CommandText opens afterwards are read from the database as Next
  // reaches their rows, and only the current document's rows are held (those read since the
  // ";"-separated columns prColunasDocumento last changed value; without columns, the current row
  // alone). The columns of the current row, Next, Eof, IsEmpty and GetRecNo answer as usual; Prior
  // and SetRecNo move within the document's rows, First while the first document's are held. What
  // needs rows let go or not read yet (Last, RecordCount, searches, sorting, editing, Open, being
  // another object's child) raises EDatabaseError saying why; children of the object follow its
  // current row as usual. Outside an explicit transaction the query
  // reads in a read-only transaction of its own, ended with its last row (or Close); inside one it
  // reads in it, and that transaction's end before the last row makes the next read fail. For
  // queries that only read. Changing the mode closes the object.
  void SetLeituraSoAvanco(bool prLiga, const std::string& prColunasDocumento = std::string());
  bool GetLeituraSoAvanco() const;

  // Drops every row held in memory (nothing is written).
  void EmptyDataSetDao();
  void ClearInstanceFactory() { EmptyDataSetDao(); }
  // Clears the local buffer after a commit.
  void pLimparDao() { EmptyDataSetDao(); }

  // ---- SQL -------------------------------------------------------------------------------
  // eaNone / eaOpen open the query into this object (its rows replace the ones held); eaExecute
  // runs the statement in its own transaction (or in the open explicit one). Errors raise
  // EDatabaseError with the database's message.
  virtual void CommandText(const std::string& prSQL, TExecuteAs prExecuteAs = eaNone, int prFlag = 0);
  // The text of the last query opened by CommandText (empty when none).
  const std::string& GetCommandText() const { return FCommandTextAberto; }
  // Adds the rows of a query to the rows held, as rows the table has (written again only when
  // edited); the rows held before, pending ones too, stay as they were. The current row is then
  // the first of the view.
  void AcrescentaConsulta(const std::string& prSQL);
  // The reference month YYYYMM the views read (context variable W_ANOMES of USER_SESSION).
  void SetCompentencia(int prReferencia);
  void SetVariavelContexto(const std::string& prNome, const Variant& prValor);

  // Runs the statements in order in one transaction. Items may be SELECTs, EXECUTE PROCEDURE,
  // EXECUTE BLOCK and "COMMIT WORK;" (which commits what ran before it). Answers the database's
  // error text, empty on success; on failure everything since the last COMMIT WORK is rolled back.
  // With prSemCommit the work stays in the open explicit transaction.
  std::string Executa_Script(const std::vector<std::string>& prScript, bool prSemCommit = false);
  template <class TLista>
    requires requires(const TLista& l) { l.Count(); l[0]; }
  std::string Executa_Script(const TLista& prScript, bool prSemCommit = false) {
    std::vector<std::string> w;
    for (int i = 0; i < static_cast<int>(prScript.Count()); ++i) w.emplace_back(prScript[i]);
    return Executa_Script(w, prSemCommit);
  }
  // Runs prScript as the write of this object's staged rows (Executa_Script: one transaction,
  // rolled back whole when a statement fails) and answers whether it ran. A failure is kept as the
  // save error (GetErroGravacao) and, given prOQue (what was being written), also shown as
  // "Falha ao gravar <prOQue>: <the database's text>".
  bool Executa_ScriptGravacao(const std::vector<std::string>& prScript, const std::string& prOQue = std::string());
  // The database's text of the last failed write of this object's staged rows (GravaTemporarioNaBase
  // answered false); empty after one that ran.
  const std::string& GetErroGravacao() const { return FErroGravacao; }
  // The staged documents the last GravaTemporarioNaBase left out, each refused alone by the database
  // when the session's rows could not be written together (a manager that writes them document by
  // document then): one line each, naming the document and the database's reason. Nothing of them
  // was written; the others were.
  const std::vector<std::string>& GetDocumentosRecusados() const { return FDocumentosRecusados; }
  void ExecutaScriptTrans_StartTransaction();
  void ExecutaScriptTrans_Commit();
  void ExecutaScriptTrans_RollBack();

  // WHERE of the current row by its primary key (without "WHERE").
  std::string GetCondicaoUpdate();

  // ---- Children --------------------------------------------------------------------------
  void AddAggregateDAO(std::initializer_list<TDAOFactory*> prFilhos, int prFlag = 0);
  void AddAggregateDAO(TDAOFactory* prFilho, int prFlag = 0) { AddAggregateDAO({prFilho}, prFlag); }
  // First child of that class (or of a subclass), nullptr when none.
  TDAOFactory* GetDaoAgregado(std::string_view prClassName);
  TDAOFactory* GetAggregate(std::string_view prClassName) { return GetDaoAgregado(prClassName); }
  const std::vector<TDAOFactory*>& GetAggregates();
  void SetPostAggregate(bool prPost) { FPostAggregate = prPost; }
  bool GetPostAggregate() const { return FPostAggregate; }
  // Columns linking this child to its parent's current row (default: the parent's primary key).
  void SetMasterFields(const std::string& prCampos);
  // The ";"-separated columns given with SetMasterFields (empty: the parent's primary key).
  std::string GetMasterFields() const;
  // Takes prFilho out of this object's children: it then shows every row it holds.
  void RemoveAggregateDAO(TDAOFactory* prFilho);
  // While suspended, a child shows every row it holds whatever its parent's current row (rows that
  // move from one parent row to another); it stays a child and is linked again on resuming.
  void SetLigacaoMestreSuspensa(bool prSuspensa);
  bool GetLigacaoMestreSuspensa() const;
  TDAOFactory* GetParent() const { return FParent; }

  // ---- Consultation list ----------------------------------------------------------------
  // The list of shared read-only registries this object works with (handed, not owned).
  void SetObjListaDaoConsulta(TObjListaDAOConsulta* prLista) { FObjListaDAOConsulta = prLista; }
  TObjListaDAOConsulta* GetObjListaDaoConsulta() const { return FObjListaDAOConsulta; }
  // Adds this object to its own consultation list when there is one and it holds no object of
  // exactly this class; else nothing.
  void AdicionarListaDAOConsulta();

  // ---- Import sessions -------------------------------------------------------------------
  // Switches to the session table "TMP_" + table + "_TEMP"; rows are flushed in packets.
  void ConfiguraHugeFileForTpIntegracao(int prPacket, const std::string& prArg1 = "",
                                        const std::string& prArg2 = "");
  void SetHugeFileForTpIntegracao(bool prHuge);
  bool GetHugeFileForTpIntegracao() const { return FHugeFileForTpIntegracao; }
  int GetPacketRecords() const { return FPacketRecords; }
  // A new import-session number (from a sequence).
  int GetSessaoHugeFile();
  void SetSessaoImp(int prSessao) { FSessao = prSessao; }
  // Every session-mode manager among prDono and its owned components, at any depth, takes the session.
  static void SetSessaoImpDescendentes(TComponent* prDono, int prSessao);
  int GetSessaoImp() const { return FSessao; }
  // Stamps the current row with the session.
  void SetSESSAO(int prSessao);
  // The session of the staged rows of the object of that class among this object's owner tree, 0 when none.
  int GetSessaoTable(std::string_view prClassName);
  // Writes the rows posted in memory (and those of the children posted with it) and keeps the object
  // open; in huge-file mode the staged rows go to the session table and the local buffer is cleared.
  void CommitRetanning();
  // CommitRetanning of each object in turn (a staged packet: the children, then their parent) in one
  // unit of work, one commit for all: a failure leaves none of their rows written and all pending.
  static void CommitRetanningJuntos(const std::vector<TDAOFactory*>& prObjetos);
  // Drops the staged rows this object and its staged children hold once they are in the session.
  void LimpaSessaoGravada();
  // Whether the confirmation of the session (GravaTemporarioNaBase) leaves its inconsistent rows,
  // with their children, staged for a later run instead of emptying the session (default false).
  void SetMantemInconsistentesNaSessao(bool prMantem) { FMantemInconsistentes = prMantem; }
  bool GetMantemInconsistentesNaSessao() const { return FMantemInconsistentes; }
  // An import held in memory whose rows may stand for stored ones: a new row with BDEDITCHAVE is
  // written as an update of the stored row of that key (company as the row's), setting only the
  // columns the row holds a value for; the others keep what is stored (default false).
  void SetAtualizaPorEditChave(bool prAtualiza) { FAtualizaPorEditChave = prAtualiza; }
  // As CommitRetanning for an object held in memory, except that the rows whose BDINCONSISTENTE is
  // above 0 stay pending with their children (the confirmation of an import leaves them staged).
  void CommitRetanningConsistentes();
  // After a confirmation: drops the rows held that were written (and those of the children); the
  // rows left pending stay.
  void DescartaGravados();
  // ---- one document of an import ----
  // The mark a document takes before its rows are written (MarcaRetidos.h): this object's own rows
  // only, so the caller marks each object of the run.
  void MarcaRetidos(TRetidos& prMarca);
  // The same objects marked again, where they stand now (an object freed since keeps its old mark,
  // which DesfazDesde skips): a mark kept from one document to the next, without walking the run's
  // objects again while none was created or freed.
  static void RenovaMarcas(TRetidos& prMarca);
  // The mark of a document of a run whose managers are prDono's components, at any depth: taken
  // afresh when prMarca is empty or a component was created or freed since prGeracao (which then
  // becomes the present generation), else renewed in place.
  static void MarcaDocumento(TComponent* prDono, TRetidos& prMarca, uint64_t& prGeracao);
  // Takes back what was done in memory since prMarca: a row being inserted or edited is cancelled,
  // and every row posted since and not yet written is dropped (none of it reaches the database).
  // Answers how many rows were dropped.
  static int DesfazDesde(const TRetidos& prMarca);
  // For tests: called with the object before each row is posted; what it raises the post raises, as
  // a refusal of the database would (nullptr: none).
  using TFalhaPost = void (*)(TDAOFactory&);
  static void SetFalhaSimuladaPost(TFalhaPost prFalha);
  // For tests: false makes every view be built again in full whenever it is asked for anew, so that
  // what a view kept as it stood shows can be compared with what a full rebuild shows (true, the
  // default: a view whose rows, order and parent values are as at its last build is kept).
  static void SetVisaoReaproveitada(bool prReaproveita);
  // Number of rows posted and not yet written.
  int GetQtdPendentes();
  // True when the current row was appended here and not yet written (a row this object staged),
  // false for a row read from the database or without a current row.
  bool GetRegistroInserido();
  // Copies the rows shown to "TMP_" + table (a work table of the same columns), emptying it first.
  // With prTodosRegistros, every row held, also those of other parent rows.
  void CreateTemporaryTable(bool prTodosRegistros = false);
  // The session table of a table ("TMP_" + table + "_TEMP", short physical name).
  static std::string NomeTabelaSessao(const std::string& prTabela);

  // The checking run: start, the row check of every row, end.
  void ExecutaProcessoInconsistencia(TInconsistencias_KVT* prLista);

  // ---- On-line accounting and import keys -------------------------------------------------
  // The accounting object of this object (owned), made on the first call with the integration kind.
  TContabilizacaoMGR* Criar_Contabilizacao(int prTipoIntegracao);
  TContabilizacaoMGR* GetContabilizacao() const { return FContabilizacao; }
  // Import keys: the provisional key of a staged row (as text) -> the key the server gave it.
  void AddChaveImportacao(const std::string& prChaveAntiga, int prChaveNova) {
    FListaChavesImportacao[prChaveAntiga] = prChaveNova;
  }
  // True (with the new key) when the provisional key was re-keyed.
  bool GetChaveImportacao(const std::string& prChaveAntiga, int& prChaveNova) const {
    auto i = FListaChavesImportacao.find(prChaveAntiga);
    if (i == FListaChavesImportacao.end()) return false;
    prChaveNova = i->second;
    return true;
  }
  // The provisional key (as text) that became prChaveNova, false when none did.
  bool GetChaveImportacaoOriginal(int prChaveNova, std::string& prChaveAntiga) const {
    for (const auto& [a, n] : FListaChavesImportacao)
      if (n == prChaveNova) {
        prChaveAntiga = a;
        return true;
      }
    return false;
  }
  // Every provisional key (as text) -> the key it became.
  const std::map<std::string, int>& GetListaChavesImportacao() const { return FListaChavesImportacao; }
  int GetQtdChavesImportacao() const { return static_cast<int>(FListaChavesImportacao.size()); }
  void LimpaChavesImportacao() { FListaChavesImportacao.clear(); }

  // ---- Screen and review settings (kept for the callers that read them) ------------------
  void SetTipoAgregacaoTreeView(int prTipo) { FTipoAgregacaoTreeView = prTipo; }
  int GetTipoAgregacaoTreeView() const { return FTipoAgregacaoTreeView; }
  void SetCriarNodoTreeView(bool prCriar) { FCriarNodoTreeView = prCriar; }
  bool GetCriarNodoTreeView() const { return FCriarNodoTreeView; }
  void SetDescricaoTreeViewImportacao(const std::string& prDescricao) { FDescricaoTreeView = prDescricao; }
  const std::string& GetDescricaoTreeViewImportacao() const { return FDescricaoTreeView; }
  void SetFieldsContainerName(const std::string& prNome) { FFieldsContainerName = prNome; }
  const std::string& GetFieldsContainerName() const { return FFieldsContainerName; }
  void SetCarregaTodosRegistrosCadastro(bool prCarrega) { FCarregaTodosRegistros = prCarrega; }
  bool GetCarregaTodosRegistrosCadastro() const { return FCarregaTodosRegistros; }
  void SetProcessoBloqueioLanc(const std::string& prProcesso) { FProcessoBloqueioLanc = prProcesso; }
  const std::string& GetProcessoBloqueioLanc() const { return FProcessoBloqueioLanc; }
  // Kind of the object's node in the bulk inconsistency rows (their BDNODO column).
  void SetTipoRegIncon(int prTipo) { FTipoRegIncon = prTipo; }
  int GetTipoRegIncon() const { return FTipoRegIncon; }
  // The accounting of the rows runs in the inherited path of the table class.
  void SetContabilizaNaHeranca(bool prContabiliza) { FContabilizaNaHeranca = prContabiliza; }
  bool GetContabilizaNaHeranca() const { return FContabilizaNaHeranca; }
  void SetControlMemory(bool prControl) { FControlMemory = prControl; }
  void SetIgnoraPKMemoryForDataBase(bool prIgnora) { FIgnoraPKMemory = prIgnora; }
  void SetRollBack(bool prRollBack) { FRollBack = prRollBack; }


  // ---- Hooks, in slot order -------------------------------------------------------------
  // The row's key values for an inconsistency (default: the primary key of the current row).
  virtual TListaPK GetObjListaPK();
  // Whether an update script may set the column (default true); the write of an altered row
  // asks it for each column whose new value is null, and leaves out those answered false.
  virtual bool PodeAddCampoAtu(const std::string& prCampo);
  // Row check of a checking run (default: none).
  virtual void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista);
  // Whether an inconsistent on-line posting is removed (default false).
  virtual bool ExcluiLancOnLineInconsistente();
  // Postings of the current row at save (default: nothing to post, true).
  virtual bool OnLine();
  // Clears references and flags to their starting values; answers true.
  virtual bool Inicializa();
  // Called before the rows are written (default: nothing).
  virtual void BeforeCommit();
  // (CommandText above)
  // Copies the session's staged rows into the physical table and empties them; true on success.
  virtual bool GravaTemporarioNaBase();
  // Bulk check of staged rows (default: none).
  virtual void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista);
  virtual void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista);
  virtual void GetFimProcessoInconsistencia(TInconsistencias_KVT* prLista);
  // Re-accounting of a period (default: nothing to do, true).
  virtual bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                             TInconsistencias_KVT* prLista);
  // The F9 search query. The typed filter is embedded as a quoted literal.
  virtual std::string GetSQLConsultaF9(const std::string& prCampoOrdem, const std::string& prFiltro,
                                       bool prAscendente, bool prSomenteEstrutura, int prReferencia,
                                       bool prQualquerParte, const std::string& prCampoFiltro,
                                       const std::string& prSelect);
  virtual std::string GetIndiceEspecialImportacao();
  virtual std::string GetCamposVinculo();
  virtual std::string GetDeleteHugeFileForTpIntegracao();
  virtual std::string GetSQLInconsistencias();

  // Also overridden by table classes.
  virtual bool FoiCriadoProcessoRecontabiliza();
  virtual std::string GetDescricaoClasseRecontabiliza();
  virtual std::string GetScriptDeleteIntermediarios();
  virtual void SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                                   TTipoLigacaoHugeFile prTipo);
  virtual std::string GetSQLInconsistencias_HugeFile();
  // Appends the condition, on the session table's columns under the alias R, of a staged row its
  // commit keeps back: marked inconsistent; a manager whose commit also keeps the rows an
  // inconsistency table names adds them.
  virtual void AcrescentaCondicaoRetidoSessao(TTextoSQL& prSQL);
  virtual void SetPreencheObjListaPK(TListaPK& prLista);
  virtual std::string GetScriptAntesContabilizacao();
  virtual std::string GetInsertLanTabIntermediariaOnline();
  // Table and condition of a manual cascade delete (empty table: none).
  virtual void OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicao);
  // Run by the confirmation of an import after its rows were keyed (default: nothing).
  virtual void RTTI_AposImportacao() {}

  // ---- Internal (used by TField and the layer) ------------------------------------------
  Variant GetValorCampo(int prIndex);
  // The current row's value in place (no copy), valid until the object changes; null without a row.
  const Variant* ValorCampoAtual(int prIndex);
  void SetValorCampo(int prIndex, const Variant& prValor);
  void SetValorCampo(int prIndex, Variant&& prValor);
  // A value of a known kind (TField's typed setters): written over the cell in place when the column
  // keeps it as it comes, else set as SetValorCampo sets it; the cell and the row end the same.
  void SetInteiroCampo(int prIndex, int64_t prValor);
  void SetMoedaCampo(int prIndex, Currency prValor);
  // prValores[i] into column prLista[i] of the current row, each as SetMoedaCampo writes it (a
  // column the object does not have left out), in one pass: the columns' places looked up once for
  // each definition of the object's columns, and the cells of a row being appended written in place
  // unless some view, index or child's link was built on their column.
  // With prSoAcimaDe, a value not above it is left out (its cell stays as it is): the writers' "not
  // given" marker.
  void SetMoedasCampos(const TListaColunasDAO& prLista, const Currency* prValores, size_t prQtd,
                       const Currency* prSoAcimaDe = nullptr);
  template <size_t N>
  void SetMoedasCampos(const TListaColunasDAO& prLista, const Currency (&prValores)[N]) {
    SetMoedasCampos(prLista, prValores, N);
  }
  template <size_t N>
  void SetMoedasDadas(const TListaColunasDAO& prLista, const Currency (&prValores)[N], Currency prNaoDado) {
    SetMoedasCampos(prLista, prValores, N, &prNaoDado);
  }
  void SetTextoCampo(int prIndex, const std::string& prValor);
  const std::string& NomeCampo(int prIndex);
  TFieldType TipoCampo(int prIndex);
  int TamanhoCampo(int prIndex);

protected:
  std::string FDataModule;
  std::string FDataSetName;
  std::string FTableName;           // bound table (session table in huge-file mode)
  std::string FTableNamePhysicist;  // physical table
  int FTipoBanco = 0;
  std::string FOrderField;

public:
  // Members read by the table classes.
  TStateDAO FState = sdNoneDAO;
  TTypePost FTypePost = tpTable;
  TDAOFactory* FParent = nullptr;
  int FSessao = 0;
  bool FHugeFileForTpIntegracao = false;
  bool FIsMemoryIntegracao = false;
  bool FBloqClienteInformarChave = false;
  bool FRollBack = false;
  // Whether the review's confirmation writes the object's staged rows itself (false: the object's
  // owner writes them).
  bool FGravarImportacaoTmpNaBase = true;
  int FPacketRecords = 0;
  std::vector<TDAOFactory*> FAggregateDAO;
  std::vector<TDAOFactory*> FListaDAOOnLine;

protected:
  bool FPostAggregate = true;
  int FTipoAgregacaoTreeView = 0;
  bool FCriarNodoTreeView = false;
  std::string FDescricaoTreeView;
  std::string FFieldsContainerName;
  bool FCarregaTodosRegistros = false;
  std::string FProcessoBloqueioLanc;
  bool FControlMemory = false;
  bool FIgnoraPKMemory = false;
  std::string FErroGravacao;  // see GetErroGravacao
  std::vector<std::string> FDocumentosRecusados;  // see GetDocumentosRecusados
  bool FMantemInconsistentes = false;  // see SetMantemInconsistentesNaSessao
  bool FAtualizaPorEditChave = false;  // see SetAtualizaPorEditChave
  int FTipoRegIncon = 0;
  bool FContabilizaNaHeranca = false;
  std::string FCommandTextAberto;  // see GetCommandText

  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  friend struct TDadosDAO;
  friend class TField;
  friend class TContabilizacaoMGR;  // writes its queued postings through the object's prepared statements
  TConexaoBanco* FConexao = nullptr;
  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;
  std::unique_ptr<TDadosDAO> FDados;
  // The columns FDados defined last, while they stand: the number of that definition (0: none read
  // yet, or being defined again) and its fields, kept by TDadosDAO for FindField by handle.
  uint64_t FGeracaoVista = 0;
  const std::unique_ptr<TField>* FCamposVistos = nullptr;
  // FindField by handle when the handle does not know these columns yet (or they are not read).
  TField* AchaCampo(const TColunaDAO& prColuna);
  // GetDaoAgregado's answers by the class name asked (FAgregadosBuscados), for the children as they
  // stood then: their classes in order (FClassesBuscadas), under the count of link changes of every
  // object (TDadosDAO::GeracaoLigacoes) FGeracaoBuscados, every child's link resolved.
  uint64_t FGeracaoBuscados = 0;
  std::vector<const char*> FClassesBuscadas;
  std::vector<std::pair<std::string, TDAOFactory*>> FAgregadosBuscados;
  bool AgregadosComoBuscados() const;
  TContabilizacaoMGR* FContabilizacao = nullptr;  // owned (component child)
  std::map<std::string, int> FListaChavesImportacao;
  void InicializaDAO();
  // The current row when a value can go straight into its cell: in insert, or in edit of an object
  // with no children to pass a change on to (nullptr: the write goes through SetValorCampo).
  TRegistro* RegistroNoLugar();
  bool BuscaChave(std::string_view prCampos, const Variant* prValores, size_t prQtd, int prOptions);
  // Inside the save's transaction (Post of a table-bound row, or CommitRetanning): the on-line step
  // of the current row when it is being saved, then the statements queued (after the rows).
  void PreparaOnLineGravacao();
  void ExecutaOnLineGravacao();
};

// Sets a context variable of the connection (namespace USER_SESSION) for the statements that follow.
void SetVariavelContexto(TComponent* prOwner, const std::string& prNome, const Variant& prValor, int prTipo = 0);

}  // namespace escrita
