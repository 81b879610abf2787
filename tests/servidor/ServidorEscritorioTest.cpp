// The office database on a real Firebird server on this machine (started by servidor.sh, which
// names the database in ESCRITA_TESTE_SERVIDOR and its login in ESCRITA_USUARIO/ESCRITA_SENHA):
// keys asked by two connections at once, two processes that stage and confirm different entries at
// the same time, a re-accounting of a period in one process while another saves entries of it
// and re-accounts it too, and two runs of "escrita importar nfe" (ESCRITA_TESTE_EXECUTAVEL) at once
// over overlapping notes.
//
// Run with "--lote <folder> <n>" or "--recontabiliza <folder>", the program is one of those other
// processes instead.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/dao/ChavesDuasConexoes.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/EntradasOnline.h"
#include "support/ChaveAcessoTeste.h"

extern char** environ;

// The demonstration notes' text, as "escrita gerar nfe" writes them (compiled in from the host).
namespace escrita::app {
std::string TextoNFeGerada(const std::string& prEmit, const std::string& prDest, int prNumero, int prItens);
}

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

// Another process of this program, with its arguments after the executable.
pid_t IniciaProcesso(std::vector<std::string> prArgs) {
  std::string wExe = fs::read_symlink("/proc/self/exe").string();
  std::vector<char*> wArgs = {wExe.data()};
  for (std::string& a : prArgs) wArgs.push_back(a.data());
  wArgs.push_back(nullptr);
  pid_t wPid = 0;
  int rc = posix_spawn(&wPid, wExe.c_str(), nullptr, nullptr, wArgs.data(), environ);
  if (rc != 0) throw Exception("Não foi possível iniciar o processo " + prArgs[0] + ": " + std::to_string(rc));
  return wPid;
}

pid_t IniciaLote(const fs::path& prPasta, int prLote) {
  return IniciaProcesso({"--lote", prPasta.string(), std::to_string(prLote)});
}

// ---- Re-accounting of a period held against another process ------------------------------------

constexpr int cEmpresaRecontabilizacao = 3;

// The re-accounting of March of the company's incoming entries, as the host runs it.
struct TRecontabilizacaoMarco {
  std::unique_ptr<TComponent> Dono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* Empresa = new TEdit_Codigo_Search_KVT(Dono.get());
  TEdit_Date_Padrao_KVT* Ini = new TEdit_Date_Padrao_KVT(Dono.get());
  TEdit_Date_Padrao_KVT* Fim = new TEdit_Date_Padrao_KVT(Dono.get());
  TInconsistencias_KVT* Lista = new TInconsistencias_KVT(Dono.get());
  TTipoRecontabiliza Escolhas;
  void Configura(TProcessoRecontabilizacaoLancamento& p, TConexaoBanco& prCon) {
    Empresa->SetValor(cEmpresaRecontabilizacao);
    Ini->SetData(EncodeDate(2024, 3, 1));
    Fim->SetData(EncodeDate(2024, 3, 31));
    Escolhas.Saida = Escolhas.Servico = Escolhas.RedZ = false;
    p.SetConexao(&prCon);
    p.SetCodEmpresaEdit(Empresa);
    p.SetDataIni(Ini);
    p.SetDataFim(Fim);
    p.SetTipoRecontabiliza(&Escolhas);
    p.SetInconsistencia(Lista);
  }
  void Executa(TConexaoBanco& prCon) {
    auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(Dono.get());
    Configura(*p, prCon);
    p->Execute(Dono.get());
  }
};

// A run that, once it holds the period and has read it, says "recontabilizando" in the folder and
// waits for "continua" before it posts.
class TRecontabilizacaoPausada_SE : public TProcessoRecontabilizacaoLancamento {
public:
  using TProcessoRecontabilizacaoLancamento::TProcessoRecontabilizacaoLancamento;
  fs::path Pasta;

protected:
  void GeraItem(TLancamentoItemPadraoMGR& i, bool p) override {
    if (!i.GetValidarLancamento() && !FPausou) {
      FPausou = true;
      std::ofstream(Pasta / "recontabilizando").put('\n');
      if (!EsperaArquivo(Pasta / "continua")) throw Exception("O teste não mandou a recontabilização continuar.");
    }
    TProcessoRecontabilizacaoLancamento::GeraItem(i, p);
  }

private:
  bool FPausou = false;
};

