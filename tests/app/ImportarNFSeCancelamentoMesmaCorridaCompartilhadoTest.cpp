// A note and its cancelled version in the files of one run, read by the Abrasf parser and written by
// the shared road, confirmed without a screen, in both file orders. Either order stores the note
// once, cancelled at the cancellation's date, its values zeroed only with the general parameter (as
// when the note was stored before, and as the layout's own reading does); a second run changes
// nothing; the other company gets the same; the ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeCancelamentoMesmaCorridaCompartilhadoTest_ {

namespace fs = std::filesystem;
using namespace teste;

struct TCasoCompartilhado {
  const char* Nome;
  bool Zera;                        // the general parameter that zeroes cancelled notes
  std::vector<std::string> Depois;  // the stored entries after the run
};

class ImportarNFSeCancelamentoMesmaCorridaCompartilhado : public TPastaTeste,
                                                          public ::testing::WithParamInterface<TCasoCompartilhado> {};

TEST_P(ImportarNFSeCancelamentoMesmaCorridaCompartilhado, EitherFileOrderStoresTheSameCancelledNote) {
  const TCasoCompartilhado& k = GetParam();
  const TCasoLeiauteNFSe cAbrasf{"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml", "abrasf/cancelada-depois.xml"},
                                 {}, "", "", tnfse_Abrasf, 0, {}, "SC"};
  for (bool wInvertida : {false, true}) {
    SCOPED_TRACE(wInvertida ? "cancellation first" : "note first");
    TCasoLeiauteNFSe wLeiaute = cAbrasf;
    if (wInvertida) wLeiaute.Arquivos = {cAbrasf.Arquivos.rbegin(), cAbrasf.Arquivos.rend()};
    TBancoTeste wBanco;
    PreparaEmpresasNFSe(wBanco, wLeiaute);
    TConexaoBanco& C = wBanco.Conexao();
    if (k.Zera) {
      C.ExecSQL("update or insert into TPARGER (BDCODIGO, BDZERANFCANCELADA) values (1, 'TRUE') matching (BDCODIGO)");
    }
    const fs::path wPasta = FPasta / (wInvertida ? "invertida" : "direta");
    const auto wArquivos3 = ArquivosNFSe(wLeiaute, 3, wPasta / "3");
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::string s = ImportaNFSe(wBanco, wLeiaute, TCaminhoNFSe::Automatico, 3, wArquivos3);
      EXPECT_EQ(s.find("Registro duplicado"), std::string::npos) << s;
      EXPECT_EQ(SituacoesNFSe(C, 3), k.Depois) << "run " << wVez << "\n" << s;
      ConfereLivrosNFSe(C);
    }
    const auto wEmpresa3 = LinhasCompletasNFSe(C, 3);
    const std::string s =
        ImportaNFSe(wBanco, wLeiaute, TCaminhoNFSe::Automatico, 4, ArquivosNFSe(wLeiaute, 4, wPasta / "4"));
    EXPECT_EQ(SituacoesNFSe(C, 4), k.Depois) << s;
    EXPECT_EQ(LinhasCompletasNFSe(C, 3), wEmpresa3);
    ConfereLivrosNFSe(C);
  }
}

// 101 is cancelled by the second file; 102 and 103 come cancelled in the first, and the parser gives
// its cancelled notes without values.
const TCasoCompartilhado cCasos[] = {
    {"ValuesKept",
     false,
     {"101|0|12.345.678/0001-95|1000.00|2|12/03/2024|1000.00|0", "102|0|12.345.678/0001-95|0.00|2|06/03/2024|0.00|0",
      "103|0|12.345.678/0001-95|0.00|2|10/03/2024|0.00|0"}},
    {"ValuesZeroed",
     true,
     {"101|0|12.345.678/0001-95|0.00|2|12/03/2024|0.00|0", "102|0|12.345.678/0001-95|0.00|2|06/03/2024|0.00|0",
      "103|0|12.345.678/0001-95|0.00|2|10/03/2024|0.00|0"}},
};

INSTANTIATE_TEST_SUITE_P(Casos, ImportarNFSeCancelamentoMesmaCorridaCompartilhado, ::testing::ValuesIn(cCasos),
                         [](const auto& i) { return std::string(i.param.Nome); });

}  // namespace ImportarNFSeCancelamentoMesmaCorridaCompartilhadoTest_
}  // namespace escrita
