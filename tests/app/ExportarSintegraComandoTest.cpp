// "escrita exportar sintegra" as a user runs it: NF-e entries and exits of two companies stored by
// "escrita importar nfe" (freight, insurance, IPI, ST and several CST on one note), a reading, an
// inventory and export operations of one company stored by "escrita importar sped"; the files of
// both companies checked by the structural check against the layout, each with its own rows, a
// second run byte-equal, an unwritable destination named with exit code 1, the refused command
// lines; the books and the documents' links checked before and after (the export writes no row).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaSintegra.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportarSintegraComandoTest_ {

using namespace teste::nfe;
using teste::CampoSintegra;

class ExportarSintegraComando : public teste::TComandoTeste {
 protected:

  void TearDown() override {
    std::error_code e;
    std::filesystem::permissions(FPasta, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, e);
    TComandoTeste::TearDown();
  }
  static std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // The lines of a file of one register type (its first characters).
  static std::vector<std::string> Registro(const std::string& prBytes, const std::string& prTipo) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasSintegra(prBytes))
      if (l.rfind(prTipo, 0) == 0) w.push_back(l);
    return w;
  }

  // Company 1 buys a note of three lines (freight and insurance on the first with its IPI, an
  // exempt one, one with ST) and sells a note of two CFOP; company 2 buys one note. Company 1's
  // SPED file brings a reading at 18 % and 7 %, the inventory of March and a direct and an indirect
  // export of its exit's product.
  void Cenario() {
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    TNota e1;
    e1.Numero = 10;
    e1.Linhas = {{.CFOP = "5102", .Prod = 100000, .Frete = 1000, .Seg = 250, .IPI = 10000},
                 {.CFOP = "5102", .Prod = 50000, .Isenta = true},
                 {.CFOP = "5403", .Prod = 20000, .ST = 3600}};
    TNota s1;
    s1.Numero = 20;
    s1.Emit = cEmpresa;
    s1.Dest = cFornecedor;
    s1.Linhas = {{.CFOP = "5102", .Prod = 30000}, {.CFOP = "5405", .Prod = 10000}};
    TNota e2;
    e2.Numero = 30;
    e2.Dest = cOutra;
    e2.Linhas = {{.CFOP = "5102", .Prod = 70000}};
    Grava(FPasta / "n1" / "e10.xml", TextoNota(e1));
    Grava(FPasta / "n1" / "s20.xml", TextoNota(s1));
    Grava(FPasta / "n2" / "e30.xml", TextoNota(e2));
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
    ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "n2").string()), s), 0) << s;
    const std::string wChave = ChaveAcesso(cEmpresa, 20);
    const std::vector<std::string> wSped = {
        "|0000|017|0|01032024|31032024|DEMO|11222333000181||SP|123|3550308||A|1|",
        "|0001|0|",
        "|0190|UN|UNIDADE|",
        "|0200|P1|Produto 1||||00|22021000||||18,00||",
        "|0990|5|",
        "|C001|0|",
        "|C400|2D|ECF-IF|SERIE-A|1|",
        "|C405|05032024|1234|1234567|100|10100,00|250,00|",
        "|C420|01T1800|150,00|01||",
        "|C420|02T0700|100,00|02||",
        "|C990|6|",
        "|H001|0|",
        "|H005|31032024|8,00|01|",
        "|H010|P1|UN|2,500|3,200000|8,00|0||||0,00|",
        "|H990|4|",
        "|1001|0|",
        "|1100|0|2403456789|01032024|0|240312345678|02032024|MSCU1234567|03032024|20032024|01|0105|",
        "|1105|55|1|20|" + wChave + "|05032024|P1|",
        "|1100|0|2403456790|01032024|1|240312345679|02032024|MSCU1234568|03032024|21032024|01|0105|",
        "|1105|55|1|20|" + wChave + "|05032024|P1|",
        "|1990|6|",
        "|9999|22|"};
    std::string wTexto;
    for (const auto& l : wSped) wTexto += l + "\r\n";
    Grava(FPasta / "sped1.txt", wTexto);
    ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "sped1.txt").string()), s), 0) << s;
  }
  // The export of March run with the variables prAmbiente set for the program (a test hook of the
  // interruption, the temporary folder), as they were before afterwards; answers its exit code.
  int ExportaCom(const std::vector<std::pair<std::string, std::string>>& prAmbiente, const std::filesystem::path& prPasta,
                 std::string& prSaida) {
    std::vector<std::pair<std::string, std::optional<std::string>>> wAntes;
    for (const auto& [n, v] : prAmbiente) {
      const char* a = std::getenv(n.c_str());
      wAntes.emplace_back(n, a ? std::optional<std::string>(a) : std::nullopt);
      setenv(n.c_str(), v.c_str(), 1);
    }
    const int w = Exporta("1,2", prPasta, prSaida);
    for (const auto& [n, v] : wAntes) {
      if (v)
        setenv(n.c_str(), v->c_str(), 1);
      else
        unsetenv(n.c_str());
    }
    return w;
  }
  static std::vector<std::string> Conteudo(const std::filesystem::path& prPasta) {
    std::vector<std::string> w;
    std::error_code e;
    for (const auto& a : std::filesystem::recursive_directory_iterator(prPasta, e))
      w.push_back(a.path().lexically_relative(prPasta).string());
    std::sort(w.begin(), w.end());
    return w;
  }
  // Exports March of the companies into prPasta; answers the exit code, the output in prSaida.
  int Exporta(const std::string& prEmpresas, const std::filesystem::path& prPasta, std::string& prSaida,
              const std::string& prMais = " --inventario 2024-03-31") {
    std::filesystem::create_directories(prPasta);
    return Escrita("exportar sintegra --empresa " + prEmpresas + " --inicio 2024-03-01 --fim 31/03/2024 --pasta " +
                       teste::EmAspasShell(prPasta.string()) + prMais,
                   prSaida);
  }
};