int ExecutaRecontabilizacao(const fs::path& prPasta) {
  TConexaoBanco wCon;
  wCon.Conecta(BancoServidor());
  TConexaoBanco::DefineAtual(&wCon);
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);
  TRecontabilizacaoMarco r;
  auto* p = TDAOFactory::CriaDAO<TRecontabilizacaoPausada_SE>(r.Dono.get(), "dmKVTConsulta", "TBSQL", "TSQL", 0,
                                                              tpTable, "");
  p->SetRecontabilizando(true);
  p->Pasta = prPasta;
  r.Configura(*p, wCon);
  p->Execute(r.Dono.get());
  if (r.Lista->Count() > 0) throw Exception("Inconsistência na recontabilização: " + r.Lista->Items(0).FMensagem);
  TConexaoBanco::DefineAtual(nullptr);
  return 0;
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

// While one process re-accounts March, this one (another user) saves a new entry of 15/03, saves an
// item of the period again with another value and starts a second re-accounting of March: each
// waits the lock wait and is refused with one line. Nothing of them is written, the run posts what
// it read; after the run the same saves and a run go through and the postings follow them.
TEST_F(ServidorEscritorio, ARunHoldsItsPeriodAgainstSavesAndRunsOfAnotherProcess) {
  using V = std::vector<std::string>;
  const int e = cEmpresaRecontabilizacao;
  // The managers of this process use its connection.
  struct TAtual {
    explicit TAtual(TConexaoBanco* c) { TConexaoBanco::DefineAtual(c); }
    ~TAtual() { TConexaoBanco::DefineAtual(nullptr); }
  } wAtual(&FConexao);
  teste::EmpresaComContabilizacaoOnline(FConexao, e);
  teste::SalvaEntradaOnline(FConexao, e, 10, EncodeDate(2024, 3, 5), {"101", "50"});
  ASSERT_EQ(teste::LancamentosEntradas(FConexao, e), (V{"10.1 101.00", "10.2 50.00"}));
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);

  fs::path wPasta = fs::temp_directory_path() / ("escrita-recont-" + std::to_string(::getpid()));
  fs::create_directories(wPasta);
  pid_t wPid = IniciaProcesso({"--recontabiliza", wPasta.string()});
  const bool wRodando = EsperaArquivo(wPasta / "recontabilizando");
  const std::string wLinha = "O período de 01/03/2024 a 31/03/2024 das entradas da empresa 3 está sendo "
                             "recontabilizado por outro usuário: ";
  auto Recusado = [&](const std::function<void()>& prAcao, const std::string& prMensagem) {
    const auto t0 = std::chrono::steady_clock::now();
    try {
      prAcao();
      ADD_FAILURE() << "aceito durante a recontabilização do outro processo";
    } catch (const Exception& x) {
      EXPECT_EQ(std::string(x.what()), prMensagem);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(s, 0.8) << "recusado sem esperar";
    EXPECT_LT(s, 5.0) << "espera além do limite";
  };
  if (wRodando) {
    FConexao.SetEsperaBloqueio(1);
    const std::string wGravacao = wLinha + "a gravação não foi feita; grave de novo quando a recontabilização terminar.";
    Recusado([&] { teste::SalvaEntradaOnline(FConexao, e, 11, EncodeDate(2024, 3, 15), {"70"}); }, wGravacao);
    Recusado([&] { teste::AlteraItemEntradaOnline(FConexao, e, 10, 1, EncodeDate(2024, 3, 5), "999.99"); }, wGravacao);
    Recusado([&] { TRecontabilizacaoMarco().Executa(FConexao); },
             wLinha + "a recontabilização não foi iniciada; tente de novo quando a outra terminar.");
  }
  std::ofstream(wPasta / "continua").put('\n');
  const int wSaida = EsperaProcesso(wPid);
  fs::remove_all(wPasta);
  ASSERT_TRUE(wRodando) << "a recontabilização do outro processo não chegou a rodar";
  ASSERT_EQ(wSaida, 0) << "processo da recontabilização";

  const std::string wDaEmpresa = " where BDCODEMP = " + std::to_string(e);
  EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT" + wDaEmpresa + " and BDCHAVE = 11"), 0);
  EXPECT_EQ(FConexao.ValorSQL("select BDVLRCONTAB from OKA_EMP_TMOVENTITENS" + wDaEmpresa +
                              " and BDCHAVE = 10 and BDORDEM = 1").AsCurrency().ToFixed(2, '.'),
            "101.00");
  EXPECT_EQ(teste::LancamentosEntradas(FConexao, e), (V{"10.1 101.00", "10.2 50.00"}));

  // The run is over: the same work goes through, and a second run leaves one set of postings.
  teste::SalvaEntradaOnline(FConexao, e, 11, EncodeDate(2024, 3, 15), {"70"});
  teste::AlteraItemEntradaOnline(FConexao, e, 10, 1, EncodeDate(2024, 3, 5), "999.99");
  TRecontabilizacaoMarco().Executa(FConexao);
  EXPECT_EQ(teste::LancamentosEntradas(FConexao, e), (V{"10.1 999.99", "10.2 50.00", "11.1 70.00"}));
  EXPECT_EQ(Conta("select count(*) from QNAB_EMPRESAS_TLAN" + wDaEmpresa), 3);
}

