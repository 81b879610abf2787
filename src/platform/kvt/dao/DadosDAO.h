#pragma once
// Internal to the data-access layer: what a TDAOFactory holds (columns, rows in memory, the shown
// view, the link to its parent, prepared statements).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/MemoNomesCampos.h"

namespace escrita {

// Text helpers shared by the data-access units.
namespace dao {
std::string Maiusc(std::string_view prTexto);  // ASCII letters in upper case
std::string TrimStr(std::string_view prTexto);  // without blanks, tabs and line breaks at either end
std::vector<std::string> SeparaCampos(const std::string& prCampos);  // "a; b" -> {"A", "B"}
}  // namespace dao

struct TMetaTabela {
  std::string Nome;  // physical name
  std::vector<fb::TColuna> Colunas;
  std::vector<std::string> PK;
  // By position in Colunas: the column defaults to zero (the amounts of a session copy the schema
  // gives that default; other tables are not asked). Empty when none does.
  std::vector<char> PadraoZero;
};

std::shared_ptr<const TMetaTabela> MetaTabela(TConexaoBanco& prCon, const std::string& prTabela);
// The columns of the table's primary key (none for an absent table or one without a key), as
// MetaTabela gives them, without describing the table's columns when it was not described yet.
std::vector<std::string> ChaveDaTabela(TConexaoBanco& prCon, const std::string& prTabela);
void LimpaCacheMetadados();
// The result's columns of a query that answers no row (SoEstruturaDaConsulta), as the opening (and
// structure) of prCon described them at an earlier run of the same text; false when none did yet.
bool EstruturaDaConsulta(TConexaoBanco& prCon, const std::string& prSQL, std::vector<fb::TColuna>& prColunas);
void GuardaEstruturaDaConsulta(TConexaoBanco& prCon, const std::string& prSQL, const std::vector<fb::TColuna>& prColunas);
int CompareVariant(const Variant& a, const Variant& b);
// Text that identifies a list of values (the link values of a parent row).
std::string AssinaturaValores(const std::vector<Variant>& prValores);
// The same written into prTexto (its buffer kept).
void EscreveAssinaturaValores(const std::vector<Variant>& prValores, std::string& prTexto);
// Whether a physical table is the header of a kind of document of the registry of document trees
// (TDOCUMENTO_TIPOS; a database without the registry has none).
bool CabecalhoDocumentoRegistrado(TConexaoBanco& prCon, const std::string& prTabela);
// Removes, in the connection's transaction, every row the registry of document trees hangs on the
// document prChave of company prEmp of the header table prTabela (link rows first, so that their
// postings and values go with them), and the header row too with prInclui.
void ExcluiArvoreDocumento(TConexaoBanco& prCon, const std::string& prTabela, int64_t prEmp, int64_t prChave,
                           bool prInclui);

// Hash of column names that also takes a std::string_view, so that a name looks up the index
// without a copy of itself.
struct THashNomeCampo {
  using is_transparent = void;
  size_t operator()(std::string_view prNome) const { return std::hash<std::string_view>{}(prNome); }
};

struct TCampoDAO {
  std::string Nome;
  fb::TColuna Coluna;
  TFieldType Tipo = ftUnknown;
  int Caracteres = 0;
  bool Gravavel = false;  // exists in the table the object writes
};

enum TEstadoRegistro : int { erGravado, erInserido, erAlterado };

struct TRegistro {
  uint64_t Id = 0;
  std::vector<Variant> Valores;
  // The values as the database holds them. A row read by a query and never changed keeps none: its
  // values are its originals (a large query holds one copy of its rows, not two); whatever changes
  // a value of such a row keeps them first (GuardaOriginais). A row appended and not yet written
  // keeps none either: the database holds nothing of it, so every original of it is null (an
  // import appends thousands of rows of a hundred columns or more, and a block of nulls made for
  // each was written and emptied again for nothing).
  std::vector<Variant> Originais;
  TEstadoRegistro Estado = erGravado;
  bool Pendente = false;  // posted, not yet written

