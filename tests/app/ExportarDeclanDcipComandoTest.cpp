// "escrita exportar declan-rj", "exportar dcip" and "exportar dare-sc" as a user runs them: companies of Rio de
// Janeiro and Santa Catarina made by "empresa criar", the DECLAN-RJ of a base year without
// configuration (the four lines, passing the layout's check, the other company's data never in it, the
// same bytes a second time but the moment of generation), the DCIP of a company without occurrences
// nor credits and the DARE of one without DIME configuration (nothing written), Ctrl-C leaving no file, and the refused command lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/EstruturaDeclaracoes.h"

namespace escrita {
namespace ExportarDeclanDcipComandoTest_ {

namespace fs = std::filesystem;

class ExportarDeclanDcipComando : public teste::TComandoTeste {
protected:
  static std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The file without the moment of its generation (header positions 5 to 18).
  static std::string SemMomento(std::string b) { return b.size() > 18 ? b.replace(4, 14, 14, '#') : b; }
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
  std::string Empresas() {
    std::string s;
    for (const char* a : {"empresa criar --codigo 1 --nome 'Carioca Comércio' --cnpj 11222333000181 --uf RJ "
                          "--municipio 3304557 --ie 12345678",
                          "empresa criar --codigo 2 --nome 'Outra Carioca' --cnpj 11444777000161 --uf RJ "
                          "--municipio 3304557 --ie 87654321",
                          "empresa criar --codigo 3 --nome 'Catarinense' --cnpj 22333444000181 --uf SC "
                          "--municipio 4205407 --ie 251040852"})
      if (Escrita(a, s) != 0) return s.empty() ? std::string("falhou: ") + a : s;
    return {};
  }
  std::string EmpresaGaucha() {
    std::string s;
    const char* a = "empresa criar --codigo 4 --nome 'Gaúcha' --cnpj 11222333000262 --uf RS --municipio 4314902";
    return Escrita(a, s) != 0 ? s : std::string();
  }
};

TEST_F(ExportarDeclanDcipComando, DeclanSemConfiguracaoDuasVezesEOutraEmpresaFora) {
  std::string s;
  ASSERT_EQ(Empresas(), "");
  const fs::path wPasta = FPasta / "declan";
  fs::create_directories(wPasta);
  const std::string a = "exportar declan-rj --empresa 1 --ano 2024 --movimento sim --estabelecimento-principal sim "
                        "--pasta " + teste::EmAspasShell(wPasta.string());
  EXPECT_EQ(Escrita(a, s), 0) << s;
  EXPECT_NE(s.find("DECLAN-RJ 2024: 1 arquivo(s) gravado(s), 0 aviso(s)."), std::string::npos) << s;
  const fs::path wArquivo = wPasta / "Declan_0001_2024.dcl";
  ASSERT_TRUE(fs::exists(wArquivo)) << s;
  const std::string b = Bytes(wArquivo);
  EXPECT_EQ(teste::ProblemasEstruturaDeclanRj(b), std::vector<std::string>{});
  EXPECT_EQ(b.size(), 4u * 362u);
  EXPECT_NE(b.find("Carioca Com"), std::string::npos);
  EXPECT_EQ(b.find("11444777000161"), std::string::npos);
  EXPECT_EQ(b.find("87654321"), std::string::npos);
  EXPECT_EQ(fs::directory_iterator(wPasta)->path().filename(), "Declan_0001_2024.dcl");
  // A second run writes the same bytes but the moment of generation.
  EXPECT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(SemMomento(Bytes(wArquivo)), SemMomento(b));
  ConfereLivros("depois da DECLAN-RJ");

  // Ctrl-C before the files take their places: none is written.
  const fs::path wOutra = FPasta / "outra";
  fs::create_directories(wOutra);
  EXPECT_NE(EscritaInterrompida("exportar declan-rj --empresa 1,2 --ano 2024 --pasta " + teste::EmAspasShell(wOutra.string()), s),
            0);
  EXPECT_TRUE(fs::is_empty(wOutra)) << s;
}

TEST_F(ExportarDeclanDcipComando, DcipSemOcorrenciasNaoGravaArquivo) {
  std::string s;
  ASSERT_EQ(Empresas(), "");
  const fs::path wPasta = FPasta / "dcip";
  fs::create_directories(wPasta);
  EXPECT_EQ(Escrita("exportar dcip --empresa 3 --inicio 2024-01-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(wPasta.string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("DCIP: 0 arquivo(s) gravado(s), 1 empresa(s) sem ocorrências nem créditos presumidos no período."),
            std::string::npos)
      << s;
  EXPECT_TRUE(fs::is_empty(wPasta));
  ConfereLivros("depois da DCIP");
  // The DARE of a company without DIME configuration: no guide, no file.
  EXPECT_EQ(Escrita("exportar dare-sc --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(wPasta.string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("DARE-SC: Arquivo não exportado"), std::string::npos) << s;
  EXPECT_NE(s.find("DARE-SC: 0 arquivo(s) gravado(s), 0 guia(s) recusada(s)."), std::string::npos) << s;
  EXPECT_TRUE(fs::is_empty(wPasta));
}

TEST_F(ExportarDeclanDcipComando, NFGauchaUmArquivoPorMesSoDoRS) {
  std::string s;
  ASSERT_EQ(Empresas(), "");
  ASSERT_EQ(EmpresaGaucha(), "");
  const fs::path wPasta = FPasta / "nfg";
  fs::create_directories(wPasta);
  const std::string a = "exportar nf-gaucha --empresa 1,4 --inicio 2024-01-01 --fim 2024-03-31 --retificadora sim "
                        "--pasta " + teste::EmAspasShell(wPasta.string());
  EXPECT_EQ(Escrita(a, s), 0) << s;
  EXPECT_NE(s.find("NF Gaúcha: 3 arquivo(s) gravado(s)."), std::string::npos) << s;
  for (const char* m : {"012024", "022024", "032024"}) {
    const std::string b = Bytes(wPasta / (std::string("NFGAUCHA_4_") + m + ".txt"));
    EXPECT_EQ(b, std::string("|0000|11222333000262||") + m + "|S|\r\n|9999|2|\r\n");
  }
  EXPECT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(Bytes(wPasta / "NFGAUCHA_4_012024.txt"), "|0000|11222333000262||012024|S|\r\n|9999|2|\r\n");
  // Only companies of other states: nothing written, said so.
  const fs::path wOutra = FPasta / "outra";
  fs::create_directories(wOutra);
  EXPECT_EQ(Escrita("exportar nf-gaucha --empresa 1 --inicio 2024-01-01 --fim 2024-01-31 --pasta " +
                        teste::EmAspasShell(wOutra.string()),
                    s),
            1);
  EXPECT_NE(s.find("Não há empresas do RS para exportar!"), std::string::npos) << s;
  EXPECT_TRUE(fs::is_empty(wOutra));
  ConfereLivros("depois da NF Gaúcha");
}

TEST_F(ExportarDeclanDcipComando, LinhasDeComandoRecusadas) {
  std::string s;
  ASSERT_EQ(Empresas(), "");
  struct TCaso {
    const char* Args;
    int Saida;
    const char* Trecho;
  } cCasos[] = {
      {"exportar declan-rj --empresa 1 --ano 24", 2, "--ano"},
      {"exportar declan-rj --empresa 1 --ano 2024 --regime outros", 2, "--regime"},
      {"exportar declan-rj --empresa 1 --ano 2024 --movimento talvez", 2, "--movimento"},
      {"exportar declan-rj --empresa 9 --ano 2024", 1, "escrita empresa criar"},
      {"exportar declan-rj --empresa 1 --ano 2024 --pasta /nao/existe", 1, "/nao/existe"},
      {"exportar dcip --empresa 3 --inicio 2024-05-01 --fim 2024-04-30", 2, "Período inválido"},
      {"exportar dcip --empresa 3 --inicio 2024-13-01 --fim 2024-04-30", 2, "--inicio"},
      {"exportar dcip --empresa 9 --inicio 2024-01-01 --fim 2024-04-30", 1, "escrita empresa criar"},
      {"exportar dare-sc --empresa 3 --inicio 2024-05-01 --fim 2024-04-30", 2, "Período inválido"},
      {"exportar dare-sc --empresa 3 --inicio 2024-03-01", 2, "--fim"},
      {"exportar nf-gaucha --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --retificadora x", 2, "--retificadora"},
  };
  for (const TCaso& k : cCasos) {
    EXPECT_EQ(Escrita(k.Args, s), k.Saida) << k.Args << "\n" << s;
    EXPECT_NE(s.find(k.Trecho), std::string::npos) << k.Args << "\n" << s;
  }
}

}  // namespace ExportarDeclanDcipComandoTest_
}  // namespace escrita
