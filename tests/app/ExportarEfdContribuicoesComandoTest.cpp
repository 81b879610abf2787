// "escrita exportar efd-contribuicoes" and "escrita empresa sped-contribuicoes" as a user runs them:
// NF-e entries stored by "escrita importar nfe" for two companies, the parameters saved by the
// command, one file per company under the driver's name, closed by a block 9 that agrees with the
// file; the second export byte-equal; a company without parameters named with the command to run;
// the folder checked before any work; the refused command lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportarEfdContribuicoesComandoTest_ {

namespace fs = std::filesystem;

class ExportarEfdContribuicoesComando : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  fs::path FPasta;

  void SetUp() override {
    char wModelo[] = "/tmp/efdcontribXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
  int Escrita(const std::string& prArgs, std::string& prSaida) { return teste::ExecutaEscrita(FBanco, prArgs, prSaida); }
  // The bytes of a file; an exported file is checked against the layout on every read.
  std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    if (p.filename().string().rfind("SPED_CONTRIBUICOES_", 0) == 0) {
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(s.str()), std::vector<std::string>{}) << p;
    }
    return s.str();
  }
  std::vector<std::string> Arquivos(const fs::path& p) {
    std::vector<std::string> w;
    for (const auto& a : fs::directory_iterator(p)) w.push_back(a.path().filename().string());
    std::sort(w.begin(), w.end());
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// Block 9 recounted from the file: one 9900 per register with its line count, 9999 with the file's
// lines; every block framed by X001 and X990 with its own count; lines end with CR LF.
void ConfereTotais(const std::string& prArquivo) {
  std::vector<std::string> wLinhas;
  for (size_t a = 0; a < prArquivo.size();) {
    const size_t b = prArquivo.find("\r\n", a);
    ASSERT_NE(b, std::string::npos) << "linha sem CR LF no fim";
    wLinhas.push_back(prArquivo.substr(a, b - a));
    a = b + 2;
  }
  ASSERT_FALSE(wLinhas.empty());
  EXPECT_EQ(wLinhas.front().rfind("|0000|", 0), 0u);
  std::map<std::string, int> wContagem, w9900, wPorBloco;
  for (const std::string& l : wLinhas) {
    const std::string wReg = l.substr(1, 4);
    wContagem[wReg]++;
    wPorBloco[wReg.substr(0, 1)]++;
    if (l.rfind("|9900|", 0) == 0) {
      const size_t p = l.find('|', 6);
      w9900[l.substr(6, p - 6)] = std::stoi(l.substr(p + 1));
    }
  }
  EXPECT_EQ(w9900, wContagem);
  EXPECT_EQ(wLinhas.back(), "|9999|" + std::to_string(wLinhas.size()) + "|");
  for (const std::string& l : wLinhas)
    if (l.size() > 5 && l.substr(2, 3) == "990") {
      const std::string b = l.substr(1, 1);
      EXPECT_EQ(l, "|" + b + "990|" + std::to_string(wPorBloco[b]) + "|");
    }
}

TEST_F(ExportarEfdContribuicoesComando, OneFilePerCompanyTwiceTheSameAndTheCompanyWithoutParametersNamed) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 2 --itens 3 --pasta " +
                        teste::EmAspasShell((FPasta / "n1").string()),
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
  ConfereLivros();
  const fs::path wSaida = FPasta / "saida";
  fs::create_directory(wSaida);
  const std::string wArgs = " --inicio 2024-03-01 --fim 31/03/2024 --pasta " + teste::EmAspasShell(wSaida.string());

  // Neither company has parameters yet: no file, the line says what to run, exit 1.
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1" + wArgs, s), 1) << s;
  EXPECT_NE(s.find("EFD Contribuições da empresa 1: sem parâmetros em 03/2024; use \"escrita empresa "
                   "sped-contribuicoes --codigo 1 --desde 202403 --incidencia 1|2|3 --criterio 1|2|3\" e exporte de "
                   "novo.\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("EFD Contribuições 03/2024: 0 arquivo(s) gravado(s) de 1 empresa(s).\n"), std::string::npos) << s;
  EXPECT_EQ(Arquivos(wSaida), std::vector<std::string>{});

  // The parameters by the command, as the screen keeps them: incidence 1 stored as 0, criterion 3.
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 1 --desde 202401 --incidencia 1 --criterio 3", s), 0) << s;
  EXPECT_NE(s.find("Parâmetros da EFD Contribuições da empresa 1 gravados, a partir de 01/2024."), std::string::npos)
      << s;
  {
    const auto r = FBanco.Conexao().ConsultaSQL(
        "select BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCODCRIT from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 1");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1].AsInteger(), 202401);
    EXPECT_EQ(r[0][2].AsInteger(), 0);
    EXPECT_EQ(r[0][3].AsInteger(), 3);
  }
  // The same month again changes that row; another month adds one.
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 1 --desde 202401 --incidencia 3 --criterio 3", s), 0) << s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --codigo 1 --desde 202405 --incidencia 2 --criterio 1", s), 0) << s;
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("select list(BDINCTRIB || '/' || BDCODCRIT, ' ') from (select BDINCTRIB, BDCODCRIT from "
                          "OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 1 order by BDREFERENCIA)")
                .AsString(),
            "2/3 1/1");

  // Company 1 gets its file under the driver's name; company 2, without parameters, none: exit 1.
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1,2" + wArgs, s), 1) << s;
  const std::string wNome = "SPED_CONTRIBUICOES_000001_032024.txt";
  EXPECT_EQ(Arquivos(wSaida), std::vector<std::string>{wNome}) << s;
  EXPECT_NE(s.find("EFD Contribuições da empresa 1, 03/2024: " + (wSaida / wNome).string() + " gravado; registros: "),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("EFD Contribuições da empresa 2: sem parâmetros em 03/2024;"), std::string::npos) << s;
  EXPECT_NE(s.find("EFD Contribuições 03/2024: 1 arquivo(s) gravado(s) de 2 empresa(s).\n"), std::string::npos) << s;
  const std::string wPrimeiro = Le(wSaida / wNome);
  ConfereTotais(wPrimeiro);
  EXPECT_NE(wPrimeiro.find("|0000|"), std::string::npos);
  EXPECT_NE(wPrimeiro.find("|01032024|31032024|Demo|11222333000181|SP|"), std::string::npos) << wPrimeiro;
  // The period's incidence in 0110 (3: both regimes), and no SCP file or work folder left behind.
  EXPECT_NE(wPrimeiro.find("\r\n|0110|3|"), std::string::npos) << wPrimeiro;
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);

  // The second run, company 1 alone, writes the same bytes over it: exit 0.
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1" + wArgs, s), 0) << s;
  EXPECT_EQ(Le(wSaida / wNome), wPrimeiro);
  EXPECT_EQ(Arquivos(wSaida), std::vector<std::string>{wNome});
  ConfereLivros();
}