  const Variant& Original(size_t prIndice) const {
    if (!Originais.empty()) return Originais[prIndice];
    return Estado == erInserido ? cOriginalNulo : Valores[prIndice];
  }
  std::vector<Variant> ValoresOriginais() const {
    if (!Originais.empty()) return Originais;
    return Estado == erInserido ? std::vector<Variant>(Valores.size()) : Valores;
  }
  void GuardaOriginais() {
    if (Originais.empty() && Estado != erInserido) Originais = Valores;
  }
  static const Variant cOriginalNulo;
};

struct TComandoPreparado {
  Firebird::IStatement* Stmt = nullptr;
  Firebird::IMessageMetadata* Meta = nullptr;
  std::vector<fb::TColuna> Colunas;
  std::vector<unsigned char> Buffer;
  // An insert of a row's values: the row's column each parameter takes, in order.
  std::vector<int> Posicoes;
  void Libera();
};

// The columns of a search ("a;b"): their names as SeparaCampos gives them and their indexes (-1
// when the object has no such column) for one definition of the columns.
struct TCamposBusca {
  std::string Texto;
  uint64_t Geracao = 0;
  bool Usada = false;
  std::vector<std::string> Nomes;
  std::vector<int> Indices;
};

// The open query of a forward-only reading (TDAOFactory::SetLeituraSoAvanco): its cursor, the
// transaction it reads in, and how many of its rows were let go before the ones held.
struct TLeituraAvanco {
  std::vector<std::string> ColunasDocumento;  // as SeparaCampos gives them
  std::vector<int> IndicesDocumento;          // their columns in the query
  Firebird::IAttachment* Att = nullptr;
  Firebird::ITransaction* Tra = nullptr;
  bool TransacaoPropria = false;  // started for the query (else the connection's explicit one)
  Firebird::IStatement* Stmt = nullptr;
  Firebird::IMessageMetadata* Meta = nullptr;
  Firebird::IResultSet* Cursor = nullptr;  // null once the last row was read (or the query failed)
  std::vector<fb::TColuna> Colunas;
  std::vector<int> Destino;  // result column -> dataset column
  std::vector<unsigned char> Buffer;
  std::string SQL;
  uint64_t Numero = 0;        // of the query opened (the end of a transaction names the one it ends)
  bool Interrompida = false;  // the explicit transaction ended before the last row
  size_t Descartadas = 0;     // rows let go before the first one held
  std::vector<std::unique_ptr<TRegistro>> Livres;  // rows let go, reused for the next ones

  ~TLeituraAvanco();
  // Releases the cursor and the statement, and ends the query's own transaction.
  void Encerra(bool prConfirma);
};

struct TDadosDAO {
  explicit TDadosDAO(TDAOFactory* prDAO);
  ~TDadosDAO();

  TDAOFactory* DAO;
  std::shared_ptr<char> Vida = std::make_shared<char>(0);  // expires with the object (journal marks)
  std::vector<TCampoDAO> Campos;
  std::unordered_map<std::string, int, THashNomeCampo, std::equal_to<>> Indice;  // upper-case names
  // Changes (to a number never used before) whenever the columns are defined again: what was read
  // of the columns by their names holds while it stays.
  uint64_t GeracaoCampos = 0;
  TMemoNomesCampos MemoNomes;  // the names asked for, as given (emptied with Indice)
  std::vector<std::unique_ptr<TField>> Fields;
  // The places of a list's columns (SetMoedasCampos) in the columns defined as GeracaoVista of the
  // object (FGeracaoVista; 0: looked up again at the next write): a money column's index, cAusente
  // for a column the object does not have, -2 - index for a column of another kind.
  struct TLugaresLista {
    uint64_t Lista = 0;
    uint64_t GeracaoVista = 0;
    std::vector<int> Lugares;
  };
  std::vector<TLugaresLista> LugaresListas;
  const std::vector<int>& LugaresDaLista(const TListaColunasDAO& prLista);
  bool Estrutura = false;
  std::shared_ptr<const TMetaTabela> Tabela;
  bool TabelaCarregada = false;
  std::vector<std::string> PK;
  bool PKCarregada = false;

