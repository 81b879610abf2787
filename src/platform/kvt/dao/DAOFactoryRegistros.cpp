// Data-access objects: table metadata, the columns and rows an object holds, the link to its parent,
// the shown view, fields and their values, navigation and row editing in memory.

#include "platform/kvt/dao/DAOFactory.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <map>
#include <mutex>
#include <utility>
#include <unordered_map>
#include <unordered_set>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace Firebird;

namespace escrita {

// ============================================================================================
// Table metadata (kept for each opening of a database)
// ============================================================================================

namespace dao {

std::string Maiusc(std::string_view prTexto) {
  std::string w(prTexto);
  for (char& c : w)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return w;
}

std::string TrimStr(std::string_view prTexto) {
  size_t i = 0, j = prTexto.size();
  while (i < j && (prTexto[i] == ' ' || prTexto[i] == '\t' || prTexto[i] == '\r' || prTexto[i] == '\n')) ++i;
  while (j > i && (prTexto[j - 1] == ' ' || prTexto[j - 1] == '\t' || prTexto[j - 1] == '\r' || prTexto[j - 1] == '\n'))
    --j;
  return std::string(prTexto.substr(i, j - i));
}

std::vector<std::string> SeparaCampos(const std::string& prCampos) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i <= prCampos.size()) {
    size_t j = prCampos.find(';', i);
    if (j == std::string::npos) j = prCampos.size();
    std::string c = TrimStr(std::string_view(prCampos).substr(i, j - i));
    if (!c.empty()) w.push_back(Maiusc(c));
    i = j + 1;
  }
  return w;
}

}  // namespace dao

using dao::Maiusc;
using dao::SeparaCampos;
using dao::TrimStr;