// ---- Two imports of overlapping notes at once ------------------------------------------------

// A CNPJ of base prBase (12 digits) with its check digits.
std::string CNPJ(const std::string& prBase) { return teste::ComDigitosCNPJ(prBase); }

// The shell's quoting of a text.
std::string Aspas(const std::string& prTexto) {
  std::string w = "'";
  for (char c : prTexto) w += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return w + "'";
}

// "escrita <prArgs>" on the server's database; its output in prSaida.
int Escrita(const std::string& prArgs, std::string& prSaida) {
  const char* e = std::getenv("ESCRITA_TESTE_EXECUTAVEL");
  if (!e || !*e) throw Exception("ESCRITA_TESTE_EXECUTAVEL não definido: rode este teste por tests/servidor/servidor.sh.");
  const std::string wComando = Aspas(e) + " " + prArgs + " --banco " + Aspas(BancoServidor()) + " 2>&1";
  prSaida.clear();
  int wStatus = -1;
  if (FILE* p = ::popen(wComando.c_str(), "r")) {
    char b[512];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, p)) > 0) prSaida.append(b, n);
    wStatus = ::pclose(p);
  }
  return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
}

// Two runs of the same company at the same time, over folders that share half their notes, from
// suppliers new to the database: each run's summary counts what it stored itself, the two add up to
// what is stored, each note is stored once and each new supplier is registered once.
TEST_F(ServidorEscritorio, TwoImportsOfOverlappingNotesAtOnceCountWhatEachStored) {
  constexpr int cEmpresa = 4, cNotas = 60;
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Concorrente --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  const std::vector<std::string> wFornecedores = {CNPJ("224466880001"), CNPJ("335577990001"), CNPJ("446688000001")};
  for (const std::string& f : wFornecedores)
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM TTERCEIRO WHERE REPLACE(REPLACE(REPLACE(BDCGCTER, '.', ''), '/', ''), '-', '') = '" + f + "'"), 0) << f;
  fs::path wPasta = fs::temp_directory_path() / ("escrita-concorrentes-" + std::to_string(::getpid()));
  // Run A: notes 1 to 40; run B: 21 to 60.
  for (const char* wRun : {"a", "b"}) {
    fs::create_directories(wPasta / wRun);
    const int wIni = wRun[0] == 'a' ? 1 : 21;
    for (int n = wIni; n < wIni + 40; ++n)
      std::ofstream(wPasta / wRun / ("nfe-" + std::to_string(n) + ".xml"), std::ios::binary)
          << app::TextoNFeGerada(wFornecedores[static_cast<size_t>(n) % wFornecedores.size()], "11222333000181", n, 3);
  }
  const char* e = std::getenv("ESCRITA_TESTE_EXECUTAVEL");
  ASSERT_TRUE(e && *e);
  auto Linha = [&](const char* wRun) {
    return Aspas(e) + " importar nfe --empresa 4 " + Aspas((wPasta / wRun).string()) + " --banco " + Aspas(BancoServidor()) +
           " >" + Aspas((wPasta / (std::string(wRun) + ".txt")).string()) + " 2>&1; echo $? >" +
           Aspas((wPasta / (std::string(wRun) + ".rc")).string());
  };
  const std::string wAmbos = "(" + Linha("a") + ") & (" + Linha("b") + ") & wait";
  ASSERT_EQ(std::system(("sh -c " + Aspas(wAmbos)).c_str()), 0);
  auto Le = [&](const std::string& prNome) {
    std::ifstream f(wPasta / prNome);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  long long wImportados = 0, wJaGravados = 0;
  for (const char* wRun : {"a", "b"}) {
    SCOPED_TRACE(wRun);
    const std::string wSaida = Le(std::string(wRun) + ".txt");
    EXPECT_EQ(Le(std::string(wRun) + ".rc"), "0\n") << wSaida;
    std::smatch m;
    const std::regex r("Arquivos lidos: 40; documentos importados: ([0-9]+); já gravados: ([0-9]+); inconsistentes: 0; "
                       "recusados: 0\n");
    ASSERT_TRUE(std::regex_search(wSaida, m, r)) << wSaida;
    wImportados += std::stoll(m[1]);
    wJaGravados += std::stoll(m[2]);
    // What a run found stored is the other run's, never more than the notes they share.
    EXPECT_LE(std::stoll(m[2]), 20) << wSaida;
  }
  fs::remove_all(wPasta);
  const std::string wDaEmpresa = " FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(cEmpresa);
  EXPECT_EQ(Conta("SELECT COUNT(*)" + wDaEmpresa), cNotas);
  EXPECT_EQ(Conta("SELECT COUNT(DISTINCT BDCHAVENFE)" + wDaEmpresa), cNotas);
  EXPECT_EQ(wImportados, cNotas);
  EXPECT_EQ(wImportados + wJaGravados, 80);
  for (const std::string& f : wFornecedores)
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TTERCEIRO WHERE REPLACE(REPLACE(REPLACE(BDCGCTER, '.', ''), '/', ''), '-', '') = '" + f + "'"), 1) << f;
}

// While another import holds the database, a run waits (told once) and stores its notes when the
// other ends; Ctrl-C during the wait ends it with its line, nothing stored.
TEST_F(ServidorEscritorio, AnImportWaitsForTheRunningOneAndCtrlCStopsTheWait) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 5 --nome Espera --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
  fs::path wPasta = fs::temp_directory_path() / ("escrita-espera-" + std::to_string(::getpid()));
  fs::create_directories(wPasta / "notas");
  for (int n : {1, 2})
    std::ofstream(wPasta / "notas" / ("nfe-" + std::to_string(n) + ".xml"), std::ios::binary)
        << app::TextoNFeGerada(CNPJ("557799110001"), "11444777000161", n, 2);
  const char* e = std::getenv("ESCRITA_TESTE_EXECUTAVEL");
  ASSERT_TRUE(e && *e);
  const std::string wImporta = Aspas(e) + " importar nfe --empresa 5 " + Aspas((wPasta / "notas").string()) + " --banco " +
                               Aspas(BancoServidor());
  // The other run's hold, from this test's connection.
  FConexao.StartTransaction();
  FConexao.ExecSQL("INSERT INTO TIMPORTACAO_EXECUCAO (BDID) VALUES ('DOCUMENTOS')");

  // Ctrl-C at the first checkpoint, which is the wait's.
  {
    std::string wSaida;
    const std::string c = "ESCRITA_TESTE_INTERROMPE=1 " + wImporta + " 2>&1";
    int wStatus = -1;
    if (FILE* p = ::popen(c.c_str(), "r")) {
      char b[512];
      size_t n;
      while ((n = std::fread(b, 1, sizeof b, p)) > 0) wSaida.append(b, n);
      wStatus = ::pclose(p);
    }
    EXPECT_TRUE(WIFEXITED(wStatus) && WEXITSTATUS(wStatus) == 1) << wSaida;
    EXPECT_EQ(wSaida, "escrita: interrompido (Ctrl-C): nada foi importado.\n");
  }
  // Without it, the run waits until the hold ends, then stores its notes.
  const fs::path wSaida = wPasta / "saida.txt", wCodigo = wPasta / "saida.rc";
  const pid_t wPid = IniciaProcesso({"--shell", wImporta + " >" + Aspas(wSaida.string()) + " 2>&1; echo $? >" +
                                                    Aspas(wCodigo.string())});
  bool wEsperou = false;
  for (auto wLimite = std::chrono::steady_clock::now() + cEsperaMaxima; !wEsperou && std::chrono::steady_clock::now() < wLimite;) {
    std::ifstream f(wSaida);
    const std::string t((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    wEsperou = t.find("Aguardando o fim de outra importação de documentos neste banco...") != std::string::npos;
    if (!wEsperou) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  FConexao.Rollback();
  EXPECT_EQ(EsperaProcesso(wPid), 0);
  std::ifstream f(wSaida);
  const std::string t((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::ifstream r(wCodigo);
  const std::string rc((std::istreambuf_iterator<char>(r)), std::istreambuf_iterator<char>());
  fs::remove_all(wPasta);
  EXPECT_TRUE(wEsperou) << t;
  EXPECT_EQ(rc, "0\n") << t;
  EXPECT_NE(t.find("documentos importados: 2; "), std::string::npos) << t;
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 5"), 2);
}

}  // namespace servidor_escritorio

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--recontabiliza") {
    try {
      return servidor_escritorio::ExecutaRecontabilizacao(argv[2]);
    } catch (const std::exception& e) {
      std::cerr << "Recontabilização: " << e.what() << "\n";
      return 1;
    }
  }
  if (argc == 3 && std::string(argv[1]) == "--shell") return std::system(("sh -c " + servidor_escritorio::Aspas(argv[2])).c_str()) == 0 ? 0 : 1;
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