  bool Ativo = false;
  bool AbertoExplicito = false;
  std::vector<std::unique_ptr<TRegistro>> Registros;
  std::vector<std::unique_ptr<TRegistro>> Excluidos;
  // Rows let go by an emptying of the object, every value and original null, kept for the rows
  // appended next: a packet of an import empties its objects and fills them again with as many
  // rows (thousands), and a row made anew costs its blocks of values each time. The rows kept hold
  // at most cMaxCelulasLivres cells (values and originals) in all, and never more than the object
  // held at once before, so keeping them raises no peak of memory.
  std::vector<std::unique_ptr<TRegistro>> Livres;
  size_t CelulasLivres = 0;
  static constexpr size_t cMaxCelulasLivres = size_t{1} << 21;
  // Rows are about to be let go: the first of them, emptied, go to Livres.
  void GuardaLivres();
  // A row with no values set (from Livres when there is one), for Append to fill.
  std::unique_ptr<TRegistro> LinhaNova();
  std::vector<size_t> Visao;
  int Pos = -1;
  bool Eof = true;
  bool Bof = true;
  bool VisaoValida = false;
  std::vector<std::string> Ordem;
  uint64_t GeracaoOrdem = 0;  // counts every assignment of Ordem
  // Ordem as ";"-separated text (GetIndexFieldNamesProperty), written for GeracaoOrdem TextoOrdemDe.
  std::string TextoOrdem;
  uint64_t TextoOrdemDe = 0;
  // Ordem was set by a search (SearchKey, SearchKeyPos), not asked for (SetIndexFieldNamesProperty):
  // the search sorts to find by halves, and a new query of the object drops that order, so its rows
  // are walked in the query's own order.
  bool OrdemDaBusca = false;
  // What the edited row (id CopiaId) held when Edit found it, for Post to tell a change and Cancel
  // to put it back: the former value of each column written since (EditAntigos; EditMarcas[i] is
  // EditGeracao once column i is among them), or, after another row changed during the edit, a
  // copy of the whole row (Copia, CopiaInteira). Every change of a row in memory goes through
  // GuardaAntigo first while its object is in edit.
  std::vector<Variant> Copia;
  bool CopiaInteira = false;
  uint64_t CopiaId = 0;
  std::vector<std::pair<int, Variant>> EditAntigos;
  std::vector<uint64_t> EditMarcas;
  uint64_t EditGeracao = 0;
  void IniciaEdicao(const TRegistro& r);
  void GuardaAntigo(const TRegistro& r, int prCampo);
  void CopiaInteiraDoEditado();
  bool MudouDesdeEdicao(const TRegistro& r);
  void DesfazEdicao(TRegistro& r);
  uint64_t ProximoId = 0;