TEST_F(ExportarSintegraComando, TwoCompaniesGetTheirOwnRowsInFilesOfTheLayoutAndASecondRunIsByteEqual) {
  Cenario();
  ConfereLivros();
  std::string s;
  ASSERT_EQ(Exporta("1,2", FPasta / "a", s), 0) << s;
  EXPECT_NE(s.find("Sintegra 01/03/2024 a 31/03/2024: 2 arquivo(s) gravado(s), 2 empresa(s).\n"), std::string::npos)
      << s;
  const std::string w1 = Le(FPasta / "a" / "CONV0001202403.TXT"), w2 = Le(FPasta / "a" / "CONV0002202403.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(w1), std::vector<std::string>{}) << w1;
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(w2), std::vector<std::string>{}) << w2;

  // Company 1: its entry (CFOP 1102 at 18 % and, for its exempt line, at 0 %, and 1403) and its exit
  // (5102 and 5405), numbers 10 and 20.
  std::vector<std::string> wNotas;
  for (const auto& l : Registro(w1, "50")) wNotas.push_back(CampoSintegra(l, 46, 51) + "/" + CampoSintegra(l, 52, 55));
  std::sort(wNotas.begin(), wNotas.end());
  EXPECT_EQ(wNotas, (std::vector<std::string>{"000010/1102", "000010/1102", "000010/1403", "000020/5102", "000020/5405"}))
      << w1;
  // The entry's freight and insurance after its product lines, in positions 75-86; the IPI line.
  std::vector<std::string> wDespesas;
  for (const auto& l : Registro(w1, "54"))
    if (CampoSintegra(l, 35, 37) >= "990")
      wDespesas.push_back(CampoSintegra(l, 35, 37) + ":" + CampoSintegra(l, 75, 86));
  EXPECT_EQ(wDespesas, (std::vector<std::string>{"991:000000001000", "992:000000000250"})) << w1;
  EXPECT_EQ(Registro(w1, "54").size(), 7u) << w1;
  ASSERT_EQ(Registro(w1, "53").size(), 1u) << w1;
  EXPECT_EQ(CampoSintegra(Registro(w1, "53")[0], 70, 82), "0000000003600");
  // The reading, the inventory of 2.5 at 3.20 and the export operations.
  ASSERT_EQ(Registro(w1, "60M").size(), 1u) << w1;
  EXPECT_EQ(CampoSintegra(Registro(w1, "60M")[0], 49, 57), "234567234");
  std::vector<std::string> wTotalizadores;
  for (const auto& l : Registro(w1, "60A"))
    wTotalizadores.push_back(CampoSintegra(l, 32, 35) + CampoSintegra(l, 36, 47));
  EXPECT_EQ(wTotalizadores, (std::vector<std::string>{"1800000000015000", "0700000000010000"}));
  ASSERT_EQ(Registro(w1, "74").size(), 1u) << w1;
  EXPECT_EQ(CampoSintegra(Registro(w1, "74")[0], 3, 10), "20240331");
  EXPECT_EQ(CampoSintegra(Registro(w1, "74")[0], 25, 50), "00000000025000000000000800");
  ASSERT_EQ(Registro(w1, "85").size(), 2u) << w1;
  EXPECT_EQ(CampoSintegra(Registro(w1, "85")[0], 22, 22) + CampoSintegra(Registro(w1, "85")[1], 22, 22), "12");
  EXPECT_EQ(CampoSintegra(Registro(w1, "85")[0], 89, 94), "000020");
  // Each product described once.
  std::vector<std::string> wCodigos;
  for (const auto& l : Registro(w1, "75")) wCodigos.push_back(CampoSintegra(l, 19, 32));
  std::vector<std::string> wUnicos = wCodigos;
  std::sort(wUnicos.begin(), wUnicos.end());
  wUnicos.erase(std::unique(wUnicos.begin(), wUnicos.end()), wUnicos.end());
  EXPECT_EQ(wCodigos.size(), wUnicos.size()) << w1;

  // Company 2: its own note only, no reading, inventory or export.
  ASSERT_EQ(Registro(w2, "50").size(), 1u) << w2;
  EXPECT_EQ(CampoSintegra(Registro(w2, "50")[0], 46, 51), "000030");
  EXPECT_EQ(CampoSintegra(Registro(w2, "10")[0], 3, 16), "11444777000161");
  for (const char* t : {"60", "74", "85", "86"}) EXPECT_TRUE(Registro(w2, t).empty()) << t;

  ASSERT_EQ(Exporta("1,2", FPasta / "b", s), 0) << s;
  EXPECT_EQ(Le(FPasta / "b" / "CONV0001202403.TXT"), w1);
  EXPECT_EQ(Le(FPasta / "b" / "CONV0002202403.TXT"), w2);
  ConfereLivros();
}

