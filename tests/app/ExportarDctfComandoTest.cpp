// "escrita exportar dctf" and "escrita empresa socio" as a user runs them: two companies, the
// responsible partner of one, the declaration of a month without debts (five lines, T9 00005) for
// that one and the other refused with its reason, a second run writing the same bytes, Ctrl-C
// leaving no file, and the refused command lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/EstruturaDctf.h"

namespace escrita {
namespace ExportarDctfComandoTest_ {

namespace fs = std::filesystem;

class ExportarDctfComando : public teste::TComandoTeste {
protected:
  static std::vector<std::string> Linhas(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const std::string b = s.str();
    std::vector<std::string> w;
    for (size_t i = 0; i < b.size();) {
      size_t j = b.find("\r\n", i);
      if (j == std::string::npos) j = b.size();
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  int EscritaInterrompida(const std::string& prArgs, std::string& prSaida) {
    FBanco.Conexao().Desconecta();
    const std::string wComando = "ESCRITA_TESTE_INTERROMPE=gravacao " + teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " +
                                 prArgs + " --banco " + teste::EmAspasShell(FBanco.Arquivo()) + " 2>&1";
    prSaida.clear();
    int wStatus = -1;
    if (FILE* p = ::popen(wComando.c_str(), "r")) {
      char b[512];
      size_t n;
      while ((n = std::fread(b, 1, sizeof b, p)) > 0) prSaida.append(b, n);
      wStatus = ::pclose(p);
    }
    FBanco.Conexao().Conecta(FBanco.Arquivo());
    return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
  }
};

TEST_F(ExportarDctfComando, DeclaracaoSemDebitosDaMatrizComSocioEAOutraRecusada) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_EQ(Escrita("empresa alterar --codigo 1 --endereco 'Rua das Flores' --numero 100 --bairro Centro --cep "
                    "01001-000 --fone '(11) 3222-1234' --email fiscal@demo.com.br",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa socio --codigo 1 --socio 1 --cpf 529.982.247-25 --nome 'João da Silva' --fone "
                    "'(11) 99999-0000'",
                    s),
            0)
      << s;
  EXPECT_EQ(s, "Sócio 1 da empresa 1: João da Silva, responsável, desde 01/2000.\n");
  const fs::path wPasta = FPasta / "dctf";
  fs::create_directories(wPasta);
  const std::string a = "exportar dctf --empresa 1,2 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 --pasta " +
                        teste::EmAspasShell(wPasta.string());
  EXPECT_EQ(Escrita(a, s), 1) << s;
  EXPECT_NE(s.find("Empresa: 2. Nenhum sócio responsável pela empresa cadastrado."), std::string::npos) << s;
  EXPECT_NE(s.find("DCTF 05/2023: 1 arquivo(s) gravado(s), 1 matriz(es) recusada(s)"), std::string::npos) << s;
  const fs::path wArquivo = wPasta / "DCTF000001.RFB";
  ASSERT_TRUE(fs::exists(wArquivo)) << s;
  EXPECT_FALSE(fs::exists(wPasta / "DCTF000002.RFB"));
  const auto l = Linhas(wArquivo);
  EXPECT_EQ(teste::ProblemasEstruturaDctf(l), std::vector<std::string>{});
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[4].substr(31, 5), "00005");
  EXPECT_EQ(l[0].substr(21, 14), "11222333000181");
  // R02: DDD "11" right-aligned, the phone's eight digits blank-filled to nine.
  EXPECT_EQ(l[2].substr(298, 13), "  1132221234 ");
  EXPECT_EQ(l[3].substr(92, 11), "52998224725");
  // A second run writes the same bytes; the other company's CNPJ is never in the file.
  const std::string wPrimeiro = Bytes(wArquivo);
  EXPECT_EQ(Escrita(a, s), 1) << s;
  EXPECT_EQ(Bytes(wArquivo), wPrimeiro);
  EXPECT_EQ(wPrimeiro.find("11444777000161"), std::string::npos);
  // The other company with two responsible partners: still no file, the reason in one line.
  for (const char* wSocio : {"--socio 1 --cpf 111.444.777-35 --nome 'Ana Souza'", "--socio 2 --cpf 390.533.447-05 --nome 'Rui Lima'"})
    ASSERT_EQ(Escrita(std::string("empresa socio --codigo 2 ") + wSocio, s), 0) << s;
  EXPECT_EQ(Escrita(a, s), 1) << s;
  EXPECT_NE(s.find("Empresa: 2. Mais de um sócio responsavel cadastrado."), std::string::npos) << s;
  EXPECT_EQ(s.find("Nenhum sócio responsável"), std::string::npos) << s;
  EXPECT_FALSE(fs::exists(wPasta / "DCTF000002.RFB"));
  EXPECT_EQ(Bytes(wArquivo), wPrimeiro);
  // The company alone: exit 0.
  EXPECT_EQ(Escrita("exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 --pasta " +
                        teste::EmAspasShell(wPasta.string()),
                    s),
            0)
      << s;
  // Another program's declaration of the same matrix and month, without debts: nothing to add.
  const fs::path wExternos = FPasta / "externos";
  fs::create_directories(wExternos);
  fs::copy_file(wArquivo, wExternos / "OUTRO.RFB");
  EXPECT_EQ(Escrita("exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 --mesclar " +
                        teste::EmAspasShell(wExternos.string()) + " --pasta " + teste::EmAspasShell(wPasta.string()),
                    s),
            0)
      << s;
  EXPECT_EQ(Bytes(wArquivo), wPrimeiro);
  // The hand-off's data file instead of the .RFB: the month without debts.
  const fs::path wMIT = FPasta / "mit";
  fs::create_directories(wMIT);
  EXPECT_EQ(Escrita("exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 --mit sim "
                    "--pasta " + teste::EmAspasShell(wMIT.string()),
                    s),
            0)
      << s;
  EXPECT_NE(Bytes(wMIT / "11222333-MIT-202305.json").find("\"semMovimento\": true"), std::string::npos) << s;
  EXPECT_FALSE(fs::exists(wMIT / "DCTF000001.RFB"));
  ConfereLivros("depois da DCTF");

