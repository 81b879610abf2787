// Import of product lines in huge-file mode: rows of the product-line table (every column of the
// physical table filled) staged through a manager, flushed to the session table in packets and
// confirmed into the physical table, on a database with forced writes on. In the same run the floor
// of the database is measured: the same rows inserted into the physical table by one prepared
// statement in one transaction. The whole measure is repeated on a copy of the database with forced
// writes off.
//
//   escrita_bench_importacao [rows] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder. The bench can
// run again on the same database: each run takes keys after the highest stored one.
//
// The columns are those of the physical table: the session table has columns of its own (the
// accounting copy of a staged line) that the physical table lacks. ESCRITA_BENCH_COLUNAS=sessao takes
// them from the session table instead, a list the physical table refuses: the test of the benches'
// small run uses it to show that a broken bench fails that run.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/Instalador.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace {

// Product lines of incoming entries, as a table class is written.
class TOKA_EMP_TMOVPROENT : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVPROENT, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
};

class TOKA_EMP_TMOVPROENTMGR : public TOKA_EMP_TMOVPROENT {
  KVT_CLASS(TOKA_EMP_TMOVPROENTMGR, TOKA_EMP_TMOVPROENT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROENT)

  static TOKA_EMP_TMOVPROENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prHugeFile) {
    return CriaMgrTabela<TOKA_EMP_TMOVPROENTMGR>(
        prOwner, LigacaoTabela("OKA_EMP_TMOVPROENT", prCad, prIntegracao, prHugeFile, "BDORDEM"));
  }
};

double Segundos(std::chrono::steady_clock::time_point prInicio) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - prInicio).count();
}

long PicoMemoriaKB() {
  rusage w{};
  getrusage(RUSAGE_SELF, &w);
  return w.ru_maxrss;
}

// The value of a column in line prLinha (key columns are set apart).
Variant ValorColuna(TField& f, int prLinha) {
  switch (f.DataType()) {
    case ftString:
    case ftMemo: {
      std::string w = "Texto " + std::to_string(prLinha % 5000) + " de " + f.FieldName();
      int n = f.Size() > 0 ? f.Size() : 40;
      if (static_cast<int>(w.size()) > n) w.resize(static_cast<size_t>(n));
      return Variant(w);
    }
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
      return Variant(prLinha % 97 + 1);
    case ftCurrency:
      return Variant(Currency::FromRaw(123456 + (prLinha % 1000) * 10));
    case ftFloat:
      return Variant(1.5 + prLinha % 10);
    case ftDate:
    case ftDateTime:
      return Variant(EncodeDate(2024, 3, 15));
    case ftBoolean:
      return Variant(true);
    default:
      return Variant();
  }
}

// Index of the manager's field of that column (the session table holds every column of its table).
int IndiceCampo(TDAOFactory& prMgr, const std::string& prColuna) {
  for (int k = 0; k < prMgr.FieldCount(); ++k)
    if (prMgr.Fields(k).FieldName() == prColuna) return k;
  throw Exception("Coluna " + prColuna + " da tabela OKA_EMP_TMOVPROENT ausente da tabela de sessão.");
}

// The columns filled and inserted: those of the physical table, or, asked by
// ESCRITA_BENCH_COLUNAS=sessao, those of the session table less its session and control columns.
std::vector<std::string> ColunasMedidas(TConexaoBanco& prCon, TDAOFactory& prSessao) {
  std::vector<std::string> w;
  const char* wOrigem = std::getenv("ESCRITA_BENCH_COLUNAS");
  if (wOrigem && std::string(wOrigem) == "sessao") {
    for (int k = 0; k < prSessao.FieldCount(); ++k) {
      const std::string& n = prSessao.Fields(k).FieldName();
      if (n != "BDSESSAO" && n != "BDEDITCHAVE" && n != "BDALTERCHAVE" && n != "BDINCONSISTENTE") w.push_back(n);
    }
    return w;
  }
  if (wOrigem && *wOrigem && std::string(wOrigem) != "tabela")
    throw Exception("ESCRITA_BENCH_COLUNAS inválido: " + std::string(wOrigem) + " (use tabela ou sessao).");
  auto wMeta = MetaTabela(prCon, "OKA_EMP_TMOVPROENT");
  if (!wMeta) throw Exception("Tabela OKA_EMP_TMOVPROENT inexistente no banco de dados.");
  for (const auto& c : wMeta->Colunas) w.push_back(c.Nome);
  return w;
}