// A Ctrl-C right before the files take their places, or the process killed while it builds them,
// leaves no file in the folder and nothing in the temporary folder (the lines of each register wait
// there, under no name); the run after writes the files of a run never stopped.
TEST_F(ExportarSintegraComando, AStoppedRunLeavesNoFileAndNothingInTheTemporaryFolder) {
  Cenario();
  std::string s;
  ASSERT_EQ(Exporta("1,2", FPasta / "inteiro", s), 0) << s;
  const std::string w1 = Le(FPasta / "inteiro" / "CONV0001202403.TXT");
  ASSERT_FALSE(w1.empty());
  const std::filesystem::path wTmp = FPasta / "tmp";
  std::filesystem::create_directories(wTmp);
  const std::pair<std::string, std::string> wTemporaria{"TMPDIR", wTmp.string()};
  EXPECT_EQ(ExportaCom({wTemporaria, {"ESCRITA_TESTE_INTERROMPE", "gravacao"}}, FPasta / "a", s), 1) << s;
  EXPECT_NE(s.find("nenhum arquivo gravado."), std::string::npos) << s;
  EXPECT_EQ(Conteudo(FPasta / "a"), std::vector<std::string>{}) << s;
  EXPECT_EQ(Conteudo(wTmp), std::vector<std::string>{}) << s;
  // Killed at its fifth checkpoint: the folder keeps only the work folder of the dead process,
  // which the next run removes.
  const int wMorto = ExportaCom({wTemporaria, {"ESCRITA_TESTE_MATA", "5"}}, FPasta / "b", s);
  EXPECT_TRUE(wMorto == -1 || wMorto == 128 + 9) << wMorto << s;
  EXPECT_FALSE(std::filesystem::exists(FPasta / "b" / "CONV0001202403.TXT"));
  for (const std::string& a : Conteudo(FPasta / "b")) EXPECT_EQ(a.rfind(".sintegra.", 0), 0u) << a;
  EXPECT_EQ(Conteudo(wTmp), std::vector<std::string>{}) << s;
  EXPECT_EQ(ExportaCom({wTemporaria}, FPasta / "b", s), 0) << s;
  EXPECT_EQ(Conteudo(FPasta / "b"), (std::vector<std::string>{"CONV0001202403.TXT", "CONV0002202403.TXT"})) << s;
  EXPECT_EQ(Le(FPasta / "b" / "CONV0001202403.TXT"), w1);
  EXPECT_EQ(Conteudo(wTmp), std::vector<std::string>{}) << s;
  ConfereLivros();
}