  bool AgregadoImplicito = false;
  // The link to the parent's current row is suspended: every row held is shown.
  bool LigacaoSuspensa = false;
  bool LigacaoResolvida = false;
  std::vector<std::string> Ligacao;
  std::vector<std::string> CamposMestre;
  std::string AssinaturaPai;
  // The parent's link values AssinaturaPai was written from (when it named a parent row), so that
  // the view of a parent row unchanged is known without writing the text again; and the parent's
  // columns of the link, valid while the parent keeps the columns of GeracaoLigacaoPai.
  std::vector<Variant> ValoresAssinados;
  bool AssinaturaDeValores = false;
  std::vector<Variant> ValoresPaiLidos;  // work buffer of SincronizaComPai
  std::vector<int> ColunasLigacaoPai;
  const TDadosDAO* PaiDasColunas = nullptr;
  uint64_t GeracaoLigacaoPai = 0;
  // The columns of parent p that hold the link (ColunasLigacaoPai, -1 for a name p lacks), found by
  // their names once per definition of p's columns; p marks them as columns a child hangs on.
  // Asked for every child at every write of a parent's key: the common case answered here.
  const std::vector<int>& ColunasNoPai(TDadosDAO& p) {
    if (PaiDasColunas == &p && GeracaoLigacaoPai == p.GeracaoCampos && ColunasLigacaoPai.size() == Ligacao.size())
      return ColunasLigacaoPai;
    return AchaColunasNoPai(p);
  }
  const std::vector<int>& AchaColunasNoPai(TDadosDAO& p);
  std::set<std::string> ChavesCarregadas;
  // The rows by the text of their link values, so that a child's view of one parent row reads the
  // rows of that parent only (LinhasDaLigacao): rows [0, IndiceAte) are in it, the last of them
  // with the id IndiceUltimoId (a removed row shifts the others: the index is then built again);
  // rows whose link column changed since the last look are in IndiceMudadas (they go in again under
  // their new values; what the index gives is read through CasaLigacao), and rows with a link value
  // of another kind than integer or text in IndiceAvulsas (always read).
  // The index is a table of chains by the hash of that text, with no block of its own per parent
  // (a packet indexes thousands of parents of a row or two): IndiceHashes[i] is row i's hash,
  // IndiceCabecas[h & (size - 1)] the last row of the chain of its bucket and IndiceAnterior[i]
  // the row before i in its chain (cSemLinha: none; cForaDasCadeias: a row of IndiceAvulsas, in
  // no chain); each chain runs from the last row to the first.
  static constexpr size_t cSemLinha = SIZE_MAX;
  static constexpr size_t cForaDasCadeias = SIZE_MAX - 1;
  std::vector<uint64_t> IndiceHashes;
  std::vector<size_t> IndiceAnterior;
  std::vector<size_t> IndiceCabecas;
  void EncadeiaNoIndice(size_t prLinha, uint64_t prHash);
  void DesencadeiaDoIndice(size_t prLinha);
  std::vector<size_t> IndiceMudadas;
  std::vector<size_t> IndiceAvulsas;
  std::vector<int> IndiceColunas;
  size_t IndiceAte = 0;
  uint64_t IndiceUltimoId = 0;
  // The last view of every row sorted by Ordem (rows [0, OrdenadaAte), the last with the id
  // OrdenadaUltimoId, by the columns OrdenadaColunas; rows of equal values in row order): rows
  // appended since go in by a binary search, and so do the rows of it whose sort column changed in
  // place (OrdenadaMudadas, taken out first), unless too many changed (OrdenadaSuja).
  std::vector<size_t> VisaoOrdenada;
  std::vector<size_t> OrdenadaMudadas;
  std::vector<std::string> OrdenadaOrdem;
  std::vector<int> OrdenadaColunas;
  size_t OrdenadaAte = 0;
  uint64_t OrdenadaUltimoId = 0;
  bool OrdenadaSuja = true;
  // The view as ReconstroiVisao last left it, sorted by Ordem over the columns VisaoColunas, with
  // VisaoLinhas rows held (the last with the id VisaoUltimoId) and VisaoTamanho shown, under the
  // columns of VisaoGeracao; VisaoEmOrdem drops when one of those columns is written in place.
  // While all of it holds, a search needs no new view (VisaoPronta).
  bool VisaoEmOrdem = false;
  std::vector<int> VisaoColunas;
  size_t VisaoLinhas = 0;
  size_t VisaoTamanho = 0;
  uint64_t VisaoUltimoId = 0;
  uint64_t VisaoGeracao = 0;
  bool VisaoPronta() const;
  // What the view was last built for, so that a rebuild asked for the same parent values over the
  // same rows gives back the view as it stands: whether it was filtered by a parent row (and had
  // one), those link values (VisaoValoresPai, by kind and value), and the object's own link
  // columns it filtered by (VisaoFiltro). VisaoIntacta drops when a row of the first VisaoLinhas
  // is written in place in a column of the order or of the filter (rows appended since are
  // looked at one by one).
  bool VisaoIntacta = false;
  // Once VisaoIntacta dropped: the id of the one row so written since (UINT64_MAX: more than one),
  // so that a post of that row alone can still tell the view holds (VisaoSegueAposPost).
  uint64_t VisaoSoMexida = 0;
  bool VisaoFiltrada = false;
  bool VisaoComLinha = false;
  std::vector<Variant> VisaoValoresPai;
  std::vector<int> VisaoFiltro;
  // Ordem's and the links' generations at the build: while both stand, the columns of the order
  // and of the filter are those of the build without looking them up by name again.
  uint64_t VisaoGeracaoOrdem = 0;
  uint64_t VisaoGeracaoLigacoes = 0;
  // The view of the last build still holds for these parent values: Visao becomes its rows followed
  // by the rows appended since that the filter takes, when each comes no earlier in the order than
  // the one shown before it (a stable sort of every row leaves them at the end). False (Visao left
  // for the caller to build anew) otherwise.
  bool VisaoAindaVale(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores);
  // After a post of the current row: the view is put as a rebuild would give it (the row left in
  // its place, or moved to where the order puts it, the other rows as they stand) when nothing but
  // that row changed since the view was built for what it shows now; false (the view left for the
  // caller to drop) otherwise.
  bool VisaoSegueAposPost();

