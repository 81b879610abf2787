#include "platform/kvt/dao/DAOFactory.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <unordered_map>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace Firebird;

namespace escrita {

// ============================================================================================
// Table metadata (cached per process: the schema is the same for every copy of the database)
// ============================================================================================

namespace {

std::mutex GTravaMeta;
std::map<std::string, std::shared_ptr<const TMetaTabela>> GCacheMeta;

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

bool SomenteAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Whether the text holds nothing but blanks (without a copy of it).
bool TextoEmBranco(const std::string& s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

}  // namespace

std::shared_ptr<const TMetaTabela> MetaTabela(TConexaoBanco& prCon, const std::string& prTabela) {
  std::string wFisico = NomeFisico(prTabela);
  {
    std::lock_guard<std::mutex> w(GTravaMeta);
    auto it = GCacheMeta.find(wFisico);
    if (it != GCacheMeta.end()) return it->second;
  }
  if (!prCon.ExisteTabela(wFisico)) return nullptr;
  auto wMeta = std::make_shared<TMetaTabela>();
  wMeta->Nome = wFisico;
  IAttachment* wAtt = prCon.Attachment();
  {
    TEscopoTransacao wEscopo(prCon);
    fb::TStatus wSt;
    IStatement* wStmt = nullptr;
    IMessageMetadata* wOut = nullptr;
    std::string wSQL = "SELECT * FROM " + wFisico;
    try {
      wStmt = wAtt->prepare(wSt.Get(), prCon.TransacaoAberta(), 0, wSQL.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
      wOut = wStmt->getOutputMetadata(wSt.Get());
      wMeta->Colunas = fb::DescreveMensagem(wOut);
      wOut->release();
      wStmt->free(wSt.Get());
    } catch (const FbException& e) {
      if (wOut) wOut->release();
      if (wStmt) wStmt->release();
      fb::RelancaErro(e, wSQL);
    }
    wEscopo.Commit();
  }
  auto wPK = prCon.ConsultaSQL(
      "SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = "
      "c.RDB$INDEX_NAME WHERE c.RDB$RELATION_NAME = '" + wFisico +
      "' AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY s.RDB$FIELD_POSITION");
  for (auto& l : wPK) wMeta->PK.push_back(TrimStr(l[0].AsString()));
  std::lock_guard<std::mutex> w(GTravaMeta);
  GCacheMeta[wFisico] = wMeta;
  return wMeta;
}

void LimpaCacheMetadados() {
  std::lock_guard<std::mutex> w(GTravaMeta);
  GCacheMeta.clear();
}

// ============================================================================================
// TDadosDAO: rows, view, statements
// ============================================================================================

TDadosDAO::TDadosDAO(TDAOFactory* prDAO) : DAO(prDAO) {}

TDadosDAO::~TDadosDAO() { LiberaComandos(); }

void TDadosDAO::LiberaComandos() {
  for (auto& [k, c] : Comandos) c.Libera();
  Comandos.clear();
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

int TDadosDAO::IndiceCampo(std::string_view prNome) const {
  // Names are nearly always written in upper case: only others are copied to be upper-cased.
  bool wMaiuscula = std::none_of(prNome.begin(), prNome.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  auto it = wMaiuscula ? Indice.find(prNome) : Indice.find(Maiusc(prNome));
  return it == Indice.end() ? -1 : it->second;
}

void TDadosDAO::DefineCampos(const std::vector<fb::TColuna>& prColunas, const TMetaTabela* prTabela) {
  Campos.clear();
  Indice.clear();
  Fields.clear();
  for (const auto& c : prColunas) {
    TCampoDAO w;
    w.Nome = c.Nome;
    w.Coluna = c;
    w.Tipo = TipoDoCampo(c);
    w.Caracteres = c.Caracteres;
    w.Gravavel = false;
    if (prTabela) {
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
  LiberaComandos();
}

void TDadosDAO::GaranteEstrutura() {
  if (Estrutura) return;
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
    auto wFisica = MetaTabela(DAO->Conexao(), DAO->FTableNamePhysicist);
    if (wFisica) PK = wFisica->PK;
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
  Ligacao.clear();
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
  ResolveLigacao();
  TDAOFactory* wPai = DAO->FParent;
  if (!wPai || Ligacao.empty()) return true;
  TDadosDAO& p = *wPai->FDados;
  if (!p.Ativo) return true;  // unopened parent: no filter
  prFiltrar = true;
  TRegistro* r = p.RegistroAtual();
  if (!r) return false;
  prValores.clear();
  for (const auto& c : Ligacao) {
    int i = p.IndiceCampo(c);
    prValores.push_back(i >= 0 ? r->Valores[i] : Variant());
  }
  return true;
}

std::string AssinaturaValores(const std::vector<Variant>& prValores) {
  std::string w;
  for (const auto& v : prValores) {
    w += v.IsNull() ? std::string("\x01") : v.AsString();
    w += '\x02';
  }
  return w;
}

bool TDadosDAO::CasaLigacao(const TRegistro& r, const std::vector<Variant>& prValores) const {
  for (size_t k = 0; k < Ligacao.size(); ++k) {
    int i = IndiceCampo(Ligacao[k]);
    if (i < 0) continue;
    if (!(r.Valores[i] == prValores[k])) {
      // numbers of different kinds compare by value
      if (r.Valores[i].IsNull() || prValores[k].IsNull()) return false;
      if (r.Valores[i].AsString() != prValores[k].AsString()) return false;
    }
  }
  return true;
}

void TDadosDAO::SincronizaComPai() {
  if (!DAO->FParent) return;
  std::vector<Variant> wValores;
  bool wFiltrar = false;
  bool wTemLinha = ValoresPai(wValores, wFiltrar);
  if (!DAO->FParent) return;  // link resolved as "not a child"
  std::string wAssinatura = !wFiltrar ? std::string("*") : (wTemLinha ? AssinaturaValores(wValores) : std::string("-"));
  if (VisaoValida && wAssinatura == AssinaturaPai) return;
  AssinaturaPai = wAssinatura;
  // Children of a staged row have nothing stored: they are never read from the physical table.
  if (wFiltrar && wTemLinha && !AbertoExplicito && DAO->FTypePost != tpFirst0 && !DAO->FHugeFileForTpIntegracao &&
      !DAO->FParent->FHugeFileForTpIntegracao && !ChavesCarregadas.count(wAssinatura)) {
    ChavesCarregadas.insert(wAssinatura);
    CarregaFilhos(wValores);
  }
  ReconstroiVisao(wFiltrar, wTemLinha, wValores);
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

void TDadosDAO::ReconstroiVisao(bool prFiltrar, bool prTemLinha, const std::vector<Variant>& prValores) {
  uint64_t wIdAtual = 0;
  if (TRegistro* r = RegistroAtual()) wIdAtual = r->Id;
  Visao.clear();
  if (!(prFiltrar && !prTemLinha)) {
    for (size_t i = 0; i < Registros.size(); ++i)
      if (!prFiltrar || CasaLigacao(*Registros[i], prValores)) Visao.push_back(i);
  }
  OrdenaVisao();
  VisaoValida = true;
  Pos = Visao.empty() ? -1 : 0;
  if (wIdAtual)
    for (size_t k = 0; k < Visao.size(); ++k)
      if (Registros[Visao[k]]->Id == wIdAtual) Pos = static_cast<int>(k);
  Eof = Visao.empty();
  Bof = true;
}

void TDadosDAO::AtualizaVisao() {
  if (DAO->FParent) {
    SincronizaComPai();
    if (DAO->FParent) return;
  }
  if (VisaoValida) return;
  ReconstroiVisao(false, true, {});
}

int CompareVariant(const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
  TVarType ta = a.VarType(), tb = b.VarType();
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

void TDadosDAO::OrdenaVisao() {
  if (Ordem.empty()) return;
  std::vector<int> wIdx;
  for (const auto& c : Ordem) {
    int i = IndiceCampo(c);
    if (i >= 0) wIdx.push_back(i);
  }
  std::stable_sort(Visao.begin(), Visao.end(), [&](size_t x, size_t y) {
    for (int i : wIdx) {
      int r = CompareVariant(Registros[x]->Valores[i], Registros[y]->Valores[i]);
      if (r != 0) return r < 0;
    }
    return false;
  });
}

TRegistro* TDadosDAO::RegistroAtual() {
  if (Pos < 0 || Pos >= static_cast<int>(Visao.size())) return nullptr;
  return Registros[Visao[Pos]].get();
}

// ---- loading --------------------------------------------------------------------------------

std::string TDadosDAO::LiteralSQL(const Variant& v) {
  switch (v.VarType()) {
    case TVarType::Null:
      return "NULL";
    case TVarType::Integer:
      return std::to_string(v.AsInt64());
    case TVarType::Currency:
      return v.AsCurrency().ToString('.');
    case TVarType::Float: {
      char w[64];
      std::snprintf(w, sizeof w, "%.15g", v.AsFloat());
      return w;
    }
    case TVarType::DateTime: {
      double d = v.AsDateTime().Value;
      int a, m, di;
      DecodeDate(v.AsDateTime(), a, m, di);
      char w[64];
      if (d == static_cast<double>(static_cast<int64_t>(d)))
        std::snprintf(w, sizeof w, "'%04d-%02d-%02d'", a, m, di);
      else {
        int h, n, s, ms;
        DecodeTime(v.AsDateTime(), h, n, s, ms);
        std::snprintf(w, sizeof w, "'%04d-%02d-%02d %02d:%02d:%02d.%03d'", a, m, di, h, n, s, ms);
      }
      return w;
    }
    case TVarType::Boolean:
      return v.AsBoolean() ? "TRUE" : "FALSE";
    case TVarType::String:
    default:
      return QuotedStr(v.AsString());
  }
}

void TDadosDAO::CarregaConsulta(const std::string& prSQL, bool prSubstitui) {
  TConexaoBanco& wCon = DAO->Conexao();
  std::string wSQL = MapeiaNomesSQL(prSQL);
  IAttachment* wAtt = wCon.Attachment();
  TEscopoTransacao wEscopo(wCon);
  ITransaction* wTra = wCon.TransacaoAberta();
  std::vector<int> wDestino;  // result column -> dataset column
  bool wDescrita = false;
  fb::ExecutaConsulta(
      wAtt, wTra, wSQL,
      [&](const std::vector<fb::TColuna>& prCols) {
        wDescrita = true;
        if (prSubstitui) {
          auto wTabela = TabelaGravacao();
          DefineCampos(prCols, wTabela.get());
          Registros.clear();
          Excluidos.clear();
          ChavesCarregadas.clear();
        }
        for (const auto& c : prCols) wDestino.push_back(IndiceCampo(c.Nome));
      },
      [&](const std::vector<fb::TColuna>& prCols, const unsigned char* prBuf) {
        auto r = std::make_unique<TRegistro>();
        r->Id = ++ProximoId;
        r->Valores.assign(Campos.size(), Variant());
        for (size_t k = 0; k < prCols.size(); ++k)
          if (wDestino[k] >= 0) r->Valores[wDestino[k]] = fb::LeValor(prCols[k], prBuf, wAtt, wTra);
        r->Originais = r->Valores;
        Registros.push_back(std::move(r));
      });
  if (!wDescrita && prSubstitui) {
    // A query that can find nothing (text the database cannot hold) leaves no rows.
    Registros.clear();
    Excluidos.clear();
    ChavesCarregadas.clear();
  }
  wEscopo.Commit();
  Ativo = true;
  VisaoValida = false;
}

// ---- writing --------------------------------------------------------------------------------

TComandoPreparado& TDadosDAO::Prepara(const std::string& prChave, const std::string& prSQL) {
  auto it = Comandos.find(prChave);
  if (it != Comandos.end()) return it->second;
  TConexaoBanco& wCon = DAO->Conexao();
  TComandoPreparado c;
  fb::TStatus wSt;
  std::string wSQL = MapeiaNomesSQL(prSQL);
  try {
    c.Stmt = wCon.Attachment()->prepare(wSt.Get(), wCon.TransacaoAberta(), 0, wSQL.c_str(), 3,
                                        IStatement::PREPARE_PREFETCH_METADATA);
    c.Meta = c.Stmt->getInputMetadata(wSt.Get());
    c.Colunas = fb::DescreveMensagem(c.Meta);
    c.Buffer.assign(c.Meta->getMessageLength(wSt.Get()), 0);
  } catch (const FbException& e) {
    c.Libera();
    fb::RelancaErro(e, wSQL);
  }
  return Comandos.emplace(prChave, std::move(c)).first->second;
}

void TDadosDAO::Executa(TComandoPreparado& c, const std::vector<const Variant*>& prValores) {
  TConexaoBanco& wCon = DAO->Conexao();
  IAttachment* wAtt = wCon.Attachment();
  ITransaction* wTra = wCon.TransacaoAberta();
  for (size_t k = 0; k < c.Colunas.size(); ++k) {
    try {
      fb::EscreveValor(c.Colunas[k], *prValores[k], c.Buffer.data(), wAtt, wTra);
    } catch (const FbException& e) {
      fb::RelancaErro(e, "", DAO->FTableNamePhysicist);
    }
  }
  fb::TStatus wSt;
  try {
    c.Stmt->execute(wSt.Get(), wTra, c.Meta, c.Buffer.data(), nullptr, nullptr);
  } catch (const FbException& e) {
    fb::RelancaErro(e, "", DAO->FTableNamePhysicist);
  }
}

const std::string& TDadosDAO::NomeTabelaEscrita() {
  TabelaGravacao();
  if (!Tabela)
    throw EDatabaseError("A tabela " + DAO->FTableName + " não existe no banco de dados: não há onde gravar os registros.");
  return Tabela->Nome;
}

void TDadosDAO::GravaRegistro(TRegistro& r) {
  const std::string& wTabela = NomeTabelaEscrita();
  if (r.Estado == erInserido) {
    // The statement is prepared once per set of columns given (the mask), then only executed;
    // the values are written from the row itself.
    std::string& wMascara = MascaraGravacao;
    wMascara.assign(Campos.size() + 1, '0');
    wMascara[0] = 'I';
    std::vector<const Variant*>& wValores = ParametrosGravacao;
    wValores.clear();
    for (size_t i = 0; i < Campos.size(); ++i) {
      if (!Campos[i].Gravavel || r.Valores[i].IsNull()) continue;
      wMascara[i + 1] = '1';
      wValores.push_back(&r.Valores[i]);
    }
    if (wValores.empty()) throw EDatabaseError("Registro sem valores para gravar na tabela " + DAO->FTableName + ".");
    auto it = Comandos.find(wMascara);
    if (it == Comandos.end()) {
      std::string wColunas, wParams;
      for (size_t i = 0; i < Campos.size(); ++i) {
        if (wMascara[i + 1] != '1') continue;
        wColunas += (wColunas.empty() ? "" : ", ") + Campos[i].Nome;
        wParams += wParams.empty() ? "?" : ", ?";
      }
      Executa(Prepara(wMascara, "INSERT INTO " + wTabela + " (" + wColunas + ") VALUES (" + wParams + ")"), wValores);
    } else {
      Executa(it->second, wValores);
    }
  } else if (r.Estado == erAlterado) {
    auto wPK = ChaveEscrita();
    if (wPK.empty())
      throw EDatabaseError("A tabela " + DAO->FTableName + " não tem chave primária: a alteração não pode ser gravada.");
    std::string wMascara(Campos.size(), '0');
    std::vector<const Variant*> wValores;
    std::string wSet;
    for (size_t i = 0; i < Campos.size(); ++i) {
      if (!Campos[i].Gravavel) continue;
      bool wMudou = !(r.Valores[i] == r.Originais[i]) ||
                    (r.Valores[i].IsNull() != r.Originais[i].IsNull());
      if (!wMudou) continue;
      wMascara[i] = '1';
      wValores.push_back(&r.Valores[i]);
      wSet += (wSet.empty() ? "" : ", ") + Campos[i].Nome + " = ?";
    }
    if (wValores.empty()) return;
    std::string wWhere;
    for (const auto& c : wPK) {
      int i = IndiceCampo(c);
      if (i < 0) throw EDatabaseError("A coluna " + c + " da chave de " + DAO->FTableName + " não está no conjunto.");
      wWhere += (wWhere.empty() ? "" : " AND ") + c + " = ?";
      wValores.push_back(&r.Originais[i]);
    }
    auto& c = Prepara("U" + wMascara, "UPDATE " + wTabela + " SET " + wSet + " WHERE " + wWhere);
    Executa(c, wValores);
  }
}

void TDadosDAO::ExcluiRegistroBanco(const TRegistro& r) {
  const std::string& wTabela = NomeTabelaEscrita();
  auto wPK = ChaveEscrita();
  if (wPK.empty())
    throw EDatabaseError("A tabela " + DAO->FTableName + " não tem chave primária: a exclusão não pode ser gravada.");
  std::vector<const Variant*> wValores;
  std::string wWhere;
  for (const auto& c : wPK) {
    int i = IndiceCampo(c);
    if (i < 0) throw EDatabaseError("A coluna " + c + " da chave de " + DAO->FTableName + " não está no conjunto.");
    wWhere += (wWhere.empty() ? "" : " AND ") + c + " = ?";
    wValores.push_back(&r.Originais[i]);
  }
  auto& c = Prepara("D", "DELETE FROM " + wTabela + " WHERE " + wWhere);
  Executa(c, wValores);
  if (DAO->FHugeFileForTpIntegracao) {
    // A staged row takes with it the staged rows of its children, in their session tables only.
    int wSes = IndiceCampo("BDSESSAO");
    ExcluiFilhosEncenados(ValoresPorNome(r.Originais), wSes >= 0 ? r.Originais[wSes] : Variant(DAO->FSessao), true);
    return;
  }
  // Children posted with this row lose their rows with it.
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    TDadosDAO& d = *f->FDados;
    if (!f->FPostAggregate || f->FTypePost == tpFirst0 || f->FHugeFileForTpIntegracao) continue;
    d.ResolveLigacao();
    auto wMetaFilho = d.TabelaGravacao();
    if (d.Ligacao.empty() || !wMetaFilho) continue;
    std::string wW;
    for (const auto& lc : d.Ligacao) {
      int i = IndiceCampo(lc);
      Variant v = i >= 0 ? r.Originais[i] : Variant();
      wW += (wW.empty() ? "" : " AND ") + lc + (v.IsNull() ? " IS NULL" : " = " + LiteralSQL(v));
    }
    DAO->Conexao().ExecSQL("DELETE FROM " + wMetaFilho->Nome + " WHERE " + wW);
  }
}

std::map<std::string, Variant> TDadosDAO::ValoresPorNome(const std::vector<Variant>& prValores) const {
  std::map<std::string, Variant> w;
  for (size_t i = 0; i < Campos.size() && i < prValores.size(); ++i) w[Maiusc(Campos[i].Nome)] = prValores[i];
  return w;
}

// Removes the rows of the children (and their children) of a staged row: with prNoBanco the rows
// in the children's session tables (of the children's session, else prSessao), otherwise the rows
// held in memory. Physical tables are never touched: a staged parent has nothing stored.
void TDadosDAO::ExcluiFilhosEncenados(const std::map<std::string, Variant>& prChave, const Variant& prSessao,
                                      bool prNoBanco) {
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    if (!f->FPostAggregate || f->FTypePost == tpFirst0) continue;
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent || d.Ligacao.empty()) continue;
    std::vector<std::pair<int, Variant>> wCond;
    std::string wWhere;
    for (const auto& c : d.Ligacao) {
      auto it = prChave.find(c);
      int i = d.IndiceCampo(c);
      if (it == prChave.end() || i < 0) continue;
      wCond.emplace_back(i, it->second);
      wWhere += " AND " + c + (it->second.IsNull() ? " IS NULL" : " = " + LiteralSQL(it->second));
    }
    if (wCond.empty()) continue;
    if (prNoBanco) {
      if (f->FHugeFileForTpIntegracao) {
        Variant wSessao = f->FSessao ? Variant(f->FSessao) : prSessao;
        if (!wSessao.IsNull())
          DAO->Conexao().ExecSQL("DELETE FROM " + d.NomeTabelaEscrita() + " WHERE BDSESSAO = " + LiteralSQL(wSessao) + wWhere);
      }
    } else {
      auto wCasa = [&](const std::unique_ptr<TRegistro>& r) {
        for (const auto& [i, v] : wCond)
          if (!(r->Valores[i] == v) && (r->Valores[i].IsNull() || v.IsNull() || r->Valores[i].AsString() != v.AsString()))
            return false;
        return true;
      };
      bool wMudou = false;
      for (auto it = d.Registros.begin(); it != d.Registros.end();) {
        if (wCasa(*it)) {
          it = d.Registros.erase(it);
          wMudou = true;
        } else {
          ++it;
        }
      }
      if (wMudou) d.ReconstroiVisaoSimples();
    }
    d.ExcluiFilhosEncenados(prChave, prSessao, prNoBanco);
  }
}

namespace {

// Rows marked as written inside one unit of work. When the unit rolls back they become pending
// again (and the deletions are queued again), so that memory never claims rows the database lost.
// A unit that joined a transaction the caller opened hands its journal to the connection, which
// undoes the marks when that transaction rolls back. Marks name their object through its life
// token and their row by id, so that an object freed (or a row dropped) meanwhile is skipped.
struct TDiarioGravacao {
  struct TMarca {
    std::weak_ptr<char> Vida;
    TDadosDAO* Dados;
    uint64_t Id;
    TEstadoRegistro Estado;
    std::vector<Variant> Originais;  // kept for updated rows only
  };
  struct TExclusao {
    std::weak_ptr<char> Vida;
    TDadosDAO* Dados;
    std::unique_ptr<TRegistro> Registro;
  };
  std::vector<TMarca> Marcas;
  std::vector<TExclusao> Excluidos;

  bool Vazio() const { return Marcas.empty() && Excluidos.empty(); }

  void Desfaz() {
    std::unordered_map<TDadosDAO*, std::unordered_map<uint64_t, TRegistro*>> wLinhas;
    for (auto it = Marcas.rbegin(); it != Marcas.rend(); ++it) {
      auto wVida = it->Vida.lock();
      if (!wVida) continue;
      auto wPos = wLinhas.find(it->Dados);
      if (wPos == wLinhas.end()) {
        wPos = wLinhas.emplace(it->Dados, std::unordered_map<uint64_t, TRegistro*>{}).first;
        for (auto& r : it->Dados->Registros) wPos->second[r->Id] = r.get();
      }
      auto wReg = wPos->second.find(it->Id);
      if (wReg == wPos->second.end()) continue;
      TRegistro& r = *wReg->second;
      r.Pendente = true;
      r.Estado = it->Estado;
      if (it->Estado == erAlterado)
        r.Originais = std::move(it->Originais);
      else if (it->Estado == erInserido)
        r.Originais.assign(r.Valores.size(), Variant());
      it->Dados->VisaoValida = false;
    }
    for (auto& e : Excluidos)
      if (auto wVida = e.Vida.lock()) e.Dados->Excluidos.push_back(std::move(e.Registro));
    Marcas.clear();
    Excluidos.clear();
  }
};

thread_local TDiarioGravacao* tDiario = nullptr;

// Opens the journal of a unit of work (the outermost scope owns it); without Confirma, leaving
// the scope puts the rows it marked back as pending. Inside a transaction the caller opened, the
// unit runs under a savepoint, so that a failed unit leaves nothing of itself in that transaction.
class TEscopoDiario {
public:
  explicit TEscopoDiario(TConexaoBanco& prConexao) : FConexao(prConexao) {
    if (tDiario) return;
    tDiario = &FDiario;
    FDono = true;
    FExterna = FConexao.InTransaction();
    if (FExterna) FConexao.ExecSQL("SAVEPOINT SP_DAO_GRAVACAO");
  }
  ~TEscopoDiario() {
    if (!FDono) return;
    tDiario = nullptr;
    if (!FConfirmado) {
      if (FExterna) {
        try {
          FConexao.ExecSQL("ROLLBACK TO SAVEPOINT SP_DAO_GRAVACAO");
        } catch (...) {
        }
      }
      FDiario.Desfaz();
      return;
    }
    if (FExterna && !FDiario.Vazio()) {
      auto w = std::make_shared<TDiarioGravacao>(std::move(FDiario));
      FConexao.AoTerminarTransacao([w](bool prConfirmada) {
        if (!prConfirmada) w->Desfaz();
      });
    }
  }
  void Confirma() {
    FConfirmado = true;
    if (FDono && FExterna) FConexao.ExecSQL("RELEASE SAVEPOINT SP_DAO_GRAVACAO ONLY");
  }

private:
  TConexaoBanco& FConexao;
  TDiarioGravacao FDiario;
  bool FDono = false;
  bool FExterna = false;
  bool FConfirmado = false;
};

}  // namespace

// Writes the pending changes of this object; with prFiltro only the rows linked to those values.
void TDadosDAO::GravaPendentes(const std::vector<Variant>* prFiltro) {
  if (!prFiltro) {
    GravaPendentesSe([](const TRegistro&) { return true; });
    return;
  }
  GravaPendentesSe([&](const TRegistro& r) { return CasaLigacao(r, *prFiltro); });
}

// Rows of a child of a staged parent that are not staged themselves wait in memory for the confirm
// step of their parent.
bool TDadosDAO::AguardaConfirmacaoPai() const {
  TDAOFactory* p = DAO->FParent;
  return p && p->FHugeFileForTpIntegracao && !DAO->FHugeFileForTpIntegracao && DAO->FTypePost == tpIntegracao;
}

void TDadosDAO::GravaPendentesSe(const std::function<bool(const TRegistro&)>& prFiltro) {
  if (DAO->FTypePost == tpFirst0) return;
  for (auto it = Excluidos.begin(); it != Excluidos.end();) {
    if (!prFiltro(**it)) {
      ++it;
      continue;
    }
    if ((*it)->Estado != erInserido) ExcluiRegistroBanco(**it);
    if (tDiario) tDiario->Excluidos.push_back({Vida, this, std::move(*it)});
    it = Excluidos.erase(it);
  }
  for (auto& r : Registros) {
    if (!r->Pendente) continue;
    if (!prFiltro(*r)) continue;
    GravaRegistro(*r);
    GravaFilhos(*r);
    if (tDiario)
      tDiario->Marcas.push_back(
          {Vida, this, r->Id, r->Estado, r->Estado == erAlterado ? r->Originais : std::vector<Variant>{}});
    r->Pendente = false;
    r->Estado = erGravado;
    r->Originais = r->Valores;
  }
}

void TDadosDAO::GravaFilhos(const TRegistro& r) {
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    if (!f->FPostAggregate) continue;
    // A row bound for a session table takes with it only the rows bound for session tables.
    if (DAO->FHugeFileForTpIntegracao && !f->FHugeFileForTpIntegracao) continue;
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent || d.Ligacao.empty()) continue;
    std::vector<Variant> wValores;
    for (const auto& c : d.Ligacao) {
      int i = IndiceCampo(c);
      wValores.push_back(i >= 0 ? r.Valores[i] : Variant());
    }
    d.GravaPendentes(&wValores);
  }
}

bool TDadosDAO::TemPendentes() const {
  if (!Excluidos.empty()) return true;
  for (const auto& r : Registros)
    if (r->Pendente) return true;
  return false;
}

// Rewrites the link columns of the children's rows when a parent's key column changes in memory.
void TDadosDAO::PropagaLigacao(int prCampo, const Variant& prAntigo, const Variant& prNovo) {
  TRegistro* wPaiRow = RegistroAtual();
  if (!wPaiRow) return;
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent) continue;
    auto it = std::find(d.Ligacao.begin(), d.Ligacao.end(), Maiusc(Campos[prCampo].Nome));
    if (it == d.Ligacao.end()) continue;
    std::vector<Variant> wAntigos;
    for (const auto& c : d.Ligacao) {
      int i = IndiceCampo(c);
      Variant v = i >= 0 ? wPaiRow->Valores[i] : Variant();
      if (i == prCampo) v = prAntigo;
      wAntigos.push_back(v);
    }
    int wIdxFilho = d.IndiceCampo(*it);
    for (auto& r : d.Registros) {
      if (!r->Pendente || !d.CasaLigacao(*r, wAntigos)) continue;
      Variant wOld = r->Valores[wIdxFilho];
      r->Valores[wIdxFilho] = prNovo;
      d.PropagaLigacaoRegistro(*r, wIdxFilho, wOld, prNovo);
    }
    d.VisaoValida = false;
  }
}

void TDadosDAO::PropagaLigacaoRegistro(TRegistro& r, int prCampo, const Variant& prAntigo, const Variant& prNovo) {
  // Same rewrite one level down, for the grandchildren of this row.
  std::vector<size_t> wVisao = Visao;
  int wPos = Pos;
  for (size_t k = 0; k < Registros.size(); ++k)
    if (Registros[k].get() == &r) {
      Visao = {k};
      Pos = 0;
    }
  PropagaLigacao(prCampo, prAntigo, prNovo);
  Visao = wVisao;
  Pos = wPos;
}

// ============================================================================================
// TField
// ============================================================================================

const std::string& TField::FieldName() const { return FDAO->NomeCampo(FIndex); }
TFieldType TField::DataType() const { return FDAO->TipoCampo(FIndex); }
int TField::Size() const { return FDAO->TamanhoCampo(FIndex); }
bool TField::IsNull() const { return FDAO->GetValorCampo(FIndex).IsNull(); }
void TField::Clear() { FDAO->SetValorCampo(FIndex, Variant()); }

std::string TField::AsString() const {
  Variant v = FDAO->GetValorCampo(FIndex);
  if (v.IsNull()) return std::string();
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
T LeTipado(TDAOFactory* prDAO, int prIndex, const char* prTipo, const Variant& v, TConverte prConverte) {
  if (v.IsNull()) return T{};
  if (const std::string* t = v.TextPtr(); t && TextoEmBranco(*t)) return T{};
  try {
    return prConverte(v);
  } catch (const EConvertError&) {
    ErroLeitura(prDAO, prIndex, prTipo, v);
  }
}
}  // namespace

int TField::AsInteger() const {
  return LeTipado<int>(FDAO, FIndex, "número inteiro", FDAO->GetValorCampo(FIndex),
                       [](const Variant& v) { return v.AsInteger(); });
}

int64_t TField::AsLargeInt() const {
  return LeTipado<int64_t>(FDAO, FIndex, "número inteiro", FDAO->GetValorCampo(FIndex),
                           [](const Variant& v) { return v.AsInt64(); });
}

Currency TField::AsCurrency() const {
  return LeTipado<Currency>(FDAO, FIndex, "valor", FDAO->GetValorCampo(FIndex),
                            [](const Variant& v) { return v.AsCurrency(); });
}

double TField::AsFloat() const {
  return LeTipado<double>(FDAO, FIndex, "número", FDAO->GetValorCampo(FIndex),
                          [](const Variant& v) { return v.AsFloat(); });
}

TDateTime TField::AsDateTime() const {
  return LeTipado<TDateTime>(FDAO, FIndex, "data", FDAO->GetValorCampo(FIndex),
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

void TField::SetAsString(const std::string& prValor) { FDAO->SetValorCampo(FIndex, Variant(prValor)); }
void TField::SetAsInteger(int prValor) { FDAO->SetValorCampo(FIndex, Variant(prValor)); }
void TField::SetAsLargeInt(int64_t prValor) { FDAO->SetValorCampo(FIndex, Variant(static_cast<long long>(prValor))); }
void TField::SetAsCurrency(Currency prValor) { FDAO->SetValorCampo(FIndex, Variant(prValor)); }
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

// ============================================================================================
// TDAOFactory
// ============================================================================================

namespace {

bool FormaSessao(const std::string& prNome) {
  std::string w = Maiusc(NomeLogico(prNome));
  return w.size() > 9 && w.rfind("TMP_", 0) == 0 && w.compare(w.size() - 5, 5, "_TEMP") == 0;
}

std::string TabelaDaSessao(const std::string& prNome) {
  std::string w = Maiusc(NomeLogico(prNome));
  return w.substr(4, w.size() - 9);
}

}  // namespace

TDAOFactory::TDAOFactory(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
                         const std::string& prTable, int prTipoBanco, TTypePost prTypePost,
                         const std::string& prOrderField)
    : TComponent(prOwner),
      FDataModule(prDataModule),
      FDataSetName(prDataSet),
      FTableName(Maiusc(prTable)),
      FTableNamePhysicist(Maiusc(prTable)),
      FTipoBanco(prTipoBanco),
      FOrderField(prOrderField),
      FTypePost(prTypePost),
      FDados(std::make_unique<TDadosDAO>(this)) {
  if (prTypePost == tpIntegracao && FormaSessao(FTableName)) {
    FTableNamePhysicist = TabelaDaSessao(FTableName);
    FHugeFileForTpIntegracao = true;
  }
  if (prTypePost == tpIntegracao) FIsMemoryIntegracao = !FHugeFileForTpIntegracao;
  // A data-access object created with another as owner is its child, shown by the owner's
  // current key and posted with it (unless SetPostAggregate(false)).
  if (auto* wPai = dynamic_cast<TDAOFactory*>(prOwner)) {
    if (!FTableName.empty() && !SameText(FTableName, "TSQL")) {
      FParent = wPai;
      FDados->AgregadoImplicito = true;
      wPai->FAggregateDAO.push_back(this);
      wPai->FreeNotification(this);
    }
  }
  InicializaDAO();
}

TDAOFactory::~TDAOFactory() {
  if (FParent) {
    auto& v = FParent->FAggregateDAO;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    FParent->RemoveFreeNotification(this);
    FParent = nullptr;
  }
  for (TDAOFactory* f : FAggregateDAO)
    if (f->FParent == this) f->FParent = nullptr;
  FAggregateDAO.clear();
}

TDAOFactory* TDAOFactory::Create(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
                                 const std::string& prTable, int prTipoBanco, TTypePost prTypePost,
                                 const std::string& prOrderField) {
  return CriaDAO<TDAOFactory>(prOwner, prDataModule, prDataSet, prTable, prTipoBanco, prTypePost, prOrderField);
}

void TDAOFactory::InicializaDAO() {
  FState = sdNoneDAO;
  FBloqClienteInformarChave = true;  // keys are never typed by the user
}

void TDAOFactory::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FParent) FParent = nullptr;
  auto& v = FAggregateDAO;
  v.erase(std::remove(v.begin(), v.end(), prComponent), v.end());
}

bool TDAOFactory::IsReadOnlyModule() const { return FDataModule.find("Consulta") != std::string::npos; }

TConexaoBanco& TDAOFactory::Conexao() const { return FConexao ? *FConexao : TConexaoBanco::Atual(); }

// ---- field access ---------------------------------------------------------------------------

TField* TDAOFactory::FindField(std::string_view prCampo) {
  FDados->GaranteEstrutura();
  int i = FDados->IndiceCampo(prCampo);
  return i < 0 ? nullptr : FDados->Fields[i].get();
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
  FDados->AtualizaVisao();
  TRegistro* r = FDados->RegistroAtual();
  if (!r) return Variant();
  return r->Valores[prIndex];
}

void TDAOFactory::SetValorCampo(int prIndex, const Variant& prValor) {
  if (FState != sdInsertDAO && FState != sdEditDAO)
    throw EDatabaseError("A tabela " + FTableName + " não está em inclusão ou edição: a coluna " +
                         NomeCampo(prIndex) + " não pode ser alterada.");
  TRegistro* r = FDados->RegistroAtual();
  if (!r) throw EDatabaseError("A tabela " + FTableName + " não tem registro atual.");
  Variant wValor = FDados->Normaliza(prIndex, prValor);
  if (FAggregateDAO.empty()) {
    r->Valores[prIndex] = std::move(wValor);
    return;
  }
  Variant wAntigo = std::exchange(r->Valores[prIndex], std::move(wValor));
  if (!(wAntigo == r->Valores[prIndex])) FDados->PropagaLigacao(prIndex, wAntigo, r->Valores[prIndex]);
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
      const bool wAscii = SomenteAscii(s);
      if (!wAscii) s = Utf8SomenteWin1252(s);
      if (c.Caracteres > 0) {
        int wTam = wAscii ? static_cast<int>(s.size()) : Utf8Length(s);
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
  FDados->GaranteEstrutura();
  auto wMeta = FDados->TabelaGravacao();
  if (!wMeta) throw EDatabaseError("A tabela " + FTableName + " não existe no banco de dados.");
  std::string wSQL = "SELECT * FROM " + wMeta->Nome;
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
  FDados->LiberaComandos();
  FDados->Registros.clear();
  FDados->Excluidos.clear();
  FDados->Visao.clear();
  FDados->Pos = -1;
  FDados->Ativo = false;
  FDados->AbertoExplicito = false;
  FDados->ChavesCarregadas.clear();
  FDados->VisaoValida = false;
  FState = sdNoneDAO;
}

bool TDAOFactory::Active() const { return FDados->Ativo; }

void TDAOFactory::First() {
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
  } else {
    FDados->Eof = true;
  }
  FDados->Bof = false;
}

void TDAOFactory::Prior() {
  FDados->AtualizaVisao();
  if (FDados->Pos > 0) {
    --FDados->Pos;
    FDados->Bof = false;
  } else {
    FDados->Bof = true;
  }
  FDados->Eof = FDados->Visao.empty();
}

void TDAOFactory::Last() {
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
  FDados->AtualizaVisao();
  return static_cast<int>(FDados->Visao.size());
}

int TDAOFactory::GetRecNo() {
  FDados->AtualizaVisao();
  return FDados->Pos + 1;
}

void TDAOFactory::SetRecNo(int prRecNo) {
  FDados->AtualizaVisao();
  if (prRecNo < 1 || prRecNo > static_cast<int>(FDados->Visao.size())) return;
  FDados->Pos = prRecNo - 1;
  FDados->Eof = false;
  FDados->Bof = false;
}

// ---- editing --------------------------------------------------------------------------------

void TDAOFactory::Append() {
  if (FState == sdInsertDAO || FState == sdEditDAO) Post();
  FDados->GaranteEstrutura();
  if (!FDados->Estrutura)
    throw EDatabaseError("A tabela " + FTableName + " não existe no banco de dados: não é possível incluir registros.");
  FDados->AtualizaVisao();
  auto r = std::make_unique<TRegistro>();
  r->Id = ++FDados->ProximoId;
  r->Valores.resize(FDados->Campos.size());
  r->Originais.resize(FDados->Campos.size());
  r->Estado = erInserido;
  // A child row takes its parent's key.
  if (FParent) {
    std::vector<Variant> wValores;
    bool wFiltrar = false;
    if (FDados->ValoresPai(wValores, wFiltrar) && wFiltrar)
      for (size_t k = 0; k < FDados->Ligacao.size(); ++k) {
        int i = FDados->IndiceCampo(FDados->Ligacao[k]);
        if (i >= 0) r->Valores[i] = wValores[k];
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
  if (FState == sdInsertDAO || FState == sdEditDAO) return;
  FDados->AtualizaVisao();
  TRegistro* r = FDados->RegistroAtual();
  if (!r) throw EDatabaseError("A tabela " + FTableName + " não tem registro para editar.");
  FDados->Copia = r->Valores;
  FState = sdEditDAO;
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
    r->Valores = FDados->Copia;
    FState = sdBrowserDAO;
  } else {
    FState = sdBrowserDAO;
  }
}

bool TDadosDAO::GravacaoAdiada() {
  // A child posted with its parent waits while the parent's row is being edited or not yet written.
  TDAOFactory* p = DAO->FParent;
  if (!p || !DAO->FPostAggregate) return false;
  ResolveLigacao();
  if (!DAO->FParent || Ligacao.empty()) return false;
  if (p->FState == sdInsertDAO || p->FState == sdEditDAO) return true;
  TRegistro* r = p->FDados->RegistroAtual();
  if (r && (r->Pendente || r->Estado == erInserido)) return true;
  return p->FDados->GravacaoAdiada();
}

void TDadosDAO::NumeraOrdem(TRegistro& r) {
  int i = IndiceCampo(DAO->FOrderField);
  if (i < 0) return;
  if (!r.Valores[i].IsNull() && r.Valores[i].AsInt64Def() != 0) return;
  // Group: the parent's link columns, else the key columns before the order field.
  std::vector<int> wGrupo;
  ResolveLigacao();
  if (DAO->FParent && !Ligacao.empty()) {
    for (const auto& c : Ligacao)
      if (int k = IndiceCampo(c); k >= 0) wGrupo.push_back(k);
  } else {
    for (const auto& c : ChavePrimaria()) {
      if (SameText(c, DAO->FOrderField)) break;
      if (int k = IndiceCampo(c); k >= 0) wGrupo.push_back(k);
    }
  }
  int64_t wMaior = 0;
  for (const auto& o : Registros) {
    if (o.get() == &r) continue;
    bool wMesmo = true;
    for (int k : wGrupo)
      if (CompareVariant(o->Valores[k], r.Valores[k]) != 0) {
        wMesmo = false;
        break;
      }
    if (wMesmo) wMaior = std::max<int64_t>(wMaior, o->Valores[i].AsInt64Def());
  }
  r.Valores[i] = Normaliza(i, Variant(static_cast<long long>(wMaior + 1)));
}

void TDAOFactory::Post() {
  if (FState != sdInsertDAO && FState != sdEditDAO) return;
  TRegistro* r = FDados->RegistroAtual();
  if (!r) {
    FState = sdBrowserDAO;
    return;
  }
  if (FState == sdEditDAO && r->Estado == erGravado) {
    bool wMudou = false;
    for (size_t i = 0; i < r->Valores.size(); ++i)
      if (!(r->Valores[i] == FDados->Copia[i]) || r->Valores[i].IsNull() != FDados->Copia[i].IsNull()) wMudou = true;
    if (!wMudou) {
      FState = sdBrowserDAO;
      return;
    }
    r->Estado = erAlterado;
  }
  if (FTypePost == tpMemory && FState == sdInsertDAO && !FOrderField.empty()) FDados->NumeraOrdem(*r);
  if (FHugeFileForTpIntegracao) {
    int i = FDados->IndiceCampo("BDSESSAO");
    if (i >= 0 && r->Valores[i].IsNull()) {
      // A staged child takes the session of its staged parent.
      if (FSessao == 0 && FParent && FParent->FHugeFileForTpIntegracao) FSessao = FParent->FSessao;
      if (FSessao == 0) FSessao = GetSessaoHugeFile();
      r->Valores[i] = Variant(FSessao);
    }
  }
  r->Pendente = true;
  TStateDAO wEstadoAnterior = FState;
  FState = sdBrowserDAO;
  if (FTypePost == tpTable && !FDados->GravacaoAdiada()) {
    try {
      TEscopoDiario wDiario(Conexao());
      TEscopoTransacao wEscopo(Conexao());
      FDados->GravaRegistro(*r);
      FDados->GravaFilhos(*r);
      wEscopo.Commit();
      wDiario.Confirma();
    } catch (...) {
      FState = wEstadoAnterior;
      throw;
    }
    r->Pendente = false;
    r->Estado = erGravado;
    r->Originais = r->Valores;
  }
  FDados->VisaoValida = FParent == nullptr && FDados->Ordem.empty() ? FDados->VisaoValida : false;
}

void TDAOFactory::Delete() {
  if (FState == sdInsertDAO) {
    Cancel();
    return;
  }
  if (FState == sdEditDAO) Cancel();
  FDados->AtualizaVisao();
  TRegistro* r = FDados->RegistroAtual();
  if (!r) throw EDatabaseError("A tabela " + FTableName + " não tem registro para excluir.");
  size_t wIdx = FDados->Visao[FDados->Pos];
  int wPos = FDados->Pos;
  if (FHugeFileForTpIntegracao) {
    // The children of a staged row held in memory go with it (the staged ones at the flush).
    int wSes = FDados->IndiceCampo("BDSESSAO");
    FDados->ExcluiFilhosEncenados(FDados->ValoresPorNome(r->Valores), wSes >= 0 ? r->Valores[wSes] : Variant(FSessao),
                                  false);
  }
  if (r->Estado != erInserido) {
    if (FTypePost == tpTable && !FDados->GravacaoAdiada()) {
      TEscopoTransacao wEscopo(Conexao());
      FDados->ExcluiRegistroBanco(*r);
      wEscopo.Commit();
    } else {
      FDados->Excluidos.push_back(std::move(FDados->Registros[wIdx]));
    }
  }
  FDados->Registros.erase(FDados->Registros.begin() + static_cast<long>(wIdx));
  FDados->VisaoValida = false;
  FDados->ReconstroiVisaoSimples();
  int n = static_cast<int>(FDados->Visao.size());
  FDados->Pos = n == 0 ? -1 : std::min(wPos, n - 1);
  FDados->Eof = n == 0;
  FState = sdBrowserDAO;
}

void TDadosDAO::ReconstroiVisaoSimples() {
  VisaoValida = false;
  AssinaturaPai.clear();
  // Keep loaded keys: rebuild only the view.
  if (DAO->FParent) {
    std::vector<Variant> wValores;
    bool wFiltrar = false;
    bool wTemLinha = ValoresPai(wValores, wFiltrar);
    std::string wAss = !wFiltrar ? std::string("*") : (wTemLinha ? AssinaturaValores(wValores) : std::string("-"));
    AssinaturaPai = wAss;
    ReconstroiVisao(wFiltrar, wTemLinha, wValores);
  } else {
    ReconstroiVisao(false, true, {});
  }
}

// ---- searching ------------------------------------------------------------------------------

bool TDAOFactory::SearchKey(const std::string& prCampos, const std::vector<Variant>& prValores, int prOptions,
                            bool /*prFlag*/) {
  if (!FDados->Ativo) Open();
  auto wCampos = SeparaCampos(prCampos);
  if (wCampos.empty()) return false;
  size_t n = std::min(wCampos.size(), prValores.size());
  std::vector<int> wIdx;
  for (size_t k = 0; k < n; ++k) {
    int i = FDados->IndiceCampo(wCampos[k]);
    if (i < 0) throw EDatabaseError("Coluna " + wCampos[k] + " não encontrada em " + FTableName + ".");
    wIdx.push_back(i);
  }
  FDados->Ordem = wCampos;
  FDados->VisaoValida = false;
  FDados->AtualizaVisao();
  bool wSemCaixa = (prOptions & loCaseInsensitive) != 0;
  bool wParcial = (prOptions & loPartialKey) != 0;
  for (size_t p = 0; p < FDados->Visao.size(); ++p) {
    const TRegistro& r = *FDados->Registros[FDados->Visao[p]];
    bool wCasa = true;
    for (size_t k = 0; k < n && wCasa; ++k) {
      const Variant& a = r.Valores[wIdx[k]];
      Variant b = prValores[k];
      if (a.IsNull() || b.IsNull()) {
        wCasa = a.IsNull() && b.IsNull();
        continue;
      }
      if (a.VarType() == TVarType::String) {
        std::string x = a.AsString(), y = b.AsString();
        if (wSemCaixa) {
          x = AnsiUpperCase(x);
          y = AnsiUpperCase(y);
        }
        wCasa = wParcial && k + 1 == n ? x.rfind(y, 0) == 0 : x == y;
      } else {
        try {
          wCasa = CompareVariant(a, b) == 0;
        } catch (const EConvertError&) {
          wCasa = false;
        }
      }
    }
    if (wCasa) {
      FDados->Pos = static_cast<int>(p);
      FDados->Eof = false;
      FDados->Bof = p == 0;
      return true;
    }
  }
  return false;
}

bool TDAOFactory::SearchKeyPos(const std::string& prCampos, const std::vector<Variant>& prValores) {
  auto wCampos = SeparaCampos(prCampos);
  size_t n = std::min(wCampos.size(), prValores.size());
  // Order by every column given, match the leading ones that have values.
  if (!FDados->Ativo) Open();
  FDados->Ordem = wCampos;
  FDados->VisaoValida = false;
  std::vector<Variant> wValores(prValores.begin(), prValores.begin() + static_cast<long>(n));
  std::string wSoLideres;
  for (size_t k = 0; k < n; ++k) wSoLideres += (k ? ";" : "") + wCampos[k];
  bool wAchou = SearchKey(wSoLideres, wValores);
  // SearchKey reordered by the leading columns only; restore the full order and the position.
  if (wAchou) {
    uint64_t wId = FDados->RegistroAtual()->Id;
    FDados->Ordem = wCampos;
    FDados->VisaoValida = false;
    FDados->AtualizaVisao();
    for (size_t p = 0; p < FDados->Visao.size(); ++p)
      if (FDados->Registros[FDados->Visao[p]]->Id == wId) {
        // Step back to the first row with the same leading values.
        FDados->Pos = static_cast<int>(p);
        break;
      }
    std::vector<int> wIdx;
    for (size_t k = 0; k < n; ++k) wIdx.push_back(FDados->IndiceCampo(wCampos[k]));
    while (FDados->Pos > 0) {
      const TRegistro& a = *FDados->Registros[FDados->Visao[FDados->Pos - 1]];
      bool wIgual = true;
      for (size_t k = 0; k < n; ++k)
        if (CompareVariant(a.Valores[wIdx[k]], wValores[k]) != 0) wIgual = false;
      if (!wIgual) break;
      --FDados->Pos;
    }
    FDados->Eof = false;
  }
  return wAchou;
}

std::string TDAOFactory::GetIndexFieldNamesProperty() const {
  std::string w;
  for (const auto& c : FDados->Ordem) w += (w.empty() ? "" : ";") + c;
  return w;
}

void TDAOFactory::SetIndexFieldNamesProperty(const std::string& prCampos) {
  FDados->Ordem = SeparaCampos(prCampos);
  FDados->VisaoValida = false;
  FDados->AssinaturaPai.clear();
}

void TDAOFactory::EmptyDataSetDao() {
  FDados->Registros.clear();
  FDados->Excluidos.clear();
  FDados->Visao.clear();
  FDados->Pos = -1;
  FDados->Eof = true;
  FDados->Bof = true;
  FDados->ChavesCarregadas.clear();
  FDados->VisaoValida = false;
  if (FState == sdInsertDAO || FState == sdEditDAO) FState = sdBrowserDAO;
}

// ---- SQL ------------------------------------------------------------------------------------

namespace {

// Runs one statement in the open transaction; a statement that returns rows is read to the end.
void ExecutaComando(TConexaoBanco& prCon, const std::string& prSQL) {
  IAttachment* wAtt = prCon.Attachment();
  ITransaction* wTra = prCon.TransacaoAberta();
  fb::TStatus wSt;
  IStatement* wStmt = nullptr;
  IMessageMetadata* wMeta = nullptr;
  IResultSet* wRs = nullptr;
  try {
    wStmt = wAtt->prepare(wSt.Get(), wTra, 0, prSQL.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    unsigned wTipo = wStmt->getType(wSt.Get());
    wMeta = wStmt->getOutputMetadata(wSt.Get());
    if (wTipo == isc_info_sql_stmt_select || wTipo == isc_info_sql_stmt_select_for_upd) {
      std::vector<unsigned char> wBuf(wMeta->getMessageLength(wSt.Get()));
      wRs = wStmt->openCursor(wSt.Get(), wTra, nullptr, nullptr, wMeta, 0);
      while (wRs->fetchNext(wSt.Get(), wBuf.data()) == IStatus::RESULT_OK) {
      }
      wRs->close(wSt.Get());
      wRs = nullptr;
    } else {
      std::vector<unsigned char> wBuf(wMeta->getMessageLength(wSt.Get()));
      wStmt->execute(wSt.Get(), wTra, nullptr, nullptr, wMeta->getCount(wSt.Get()) ? wMeta : nullptr,
                     wMeta->getCount(wSt.Get()) ? wBuf.data() : nullptr);
    }
    wMeta->release();
    wMeta = nullptr;
    wStmt->free(wSt.Get());
    wStmt = nullptr;
  } catch (const FbException& e) {
    if (wRs) wRs->release();
    if (wMeta) wMeta->release();
    if (wStmt) wStmt->release();
    fb::RelancaErro(e, prSQL);
  }
}

// The statement without its trailing terminator.
std::string SemTerminador(const std::string& prSQL) {
  std::string w = TrimStr(prSQL);
  while (!w.empty() && w.back() == ';') {
    w.pop_back();
    w = TrimStr(w);
  }
  return w;
}

bool EhCommit(const std::string& prSQL) {
  std::string w = Maiusc(SemTerminador(prSQL));
  std::string wNorm;
  for (char c : w)
    if (!(c == ' ' && (!wNorm.empty() && wNorm.back() == ' '))) wNorm += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
  return wNorm == "COMMIT" || wNorm == "COMMIT WORK";
}

}  // namespace

void TDAOFactory::CommandText(const std::string& prSQL, TExecuteAs prExecuteAs, int /*prFlag*/) {
  if (prExecuteAs == eaExecute) {
    TConexaoBanco& wCon = Conexao();
    std::string wSQL = MapeiaNomesSQL(SemTerminador(prSQL));
    TEscopoTransacao wEscopo(wCon);
    ExecutaComando(wCon, wSQL);
    wEscopo.Commit();
    return;
  }
  FDados->CarregaConsulta(prSQL, true);
  FDados->AbertoExplicito = true;
  FDados->VisaoValida = false;
  FState = sdBrowserDAO;
  First();
}

void TDAOFactory::SetCompentencia(int prReferencia) { SetVariavelContexto("W_ANOMES", Variant(prReferencia)); }

namespace {
bool NomeVariavelValido(const std::string& prNome) {
  if (prNome.empty() || prNome.size() > 80) return false;
  for (char c : prNome)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::string TextoContexto(const Variant& v) {
  switch (v.VarType()) {
    case TVarType::Null:
      return "";
    case TVarType::Currency:
      return v.AsCurrency().ToString('.');
    case TVarType::Float: {
      char w[64];
      std::snprintf(w, sizeof w, "%.15g", v.AsFloat());
      return w;
    }
    case TVarType::DateTime: {
      int a, m, d;
      DecodeDate(v.AsDateTime(), a, m, d);
      char w[32];
      std::snprintf(w, sizeof w, "%04d-%02d-%02d", a, m, d);
      return w;
    }
    case TVarType::Boolean:
      return v.AsBoolean() ? "TRUE" : "FALSE";
    default:
      return v.AsString();
  }
}
}  // namespace

void TDAOFactory::SetVariavelContexto(const std::string& prNome, const Variant& prValor) {
  if (!NomeVariavelValido(prNome)) throw Exception("Nome de variável de contexto inválido: " + prNome);
  std::string wValor = prValor.IsNull() ? "NULL" : QuotedStr(TextoContexto(prValor));
  Conexao().ConsultaSQL("SELECT RDB$SET_CONTEXT('USER_SESSION', '" + Maiusc(prNome) + "', " + wValor +
                        ") FROM RDB$DATABASE");
}

void SetVariavelContexto(TComponent* /*prOwner*/, const std::string& prNome, const Variant& prValor, int /*prTipo*/) {
  if (!NomeVariavelValido(prNome)) throw Exception("Nome de variável de contexto inválido: " + prNome);
  std::string wValor = prValor.IsNull() ? "NULL" : QuotedStr(TextoContexto(prValor));
  TConexaoBanco::Atual().ConsultaSQL("SELECT RDB$SET_CONTEXT('USER_SESSION', '" + Maiusc(prNome) + "', " + wValor +
                                     ") FROM RDB$DATABASE");
}

std::string TDAOFactory::Executa_Script(const std::vector<std::string>& prScript, bool /*prSemCommit*/) {
  TConexaoBanco& wCon = Conexao();
  bool wExterna = wCon.InTransaction();
  const char* cSavepoint = "SAVEPOINT SP_EXECUTA_SCRIPT";
  try {
    wCon.StartTransaction();
  } catch (const Exception& e) {
    return e.Message();
  }
  try {
    if (wExterna) ExecutaComando(wCon, cSavepoint);
    for (const auto& wItem : prScript) {
      std::string wSQL = SemTerminador(wItem);
      if (wSQL.empty()) continue;
      if (EhCommit(wSQL)) {
        if (wExterna) {
          wCon.CommitRetaining();
          ExecutaComando(wCon, cSavepoint);
        } else {
          wCon.Commit();
          wCon.StartTransaction();
        }
        continue;
      }
      ExecutaComando(wCon, MapeiaNomesSQL(wSQL));
    }
    if (wExterna) ExecutaComando(wCon, "RELEASE SAVEPOINT SP_EXECUTA_SCRIPT");
    wCon.Commit();
    return std::string();
  } catch (const Exception& e) {
    if (wExterna) {
      try {
        ExecutaComando(wCon, "ROLLBACK TO SAVEPOINT SP_EXECUTA_SCRIPT");
        wCon.Commit();  // leaves the caller's transaction open (nesting level)
      } catch (...) {
        wCon.Rollback();
      }
    } else {
      wCon.Rollback();
    }
    std::string wMsg = e.Message();
    return wMsg.empty() ? std::string("Erro ao executar o script.") : wMsg;
  }
}

void TDAOFactory::ExecutaScriptTrans_StartTransaction() { Conexao().StartTransaction(); }
void TDAOFactory::ExecutaScriptTrans_Commit() { Conexao().Commit(); }
void TDAOFactory::ExecutaScriptTrans_RollBack() { Conexao().Rollback(); }

std::string TDAOFactory::GetCondicaoUpdate() {
  FDados->AtualizaVisao();
  TRegistro* r = FDados->RegistroAtual();
  std::string w;
  if (!r) return w;
  for (const auto& c : FDados->ChavePrimaria()) {
    int i = FDados->IndiceCampo(c);
    if (i < 0) continue;
    const Variant& v = r->Originais[i];
    w += (w.empty() ? "" : " AND ") + c + (v.IsNull() ? " IS NULL" : " = " + TDadosDAO::LiteralSQL(v));
  }
  return w;
}

// ---- children -------------------------------------------------------------------------------

void TDAOFactory::AddAggregateDAO(std::initializer_list<TDAOFactory*> prFilhos, int /*prFlag*/) {
  for (TDAOFactory* f : prFilhos) {
    if (!f || f == this) continue;
    if (f->FParent && f->FParent != this) {
      auto& v = f->FParent->FAggregateDAO;
      v.erase(std::remove(v.begin(), v.end(), f), v.end());
    }
    if (std::find(FAggregateDAO.begin(), FAggregateDAO.end(), f) == FAggregateDAO.end()) FAggregateDAO.push_back(f);
    f->FParent = this;
    f->FDados->AgregadoImplicito = false;
    f->FDados->LigacaoResolvida = false;
    f->FDados->VisaoValida = false;
    FreeNotification(f);
    f->FreeNotification(this);
  }
}

const std::vector<TDAOFactory*>& TDAOFactory::GetAggregates() {
  // Resolve implicit children so that owned objects that are not children drop out.
  std::vector<TDAOFactory*> w = FAggregateDAO;
  for (TDAOFactory* f : w) f->FDados->ResolveLigacao();
  return FAggregateDAO;
}

TDAOFactory* TDAOFactory::GetDaoAgregado(std::string_view prClassName) {
  for (TDAOFactory* f : GetAggregates())
    if (f->InheritsFrom(prClassName)) return f;
  return nullptr;
}

std::string TDAOFactory::GetMasterFields() const {
  std::string w;
  for (const auto& c : FDados->CamposMestre) w += (w.empty() ? "" : ";") + c;
  return w;
}

void TDAOFactory::RemoveAggregateDAO(TDAOFactory* prFilho) {
  if (!prFilho || prFilho->FParent != this) return;
  FAggregateDAO.erase(std::remove(FAggregateDAO.begin(), FAggregateDAO.end(), prFilho), FAggregateDAO.end());
  RemoveFreeNotification(prFilho);
  prFilho->RemoveFreeNotification(this);
  prFilho->FParent = nullptr;
  prFilho->FDados->LigacaoResolvida = false;
  prFilho->FDados->VisaoValida = false;
}

void TDAOFactory::SetMasterFields(const std::string& prCampos) {
  auto wCampos = SeparaCampos(prCampos);
  // Column names of this table, never SQL text: each is a plain name and a column of the table.
  for (const auto& c : wCampos) {
    bool wNome = !c.empty() && !(c[0] >= '0' && c[0] <= '9') && c.size() <= cTamanhoMaximoNome;
    for (char ch : c)
      if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '$')) wNome = false;
    if (!wNome || !FindField(c))
      throw EDatabaseError("Coluna de ligação inválida em " + FTableNamePhysicist + ": '" + c +
                           "' não é uma coluna da tabela.");
  }
  FDados->CamposMestre = wCampos;
  FDados->LigacaoResolvida = false;
  FDados->VisaoValida = false;
}

// ---- import sessions ------------------------------------------------------------------------

std::string TDAOFactory::NomeTabelaSessao(const std::string& prTabela) { return "TMP_" + Maiusc(prTabela) + "_TEMP"; }

void TDAOFactory::ConfiguraHugeFileForTpIntegracao(int prPacket, const std::string&, const std::string&) {
  FPacketRecords = prPacket;
  SetHugeFileForTpIntegracao(true);
}

void TDAOFactory::SetHugeFileForTpIntegracao(bool prHuge) {
  std::string wNovo = prHuge ? NomeTabelaSessao(FTableNamePhysicist) : FTableNamePhysicist;
  FHugeFileForTpIntegracao = prHuge;
  FIsMemoryIntegracao = FTypePost == tpIntegracao && !prHuge;
  if (wNovo != FTableName) {
    FTableName = wNovo;
    FDados->Estrutura = false;
    FDados->TabelaCarregada = false;
    FDados->Tabela.reset();
    FDados->Campos.clear();
    FDados->Indice.clear();
    FDados->Fields.clear();
    FDados->LiberaComandos();
    EmptyDataSetDao();
  }
}

int TDAOFactory::GetSessaoHugeFile() {
  return static_cast<int>(Conexao().GenId("GEN_SESSAO_IMPORTACAO", 1));
}

void TDAOFactory::SetSESSAO(int prSessao) {
  FSessao = prSessao;
  TField* f = FindField("BDSESSAO");
  if (f && (FState == sdInsertDAO || FState == sdEditDAO)) f->SetAsInteger(prSessao);
}

namespace {
TDAOFactory* ProcuraClasse(TComponent* prRaiz, std::string_view prClasse) {
  if (auto* d = dynamic_cast<TDAOFactory*>(prRaiz); d && d->ClassNameIs(prClasse)) return d;
  for (int i = 0; i < prRaiz->ComponentCount(); ++i)
    if (TDAOFactory* d = ProcuraClasse(prRaiz->Components(i), prClasse)) return d;
  return nullptr;
}
}  // namespace

int TDAOFactory::GetSessaoTable(std::string_view prClassName) {
  TComponent* wRaiz = this;
  while (wRaiz->Owner()) wRaiz = wRaiz->Owner();
  TDAOFactory* d = ProcuraClasse(wRaiz, prClassName);
  return d ? d->FSessao : 0;
}

int TDAOFactory::GetQtdPendentes() {
  int n = static_cast<int>(FDados->Excluidos.size());
  for (const auto& r : FDados->Registros)
    if (r->Pendente) ++n;
  return n;
}

void TDAOFactory::CommitRetanning() {
  if (FState == sdInsertDAO || FState == sdEditDAO) Post();
  if (FTypePost == tpFirst0) return;
  // Held in memory until the confirm step of the staged parent.
  if (FDados->AguardaConfirmacaoPai()) return;
  BeforeCommit();
  {
    TEscopoDiario wDiario(Conexao());
    TEscopoTransacao wEscopo(Conexao());
    FDados->GravaPendentes(nullptr);
    for (TDAOFactory* f : GetAggregates())
      if (f->FPostAggregate && f->FTypePost != tpFirst0 && !f->FDados->AguardaConfirmacaoPai())
        f->FDados->GravaPendentes(nullptr);
    wEscopo.Commit();
    wDiario.Confirma();
  }
  // Staged rows leave memory once in the session table (inside a transaction the caller opened,
  // once that transaction is over: a rollback makes them pending again).
  if (Conexao().InTransaction()) return;
  if (FHugeFileForTpIntegracao) pLimparDao();
  for (TDAOFactory* f : FAggregateDAO)
    if (f->FHugeFileForTpIntegracao && f->FPostAggregate) f->pLimparDao();
}

void TDAOFactory::CreateTemporaryTable(bool prTodosRegistros) {
  FDados->AtualizaVisao();
  std::string wTmp = "TMP_" + FTableNamePhysicist;
  auto wMeta = MetaTabela(Conexao(), wTmp);
  if (!wMeta) throw EDatabaseError("A tabela de trabalho " + wTmp + " não existe no banco de dados.");
  std::vector<int> wOrigem;
  std::string wColunas, wParams;
  for (const auto& c : wMeta->Colunas) {
    int i = FDados->IndiceCampo(c.Nome);
    if (i < 0) continue;
    wOrigem.push_back(i);
    wColunas += (wColunas.empty() ? "" : ", ") + c.Nome;
    wParams += wParams.empty() ? "?" : ", ?";
  }
  TEscopoTransacao wEscopo(Conexao());
  Conexao().ExecSQL("DELETE FROM " + wMeta->Nome);
  if (!wOrigem.empty()) {
    auto& cmd = FDados->Prepara("T" + wMeta->Nome, "INSERT INTO " + wMeta->Nome + " (" + wColunas + ") VALUES (" + wParams + ")");
    std::vector<const Variant*> wValores(wOrigem.size());
    auto wCopia = [&](size_t p) {
      for (size_t k = 0; k < wOrigem.size(); ++k) wValores[k] = &FDados->Registros[p]->Valores[wOrigem[k]];
      FDados->Executa(cmd, wValores);
    };
    if (prTodosRegistros)
      for (size_t p = 0; p < FDados->Registros.size(); ++p) wCopia(p);
    else
      for (size_t p : FDados->Visao) wCopia(p);
  }
  wEscopo.Commit();
}

void TDAOFactory::ExecutaProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  GetInicioProcessoInconsistencia(prLista);
  if (FHugeFileForTpIntegracao) {
    GetInconsistenciaHugeFile(prLista);
  } else {
    First();
    while (!Eof()) {
      GetInconsistenciaRegistroDAO(prLista);
      Next();
    }
  }
  GetFimProcessoInconsistencia(prLista);
}

// ---- hooks ----------------------------------------------------------------------------------

TListaPK TDAOFactory::GetObjListaPK() {
  TListaPK w;
  FDados->AtualizaVisao();
  TRegistro* r = FDados->RegistroAtual();
  if (r)
    for (const auto& c : FDados->ChavePrimaria()) {
      int i = FDados->IndiceCampo(c);
      if (i >= 0) w.Add(c, r->Valores[i]);
    }
  SetPreencheObjListaPK(w);
  return w;
}

bool TDAOFactory::PodeAddCampoAtu(const std::string&) { return true; }
void TDAOFactory::GetInconsistenciaRegistroDAO(TInconsistencias_KVT*) {}
bool TDAOFactory::ExcluiLancOnLineInconsistente() { return false; }
bool TDAOFactory::OnLine() { return true; }

bool TDAOFactory::Inicializa() {
  InicializaDAO();
  return true;
}

void TDAOFactory::BeforeCommit() {}

bool TDAOFactory::GravaTemporarioNaBase() {
  if (!FHugeFileForTpIntegracao) {
    CommitRetanning();
    return true;
  }
  if (FState == sdInsertDAO || FState == sdEditDAO) Post();
  BeforeCommit();
  {
    // One unit of work: the last packet, then the session's rows of this table and of its staged
    // children copied into the physical tables, and the children held in memory written for the
    // rows confirmed. A failure leaves the database as it was and the rows pending.
    TEscopoDiario wDiario(Conexao());
    TEscopoTransacao wEscopo(Conexao());
    FDados->GravaPendentes(nullptr);
    for (TDAOFactory* f : GetAggregates())
      if (f->FPostAggregate && f->FHugeFileForTpIntegracao) f->FDados->GravaPendentes(nullptr);
    if (FSessao != 0) FDados->ConfirmaSessao("", 0);
    wEscopo.Commit();
    wDiario.Confirma();
  }
  if (Conexao().InTransaction()) return true;
  pLimparDao();
  for (TDAOFactory* f : FAggregateDAO)
    if (f->FHugeFileForTpIntegracao && f->FPostAggregate) f->pLimparDao();
  return true;
}

// Copies the session's consistent rows of this staged table into its physical table (with
// prCondicaoPai, only those whose staged parent row is confirmed too), confirms the staged children
// the same way, writes the children held in memory for the confirmed rows and empties the session.
void TDadosDAO::ConfirmaSessao(const std::string& prCondicaoPai, int prNivel) {
  TConexaoBanco& wCon = DAO->Conexao();
  auto wSessao = MetaTabela(wCon, DAO->FTableName);
  auto wFisica = MetaTabela(wCon, DAO->FTableNamePhysicist);
  if (!wSessao || !wFisica)
    throw EDatabaseError("Tabelas de importação de " + DAO->FTableNamePhysicist + " não encontradas no banco de dados.");
  int wNumSessao = DAO->FSessao;
  if (wNumSessao == 0 && DAO->FParent) wNumSessao = DAO->FParent->FSessao;
  if (wNumSessao == 0) return;
  const std::string a = "T" + std::to_string(prNivel);
  std::string wColunas, wColunasA;
  bool wTemInconsistente = false;
  for (const auto& c : wSessao->Colunas)
    if (c.Nome == "BDINCONSISTENTE") wTemInconsistente = true;
  for (const auto& f : wFisica->Colunas)
    for (const auto& c : wSessao->Colunas)
      if (f.Nome == c.Nome) {
        wColunas += (wColunas.empty() ? "" : ", ") + f.Nome;
        wColunasA += (wColunasA.empty() ? "" : ", ") + a + "." + f.Nome;
        break;
      }
  std::string wCond = a + ".BDSESSAO = " + std::to_string(wNumSessao);
  if (wTemInconsistente) wCond += " AND (" + a + ".BDINCONSISTENTE IS NULL OR " + a + ".BDINCONSISTENTE = 0)";
  if (!prCondicaoPai.empty()) wCond += " AND " + prCondicaoPai;
  const std::string wDe = " FROM " + wSessao->Nome + " " + a + " WHERE " + wCond;

  // Keys of the confirmed rows, for the children held in memory.
  std::vector<std::pair<TDadosDAO*, std::set<std::string>>> wMemoria;
  for (TDAOFactory* f : DAO->FAggregateDAO) {
    if (!f->FPostAggregate || f->FHugeFileForTpIntegracao || f->FTypePost == tpFirst0) continue;
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent || d.Ligacao.empty() || !d.TemPendentes()) continue;
    std::string wSel;
    for (const auto& c : d.Ligacao) wSel += (wSel.empty() ? "" : ", ") + a + "." + c;
    std::set<std::string> wChaves;
    for (auto& l : wCon.ConsultaSQL("SELECT DISTINCT " + wSel + wDe)) wChaves.insert(AssinaturaValores(l));
    wMemoria.emplace_back(&d, std::move(wChaves));
  }

