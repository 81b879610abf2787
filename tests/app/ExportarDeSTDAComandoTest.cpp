// "escrita exportar destda" and "escrita empresa destda" as a user runs them: two companies of a new
// database, the parameters of one from April on and its responsible partner, the declaration of
// March and April (March listed without parameters, April's file passing the layout's check, the
// other company's data never in it), a second run writing the same bytes, Ctrl-C leaving no file,
// and the refused command lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/EstruturaSedifSn.h"

namespace escrita {
namespace ExportarDeSTDAComandoTest_ {

namespace fs = std::filesystem;

class ExportarDeSTDAComando : public teste::TComandoTeste {
protected:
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

TEST_F(ExportarDeSTDAComando, DeclaracaoDoMesComParametrosEOutroMesListado) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_EQ(Escrita("empresa socio --codigo 1 --socio 1 --cpf 529.982.247-25 --nome 'João da Silva'", s), 0) << s;
  const fs::path wPasta = FPasta / "destda";
  fs::create_directories(wPasta);
  const std::string a =
      "exportar destda --empresa 1 --inicio 2024-03-01 --fim 2024-04-30 --pasta " + teste::EmAspasShell(wPasta.string());
  // Without parameters: nothing written, the command to run named.
  EXPECT_EQ(Escrita(a, s), 1) << s;
  EXPECT_NE(s.find("DeSTDA: 0 arquivo(s) gravado(s), 2 empresa(s)-mês sem parâmetros (escrita empresa destda)."),
            std::string::npos)
      << s;
  EXPECT_TRUE(fs::is_empty(wPasta));
  ASSERT_EQ(Escrita("empresa destda --codigo 1 --desde 202404 --escrituracao-icms 1", s), 0) << s;
  EXPECT_EQ(s, "DeSTDA da empresa 1: parâmetros desde 04/2024.\n");
  EXPECT_EQ(Escrita(a, s), 0) << s;
  EXPECT_NE(s.find("DeSTDA: 1 arquivo(s) gravado(s), 1 empresa(s)-mês sem parâmetros"), std::string::npos) << s;
  EXPECT_NE(s.find("A empresa 1 não possui configuração de exportação DeSTDA."), std::string::npos) << s;
  const fs::path wArquivo = wPasta / "DeSTDA000001_202404.TXT";
  ASSERT_TRUE(fs::exists(wArquivo)) << s;
  EXPECT_FALSE(fs::exists(wPasta / "DeSTDA000001_202403.TXT"));
  const std::string b = Bytes(wArquivo);
  EXPECT_EQ(teste::ProblemasEstruturaSedifSn(b), std::vector<std::string>{});
  const auto l = teste::LinhasSedifSn(b);
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[0], "|0000|LFPD|01042024|30042024|Demo|11222333000181|SP||3550308||||2000|0|30|Brasil|Demo||||");
  EXPECT_EQ(l[3], "|0030|1|7|0|1||||||||||||||");
  EXPECT_NE(l[2].find("|52998224725|"), std::string::npos) << l[2];
  EXPECT_EQ(b.find("11444777000161"), std::string::npos);
  // A second run writes the same bytes.
  EXPECT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(Bytes(wArquivo), b);
  ConfereLivros("depois da DeSTDA");

  // Ctrl-C before the files take their places: none is written.
  const fs::path wOutra = FPasta / "outra";
  fs::create_directories(wOutra);
  EXPECT_NE(EscritaInterrompida("exportar destda --empresa 1 --inicio 2024-04-01 --fim 2024-04-30 --pasta " +
                                    teste::EmAspasShell(wOutra.string()),
                                s),
            0);
  EXPECT_TRUE(fs::is_empty(wOutra)) << s;
}

// "exportar dfc" of a company without a plan: the header alone, "000" items, the same bytes twice.
TEST_F(ExportarDeSTDAComando, DfcSemPlanoSoCabecalho) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const fs::path wPasta = FPasta / "dfc";
  fs::create_directories(wPasta);
  const std::string a = "exportar dfc --empresa 1,2 --inicio 2024-01-01 --fim 2024-12-31 --tipo 01 --pasta " +
                        teste::EmAspasShell(wPasta.string());
  EXPECT_EQ(Escrita(a, s), 0) << s;
  EXPECT_NE(s.find("DFC 2024: 2 arquivo(s) gravado(s)."), std::string::npos) << s;
  const std::string b = Bytes(wPasta / "DFC_000001_2024.TXT");
  const std::string h = "101" + std::string("11222333000181") + "202400F" + std::string(15, ' ') + "8" +
                        std::string(59, ' ') + "000\r\n";
  EXPECT_EQ(b, h);
  EXPECT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(Bytes(wPasta / "DFC_000001_2024.TXT"), b);
  EXPECT_EQ(Escrita("exportar dfc --empresa 1 --inicio 2024-01-01 --fim 2025-01-31 --tipo 01", s), 2) << s;
  EXPECT_EQ(Escrita("exportar dfc --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --tipo 1", s), 2) << s;
}

TEST_F(ExportarDeSTDAComando, LinhasDeComandoRecusadas) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  struct TCaso {
    const char* Args;
    int Saida;
    const char* Trecho;
  } cCasos[] = {
      {"exportar destda --empresa 1 --inicio 2024-05-01 --fim 2024-04-30", 2, "Período inválido"},
      {"exportar destda --empresa 1 --inicio 2024-04-01 --fim 2024-04-30 --conteudo 5", 2, "--conteudo"},
      {"exportar destda --empresa 1 --inicio 2024-04-01 --fim 2024-04-30 --finalidade outra", 2, "--finalidade"},
      {"exportar destda --empresa 9 --inicio 2024-04-01 --fim 2024-04-30", 1, "escrita empresa criar"},
      {"exportar destda --empresa 1 --inicio 2024-04-01 --fim 2024-04-30 --pasta /nao/existe", 1, "/nao/existe"},
      {"empresa destda --codigo 1 --desde 202413", 2, "--desde"},
      {"empresa destda --codigo 1 --desde 202404 --escrituracao-icms 4", 2, "--escrituracao-icms"},
      {"empresa destda --codigo 9 --desde 202404", 1, "escrita empresa criar"},
  };
  for (const TCaso& k : cCasos) {
    EXPECT_EQ(Escrita(k.Args, s), k.Saida) << k.Args << "\n" << s;
    EXPECT_NE(s.find(k.Trecho), std::string::npos) << k.Args << "\n" << s;
  }
}

}  // namespace ExportarDeSTDAComandoTest_
}  // namespace escrita