  // The forward-only reading (null: every row of a query is held).
  std::unique_ptr<TLeituraAvanco> Avanco;
  void AbreAvanco(const std::string& prSQL);
  // Reads the next row of the query after the ones held; a row of another document first lets the
  // held ones go. False after the last row.
  bool LeProximaAvanco();
  // Raises the refusal of an operation the forward-only reading cannot answer.
  [[noreturn]] void RecusaAvanco(const std::string& prMotivo, const std::string& prOQue) const;
  void RecusaSeAvanco(const std::string& prOQue) const {
    if (Avanco) RecusaAvanco("só as linhas do documento atual ficam na memória", prOQue);
  }

  std::map<std::string, TComandoPreparado> Comandos;
  uint64_t GeracaoComandos = 0;                 // the connection's GeracaoPreparados they belong to
  TComandoPreparado* UltimaInsercao = nullptr;  // the insert of the last row written (in Comandos)
  // By column (Campos): whether its table column defaults to zero, for GeracaoZeros == GeracaoCampos
  // (empty when none does); ZerosDaTabela() brings it up to date.
  std::vector<char> ZerosPadrao;
  uint64_t GeracaoZeros = 0;
  const std::vector<char>& ZerosDaTabela();
  static constexpr size_t cMaxFormasZeros = 32;
  std::string MascaraGravacao;                  // work buffer of GravaRegistro

  int IndiceCampo(std::string_view prNome) const;
  // The same from the index alone, for a name whose text lives only for the call (the columns of
  // a query's answer): kept in the memo it would only push out the names the code asks for.
  int IndiceCampoNoIndice(std::string_view prNome) const;
  // The columns of a search, parsed once while the columns stay (the few texts last searched by).
  const TCamposBusca& CamposBusca(std::string_view prCampos);
  std::array<TCamposBusca, 8> Buscas;
  size_t ProximaBusca = 0;
  // The columns are about to be defined again: names looked up before no longer hold.
  void CamposMudam();
  // prDaTabela: every column is a column of the object's table (prTabela not needed).
  void DefineCampos(const std::vector<fb::TColuna>& prColunas, const TMetaTabela* prTabela, bool prDaTabela = false);
  // The columns of a query's result, which the object writes to its table.
  void DefineCamposDaConsulta(const std::vector<fb::TColuna>& prColunas);
  // The columns read from the table's description at the first use (asked at every look of a
  // column by its name or handle: the common case answered in the caller).
  void GaranteEstrutura() {
    if (!Estrutura) LeEstrutura();
  }
  void LeEstrutura();
  std::shared_ptr<const TMetaTabela> TabelaGravacao();
  std::vector<std::string> ChavePrimaria();
  std::vector<std::string> ChaveEscrita();

