#include "support/BancoTeste.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include <fstream>
#include <sstream>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/SysUtils.h"

namespace fs = std::filesystem;

namespace escrita::teste {

namespace {

// The copies of the template a process has finished with, each made again byte for byte equal to
// the template, for the next test of the same process: rewriting the few pages a test changed costs
// much less than copying the whole file again (and writing it to the disk) for every test.
class TReservaBancos_BancoTeste {
public:
  static TReservaBancos_BancoTeste& Instancia() {
    static TReservaBancos_BancoTeste w;
    return w;
  }

  ~TReservaBancos_BancoTeste() {
    // A child made by fork that leaves through exit() must not remove its parent's files.
    if (::getpid() != FDono) return;
    std::error_code ec;
    for (const auto& w : FLivres) fs::remove(w, ec);
    if (FModelo != MAP_FAILED) ::munmap(FModelo, FTamanho);
  }

  // A copy equal to the template: one given back by an earlier test, or a new one.
  std::string Obtem(const std::string& prModelo, const fs::path& prPasta) {
    {
      std::lock_guard<std::mutex> g(FTrava);
      while (prModelo == FArquivoModelo && !FLivres.empty()) {
        std::string w = FLivres.back();
        FLivres.pop_back();
        std::error_code ec;
        if (fs::file_size(w, ec) == FTamanho && !ec) return w;
      }
    }
    static std::atomic<int> wContador{0};
    std::string w =
        (prPasta / ("banco-" + std::to_string(::getpid()) + "-" + std::to_string(++wContador) + ".fdb")).string();
    fs::copy_file(prModelo, w, fs::copy_options::overwrite_existing);
    return w;
  }

  // Takes back a copy no connection holds any more: kept (made equal to the template again) when
  // that succeeds, removed otherwise.
  void Devolve(const std::string& prModelo, const std::string& prArquivo) {
    std::lock_guard<std::mutex> g(FTrava);
    if (Restaura(prModelo, prArquivo)) {
      FLivres.push_back(prArquivo);
    } else {
      std::error_code ec;
      fs::remove(prArquivo, ec);
    }
  }

private:
  const pid_t FDono = ::getpid();
  std::mutex FTrava;
  std::vector<std::string> FLivres;
  std::string FArquivoModelo;
  void* FModelo = MAP_FAILED;
  size_t FTamanho = 0;

  bool MapeiaModelo(const std::string& prModelo) {
    if (FModelo != MAP_FAILED && prModelo == FArquivoModelo) return true;
    if (FModelo != MAP_FAILED) {
      ::munmap(FModelo, FTamanho);
      FModelo = MAP_FAILED;
    }
    for (const auto& w : FLivres) {
      std::error_code ec;
      fs::remove(w, ec);
    }
    FLivres.clear();
    FArquivoModelo = prModelo;
    int fd = ::open(prModelo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      FTamanho = static_cast<size_t>(st.st_size);
      FModelo = ::mmap(nullptr, FTamanho, PROT_READ, MAP_SHARED, fd, 0);
    }
    ::close(fd);
    return FModelo != MAP_FAILED;
  }

  // Rewrites every block of the copy that differs from the template and cuts what the database
  // grew beyond it. Only when no connection of any process has the file open: the engine keeps a
  // shared lock on a database file while it is attached, so an exclusive one is refused until the
  // last connection is gone.
  bool Restaura(const std::string& prModelo, const std::string& prArquivo) {
    if (!MapeiaModelo(prModelo)) return false;
    int fd = ::open(prArquivo.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool wOk = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    constexpr size_t kBloco = 16384;
    constexpr size_t kLeitura = 64 * kBloco;
    static thread_local std::vector<char> wBuffer(kLeitura);
    const char* wModelo = static_cast<const char*>(FModelo);
    for (size_t wPos = 0; wOk && wPos < FTamanho; wPos += kLeitura) {
      const size_t wQuer = std::min(kLeitura, FTamanho - wPos);
      size_t wLidos = 0;
      while (wLidos < wQuer) {
        ssize_t n = ::pread(fd, wBuffer.data() + wLidos, wQuer - wLidos, static_cast<off_t>(wPos + wLidos));
        if (n <= 0) break;
        wLidos += static_cast<size_t>(n);
      }
      // A copy shorter than the template (never made by the engine) gets the missing part back.
      std::memset(wBuffer.data() + wLidos, 0, wQuer - wLidos);
      for (size_t b = 0; wOk && b < wQuer; b += kBloco) {
        const size_t wTam = std::min(kBloco, wQuer - b);
        if (b + wTam <= wLidos && std::memcmp(wBuffer.data() + b, wModelo + wPos + b, wTam) == 0) continue;
        wOk = ::pwrite(fd, wModelo + wPos + b, wTam, static_cast<off_t>(wPos + b)) == static_cast<ssize_t>(wTam);
      }
    }
    if (wOk) wOk = ::ftruncate(fd, static_cast<off_t>(FTamanho)) == 0;
    ::close(fd);  // also releases the lock
    return wOk;
  }
};

}  // namespace

std::string TBancoTeste::ArquivoModelo() {
  const char* wBuild = std::getenv("ESCRITA_BUILD_DIR");
  if (wBuild && *wBuild) {
    fs::path w = fs::path(wBuild) / "modelo" / "escrita-modelo.fdb";
    if (fs::exists(w)) return w.string();
  }
#ifdef ESCRITA_MODELO_FDB
  return ESCRITA_MODELO_FDB;
#else
  throw Exception("Banco modelo dos testes não configurado.");
#endif
}

TBancoTeste::TBancoTeste() {
  FModelo = ArquivoModelo();
  if (!fs::exists(FModelo)) throw Exception("Banco modelo dos testes não encontrado: " + FModelo);
  fs::path wPasta = fs::temp_directory_path() / "escrita-testes";
  fs::create_directories(wPasta);
  FArquivo = TReservaBancos_BancoTeste::Instancia().Obtem(FModelo, wPasta);
  FConexao = std::make_unique<TConexaoBanco>();
  try {
    FConexao->Conecta(FArquivo);
  } catch (...) {
    std::error_code ec;
    fs::remove(FArquivo, ec);
    throw;
  }
  TConexaoBanco::DefineAtual(FConexao.get());
}

TBancoTeste::~TBancoTeste() {
  if (TConexaoBanco::TemAtual() && &TConexaoBanco::Atual() == FConexao.get()) TConexaoBanco::DefineAtual(nullptr);
  try {
    FConexao->Desconecta();
  } catch (...) {
  }
  FConexao.reset();
  TReservaBancos_BancoTeste::Instancia().Devolve(FModelo, FArquivo);
}

std::unique_ptr<TConexaoBanco> TBancoTeste::NovaConexao() const {
  auto w = std::make_unique<TConexaoBanco>();
  w->Conecta(FArquivo);
  return w;
}

void InstalaConfiguracoesPadraoApuracao(TConexaoBanco& prConexao) {
  for (const char* a : {"2090_configuracoes_padrao_apuracao.sql", "2097_configuracao_padrao_apuracao_contabilizacao.sql",
                        "2451_tabela_cst_ipi.sql", "2452_obrigacoes_recolher.sql"}) {
    std::ifstream f(fs::path(PastaSchema()) / "tabelas" / a, std::ios::binary);
    if (!f) throw Exception(std::string("Arquivo das configurações padrão da apuração não encontrado: ") + a);
    std::stringstream t;
    t << f.rdbuf();
    for (const std::string& c : SeparaComandosDDL(t.str())) prConexao.ExecSQL(c);
  }
}

}  // namespace escrita::teste
