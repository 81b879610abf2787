// Data-access objects: queries (rows loaded by SQL, searches in the rows held, statements,
// scripts and context variables).

#include "platform/kvt/dao/DAOFactory.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <array>
#include <map>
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

using dao::Maiusc;
using dao::SeparaCampos;
using dao::TrimStr;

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

namespace DAOFactoryConsultas_ {

// Whether a query can answer no row whatever the database holds: "select first 0 ..." (any case,
// any spacing), no union after it. Its result's columns are then all it tells.
bool SemLinhas(const std::string& prSQL) {
  size_t i = 0;
  for (const char* wPalavra : {"SELECT", "FIRST", "0"}) {
    i = prSQL.find_first_not_of(" \t\r\n", i);
    if (i == std::string::npos) return false;
    const size_t n = std::strlen(wPalavra);
    if (prSQL.size() - i <= n || Maiusc(prSQL.substr(i, n)) != wPalavra) return false;
    i += n;
    if (prSQL.find_first_of(" \t\r\n", i) != i) return false;
  }
  const std::string w = Maiusc(prSQL);
  for (size_t p = w.find("UNION"); p != std::string::npos; p = w.find("UNION", p + 1)) {
    const auto wLetra = [&](size_t k) { return std::isalnum(static_cast<unsigned char>(w[k])) || w[k] == '_' || w[k] == '$'; };
    if ((p == 0 || !wLetra(p - 1)) && (p + 5 >= w.size() || !wLetra(p + 5))) return false;
  }
  return true;
}

}  // namespace DAOFactoryConsultas_

void TDadosDAO::CarregaConsulta(const std::string& prSQL, bool prSubstitui) {
  TConexaoBanco& wCon = DAO->Conexao();
  std::string wSQL = MapeiaNomesSQL(prSQL);
  IAttachment* wAtt = wCon.Attachment();
  std::vector<int> wDestino;  // result column -> dataset column
  bool wDescrita = false;
  const size_t wQtdAntes = Registros.size();
  auto wDescreve = [&](const std::vector<fb::TColuna>& prCols) {
    wDescrita = true;
    if (prSubstitui) {
      DefineCamposDaConsulta(prCols);
      Registros.clear();
      Excluidos.clear();
      ChavesCarregadas.clear();
      DescartaIndiceLigacao();
    }
    wDestino.clear();
    for (const auto& c : prCols) wDestino.push_back(IndiceCampoNoIndice(c.Nome));
  };
  // A query that answers no row tells only its columns: described once an opening (and structure),
  // at its first run, it is neither prepared nor run again.
  const bool wSemLinhas = DAOFactoryConsultas_::SemLinhas(wSQL);
  if (std::vector<fb::TColuna> wCols; wSemLinhas && EstruturaDaConsulta(wCon, wSQL, wCols)) {
    wDescreve(wCols);
    Ativo = true;
    VisaoValida = false;
    return;
  }
  std::vector<fb::TColuna> wDescritas;
  auto wLe = [&](ITransaction* wTra) {
    const auto wAoDescrever = [&](const std::vector<fb::TColuna>& prCols) {
      if (wSemLinhas) wDescritas = prCols;
      wDescreve(prCols);
    };
    const auto wPorLinha = [&](const std::vector<fb::TColuna>& prCols, const unsigned char* prBuf) {
      auto r = std::make_unique<TRegistro>();
      r->Id = ++ProximoId;
      r->Valores.assign(Campos.size(), Variant());
      for (size_t k = 0; k < prCols.size(); ++k)
        if (wDestino[k] >= 0) r->Valores[wDestino[k]] = fb::LeValor(prCols[k], prBuf, wAtt, wTra);
      Registros.push_back(std::move(r));
    };
    fb::ExecutaConsulta(wAtt, wTra, wSQL, wAoDescrever, wPorLinha);
  };
  // Outside a transaction the reading first runs in a read-only one; a query that writes runs
  // again as before, without the rows the attempt added.
  if (!wCon.TentaSoLeitura(wLe)) {
    if (!prSubstitui && Registros.size() > wQtdAntes) Registros.resize(wQtdAntes);
    wDescrita = false;
    TEscopoTransacao wEscopo(wCon);
    wLe(wCon.TransacaoAberta());
    wEscopo.Commit();
  }
  if (wDescrita && wSemLinhas && !wDescritas.empty()) GuardaEstruturaDaConsulta(wCon, wSQL, wDescritas);
  if (!wDescrita && prSubstitui) {
    // A query that can find nothing (text the database cannot hold) leaves no rows.
    Registros.clear();
    Excluidos.clear();
    ChavesCarregadas.clear();
  }
  Ativo = true;
  VisaoValida = false;
}

