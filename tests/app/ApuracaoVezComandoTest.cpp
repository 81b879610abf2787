// Commands a user can trust with a month's work, run as processes: an export never carries an
// assessment older than the month's documents; a database that takes no writes, another run's hold
// and SIGTERM each end a command at once with one line; two assessments of one month take turns;
// odd output paths and inputs are named with the option or file they came from.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"

extern char** environ;

namespace escrita {
namespace ApuracaoVezComandoTest_ {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

std::string Le(const fs::path& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The lines of a register in an exported file.
size_t ContaRegistro(const std::string& prTexto, const std::string& prRegistro) {
  size_t n = 0;
  for (size_t p = prTexto.find("\n|" + prRegistro + "|"); p != std::string::npos; p = prTexto.find("\n|" + prRegistro + "|", p + 1))
    ++n;
  return n;
}

// "escrita <prArgs> --banco <prBanco>" started in the background, its output and errors into
// prSaida; the process is the program itself (exec), so a signal reaches it.
pid_t IniciaEscrita(const std::string& prBanco, const std::string& prArgs, const fs::path& prSaida) {
  std::string wShell = "exec " + teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " + prArgs + " --banco " +
                       teste::EmAspasShell(prBanco) + " >" + teste::EmAspasShell(prSaida.string()) + " 2>&1";
  std::string wSh = "/bin/sh", wC = "-c";
  char* wArgs[] = {wSh.data(), wC.data(), wShell.data(), nullptr};
  pid_t wPid = 0;
  if (posix_spawn(&wPid, "/bin/sh", nullptr, nullptr, wArgs, environ) != 0) return -1;
  return wPid;
}

// The exit code of prPid (-1: killed, or still running after prLimite and then killed).
int EsperaFim(pid_t prPid, std::chrono::seconds prLimite = std::chrono::seconds(120)) {
  const auto wFim = Relogio::now() + prLimite;
  int wStatus = 0;
  while (waitpid(prPid, &wStatus, WNOHANG) == 0) {
    if (Relogio::now() > wFim) {
      kill(prPid, SIGKILL);
      waitpid(prPid, &wStatus, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
}

// Waits (up to a minute) for prTexto in the file prSaida.
bool EsperaTexto(const fs::path& prSaida, const std::string& prTexto) {
  for (const auto wFim = Relogio::now() + std::chrono::seconds(60); Relogio::now() < wFim;) {
    if (Le(prSaida).find(prTexto) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The processor time prPid has used so far, in clock ticks (user plus system).
long long TempoProcessador(pid_t prPid) {
  std::istringstream f(Le("/proc/" + std::to_string(prPid) + "/stat"));
  std::string c;
  long long wUser = 0, wSys = 0;
  // Fields 14 and 15; the name (field 2) holds no blank for this program.
  for (int i = 1; i <= 15 && f >> c; ++i) {
    if (i == 14) wUser = std::atoll(c.c_str());
    if (i == 15) wSys = std::atoll(c.c_str());
  }
  return wUser + wSys;
}

const std::string cMarco = " --inicio 2024-03-01 --fim 2024-03-31";

class ApuracaoVezComando : public teste::TComandoTeste {
protected:
  // Company 1 with its EFD parameters and three notes of March imported; answers "" or what failed.
  std::string MesComNotas() {
    std::string s;
    if (std::string e = teste::DuasEmpresasComando(FBanco); !e.empty()) return e;
    for (const std::string& a :
         {std::string("empresa sped-icms-ipi --codigo 1 --desde 202301"),
          "gerar nfe --empresa 1 --quantidade 3 --pasta " + teste::EmAspasShell((FPasta / "a").string()),
          "importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "a").string())})
      if (Escrita(a, s) != 0) return a + ": " + s;
    return {};
  }
  long long Entradas() { return Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1"); }
  long long Apuracoes() {
    return Valor("select count(*) from OKA_EMP_TICMSSPEDGER where BDCODEMP = 1 and BDREFERENCIA = 202403");
  }
  std::string Exporta(const fs::path& prArquivo, std::string& prSaida, const std::string& prMais = "") {
    Escrita("exportar efd-icms-ipi --empresa 1" + cMarco + " --saida " + teste::EmAspasShell(prArquivo.string()) + prMais,
            prSaida);
    return Le(prArquivo);
  }
  // The command run with every file it writes limited to 1 MB, the signal of that limit ignored: a
  // limit any user sets, which the engine meets as a full disk (each write to the database's file,
  // far larger, fails).
  int EscritaDiscoCheio(const std::string& prArgs, std::string& prSaida) {
    FBanco.Conexao().Desconecta();
    rlimit wAntes{};
    ::getrlimit(RLIMIT_FSIZE, &wAntes);
    rlimit wLimite = wAntes;
    wLimite.rlim_cur = 1 << 20;
    struct sigaction wIgnora {}, wSinal{};
    wIgnora.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &wIgnora, &wSinal);
    ::setrlimit(RLIMIT_FSIZE, &wLimite);
    const int w = teste::ExecutaEscritaEm(FBanco.Arquivo(), prArgs, prSaida);
    ::setrlimit(RLIMIT_FSIZE, &wAntes);
    ::sigaction(SIGXFSZ, &wSinal, nullptr);
    FBanco.Conexao().Conecta(FBanco.Arquivo());
    return w;
  }
  // The database in the engine's read-only mode (prSomenteLeitura) or back to read-write.
  void ModoLeitura(bool prSomenteLeitura) {
    FBanco.Conexao().Desconecta();
    const std::string c = "gfix -mode " + std::string(prSomenteLeitura ? "read_only " : "read_write ") +
                          teste::EmAspasShell(FBanco.Arquivo()) + " -user SYSDBA 2>&1";
    ASSERT_EQ(std::system(c.c_str()), 0) << c;
    FBanco.Conexao().Conecta(FBanco.Arquivo());
  }
};

TEST_F(ApuracaoVezComando, AnExportOfAMonthChangedSinceItsAssessmentIsRefusedUntilItIsAssessedAgain) {
  ASSERT_EQ(MesComNotas(), "");
  std::string s;
  ASSERT_EQ(teste::ApuraMesComando(FBanco, 1, "2024-03-01", "2024-03-31", s), 0) << s;
  // Two more notes of the month after the assessment: its block E is not theirs.
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 2 --inicio 4 --pasta " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  ASSERT_EQ(Entradas(), 5);
  const fs::path wArquivo = FPasta / "efd.txt";
  EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa 1" + cMarco + " --saida " + teste::EmAspasShell(wArquivo.string()), s), 1);
  EXPECT_EQ(s, "EFD ICMS/IPI da empresa 1: os documentos do mês 03/2024 mudaram depois da sua apuração; execute \"escrita "
               "apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31\" e exporte de novo (ou informe "
               "--aceitar-apuracao-anterior); nenhum arquivo gravado.\n");
  // Nothing beside the notes' folders: no file, no work folder.
  std::vector<std::string> wNaPasta;
  for (const auto& e : fs::directory_iterator(FPasta)) wNaPasta.push_back(e.path().filename().string());
  std::sort(wNaPasta.begin(), wNaPasta.end());
  EXPECT_EQ(wNaPasta, (std::vector<std::string>{"a", "b"}));
  // The user who knows says so: the file goes out with the assessment as it is.
  EXPECT_EQ(ContaRegistro(Exporta(wArquivo, s, " --aceitar-apuracao-anterior"), "C100"), 5u) << s;
  fs::remove(wArquivo);
  // Assessed again, the month exports at once, the five notes in it.
  ASSERT_EQ(teste::ApuraMesComando(FBanco, 1, "2024-03-01", "2024-03-31", s), 0) << s;
  const std::string wTexto = Exporta(wArquivo, s);
  EXPECT_EQ(ContaRegistro(wTexto, "C100"), 5u) << s;
  EXPECT_EQ(ContaRegistro(wTexto, "E110"), 1u) << s;
  EXPECT_EQ(Apuracoes(), 1);
  // Another company's month, never assessed after a change, is untouched by this one's.
  EXPECT_EQ(Valor("select count(*) from TAPURACAO_MOVIMENTO where BDCODEMP = 2"), 0);
  ConfereLivros("depois da exportação");

  // The same import again stores nothing and changes nothing: the assessment still holds.
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  fs::remove(wArquivo);
  EXPECT_EQ(ContaRegistro(Exporta(wArquivo, s), "C100"), 5u) << s;
  // A stored note's value changed afterwards (as its screen would save it): refused again.
  FBanco.Conexao().ExecSQL("update OKA_EMP_TMOVPROENT set BDVLRICMS = BDVLRICMS + 1 where BDCODEMP = 1 and BDORDEM = 1 "
                           "and BDCHAVE = (select min(BDCHAVE) from OKA_EMP_TMOVENT where BDCODEMP = 1)");
  fs::remove(wArquivo);
  EXPECT_TRUE(Exporta(wArquivo, s).empty());
  EXPECT_NE(s.find("mudaram depois da sua apuração"), std::string::npos) << s;
  ConfereLivros("depois da recusa");
}

TEST_F(ApuracaoVezComando, ADatabaseInReadOnlyModeIsRefusedAtOnceByEveryCommandThatWrites) {
  ASSERT_EQ(MesComNotas(), "");
  std::string s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 2 --inicio 4 --pasta " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  ModoLeitura(true);
  const std::string wBanco = FBanco.Arquivo();
  struct TCaso {
    std::string Args, Nada;
  };
  const std::vector<TCaso> wCasos = {
      {"importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()), "nada foi importado."},
      {"importar cte --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()), "nada foi importado."},
      {"apurar icms-ipi --empresa 1" + cMarco, "nada foi apurado."},
      {"apurar pis-cofins --empresa 1" + cMarco, "nada foi apurado."},
      {"apurar ret --empresa 1" + cMarco, "nada foi apurado."},
      {"apurar cprb --empresa 1 --modo bloco-p" + cMarco, "nada foi apurado."},
      {"apurar gia-sp --empresa 1" + cMarco, "nada foi apurado."},
      {"exportar efd-icms-ipi --empresa 1" + cMarco + " --saida " + teste::EmAspasShell((FPasta / "e.txt").string()),
       "nenhum arquivo gravado."},
      {"exportar efd-contribuicoes --empresa 1" + cMarco + " --pasta " + teste::EmAspasShell(FPasta.string()),
       "nenhum arquivo gravado."},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Args);
    const auto wInicio = Relogio::now();
    EXPECT_EQ(Escrita(c.Args, s), 1);
    EXPECT_LT(Relogio::now() - wInicio, std::chrono::seconds(5));
    EXPECT_EQ(s, "escrita: Banco de dados somente para leitura: " + wBanco + ": " + c.Nada + "\n");
  }
  EXPECT_EQ(Entradas(), 3);
  EXPECT_EQ(Apuracoes(), 0);
  EXPECT_FALSE(fs::exists(FPasta / "e.txt"));
  ModoLeitura(false);
  // Back to read-write, the same import stores its notes.
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  EXPECT_EQ(Entradas(), 5);
  ConfereLivros("de volta à gravação");
}

// A full disk met by an import, an assessment or an export of either EFD: each ends at once with
// its reason in one line (no engine text), exit code 1, nothing stored and no file written; with
// room again the same import stores its notes.
TEST_F(ApuracaoVezComando, AFullDiskEndsEveryCommandThatWritesAtOnceWithItsReason) {
  ASSERT_EQ(MesComNotas(), "");
  std::string s;
  ASSERT_EQ(teste::ApuraMesComando(FBanco, 1, "2024-03-01", "2024-03-31", s), 0) << s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 2 --inicio 4 --pasta " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 1 --desde 202403 --incidencia 1 --criterio 1 --natureza-pj 00 "
                    "--atividade 2", s), 0) << s;
  const long long wApuracoes = Apuracoes();
  for (const std::string& a :
       {"importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()),
        "apurar icms-ipi --empresa 1" + cMarco,
        "exportar efd-icms-ipi --empresa 1" + cMarco + " --saida " + teste::EmAspasShell((FPasta / "e.txt").string()),
        "exportar efd-contribuicoes --empresa 1" + cMarco + " --pasta " + teste::EmAspasShell(FPasta.string())}) {
    SCOPED_TRACE(a);
    const auto wInicio = Relogio::now();
    EXPECT_EQ(EscritaDiscoCheio(a, s), 1);
    EXPECT_LT(Relogio::now() - wInicio, std::chrono::seconds(5));
    // The file is the database's or one of the engine's work files, whichever grew first.
    EXPECT_NE(s.find("Disco cheio ao gravar o arquivo /"), std::string::npos) << s;
    EXPECT_NE(s.find(" do banco de dados"), std::string::npos) << s;
    EXPECT_EQ(s.find("I/O error"), std::string::npos) << s;
  }
  EXPECT_EQ(Entradas(), 3);
  EXPECT_EQ(Apuracoes(), wApuracoes);
  for (const auto& e : fs::directory_iterator(FPasta)) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  EXPECT_FALSE(fs::exists(FPasta / "e.txt"));
  // Neither export left a file of the month: the folder holds only the notes' folders.
  std::vector<std::string> wNaPasta;
  for (const auto& e : fs::directory_iterator(FPasta)) wNaPasta.push_back(e.path().filename().string());
  std::sort(wNaPasta.begin(), wNaPasta.end());
  EXPECT_EQ(wNaPasta, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  EXPECT_EQ(Entradas(), 5);
  ConfereLivros("depois do disco cheio");
}

TEST_F(ApuracaoVezComando, AWaitSleepsAndSigtermEndsItWithItsLineAndNothingStored) {
  ASSERT_EQ(MesComNotas(), "");
  std::string s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 2 --inicio 4 --pasta " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  struct TCaso {
    std::string Trava, Args, Aviso, Linha;
  };
  const std::vector<TCaso> wCasos = {
      {"DOCUMENTOS", "importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()),
       "Aguardando o fim de outra importação de documentos neste banco...\n",
       "escrita: interrompido (Ctrl-C): nada foi importado.\n"},
      {"APURACAO ICMS-IPI 1 202403", "apurar icms-ipi --empresa 1" + cMarco,
       "Aguardando o fim de outra apuração da empresa 1, 03/2024, neste banco...\n",
       "escrita: interrompido (Ctrl-C): nada foi apurado.\n"},
  };
  teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Args);
    // Another run's hold, from this test's connection.
    TConexaoBanco wOutra;
    wOutra.Conecta(FBanco.Arquivo());
    wOutra.StartTransaction();
    wOutra.ExecSQL("INSERT INTO TIMPORTACAO_EXECUCAO (BDID) VALUES ('" + c.Trava + "')");
    const fs::path wSaida = FPasta / "saida.txt";
    const pid_t wPid = IniciaEscrita(FBanco.Arquivo(), c.Args, wSaida);
    ASSERT_GT(wPid, 0);
    EXPECT_TRUE(EsperaTexto(wSaida, c.Aviso)) << Le(wSaida);
    // Waiting two seconds takes a small part of one core (a try a second, asleep between them).
    const long long wAntes = TempoProcessador(wPid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_LT(TempoProcessador(wPid) - wAntes, sysconf(_SC_CLK_TCK) / 2);
    const auto wSinal = Relogio::now();
    kill(wPid, SIGTERM);
    EXPECT_EQ(EsperaFim(wPid, std::chrono::seconds(10)), 1);
    EXPECT_LT(Relogio::now() - wSinal, std::chrono::seconds(5));
    EXPECT_EQ(Le(wSaida), c.Aviso + c.Linha);
    wOutra.Rollback();
    wOutra.Desconecta();
  }
  EXPECT_EQ(Entradas(), 3);
  EXPECT_EQ(Apuracoes(), 0);
  ConfereLivros("depois dos sinais");
}

TEST_F(ApuracaoVezComando, TwoAssessmentsOfOneMonthAtOnceTakeTurnsAndLeaveOneAssessment) {
  ASSERT_EQ(MesComNotas(), "");
  std::string s;
  ASSERT_EQ(teste::ApuraMesComando(FBanco, 1, "2024-03-01", "2024-03-31", s), 0) << s;
  const std::string wTres = s;
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 2 --inicio 4 --pasta " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "b").string()), s), 0) << s;
  // Both started while a first run holds the month: both wait, then each assesses it whole.
  TConexaoBanco wOutra;
  wOutra.Conecta(FBanco.Arquivo());
  wOutra.StartTransaction();
  wOutra.ExecSQL("INSERT INTO TIMPORTACAO_EXECUCAO (BDID) VALUES ('APURACAO ICMS-IPI 1 202403')");
  FBanco.Conexao().Desconecta();
  const fs::path wSaidas[] = {FPasta / "1.txt", FPasta / "2.txt"};
  pid_t wPids[2];
  for (int i = 0; i < 2; ++i) wPids[i] = IniciaEscrita(FBanco.Arquivo(), "apurar icms-ipi --empresa 1" + cMarco, wSaidas[i]);
  const std::string wAviso = "Aguardando o fim de outra apuração da empresa 1, 03/2024, neste banco...\n";
  for (const fs::path& p : wSaidas) EXPECT_TRUE(EsperaTexto(p, wAviso)) << Le(p);
  wOutra.Rollback();
  wOutra.Desconecta();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(EsperaFim(wPids[i]), 0) << Le(wSaidas[i]);
  // Each ends as a run alone would, with the five notes' credits (not the three's of the first run).
  const std::string t = Le(wSaidas[0]);
  EXPECT_EQ(t.rfind(wAviso + "Empresa 1, 03/2024: débitos 0,00, créditos ", 0), 0u) << t;
  EXPECT_NE(t.find(".\nApuração do ICMS/IPI: 1 mês(es) apurado(s). Próximo passo: \"escrita exportar efd-icms-ipi\".\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(Le(wSaidas[1]), t);
  EXPECT_NE(t.substr(wAviso.size()), wTres);
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  EXPECT_EQ(Apuracoes(), 1);
  EXPECT_EQ(Valor("select count(*) from TAPURACAO_MOVIMENTO where BDCODEMP = 1 and BDREFERENCIA = 202403"), 1);
  // And two at once without a first: one assessment, both exit 0, the month exportable.
  FBanco.Conexao().Desconecta();
  for (int i = 0; i < 2; ++i) wPids[i] = IniciaEscrita(FBanco.Arquivo(), "apurar icms-ipi --empresa 1" + cMarco, wSaidas[i]);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(EsperaFim(wPids[i]), 0) << Le(wSaidas[i]);
    EXPECT_EQ(Le(wSaidas[i]).find("Banco de dados"), std::string::npos) << Le(wSaidas[i]);
  }
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  EXPECT_EQ(Apuracoes(), 1);
  EXPECT_EQ(ContaRegistro(Exporta(FPasta / "efd.txt", s), "C100"), 5u) << s;
  ConfereLivros("depois das apurações");
}

TEST_F(ApuracaoVezComando, OddOutputPathsAndInputsAreNamedWithTheirOptionOrFile) {
  ASSERT_EQ(MesComNotas(), "");
  std::string s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 1 --desde 202401 --incidencia 1 --criterio 3", s), 0) << s;
  const std::string wPasta = teste::EmAspasShell(FPasta.string());
  // The EFD Contribuições file's name taken by a pipe: refused naming --pasta, the option it has.
  const fs::path wCanal = FPasta / "SPED_CONTRIBUICOES_000001_032024.txt";
  ASSERT_EQ(::mkfifo(wCanal.c_str(), 0600), 0);
  fs::create_directories(FPasta / "vazia.xml");
  Grava(FPasta / "vazio" / "nfe-vazia.xml", "");
  struct TCaso {
    std::string Args;
    int Codigo;
    std::string Linha;
  };
  const std::vector<TCaso> wCasos = {
      {"exportar efd-contribuicoes --empresa 1" + cMarco + " --pasta " + wPasta, 1,
       "escrita: O arquivo de saída não é um arquivo comum (dispositivo, atalho ou canal): " + wCanal.string() +
           ". Informe em --pasta outra pasta, ou tire-o de lá.\n"},
      {"exportar efd-contribuicoes --empresa 1" + cMarco + " --pasta /dev/null", 1,
       "escrita: O caminho de --pasta não é uma pasta: /dev/null. Informe em --pasta uma pasta.\n"},
      {"exportar efd-icms-ipi --empresa 1" + cMarco + " --pasta /dev/null", 1,
       "escrita: O caminho de --pasta não é uma pasta: /dev/null. Informe em --pasta uma pasta.\n"},
      {"exportar sintegra --empresa 1" + cMarco + " --pasta /dev/null", 1,
       "escrita: O caminho de --pasta não é uma pasta: /dev/null. Informe em --pasta uma pasta.\n"},
      {"exportar dimob --empresa 1 --ano 2024 --pasta /dev/null", 1,
       "escrita: O caminho de --pasta não é uma pasta: /dev/null. Informe em --pasta uma pasta.\n"},
      {"exportar efd-icms-ipi --empresa 1" + cMarco + " --saida /dev/null", 1,
       "escrita: O arquivo de saída não é um arquivo comum (dispositivo, atalho ou canal): /dev/null. Informe em "
       "--saida o caminho de um arquivo.\n"},
      // A folder named like a file holds no note: said so, not "0 read".
      {"importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "vazia.xml").string()), 1,
       "escrita: A pasta " + (FPasta / "vazia.xml").string() + " não tem arquivos .xml: nada foi importado.\n"},
      {"importar cte --empresa 1 " + teste::EmAspasShell((FPasta / "vazia.xml").string()), 1,
       "escrita: A pasta " + (FPasta / "vazia.xml").string() + " não tem arquivos .xml: nada foi importado.\n"},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Args);
    EXPECT_EQ(Escrita(c.Args, s), c.Codigo) << s;
    EXPECT_EQ(s, c.Linha);
  }
  EXPECT_TRUE(fs::is_fifo(wCanal));
  // An empty NF-e file: named, and said to be empty.
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "vazio").string()), s), 1) << s;
  EXPECT_NE(s.find("recusados: 1\nnfe-vazia.xml: "), std::string::npos) << s;
  EXPECT_NE(s.find("Arquivo XML vazio (0 bytes): " + (FPasta / "vazio" / "nfe-vazia.xml").string()), std::string::npos) << s;
  EXPECT_EQ(s.find("Extra content"), std::string::npos) << s;
  // A date no calendar has (30/02) names its element, as a month 13 does.
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 1 --inicio 9 --pasta " + teste::EmAspasShell((FPasta / "d").string()), s), 0) << s;
  std::string wNota = Le(FPasta / "d" / "nfe-9.xml");
  const size_t p = wNota.find("<dhEmi>2024-03-05");
  ASSERT_NE(p, std::string::npos) << wNota;
  wNota.replace(p, 17, "<dhEmi>2024-02-30");
  Grava(FPasta / "d" / "nfe-9.xml", wNota);
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "d").string()), s), 1) << s;
  EXPECT_NE(s.find("\nnfe-9.xml: "), std::string::npos) << s;
  EXPECT_NE(s.find("data inválida no elemento dhEmi: 2024-02-30T"), std::string::npos) << s;
  EXPECT_EQ(Entradas(), 3);
  ConfereLivros("depois das recusas");
}

}  // namespace ApuracaoVezComandoTest_
}  // namespace escrita