  void ResolveLigacao();
  bool ValoresPai(std::vector<Variant>& prValores, bool& prFiltrar);
  // AssinaturaPai written for these parent values (prFiltrar and prTemLinha as ValoresPai gave them).
  void Assina(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores);
  // The same with the text EscreveAssinatura wrote for them (taken: prTexto is left with the former
  // one's buffer).
  void AssinaComTexto(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores, std::string& prTexto);
  // The text AssinaturaPai takes for these parent values ("*": not filtered, "-": no parent row).
  static void EscreveAssinatura(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores,
                                std::string& prTexto);
  std::string AssinaturaLida;  // work buffer of SincronizaComPai
  void EsqueceAssinatura();
  bool CasaLigacao(const TRegistro& r, const std::vector<Variant>& prValores) const;
  // The same with the link's columns (ColunasDaLigacao) found once by a caller that reads many rows.
  bool CasaLigacao(const TRegistro& r, const std::vector<Variant>& prValores, const std::vector<int>& prColunas) const;
  // The rows whose link columns hold prValores, in their order, through the index; false (nothing
  // found) when a value is of a kind the index does not hold, for the caller to read every row.
  bool LinhasDaLigacao(const std::vector<Variant>& prValores, std::vector<size_t>& prLinhas);
  std::vector<const Variant*> BuscaLigacaoValores;  // work buffers of LinhasDaLigacao
  std::string BuscaLigacaoChave;
  std::string BuscaLigacaoChaveLinha;
  void DescartaIndiceLigacao();
  // The rows of a column by their text, for searches of a text through the rows (AvancaAteTexto):
  // rows [0, Ate) are in it, the last of them with the id UltimoId; a null reads as the empty text,
  // an integer as its digits. A write of the column in a row already in it, the columns defined
  // again or a value of another kind (Avulso: searched row by row) drop it. A few columns at once.
  struct TIndiceTexto {
    int Coluna = -1;
    uint64_t Geracao = 0;
    size_t Ate = 0;
    uint64_t UltimoId = 0;
    bool Avulso = false;
    std::unordered_map<std::string, std::vector<size_t>> Linhas;
  };
  std::array<TIndiceTexto, 3> IndicesTexto;
  size_t ProximoIndiceTexto = 0;
  // The rows holding prTexto in column prColuna, in row order; nullptr when the view is not every
  // row once (a child's view) or the column holds another kind (read every row).
  const std::vector<size_t>* LinhasDoTexto(int prColuna, const std::string& prTexto);
  // The place of row prLinha in the view (-1: not in it), from the view's inverse, built again
  // whenever it no longer points at the row.
  int PosicaoNaVisao(size_t prLinha);
  std::vector<size_t> InversaVisao;
  // Column prCampo (-1: any) of row r (at prLinha, when the caller knows it) changed in place.
  // One look at the column's marks (asked at every write of every column): only a column some
  // child hangs on can change what a child's view was built for, and a column no view or index
  // was built on (most of a line's columns) has nothing to pass on.
  void LigacaoMudou(const TRegistro& r, int prCampo, size_t prLinha = SIZE_MAX) {
    const uint8_t wMarcas = prCampo < 0 ? static_cast<uint8_t>(cVigiada | cDosFilhos)
                            : static_cast<size_t>(prCampo) < MarcasColunas.size() ? MarcasColunas[static_cast<size_t>(prCampo)]
                                                                                  : uint8_t{0};
    if (wMarcas & cDosFilhos) ++EscritasNoLugar;
    if (wMarcas & cVigiada) LigacaoMudouVigiada(r, prCampo, prLinha);
  }
  void LigacaoMudouVigiada(const TRegistro& r, int prCampo, size_t prLinha);
  // The marks of each column. cVigiada: some view or index of the object was built on it (the
  // view's order, the link index, the sorted view, a text index), and a write in place of any
  // other column leaves them all as they are; each list marks its columns where it takes them.
  // cDosFilhos: some child's link was found in it (ColunasNoPai); a child's memo of this object's
  // row (PaiVisto) is only kept once its link's columns were found here, so every column it can
  // depend on is marked by then. The marks only gather, whatever the lists and links hold later,
  // so that they cover every column one was ever built on.
  static constexpr uint8_t cVigiada = 1;
  static constexpr uint8_t cDosFilhos = 2;
  std::vector<uint8_t> MarcasColunas;
  bool Marcada(int prColuna, uint8_t prMarca) const {
    return prColuna >= 0 && static_cast<size_t>(prColuna) < MarcasColunas.size() &&
           (MarcasColunas[static_cast<size_t>(prColuna)] & prMarca) != 0;
  }
  // Counts every change of which objects are whose children and by which columns (a child made,
  // added, removed, its link columns set or resolved), in any object.
  static inline std::atomic<uint64_t> GeracaoLigacoes{1};
  static void LigacoesMudam() { GeracaoLigacoes.fetch_add(1, std::memory_order_relaxed); }
  // Every child's link columns in this object were found (so marked cDosFilhos) by a pass over
  // the children under the links of FilhosMarcadosLigacoes and this object's columns of
  // FilhosMarcadosCampos: while both hold, a column without the mark is no child's link.
  uint64_t FilhosMarcadosLigacoes = 0;
  uint64_t FilhosMarcadosCampos = 0;
  // Column prCampo is no child's link: a pass found every child's link columns here, with no child,
  // link or definition of the columns changed since, and none of them in this column. A change of
  // its value has nothing to pass on to the children.
  bool NenhumFilhoNaColuna(int prCampo) const {
    return FilhosMarcadosLigacoes == GeracaoLigacoes.load(std::memory_order_relaxed) &&
           FilhosMarcadosCampos == GeracaoCampos && !Marcada(prCampo, cDosFilhos);
  }
  // The current row of the object in edit when no child hangs on its column prCampo: a value goes
  // into that cell as into a row with no children (nullptr otherwise).
  TRegistro* EditadoSemFilhoNaColuna(int prCampo);
  void Marca(int prColuna, uint8_t prMarca) {
    if (prColuna < 0) return;
    if (static_cast<size_t>(prColuna) >= MarcasColunas.size()) MarcasColunas.resize(static_cast<size_t>(prColuna) + 1, 0);
    MarcasColunas[static_cast<size_t>(prColuna)] |= prMarca;
  }
  void Vigia(int prColuna) { Marca(prColuna, cVigiada); }
  void Vigia(const std::vector<int>& prColunas) {
    for (int c : prColunas) Vigia(c);
  }
  static bool ChaveLigacao(const std::vector<const Variant*>& prValores, std::string& prChave);
  void SincronizaComPai();
  // Writes in place into the rows held of a column a child hangs on (LigacaoMudou), an edit undone
  // or rows let go, numbered from a start no other object has: with the id of the parent's current
  // row (ids are never given twice by one object), what tells a child that the parent row its view
  // was built for, and its link values, are as the child last checked them, without reading the
  // values. A move of the parent's
  // position, a view of it rebuilt, rows appended, removed or read again all change the row the
  // parent shows, so they need no count of their own.
  uint64_t EscritasNoLugar;
  // The parent as this child last found it as signed (PaiComoAssinado): the object, the id of its
  // current row and its count of writes then (PaiVisto null: nothing known).
  const TDadosDAO* PaiVisto = nullptr;
  uint64_t IdPaiVisto = 0;
  uint64_t EscritasPaiVistas = 0;
  // The parent shows the row and values this child's view was last checked against.
  bool PaiComoVisto() const {
    if (!PaiVisto || !VisaoValida || !AssinaturaDeValores || !LigacaoResolvida || LigacaoSuspensa) return false;
    const TDAOFactory* wPai = DAO->FParent;
    if (!wPai) return false;
    const TDadosDAO& p = *wPai->FDados;
    if (&p != PaiVisto || p.EscritasNoLugar != EscritasPaiVistas || !p.Ativo || p.GeracaoCampos != GeracaoLigacaoPai)
      return false;
    if (p.Pos < 0 || static_cast<size_t>(p.Pos) >= p.Visao.size()) return false;
    const size_t wLinha = p.Visao[static_cast<size_t>(p.Pos)];
    return wLinha < p.Registros.size() && p.Registros[wLinha]->Id == IdPaiVisto;
  }
  // Records the parent as it is now (PaiComoAssinado just answered yes).
  void LembraPai();
  // The same when the parent's current row holds the values signed (after a view built for them).
  void LembraPaiSeAssinado();
  // The parent's current row holds the link values the view was built for (read in place; the
  // first test of SincronizaComPai, without copying the values).
  bool PaiComoAssinado() const;
  void CarregaFilhos(const std::vector<Variant>& prValores);
  void ReconstroiVisao(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores);
  void ReconstroiVisaoSimples();
  // The view as it must be seen now: a child's follows its parent's current row, another's is
  // rebuilt when it no longer holds (asked at every field read: the commonest case, a valid view
  // of an object without a parent, answered here in the caller; a child's look at its parent and
  // any rebuild in AtualizaVisaoSeMudou).
  void AtualizaVisao() {
    if (VisaoValida && !DAO->FParent) return;
    AtualizaVisaoSeMudou();
  }
  void AtualizaVisaoSeMudou();
  void OrdenaVisao();
  // The columns of Ordem, found once per order and definition of the columns (a view rebuilt per
  // parent row asks for them again and again); valid until the next call.
  const std::vector<int>& ColunasOrdem() const;
  mutable std::vector<std::string> ColunasOrdemDe;
  mutable std::vector<int> ColunasOrdemIndices;
  mutable uint64_t ColunasOrdemGeracao = 0;
  // The columns of Ligacao in its order (-1 for a name the object lacks), kept the same way.
  const std::vector<int>& ColunasDaLigacao() const;
  mutable std::vector<std::string> ColunasLigacaoDe;
  mutable std::vector<int> ColunasLigacaoIndices;
  mutable uint64_t ColunasLigacaoGeracao = 0;
  bool AntesNaOrdem(const std::vector<int>& prColunas, size_t x, size_t y) const;
  // The view of every row from the last sorted one and the rows appended since; false when it
  // cannot be (the caller sorts every row).
  bool AcrescentaVisaoOrdenada();
  void GuardaVisaoOrdenada();
  // The row at the current position of the view as it stands (nullptr: none), and the current
  // row's cell of column prIndex in place after the view is brought up to date (nullptr without a
  // row): asked at every read and write of a cell, answered in the caller.
  TRegistro* RegistroAtual() {
    if (Pos < 0 || static_cast<size_t>(Pos) >= Visao.size()) return nullptr;
    return Registros[Visao[static_cast<size_t>(Pos)]].get();
  }
  const Variant* CelulaAtual(int prIndex) {
    AtualizaVisao();
    TRegistro* r = RegistroAtual();
    return r ? &r->Valores[static_cast<size_t>(prIndex)] : nullptr;
  }