  wCon.ExecSQL("INSERT INTO " + wFisica->Nome + " (" + wColunas + ") SELECT " + wColunasA + wDe);

  for (TDAOFactory* f : DAO->FAggregateDAO) {
    if (!f->FPostAggregate || !f->FHugeFileForTpIntegracao) continue;
    TDadosDAO& d = *f->FDados;
    d.ResolveLigacao();
    if (!f->FParent || d.Ligacao.empty()) continue;
    const std::string b = "T" + std::to_string(prNivel + 1);
    std::string wLiga;
    for (const auto& c : d.Ligacao) wLiga += " AND " + a + "." + c + " = " + b + "." + c;
    d.ConfirmaSessao("EXISTS (SELECT 1 FROM " + wSessao->Nome + " " + a + " WHERE " + wCond + wLiga + ")", prNivel + 1);
  }

  for (auto& [d, wChaves] : wMemoria) {
    TDadosDAO* wFilho = d;
    const std::set<std::string>& wConfirmadas = wChaves;
    d->GravaPendentesSe([&](const TRegistro& r) {
      std::vector<Variant> wValores;
      for (const auto& c : wFilho->Ligacao) {
        int i = wFilho->IndiceCampo(c);
        wValores.push_back(i >= 0 ? r.Valores[i] : Variant());
      }
      return wConfirmadas.count(AssinaturaValores(wValores)) > 0;
    });
  }

