// A note and its cancellation in the files of one run: the note's file and, after it, the file that
// cancels it (its cancelled version, the national layout's cancellation event, or the city's
// cancellation record), and the two in the other order, by "escrita importar nfse" as a process and
// by the layout's manager through the review. The run stores the note once, cancelled (situation
// 2, at the cancellation's date, its values zeroed only with the general parameter), as a later run
// cancels it when it was stored before; a second run changes nothing; the other company gets the
// same; the ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeCancelamentoMesmaCorridaComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

struct TCasoMesmaCorrida {
  const char* Nome;
  TCasoLeiauteNFSe Leiaute;          // the companies' city and layout, the run's files in order
  std::vector<std::string> Depois;   // the stored entries after the run
  TCaminhoNFSe Caminho = TCaminhoNFSe::Comando;
  bool Zera = false;                 // the general parameter that zeroes cancelled notes
  // The command's exit code with the cancellation first: the note's own file then brings a note
  // the run has already, told repeated and counted as stored, as any note read twice in a run (on
  // the first run; run again, the note is told once as stored).
  int RetornoInvertida = 0;
};

class ImportarNFSeCancelamentoMesmaCorrida : public TPastaTeste,
                                             public ::testing::WithParamInterface<TCasoMesmaCorrida> {};

TEST_P(ImportarNFSeCancelamentoMesmaCorrida, TheNoteOfTheRunIsStoredCancelledOnce) {
  const TCasoMesmaCorrida& k = GetParam();
  for (bool wInvertida : {false, true}) {
    SCOPED_TRACE(wInvertida ? "cancellation first" : "note first");
    TCasoLeiauteNFSe wLeiaute = k.Leiaute;
    if (wInvertida) {
      wLeiaute.Arquivos = {k.Leiaute.Arquivos.rbegin(), k.Leiaute.Arquivos.rend()};
      wLeiaute.Retorno = k.RetornoInvertida;
    }
    TBancoTeste wBanco;
    PreparaEmpresasNFSe(wBanco, wLeiaute);
    TConexaoBanco& C = wBanco.Conexao();
    if (k.Zera) C.ExecSQL("update or insert into TPARGER (BDCODIGO, BDZERANFCANCELADA) values (1, 'TRUE') matching (BDCODIGO)");
    const fs::path wPasta = FPasta / (wInvertida ? "invertida" : "direta");
    const auto wArquivos3 = ArquivosNFSe(wLeiaute, 3, wPasta / "3");
    const int wRetorno = wLeiaute.Retorno;
    for (int wVez = 1; wVez <= 2; ++wVez) {
      // Run again, the note met twice is told once, as stored already: nothing refused.
      wLeiaute.Retorno = wVez == 1 ? wRetorno : k.Leiaute.Retorno;
      const std::string s = ImportaNFSe(wBanco, wLeiaute, k.Caminho, 3, wArquivos3);
      EXPECT_EQ(s.find("Registro duplicado"), std::string::npos) << s;
      EXPECT_EQ(SituacoesNFSe(C, 3), k.Depois) << "run " << wVez << "\n" << s;
      ConfereLivrosNFSe(C);
    }
    wLeiaute.Retorno = wRetorno;
    const auto wEmpresa3 = LinhasCompletasNFSe(C, 3);
    const std::string s = ImportaNFSe(wBanco, wLeiaute, k.Caminho, 4, ArquivosNFSe(wLeiaute, 4, wPasta / "4"));
    EXPECT_EQ(SituacoesNFSe(C, 4), k.Depois) << s;
    EXPECT_EQ(LinhasCompletasNFSe(C, 3), wEmpresa3);
    ConfereLivrosNFSe(C);
  }
}

const TCasoLeiauteNFSe cAbrasf{"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml", "abrasf/cancelada-depois.xml"},
                               {}, "", "", tnfse_Desconhecido, 0, {}, "SC"};
const TCasoLeiauteNFSe cNacional{"Nacional", 62, 3509502, "", {"nacional/emitida.xml", "nacional/evento-cancelamento.xml"},
                                 {}, "", "", tnfse_Desconhecido, 0, {}, "SP"};
