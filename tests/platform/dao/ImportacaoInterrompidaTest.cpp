// An import killed in the middle (SIGKILL during staging and during the confirm step): the database
// stays sound, holds the whole confirmed run or none of it, keeps no staged row of the killed run,
// and the same import run again succeeds.
//
// The import runs in a child process: this test executable started again with the variables
// ESCRITA_TESTE_IMPORTACAO_BANCO and ESCRITA_TESTE_IMPORTACAO_LINHAS, which make it run the import
// and exit before any test. It tells its progress on its standard output, one word a line.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

void ImportacaoFilhoAvisa(const char* prFase) {
  std::string w = std::string(prFase) + "\n";
  if (::write(1, w.data(), w.size()) < 0) ::_exit(3);
}

// The import of the child: product lines staged in packets and confirmed.
int ImportacaoFilhoExecuta(const std::string& prBanco, int prLinhas) {
  try {
    TConexaoBanco wCon;
    wCon.Conecta(prBanco);
    TConexaoBanco::DefineAtual(&wCon);
    {
      std::unique_ptr<TDAOFactory> m(
          TDAOFactory::Create(nullptr, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVPROENT", "OKA_EMP_TMOVPROENT", 0,
                              tpIntegracao, ""));
      m->ConfiguraHugeFileForTpIntegracao(2000);
      m->SetSessaoImp(m->GetSessaoHugeFile());
      ImportacaoFilhoAvisa("ENCENANDO");
      for (int i = 0; i < prLinhas; ++i) {
        m->Append();
        m->FN("BDCODEMP").SetAsInteger(1);
        m->FN("BDCHAVE").SetAsInteger(i / 10 + 1);
        m->FN("BDORDEM").SetAsInteger(i % 10 + 1);
        m->FN("BDORDEMPRO").SetAsInteger(1);
        m->FN("BDCODPROD").SetAsInteger(i % 500 + 1);
        m->FN("BDCHAVESPED").SetAsString("Chave de teste de tamanho comum " + std::to_string(i));
        m->FN("BDVLRITEM").SetAsCurrency(Currency(i % 1000 + 1));
        m->Post();
        if ((i + 1) % 2000 == 0) {
          m->CommitRetanning();
          // The first packet is in the session table; the others are still to be staged.
          if (i + 1 == 2000) ImportacaoFilhoAvisa("PACOTE");
        }
      }
      m->CommitRetanning();
      ImportacaoFilhoAvisa("CONFIRMANDO");
      m->GravaTemporarioNaBase();
      ImportacaoFilhoAvisa("FIM");
    }
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

// When this executable was started as the child, the import is its only test (registered then only).
class ImportacaoFilhoTeste : public ::testing::Test {
public:
  void TestBody() override {
    std::_Exit(ImportacaoFilhoExecuta(std::getenv("ESCRITA_TESTE_IMPORTACAO_BANCO"),
                                      std::atoi(std::getenv("ESCRITA_TESTE_IMPORTACAO_LINHAS"))));
  }
};

const bool cImportacaoFilho = [] {
  if (!std::getenv("ESCRITA_TESTE_IMPORTACAO_BANCO") || !std::getenv("ESCRITA_TESTE_IMPORTACAO_LINHAS")) return false;
  ::testing::RegisterTest("ImportacaoFilho", "Executa", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new ImportacaoFilhoTeste; });
  return true;
}();

class ImportacaoInterrompidaTest : public ::testing::Test {
protected:
  static constexpr int cLinhas = 12000;
  teste::TBancoTeste FBanco;

  // Starts the child on the (disconnected) database copy; answers its pid and the read end of its output.
  std::pair<pid_t, int> IniciaFilho() {
    int wCano[2];
    if (::pipe(wCano) != 0) throw std::runtime_error("pipe");
    pid_t wPid = ::fork();
    if (wPid == 0) {
      ::dup2(wCano[1], 1);
      ::close(wCano[0]);
      ::close(wCano[1]);
      ::setenv("ESCRITA_TESTE_IMPORTACAO_BANCO", FBanco.Arquivo().c_str(), 1);
      ::setenv("ESCRITA_TESTE_IMPORTACAO_LINHAS", std::to_string(cLinhas).c_str(), 1);
      // The child runs its one test whatever share of the tests this process was given.
      ::unsetenv("GTEST_TOTAL_SHARDS");
      ::unsetenv("GTEST_SHARD_INDEX");
      ::execl("/proc/self/exe", "escrita_teste_importacao", "--gtest_filter=ImportacaoFilho.Executa",
              static_cast<char*>(nullptr));
      ::_exit(4);
    }
    ::close(wCano[1]);
    return {wPid, wCano[0]};
  }

  // Reads the child's lines until prFase (true) or the end of its output (false).
  static bool EsperaFase(int prFd, const std::string& prFase, std::string& prLido) {
    char c;
    std::string wLinha;
    while (::read(prFd, &c, 1) == 1) {
      if (c != '\n') {
        wLinha += c;
        continue;
      }
      prLido += wLinha + ";";
      if (wLinha == prFase) return true;
      wLinha.clear();
    }
    return false;
  }

  static int Termina(pid_t prPid, int prFd) {
    int wStatus = 0;
    ::waitpid(prPid, &wStatus, 0);
    ::close(prFd);
    return wStatus;
  }

  // Kills the child prEspera after it reached prFase; answers what it had told.
  std::string MataEm(const std::string& prFase, std::chrono::milliseconds prEspera) {
    auto [wPid, wFd] = IniciaFilho();
    std::string wLido;
    bool wChegou = EsperaFase(wFd, prFase, wLido);
    if (wChegou) std::this_thread::sleep_for(prEspera);
    ::kill(wPid, SIGKILL);
    int wStatus = Termina(wPid, wFd);
    EXPECT_TRUE(wChegou) << wLido;
    EXPECT_TRUE(WIFSIGNALED(wStatus) || WIFEXITED(wStatus));
    return wLido;
  }

  void VerificaBanco() {
    std::string w = "gfix -v -full -user SYSDBA '" + FBanco.Arquivo() + "' 2>&1";
    FILE* p = ::popen(w.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string wSaida;
    char wBuf[256];
    while (std::fgets(wBuf, sizeof wBuf, p)) wSaida += wBuf;
    int wRet = ::pclose(p);
    EXPECT_EQ(wRet, 0) << wSaida;
    // Orphan pages of a killed writer are warnings (space to reuse); an error is a damaged database.
    EXPECT_EQ(wSaida.find("errors\t:"), std::string::npos) << wSaida;
    EXPECT_EQ(wSaida.find("rror:"), std::string::npos) << wSaida;
  }

  int64_t Conta(TConexaoBanco& c, const std::string& prSQL) { return c.ValorSQL(prSQL).AsInt64(); }
};

}  // namespace

TEST_F(ImportacaoInterrompidaTest, AKilledImportLeavesASoundDatabaseAllOrNothingAndCanRunAgain) {
  TConexaoBanco& c = FBanco.Conexao();
  c.Desconecta();  // the embedded engine opens the file in one process at a time
  struct TCaso {
    const char* Fase;
    int EsperaMs;
  };
  // Staging is killed as soon as the first packet is in the session table (a fixed wait after the
  // start let a fast run confirm everything before the kill came).
  for (TCaso k : {TCaso{"PACOTE", 0}, TCaso{"CONFIRMANDO", 20}}) {
    SCOPED_TRACE(k.Fase);
    std::string wLido = MataEm(k.Fase, std::chrono::milliseconds(k.EsperaMs));
    VerificaBanco();
    c.Conecta(FBanco.Arquivo());
    int64_t wGravadas = Conta(c, "SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT");
    if (std::string(k.Fase) == "PACOTE") {
      EXPECT_EQ(wGravadas, 0);
    }
    EXPECT_TRUE(wGravadas == 0 || wGravadas == cLinhas) << wGravadas;
    EXPECT_EQ(Conta(c, "SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVPROENT_TEMP"), 0);
    // Nothing of the killed run is left in the file either: the session table keeps no pages.
    EXPECT_EQ(Conta(c, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_OKA_EMP_TMOVPROENT_TEMP' "
                       "AND RDB$RELATION_TYPE = 4"),
              1);
    if (wGravadas == cLinhas) c.ExecSQL("DELETE FROM OKA_EMP_TMOVPROENT");
    c.Desconecta();
  }
  // The same import run again succeeds.
  auto [wPid, wFd] = IniciaFilho();
  std::string wLido;
  EXPECT_TRUE(EsperaFase(wFd, "FIM", wLido)) << wLido;
  int wStatus = Termina(wPid, wFd);
  EXPECT_TRUE(WIFEXITED(wStatus) && WEXITSTATUS(wStatus) == 0);
  VerificaBanco();
  c.Conecta(FBanco.Arquivo());
  EXPECT_EQ(Conta(c, "SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT"), cLinhas);
  EXPECT_EQ(Conta(c, "SELECT SUM(BDVLRITEM) FROM OKA_EMP_TMOVPROENT"), 12 * (1000 * 1001 / 2));
}
