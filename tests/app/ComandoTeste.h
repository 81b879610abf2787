#pragma once
// The command-line host as the app tests run it: the program of the build on a test's database,
// its standard output and errors read back, its exit code answered.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ExecucaoEscrita.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"
#include "support/RegrasEfdIcmsIpi.h"

namespace escrita::teste {

// The arguments, each quoted for the shell, separated by blanks.
inline std::string ArgumentosShell(const std::vector<std::string>& prArgs) {
  std::string w;
  for (const auto& a : prArgs) w += (w.empty() ? "" : " ") + EmAspasShell(a);
  return w;
}

// Companies 1 ("Demo") and 2 ("Outra") of São Paulo created by the command line, which keeps the
// product lines of their entries and exits. Answers the command's output when one failed, else "".
inline std::string DuasEmpresasComando(TBancoTeste& prBanco) {
  std::string s;
  for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308",
                        "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308"})
    if (ExecutaEscrita(prBanco, a, s) != 0) return s.empty() ? std::string("falhou: ") + a : s;
  return {};
}

// Assesses a month of company prEmpresa on prBanco as the user does before exporting it ("escrita
// apurar icms-ipi"; a file of a month needs its assessment), with the standard configurations a new
// database receives (the template leaves them out) and, for a company registered without the
// command, configuration 1. Answers the command's exit code and output.
inline int ApuraMesComando(TBancoTeste& prBanco, int prEmpresa, const std::string& prInicio, const std::string& prFim,
                           std::string& prSaida) {
  InstalaConfiguracoesPadraoApuracao(prBanco.Conexao());
  prBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1 WHERE BDCODCONFICMSSPED IS NULL AND BDCODEMP = " +
                            std::to_string(prEmpresa));
  return ExecutaEscrita(prBanco,
                        "apurar icms-ipi --empresa " + std::to_string(prEmpresa) + " --inicio " + prInicio + " --fim " + prFim,
                        prSaida);
}

// The data of the obligations to pay a month with ICMS, ST or DIFAL to pay needs (E116, E250, E316):
// the due day and the revenue codes of São Paulo's ICMS and of the GNRE for the other states.
inline constexpr const char* cOpcoesObrigacoes =
    " --vencimento-icms 20 --codigo-receita-icms 046-2 --codigo-receita-st 100099 --codigo-receita-difal 100102";