TEST_F(ExportarEfdContribuicoesComando, RefusedCommandLinesAndAMissingFolder) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const std::string p = " --pasta " + teste::EmAspasShell(FPasta.string());
  struct TCaso {
    std::string Args;
    int Saida;
    const char* Texto;
  };
  for (const TCaso& c : std::vector<TCaso>{
           {"exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-04-30" + p, 2, "Período inválido"},
           {"exportar efd-contribuicoes --empresa 1 --inicio 2024-03-10 --fim 2024-03-01" + p, 2, "Período inválido"},
           {"exportar efd-contribuicoes --empresa x --inicio 2024-03-01 --fim 2024-03-31" + p, 2, ""},
           {"exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --retificadora ''" + p, 2,
            "Recibo da escrituração retificada inválido"},
           {"exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                teste::EmAspasShell((FPasta / "nao-existe").string()),
            1, "Pasta inexistente"},
           {"exportar efd-contribuicoes --empresa 77 --inicio 2024-03-01 --fim 2024-03-31" + p, 1, "escrita empresa criar"},
           {"empresa sped-contribuicoes --codigo 1 --desde 202413 --incidencia 1 --criterio 3", 2, "Mês inválido"},
           {"empresa sped-contribuicoes --codigo 1 --desde 202403 --incidencia 0 --criterio 3", 2,
            "Código da incidência tributária inválido"},
           {"empresa sped-contribuicoes --codigo 1 --desde 202403 --incidencia 1 --criterio 4", 2,
            "Critério de escrituração inválido"},
           {"empresa sped-contribuicoes --codigo 1 --desde 202403 --incidencia 1", 2, ""},
           {"empresa sped-contribuicoes --codigo 77 --desde 202403 --incidencia 1 --criterio 3", 1,
            "Empresa inexistente: 77"}}) {
    EXPECT_EQ(Escrita(c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Texto), std::string::npos) << c.Args << "\n" << s;
  }
  EXPECT_EQ(Arquivos(FPasta), std::vector<std::string>{});
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_INT_TSPED_PIS_COFINS").AsInt64(), 0);
}

}  // namespace ExportarEfdContribuicoesComandoTest_
}  // namespace escrita