namespace {

std::mutex GTravaMeta;

TFieldType TipoDoCampo(const fb::TColuna& c) {
  switch (c.Tipo) {
    case SQL_VARYING:
    case SQL_TEXT:
      return ftString;
    case SQL_SHORT:
      return c.Escala == 0 ? ftSmallint : (c.Escala >= -4 ? ftCurrency : ftFloat);
    case SQL_LONG:
      return c.Escala == 0 ? ftInteger : (c.Escala >= -4 ? ftCurrency : ftFloat);
    case SQL_INT64:
      return c.Escala == 0 ? ftLargeint : (c.Escala >= -4 ? ftCurrency : ftFloat);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return ftFloat;
    case SQL_TYPE_DATE:
      return ftDate;
    case SQL_TYPE_TIME:
      return ftTime;
    case SQL_TIMESTAMP:
      return ftDateTime;
    case SQL_BOOLEAN:
      return ftBoolean;
    case SQL_BLOB:
      return c.SubTipo == 1 ? ftMemo : ftBlob;
    default:
      return ftUnknown;
  }
}

// Whether the text holds nothing but blanks (without a copy of it).
bool TextoEmBranco(const std::string& s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

}  // namespace

namespace DAOFactoryRegistros_ {

// What one opening of a database told of its tables, for one structure of it: each table asked
// for, described (its columns and the columns of its primary key) when first asked for, and the
// tables asked for that were not there. Another opening (another database, the same file copied
// again, a schema another program changed) starts from nothing, and so does the same opening
// after a statement of its own changed the structure (CREATE, ALTER, DROP, RECREATE): both change
// the connection's generation of prepared statements.
struct TCatalogoAbertura {
  uint64_t Abertura = 0;  // the connection's GeracaoPreparados
  std::unordered_set<std::string> Ausentes;
  std::unordered_map<std::string, std::shared_ptr<const TMetaTabela>> Descritas;
  // The keys of tables asked for their key only (a parent's, for the link of its children).
  std::unordered_map<std::string, std::vector<std::string>> SoChaves;
  // The result's columns of queries that answer no row, by their text (a few hundred at most: the
  // structures the managers of a run open).
  std::unordered_map<std::string, std::vector<fb::TColuna>> Estruturas;
};
constexpr size_t cMaxEstruturas = 1024;

// The last openings (and structures) asked about (under GTravaMeta), the latest last.
std::vector<std::unique_ptr<TCatalogoAbertura>> GCatalogos;
constexpr size_t cMaxCatalogos = 8;

TCatalogoAbertura& CatalogoDa(uint64_t prAbertura) {
  for (auto it = GCatalogos.rbegin(); it != GCatalogos.rend(); ++it)
    if ((*it)->Abertura == prAbertura) return **it;
  if (GCatalogos.size() >= cMaxCatalogos) GCatalogos.erase(GCatalogos.begin());
  GCatalogos.push_back(std::make_unique<TCatalogoAbertura>());
  GCatalogos.back()->Abertura = prAbertura;
  return *GCatalogos.back();
}

// The table in the catalogue, with the columns of its primary key in their order (none for a
// table without one): false when there is no such table or view. One look-up of the table alone:
// a run touches a few dozen tables, and the whole catalogue's keys (over a thousand tables) read at
// once cost the first run of a connection more than all its look-ups.
bool LeTabela(TConexaoBanco& prCon, const std::string& prFisico, std::vector<std::string>& prChave) {
  const auto wLinhas = prCon.ConsultaRepetida(
      "SELECT s.RDB$FIELD_NAME FROM RDB$RELATIONS r LEFT JOIN RDB$RELATION_CONSTRAINTS c ON c.RDB$RELATION_NAME = "
      "r.RDB$RELATION_NAME AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' LEFT JOIN RDB$INDEX_SEGMENTS s ON "
      "s.RDB$INDEX_NAME = c.RDB$INDEX_NAME WHERE r.RDB$RELATION_NAME = ? ORDER BY s.RDB$FIELD_POSITION",
      {Variant(prFisico)});
  if (wLinhas.empty()) return false;
  prChave.clear();
  for (const auto& l : wLinhas)
    if (!l[0].IsNull()) prChave.push_back(TrimStr(l[0].AsString()));
  return true;
}

// Whether a column's default text is the number zero ("DEFAULT 0", "DEFAULT 0.00").
bool PadraoEZero(std::string prTexto) {
  prTexto = Maiusc(TrimStr(prTexto));
  if (prTexto.rfind("DEFAULT", 0) == 0) prTexto = TrimStr(prTexto.substr(7));
  if (!prTexto.empty() && (prTexto[0] == '+' || prTexto[0] == '-')) prTexto.erase(0, 1);
  bool wDigito = false;
  for (size_t i = 0; i < prTexto.size(); ++i) {
    if (prTexto[i] == '0') {
      wDigito = true;
    } else if (prTexto[i] != '.' || prTexto.find('.', i + 1) != std::string::npos) {
      return false;
    }
  }
  return wDigito;
}

// The amount columns (scaled numbers) of a session table (logical name "TMP_" + table + "_TEMP")
// whose default is zero, as the schema's zeros directive gives them, by their position in prColunas;
// empty for any other table or when none is. A session column of another kind with a default of its
// own (an integer code defaulting to 0) is not one of them: a null left out of its insert still
// takes that default.
std::vector<char> ColunasPadraoZero(TConexaoBanco& prCon, const std::string& prTabela, const std::string& prFisico,
                                    const std::vector<fb::TColuna>& prColunas) {
  const std::string wLogico = Maiusc(prTabela);
  if (wLogico.size() <= 9 || wLogico.rfind("TMP_", 0) != 0 || wLogico.compare(wLogico.size() - 5, 5, "_TEMP") != 0)
    return {};
  const auto wLinhas = prCon.ConsultaRepetida(
      "SELECT rf.RDB$FIELD_NAME, CAST(rf.RDB$DEFAULT_SOURCE AS VARCHAR(200)) FROM RDB$RELATION_FIELDS rf WHERE "
      "rf.RDB$RELATION_NAME = ? AND rf.RDB$DEFAULT_SOURCE IS NOT NULL",
      {Variant(prFisico)});
  std::vector<char> wZeros;
  for (const auto& l : wLinhas) {
    if (l[1].IsNull() || !PadraoEZero(l[1].AsString())) continue;
    const std::string wNome = TrimStr(l[0].AsString());
    for (size_t i = 0; i < prColunas.size(); ++i)
      if (prColunas[i].Nome == wNome && prColunas[i].Escala < 0) {
        wZeros.resize(prColunas.size(), 0);
        wZeros[i] = 1;
      }
  }
  return wZeros;
}

std::vector<fb::TColuna> DescreveTabela(TConexaoBanco& prCon, const std::string& prFisico) {
  std::vector<fb::TColuna> wColunas;
  IAttachment* wAtt = prCon.Attachment();
  std::string wSQL = "SELECT * FROM " + prFisico;
  auto wDescreve = [&](ITransaction* prTra) {
    fb::TStatus wSt;
    IStatement* wStmt = nullptr;
    IMessageMetadata* wOut = nullptr;
    try {
      wStmt = wAtt->prepare(wSt.Get(), prTra, 0, wSQL.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
      wOut = wStmt->getOutputMetadata(wSt.Get());
      wColunas = fb::DescreveMensagem(wOut);
      wOut->release();
      wStmt->free(wSt.Get());
    } catch (const FbException& e) {
      if (wOut) wOut->release();
      if (wStmt) wStmt->release();
      fb::RelancaErro(e, wSQL);
    }
  };
  // Only read: outside a transaction in a read-only one (its end writes nothing).
  if (prCon.TentaSoLeitura(wDescreve)) return wColunas;
  TEscopoTransacao wEscopo(prCon);
  wDescreve(prCon.TransacaoAberta());
  wEscopo.Commit();
  return wColunas;
}

}  // namespace DAOFactoryRegistros_

std::shared_ptr<const TMetaTabela> MetaTabela(TConexaoBanco& prCon, const std::string& prTabela) {
  using namespace DAOFactoryRegistros_;
  const std::string wFisico = NomeFisico(prTabela);
  const uint64_t wAbertura = prCon.GeracaoPreparados();
  std::lock_guard<std::mutex> wTrava(GTravaMeta);
  TCatalogoAbertura& c = CatalogoDa(wAbertura);
  if (auto it = c.Descritas.find(wFisico); it != c.Descritas.end()) return it->second;
  if (c.Ausentes.count(wFisico)) return nullptr;
  auto wMeta = std::make_shared<TMetaTabela>();
  if (auto it = c.SoChaves.find(wFisico); it != c.SoChaves.end()) {
    wMeta->PK = std::move(it->second);
    c.SoChaves.erase(it);
  } else if (!LeTabela(prCon, wFisico, wMeta->PK)) {
    c.Ausentes.insert(wFisico);
    return nullptr;
  }
  wMeta->Nome = wFisico;
  wMeta->Colunas = DescreveTabela(prCon, wFisico);
  wMeta->PadraoZero = ColunasPadraoZero(prCon, prTabela, wFisico, wMeta->Colunas);
  c.Descritas[wFisico] = wMeta;
  return wMeta;
}

std::vector<std::string> ChaveDaTabela(TConexaoBanco& prCon, const std::string& prTabela) {
  using namespace DAOFactoryRegistros_;
  const std::string wFisico = NomeFisico(prTabela);
  const uint64_t wAbertura = prCon.GeracaoPreparados();
  std::lock_guard<std::mutex> wTrava(GTravaMeta);
  TCatalogoAbertura& c = CatalogoDa(wAbertura);
  if (auto it = c.Descritas.find(wFisico); it != c.Descritas.end()) return it->second->PK;
  if (c.Ausentes.count(wFisico)) return {};
  if (auto it = c.SoChaves.find(wFisico); it != c.SoChaves.end()) return it->second;
  std::vector<std::string> wPK;
  if (!LeTabela(prCon, wFisico, wPK)) {
    c.Ausentes.insert(wFisico);
    return {};
  }
  c.SoChaves[wFisico] = wPK;
  return wPK;
}

bool EstruturaDaConsulta(TConexaoBanco& prCon, const std::string& prSQL, std::vector<fb::TColuna>& prColunas) {
  using namespace DAOFactoryRegistros_;
  const uint64_t wAbertura = prCon.GeracaoPreparados();
  std::lock_guard<std::mutex> wTrava(GTravaMeta);
  const TCatalogoAbertura& c = CatalogoDa(wAbertura);
  const auto it = c.Estruturas.find(prSQL);
  if (it == c.Estruturas.end()) return false;
  prColunas = it->second;
  return true;
}

void GuardaEstruturaDaConsulta(TConexaoBanco& prCon, const std::string& prSQL, const std::vector<fb::TColuna>& prColunas) {
  using namespace DAOFactoryRegistros_;
  const uint64_t wAbertura = prCon.GeracaoPreparados();
  std::lock_guard<std::mutex> wTrava(GTravaMeta);
  TCatalogoAbertura& c = CatalogoDa(wAbertura);
  if (c.Estruturas.size() >= cMaxEstruturas) c.Estruturas.clear();
  c.Estruturas[prSQL] = prColunas;
}

void LimpaCacheMetadados() {
  std::lock_guard<std::mutex> w(GTravaMeta);
  DAOFactoryRegistros_::GCatalogos.clear();
}

// ============================================================================================
// TDadosDAO: rows, view, statements
// ============================================================================================

namespace DAOFactoryRegistros_ {
// The starts of the counts of writes in place, one per object, 2^32 apart: two objects (one freed,
// another made where it was) never show the same count.
std::atomic<uint64_t> gInicioEscritas{0};
}  // namespace DAOFactoryRegistros_

TDadosDAO::TDadosDAO(TDAOFactory* prDAO)
    : DAO(prDAO),
      EscritasNoLugar(DAOFactoryRegistros_::gInicioEscritas.fetch_add(uint64_t{1} << 32, std::memory_order_relaxed)) {}

TDadosDAO::~TDadosDAO() { LiberaComandos(); }

void TDadosDAO::LiberaComandos() {
  for (auto& [k, c] : Comandos) c.Libera();
  Comandos.clear();
  UltimaInsercao = nullptr;
}

void TComandoPreparado::Libera() {
  if (Meta) {
    Meta->release();
    Meta = nullptr;
  }
  if (Stmt) {
    try {
      fb::TStatus wSt;
      Stmt->free(wSt.Get());
    } catch (const FbException&) {
      Stmt->release();
    }
    Stmt = nullptr;
  }
}

const Variant TRegistro::cOriginalNulo;

void TDadosDAO::GuardaLivres() {
  for (auto& r : Registros) {
    if (!r) continue;
    const size_t wCelulas = r->Valores.capacity() + r->Originais.capacity();
    if (CelulasLivres + wCelulas > cMaxCelulasLivres) break;
    CelulasLivres += wCelulas;
    ++EscritasNoLugar;
    // Most cells of a row let go are null already: only the others are emptied. Its originals are
    // emptied the same way and kept, as many nulls as the row appended next takes (Append).
    for (Variant& v : r->Valores) v.Esvazia();
    for (Variant& v : r->Originais) v.Esvazia();
    r->Estado = erGravado;
    r->Pendente = false;
    Livres.push_back(std::move(r));
  }
}

std::unique_ptr<TRegistro> TDadosDAO::LinhaNova() {
  if (Livres.empty()) return std::make_unique<TRegistro>();
  std::unique_ptr<TRegistro> r = std::move(Livres.back());
  Livres.pop_back();
  const size_t wCelulas = r->Valores.capacity() + r->Originais.capacity();
  CelulasLivres = CelulasLivres > wCelulas ? CelulasLivres - wCelulas : 0;
  return r;
}

int TDadosDAO::IndiceCampo(std::string_view prNome) const {
  if (int i; MemoNomes.Procura(prNome, i)) return i;
  const int i = IndiceCampoNoIndice(prNome);
  MemoNomes.Guarda(prNome, i);
  return i;
}

int TDadosDAO::IndiceCampoNoIndice(std::string_view prNome) const {
  // Names are nearly always written in upper case: only others are copied to be upper-cased.
  bool wMaiuscula = std::none_of(prNome.begin(), prNome.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  auto it = wMaiuscula ? Indice.find(prNome) : Indice.find(Maiusc(prNome));
  return it == Indice.end() ? -1 : it->second;
}

const TCamposBusca& TDadosDAO::CamposBusca(std::string_view prCampos) {
  for (const TCamposBusca& b : Buscas)
    if (b.Usada && b.Geracao == GeracaoCampos && b.Texto == prCampos) return b;
  TCamposBusca& b = Buscas[ProximaBusca];
  ProximaBusca = (ProximaBusca + 1) % Buscas.size();
  b.Texto.assign(prCampos);
  b.Geracao = GeracaoCampos;
  b.Usada = true;
  b.Nomes = SeparaCampos(b.Texto);
  b.Indices.clear();
  for (const std::string& c : b.Nomes) b.Indices.push_back(IndiceCampo(c));
  return b;
}

void TDadosDAO::CamposMudam() {
  // One numbering for every object, so that a number names one definition of one object's columns.
  static std::atomic<uint64_t> GGeracoes{0};
  MemoNomes.Limpa();
  GeracaoCampos = ++GGeracoes;
  DAO->FGeracaoVista = 0;
  DAO->FCamposVistos = nullptr;
}

void TDadosDAO::DefineCampos(const std::vector<fb::TColuna>& prColunas, const TMetaTabela* prTabela, bool prDaTabela) {
  Campos.clear();
  Indice.clear();
  CamposMudam();
  Fields.clear();
  for (const auto& c : prColunas) {
    TCampoDAO w;
    w.Nome = c.Nome;
    w.Coluna = c;
    w.Tipo = TipoDoCampo(c);
    w.Caracteres = c.Caracteres;
    w.Gravavel = prDaTabela;
    if (prTabela && !prDaTabela) {
      for (const auto& t : prTabela->Colunas)
        if (t.Nome == c.Nome) {
          w.Gravavel = true;
          w.Caracteres = t.Caracteres;
          break;
        }
    }
    std::string wChave = Maiusc(c.Nome);
    if (Indice.count(wChave)) continue;  // a repeated column name keeps its first occurrence
    Indice[wChave] = static_cast<int>(Campos.size());
    Campos.push_back(std::move(w));
  }
  for (int i = 0; i < static_cast<int>(Campos.size()); ++i) Fields.push_back(std::make_unique<TField>(DAO, i));
  Estrutura = true;
  DAO->FGeracaoVista = GeracaoCampos;
  DAO->FCamposVistos = Fields.data();
  LiberaComandos();
}

// A result whose every column is a column of the object's own table under its own name (no
// expression, no renamed column, no union: those name no table) says by itself what the table's
// description would: each is in the table, with the table's size. The table is then described
// when the object first writes, not at every query of a table a run only reads. Any other result
// is matched with the description.
void TDadosDAO::DefineCamposDaConsulta(const std::vector<fb::TColuna>& prColunas) {
  if (!TabelaCarregada && !prColunas.empty()) {
    const std::string wFisico = NomeFisico(DAO->FTableName);
    if (std::all_of(prColunas.begin(), prColunas.end(),
                    [&](const fb::TColuna& c) { return c.DaRelacao && c.Relacao == wFisico; })) {
      DefineCampos(prColunas, nullptr, true);
      return;
    }
  }
  auto wTabela = TabelaGravacao();
  DefineCampos(prColunas, wTabela.get());
}

void TDadosDAO::LeEstrutura() {
  auto wMeta = MetaTabela(DAO->Conexao(), DAO->FTableName);
  Tabela = wMeta;
  if (!wMeta) return;
  DefineCampos(wMeta->Colunas, wMeta.get());
  Estrutura = true;
}

std::shared_ptr<const TMetaTabela> TDadosDAO::TabelaGravacao() {
  if (!TabelaCarregada) {
    Tabela = MetaTabela(DAO->Conexao(), DAO->FTableName);
    TabelaCarregada = true;
  }
  return Tabela;
}

std::vector<std::string> TDadosDAO::ChavePrimaria() {
  if (!PKCarregada) {
    PK = ChaveDaTabela(DAO->Conexao(), DAO->FTableNamePhysicist);
    PKCarregada = true;
  }
  return PK;
}

// The columns that find a written row: in a session table the session comes first, so that an update
// or a deletion of a staged row never reaches the same key staged by another session.
std::vector<std::string> TDadosDAO::ChaveEscrita() {
  std::vector<std::string> w;
  auto wPK = ChavePrimaria();
  if (wPK.empty()) return w;
  if (DAO->FHugeFileForTpIntegracao && IndiceCampo("BDSESSAO") >= 0) w.push_back("BDSESSAO");
  for (const auto& c : wPK)
    if (c != "BDSESSAO") w.push_back(c);
  return w;
}

// ---- parent link ----------------------------------------------------------------------------

void TDadosDAO::ResolveLigacao() {
  if (LigacaoResolvida) return;
  LigacaoResolvida = true;
  LigacoesMudam();
  Ligacao.clear();
  PaiDasColunas = nullptr;  // the parent's columns of the link are looked up again
  PaiVisto = nullptr;
  TDAOFactory* wPai = DAO->FParent;
  if (!wPai) return;
  GaranteEstrutura();
  if (!CamposMestre.empty()) {
    Ligacao = CamposMestre;
  } else {
    auto wPK = wPai->FDados->ChavePrimaria();
    std::vector<std::string> wComuns;
    for (const auto& c : wPK)
      if (IndiceCampo(c) >= 0) wComuns.push_back(c);
    // Implicit children (by ownership) hang on the parent only when they carry its whole key.
    if (AgregadoImplicito && wComuns.size() != wPK.size()) wComuns.clear();
    Ligacao = wComuns;
  }
  if (Ligacao.empty() && AgregadoImplicito) {
    // Not a child of its owner after all.
    auto& v = wPai->FAggregateDAO;
    v.erase(std::remove(v.begin(), v.end(), DAO), v.end());
    DAO->FParent = nullptr;
  }
}

// The parent's values of the link columns for its current row; false when the parent has no row.
bool TDadosDAO::ValoresPai(std::vector<Variant>& prValores, bool& prFiltrar) {
  prFiltrar = false;
  // A closed object that holds no rows, under a parent not open, reads empty whatever its link:
  // the link (and the descriptions of both tables it needs) waits for a read that can use it.
  if (!LigacaoResolvida && !Ativo && Registros.empty() && DAO->FParent && !DAO->FParent->FDados->Ativo) return true;
  ResolveLigacao();
  TDAOFactory* wPai = DAO->FParent;
  if (!wPai || Ligacao.empty() || LigacaoSuspensa) return true;
  TDadosDAO& p = *wPai->FDados;
  if (!p.Ativo) return true;  // unopened parent: no filter
  prFiltrar = true;
  TRegistro* r = p.RegistroAtual();
  if (!r) return false;
  const std::vector<int>& wColunas = ColunasNoPai(p);
  prValores.resize(wColunas.size());
  for (size_t k = 0; k < wColunas.size(); ++k) {
    const int i = wColunas[k];
    prValores[k] = i >= 0 ? r->Valores[i] : Variant();
  }
  return true;
}

const std::vector<int>& TDadosDAO::AchaColunasNoPai(TDadosDAO& p) {
  PaiVisto = nullptr;
  ColunasLigacaoPai.clear();
  for (const auto& c : Ligacao) {
    const int i = p.IndiceCampo(c);
    ColunasLigacaoPai.push_back(i);
    p.Marca(i, cDosFilhos);
  }
  PaiDasColunas = &p;
  GeracaoLigacaoPai = p.GeracaoCampos;
  return ColunasLigacaoPai;
}

void TDadosDAO::Assina(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores) {
  std::string w;
  EscreveAssinatura(prFiltrar, prTemLinha, prValores, w);
  AssinaComTexto(prFiltrar, prTemLinha, prValores, w);
}

void TDadosDAO::AssinaComTexto(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores, std::string& prTexto) {
  PaiVisto = nullptr;
  AssinaturaDeValores = prFiltrar && prTemLinha;
  AssinaturaPai.swap(prTexto);
  if (AssinaturaDeValores) ValoresAssinados = prValores;
}

void TDadosDAO::EscreveAssinatura(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores,
                                  std::string& prTexto) {
  if (!prFiltrar) prTexto.assign(1, '*');
  else if (!prTemLinha) prTexto.assign(1, '-');
  else EscreveAssinaturaValores(prValores, prTexto);
}

void TDadosDAO::EsqueceAssinatura() {
  PaiVisto = nullptr;
  AssinaturaPai.clear();
  AssinaturaDeValores = false;
}

std::string AssinaturaValores(const std::vector<Variant>& prValores) {
  std::string w;
  EscreveAssinaturaValores(prValores, w);
  return w;
}

void EscreveAssinaturaValores(const std::vector<Variant>& prValores, std::string& prTexto) {
  prTexto.clear();
  for (const auto& v : prValores) {
    // An integer's digits and a text written in place (the text AsString gives), the other kinds
    // through AsString.
    if (v.IsNull()) {
      prTexto += '\x01';
    } else if (const int64_t* i = v.InteiroPtr()) {
      char wDigitos[24];
      prTexto.append(wDigitos, std::to_chars(wDigitos, wDigitos + sizeof wDigitos, *i).ptr);
    } else if (const std::string* t = v.TextPtr()) {
      prTexto += *t;
    } else {
      prTexto += v.AsString();
    }
    prTexto += '\x02';
  }
}

bool TDadosDAO::CasaLigacao(const TRegistro& r, const std::vector<Variant>& prValores) const {
  return CasaLigacao(r, prValores, ColunasDaLigacao());
}

bool TDadosDAO::CasaLigacao(const TRegistro& r, const std::vector<Variant>& prValores,
                            const std::vector<int>& prColunas) const {
  for (size_t k = 0; k < prColunas.size(); ++k) {
    const int i = prColunas[k];
    if (i < 0) continue;
    // Two integers (the links nearly always) compare in place.
    if (const int64_t *a = r.Valores[i].InteiroPtr(), *b = prValores[k].InteiroPtr(); a && b) {
      if (*a != *b) return false;
      continue;
    }
    if (!(r.Valores[i] == prValores[k])) {
      // numbers of different kinds compare by value
      if (r.Valores[i].IsNull() || prValores[k].IsNull()) return false;
      if (r.Valores[i].AsString() != prValores[k].AsString()) return false;
    }
  }
  return true;
}

namespace DAOFactoryRegistros_ {
// The same kind and the same value: then both give the same text (a value equal across kinds, as
// 1 and 1,00, may not).
bool MesmosValores(const std::vector<Variant>& a, const std::vector<Variant>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k].VarType() != b[k].VarType() || !(a[k] == b[k])) return false;
  return true;
}
}  // namespace DAOFactoryRegistros_

bool TDadosDAO::PaiComoAssinado() const {
  if (!VisaoValida || !AssinaturaDeValores || !LigacaoResolvida) return false;
  const TDAOFactory* wPai = DAO->FParent;
  if (!wPai || Ligacao.empty() || LigacaoSuspensa) return false;
  TDadosDAO& p = *wPai->FDados;
  if (!p.Ativo) return false;
  const TRegistro* r = p.RegistroAtual();
  if (!r || PaiDasColunas != &p || GeracaoLigacaoPai != p.GeracaoCampos || ColunasLigacaoPai.size() != Ligacao.size() ||
      ValoresAssinados.size() != ColunasLigacaoPai.size())
    return false;
  static const Variant cNulo;
  for (size_t k = 0; k < ColunasLigacaoPai.size(); ++k) {
    const int i = ColunasLigacaoPai[k];
    const Variant& v = i >= 0 ? r->Valores[i] : cNulo;
    const Variant& a = ValoresAssinados[k];
    if (v.VarType() != a.VarType() || !(v == a)) return false;
  }
  return true;
}

void TDadosDAO::LembraPai() {
  const TDadosDAO& p = *DAO->FParent->FDados;
  PaiVisto = &p;
  IdPaiVisto = p.Registros[p.Visao[static_cast<size_t>(p.Pos)]]->Id;
  EscritasPaiVistas = p.EscritasNoLugar;
}

void TDadosDAO::LembraPaiSeAssinado() {
  if (DAO->FParent && PaiComoAssinado()) LembraPai();
}

void TDadosDAO::SincronizaComPai() {
  if (!DAO->FParent) return;
  if (PaiComoVisto()) return;
  if (PaiComoAssinado()) {
    LembraPai();
    return;
  }
  PaiVisto = nullptr;
  std::vector<Variant>& wValores = ValoresPaiLidos;
  bool wFiltrar = false;
  bool wTemLinha = ValoresPai(wValores, wFiltrar);
  if (!DAO->FParent) return;  // link resolved as "not a child"
  // Read at every field read: the parent row seen last, with the same link values, keeps the view
  // without writing their text.
  if (VisaoValida && wFiltrar && wTemLinha && AssinaturaDeValores &&
      DAOFactoryRegistros_::MesmosValores(wValores, ValoresAssinados)) {
    LembraPaiSeAssinado();
    return;
  }
  std::string& wAssinatura = AssinaturaLida;
  EscreveAssinatura(wFiltrar, wTemLinha, wValores, wAssinatura);
  if (VisaoValida && wAssinatura == AssinaturaPai) {
    if (wFiltrar && wTemLinha) ValoresAssinados = wValores, AssinaturaDeValores = true;
    LembraPaiSeAssinado();
    return;
  }
  AssinaComTexto(wFiltrar, wTemLinha, wValores, wAssinatura);
  // Children of a staged row have nothing stored: they are never read from the physical table.
  if (wFiltrar && wTemLinha && !AbertoExplicito && DAO->FTypePost != tpFirst0 && !DAO->FHugeFileForTpIntegracao &&
      !DAO->FParent->FHugeFileForTpIntegracao && !ChavesCarregadas.count(AssinaturaPai)) {
    ChavesCarregadas.insert(AssinaturaPai);
    const std::vector<Variant> wLidos = wValores;  // the buffer may be read again by the reading
    CarregaFilhos(wLidos);
    ReconstroiVisao(wFiltrar, wTemLinha, wLidos);
  } else {
    ReconstroiVisao(wFiltrar, wTemLinha, wValores);
  }
  // The parent as the view was built for it: the next read needs no look at its values again.
  LembraPaiSeAssinado();
}

void TDadosDAO::CarregaFilhos(const std::vector<Variant>& prValores) {
  auto wMeta = TabelaGravacao();
  if (!wMeta) return;
  std::string wWhere;
  for (size_t k = 0; k < Ligacao.size(); ++k) {
    if (!wWhere.empty()) wWhere += " AND ";
    if (prValores[k].IsNull())
      wWhere += Ligacao[k] + " IS NULL";
    else
      wWhere += Ligacao[k] + " = " + LiteralSQL(prValores[k]);
  }
  std::string wSQL = "SELECT * FROM " + wMeta->Nome + " WHERE " + wWhere;
  auto wPK = ChavePrimaria();
  if (!wPK.empty()) {
    wSQL += " ORDER BY ";
    for (size_t k = 0; k < wPK.size(); ++k) wSQL += (k ? ", " : "") + wPK[k];
  }
  CarregaConsulta(wSQL, false);
}

// Null, integers and texts only: for them two values match in CasaLigacao exactly when their
// texts are equal (other kinds, as numbers of different kinds, match by value).
bool TDadosDAO::ChaveLigacao(const std::vector<const Variant*>& prValores, std::string& prChave) {
  prChave.clear();
  for (const Variant* v : prValores) {
    if (!v) continue;
    switch (v->VarType()) {
      case TVarType::Null: prChave += '\x01'; break;
      case TVarType::Integer: {
        // The digits AsString gives, written in place (a key is made for every row indexed).
        char wDigitos[24];
        prChave.append(wDigitos, std::to_chars(wDigitos, wDigitos + sizeof wDigitos, v->AsInt64()).ptr);
        break;
      }
      case TVarType::String: prChave += *v->TextPtr(); break;
      default: return false;
    }
    prChave += '\x02';
  }
  return true;
}

void TDadosDAO::DescartaIndiceLigacao() {
  IndiceHashes.clear();
  IndiceAnterior.clear();
  IndiceCabecas.clear();
  IndiceMudadas.clear();
  IndiceAvulsas.clear();
  IndiceAte = 0;
  IndiceUltimoId = 0;
}

const std::vector<size_t>* TDadosDAO::LinhasDoTexto(int prColuna, const std::string& prTexto) {
  static const std::vector<size_t> cNenhuma;
  if (DAO->FParent || Visao.size() != Registros.size() || prColuna < 0 ||
      static_cast<size_t>(prColuna) >= Campos.size())
    return nullptr;
  Vigia(prColuna);
  TIndiceTexto* x = nullptr;
  for (TIndiceTexto& c : IndicesTexto)
    if (c.Coluna == prColuna) x = &c;
  if (!x) {
    x = &IndicesTexto[ProximoIndiceTexto];
    ProximoIndiceTexto = (ProximoIndiceTexto + 1) % IndicesTexto.size();
    *x = TIndiceTexto();
    x->Coluna = prColuna;
    x->Geracao = GeracaoCampos;
  }
  if (x->Geracao != GeracaoCampos || x->Ate > Registros.size() ||
      (x->Ate > 0 && Registros[x->Ate - 1]->Id != x->UltimoId)) {
    *x = TIndiceTexto();
    x->Coluna = prColuna;
    x->Geracao = GeracaoCampos;
  }
  if (x->Avulso) return nullptr;
  // The rows appended since the last search go in.
  for (; x->Ate < Registros.size(); ++x->Ate) {
    const Variant& v = Registros[x->Ate]->Valores[static_cast<size_t>(prColuna)];
    if (const std::string* t = v.TextPtr()) {
      x->Linhas[*t].push_back(x->Ate);
    } else if (v.IsNull()) {
      x->Linhas[std::string()].push_back(x->Ate);
    } else if (v.VarType() == TVarType::Integer) {
      x->Linhas[v.AsString()].push_back(x->Ate);
    } else {
      x->Avulso = true;
      return nullptr;
    }
  }
  x->UltimoId = x->Ate > 0 ? Registros[x->Ate - 1]->Id : 0;
  auto it = x->Linhas.find(prTexto);
  return it == x->Linhas.end() ? &cNenhuma : &it->second;
}

int TDadosDAO::PosicaoNaVisao(size_t prLinha) {
  auto wConfere = [&]() {
    return prLinha < InversaVisao.size() && InversaVisao[prLinha] < Visao.size() && Visao[InversaVisao[prLinha]] == prLinha;
  };
  if (!wConfere()) {
    InversaVisao.assign(Registros.size(), SIZE_MAX);
    for (size_t p = 0; p < Visao.size(); ++p)
      if (Visao[p] < InversaVisao.size()) InversaVisao[Visao[p]] = p;
    if (!wConfere()) return -1;
  }
  return static_cast<int>(InversaVisao[prLinha]);
}

void TDadosDAO::LigacaoMudouVigiada(const TRegistro& r, int prCampo, size_t prLinha) {
  // A row appended after a text index goes in at the next search; a row in it changed: built again.
  for (TIndiceTexto& x : IndicesTexto)
    if (x.Ate > 0 && (prCampo < 0 || prCampo == x.Coluna) &&
        !(Registros.size() > x.Ate && Registros.back().get() == &r)) {
      const int c = x.Coluna;
      x = TIndiceTexto();
      x.Coluna = c;
      x.Geracao = GeracaoCampos;
    }
  auto wEm = [prCampo](const std::vector<int>& prColunas) {
    return prCampo < 0 || std::find(prColunas.begin(), prColunas.end(), prCampo) != prColunas.end();
  };
  if (VisaoEmOrdem && wEm(VisaoColunas)) VisaoEmOrdem = false;
  if ((VisaoIntacta || VisaoSoMexida != UINT64_MAX) && (wEm(VisaoColunas) || wEm(VisaoFiltro))) {
    // A row appended after the view was built is looked at by the next rebuild anyway.
    const bool wAcrescentada = prLinha < Registros.size() ? prLinha >= VisaoLinhas
                                                          : Registros.size() > VisaoLinhas && Registros.back().get() == &r;
    if (!wAcrescentada) {
      if (VisaoIntacta) VisaoSoMexida = r.Id;
      else if (VisaoSoMexida != r.Id) VisaoSoMexida = UINT64_MAX;
      VisaoIntacta = false;
    }
  }
  const bool wIndice = IndiceAte > 0 && wEm(IndiceColunas);
  const bool wOrdenada = !OrdenadaSuja && OrdenadaAte > 0 && wEm(OrdenadaColunas);
  if (!wIndice && !wOrdenada) return;
  // Nearly always the current row, else one of the last.
  size_t k = Registros.size();
  if (prLinha < Registros.size()) {
    k = prLinha;
  } else if (RegistroAtual() == &r) {
    k = Visao[Pos];
  } else {
    for (size_t j = Registros.size(); j > 0; --j)
      if (Registros[j - 1].get() == &r) {
        k = j - 1;
        break;
      }
  }
  if (wIndice && k < IndiceAte) IndiceMudadas.push_back(k);
  if (wOrdenada && k < OrdenadaAte) {
    // A few rows go in again at the next look; more than that, a sort of every row costs less.
    OrdenadaMudadas.push_back(k);
    if (OrdenadaMudadas.size() > 64 + OrdenadaAte / 8) OrdenadaSuja = true;
  }
}

void TDadosDAO::EncadeiaNoIndice(size_t prLinha, uint64_t prHash) {
  IndiceHashes[prLinha] = prHash;
  // Each chain in descending row order: a row appended goes in at its head.
  size_t* p = &IndiceCabecas[prHash & (IndiceCabecas.size() - 1)];
  while (*p != cSemLinha && *p > prLinha) p = &IndiceAnterior[*p];
  IndiceAnterior[prLinha] = *p;
  *p = prLinha;
}

void TDadosDAO::DesencadeiaDoIndice(size_t prLinha) {
  if (IndiceAnterior[prLinha] == cForaDasCadeias) return;
  size_t* p = &IndiceCabecas[IndiceHashes[prLinha] & (IndiceCabecas.size() - 1)];
  while (*p != cSemLinha && *p != prLinha) p = &IndiceAnterior[*p];
  if (*p == prLinha) *p = IndiceAnterior[prLinha];
  IndiceAnterior[prLinha] = cForaDasCadeias;
}

bool TDadosDAO::LinhasDaLigacao(const std::vector<Variant>& prValores, std::vector<size_t>& prLinhas) {
  const std::vector<int>& wColunas = ColunasDaLigacao();
  if (wColunas != IndiceColunas || IndiceAte > Registros.size() ||
      (IndiceAte > 0 && Registros[IndiceAte - 1]->Id != IndiceUltimoId)) {
    DescartaIndiceLigacao();
    IndiceColunas = wColunas;
    Vigia(IndiceColunas);
  }
  // Work buffers kept by the object: a view of one parent row is looked up for every parent row
  // read or written.
  std::vector<const Variant*>& wValores = BuscaLigacaoValores;
  wValores.assign(wColunas.size(), nullptr);
  for (size_t k = 0; k < wColunas.size() && k < prValores.size(); ++k)
    if (wColunas[k] >= 0) wValores[k] = &prValores[k];
  std::string& wChave = BuscaLigacaoChave;
  if (!ChaveLigacao(wValores, wChave)) return false;
  const uint64_t wHash = std::hash<std::string_view>{}(wChave);
  // The table grows to at least one bucket a row; its chains are then laid again from the first row.
  if (IndiceCabecas.empty() || Registros.size() > IndiceCabecas.size()) {
    size_t n = std::max<size_t>(IndiceCabecas.size(), 64);
    while (n < Registros.size()) n *= 2;
    IndiceCabecas.assign(n, cSemLinha);
    for (size_t i = 0; i < IndiceAte; ++i)
      if (IndiceAnterior[i] != cForaDasCadeias) {
        size_t& c = IndiceCabecas[IndiceHashes[i] & (n - 1)];
        IndiceAnterior[i] = c;
        c = i;
      }
  }
  // The rows appended since the last view go in.
  std::string& wChaveLinha = BuscaLigacaoChaveLinha;
  IndiceHashes.resize(Registros.size());
  IndiceAnterior.resize(Registros.size(), cForaDasCadeias);
  for (; IndiceAte < Registros.size(); ++IndiceAte) {
    const TRegistro& r = *Registros[IndiceAte];
    for (size_t k = 0; k < wColunas.size(); ++k) wValores[k] = wColunas[k] >= 0 ? &r.Valores[wColunas[k]] : nullptr;
    if (ChaveLigacao(wValores, wChaveLinha)) {
      EncadeiaNoIndice(IndiceAte, std::hash<std::string_view>{}(wChaveLinha));
    } else {
      IndiceAnterior[IndiceAte] = cForaDasCadeias;
      IndiceAvulsas.push_back(IndiceAte);
    }
  }
  if (IndiceAte > 0) IndiceUltimoId = Registros[IndiceAte - 1]->Id;
  // The rows changed in place go in under their new values (the lists stay in row order).
  auto wInsere = [](std::vector<size_t>& prLista, size_t prLinha) {
    auto p = std::lower_bound(prLista.begin(), prLista.end(), prLinha);
    if (p == prLista.end() || *p != prLinha) prLista.insert(p, prLinha);
  };
  for (size_t i : IndiceMudadas) {
    const TRegistro& r = *Registros[i];
    for (size_t k = 0; k < wColunas.size(); ++k) wValores[k] = wColunas[k] >= 0 ? &r.Valores[wColunas[k]] : nullptr;
    DesencadeiaDoIndice(i);
    if (ChaveLigacao(wValores, wChaveLinha)) EncadeiaNoIndice(i, std::hash<std::string_view>{}(wChaveLinha));
    else wInsere(IndiceAvulsas, i);
  }
  IndiceMudadas.clear();
  prLinhas.clear();
  for (size_t i = IndiceCabecas[wHash & (IndiceCabecas.size() - 1)]; i != cSemLinha; i = IndiceAnterior[i])
    if (IndiceHashes[i] == wHash) prLinhas.push_back(i);
  std::reverse(prLinhas.begin(), prLinhas.end());
  if (!IndiceAvulsas.empty()) {
    const size_t n = prLinhas.size();
    prLinhas.insert(prLinhas.end(), IndiceAvulsas.begin(), IndiceAvulsas.end());
    std::inplace_merge(prLinhas.begin(), prLinhas.begin() + static_cast<long>(n), prLinhas.end());
    prLinhas.erase(std::unique(prLinhas.begin(), prLinhas.end()), prLinhas.end());
  }
  // A row of the same hash under other values, or an odd one, is left out here.
  prLinhas.erase(std::remove_if(prLinhas.begin(), prLinhas.end(),
                                [&](size_t i) { return !CasaLigacao(*Registros[i], prValores, wColunas); }),
                 prLinhas.end());
  return true;
}

void TDadosDAO::ReconstroiVisao(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores) {
  uint64_t wIdAtual = 0;
  size_t wLinhaAtual = SIZE_MAX;
  if (TRegistro* r = RegistroAtual()) {
    wIdAtual = r->Id;
    wLinhaAtual = Visao[Pos];
  }
  if (!VisaoAindaVale(prFiltrar, prTemLinha, prValores)) {
    Visao.clear();
    bool wOrdenada = false;
    if (prFiltrar && prTemLinha && LinhasDaLigacao(prValores, Visao)) {
      // the parent's rows, from the index
    } else if (!prFiltrar && AcrescentaVisaoOrdenada()) {
      wOrdenada = true;
    } else if (!(prFiltrar && !prTemLinha)) {
      const std::vector<int>* wColunas = prFiltrar ? &ColunasDaLigacao() : nullptr;
      for (size_t i = 0; i < Registros.size(); ++i)
        if (!wColunas || CasaLigacao(*Registros[i], prValores, *wColunas)) Visao.push_back(i);
    }
    if (!wOrdenada) {
      OrdenaVisao();
      if (!prFiltrar) GuardaVisaoOrdenada();
    }
    VisaoFiltrada = prFiltrar;
    VisaoComLinha = prTemLinha;
    if (prFiltrar && prTemLinha) {
      VisaoValoresPai = prValores;
      VisaoFiltro = ColunasDaLigacao();
      Vigia(VisaoFiltro);
    } else {
      VisaoValoresPai.clear();
      VisaoFiltro.clear();
    }
  }
  VisaoIntacta = !Avanco;
  VisaoSoMexida = Avanco ? UINT64_MAX : 0;
  VisaoGeracaoOrdem = GeracaoOrdem;
  VisaoGeracaoLigacoes = GeracaoLigacoes.load(std::memory_order_relaxed);
  VisaoValida = true;
  VisaoEmOrdem = true;
  VisaoColunas = ColunasOrdem();
  Vigia(VisaoColunas);
  VisaoLinhas = Registros.size();
  VisaoUltimoId = Registros.empty() ? 0 : Registros.back()->Id;
  VisaoTamanho = Visao.size();
  VisaoGeracao = GeracaoCampos;
  Pos = Visao.empty() ? -1 : 0;
  if (wIdAtual && wLinhaAtual < Registros.size() && Registros[wLinhaAtual]->Id == wIdAtual) {
    // The current row kept its place among the rows: found by its place, not by reading every row.
    if (auto it = std::find(Visao.begin(), Visao.end(), wLinhaAtual); it != Visao.end())
      Pos = static_cast<int>(it - Visao.begin());
  } else if (wIdAtual) {
    for (size_t k = 0; k < Visao.size(); ++k)
      if (Registros[Visao[k]]->Id == wIdAtual) Pos = static_cast<int>(k);
  }
  Eof = Visao.empty();
  Bof = true;
}

namespace DAOFactoryRegistros_ {
bool sVisaoReaproveitada = true;
}  // namespace DAOFactoryRegistros_

void TDAOFactory::SetVisaoReaproveitada(bool prReaproveita) { DAOFactoryRegistros_::sVisaoReaproveitada = prReaproveita; }

bool TDadosDAO::VisaoAindaVale(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores) {
  if (!DAOFactoryRegistros_::sVisaoReaproveitada || !VisaoIntacta || Avanco || VisaoGeracao != GeracaoCampos || prFiltrar != VisaoFiltrada ||
      prTemLinha != VisaoComLinha)
    return false;
  // Another parent row (the common reason for a rebuild) is told first.
  if (prFiltrar && (!prTemLinha || !DAOFactoryRegistros_::MesmosValores(prValores, VisaoValoresPai))) return false;
  // Rows are only appended (ids growing) or taken out: the last row of the build still in its
  // place, with its id, means none before it went.
  if (VisaoLinhas > Registros.size() || VisaoTamanho > Visao.size()) return false;
  if (VisaoLinhas > 0 ? Registros[VisaoLinhas - 1]->Id != VisaoUltimoId : VisaoUltimoId != 0) return false;
  // Many rows appended since (a child's rows of other parents): the link's index reads them faster.
  const size_t wNovas = Registros.size() - VisaoLinhas;
  if (wNovas > 64 + VisaoTamanho) return false;
  if (GeracaoOrdem != VisaoGeracaoOrdem && ColunasOrdem() != VisaoColunas) return false;
  if (prFiltrar && GeracaoLigacoes.load(std::memory_order_relaxed) != VisaoGeracaoLigacoes &&
      ColunasDaLigacao() != VisaoFiltro)
    return false;
  // The view of the build, then the rows appended since that the filter takes (those an append put
  // at its end and those a query or another parent's append left out of it), in row order.
  const std::vector<int>& wOrdem = VisaoColunas;
  Visao.resize(VisaoTamanho);
  for (size_t j = 0; j < wNovas; ++j) {
    const size_t wLinha = VisaoLinhas + j;
    if (prFiltrar && !CasaLigacao(*Registros[wLinha], prValores, VisaoFiltro)) continue;
    if (!Visao.empty() && !wOrdem.empty() && AntesNaOrdem(wOrdem, wLinha, Visao.back())) return false;
    Visao.push_back(wLinha);
  }
  return true;
}

bool TDadosDAO::VisaoSegueAposPost() {
  if (!DAOFactoryRegistros_::sVisaoReaproveitada || !VisaoValida || Avanco || VisaoGeracao != GeracaoCampos) return false;
  const TRegistro* r = RegistroAtual();
  if (!r || !(VisaoIntacta || VisaoSoMexida == r->Id)) return false;
  // Since the build, either no row came or the posted one alone, where the append put it (last).
  if (VisaoLinhas > Registros.size() || (VisaoLinhas > 0 ? Registros[VisaoLinhas - 1]->Id != VisaoUltimoId : VisaoUltimoId != 0))
    return false;
  const size_t wLinha = Visao[static_cast<size_t>(Pos)];
  const size_t wNovas = Registros.size() - VisaoLinhas;
  if (wNovas == 0 ? Visao.size() != VisaoTamanho
                  : wNovas != 1 || wLinha != VisaoLinhas || Visao.size() != VisaoTamanho + 1 ||
                        static_cast<size_t>(Pos) + 1 != Visao.size())
    return false;
  if (GeracaoOrdem != VisaoGeracaoOrdem && ColunasOrdem() != VisaoColunas) return false;
  if (DAO->FParent) {
    // Built for the parent values signed, whose rows were read from the table already.
    // (The next read looks at the parent row as usual: a view kept for the values signed follows it.)
    if (!VisaoFiltrada || !VisaoComLinha || !AssinaturaDeValores || !LigacaoResolvida || LigacaoSuspensa ||
        !DAOFactoryRegistros_::MesmosValores(ValoresAssinados, VisaoValoresPai))
      return false;
    if (GeracaoLigacoes.load(std::memory_order_relaxed) != VisaoGeracaoLigacoes && ColunasDaLigacao() != VisaoFiltro)
      return false;
    if (!AbertoExplicito && DAO->FTypePost != tpFirst0 && !DAO->FHugeFileForTpIntegracao &&
        !DAO->FParent->FHugeFileForTpIntegracao && !ChavesCarregadas.count(AssinaturaPai))
      return false;
    if (!CasaLigacao(*r, VisaoValoresPai, VisaoFiltro)) return false;
  } else if (VisaoFiltrada || !VisaoComLinha) {
    return false;
  }
  // A rebuild puts the rows in the order's values, those of equal values in row order.
  const std::vector<int>& wOrdem = VisaoColunas;
  auto wAntes = [&](size_t x, size_t y) {
    if (AntesNaOrdem(wOrdem, x, y)) return true;
    return !AntesNaOrdem(wOrdem, y, x) && x < y;
  };
  size_t wPos = static_cast<size_t>(Pos);
  if ((wPos > 0 && !wAntes(Visao[wPos - 1], wLinha)) || (wPos + 1 < Visao.size() && !wAntes(wLinha, Visao[wPos + 1]))) {
    Visao.erase(Visao.begin() + static_cast<long>(wPos));
    auto p = std::lower_bound(Visao.begin(), Visao.end(), wLinha, wAntes);
    wPos = static_cast<size_t>(p - Visao.begin());
    Visao.insert(p, wLinha);
  }
  // As ReconstroiVisao leaves it.
  VisaoIntacta = true;
  VisaoSoMexida = 0;
  VisaoEmOrdem = true;
  VisaoGeracaoOrdem = GeracaoOrdem;
  VisaoGeracaoLigacoes = GeracaoLigacoes.load(std::memory_order_relaxed);
  VisaoLinhas = Registros.size();
  VisaoUltimoId = Registros.back()->Id;
  VisaoTamanho = Visao.size();
  Pos = static_cast<int>(wPos);
  Eof = false;
  Bof = true;
  return true;
}

bool TDadosDAO::VisaoPronta() const {
  return VisaoValida && VisaoEmOrdem && VisaoGeracao == GeracaoCampos && VisaoLinhas == Registros.size() &&
         VisaoTamanho == Visao.size() && (Registros.empty() ? 0 : Registros.back()->Id) == VisaoUltimoId;
}

void TDadosDAO::AtualizaVisaoSeMudou() {
  if (DAO->FParent) {
    if (VisaoValida && PaiComoVisto()) return;
    SincronizaComPai();
    if (DAO->FParent) return;
  }
  if (VisaoValida) return;
  ReconstroiVisao(false, true, {});
}

int CompareVariant(const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
  TVarType ta = a.VarType(), tb = b.VarType();
  if (ta == TVarType::String && tb == TVarType::String) {
    // Two texts compare in place (no copies).
    const std::string &x = *a.TextPtr(), &y = *b.TextPtr();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (ta == TVarType::String || tb == TVarType::String) {
    std::string x = a.AsString(), y = b.AsString();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (ta == TVarType::Integer && tb == TVarType::Integer) {
    int64_t x = a.AsInt64(), y = b.AsInt64();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if ((ta == TVarType::Currency || ta == TVarType::Integer) && (tb == TVarType::Currency || tb == TVarType::Integer)) {
    Currency x = a.AsCurrency(), y = b.AsCurrency();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (ta == TVarType::DateTime || tb == TVarType::DateTime) {
    double x = a.AsDateTime().Value, y = b.AsDateTime().Value;
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  double x = a.AsFloat(), y = b.AsFloat();
  return x < y ? -1 : (x > y ? 1 : 0);
}

const std::vector<int>& TDadosDAO::ColunasDaLigacao() const {
  if (ColunasLigacaoGeracao == GeracaoCampos && GeracaoCampos != 0 && ColunasLigacaoDe == Ligacao)
    return ColunasLigacaoIndices;
  ColunasLigacaoIndices.clear();
  for (const auto& c : Ligacao) ColunasLigacaoIndices.push_back(IndiceCampo(c));
  ColunasLigacaoDe = Ligacao;
  ColunasLigacaoGeracao = GeracaoCampos;
  return ColunasLigacaoIndices;
}

const std::vector<int>& TDadosDAO::ColunasOrdem() const {
  if (ColunasOrdemGeracao == GeracaoCampos && GeracaoCampos != 0 && ColunasOrdemDe == Ordem) return ColunasOrdemIndices;
  ColunasOrdemIndices.clear();
  for (const auto& c : Ordem) {
    int i = IndiceCampo(c);
    if (i >= 0) ColunasOrdemIndices.push_back(i);
  }
  ColunasOrdemDe = Ordem;
  ColunasOrdemGeracao = GeracaoCampos;
  return ColunasOrdemIndices;
}

bool TDadosDAO::AntesNaOrdem(const std::vector<int>& prColunas, size_t x, size_t y) const {
  for (int i : prColunas) {
    int r = CompareVariant(Registros[x]->Valores[i], Registros[y]->Valores[i]);
    if (r != 0) return r < 0;
  }
  return false;
}

void TDadosDAO::GuardaVisaoOrdenada() {
  OrdenadaSuja = true;
  OrdenadaMudadas.clear();
  if (Ordem.empty() || Registros.empty()) return;
  VisaoOrdenada = Visao;
  OrdenadaOrdem = Ordem;
  OrdenadaColunas = ColunasOrdem();
  Vigia(OrdenadaColunas);
  OrdenadaAte = Registros.size();
  OrdenadaUltimoId = Registros.back()->Id;
  OrdenadaSuja = false;
}

bool TDadosDAO::AcrescentaVisaoOrdenada() {
  if (OrdenadaSuja || Ordem.empty() || Ordem != OrdenadaOrdem || OrdenadaAte == 0 || OrdenadaAte > Registros.size() ||
      Registros[OrdenadaAte - 1]->Id != OrdenadaUltimoId || VisaoOrdenada.size() != OrdenadaAte)
    return false;
  const std::vector<int>& wIdx = ColunasOrdem();
  if (wIdx != OrdenadaColunas) return false;
  try {
    if (!OrdenadaMudadas.empty()) {
      // The rows changed in place leave the view, then go in again where a stable sort of every
      // row puts them: by their values, after the rows of the same values that come before them.
      std::vector<size_t> wMudadas = OrdenadaMudadas;
      std::sort(wMudadas.begin(), wMudadas.end());
      wMudadas.erase(std::unique(wMudadas.begin(), wMudadas.end()), wMudadas.end());
      std::vector<char> wFora(OrdenadaAte, 0);
      for (size_t k : wMudadas) wFora[k] = 1;
      VisaoOrdenada.erase(std::remove_if(VisaoOrdenada.begin(), VisaoOrdenada.end(), [&](size_t k) { return wFora[k] != 0; }),
                          VisaoOrdenada.end());
      auto wAntesOuLinha = [&](size_t x, size_t y) {
        if (AntesNaOrdem(wIdx, x, y)) return true;
        return !AntesNaOrdem(wIdx, y, x) && x < y;
      };
      for (size_t k : wMudadas)
        VisaoOrdenada.insert(std::lower_bound(VisaoOrdenada.begin(), VisaoOrdenada.end(), k, wAntesOuLinha), k);
      OrdenadaMudadas.clear();
    }
    // A stable sort puts an appended row after every row of its values: the upper bound.
    for (size_t k = OrdenadaAte; k < Registros.size(); ++k) {
      auto p = std::upper_bound(VisaoOrdenada.begin(), VisaoOrdenada.end(), k,
                                [&](size_t x, size_t y) { return AntesNaOrdem(wIdx, x, y); });
      VisaoOrdenada.insert(p, k);
    }
  } catch (...) {
    OrdenadaSuja = true;
    return false;
  }
  OrdenadaAte = Registros.size();
  OrdenadaUltimoId = Registros.back()->Id;
  Visao = VisaoOrdenada;
  return true;
}

void TDadosDAO::OrdenaVisao() {
  if (Ordem.empty()) return;
  const std::vector<int>& wIdx = ColunasOrdem();
  auto wAntes = [&](size_t x, size_t y) { return AntesNaOrdem(wIdx, x, y); };
  // Rows held in their order (as rows appended by key) need no sort: it would leave them as they are.
  if (std::is_sorted(Visao.begin(), Visao.end(), wAntes)) return;
  std::stable_sort(Visao.begin(), Visao.end(), wAntes);
}


// ============================================================================================
// TField
// ============================================================================================

const std::string& TField::FieldName() const { return FDAO->NomeCampo(FIndex); }
TFieldType TField::DataType() const { return FDAO->TipoCampo(FIndex); }
int TField::Size() const { return FDAO->TamanhoCampo(FIndex); }
bool TField::IsNull() const {
  const Variant* v = FDAO->FDados->CelulaAtual(FIndex);
  return !v || v->IsNull();
}
void TField::Clear() { FDAO->SetValorCampo(FIndex, Variant()); }

std::string TField::AsString() const {
  const Variant* p = FDAO->FDados->CelulaAtual(FIndex);
  if (!p || p->IsNull()) return std::string();
  const Variant& v = *p;
  if (v.VarType() == TVarType::DateTime) {
    TFieldType t = DataType();
    if (t == ftDate) return DateToStr(v.AsDateTime());
    if (t == ftTime) return FormatDateTime("hh:nn:ss", v.AsDateTime());
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", v.AsDateTime());
  }
  return v.AsString();
}

namespace {
[[noreturn]] void ErroLeitura(TDAOFactory* prDAO, int prIndex, const std::string& prTipo, const Variant& v) {
  throw EConvertError("Valor da coluna " + prDAO->GetTableName() + "." + prDAO->NomeCampo(prIndex) + " ('" +
                      v.AsStringDef() + "') não pode ser lido como " + prTipo + ".");
}

// A field read as a typed value: Null or blank text is the type's empty value; a value that does not
// convert raises naming table and column.
template <class T, class TConverte>
T LeTipado(TDAOFactory* prDAO, int prIndex, const char* prTipo, const Variant* prValor, TConverte prConverte) {
  if (!prValor || prValor->IsNull()) return T{};
  const Variant& v = *prValor;
  if (const std::string* t = v.TextPtr(); t && TextoEmBranco(*t)) return T{};
  try {
    return prConverte(v);
  } catch (const EConvertError&) {
    ErroLeitura(prDAO, prIndex, prTipo, v);
  }
}
}  // namespace

int TField::AsInteger() const {
  return LeTipado<int>(FDAO, FIndex, "número inteiro", FDAO->FDados->CelulaAtual(FIndex),
                       [](const Variant& v) { return v.AsInteger(); });
}

int64_t TField::AsLargeInt() const {
  return LeTipado<int64_t>(FDAO, FIndex, "número inteiro", FDAO->FDados->CelulaAtual(FIndex),
                           [](const Variant& v) { return v.AsInt64(); });
}

Currency TField::AsCurrency() const {
  return LeTipado<Currency>(FDAO, FIndex, "valor", FDAO->FDados->CelulaAtual(FIndex),
                            [](const Variant& v) { return v.AsCurrency(); });
}

double TField::AsFloat() const {
  return LeTipado<double>(FDAO, FIndex, "número", FDAO->FDados->CelulaAtual(FIndex),
                          [](const Variant& v) { return v.AsFloat(); });
}

TDateTime TField::AsDateTime() const {
  return LeTipado<TDateTime>(FDAO, FIndex, "data", FDAO->FDados->CelulaAtual(FIndex),
                             [](const Variant& v) { return v.AsDateTime(); });
}

bool TField::AsBoolean() const {
  Variant v = FDAO->GetValorCampo(FIndex);
  if (v.IsNull()) return false;
  if (v.VarType() == TVarType::String) {
    std::string w = Maiusc(TrimStr(v.AsString()));
    return w == "TRUE" || w == "T" || w == "1" || w == "S";
  }
  return v.AsBoolean();
}

Variant TField::AsVariant() const { return FDAO->GetValorCampo(FIndex); }

void TField::SetAsString(const std::string& prValor) { FDAO->SetTextoCampo(FIndex, prValor); }
void TField::SetAsInteger(int prValor) { FDAO->SetInteiroCampo(FIndex, prValor); }
void TField::SetAsLargeInt(int64_t prValor) { FDAO->SetInteiroCampo(FIndex, prValor); }
void TField::SetAsCurrency(Currency prValor) { FDAO->SetMoedaCampo(FIndex, prValor); }
void TField::SetAsFloat(double prValor) { FDAO->SetValorCampo(FIndex, Variant(prValor)); }
void TField::SetAsDateTime(TDateTime prValor) { FDAO->SetValorCampo(FIndex, Variant(prValor)); }
void TField::SetAsBoolean(bool prValor) {
  TFieldType t = DataType();
  if (t == ftString || t == ftMemo)
    FDAO->SetValorCampo(FIndex, Variant(std::string(prValor ? "TRUE" : "FALSE")));
  else
    FDAO->SetValorCampo(FIndex, Variant(prValor));
}
void TField::SetAsVariant(const Variant& prValor) { FDAO->SetValorCampo(FIndex, prValor); }

// ---- field access ---------------------------------------------------------------------------

TField* TDAOFactory::FindField(std::string_view prCampo) {
  FDados->GaranteEstrutura();
  int i = FDados->IndiceCampo(prCampo);
  return i < 0 ? nullptr : FDados->Fields[i].get();
}

TField* TDAOFactory::AchaCampo(const TColunaDAO& prColuna) {
  TDadosDAO& d = *FDados;
  d.GaranteEstrutura();
  int i = prColuna.Guardado(d.GeracaoCampos);
  if (i == TColunaDAO::cNaoGuardado) {
    i = d.IndiceCampo(prColuna.Nome());
    prColuna.Guarda(d.GeracaoCampos, i);
  }
  return i < 0 ? nullptr : d.Fields[i].get();
}

TField& TDAOFactory::FieldByName(const TColunaDAO& prColuna) {
  TField* f = FindField(prColuna);
  if (!f) return FieldByName(prColuna.Nome());  // its error
  return *f;
}
// A cell that already holds the kind asked for (what the writers store) is answered from the cell
// in one read; any other (null, blank text, a value to convert, a date as text) as the field reads it.
int TDAOFactory::CampoInteiro(const TColunaDAO& prColuna) {
  TField* f = FindField(prColuna);
  if (!f) return 0;
  if (const Variant* v = FDados->CelulaAtual(f->Index()))
    if (const int64_t* p = v->InteiroPtr(); p && *p >= INT32_MIN && *p <= INT32_MAX) return static_cast<int>(*p);
  return f->AsInteger();
}
Currency TDAOFactory::CampoMoeda(const TColunaDAO& prColuna) {
  TField* f = FindField(prColuna);
  if (!f) return Currency();
  if (const Variant* v = FDados->CelulaAtual(f->Index()); v && v->VarType() == TVarType::Currency) return v->AsCurrency();
  return f->AsCurrency();
}
std::string TDAOFactory::CampoTexto(const TColunaDAO& prColuna) {
  TField* f = FindField(prColuna);
  if (!f) return std::string();
  if (const Variant* v = FDados->CelulaAtual(f->Index()))
    if (const std::string* t = v->TextPtr()) return *t;
  return f->AsString();
}
bool CampoTextoIgual(TDAOFactory* prDAO, const TColunaDAO& prColuna, std::string_view prTexto) {
  TField* f = prDAO ? prDAO->FindField(prColuna) : nullptr;
  if (!f) return prTexto.empty();
  const Variant* v = prDAO->ValorCampoAtual(f->Index());
  if (!v || v->IsNull()) return prTexto.empty();  // an empty cell reads as the empty text
  const std::string* t = v->TextPtr();
  if (!t) return SameText(Trim(f->AsString()), prTexto);
  std::string_view w(*t);
  auto wBranco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!w.empty() && wBranco(w.front())) w.remove_prefix(1);
  while (!w.empty() && wBranco(w.back())) w.remove_suffix(1);
  return SameText(w, prTexto);
}
Currency TDAOFactory::CampoMoeda(TDAOFactory* prDAO, const TColunaDAO& prColuna) {
  return prDAO ? prDAO->CampoMoeda(prColuna) : Currency();
}
std::string TDAOFactory::CampoTexto(TDAOFactory* prDAO, const TColunaDAO& prColuna) {
  return prDAO ? prDAO->CampoTexto(prColuna) : std::string();
}

// A null value reads as the empty value in the field itself: the row is read once.
int TDAOFactory::CampoInteiro(std::string_view prCampo) {
  TField* f = FindField(prCampo);
  return f ? f->AsInteger() : 0;
}
Currency TDAOFactory::CampoMoeda(std::string_view prCampo) {
  TField* f = FindField(prCampo);
  return f ? f->AsCurrency() : Currency();
}
std::string TDAOFactory::CampoTexto(std::string_view prCampo) {
  TField* f = FindField(prCampo);
  return f ? f->AsString() : std::string();
}
TDateTime TDAOFactory::CampoData(std::string_view prCampo) {
  TField* f = FindField(prCampo);
  return f ? f->AsDateTime() : TDateTime();
}

int TDAOFactory::CampoInteiro(TDAOFactory* prDAO, std::string_view prCampo) { return prDAO ? prDAO->CampoInteiro(prCampo) : 0; }
Currency TDAOFactory::CampoMoeda(TDAOFactory* prDAO, std::string_view prCampo) {
  return prDAO ? prDAO->CampoMoeda(prCampo) : Currency();
}
std::string TDAOFactory::CampoTexto(TDAOFactory* prDAO, std::string_view prCampo) {
  return prDAO ? prDAO->CampoTexto(prCampo) : std::string();
}
TDateTime TDAOFactory::CampoData(TDAOFactory* prDAO, std::string_view prCampo) {
  return prDAO ? prDAO->CampoData(prCampo) : TDateTime();
}

TField& TDAOFactory::FieldByName(std::string_view prCampo) {
  TField* f = FindField(prCampo);
  if (!f)
    throw EDatabaseError("Coluna " + std::string(prCampo) + " não encontrada em " +
                         (FTableName.empty() ? FDataSetName : FTableName) + ".");
  return *f;
}

int TDAOFactory::FieldCount() {
  FDados->GaranteEstrutura();
  return static_cast<int>(FDados->Campos.size());
}

TField& TDAOFactory::Fields(int prIndex) {
  FDados->GaranteEstrutura();
  if (prIndex < 0 || prIndex >= static_cast<int>(FDados->Fields.size()))
    throw EDatabaseError("Índice de coluna fora do limite: " + std::to_string(prIndex));
  return *FDados->Fields[prIndex];
}

std::vector<std::string> TDAOFactory::FieldNames() {
  FDados->GaranteEstrutura();
  std::vector<std::string> w;
  for (const auto& c : FDados->Campos) w.push_back(c.Nome);
  return w;
}

std::vector<std::string> TDAOFactory::GetPrimaryKeyFields() { return FDados->ChavePrimaria(); }

const std::string& TDAOFactory::NomeCampo(int prIndex) { return FDados->Campos.at(prIndex).Nome; }
TFieldType TDAOFactory::TipoCampo(int prIndex) { return FDados->Campos.at(prIndex).Tipo; }
int TDAOFactory::TamanhoCampo(int prIndex) { return FDados->Campos.at(prIndex).Caracteres; }

Variant TDAOFactory::GetValorCampo(int prIndex) {
  const Variant* v = FDados->CelulaAtual(prIndex);
  return v ? *v : Variant();
}

const Variant* TDAOFactory::ValorCampoAtual(int prIndex) { return FDados->CelulaAtual(prIndex); }

namespace DAOFactoryRegistros_ {
// A value already as the column stores it: of the column's kind and, for a text, of characters
// Windows-1252 defines within the column's size, for an integer within the column's range. Such a
// value needs no normalising: it is put in the row as it comes.
bool TextoComoAColunaGuarda(const TCampoDAO& c, const std::string& t) {
  // Accented text the code page holds (most descriptions and names) is stored as it comes; the
  // column's size counts its characters.
  const int wCaracteres = Utf8CaracteresWin1252(t);
  return wCaracteres >= 0 && (c.Caracteres <= 0 || wCaracteres <= c.Caracteres);
}
// Asked at every write of a column: the kinds told by the value's kind alone are answered in the
// caller, a text's characters looked at apart.
inline bool ComoAColunaGuarda(const TCampoDAO& c, const Variant& v) {
  switch (c.Tipo) {
    case ftString:
    case ftMemo: {
      const std::string* t = v.TextPtr();
      return t && TextoComoAColunaGuarda(c, *t);
    }
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
      const int64_t* w = v.InteiroPtr();
      if (!w) return false;
      if (c.Tipo == ftLargeint) return true;
      return c.Tipo == ftInteger ? *w >= -2147483648LL && *w <= 2147483647LL : *w >= -32768 && *w <= 32767;
    }
    case ftCurrency: return v.VarType() == TVarType::Currency;
    case ftFloat: return v.VarType() == TVarType::Float;
    default: return false;
  }
}
// The column keeps the integer as it comes: an integer column, the value within its range.
inline bool InteiroComoAColunaGuarda(const TCampoDAO& c, int64_t w) {
  switch (c.Tipo) {
    case ftLargeint: return true;
    case ftInteger: return w >= -2147483648LL && w <= 2147483647LL;
    case ftSmallint: return w >= -32768 && w <= 32767;
    default: return false;
  }
}
// Writes into cell prIndex of the current row r a value already as the column keeps it (prPoe
// writes the cell): for an edit the cell's value first remembered, the row's originals kept, and a
// column some view, index or child's link was built on told of the change.
template <class TPoe>
void PoeNoLugar(TDadosDAO& d, TStateDAO prEstado, TRegistro& r, int prIndex, TPoe prPoe) {
  if (prEstado == sdEditDAO) d.GuardaAntigo(r, prIndex);
  r.GuardaOriginais();
  prPoe(r.Valores[static_cast<size_t>(prIndex)]);
  if (d.Marcada(prIndex, TDadosDAO::cVigiada | TDadosDAO::cDosFilhos)) d.LigacaoMudou(r, prIndex);
}
}  // namespace DAOFactoryRegistros_

TRegistro* TDAOFactory::RegistroNoLugar() {
  if (FState != sdInsertDAO && (FState != sdEditDAO || !FAggregateDAO.empty())) return nullptr;
  return FDados->RegistroAtual();
}

TRegistro* TDadosDAO::EditadoSemFilhoNaColuna(int prCampo) {
  return DAO->FState == sdEditDAO && NenhumFilhoNaColuna(prCampo) ? RegistroAtual() : nullptr;
}

void TDAOFactory::SetValorCampo(int prIndex, const Variant& prValor) {
  if (FState != sdInsertDAO && FState != sdEditDAO)
    throw EDatabaseError("A tabela " + FTableName + " não está em inclusão ou edição: a coluna " +
                         NomeCampo(prIndex) + " não pode ser alterada.");
  TRegistro* r = FDados->RegistroAtual();
  if (!r) throw EDatabaseError("A tabela " + FTableName + " não tem registro atual.");
  // A null into a cell still null of a row being appended leaves the row as it was.
  if (FState == sdInsertDAO && prValor.IsNull() && r->Valores[static_cast<size_t>(prIndex)].IsNull()) return;
  if (FState == sdEditDAO) FDados->GuardaAntigo(*r, prIndex);
  // A row being appended (or one with no children) has nothing to pass on: the value goes straight
  // into its cell when it is already as the column keeps it.
  const bool wSemFilhos = FAggregateDAO.empty() || FState == sdInsertDAO;
  const bool wComoGuarda = !prValor.IsNull() && DAOFactoryRegistros_::ComoAColunaGuarda(FDados->Campos[prIndex], prValor);
  if (wSemFilhos && wComoGuarda) {
    r->GuardaOriginais();
    r->Valores[prIndex] = prValor;
    FDados->LigacaoMudou(*r, prIndex);
    return;
  }
  Variant wValor = wComoGuarda ? prValor : FDados->Normaliza(prIndex, prValor);
  r->GuardaOriginais();
  if (FAggregateDAO.empty()) {
    r->Valores[prIndex] = std::move(wValor);
    FDados->LigacaoMudou(*r, prIndex);
    return;
  }
  Variant wAntigo = std::exchange(r->Valores[prIndex], std::move(wValor));
  FDados->LigacaoMudou(*r, prIndex);
  // A row being appended is still taking its key: the values it took from its parent are no key of
  // its own, and the rows of another row that has them are not its children.
  if (FState == sdInsertDAO) return;
  if (!(wAntigo == r->Valores[prIndex])) FDados->PropagaLigacao(prIndex, wAntigo, r->Valores[prIndex]);
}

// A value made for the field (a writer's): moved into the cell, not copied, when it is already as
// the column keeps it.
void TDAOFactory::SetValorCampo(int prIndex, Variant&& prValor) {
  using namespace DAOFactoryRegistros_;
  TRegistro* r = FState == sdInsertDAO || FState == sdEditDAO ? FDados->RegistroAtual() : nullptr;
  if (!r || prValor.IsNull() || !ComoAColunaGuarda(FDados->Campos[prIndex], prValor)) {
    SetValorCampo(prIndex, static_cast<const Variant&>(prValor));
    return;
  }
  if (FAggregateDAO.empty() || FState == sdInsertDAO || FDados->NenhumFilhoNaColuna(prIndex)) {
    PoeNoLugar(*FDados, FState, *r, prIndex, [&](Variant& v) { v.Toma(std::move(prValor)); });
    return;
  }
  // A row with children, in edit: a changed value passes on to the children that hang on it.
  FDados->GuardaAntigo(*r, prIndex);
  r->GuardaOriginais();
  Variant wAntigo = std::exchange(r->Valores[prIndex], std::move(prValor));
  FDados->LigacaoMudou(*r, prIndex);
  if (!(wAntigo == r->Valores[prIndex])) FDados->PropagaLigacao(prIndex, wAntigo, r->Valores[prIndex]);
}

void TDAOFactory::SetInteiroCampo(int prIndex, int64_t prValor) {
  using namespace DAOFactoryRegistros_;
  TRegistro* r = RegistroNoLugar();
  if (!r) r = FDados->EditadoSemFilhoNaColuna(prIndex);
  if (!r || !InteiroComoAColunaGuarda(FDados->Campos[prIndex], prValor)) {
    SetValorCampo(prIndex, Variant(static_cast<long long>(prValor)));
    return;
  }
  PoeNoLugar(*FDados, FState, *r, prIndex, [prValor](Variant& v) { v.PoeInteiro(prValor); });
}

void TDAOFactory::SetMoedaCampo(int prIndex, Currency prValor) {
  using namespace DAOFactoryRegistros_;
  TRegistro* r = RegistroNoLugar();
  if (!r) r = FDados->EditadoSemFilhoNaColuna(prIndex);
  if (!r || FDados->Campos[prIndex].Tipo != ftCurrency) {
    SetValorCampo(prIndex, Variant(prValor));
    return;
  }
  PoeNoLugar(*FDados, FState, *r, prIndex, [prValor](Variant& v) { v.PoeMoeda(prValor); });
}

TListaColunasDAO::TListaColunasDAO(std::initializer_list<const TColunaDAO*> prColunas) : FColunas(prColunas) {
  static std::atomic<uint64_t> GListas{0};
  FNumero = ++GListas;
}

const std::vector<int>& TDadosDAO::LugaresDaLista(const TListaColunasDAO& prLista) {
  TLugaresLista* l = nullptr;
  for (TLugaresLista& x : LugaresListas)
    if (x.Lista == prLista.Numero()) {
      if (DAO->FGeracaoVista != 0 && x.GeracaoVista == DAO->FGeracaoVista) return x.Lugares;
      l = &x;
      break;
    }
  if (!l) {
    l = &LugaresListas.emplace_back();
    l->Lista = prLista.Numero();
  }
  // The first look-up may define the columns: the places then taken again in the columns defined.
  l->GeracaoVista = 0;
  uint64_t wGeracao;
  do {
    wGeracao = DAO->FGeracaoVista;
    l->Lugares.clear();
    for (size_t i = 0; i < prLista.Tamanho(); ++i) {
      const TField* f = DAO->FindField(prLista[i]);
      const int k = f ? f->Index() : TColunaDAO::cAusente;
      l->Lugares.push_back(k < 0 || Campos[static_cast<size_t>(k)].Tipo == ftCurrency ? k : -2 - k);
    }
  } while (wGeracao != DAO->FGeracaoVista);
  l->GeracaoVista = wGeracao;
  return l->Lugares;
}

void TDAOFactory::SetMoedasCampos(const TListaColunasDAO& prLista, const Currency* prValores, size_t prQtd,
                                  const Currency* prSoAcimaDe) {
  if (prQtd != prLista.Tamanho())
    throw Exception("Programador, a lista de colunas da tabela " + FTableName + " tem " +
                    std::to_string(prLista.Tamanho()) + " colunas e foram dados " + std::to_string(prQtd) + " valores.");
  const std::vector<int>& wLugares = FDados->LugaresDaLista(prLista);
  // A row being appended takes an amount straight into its cell when nothing was built on the
  // column; an edited row, a column of another kind and a marked column go as SetMoedaCampo goes.
  TRegistro* r = FState == sdInsertDAO ? FDados->RegistroAtual() : nullptr;
  bool wOriginais = false;
  for (size_t i = 0; i < prQtd; ++i) {
    const int k = wLugares[i];
    if (k == TColunaDAO::cAusente || (prSoAcimaDe && !(prValores[i] > *prSoAcimaDe))) continue;
    if (r && k >= 0 && !FDados->Marcada(k, TDadosDAO::cVigiada | TDadosDAO::cDosFilhos)) {
      if (!wOriginais) {
        r->GuardaOriginais();
        wOriginais = true;
      }
      r->Valores[static_cast<size_t>(k)].PoeMoeda(prValores[i]);
      continue;
    }
    SetMoedaCampo(k >= 0 ? k : -2 - k, prValores[i]);
    r = FState == sdInsertDAO ? FDados->RegistroAtual() : nullptr;
  }
}

void TDAOFactory::SetTextoCampo(int prIndex, const std::string& prValor) {
  using namespace DAOFactoryRegistros_;
  TRegistro* r = RegistroNoLugar();
  if (!r) r = FDados->EditadoSemFilhoNaColuna(prIndex);
  const TCampoDAO* c = r ? &FDados->Campos[prIndex] : nullptr;
  if (!c || (c->Tipo != ftString && c->Tipo != ftMemo) || !TextoComoAColunaGuarda(*c, prValor)) {
    SetValorCampo(prIndex, Variant(prValor));
    return;
  }
  PoeNoLugar(*FDados, FState, *r, prIndex, [&prValor](Variant& v) { v.PoeTexto(prValor); });
}

Variant TDadosDAO::Normaliza(int prIndex, const Variant& v) {
  if (v.IsNull()) return v;
  const TCampoDAO& c = Campos[prIndex];
  auto wNome = [&]() { return DAO->FTableNamePhysicist + "." + c.Nome; };
  auto wErroTipo = [&](const std::string& prTipo) -> Variant {
    throw EConvertError("Valor inválido para a coluna " + wNome() + ": '" + v.AsStringDef() + "' não é " + prTipo + ".");
  };
  const std::string* wTexto = v.TextPtr();
  const bool wTextoVazio = wTexto && c.Tipo != ftString && c.Tipo != ftMemo && TextoEmBranco(*wTexto);
  switch (c.Tipo) {
    case ftString:
    case ftMemo: {
      std::string s;
      if (v.VarType() == TVarType::Boolean)
        s = v.AsBoolean() ? "TRUE" : "FALSE";
      else if (v.VarType() == TVarType::Currency)
        s = v.AsCurrency().ToString(',');
      else
        s = v.AsString();
      // Only characters Windows-1252 can hold (others become their closest Latin form, else "?").
      const int wCaracteres = Utf8CaracteresWin1252(s);
      if (wCaracteres < 0) s = Utf8SomenteWin1252(s);
      if (c.Caracteres > 0) {
        int wTam = wCaracteres >= 0 ? wCaracteres : Utf8Length(s);
        if (wTam > c.Caracteres)
          throw Exception("Valor longo demais para a coluna " + wNome() + ": " + std::to_string(wTam) +
                          " caracteres, o máximo é " + std::to_string(c.Caracteres) + ".");
      }
      return Variant(std::move(s));
    }
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
      if (wTextoVazio) return Variant();
      int64_t w;
      try {
        if (v.VarType() == TVarType::Float || v.VarType() == TVarType::Currency) {
          Currency x = v.AsCurrency();
          if (x.Raw() % Currency::cScale != 0) return wErroTipo("um número inteiro");
        }
        w = v.AsInt64();
      } catch (const EConvertError&) {
        return wErroTipo("um número inteiro");
      } catch (const EOverflow&) {
        return wErroTipo("um número inteiro");
      }
      int64_t wMax = c.Tipo == ftSmallint ? 32767 : (c.Tipo == ftInteger ? 2147483647LL : INT64_MAX);
      int64_t wMin = c.Tipo == ftSmallint ? -32768 : (c.Tipo == ftInteger ? -2147483648LL : INT64_MIN);
      if (w > wMax || w < wMin)
        throw Exception("Valor fora do limite da coluna " + wNome() + ": " + std::to_string(w) + ".");
      return Variant(static_cast<long long>(w));
    }
    case ftCurrency: {
      if (wTextoVazio) return Variant();
      try {
        return Variant(v.AsCurrency());
      } catch (const EConvertError&) {
        return wErroTipo("um valor numérico");
      } catch (const EOverflow&) {
        return wErroTipo("um valor dentro do limite");
      }
    }
    case ftFloat: {
      if (wTextoVazio) return Variant();
      try {
        return Variant(v.AsFloat());
      } catch (const EConvertError&) {
        return wErroTipo("um número");
      }
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
      if (wTextoVazio) return Variant();
      try {
        TDateTime d = v.AsDateTime();
        if (c.Tipo == ftDate) d = TDateTime(static_cast<double>(static_cast<int64_t>(d.Value < 0 ? d.Value - 0.0 : d.Value)));
        return Variant(d);
      } catch (const EConvertError&) {
        return wErroTipo("uma data");
      }
    }
    case ftBoolean: {
      try {
        return Variant(v.AsBoolean());
      } catch (const EConvertError&) {
        return wErroTipo("um valor lógico");
      }
    }
    default:
      return v;
  }
}

// ---- navigation -----------------------------------------------------------------------------

void TDAOFactory::Open() {
  FDados->RecusaSeAvanco("abrir a tabela inteira");
  FDados->GaranteEstrutura();
  auto wMeta = FDados->TabelaGravacao();
  if (!wMeta) throw EDatabaseError("A tabela " + FTableName + " não existe no banco de dados.");
  std::string wSQL = "SELECT * FROM " + wMeta->Nome;
  // A manager staging an import in memory holds only the run's rows: opened without a query of its
  // own it must not read the stored table, where a provisional key of this run can be a stored row's.
  if (FTypePost == tpIntegracao && !FHugeFileForTpIntegracao) wSQL += " WHERE 1 = 0";
  // A session table holds the staged rows of every run of the connection (one left unconfirmed, an
  // exit held inconsistent): a manager of a session reads only its own, or a provisional key that
  // starts again at 1 finds another run's row and edits it as this run's.
  if (FHugeFileForTpIntegracao && FSessao > 0 && FDados->IndiceCampo("BDSESSAO") >= 0)
    wSQL += " WHERE BDSESSAO = " + std::to_string(FSessao);
  auto wPK = FDados->ChavePrimaria();
  if (!wPK.empty() && !FHugeFileForTpIntegracao) {
    wSQL += " ORDER BY ";
    for (size_t k = 0; k < wPK.size(); ++k) wSQL += (k ? ", " : "") + wPK[k];
  }
  FDados->CarregaConsulta(wSQL, true);
  FDados->AbertoExplicito = true;
  FState = sdBrowserDAO;
  First();
}

void TDAOFactory::Close() {
  if (FDados->Avanco) {
    FDados->Avanco->Encerra(false);
    FDados->Avanco->Descartadas = 0;
  }
  FDados->LiberaComandos();
  FDados->Registros.clear();
  FDados->Excluidos.clear();
  FDados->Visao.clear();
  FDados->Pos = -1;
  FDados->Ativo = false;
  FDados->AbertoExplicito = false;
  FDados->ChavesCarregadas.clear();
  FDados->DescartaIndiceLigacao();
  FDados->VisaoValida = false;
  FState = sdNoneDAO;
}

bool TDAOFactory::Active() const { return FDados->Ativo; }

void TDAOFactory::First() {
  if (FDados->Avanco && FDados->Avanco->Descartadas > 0)
    FDados->RecusaAvanco("as linhas dos documentos anteriores já foram descartadas", "voltar à primeira linha");
  FDados->AtualizaVisao();
  FDados->Pos = FDados->Visao.empty() ? -1 : 0;
  FDados->Bof = true;
  FDados->Eof = FDados->Visao.empty();
}

void TDAOFactory::Next() {
  FDados->AtualizaVisao();
  int n = static_cast<int>(FDados->Visao.size());
  if (FDados->Pos + 1 < n) {
    ++FDados->Pos;
    FDados->Eof = false;
  } else if (FDados->Avanco && !FDados->Eof && FDados->LeProximaAvanco()) {
    // The row read is the last held (the first of its document when the others went).
    FDados->Pos = static_cast<int>(FDados->Visao.size()) - 1;
    FDados->Eof = false;
  } else {
    FDados->Eof = true;
  }
  FDados->Bof = false;
}

void TDAOFactory::Prior() {
  FDados->AtualizaVisao();
  if (FDados->Avanco && FDados->Pos <= 0 && FDados->Avanco->Descartadas > 0)
    FDados->RecusaAvanco("as linhas dos documentos anteriores já foram descartadas", "voltar à linha anterior");
  if (FDados->Pos > 0) {
    --FDados->Pos;
    FDados->Bof = false;
  } else {
    FDados->Bof = true;
  }
  FDados->Eof = FDados->Visao.empty();
}

void TDAOFactory::Last() {
  FDados->RecusaSeAvanco("ir à última linha");
  FDados->AtualizaVisao();
  FDados->Pos = static_cast<int>(FDados->Visao.size()) - 1;
  FDados->Eof = true;
  FDados->Bof = FDados->Visao.empty();
}

bool TDAOFactory::Eof() {
  FDados->AtualizaVisao();
  return FDados->Eof || FDados->Visao.empty();
}

bool TDAOFactory::Bof() {
  FDados->AtualizaVisao();
  return FDados->Bof || FDados->Visao.empty();
}

int TDAOFactory::RecordCount() {
  if (FDados->Avanco)
    FDados->RecusaAvanco("as linhas da consulta são lidas à medida que o percurso avança", "contar as linhas");
  FDados->AtualizaVisao();
  return static_cast<int>(FDados->Visao.size());
}

bool TDAOFactory::IsEmpty() {
  if (FDados->Avanco) return FDados->Avanco->Descartadas == 0 && FDados->Registros.empty();
  FDados->AtualizaVisao();
  return FDados->Visao.empty();
}

int TDAOFactory::GetRecNo() {
  FDados->AtualizaVisao();
  if (FDados->Avanco && FDados->Pos >= 0) return static_cast<int>(FDados->Avanco->Descartadas) + FDados->Pos + 1;
  return FDados->Pos + 1;
}

void TDAOFactory::SetRecNo(int prRecNo) {
  FDados->AtualizaVisao();
  if (FDados->Avanco) {
    // The number of a row held, counted from the query's first.
    const int wDescartadas = static_cast<int>(FDados->Avanco->Descartadas);
    if (prRecNo > wDescartadas && prRecNo <= wDescartadas + static_cast<int>(FDados->Visao.size())) {
      prRecNo -= wDescartadas;
    } else {
      FDados->RecusaAvanco("a linha " + std::to_string(prRecNo) + " não está entre as do documento atual",
                           "ir até ela");
    }
  }
  if (prRecNo < 1 || prRecNo > static_cast<int>(FDados->Visao.size())) return;
  FDados->Pos = prRecNo - 1;
  FDados->Eof = false;
  FDados->Bof = false;
}

// ---- editing --------------------------------------------------------------------------------

void TDAOFactory::Append() {
  FDados->RecusaSeAvanco("incluir linhas");
  if (FState == sdInsertDAO || FState == sdEditDAO) Post();
  FDados->GaranteEstrutura();
  if (!FDados->Estrutura)
    throw EDatabaseError("A tabela " + FTableName + " não existe no banco de dados: não é possível incluir registros.");
  FDados->AtualizaVisao();
  std::unique_ptr<TRegistro> r = FDados->LinhaNova();
  r->Id = ++FDados->ProximoId;
  r->Valores.resize(FDados->Campos.size());
  r->Originais.clear();  // nothing of it is stored yet: its originals are null (TRegistro::Original)
  r->Estado = erInserido;
  // A child row takes its parent's key.
  if (FParent) {
    std::vector<Variant>& wValores = FDados->ValoresPaiLidos;
    bool wFiltrar = false;
    if (FDados->ValoresPai(wValores, wFiltrar) && wFiltrar) {
      const std::vector<int>& wColunas = FDados->ColunasDaLigacao();
      for (size_t k = 0; k < wColunas.size() && k < wValores.size(); ++k)
        if (const int i = wColunas[k]; i >= 0) r->Valores[static_cast<size_t>(i)] = wValores[k];
    }
  }
  if (FHugeFileForTpIntegracao && FSessao != 0) {
    int i = FDados->IndiceCampo("BDSESSAO");
    if (i >= 0) r->Valores[i] = Variant(FSessao);
  }
  FDados->Registros.push_back(std::move(r));
  FDados->Visao.push_back(FDados->Registros.size() - 1);
  FDados->Pos = static_cast<int>(FDados->Visao.size()) - 1;
  FDados->Eof = false;
  FDados->Bof = false;
  FDados->Ativo = true;
  FState = sdInsertDAO;
}

void TDAOFactory::Edit() {
  FDados->RecusaSeAvanco("alterar linhas");
  if (FState == sdInsertDAO || FState == sdEditDAO) return;
  FDados->AtualizaVisao();
  TRegistro* r = FDados->RegistroAtual();
  if (!r) throw EDatabaseError("A tabela " + FTableName + " não tem registro para editar.");
  FDados->IniciaEdicao(*r);
  FState = sdEditDAO;
}

void TDadosDAO::IniciaEdicao(const TRegistro& r) {
  CopiaInteira = false;
  CopiaId = r.Id;
  EditAntigos.clear();
  ++EditGeracao;
}

void TDadosDAO::GuardaAntigo(const TRegistro& r, int prCampo) {
  if (CopiaInteira) return;
  if (r.Id != CopiaId) {
    CopiaInteiraDoEditado();
    return;
  }
  const size_t i = static_cast<size_t>(prCampo);
  if (i >= EditMarcas.size()) EditMarcas.resize(std::max(Campos.size(), i + 1), 0);
  if (EditMarcas[i] == EditGeracao) return;
  EditMarcas[i] = EditGeracao;
  EditAntigos.emplace_back(prCampo, r.Valores[i]);
}

void TDadosDAO::CopiaInteiraDoEditado() {
  if (CopiaInteira) return;
  CopiaInteira = true;
  const TRegistro* r = RegistroAtual();
  if (!r || r->Id != CopiaId)
    for (size_t j = Registros.size(); j > 0; --j)
      if (Registros[j - 1]->Id == CopiaId) {
        r = Registros[j - 1].get();
        break;
      }
  if (r && r->Id == CopiaId) {
    Copia = r->Valores;
    for (const auto& [i, v] : EditAntigos)
      if (static_cast<size_t>(i) < Copia.size()) Copia[static_cast<size_t>(i)] = v;
    return;
  }
  // The edited row is gone (its rows read again): the row now current is what Post and Cancel see.
  r = RegistroAtual();
  if (r)
    Copia = r->Valores;
  else
    Copia.clear();
}

bool TDadosDAO::MudouDesdeEdicao(const TRegistro& r) {
  auto wDifere = [](const Variant& a, const Variant& b) { return !(a == b) || a.IsNull() != b.IsNull(); };
  if (!CopiaInteira && r.Id == CopiaId) {
    for (const auto& [i, v] : EditAntigos)
      if (static_cast<size_t>(i) >= r.Valores.size() || wDifere(r.Valores[static_cast<size_t>(i)], v)) return true;
    return false;
  }
  CopiaInteiraDoEditado();
  for (size_t i = 0; i < r.Valores.size(); ++i)
    if (i >= Copia.size() || wDifere(r.Valores[i], Copia[i])) return true;
  return false;
}

void TDadosDAO::DesfazEdicao(TRegistro& r) {
  ++EscritasNoLugar;
  r.GuardaOriginais();
  if (!CopiaInteira && r.Id == CopiaId) {
    for (const auto& [i, v] : EditAntigos)
      if (static_cast<size_t>(i) < r.Valores.size()) r.Valores[static_cast<size_t>(i)] = v;
  } else {
    CopiaInteiraDoEditado();
    r.Valores = Copia;
  }
  EditAntigos.clear();
}

void TDAOFactory::Cancel() {
  TRegistro* r = FDados->RegistroAtual();
  if (FState == sdInsertDAO && r && r->Estado == erInserido && !r->Pendente) {
    size_t wIdx = FDados->Visao[FDados->Pos];
    FDados->Registros.erase(FDados->Registros.begin() + static_cast<long>(wIdx));
    FDados->VisaoValida = false;
    FState = sdBrowserDAO;
    FDados->ReconstroiVisaoSimples();
    Last();
    FDados->Eof = FDados->Visao.empty();
  } else if (FState == sdEditDAO && r) {
    // A key written during the edit went on to the children that hang on it: undone, it goes back
    // to them, column by column as it came, or they stay under a key no row of this object has.
    std::vector<Variant> wEditados;
    if (!FAggregateDAO.empty()) wEditados = r->Valores;
    FDados->DesfazEdicao(*r);
    if (!wEditados.empty() && wEditados.size() == r->Valores.size()) {
      std::vector<Variant> wDesfeitos = r->Valores;
      r->Valores = wEditados;
      for (size_t i = 0; i < wDesfeitos.size(); ++i) {
        if (wEditados[i] == wDesfeitos[i]) continue;
        r->Valores[i] = wDesfeitos[i];
        FDados->PropagaLigacao(static_cast<int>(i), wEditados[i], wDesfeitos[i]);
      }
    }
    FDados->LigacaoMudou(*r, -1);
    FState = sdBrowserDAO;
  } else {
    FState = sdBrowserDAO;
  }
}

void TDadosDAO::ReconstroiVisaoSimples() {
  VisaoValida = false;
  EsqueceAssinatura();
  // Keep loaded keys: rebuild only the view.
  if (DAO->FParent) {
    std::vector<Variant> wValores;
    bool wFiltrar = false;
    bool wTemLinha = ValoresPai(wValores, wFiltrar);
    Assina(wFiltrar, wTemLinha, wValores);
    ReconstroiVisao(wFiltrar, wTemLinha, wValores);
    LembraPaiSeAssinado();
  } else {
    ReconstroiVisao(false, true, {});
  }
}

}  // namespace escrita
