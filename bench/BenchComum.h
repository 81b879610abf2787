#pragma once
// What every benchmark shares. A run that fails prints one line with the reason (the database's own
// when the database refused something) and exits with 1 instead of aborting; a run interrupted by a
// signal (Ctrl-C, kill) says so in one line. Temporary files the bench registers are removed in
// both cases. Included by the one unit of each benchmark executable.

#include <firebird/Interface.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::bench {

namespace comum_ {

constexpr int kMaxTemporarios = 8;
constexpr size_t kTamanhoCaminho = 4096;
// Fixed storage, so that the signal handler reads it without allocating.
char gTemporarios[kMaxTemporarios][kTamanhoCaminho];
volatile std::sig_atomic_t gQtdTemporarios = 0;
char gNome[256];

void Escreve(const char* prTexto) {
  size_t n = std::strlen(prTexto);
  while (n > 0) {
    ssize_t w = ::write(STDERR_FILENO, prTexto, n);
    if (w <= 0) return;
    prTexto += w;
    n -= static_cast<size_t>(w);
  }
}

void RemoveTemporarios() {
  for (int i = 0; i < gQtdTemporarios; ++i) ::unlink(gTemporarios[i]);
}

// Only what is safe in a signal handler: unlink, write, then the signal's own default action.
void AoSinal(int prSinal) {
  RemoveTemporarios();
  char wNumero[8];
  int n = prSinal, k = 0;
  char wInverso[8];
  do {
    wInverso[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && k < 7);
  for (int i = 0; i < k; ++i) wNumero[i] = wInverso[k - 1 - i];
  wNumero[k] = '\0';
  Escreve(gNome);
  Escreve(": interrompido pelo sinal ");
  Escreve(wNumero);
  Escreve("; arquivos temporários removidos\n");
  std::signal(prSinal, SIG_DFL);
  std::raise(prSinal);
}

}  // namespace comum_

// A temporary file of the run: removed when the run fails or is interrupted (the bench removes it
// itself when the run ends well).
inline void RegistraTemporario(const std::string& prArquivo) {
  using namespace comum_;
  if (gQtdTemporarios >= kMaxTemporarios || prArquivo.size() >= kTamanhoCaminho) return;
  std::memcpy(gTemporarios[gQtdTemporarios], prArquivo.c_str(), prArquivo.size() + 1);
  gQtdTemporarios = gQtdTemporarios + 1;
}

// Runs the bench's body: 0 when it ends, 1 (after one line on stderr) when it raises.
inline int Roda(const char* prNome, const std::function<void()>& prCorpo) {
  using namespace comum_;
  std::snprintf(gNome, sizeof gNome, "%s", prNome);
  for (int wSinal : {SIGINT, SIGTERM, SIGHUP}) std::signal(wSinal, AoSinal);
  std::string wErro;
  try {
    prCorpo();
    return 0;
  } catch (const Firebird::FbException& e) {
    wErro = fb::MensagemErroBanco(e);
  } catch (const std::exception& e) {
    wErro = TextoBancoUmaLinha(e.what());
  } catch (...) {
    wErro = "erro inesperado";
  }
  RemoveTemporarios();
  std::fprintf(stderr, "%s: %s\n", prNome, wErro.c_str());
  return 1;
}

// The rows of company prEmpresa in each table that has a company column and holds any (table ->
// rows): taken before and after a run, the tables that grew are the ones the run wrote.
inline std::map<std::string, long long> LinhasPorTabela(TConexaoBanco& prCon, int prEmpresa) {
  std::map<std::string, long long> w;
  for (const auto& r : prCon.ConsultaSQL("SELECT TRIM(RF.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R "
                                         "ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME WHERE RF.RDB$FIELD_NAME = 'BDCODEMP' "
                                         "AND R.RDB$VIEW_BLR IS NULL AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0")) {
    const std::string t = r[0].AsString();
    const long long n = prCon.ValorSQL("SELECT COUNT(*) FROM " + t + " WHERE BDCODEMP = " + std::to_string(prEmpresa)).AsInt64Def();
    if (n > 0) w[t] = n;
  }
  return w;
}

// A digest (FNV-1a) of the rows of company prEmpresa in each table named, read in a fixed order (by
// every column that sorts), table name and column values in turn, a null apart from an empty text:
// two builds that store the same rows print the same digest. Date-and-time and time columns are left
// out (they tell when a row was written, not what it holds).
inline unsigned long long ResumoTabelas(TConexaoBanco& prCon, int prEmpresa, const std::vector<std::string>& prTabelas) {
  unsigned long long h = 1469598103934665603ULL;
  auto wSoma = [&h](const std::string& prTexto) {
    for (unsigned char c : prTexto) h = (h ^ c) * 1099511628211ULL;
    h = (h ^ 0x1FU) * 1099511628211ULL;
  };
  for (const std::string& t : prTabelas) {
    std::string wColunas, wOrdem;
    for (const auto& c : prCon.ConsultaSQL(
             "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
             "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '" + t +
             "' AND F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION")) {
      const int wTipo = c[1].AsInteger();
      if (wTipo == 35 || wTipo == 13 || wTipo == 28 || wTipo == 29) continue;  // timestamp, time (with zones)
      wColunas += (wColunas.empty() ? "" : ", ") + c[0].AsString();
      if (wTipo != 261) wOrdem += (wOrdem.empty() ? "" : ", ") + c[0].AsString();
    }
    if (wColunas.empty()) continue;
    wSoma(t);
    prCon.PercorreSQL("SELECT " + wColunas + " FROM " + t + " WHERE BDCODEMP = " + std::to_string(prEmpresa) +
                          (wOrdem.empty() ? "" : " ORDER BY " + wOrdem),
                      [&](const std::vector<Variant>& prLinha) {
                        for (const Variant& v : prLinha) wSoma(v.IsNull() ? std::string("\x01") : v.AsString());
                      });
  }
  return h;
}

// The tables of prTabelas that grew from prAntes to prDepois (LinhasPorTabela), each after the tables
// its foreign keys name, so that rows inserted in that order find their parents.
inline std::vector<std::string> TabelasQueCresceram(TConexaoBanco& prCon, const std::map<std::string, long long>& prAntes,
                                                    const std::map<std::string, long long>& prDepois) {
  std::vector<std::string> wFaltam;
  for (const auto& [t, n] : prDepois) {
    const auto a = prAntes.find(t);
    if (n > (a == prAntes.end() ? 0 : a->second)) wFaltam.push_back(t);
  }
  std::multimap<std::string, std::string> wPais;  // table -> a table it refers to
  for (const auto& r : prCon.ConsultaSQL("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) FROM RDB$REF_CONSTRAINTS F "
                                         "JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$CONSTRAINT_NAME = F.RDB$CONSTRAINT_NAME "
                                         "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = F.RDB$CONST_NAME_UQ"))
    if (r[0].AsString() != r[1].AsString()) wPais.emplace(r[0].AsString(), r[1].AsString());
  std::vector<std::string> wOrdem;
  while (!wFaltam.empty()) {
    size_t wAntes = wFaltam.size();
    for (auto i = wFaltam.begin(); i != wFaltam.end();) {
      bool wPronta = true;
      for (auto [p, f] = wPais.equal_range(*i); p != f && wPronta; ++p)
        wPronta = std::find(wFaltam.begin(), wFaltam.end(), p->second) == wFaltam.end();
      if (wPronta) {
        wOrdem.push_back(*i);
        i = wFaltam.erase(i);
      } else {
        ++i;
      }
    }
    if (wFaltam.size() == wAntes) {  // a cycle: the rest as they come
      wOrdem.insert(wOrdem.end(), wFaltam.begin(), wFaltam.end());
      break;
    }
  }
  return wOrdem;
}

// The insert floor of an import: the rows company prDe holds in prTabelas (in that order: parents
// first) inserted again for company prPara, one statement prepared per table and executed per row,
// in one transaction, then removed (children first). Answers the seconds of the inserts alone (the
// rows are read before the clock starts) and the rows inserted in prLinhas.
inline double InsercaoPiso(TConexaoBanco& prCon, const std::vector<std::string>& prTabelas, int prDe, int prPara,
                           long long& prLinhas) {
  using namespace Firebird;
  struct TTabela {
    std::string SQL;
    std::vector<std::string> Colunas;
    std::vector<std::vector<Variant>> Linhas;
  };
  std::vector<TTabela> wTabelas;
  for (const std::string& t : prTabelas) {
    TTabela w;
    for (const auto& r : prCon.ConsultaSQL("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                           "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '" + t +
                                           "' AND F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"))
      w.Colunas.push_back(r[0].AsString());
    std::string wLista, wParams;
    for (size_t k = 0; k < w.Colunas.size(); ++k) {
      wLista += (k ? ", " : "") + w.Colunas[k];
      wParams += k ? ", ?" : "?";
    }
    w.SQL = "INSERT INTO " + t + " (" + wLista + ") VALUES (" + wParams + ")";
    w.Linhas = prCon.ConsultaSQL("SELECT " + wLista + " FROM " + t + " WHERE BDCODEMP = " + std::to_string(prDe));
    wTabelas.push_back(std::move(w));
  }
  prLinhas = 0;
  const auto t0 = std::chrono::steady_clock::now();
  prCon.StartTransaction();
  IAttachment* wAtt = prCon.Attachment();
  ITransaction* wTra = prCon.TransacaoAberta();
  fb::TStatus wSt;
  for (const TTabela& t : wTabelas) {
    IStatement* wStmt = wAtt->prepare(wSt.Get(), wTra, 0, t.SQL.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* wMeta = wStmt->getInputMetadata(wSt.Get());
    const auto wCols = fb::DescreveMensagem(wMeta);
    std::vector<unsigned char> wBuf(wMeta->getMessageLength(wSt.Get()));
    for (const auto& wLinha : t.Linhas) {
      for (size_t k = 0; k < wCols.size(); ++k)
        fb::EscreveValor(wCols[k], t.Colunas[k] == "BDCODEMP" ? Variant(prPara) : wLinha[k], wBuf.data(), wAtt, wTra);
      wStmt->execute(wSt.Get(), wTra, wMeta, wBuf.data(), nullptr, nullptr);
      ++prLinhas;
    }
    wMeta->release();
    wStmt->free(wSt.Get());
  }
  prCon.Commit();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  for (auto t = prTabelas.rbegin(); t != prTabelas.rend(); ++t)
    prCon.ExecSQL("DELETE FROM " + *t + " WHERE BDCODEMP = " + std::to_string(prPara));
  return s;
}

// The read floor of a job that works on stored rows: each statement of prConsultas (the job's own
// queries with their joins, over the whole of what it reads) streamed once in one transaction, every
// value of every row read. Answers the seconds and the rows read in prLinhas.
inline double LeituraPiso(TConexaoBanco& prCon, const std::vector<std::string>& prConsultas, long long& prLinhas) {
  prLinhas = 0;
  const auto t0 = std::chrono::steady_clock::now();
  prCon.StartTransaction();
  Firebird::IAttachment* wAtt = prCon.Attachment();
  Firebird::ITransaction* wTra = prCon.TransacaoAberta();
  for (const std::string& q : prConsultas)
    fb::ExecutaConsulta(
        wAtt, wTra, q, [](const std::vector<fb::TColuna>&) {},
        [&](const std::vector<fb::TColuna>& prCols, const unsigned char* prLinha) {
          for (const fb::TColuna& c : prCols) fb::LeValor(c, prLinha, wAtt, wTra);
          ++prLinhas;
        });
  prCon.Commit();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Seconds since prInicio.
inline double Segundos(std::chrono::steady_clock::time_point prInicio) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - prInicio).count();
}

// The memory the process holds now, in MB.
inline double MemoriaMB() {
  std::ifstream f("/proc/self/statm");
  long wPaginas = 0, wResidentes = 0;
  f >> wPaginas >> wResidentes;
  return static_cast<double>(wResidentes) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's heap in use, in MB (the program's own allocations, whatever the resident memory
// keeps of what was freed; the database engine takes its memory in large blocks of its own, which
// count in the resident memory only).
inline double HeapMB() {
  const struct mallinfo2 w = mallinfo2();
  return static_cast<double>(w.uordblks + w.hblkhd) / 1048576.0;
}

// The most memory the process held so far, in MB.
inline double PicoMB() {
  rusage w{};
  getrusage(RUSAGE_SELF, &w);
  return static_cast<double>(w.ru_maxrss) / 1024.0;
}

// The peak of resident memory from now on: the kernel's high-water mark of the process is set back
// to what it holds now (false where the kernel does not allow it).
inline bool ZeraPico() {
  FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return false;
  const bool w = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && w;
}

// The high-water mark of resident memory (since ZeraPico), in MB.
inline double PicoDesdeZeroMB() {
  double w = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char l[256];
    while (std::fgets(l, sizeof l, f))
      if (std::strncmp(l, "VmHWM:", 6) == 0) w = std::atof(l + 6) / 1024.0;
    std::fclose(f);
  }
  return w;
}

// The most heap in use (HeapMB) while the object lives, read every 50 ms by a thread of its own: the
// program's own allocations at their peak, apart from the database engine's memory. Reading the
// heap locks it, so it is read seldom enough not to slow the work measured (a peak shorter than the
// interval may be missed).
class TPicoHeap {
public:
  TPicoHeap() : FPico(HeapMB()), FAmostrador([this] {
      while (!FFim.load()) {
        Amostra();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }) {}
  ~TPicoHeap() { Para(); }
  TPicoHeap(const TPicoHeap&) = delete;
  TPicoHeap& operator=(const TPicoHeap&) = delete;
  // Stops reading and answers the peak, in MB.
  double Para() {
    if (FAmostrador.joinable()) {
      FFim = true;
      FAmostrador.join();
      Amostra();
    }
    return FPico.load();
  }

private:
  void Amostra() {
    const double h = HeapMB();
    double p = FPico.load();
    while (h > p && !FPico.compare_exchange_weak(p, h)) {
    }
  }
  std::atomic<double> FPico;
  std::atomic<bool> FFim{false};
  std::thread FAmostrador;
};

// The embedded engine's memory for the database of prCon (its page cache, sorts and the pools of
// every attachment), from its own monitoring tables: what it holds now and the most it held, in MB,
// and the size of its page cache (pages × page size), which bounds the cache whatever the database.
struct TMemoriaMotor {
  double AlocadaMB = 0, PicoMB = 0, CacheMB = 0;
};
inline TMemoriaMotor MemoriaMotor(TConexaoBanco& prCon) {
  TMemoriaMotor w;
  // The monitoring tables are a snapshot of the transaction that reads them: a transaction of its own.
  prCon.StartTransaction();
  const auto r = prCon.ConsultaSQL(
      "select u.MON$MEMORY_ALLOCATED, u.MON$MAX_MEMORY_ALLOCATED, d.MON$PAGE_BUFFERS * d.MON$PAGE_SIZE "
      "from MON$DATABASE d join MON$MEMORY_USAGE u on u.MON$STAT_ID = d.MON$STAT_ID");
  prCon.Commit();
  if (!r.empty()) {
    w.AlocadaMB = static_cast<double>(r[0][0].AsInt64Def()) / 1048576.0;
    w.PicoMB = static_cast<double>(r[0][1].AsInt64Def()) / 1048576.0;
    w.CacheMB = static_cast<double>(r[0][2].AsInt64Def()) / 1048576.0;
  }
  return w;
}

// The engine's own counts of the record operations of prCon's attachment since it opened, per table
// (reads by index and in full, inserts, updates, deletes, and the versions it backed out, purged or
// expunged): where the database's part of a job goes, next to its floor's.
struct TOperacoesTabela {
  long long Indice = 0, Sequencial = 0, Inseridas = 0, Alteradas = 0, Apagadas = 0, Versoes = 0;
  long long Total() const { return Indice + Sequencial + Inseridas + Alteradas + Apagadas + Versoes; }
};
inline std::map<std::string, TOperacoesTabela> OperacoesPorTabela(TConexaoBanco& prCon) {
  static const unsigned char cItens[] = {isc_info_read_idx_count, isc_info_read_seq_count, isc_info_insert_count,
                                         isc_info_update_count,   isc_info_delete_count,   isc_info_backout_count,
                                         isc_info_purge_count,    isc_info_expunge_count};
  std::map<int, TOperacoesTabela> wPorId;
  std::vector<unsigned char> wBuf(1 << 16);
  for (;;) {
    fb::TStatus wSt;
    prCon.Attachment()->getInfo(wSt.Get(), sizeof cItens, cItens, static_cast<unsigned>(wBuf.size()), wBuf.data());
    bool wTruncada = false;
    for (size_t i = 0; i < wBuf.size() && wBuf[i] != isc_info_end;) {
      const unsigned char wItem = wBuf[i];
      if (wItem == isc_info_truncated) {
        wTruncada = true;
        break;
      }
      const size_t n = wBuf[i + 1] | (wBuf[i + 2] << 8);
      for (size_t k = i + 3; k + 6 <= i + 3 + n; k += 6) {
        const int wId = wBuf[k] | (wBuf[k + 1] << 8);
        const long long v = static_cast<long long>(static_cast<uint32_t>(wBuf[k + 2] | (wBuf[k + 3] << 8) |
                                                                         (wBuf[k + 4] << 16) | (wBuf[k + 5] << 24)));
        auto& o = wPorId[wId];
        switch (wItem) {
          case isc_info_read_idx_count: o.Indice += v; break;
          case isc_info_read_seq_count: o.Sequencial += v; break;
          case isc_info_insert_count: o.Inseridas += v; break;
          case isc_info_update_count: o.Alteradas += v; break;
          case isc_info_delete_count: o.Apagadas += v; break;
          default: o.Versoes += v; break;
        }
      }
      i += 3 + n;
    }
    if (!wTruncada) break;
    wPorId.clear();
    wBuf.resize(wBuf.size() * 4);
  }
  std::map<std::string, TOperacoesTabela> w;
  if (wPorId.empty()) return w;
  for (const auto& r : prCon.ConsultaSQL("select RDB$RELATION_ID, trim(RDB$RELATION_NAME) from RDB$RELATIONS")) {
    const auto i = wPorId.find(static_cast<int>(r[0].AsInt64Def()));
    if (i != wPorId.end()) w[r[1].AsString()] = i->second;
  }
  return w;
}

// Prints what the database did for prOQue between two counts of OperacoesPorTabela: one line of
// totals and, with ESCRITA_BENCH_TABELAS set, the prMaximo tables with the most operations.
inline void ImprimeOperacoes(const char* prOQue, const std::map<std::string, TOperacoesTabela>& prAntes,
                             const std::map<std::string, TOperacoesTabela>& prDepois, size_t prMaximo = 20) {
  std::vector<std::pair<std::string, TOperacoesTabela>> wDif;
  TOperacoesTabela t;
  for (const auto& [n, d] : prDepois) {
    TOperacoesTabela a;
    if (const auto i = prAntes.find(n); i != prAntes.end()) a = i->second;
    TOperacoesTabela x{d.Indice - a.Indice,       d.Sequencial - a.Sequencial, d.Inseridas - a.Inseridas,
                       d.Alteradas - a.Alteradas, d.Apagadas - a.Apagadas,     d.Versoes - a.Versoes};
    if (x.Total() == 0) continue;
    t.Indice += x.Indice, t.Sequencial += x.Sequencial, t.Inseridas += x.Inseridas, t.Alteradas += x.Alteradas,
        t.Apagadas += x.Apagadas, t.Versoes += x.Versoes;
    wDif.emplace_back(n, x);
  }
  std::printf("operações do banco (%s): %lld lidas por índice, %lld lidas em sequência, %lld inseridas, %lld "
              "alteradas, %lld apagadas, %lld versões desfeitas ou limpas\n",
              prOQue, t.Indice, t.Sequencial, t.Inseridas, t.Alteradas, t.Apagadas, t.Versoes);
  if (!std::getenv("ESCRITA_BENCH_TABELAS")) return;
  std::sort(wDif.begin(), wDif.end(), [](const auto& a, const auto& b) { return a.second.Total() > b.second.Total(); });
  if (wDif.size() > prMaximo) wDif.resize(prMaximo);
  for (const auto& [n, x] : wDif)
    std::printf("  %-40s índice %9lld sequência %9lld inseridas %8lld alteradas %8lld apagadas %8lld versões %8lld\n",
                n.c_str(), x.Indice, x.Sequencial, x.Inseridas, x.Alteradas, x.Apagadas, x.Versoes);
}

// "razão <what> / piso: 0.42" (the job's rate over its floor's, measured in the same run).
inline void ImprimeRazao(const char* prOQue, double prTaxa, double prTaxaPiso) {
  std::printf("razão %s / piso: %.2f\n", prOQue, prTaxaPiso > 0 ? prTaxa / prTaxaPiso : 0.0);
}

// The two floors of a month of an EFD export, each measured by the clock and by processor seconds.
// Floor A: one streamed SELECT of the month's product lines with the export's own joins and casts
// (prSQL), each line built in the program and written to a file. Floor C: the same, plus the narrow
// row the export keeps of each C170 in TEXPORTACAO_SPED (run, place, register, nature, product,
// kind, conversion factor, document), inserted by one prepared statement in the query's transaction
// and removed at the end as the export removes its run's rows; the least the export can do while it
// keeps those rows. prSQL's last three columns are the document key, the product and the nature
// (they go into the narrow row, not into the line); column 0 starts the line's order and is not
// written; prValor(k) tells whether column k is written as an amount (decimal comma). prPorDocumento:
// the registers of the other lines the export writes once per document (a header, one analytic
// total), each of which also keeps its narrow row (register and document); floor C inserts those
// rows too, by a second prepared statement, when the query's document changes and at its end.
struct TPisoEfd {
  double SegundosA = 0, CpuA = 0, SegundosC = 0, CpuC = 0;
  long Linhas = 0;
  std::vector<std::string> PorDocumento;  // prPorDocumento
};
inline double CpuProcessoSegundos() {
  rusage w{};
  getrusage(RUSAGE_SELF, &w);
  return static_cast<double>(w.ru_utime.tv_sec + w.ru_stime.tv_sec) +
         static_cast<double>(w.ru_utime.tv_usec + w.ru_stime.tv_usec) / 1e6;
}
inline TPisoEfd PisoLinhasEfd(TConexaoBanco& prCon, const std::string& prSQL, const std::filesystem::path& prArquivo,
                              const std::function<bool(size_t)>& prValor,
                              const std::vector<std::string>& prPorDocumento = {}) {
  using namespace Firebird;
  TPisoEfd w;
  w.PorDocumento = prPorDocumento;
  for (const bool wLinhaNarrow : {false, true}) {
    long wLinhas = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuProcessoSegundos();
    {
      std::ofstream o(prArquivo, std::ios::binary);
      std::string l;
      prCon.StartTransaction();
      IAttachment* wAtt = prCon.Attachment();
      ITransaction* wTra = prCon.TransacaoAberta();
      fb::TStatus wSt;
      IStatement* wIns = nullptr;
      IMessageMetadata* wMeta = nullptr;
      std::vector<fb::TColuna> wParams;
      std::vector<unsigned char> wBuf;
      IStatement* wInsDoc = nullptr;
      IMessageMetadata* wMetaDoc = nullptr;
      std::vector<fb::TColuna> wParamsDoc;
      std::vector<unsigned char> wBufDoc;
      const std::string wId = "PISO" + std::to_string(::getpid());
      if (wLinhaNarrow) {
        wIns = wAtt->prepare(wSt.Get(), wTra, 0,
                             "INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCODNAT, BDCODPROD, BDPRODSER, "
                             "BDCODFATCON, BDCHAVE) VALUES (?, ?, 'C170', ?, ?, '0', NULL, ?)",
                             3, IStatement::PREPARE_PREFETCH_METADATA);
        wMeta = wIns->getInputMetadata(wSt.Get());
        wParams = fb::DescreveMensagem(wMeta);
        wBuf.resize(wMeta->getMessageLength(wSt.Get()));
        if (!prPorDocumento.empty()) {
          wInsDoc = wAtt->prepare(wSt.Get(), wTra, 0,
                                  "INSERT INTO TEXPORTACAO_SPED (BDID, BDSEQ, BDREG, BDCHAVE) VALUES (?, ?, ?, ?)", 3,
                                  IStatement::PREPARE_PREFETCH_METADATA);
          wMetaDoc = wInsDoc->getInputMetadata(wSt.Get());
          wParamsDoc = fb::DescreveMensagem(wMetaDoc);
          wBufDoc.resize(wMetaDoc->getMessageLength(wSt.Get()));
        }
      }
      // The narrow rows of the document's other lines (prPorDocumento), numbered after its lines.
      long wSeq = 0;
      Variant wDocumento;
      auto FechaDocumento = [&] {
        if (!wInsDoc || wDocumento.IsNull()) return;
        for (const std::string& r : prPorDocumento) {
          fb::EscreveValor(wParamsDoc[0], Variant(wId), wBufDoc.data(), wAtt, wTra);
          fb::EscreveValor(wParamsDoc[1], Variant(static_cast<int>(++wSeq)), wBufDoc.data(), wAtt, wTra);
          fb::EscreveValor(wParamsDoc[2], Variant(r), wBufDoc.data(), wAtt, wTra);
          fb::EscreveValor(wParamsDoc[3], wDocumento, wBufDoc.data(), wAtt, wTra);
          wInsDoc->execute(wSt.Get(), wTra, wMetaDoc, wBufDoc.data(), nullptr, nullptr);
        }
      };
      fb::ExecutaConsulta(
          wAtt, wTra, prSQL, [](const std::vector<fb::TColuna>&) {},
          [&](const std::vector<fb::TColuna>& prCols, const unsigned char* prLinha) {
            const size_t wFimLinha = prCols.size() - 3;
            l = "|C170";
            for (size_t k = 1; k < wFimLinha; ++k) {
              const Variant v = fb::LeValor(prCols[k], prLinha, wAtt, wTra);
              l += '|';
              if (v.IsNull()) continue;
              if (prValor(k)) l += v.AsCurrency().ToString(',');
              else l += v.AsString();
            }
            l += "|\r\n";
            o << l;
            ++wLinhas;
            if (wIns) {
              if (wInsDoc) {
                Variant wChave = fb::LeValor(prCols[wFimLinha], prLinha, wAtt, wTra);
                if (wDocumento.IsNull() || wChave.AsInt64() != wDocumento.AsInt64()) {
                  FechaDocumento();
                  wDocumento = std::move(wChave);
                }
              }
              fb::EscreveValor(wParams[0], Variant(wId), wBuf.data(), wAtt, wTra);
              fb::EscreveValor(wParams[1], Variant(static_cast<int>(++wSeq)), wBuf.data(), wAtt, wTra);
              fb::EscreveValor(wParams[2], fb::LeValor(prCols[wFimLinha + 2], prLinha, wAtt, wTra), wBuf.data(), wAtt, wTra);
              fb::EscreveValor(wParams[3], fb::LeValor(prCols[wFimLinha + 1], prLinha, wAtt, wTra), wBuf.data(), wAtt, wTra);
              fb::EscreveValor(wParams[4], fb::LeValor(prCols[wFimLinha], prLinha, wAtt, wTra), wBuf.data(), wAtt, wTra);
              wIns->execute(wSt.Get(), wTra, wMeta, wBuf.data(), nullptr, nullptr);
            }
          });
      FechaDocumento();
      if (wInsDoc) {
        wMetaDoc->release();
        wInsDoc->free(wSt.Get());
      }
      if (wIns) {
        wMeta->release();
        wIns->free(wSt.Get());
        prCon.ExecSQL("DELETE FROM TEXPORTACAO_SPED WHERE BDID = '" + wId + "'");
      }
      prCon.Commit();
    }
    (wLinhaNarrow ? w.SegundosC : w.SegundosA) = Segundos(t0);
    (wLinhaNarrow ? w.CpuC : w.CpuA) = CpuProcessoSegundos() - c0;
    w.Linhas = wLinhas;
    std::filesystem::remove(prArquivo);
  }
  return w;
}

// Prints the two floors of an EFD export month and the export's ratio to each: the floor's seconds
// over the export's for the same month (the file holds more lines than the floor builds, so lines per
// second would flatter the export), by the clock and by processor seconds (the database runs in the
// process: on a shared machine the second tells the work apart from the waits).
inline void ImprimePisosEfd(double prSegundos, double prCpu, const TPisoEfd& p) {
  auto Razao = [](double prPiso, double prJob) { return prJob > 0 ? prPiso / prJob : 0.0; };
  std::printf("  piso A (um SELECT das linhas de produto com as junções e conversões da exportação, cada linha "
              "montada e gravada): %ld linhas em %.2f s (%.2f s de processador), %.0f linhas/s\n",
              p.Linhas, p.SegundosA, p.CpuA, p.Linhas / (p.SegundosA > 0 ? p.SegundosA : 1e-9));
  std::string wDoc;
  for (const std::string& r : p.PorDocumento) wDoc += (wDoc.empty() ? " e a do " : " e do ") + r;
  if (!wDoc.empty()) wDoc += " de cada documento";
  std::printf("  piso C (o piso A e a linha estreita de cada C170%s na tabela de exportação): %.2f s (%.2f s de "
              "processador), %.0f linhas/s\n",
              wDoc.c_str(), p.SegundosC, p.CpuC, p.Linhas / (p.SegundosC > 0 ? p.SegundosC : 1e-9));
  std::printf("razão exportação / piso A: %.2f (por segundo de processador %.2f)\n", Razao(p.SegundosA, prSegundos),
              Razao(p.CpuA, prCpu));
  std::printf("razão exportação / piso C: %.2f (por segundo de processador %.2f)\n", Razao(p.SegundosC, prSegundos),
              Razao(p.CpuC, prCpu));
}

#ifdef ESCRITA_SCHEMA_DIR
// Runs (as Roda) the body of a bench that works on a database: prBanco when given, otherwise a new
// temporary database with the schema, named after prPrefixo and the process; with prPrefixo, also
// a work folder of that name under the temporary folder. The body gets the connection, which is the
// process's current one meanwhile, and the folder (empty without prPrefixo). The temporary database
// and the folder are removed at the end, however the run ends. prErroArgumento, when given, is the
// reason the command line is refused, told as a failed run's before anything is created.
inline int RodaComBanco(const char* prNome, const std::string& prPrefixo, std::string prBanco,
                        const char* prErroArgumento,
                        const std::function<void(TConexaoBanco&, const std::filesystem::path&)>& prCorpo,
                        bool prComPasta = true) {
  namespace fs = std::filesystem;
  const bool wTemporario = prBanco.empty();
  const std::string wNome = prPrefixo + "-" + std::to_string(::getpid());
  const fs::path wPasta = prComPasta ? fs::temp_directory_path() / wNome : fs::path();
  const int wRet = Roda(prNome, [&]() {
    if (prErroArgumento) throw Exception(prErroArgumento);
    if (wTemporario) {
      prBanco = (fs::temp_directory_path() / (wNome + ".fdb")).string();
      RegistraTemporario(prBanco);
      CriaBancoComSchema(prBanco, ESCRITA_SCHEMA_DIR);
    }
    if (prComPasta) fs::create_directories(wPasta);
    TConexaoBanco wCon;
    wCon.Conecta(prBanco);
    TConexaoBanco::DefineAtual(&wCon);
    try {
      prCorpo(wCon, wPasta);
    } catch (...) {
      TConexaoBanco::DefineAtual(nullptr);
      throw;
    }
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  if (prComPasta) fs::remove_all(wPasta, ec);
  if (wTemporario && !prBanco.empty()) fs::remove(prBanco, ec);
  return wRet;
}
#endif

}  // namespace escrita::bench