// ---- searching ------------------------------------------------------------------------------

bool TDAOFactory::SearchKey(const std::string& prCampos, const std::vector<Variant>& prValores, int prOptions,
                            bool /*prFlag*/) {
  return BuscaChave(prCampos, prValores.data(), prValores.size(), prOptions);
}

bool TDAOFactory::SearchKey(const char* prCampos, std::initializer_list<Variant> prValores, int prOptions,
                            bool /*prFlag*/) {
  return BuscaChave(prCampos, prValores.begin(), prValores.size(), prOptions);
}

bool TDAOFactory::BuscaChave(std::string_view prCampos, const Variant* prValores, size_t prQtd, int prOptions) {
  FDados->RecusaSeAvanco("buscar linhas");
  if (!FDados->Ativo) Open();
  const TCamposBusca& wBusca = FDados->CamposBusca(prCampos);
  const std::vector<std::string>& wCampos = wBusca.Nomes;
  if (wCampos.empty()) return false;
  size_t n = std::min(wCampos.size(), prQtd);
  for (size_t k = 0; k < n; ++k)
    if (wBusca.Indices[k] < 0) throw EDatabaseError("Coluna " + wCampos[k] + " não encontrada em " + FTableName + ".");
  if (FDados->Ordem != wCampos) {
    FDados->Ordem = wCampos;
    ++FDados->GeracaoOrdem;
    FDados->VisaoValida = false;
    FDados->OrdemDaBusca = true;
  }
  // A copy: the view brought up to date below may search this object by other columns. A key has
  // a few columns: they are copied on the stack, with no block asked for at every search.
  std::array<int, 8> wIdxCurto{};
  std::vector<int> wIdxLongo;
  const int* wIdx = wIdxCurto.data();
  if (n <= wIdxCurto.size()) {
    std::copy_n(wBusca.Indices.begin(), n, wIdxCurto.begin());
  } else {
    wIdxLongo.assign(wBusca.Indices.begin(), wBusca.Indices.begin() + static_cast<long>(n));
    wIdx = wIdxLongo.data();
  }
  // A child follows its parent's row first; then a view still sorted by these columns over the same
  // rows is the one a new sort would give, and is kept, its place set as the new one would be.
  FDados->AtualizaVisao();
  if (!FDados->VisaoPronta()) {
    FDados->VisaoValida = false;
    FDados->AtualizaVisao();
  } else {
    TDadosDAO& d = *FDados;
    if (!d.RegistroAtual()) d.Pos = d.Visao.empty() ? -1 : 0;
    d.Eof = d.Visao.empty();
    d.Bof = true;
  }
  bool wSemCaixa = (prOptions & loCaseInsensitive) != 0;
  bool wParcial = (prOptions & loPartialKey) != 0;
  // The view is now sorted by these columns, and a whole key in its case matches a row exactly
  // when each column compares equal: the first such row is found by halves.
  size_t wDe = 0, wAte = FDados->Visao.size();
  if (!wSemCaixa && !wParcial) {
    try {
      auto wAntes = [&](size_t prLinha) {
        const TRegistro& r = *FDados->Registros[prLinha];
        for (size_t k = 0; k < n; ++k)
          if (int c = CompareVariant(r.Valores[wIdx[k]], prValores[k]); c != 0) return c < 0;
        return false;
      };
      wDe = static_cast<size_t>(std::partition_point(FDados->Visao.begin(), FDados->Visao.end(), wAntes) -
                                FDados->Visao.begin());
      wAte = std::min(wDe + 1, FDados->Visao.size());
    } catch (...) {
      wDe = 0;  // values that do not compare: every row is read
      wAte = FDados->Visao.size();
    }
  }
  // The texts sought: a text value is compared as it is; in capitals (the case ignored) or from
  // another kind, each is made once per search, not once per row read.
  std::vector<std::string> wProcurados;  // made at the first need
  std::vector<char> wFeitos;
  auto wProcurado = [&](size_t k) -> const std::string& {
    const Variant& b = prValores[k];
    if (const std::string* t = b.TextPtr(); t && !wSemCaixa) return *t;
    if (wFeitos.empty()) {
      wProcurados.resize(n);
      wFeitos.assign(n, 0);
    }
    if (!wFeitos[k]) {
      wProcurados[k] = wSemCaixa ? AnsiUpperCase(b.AsString()) : b.AsString();
      wFeitos[k] = 1;
    }
    return wProcurados[k];
  };
  for (size_t p = wDe; p < wAte; ++p) {
    const TRegistro& r = *FDados->Registros[FDados->Visao[p]];
    bool wCasa = true;
    for (size_t k = 0; k < n && wCasa; ++k) {
      const Variant& a = r.Valores[wIdx[k]];
      const Variant& b = prValores[k];
      if (a.IsNull() || b.IsNull()) {
        wCasa = a.IsNull() && b.IsNull();
        continue;
      }
      if (const std::string* t = a.TextPtr()) {
        const std::string& y = wProcurado(k);
        std::string wMaiusc;
        if (wSemCaixa) wMaiusc = AnsiUpperCase(*t);
        const std::string& x = wSemCaixa ? wMaiusc : *t;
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

bool TDAOFactory::NaLinhaDaChave(const char* prCampos, std::initializer_list<Variant> prValores) {
  TDadosDAO& d = *FDados;
  if (d.Ativo && !d.Avanco && prValores.size() > 0) {
    // A child follows its parent's row first, as a search does; the columns are found after it
    // (bringing the view up to date may search this object by other columns).
    d.AtualizaVisao();
    const TCamposBusca& wBusca = d.CamposBusca(prCampos);
    // The rows shown already in the order of these columns, none appended since: the view a search
    // keeps, and the place it finds by halves is the first row not before the values. The current
    // row is that place when it holds the values (each of its kind) and the row before it comes
    // before them; else the search answers.
    const TRegistro* r = d.Ordem == wBusca.Nomes && d.VisaoPronta() && wBusca.Indices.size() == prValores.size()
                             ? d.RegistroAtual()
                             : nullptr;
    bool wCasa = r != nullptr;
    size_t k = 0;
    for (auto v = prValores.begin(); wCasa && v != prValores.end(); ++v, ++k) {
      const int i = wBusca.Indices[k];
      // A null, or a value of another kind than the cell's, is left to the search's rules.
      wCasa = i >= 0 && !v->IsNull() && r->Valores[static_cast<size_t>(i)].VarType() == v->VarType() &&
              r->Valores[static_cast<size_t>(i)] == *v;
    }
    if (wCasa && d.Pos > 0) {
      const TRegistro& a = *d.Registros[d.Visao[static_cast<size_t>(d.Pos) - 1]];
      int c = 0;
      try {
        k = 0;
        for (auto v = prValores.begin(); c == 0 && v != prValores.end(); ++v, ++k)
          c = CompareVariant(a.Valores[static_cast<size_t>(wBusca.Indices[k])], *v);
      } catch (...) {
        c = 0;  // values that do not compare: the search reads them its way
      }
      wCasa = c < 0;
    }
    if (wCasa) {
      d.Eof = false;
      d.Bof = d.Pos == 0;
      return true;
    }
  }
  return SearchKey(prCampos, prValores);
}

bool TDAOFactory::SearchKeyPos(const std::string& prCampos, const std::vector<Variant>& prValores) {
  FDados->RecusaSeAvanco("buscar linhas");
  // The columns as the last searches parsed them (a copy: the searches below parse others).
  const std::vector<std::string> wCampos = FDados->CamposBusca(prCampos).Nomes;
  size_t n = std::min(wCampos.size(), prValores.size());
  // A value for every column: the search itself orders by them all and stands on the first row that
  // matches (a view still in that order is kept, as a new sort would give it).
  if (n == wCampos.size()) return SearchKey(prCampos, prValores);
  // Order by every column given, match the leading ones that have values.
  if (!FDados->Ativo) Open();
  FDados->Ordem = wCampos;
  ++FDados->GeracaoOrdem;
  FDados->VisaoValida = false;
  FDados->OrdemDaBusca = true;
  std::vector<Variant> wValores(prValores.begin(), prValores.begin() + static_cast<long>(n));
  std::string wSoLideres;
  for (size_t k = 0; k < n; ++k) wSoLideres += (k ? ";" : "") + wCampos[k];
  bool wAchou = SearchKey(wSoLideres, wValores);
  // SearchKey reordered by the leading columns only; restore the full order and the position.
  if (wAchou) {
    uint64_t wId = FDados->RegistroAtual()->Id;
    FDados->Ordem = wCampos;
    ++FDados->GeracaoOrdem;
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

bool TDAOFactory::AvancaAteTexto(int prIndex, const std::string& prTexto) {
  FDados->RecusaSeAvanco("buscar linhas");
  FDados->AtualizaVisao();
  TDadosDAO& d = *FDados;
  if (d.Eof || d.Visao.empty()) return false;
  const int n = static_cast<int>(d.Visao.size());
  const int wInicio = std::max(d.Pos, 0);
  // The view of every row is searched through the column's index: the first of the text's rows in
  // the view from the current row on (a registry of thousands of participants was read whole for
  // each document looked up). A text of many rows is read row by row.
  const std::vector<size_t>* wLinhas = d.LinhasDoTexto(prIndex, prTexto);
  int wAchada = -1;
  if (wLinhas && wLinhas->size() <= 64) {
    for (const size_t r : *wLinhas)
      if (const int p = d.PosicaoNaVisao(r); p >= wInicio && (wAchada < 0 || p < wAchada)) wAchada = p;
  } else {
    for (int p = wInicio; p < n && wAchada < 0; ++p) {
      const Variant& v = d.Registros[d.Visao[p]]->Valores[prIndex];
      bool wIgual;
      if (const std::string* t = v.TextPtr()) {
        wIgual = *t == prTexto;
      } else if (v.IsNull()) {
        wIgual = prTexto.empty();
      } else {
        d.Pos = p;  // another kind reads as its field reads it
        wIgual = Fields(prIndex).AsString() == prTexto;
      }
      if (wIgual) wAchada = p;
    }
  }
  if (wAchada >= 0) {
    if (wAchada > wInicio) d.Bof = false;
    d.Pos = wAchada;
    d.Eof = false;
    return true;
  }
  d.Pos = n - 1;
  d.Eof = true;
  d.Bof = false;
  return false;
}

int TDAOFactory::MaiorInteiroOnde(int prIndex, const std::vector<std::pair<int, int>>& prIguais) {
  FDados->RecusaSeAvanco("buscar linhas");
  FDados->AtualizaVisao();
  TDadosDAO& d = *FDados;
  const int n = static_cast<int>(d.Visao.size());
  // Each column read in place (a field read checks the view at every row); a value not held as an
  // integer reads as its field reads it.
  auto wInteiro = [&](int p, int c) {
    const Variant& v = d.Registros[d.Visao[p]]->Valores[c];
    if (v.IsNull()) return 0;
    if (v.VarType() == TVarType::Integer) return v.AsInteger();
    d.Pos = p;
    return Fields(c).AsInteger();
  };
  int wMaior = 0;
  for (int p = 0; p < n; ++p) {
    bool wIgual = true;
    for (const auto& [c, v] : prIguais)
      if (wInteiro(p, c) != v) {
        wIgual = false;
        break;
      }
    if (wIgual) wMaior = std::max(wMaior, wInteiro(p, prIndex));
  }
  d.Pos = n > 0 ? n - 1 : -1;
  d.Eof = true;
  d.Bof = n <= 0;
  return wMaior;
}

const std::string& TDAOFactory::GetIndexFieldNamesProperty() const {
  TDadosDAO& d = *FDados;
  if (d.TextoOrdemDe != d.GeracaoOrdem) {
    d.TextoOrdem.clear();
    for (const auto& c : d.Ordem) {
      if (!d.TextoOrdem.empty()) d.TextoOrdem += ';';
      d.TextoOrdem += c;
    }
    d.TextoOrdemDe = d.GeracaoOrdem;
  }
  return d.TextoOrdem;
}

void TDAOFactory::SetIndexFieldNamesProperty(const std::string& prCampos) {
  if (!prCampos.empty()) FDados->RecusaSeAvanco("ordenar as linhas");
  FDados->Ordem = SeparaCampos(prCampos);
  ++FDados->GeracaoOrdem;
  FDados->VisaoValida = false;
  FDados->OrdemDaBusca = false;
  FDados->EsqueceAssinatura();
}

void TDAOFactory::EmptyDataSetDao() {
  if (FDados->Avanco) {
    FDados->Avanco->Encerra(false);
    FDados->Avanco->Descartadas = 0;
  }
  FDados->GuardaLivres();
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
  prCon.AntesDeMudarEstrutura(prSQL);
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

namespace DAOFactoryConsultas_ {

// Whether prSQL only describes prTabela, every column under its own name and no row: "select first
// 0 * from T", with or without an alias, or "select first 0 A.* from T A" (any case, any spacing).
bool SoEstruturaDaTabela(const std::string& prSQL, const std::string& prTabela) {
  std::vector<std::string> p;
  for (size_t i = 0; i < prSQL.size();) {
    const size_t wIni = prSQL.find_first_not_of(" \t\r\n", i);
    if (wIni == std::string::npos) break;
    const size_t wFim = std::min(prSQL.find_first_of(" \t\r\n", wIni), prSQL.size());
    if (p.size() == 7) return false;
    p.push_back(Maiusc(prSQL.substr(wIni, wFim - wIni)));
    i = wFim;
  }
  if (p.size() != 6 && p.size() != 7) return false;
  if (p[0] != "SELECT" || p[1] != "FIRST" || p[2] != "0" || p[4] != "FROM") return false;
  if (p[3] != "*" && (p.size() == 6 || p[3] != p[6] + ".*")) return false;
  return NomeFisico(p[5]) == NomeFisico(prTabela);
}

}  // namespace DAOFactoryConsultas_

void TDAOFactory::CommandText(const std::string& prSQL, TExecuteAs prExecuteAs, int /*prFlag*/) {
  if (prExecuteAs == eaExecute) {
    TConexaoBanco& wCon = Conexao();
    std::string wSQL = MapeiaNomesSQL(SemTerminador(prSQL));
    TEscopoTransacao wEscopo(wCon);
    ExecutaComando(wCon, wSQL);
    wEscopo.Commit();
    return;
  }
  // The order a search left is not this query's: its rows come in the query's order, and the next
  // search sorts them again. An order the caller asked for stays.
  if (FDados->OrdemDaBusca) {
    FDados->Ordem.clear();
    ++FDados->GeracaoOrdem;
    FDados->VisaoValida = false;
    FDados->OrdemDaBusca = false;
  }
  if (FDados->Avanco) {
    FDados->AbreAvanco(prSQL);
    FCommandTextAberto = prSQL;
    FDados->AbertoExplicito = true;
    FState = sdBrowserDAO;
    return;
  }
  // The bare structure of the object's own table is the table's description, which the first write
  // asks for anyway (once an opening): taken from there, the statement is neither prepared nor run.
  std::shared_ptr<const TMetaTabela> wTabela;
  if (DAOFactoryConsultas_::SoEstruturaDaTabela(prSQL, FTableName)) wTabela = FDados->TabelaGravacao();
  if (wTabela && !wTabela->Colunas.empty()) {
    FDados->DefineCampos(wTabela->Colunas, wTabela.get());
    FDados->Registros.clear();
    FDados->Excluidos.clear();
    FDados->ChavesCarregadas.clear();
    FDados->DescartaIndiceLigacao();
    FDados->Ativo = true;
  } else {
    FDados->CarregaConsulta(prSQL, true);
  }
  FCommandTextAberto = prSQL;
  FDados->AbertoExplicito = true;
  FDados->VisaoValida = false;
  FState = sdBrowserDAO;
  First();
}

void TDAOFactory::AcrescentaConsulta(const std::string& prSQL) {
  FDados->RecusaSeAvanco("acrescentar linhas de outra consulta");
  if (FState == sdInsertDAO || FState == sdEditDAO) Post();
  if (!FDados->Ativo) {
    CommandText(prSQL);
    return;
  }
  FDados->CarregaConsulta(prSQL, false);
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
    const Variant& v = r->Original(static_cast<size_t>(i));
    w += (w.empty() ? "" : " AND ") + c + (v.IsNull() ? " IS NULL" : " = " + TDadosDAO::LiteralSQL(v));
  }
  return w;
}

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

}  // namespace escrita
