// The office database on a real Firebird server on this machine (started by servidor.sh, which
// names the database in ESCRITA_TESTE_SERVIDOR and its login in ESCRITA_USUARIO/ESCRITA_SENHA):
// keys asked by two connections at once, and two processes that stage and confirm different
// entries at the same time.
//
// Run with "--lote <folder> <n>", the program is one of those two processes instead.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dao/ChavesDuasConexoes.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace escrita;

namespace servidor_escritorio {

constexpr int cEmpresaLotes = 2;
constexpr int cLancamentosPorLote = 150;
constexpr int cPacote = 25;
constexpr auto cEsperaMaxima = std::chrono::seconds(20);

// The database on the test server; only ever a server on this machine's loopback address.
std::string BancoServidor() {
  const char* w = std::getenv("ESCRITA_TESTE_SERVIDOR");
  std::string wBanco = w ? w : "";
  if (wBanco.empty())
    throw Exception("ESCRITA_TESTE_SERVIDOR não definido: rode este teste por tests/servidor/servidor.sh.");
  if (wBanco.rfind("127.0.0.1/", 0) != 0 && wBanco.rfind("127.0.0.1:", 0) != 0)
    throw Exception("O banco de teste deve estar num servidor em 127.0.0.1: " + wBanco);
  return wBanco;
}

bool EsperaArquivo(const fs::path& prArquivo) {
  auto wLimite = std::chrono::steady_clock::now() + cEsperaMaxima;
  while (!fs::exists(prArquivo)) {
    if (std::chrono::steady_clock::now() > wLimite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Value of the i-th entry (1-based) of a batch: the sum of a batch is known to the last place.
Currency ValorLancamento(int prIndice) { return Currency::FromRaw(12345 * static_cast<int64_t>(prIndice)); }

// One process: stages its entries in packets, each packet with a block of keys asked of the
// server, then confirms them. Starts when the folder holds "vai", after saying "pronto-<n>".
int ExecutaLote(const fs::path& prPasta, int prLote) {
  TConexaoBanco wCon;
  wCon.Conecta(BancoServidor());
  TConexaoBanco::DefineAtual(&wCon);
  std::unique_ptr<TDAOFactory> d(TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbMovimentoEntrada",
                                                     "OKA_EMP_TMOVENT", 0, tpIntegracao, ""));
  d->ConfiguraHugeFileForTpIntegracao(2000);
  d->SetSessaoImp(d->GetSessaoHugeFile());
  TYKMetodosClient wChaves(&wCon);
  std::ofstream(prPasta / ("pronto-" + std::to_string(prLote))).put('\n');
  if (!EsperaArquivo(prPasta / "vai")) throw Exception("O teste não deu a partida dos processos.");

  const std::string wSerie = "L" + std::to_string(prLote);
  for (int i = 1; i <= cLancamentosPorLote;) {
    int wUltima = wChaves.GetChave_OKA_EMP_TMOVENT(cEmpresaLotes, 0, cPacote);
    for (int k = wUltima - cPacote + 1; k <= wUltima; ++k, ++i) {
      d->Append();
      d->SetSESSAO(d->GetSessaoImp());
      d->FN("BDCODEMP").SetAsInteger(cEmpresaLotes);
      d->FN("BDCHAVE").SetAsInteger(k);
      d->FN("BDSERIE").SetAsString(wSerie);
      d->FN("BDVALORNOTA").SetAsCurrency(ValorLancamento(i));
      d->Post();
    }
    d->CommitRetanning();
  }
  if (!d->GravaTemporarioNaBase()) throw Exception("A confirmação da importação falhou.");
  d.reset();
  TConexaoBanco::DefineAtual(nullptr);
  wCon.Desconecta();
  return 0;
}

pid_t IniciaLote(const fs::path& prPasta, int prLote) {
  std::string wExe = fs::read_symlink("/proc/self/exe").string();
  std::string wPasta = prPasta.string();
  std::string wLote = std::to_string(prLote);
  std::vector<char*> wArgs = {wExe.data(), const_cast<char*>("--lote"), wPasta.data(), wLote.data(), nullptr};
  pid_t wPid = 0;
  int rc = posix_spawn(&wPid, wExe.c_str(), nullptr, nullptr, wArgs.data(), environ);
  if (rc != 0) throw Exception("Não foi possível iniciar o processo " + wLote + ": " + std::to_string(rc));
  return wPid;
}

// Exit status of a process, waiting at most cEsperaMaxima (then it is killed: -1).
int EsperaProcesso(pid_t prPid) {
  auto wLimite = std::chrono::steady_clock::now() + 2 * cEsperaMaxima;
  int wStatus = 0;
  while (waitpid(prPid, &wStatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > wLimite) {
      kill(prPid, SIGKILL);
      waitpid(prPid, &wStatus, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
}

class ServidorEscritorio : public ::testing::Test {
protected:
  void SetUp() override {
    FBanco = BancoServidor();
    FConexao.Conecta(FBanco);
  }
  int64_t Conta(const std::string& prSQL) { return FConexao.ValorSQL(prSQL).AsInt64(); }

  std::string FBanco;
  TConexaoBanco FConexao;
};

TEST_F(ServidorEscritorio, KeysOfTwoConnectionsNeverOverlap) {
  TConexaoBanco wOutra;
  wOutra.Conecta(FBanco);
  teste::VerificaChavesDeDuasConexoes(FConexao, wOutra, 1);
}

TEST_F(ServidorEscritorio, TwoProcessesStageAndConfirmDifferentEntriesAtOnce) {
  const std::string wEmpresa = std::to_string(cEmpresaLotes);
  ASSERT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + wEmpresa), 0);
  fs::path wPasta = fs::temp_directory_path() / ("escrita-lotes-" + std::to_string(::getpid()));
  fs::create_directories(wPasta);
  std::vector<pid_t> wPids;
  for (int n = 1; n <= 2; ++n) wPids.push_back(IniciaLote(wPasta, n));
  // Both processes connected and ready before either starts: they stage and confirm at once.
  bool wProntos = EsperaArquivo(wPasta / "pronto-1") && EsperaArquivo(wPasta / "pronto-2");
  std::ofstream(wPasta / "vai").put('\n');
  std::vector<int> wSaidas;
  for (pid_t p : wPids) wSaidas.push_back(EsperaProcesso(p));
  fs::remove_all(wPasta);
  ASSERT_TRUE(wProntos) << "os processos não se conectaram ao servidor";
  EXPECT_EQ(wSaidas[0], 0) << "processo 1";
  EXPECT_EQ(wSaidas[1], 0) << "processo 2";

  // Nothing lost, no key shared, nothing left staged.
  const std::string wDaEmpresa = " FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + wEmpresa;
  EXPECT_EQ(Conta("SELECT COUNT(*)" + wDaEmpresa), 2 * cLancamentosPorLote);
  EXPECT_EQ(Conta("SELECT COUNT(DISTINCT BDCHAVE)" + wDaEmpresa), 2 * cLancamentosPorLote);
  Currency wSomaLote;
  for (int i = 1; i <= cLancamentosPorLote; ++i) wSomaLote += ValorLancamento(i);
  for (const char* wSerie : {"L1", "L2"}) {
    SCOPED_TRACE(wSerie);
    std::string wDoLote = wDaEmpresa + " AND BDSERIE = '" + wSerie + "'";
    EXPECT_EQ(Conta("SELECT COUNT(*)" + wDoLote), cLancamentosPorLote);
    EXPECT_EQ(FConexao.ValorSQL("SELECT SUM(BDVALORNOTA)" + wDoLote).AsCurrency(), wSomaLote);
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM " + TDAOFactory::NomeTabelaSessao("OKA_EMP_TMOVENT")), 0);
}

}  // namespace servidor_escritorio

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--lote") {
    try {
      return servidor_escritorio::ExecutaLote(argv[2], std::atoi(argv[3]));
    } catch (const std::exception& e) {
      std::cerr << "Processo " << argv[3] << ": " << e.what() << "\n";
      return 1;
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