struct TMedida {
  double Stage = 0, Confirma = 0, Piso = 0;
  int64_t Gravadas = 0;
};

int64_t ProximaChave(TConexaoBanco& prCon, int prEmpresa) {
  return prCon.ValorSQL("SELECT COALESCE(MAX(BDCHAVE), 0) + 1 FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = " +
                        std::to_string(prEmpresa))
      .AsInt64();
}

// The floor: the same rows through one prepared INSERT in one transaction (company 2, removed after).
double MedePiso(TConexaoBanco& prCon, const std::vector<std::string>& prColunas,
                const std::vector<std::vector<Variant>>& prPadrao, int prLinhas) {
  using namespace Firebird;
  const int64_t wBase = ProximaChave(prCon, 2);
  std::string wSQL = "INSERT INTO OKA_EMP_TMOVPROENT (", wParams;
  for (size_t k = 0; k < prColunas.size(); ++k) {
    wSQL += (k ? ", " : "") + prColunas[k];
    wParams += k ? ", ?" : "?";
  }
  wSQL += ") VALUES (" + wParams + ")";
  auto t0 = std::chrono::steady_clock::now();
  prCon.StartTransaction();
  IAttachment* wAtt = prCon.Attachment();
  ITransaction* wTra = prCon.TransacaoAberta();
  fb::TStatus wSt;
  IStatement* wStmt = wAtt->prepare(wSt.Get(), wTra, 0, wSQL.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
  IMessageMetadata* wMeta = wStmt->getInputMetadata(wSt.Get());
  auto wCols = fb::DescreveMensagem(wMeta);
  std::vector<unsigned char> wBuf(wMeta->getMessageLength(wSt.Get()));
  for (int i = 0; i < prLinhas; ++i) {
    const auto& wLinha = prPadrao[static_cast<size_t>(i) % prPadrao.size()];
    for (size_t k = 0; k < wCols.size(); ++k) {
      Variant v = wLinha[k];
      if (prColunas[k] == "BDCODEMP") v = Variant(2);
      else if (prColunas[k] == "BDCHAVE") v = Variant(static_cast<long long>(wBase + i / 10));
      else if (prColunas[k] == "BDORDEM") v = Variant(i % 10 + 1);
      fb::EscreveValor(wCols[k], v, wBuf.data(), wAtt, wTra);
    }
    wStmt->execute(wSt.Get(), wTra, wMeta, wBuf.data(), nullptr, nullptr);
  }
  wMeta->release();
  wStmt->free(wSt.Get());
  prCon.Commit();
  double w = Segundos(t0);
  prCon.ExecSQL("DELETE FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = 2");
  return w;
}

TMedida Mede(const std::string& prBanco, int prLinhas, bool& prForcedWrites) {
  TMedida w;
  TConexaoBanco wCon;
  wCon.Conecta(prBanco);
  TConexaoBanco::DefineAtual(&wCon);
  prForcedWrites = wCon.ValorSQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE").AsInt64() == 1;
  {
    auto wDono = std::make_unique<TComponent>(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMgr(wDono.get(), true, true, true);
    m->SetSessaoImp(m->GetSessaoHugeFile());
    const int wPacote = m->GetPacketRecords();
    const int64_t wBase = ProximaChave(wCon, 1);
    const int64_t wAntes = wCon.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT").AsInt64();

    // Values of every column, for 100 patterns of lines.
    std::vector<std::string> wColunas = ColunasMedidas(wCon, *m);
    std::vector<int> wIndices;
    m->Append();
    for (const auto& c : wColunas) wIndices.push_back(IndiceCampo(*m, c));
    std::vector<std::vector<Variant>> wPadrao(100);
    for (int p = 0; p < 100; ++p)
      for (int k : wIndices) wPadrao[static_cast<size_t>(p)].push_back(ValorColuna(m->Fields(k), p));
    m->Cancel();

    auto t0 = std::chrono::steady_clock::now();
    int wNoPacote = 0;
    for (int i = 0; i < prLinhas; ++i) {
      const auto& wLinha = wPadrao[static_cast<size_t>(i) % wPadrao.size()];
      m->Append();
      for (size_t k = 0; k < wIndices.size(); ++k) m->Fields(wIndices[k]).SetAsVariant(wLinha[k]);
      m->SetCODEMP(1);
      m->SetCHAVE(static_cast<int>(wBase + i / 10));
      m->SetORDEM(i % 10 + 1);
      m->Post();
      // As the importers do: count the rows staged and flush when the packet is full.
      if (++wNoPacote >= wPacote) {
        m->CommitRetanning();
        wNoPacote = 0;
      }
    }
    m->CommitRetanning();
    w.Stage = Segundos(t0);

    auto t1 = std::chrono::steady_clock::now();
    m->GravaTemporarioNaBase();
    w.Confirma = Segundos(t1);
    w.Gravadas = wCon.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT").AsInt64() - wAntes;

    w.Piso = MedePiso(wCon, wColunas, wPadrao, prLinhas);
  }
  TConexaoBanco::DefineAtual(nullptr);
  wCon.Desconecta();
  return w;
}

void Imprime(const char* prTitulo, const TMedida& w, int prLinhas, bool prForcedWrites) {
  double wTotal = prLinhas / (w.Stage + w.Confirma), wPiso = prLinhas / w.Piso;
  std::printf("%s (forced writes %s)\n", prTitulo, prForcedWrites ? "ligado" : "desligado");
  std::printf("  linhas: %d (gravadas na tabela: %lld)\n", prLinhas, static_cast<long long>(w.Gravadas));
  std::printf("  preparar e enviar em pacotes: %.2f s, %.0f linhas/s\n", w.Stage, prLinhas / w.Stage);
  std::printf("  confirmar na tabela: %.2f s, %.0f linhas/s\n", w.Confirma, prLinhas / w.Confirma);
  std::printf("  total (preparar + confirmar): %.0f linhas/s\n", wTotal);
  std::printf("  piso do banco (um INSERT preparado, uma transação): %.2f s, %.0f linhas/s\n", w.Piso, wPiso);
  std::printf("  razão total / piso: %.0f %%\n", 100.0 * wTotal / wPiso);
}

bool Gfix(const std::string& prOpcao, const std::string& prBanco) {
  std::string w = "gfix " + prOpcao + " -user SYSDBA '" + prBanco + "' >/dev/null 2>&1";
  return std::system(w.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int wLinhas = argc > 1 ? std::atoi(argv[1]) : 100000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  const bool wTemporario = wBanco.empty();
  std::string wCopia;
  const int wRet = bench::Roda("escrita_bench_importacao", [&]() {
    if (wLinhas <= 0) throw Exception("Número de linhas inválido: informe um número positivo.");
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-" + std::to_string(::getpid()) + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
      Gfix("-write sync", wBanco);
    }
    bool wFW = false;
    TMedida wSync = Mede(wBanco, wLinhas, wFW);
    Imprime("banco", wSync, wLinhas, wFW);

    bool wArquivo = wBanco.find(':') == std::string::npos || wBanco.find(':') <= 1;
    if (wArquivo) {
      wCopia = (fs::temp_directory_path() / ("escrita-bench-async-" + std::to_string(::getpid()) + ".fdb")).string();
      bench::RegistraTemporario(wCopia);
      fs::copy_file(wBanco, wCopia, fs::copy_options::overwrite_existing);
      if (Gfix("-write async", wCopia)) {
        bool wFWCopia = true;
        TMedida wAsync = Mede(wCopia, wLinhas, wFWCopia);
        Imprime("cópia", wAsync, wLinhas, wFWCopia);
        double wTotSync = wLinhas / (wSync.Stage + wSync.Confirma);
        double wTotAsync = wLinhas / (wAsync.Stage + wAsync.Confirma);
        std::printf("razão total forced writes ligado / desligado: %.0f %%\n", 100.0 * wTotSync / wTotAsync);
      } else {
        std::printf("cópia sem forced writes não medida: gfix não disponível\n");
      }
    }
    std::printf("pico de memória: %.1f MB\n", PicoMemoriaKB() / 1024.0);
  });
  std::error_code ec;
  if (!wCopia.empty()) fs::remove(wCopia, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