  static std::string LiteralSQL(const Variant& v);
  void CarregaConsulta(const std::string& prSQL, bool prSubstitui);
  Variant Normaliza(int prIndex, const Variant& v);

  TComandoPreparado& Prepara(const std::string& prChave, const std::string& prSQL);
  // Executes c with the values pointed at, one for each parameter.
  void Executa(TComandoPreparado& c, const std::vector<const Variant*>& prValores);
  // Executes an insert with the values of the row's columns its Posicoes name.
  void ExecutaLinha(TComandoPreparado& c, const std::vector<Variant>& prValores);
  // Lets the statements go when they were prepared under another connection, opening or structure.
  void ValidaComandos();
  void LiberaComandos();
  const std::string& NomeTabelaEscrita();
  void GravaRegistro(TRegistro& r);
  bool GravaComoAtualizacao(TRegistro& r);
  void ExcluiRegistroBanco(const TRegistro& r);
  void GravaPendentes(const std::vector<Variant>* prFiltro);
  void GravaPendentesSe(const std::function<bool(const TRegistro&)>& prFiltro);
  void GravaExcluidosSe(const std::function<bool(const TRegistro&)>& prFiltro);
  // Writes one pending row and its children, and marks it written.
  void GravaLinhaPendente(TRegistro& r);
  bool AguardaConfirmacaoPai() const;
  std::map<std::string, Variant> ValoresPorNome(const std::vector<Variant>& prValores) const;
  void ExcluiFilhosEncenados(const std::map<std::string, Variant>& prChave, const Variant& prSessao, bool prNoBanco);
  // prRaizSubstitui: the session table of the staged documents of this confirmation that replace
  // stored ones (BDEDITCHAVE), whose children take the replaced document's key; empty for none.
  void ConfirmaSessao(const std::string& prCondicaoPai, int prNivel, const std::string& prRaizSubstitui = "");
  void GravaFilhos(const TRegistro& r);
  bool TemPendentes() const;
  bool GravacaoAdiada();
  void NumeraOrdem(TRegistro& r);
  void PropagaLigacao(int prCampo, const Variant& prAntigo, const Variant& prNovo);
  void PropagaLigacaoRegistro(size_t prLinha, int prCampo, const Variant& prAntigo, const Variant& prNovo);
};

}  // namespace escrita
