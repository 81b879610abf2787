// "escrita exportar efd-icms" run as the user runs it: the file of a company registered by the
// command line, its one-line summary and exit code, and the refused command lines.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/EstruturaEfd.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace ExportarEfdIcmsComandoTest_ {

namespace fs = std::filesystem;

class ExportarEfdIcmsComando : public teste::TComandoTeste {
protected:
  // Runs the command line on the test's database (the test's connection lets go of the file
  // meanwhile) and answers its exit code.
  int Escrita(const std::vector<std::string>& prArgs, std::string* prSaida) {
    std::string wSaida;
    const int w = teste::ExecutaEscrita(FBanco, teste::ArgumentosShell(prArgs), wSaida);
    if (prSaida) *prSaida = wSaida;
    return w;
  }
};

TEST_F(ExportarEfdIcmsComando, GravaOArquivoDaEmpresaEResume) {
  std::string wSaida;
  ASSERT_EQ(Escrita({"empresa", "criar", "--codigo", "7", "--nome", "Ação Ltda", "--cnpj", "11222333000181", "--uf", "SP"},
                    &wSaida),
            0)
      << wSaida;
  ASSERT_EQ(teste::ApuraMesComando(FBanco, 7, "2024-01-01", "2024-01-31", wSaida), 0) << wSaida;
  // Without parameters: nothing written, the reason listed, exit 1.
  EXPECT_EQ(Escrita({"exportar", "efd-icms-ipi", "--empresa", "7", "--inicio", "2024-01-01", "--fim", "31/01/2024",
                     "--pasta", FPasta.string()},
                    &wSaida),
            1);
  EXPECT_NE(wSaida.find("Sem configuração Sped - A empresa 7 não possui configuração de exportação Sped fiscal. "
                        "Use \"escrita empresa sped-icms-ipi --codigo 7 --desde AAAAMM\"."),
            std::string::npos)
      << wSaida;
  EXPECT_EQ(wSaida.find("Configurações >"), std::string::npos) << wSaida;
  EXPECT_EQ(wSaida.find("Plano de contas referencial"), std::string::npos) << wSaida;
  EXPECT_TRUE(fs::is_empty(FPasta));

  {
    TComponent wDono(nullptr);
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    m->Append();
    m->SetCODEMP(7);
    m->SetCODIGO(m->GetChaveServidor(7, 0));
    m->SetREFERENCIA(202301);
    m->SetTIPOEXPCODPART(0);
    m->Post();
  }
  // The file of the month (and the original, COD_FIN 0, by default), twice; then the substitute.
  for (int wVez = 1; wVez <= 3; ++wVez) {
    std::vector<std::string> wArgs{"exportar", "efd-icms-ipi", "--empresa", "7", "--inicio", "01/01/2024",
                                   "--fim", "2024-01-31", "--pasta", FPasta.string()};
    if (wVez == 3) wArgs.insert(wArgs.end(), {"--finalidade", "substituto"});
    EXPECT_EQ(Escrita(wArgs, &wSaida), 0) << wSaida;
    const std::string wArquivo = (FPasta / "SPED000007_012024.TXT").string();
    EXPECT_NE(wSaida.find("EFD ICMS/IPI da empresa 7, 01/01/2024 a 31/01/2024: " + wArquivo + " gravado; registros: "),
              std::string::npos)
        << wSaida;
    std::vector<std::string> wArquivos;
    for (const auto& a : fs::directory_iterator(FPasta)) wArquivos.push_back(a.path().filename().string());
    EXPECT_EQ(wArquivos, std::vector<std::string>{"SPED000007_012024.TXT"});
    std::ifstream f(wArquivo, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    const std::string wBytes = s.str();
    EXPECT_EQ(teste::ProblemasEstruturaEfd(wBytes), std::vector<std::string>{}) << wBytes;
    EXPECT_NE(wBytes.find(wVez == 3 ? "|0000|018|1|" : "|0000|018|0|"), std::string::npos) << wBytes.substr(0, 80);
    int wLinhas = 0;
    for (size_t i = 0; i + 1 < wBytes.size(); ++i)
      if (wBytes[i] == '\r' && wBytes[i + 1] == '\n') ++wLinhas;
    ASSERT_GT(wLinhas, 0);
    EXPECT_EQ(wBytes.size() - wBytes.rfind("|9999|"), std::string("|9999|" + std::to_string(wLinhas) + "|\r\n").size());
    EXPECT_NE(wBytes.find("|9999|" + std::to_string(wLinhas) + "|\r\n"), std::string::npos);
  }
}

TEST_F(ExportarEfdIcmsComando, LinhasDeComandoRecusadas) {
  struct TCaso {
    std::vector<std::string> Args;
    int Saida;
    std::string Mensagem;
  };
  const std::vector<TCaso> wCasos{
      {{"--empresa", "7", "--inicio", "01/13/2024", "--fim", "2024-01-31"}, 2, "Data inválida em --inicio: \"01/13/2024\""},
      {{"--empresa", "7", "--inicio", "2024-01", "--fim", "2024-01-31"}, 2, "Data inválida em --inicio: \"2024-01\""},
      {{"--empresa", "7", "--inicio", "2024-01-01", "--fim", "2024-01-31", "--pasta", FPasta.string()}, 1,
       "Empresa inexistente: 7."},
      {{"--inicio", "2024-01-01", "--fim", "2024-01-31"}, 2, "falta a opção --empresa"},
      // The command of a month that no longer exists.
      {{"--empresa", "7", "--periodo", "01/2024"}, 2, "opção desconhecida"},
  };
  for (const TCaso& c : wCasos) {
    std::vector<std::string> w{"exportar", "efd-icms-ipi"};
    w.insert(w.end(), c.Args.begin(), c.Args.end());
    std::string wSaida;
    EXPECT_EQ(Escrita(w, &wSaida), c.Saida) << wSaida;
    EXPECT_NE(wSaida.find(c.Mensagem), std::string::npos) << wSaida;
    EXPECT_EQ(std::count(wSaida.begin(), wSaida.end(), '\n'), 1) << wSaida;
  }
  EXPECT_TRUE(fs::is_empty(FPasta));
}

}  // namespace ExportarEfdIcmsComandoTest_