// The EFD ICMS/IPI file of a company's month as a user makes it: the company's file settings from
// January 2023 on (with the data of its obligations to pay), the month's assessment, the export into
// prArquivo. The file's text; empty, with what the failing command printed in prSaida, when a
// command fails.
inline std::string EfdIcmsIpiDoMesComando(TBancoTeste& prBanco, int prEmpresa, const std::string& prInicio,
                                          const std::string& prFim, const std::filesystem::path& prArquivo,
                                          std::string& prSaida) {
  const std::string e = std::to_string(prEmpresa);
  if (ExecutaEscrita(prBanco, "empresa sped-icms-ipi --codigo " + e + " --desde 202301" + cOpcoesObrigacoes, prSaida) != 0)
    return {};
  if (ApuraMesComando(prBanco, prEmpresa, prInicio, prFim, prSaida) != 0) return {};
  if (ExecutaEscrita(prBanco,
                     "exportar efd-icms-ipi --empresa " + e + " --inicio " + prInicio + " --fim " + prFim + " --saida " +
                         EmAspasShell(prArquivo.string()),
                     prSaida) != 0)
    return {};
  std::ifstream f(prArquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A test's own scratch folder: a fresh one per test under the folder of the test program, removed
// when the test ends (and with the program's folder if the test never gets to its end).
class TPastaTeste : public ::testing::Test {
protected:
  std::filesystem::path FPasta;

  void SetUp() override {
    std::string wModelo = (PastaDoProcesso() / "testeXXXXXX").string();
    if (!::mkdtemp(wModelo.data())) throw std::runtime_error("não foi possível criar a pasta " + wModelo);
    FPasta = wModelo;
  }
  void TearDown() override {
    std::error_code e;
    std::filesystem::remove_all(FPasta, e);
  }

  // The bytes as given in prCaminho, its folders created when missing.
  static void Grava(const std::filesystem::path& prCaminho, const std::string& prBytes) {
    if (prCaminho.has_parent_path()) std::filesystem::create_directories(prCaminho.parent_path());
    std::ofstream(prCaminho, std::ios::binary) << prBytes;
  }
  // The lines in the file prNome of the test's folder, each ended by prFim (the "\r\n" of the files
  // the offices receive unless said otherwise); answers the file's path.
  std::string GravaLinhas(const std::string& prNome, const std::vector<std::string>& prLinhas,
                          const std::string& prFim = "\r\n") const {
    std::string w;
    for (const auto& l : prLinhas) w += l + prFim;
    const auto p = FPasta / prNome;
    Grava(p, w);
    return p.string();
  }
  // The bytes of the file prNome the commands wrote into the test's folder "saida" (empty when it
  // is missing).
  std::string ArquivoSaida(const std::string& prNome) const {
    std::ifstream f(FPasta / "saida" / prNome, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
};

// A command-line test on a database of its own made by "escrita banco criar" (the file prNome of the
// test's folder), with what a new database comes with; every look-up opens it for itself, so that
// the program run meanwhile has it to itself.
class TBancoCriadoComandoTeste : public TPastaTeste {
protected:
  std::filesystem::path FBanco;

  void CriaBanco(const std::string& prNome) {
    FBanco = FPasta / prNome;
    std::string s;
    ASSERT_EQ(Escrita("banco criar", s), 0) << s;
  }
  int Escrita(const std::string& prArgs, std::string& prSaida) {
    return ExecutaEscritaEm(FBanco.string(), prArgs, prSaida);
  }
  // A company of the city of São Paulo made by "escrita empresa criar"; a refusal fails the test.
  void CriaEmpresaSP(int prCodigo, const std::string& prNome, const std::string& prCNPJ) {
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(prCodigo) + " --nome " + prNome + " --cnpj " + prCNPJ +
                          " --uf SP --municipio 3550308",
                      s),
              0)
        << s;
  }
  std::vector<std::string> Linhas(const std::string& prSQL) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    return LinhasComoTexto(c, prSQL);
  }
  long long Valor(const std::string& prSQL) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    return c.ValorSQL(prSQL).AsInt64Def();
  }
  // The rows left in the goods documents' session tables (entries and exits, their items and product
  // lines): a run that ended, confirmed or refused, leaves none.
  long long Encenados() {
    return Valor(
        "select (select count(*) from TMP_OKA_EMP_TMOVENT_TEMP) + (select count(*) from TMP_OKA_EMP_TMOVENTITENS_TEMP) + "
        "(select count(*) from TMP_OKA_EMP_TMOVPROENT_TEMP) + (select count(*) from TMP_OKA_EMP_TMOVSAI_TEMP) + "
        "(select count(*) from TMP_OKA_EMP_TMOVSAIITENS_TEMP) + (select count(*) from TMP_OKA_EMP_TMOVPROSAI_TEMP) from "
        "RDB$DATABASE");
  }
  // The EFD ICMS/IPI file of company prEmpresa's month as a user makes it: the company's file
  // settings from January 2023 on (with the data of its obligations to pay), the month's assessment,
  // the export into the test's folder ("efd<company>.txt"). A failing command fails the test, and so
  // does a file that breaks the layout's structure or the validator's content rules; the file's text
  // is answered.
  std::string EfdIcmsIpiDoMes(int prEmpresa, const std::string& prInicio, const std::string& prFim) {
    const std::string e = std::to_string(prEmpresa);
    const auto wArq = FPasta / ("efd" + e + ".txt");
    const std::string wPeriodo = " --inicio " + prInicio + " --fim " + prFim;
    std::string s;
    EXPECT_EQ(Escrita("empresa sped-icms-ipi --codigo " + e + " --desde 202301" + cOpcoesObrigacoes, s), 0) << s;
    EXPECT_EQ(Escrita("apurar icms-ipi --empresa " + e + wPeriodo, s), 0) << s;
    EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa " + e + wPeriodo + " --saida " + EmAspasShell(wArq.string()), s), 0)
        << s;
    std::ifstream f(wArq, std::ios::binary);
    const std::string w((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ProblemasEstruturaEfd(w), std::vector<std::string>{}) << w;
    EXPECT_EQ(ProblemasRegrasEfdIcmsIpi(w), std::vector<std::string>{}) << w;
    return w;
  }
  // The ledger and orphan checks of the database after a step (prOnde names it in a failure).
  void ConfereLivros(const std::string& prOnde) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    EXPECT_TRUE(LivrosConferem(c)) << prOnde;
    EXPECT_TRUE(VinculosTemDono(c)) << prOnde;
    const auto o = OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << DescreveOrfaos(o);
  }
};

// A command-line test: its scratch folder, a copy of the template database, the program run on it
// and the database read back.
class TComandoTeste : public TPastaTeste {
protected:
  TBancoTeste FBanco;

  int Escrita(const std::string& prArgs, std::string& prSaida) { return ExecutaEscrita(FBanco, prArgs, prSaida); }
  long long Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
  std::vector<std::string> Linhas(const std::string& prSQL) { return LinhasComoTexto(FBanco.Conexao(), prSQL); }
  // The ledger and orphan checks of the database after a step (prOnde names it in a failure).
  void ConfereLivros(const std::string& prOnde) {
    EXPECT_TRUE(LivrosConferem(FBanco.Conexao())) << prOnde;
    EXPECT_TRUE(VinculosTemDono(FBanco.Conexao())) << prOnde;
    const auto o = OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << DescreveOrfaos(o);
  }
};

}  // namespace escrita::teste