TEST_F(ExportarSintegraComando, AnUnwritableFileIsNamedOnItsOwnLineWithExitCodeOneAndTheOtherCompanysFileWritten) {
  Cenario();
  std::string s;
  // A folder where company 1's file would go: that file cannot be written.
  std::filesystem::create_directories(FPasta / "c" / "CONV0001202403.TXT");
  EXPECT_EQ(Exporta("1,2", FPasta / "c", s), 1) << s;
  const std::string wNome = (FPasta / "c" / "CONV0001202403.TXT").string();
  const size_t wPos = s.find("Arquivo não gravado: " + wNome + "\n");
  ASSERT_NE(wPos, std::string::npos) << s;
  EXPECT_TRUE(wPos == 0 || s[wPos - 1] == '\n') << s;
  EXPECT_NE(s.find("1 arquivo(s) gravado(s), 1 não gravado(s), 2 empresa(s)."), std::string::npos) << s;
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(Le(FPasta / "c" / "CONV0002202403.TXT")), std::vector<std::string>{});
  ConfereLivros();
}

TEST_F(ExportarSintegraComando, APipeUnderAFileNameIsNeverReplacedNorWrittenThrough) {
  Cenario();
  std::string s;
  std::filesystem::create_directories(FPasta / "p");
  const std::filesystem::path wCanal = FPasta / "p" / "CONV0001202403.TXT";
  ASSERT_EQ(::mkfifo(wCanal.c_str(), 0600), 0);
  EXPECT_EQ(Exporta("1,2", FPasta / "p", s), 1) << s;
  EXPECT_NE(s.find("Arquivo não gravado: " + wCanal.string() + "\n"), std::string::npos) << s;
  EXPECT_NE(s.find("1 arquivo(s) gravado(s), 1 não gravado(s), 2 empresa(s)."), std::string::npos) << s;
  EXPECT_TRUE(std::filesystem::is_fifo(wCanal));
  EXPECT_EQ(teste::ProblemasEstruturaSintegra(Le(FPasta / "p" / "CONV0002202403.TXT")), std::vector<std::string>{});
  ConfereLivros();
}

TEST_F(ExportarSintegraComando, BadCommandLinesAreRefusedBeforeAnyWork) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  const std::string p = " --pasta " + teste::EmAspasShell(FPasta.string());
  struct TCaso {
    std::string Args;
    int Saida;
    std::string Texto;
  };
  const std::vector<TCaso> wCasos = {
      {"--empresa 1 --inicio 2024-03-01 --fim 2024-02-01" + p, 2, "Período inválido"},
      {"--empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --movimento todas" + p, 2, "Valor de --movimento inválido"},
      {"--empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --finalidade 3" + p, 2, "Valor de --finalidade inválido"},
      {"--empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta-uf" + p, 2, "use-a com --por-uf"},
      {"--empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --uf XX" + p, 2, "Estado não cadastrado"},
      {"--empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
           teste::EmAspasShell((FPasta / "nao-existe").string()),
       1, "Pasta inexistente"},
      {"--empresa 9 --inicio 2024-03-01 --fim 2024-03-31" + p, 1, "escrita empresa criar"},
  };
  for (const auto& c : wCasos) {
    EXPECT_EQ(Escrita("exportar sintegra " + c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Texto), std::string::npos) << c.Args << "\n" << s;
  }
  // Nothing was written by the refused runs.
  for (const auto& e : std::filesystem::directory_iterator(FPasta)) ADD_FAILURE() << e.path();
}

}  // namespace ExportarSintegraComandoTest_
}  // namespace escrita