  wCon.ExecSQL("DELETE FROM " + wSessao->Nome + " WHERE BDSESSAO = " + std::to_string(wNumSessao));
}

void TDAOFactory::GetInconsistenciaHugeFile(TInconsistencias_KVT*) {}
void TDAOFactory::GetInicioProcessoInconsistencia(TInconsistencias_KVT*) {}
void TDAOFactory::GetFimProcessoInconsistencia(TInconsistencias_KVT*) {}
bool TDAOFactory::ReContabiliza(TDateTime, TDateTime, int, int, TInconsistencias_KVT*) { return true; }

std::string TDAOFactory::GetSQLConsultaF9(const std::string& prCampoOrdem, const std::string& prFiltro,
                                          bool prAscendente, bool prSomenteEstrutura, int /*prReferencia*/,
                                          bool prQualquerParte, const std::string& prCampoFiltro,
                                          const std::string& prSelect) {
  std::string wSQL = prSelect.empty() ? "SELECT " + std::string(prSomenteEstrutura ? "FIRST 0 " : "") + "* FROM " + FTableNamePhysicist
                                      : prSelect;
  // Column names come from the program; only known columns are used.
  auto wColunaValida = [&](const std::string& c) { return !c.empty() && FindField(c) != nullptr; };
  if (!prFiltro.empty() && wColunaValida(prCampoFiltro)) {
    std::string wPadrao = (prQualquerParte ? "%" : "") + AnsiUpperCase(prFiltro) + "%";
    wSQL += " WHERE UPPER(" + Maiusc(prCampoFiltro) + ") LIKE " + QuotedStr(wPadrao);
  }
  if (wColunaValida(prCampoOrdem)) wSQL += " ORDER BY " + Maiusc(prCampoOrdem) + (prAscendente ? "" : " DESC");
  return wSQL;
}

std::string TDAOFactory::GetIndiceEspecialImportacao() { return std::string(); }
std::string TDAOFactory::GetCamposVinculo() { return std::string(); }
std::string TDAOFactory::GetDeleteHugeFileForTpIntegracao() { return std::string(); }
std::string TDAOFactory::GetSQLInconsistencias() { return std::string(); }
bool TDAOFactory::FoiCriadoProcessoRecontabiliza() { return false; }
std::string TDAOFactory::GetDescricaoClasseRecontabiliza() { return std::string(); }
std::string TDAOFactory::GetScriptDeleteIntermediarios() { return std::string(); }

void TDAOFactory::SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                                      TTipoLigacaoHugeFile) {
  TField* f = FindField(prCampo);
  if (f && (FState == sdInsertDAO || FState == sdEditDAO)) f->SetAsVariant(prValor);
}

std::string TDAOFactory::GetSQLInconsistencias_HugeFile() { return std::string(); }
void TDAOFactory::SetPreencheObjListaPK(TListaPK&) {}
std::string TDAOFactory::GetScriptAntesContabilizacao() { return std::string(); }
std::string TDAOFactory::GetInsertLanTabIntermediariaOnline() { return std::string(); }
void TDAOFactory::OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicao) {
  prTabela.clear();
  prCondicao.clear();
}

}  // namespace escrita