  // Ctrl-C before the files take their places: none is written.
  const fs::path wOutra = FPasta / "outra";
  fs::create_directories(wOutra);
  EXPECT_NE(EscritaInterrompida("exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 "
                                "--pasta " + teste::EmAspasShell(wOutra.string()),
                                s),
            0);
  EXPECT_TRUE(fs::is_empty(wOutra)) << s;
}

TEST_F(ExportarDctfComando, LinhasDeComandoRecusadas) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  struct TCaso {
    const char* Args;
    int Saida;
    const char* Trecho;
  } cCasos[] = {
      {"exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-06-30 --forma-tributacao 4", 2, "um só mês"},
      {"exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 7", 2, "--forma-tributacao"},
      {"exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 --retificadora 12a", 2,
       "Recibo"},
      {"exportar dctf --empresa 9 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4", 1, "escrita empresa criar"},
      {"exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 --pasta /nao/existe", 1,
       "/nao/existe"},
      {"exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 --mesclar /nao/existe", 2,
       "--mesclar"},
      {"exportar dctf --empresa 1 --inicio 2023-05-01 --fim 2023-05-31 --forma-tributacao 4 --mit talvez", 2, "--mit"},
      {"empresa socio --codigo 1 --socio 1 --cpf 111.111.111-11 --nome X", 2, "CPF"},
      {"empresa socio --codigo 9 --socio 1 --cpf 529.982.247-25 --nome X", 1, "escrita empresa criar"},
  };
  for (const TCaso& k : cCasos) {
    EXPECT_EQ(Escrita(k.Args, s), k.Saida) << k.Args << "\n" << s;
    EXPECT_NE(s.find(k.Trecho), std::string::npos) << k.Args << "\n" << s;
  }
}

}  // namespace ExportarDctfComandoTest_
}  // namespace escrita