const TCasoLeiauteNFSe cIPM{"IPM", 6, 4204202, "", {"ipm/emitida.xml", "ipm/emitida-cancelada.xml"},
                            {}, "", "TImportacaoISSIPMDBMgr", tnfse_Desconhecido, 0, {}, "SC"};

// Cecam's notes and the city's cancellation of note 7 (its number and validation key, no date of
// its own: cancelled at the note's issue date; a cancellation, not a note of its own).
const TCasoLeiauteNFSe cCecam{"Cecam", 30, 3513009, "", {"cecam/notas.xml", "cecam/cancelamento-nota7.xml"},
                              {}, "", "TImportacaoNFSeCecamDBMgr"};
const std::vector<std::string> cCecamMantida{"7|0|12.345.678/0001-95|1500.00|2|05/03/2024|1500.00|0",
                                             "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"};
const std::vector<std::string> cCecamZerada{"7|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0",
                                            "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"};

const TCasoMesmaCorrida cCasos[] = {
    // 101 is cancelled by the second file; 102 and 103 come cancelled in the first.
    {"AbrasfOwnReading",
     cAbrasf,
     {"101|0|12.345.678/0001-95|1000.00|2|12/03/2024|1000.00|0", "102|0|12.345.678/0001-95|500.00|2|06/03/2024|500.00|0",
      "103|0|12.345.678/0001-95|800.00|2|10/03/2024|800.00|0"},
     TCaminhoNFSe::Comando,
     false,
     0},
    {"AbrasfOwnReadingZeroed",
     cAbrasf,
     {"101|0|12.345.678/0001-95|0.00|2|12/03/2024|0.00|0", "102|0|12.345.678/0001-95|0.00|2|06/03/2024|0.00|0",
      "103|0|12.345.678/0001-95|0.00|2|10/03/2024|0.00|0"},
     TCaminhoNFSe::Comando,
     true,
     0},
    {"AbrasfOwnReadingReviewed",
     {"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml", "abrasf/cancelada-depois.xml"}, {}, "",
      "TImportacaoNFSeAbrasfDBMgr", tnfse_Desconhecido, 0, {}, "SC"},
     {"101|0|12.345.678/0001-95|1000.00|2|12/03/2024|1000.00|0", "102|0|12.345.678/0001-95|500.00|2|06/03/2024|500.00|0",
      "103|0|12.345.678/0001-95|800.00|2|10/03/2024|800.00|0"},
     TCaminhoNFSe::Gerente},
    // The national layout's cancellation event, applied to the note of the run by its access key.
    {"NationalEvent", cNacional, {"101|0|12.345.678/0001-95|1000.00|2|20/03/2024|1000.00|0"}},
    // The IPM XML note with two items and two installments, then its cancelled copy (no date of its
    // own: cancelled at its issue date); its installments go with the cancellation.
    {"IPMXml", cIPM, {"101|0|12.345.678/0001-95|900.00|2|05/03/2024|900.00|0"}},
    {"IPMXmlZeroed", cIPM, {"101|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0"}, TCaminhoNFSe::Comando, true},
    {"IPMXmlReviewed", cIPM, {"101|0|12.345.678/0001-95|900.00|2|05/03/2024|900.00|0"}, TCaminhoNFSe::Gerente},
    {"IPMXmlZeroedReviewed", cIPM, {"101|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0"}, TCaminhoNFSe::Gerente, true},
    {"CecamCancellation", cCecam, cCecamMantida, TCaminhoNFSe::Comando, false, 0},
    {"CecamCancellationZeroed", cCecam, cCecamZerada, TCaminhoNFSe::Comando, true, 0},
    {"CecamCancellationReviewed", cCecam, cCecamMantida, TCaminhoNFSe::Gerente, false, 0},
    {"CecamCancellationZeroedReviewed", cCecam, cCecamZerada, TCaminhoNFSe::Gerente, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Casos, ImportarNFSeCancelamentoMesmaCorrida, ::testing::ValuesIn(cCasos),
                         [](const auto& i) { return std::string(i.param.Nome); });

}  // namespace ImportarNFSeCancelamentoMesmaCorridaComandoTest_
}  // namespace escrita
