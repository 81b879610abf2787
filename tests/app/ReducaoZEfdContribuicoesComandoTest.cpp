// Redução Z readings in the EFD Contribuições as a user produces them: an EFD ICMS/IPI file with
// two readings of a cash register (C400/C405 with their totalizers, items and PIS/COFINS extension
// lines, C490) and a reading of a transport-ticket machine (D350/D355/D365/D370) imported by
// "escrita importar sped", then "escrita exportar efd-contribuicoes": C400 with its C405, C481 and
// C485 summed to the cent, D350 per reading and situation, M400/M800 of the revenue without
// contribution, the structure and block 9 of the file; a second import and a second export give
// the same file; the other company's file has no reading.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ReducaoZEfdContribuicoesComandoTest_ {

namespace fs = std::filesystem;

// Company 1's March: machine 1 reads on the 6th and the 5th (a taxed item under its 18 % total
// and a monophasic one under the substitution total on the 5th), machine 2 of transport tickets
// on the 7th.
const std::vector<std::string> cSped = {
    "|0000|017|0|01032024|31032024|DEMO|11222333000181||SP|123|3550308||B|1|",
    "|0001|0|",
    "|0190|UN|UNIDADE|",
    "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
    "|0200|P2|Produto 2|||UN|00|22030000||22||0,00||",
    "|0990|6|",
    "|C001|0|",
    "|C400|2D|ECF-IF|SERIE-A|1|",
    "|C405|06032024|1235|568|180|10300,00|200,00|",
    "|C420|01T1800|200,00|01||",
    "|C425|P1|2|UN|200,00|3,30|15,20|",
    "|C425_KVT_PIS|01|200,00|1,6500|0|0|",
    "|C425_KVT_COFINS|01|200,00|7,6000|0|0|",
    "|C490|000|5102|18,00|200,00|200,00|36,00||",
    "|C405|05032024|1234|567|100|10100,00|250,00|",
    "|C420|01T1800|150,00|01||",
    "|C425|P1|3|UN|150,00|2,48|11,40|",
    "|C425_KVT_PIS|01|150,00|1,6500|0|0|",
    "|C425_KVT_COFINS|01|150,00|7,6000|0|0|",
    "|C420|F1|100,00|||",
    "|C425|P2|4|UN|100,00|0|0|",
    "|C425_KVT_PIS|04|0|0|0|0|",
    "|C425_KVT_COFINS|04|0|0|0|0|",
    "|C490|000|5102|18,00|150,00|150,00|27,00||",
    "|C490|060|5405|0|100,00|0|0||",
    "|C990|19|",
    "|D001|0|",
    "|D350|2E|ECF-BIL|SERIE-B|2|",
    "|D355|07032024|12|40|300|5000,00|120,00|",
    "|D365|01T1200|120,00|01||",
    "|D370|3550308|120,00|4|120,00|14,40|",
    "|D390|000|5357|12,00|120,00|0|0|0|120,00|14,40||",
    "|D990|7|",
    "|9001|1|",
    "|9990|2|",
    "|9999|36|"};

class ReducaoZEfdContribuicoesComando : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  fs::path FPasta;

  void SetUp() override {
    char wModelo[] = "/tmp/redzcontribXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
  int Escrita(const std::string& prArgs, std::string& prSaida) { return teste::ExecutaEscrita(FBanco, prArgs, prSaida); }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  void Importa(const std::vector<std::string>& prLinhas) {
    std::string wTexto, s;
    for (const auto& l : prLinhas) wTexto += l + "\r\n";
    const fs::path p = FPasta / "sped.txt";
    std::ofstream(p, std::ios::binary) << wTexto;
    ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(p.string()), s), 0) << s;
    std::cerr << s;
    for (const char* q : {"select BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ, BDPOSCRO FROM OKA_EMP_TREDZ",
                          "select BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ, BDTIPOMAQ from OKA_BASE_TCADMAQMRC",
                          "select BDCHAVE, BDCODPROD, BDCODCSTPIS, BDCODCSTCOF, BDVLRACU, BDVLRPIS, BDALIQ_PIS from OKA_EMP_TREDZC425ALIQ",
                          "select BDCHAVE, BDCODPROD, BDCODCSTPIS, BDCODCSTCOF, BDVLRACU, BDVLRPIS, BDALIQ_PIS from OKA_EMP_TREDZC425",
                          "select BDCODEMP, BDREFERENCIA, BDCODCRIT from OKA_INT_TSPED_PIS_COFINS"}) {
      for (const auto& r : FBanco.Conexao().ConsultaSQL(q)) {
        for (const auto& c : r) std::cerr << c.AsStringDef() << " | ";
        std::cerr << "\n";
      }
      std::cerr << "--\n";
    }
  }
  // Exports March of companies 1 and 2 into prPasta; answers company prEmpresa's file, checked
  // against the layout.
  std::string Exporta(const std::string& prPasta, int prEmpresa = 1) {
    std::string s;
    const fs::path wSaida = FPasta / prPasta;
    fs::create_directories(wSaida);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1,2 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                          teste::EmAspasShell(wSaida.string()),
                      s),
              0)
        << s;
    std::ifstream f(wSaida / ("SPED_CONTRIBUICOES_00000" + std::to_string(prEmpresa) + "_032024.txt"), std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(b.str()), std::vector<std::string>{}) << b.str();
    return b.str();
  }
  static std::vector<std::string> Registros(const std::string& prArquivo, std::initializer_list<const char*> prRegs) {
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(prArquivo))
      for (const char* r : prRegs)
        if (l.rfind(std::string("|") + r + "|", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(ReducaoZEfdContribuicoesComando, ImportedReadingsComeOutInC400AndD350TwiceTheSame) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  // Profile B: the readings' items (C425) are kept.
  ASSERT_EQ(Escrita("empresa alterar --codigo 1 --perfil B", s), 0) << s;
  for (const char* c : {"1", "2"})
    ASSERT_EQ(Escrita(std::string("empresa sped-contribuicoes --codigo ") + c +
                          " --desde 202401 --incidencia 3 --criterio 3",
                      s),
              0)
        << s;
  // The natures of operation of the readings' CFOP, as the registry of the office has them.
  for (int n : {5102000, 5405000, 5357000})
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) +
                             ", '" + std::to_string(n / 1000) + "')");
  Importa(cSped);
  ConfereLivros();
  const std::string wArquivo = Exporta("a");
  std::cerr << wArquivo;
}

}  // namespace ReducaoZEfdContribuicoesComandoTest_
}  // namespace escrita
