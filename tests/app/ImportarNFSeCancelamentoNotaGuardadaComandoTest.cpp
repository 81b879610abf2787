// A note the company already has, coming back cancelled: the Abrasf file of the note in its
// cancelled version (the layout's own reading), the IPM XML note with its two installments in its
// cancelled version (the parser's road), the national layout's cancellation event and the city's
// cancellation record of Cecam (the note's number and validation key, no date). Imported by
// "escrita importar nfse" as a process or by the layout's manager through the review; and files of
// two layouts recognised in one pass, where the manager of the layout read second works on the
// objects of the first, by the command and by the import screen's review. The stored
// entry itself becomes cancelled (situation 2): its installments go; its values stay with the
// zeroing option off and are zeroed with it on; no second entry, no duplicated row at the
// confirmation; a second run changes nothing; the other company keeps its entries; the ledger and
// orphan checks after every run. A cancellation of a note the company does not have is told and
// changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeCancelamentoNotaGuardadaComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

struct TCasoCancelamento {
  const char* Nome;
  TCasoLeiauteNFSe Leiaute;           // the companies' city and layout, the first file the note
  std::vector<const char*> Cancela;   // the files of the second run
  std::vector<std::string> Antes;     // the stored entries after the first run
  std::vector<std::string> Depois;    // and after the cancelling run
  bool Zera = false;                  // the general parameter that zeroes cancelled notes
  TCaminhoNFSe Caminho = TCaminhoNFSe::Comando;
};

class ImportarNFSeCancelamentoNotaGuardada : public teste::TPastaTeste,
                                             public ::testing::WithParamInterface<TCasoCancelamento> {};
class ImportarNFSeCancelamentoNotaGuardadaSemNota : public teste::TPastaTeste {};

TEST_P(ImportarNFSeCancelamentoNotaGuardada, TheStoredEntryIsCancelledOnceAndNothingIsDoubled) {
  const TCasoCancelamento& k = GetParam();
  TBancoTeste wBanco;
  PreparaEmpresasNFSe(wBanco, k.Leiaute);
  TConexaoBanco& C = wBanco.Conexao();
  if (k.Zera) {
    C.ExecSQL("update or insert into TPARGER (BDCODIGO, BDZERANFCANCELADA) values (1, 'TRUE') matching (BDCODIGO)");
    ASSERT_EQ(C.ValorSQL("select count(*) from TPARGER where BDZERANFCANCELADA = 'TRUE'").AsInt64Def(), 1);
  }
  TCasoLeiauteNFSe wCancela = k.Leiaute;
  wCancela.Arquivos = k.Cancela;
  for (int wEmp : {3, 4}) {
    const std::string s = ImportaNFSe(wBanco, k.Leiaute, k.Caminho, wEmp,
                                      ArquivosNFSe(k.Leiaute, wEmp, FPasta / ("a" + std::to_string(wEmp))));
    ASSERT_EQ(SituacoesNFSe(C, wEmp), k.Antes) << s;
  }
  ConfereLivrosNFSe(C);
  const auto wOutra = LinhasCompletasNFSe(C, 4);
  const auto wArquivos = ArquivosNFSe(wCancela, 3, FPasta / "c3");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    const std::string s = ImportaNFSe(wBanco, wCancela, k.Caminho, 3, wArquivos);
    EXPECT_EQ(s.find("Registro duplicado"), std::string::npos) << s;
    EXPECT_EQ(SituacoesNFSe(C, 3), k.Depois) << "run " << wVez << "\n" << s;
    EXPECT_EQ(LinhasCompletasNFSe(C, 4), wOutra) << "run " << wVez;
    ConfereLivrosNFSe(C);
  }
}

const TCasoLeiauteNFSe cCecam{"Cecam", 30, 3513009, "", {"cecam/notas.xml"}, {}, "", "TImportacaoNFSeCecamDBMgr"};
const std::vector<std::string> cCecamAntes{"7|0|12.345.678/0001-95|1500.00|0|-|1500.00|0",
                                           "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"};

// IPM's issued note with its two installments and the national layout's issued note, recognised
// file by file (by number, then by key: the national note is stored first).
const TCasoLeiauteNFSe cReconhecimento{"reconhecimento", 0, 4204202, "", {"ipm/emitida.xml", "varios-arquivos/c-nacional-emitida.xml"},
                                       {}, "", "", tnfse_Desconhecido, 0, {}, "SC"};
const std::vector<std::string> cReconhecimentoAntes{"101|0|78.787.878/0001-06|1000.00|0|-|1000.00|0",
                                                    "101|0|12.345.678/0001-95|900.00|0|-|900.00|2"};

const TCasoCancelamento cCasos[] = {
    {"AbrasfOwnReading",
     {"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0, {}, "SC"},
     {"abrasf/cancelada-depois.xml"},
     {"101|0|12.345.678/0001-95|1000.00|0|-|1000.00|0", "102|0|12.345.678/0001-95|500.00|2|06/03/2024|500.00|0",
      "103|0|12.345.678/0001-95|800.00|2|10/03/2024|800.00|0"},
     {"101|0|12.345.678/0001-95|1000.00|2|12/03/2024|1000.00|0", "102|0|12.345.678/0001-95|500.00|2|06/03/2024|500.00|0",
      "103|0|12.345.678/0001-95|800.00|2|10/03/2024|800.00|0"}},
    // Notes numbered beyond 32 bits (15 digits, the year and a sequence): only the cancelled one,
    // found by its whole number, changes.
    {"AbrasfOwnReadingLongNumbers",
     {"Abrasf", 10, 4205407, "", {"abrasf/numeros-longos.xml"}, {}, "", "", tnfse_Desconhecido, 0, {}, "SC"},
     {"abrasf/numeros-longos-cancelada.xml"},
     {"101|0|12.345.678/0001-95|300.00|0|-|300.00|0", "202400000000123|0|12.345.678/0001-95|1000.00|0|-|1000.00|0",
      "202400000000124|0|12.345.678/0001-95|500.00|0|-|500.00|0", "2147483648|0|12.345.678/0001-95|400.00|0|-|400.00|0"},
     {"101|0|12.345.678/0001-95|300.00|0|-|300.00|0", "202400000000123|0|12.345.678/0001-95|1000.00|2|12/03/2024|1000.00|0",
      "202400000000124|0|12.345.678/0001-95|500.00|0|-|500.00|0", "2147483648|0|12.345.678/0001-95|400.00|0|-|400.00|0"}},
    {"NationalEvent",
     {"Nacional", 62, 3509502, "", {"nacional/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0, {}, "SP"},
     {"nacional/evento-cancelamento.xml"},
     {"101|0|12.345.678/0001-95|1000.00|0|-|1000.00|0"},
     {"101|0|12.345.678/0001-95|1000.00|2|20/03/2024|1000.00|0"}},
    // The installments of the stored note go with its cancellation; its values stay.
    {"IPMNoteWithInstallments",
     {"IPM", 6, 4204202, "", {"ipm/emitida.xml"}, {}, "", "TImportacaoISSIPMDBMgr", tnfse_Desconhecido, 0, {}, "SC"},
     {"ipm/emitida-cancelada.xml"},
     {"101|0|12.345.678/0001-95|900.00|0|-|900.00|2"},
     {"101|0|12.345.678/0001-95|900.00|2|05/03/2024|900.00|0"}},
    // The same through the layout's manager and its review.
    {"IPMNoteWithInstallmentsReviewed",
     {"IPM", 6, 4204202, "", {"ipm/emitida.xml"}, {}, "", "TImportacaoISSIPMDBMgr", tnfse_Desconhecido, 0, {}, "SC"},
     {"ipm/emitida-cancelada.xml"},
     {"101|0|12.345.678/0001-95|900.00|0|-|900.00|2"},
     {"101|0|12.345.678/0001-95|900.00|2|05/03/2024|900.00|0"},
     false,
     TCaminhoNFSe::Gerente},
    // With the zeroing option on, the stored note's values and its item's go too.
    {"IPMNoteZeroed",
     {"IPM", 6, 4204202, "", {"ipm/emitida.xml"}, {}, "", "TImportacaoISSIPMDBMgr", tnfse_Desconhecido, 0, {}, "SC"},
     {"ipm/emitida-cancelada.xml"},
     {"101|0|12.345.678/0001-95|900.00|0|-|900.00|2"},
     {"101|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0"},
     true},
    {"IPMNoteZeroedReviewed",
     {"IPM", 6, 4204202, "", {"ipm/emitida.xml"}, {}, "", "TImportacaoISSIPMDBMgr", tnfse_Desconhecido, 0, {}, "SC"},
     {"ipm/emitida-cancelada.xml"},
     {"101|0|12.345.678/0001-95|900.00|0|-|900.00|2"},
     {"101|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0"},
     true,
     TCaminhoNFSe::Gerente},
    {"AbrasfOwnReadingZeroed",
     {"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0, {}, "SC"},
     {"abrasf/cancelada-depois.xml"},
     {"101|0|12.345.678/0001-95|1000.00|0|-|1000.00|0", "102|0|12.345.678/0001-95|0.00|2|06/03/2024|0.00|0",
      "103|0|12.345.678/0001-95|0.00|2|10/03/2024|0.00|0"},
     {"101|0|12.345.678/0001-95|0.00|2|12/03/2024|0.00|0", "102|0|12.345.678/0001-95|0.00|2|06/03/2024|0.00|0",
      "103|0|12.345.678/0001-95|0.00|2|10/03/2024|0.00|0"},
     true},
    // The Abrasf notes through the parser's road (the shared road), confirmed without a screen (102's
    // status 2 is its cancellation, by either road; the parser gives its cancelled notes without
    // values; 103 and 101 are cancelled at the dates of their cancellations, not at their issue dates).
    {"AbrasfSharedRoad",
     {"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml"}, {}, "", "", tnfse_Abrasf, 0, {}, "SC"},
     {"abrasf/cancelada-depois.xml"},
     {"101|0|12.345.678/0001-95|1000.00|0|-|1000.00|0", "102|0|12.345.678/0001-95|0.00|2|06/03/2024|0.00|0",
      "103|0|12.345.678/0001-95|0.00|2|10/03/2024|0.00|0"},
     {"101|0|12.345.678/0001-95|1000.00|2|12/03/2024|1000.00|0", "102|0|12.345.678/0001-95|0.00|2|06/03/2024|0.00|0",
      "103|0|12.345.678/0001-95|0.00|2|10/03/2024|0.00|0"},
     false,
     TCaminhoNFSe::Automatico},
    {"NationalEventZeroed",
     {"Nacional", 62, 3509502, "", {"nacional/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0, {}, "SP"},
     {"nacional/evento-cancelamento.xml"},
     {"101|0|12.345.678/0001-95|1000.00|0|-|1000.00|0"},
     {"101|0|12.345.678/0001-95|0.00|2|20/03/2024|0.00|0"},
     true},
    // The city's cancellation record of Cecam, in a later run than its note: the stored note 7 (found
    // by its number and validation key) is cancelled at its issue date; note 8 stays.
    {"CecamCancellation",
     cCecam,
     {"cecam/cancelamento-nota7.xml"},
     cCecamAntes,
     {"7|0|12.345.678/0001-95|1500.00|2|05/03/2024|1500.00|0", "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"}},
    {"CecamCancellationZeroed",
     cCecam,
     {"cecam/cancelamento-nota7.xml"},
     cCecamAntes,
     {"7|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0", "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"},
     true},
    {"CecamCancellationReviewed",
     cCecam,
     {"cecam/cancelamento-nota7.xml"},
     cCecamAntes,
     {"7|0|12.345.678/0001-95|1500.00|2|05/03/2024|1500.00|0", "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"},
     false,
     TCaminhoNFSe::Gerente},
    // Files of two layouts recognised in one pass (a city whose link names no layout): the layout
    // read second (IPM, after the national layout) works on the first one's objects, and the stored
    // notes it cancels are confirmed with the pass, alone or with the first layout's, by the command
    // and by the import screen's review.
    {"RecognisedPassSecondLayoutCancels",
     cReconhecimento,
     {"varios-arquivos/c-nacional-emitida.xml", "ipm/emitida-cancelada.xml"},
     cReconhecimentoAntes,
     {"101|0|78.787.878/0001-06|1000.00|0|-|1000.00|0", "101|0|12.345.678/0001-95|900.00|2|05/03/2024|900.00|0"}},
    {"RecognisedPassSecondLayoutCancelsOnTheScreen",
     cReconhecimento,
     {"varios-arquivos/c-nacional-emitida.xml", "ipm/emitida-cancelada.xml"},
     cReconhecimentoAntes,
     {"101|0|78.787.878/0001-06|1000.00|0|-|1000.00|0", "101|0|12.345.678/0001-95|900.00|2|05/03/2024|900.00|0"},
     false,
     TCaminhoNFSe::Tela},
    {"RecognisedPassBothLayoutsCancel",
     cReconhecimento,
     {"ipm/emitida-cancelada.xml", "varios-arquivos/d-nacional-evento.xml"},
     cReconhecimentoAntes,
     {"101|0|78.787.878/0001-06|1000.00|2|20/03/2024|1000.00|0", "101|0|12.345.678/0001-95|900.00|2|05/03/2024|900.00|0"}},
    {"RecognisedPassBothLayoutsCancelOnTheScreen",
     cReconhecimento,
     {"ipm/emitida-cancelada.xml", "varios-arquivos/d-nacional-evento.xml"},
     cReconhecimentoAntes,
     {"101|0|78.787.878/0001-06|1000.00|2|20/03/2024|1000.00|0", "101|0|12.345.678/0001-95|900.00|2|05/03/2024|900.00|0"},
     false,
     TCaminhoNFSe::Tela},
};

INSTANTIATE_TEST_SUITE_P(Casos, ImportarNFSeCancelamentoNotaGuardada, ::testing::ValuesIn(cCasos),
                         [](const auto& i) { return std::string(i.param.Nome); });

// A cancellation of a note the company does not have (Cecam's record of note 99, the national
// layout's event for a key never imported), by the command and through the manager's review: told
// with its note, nothing stored or changed, again the same.
TEST_F(ImportarNFSeCancelamentoNotaGuardadaSemNota, IsToldAndChangesNothing) {
  struct TCaso {
    TCasoLeiauteNFSe Leiaute;  // the note's file first
    const char* Cancela;
    const char* Aviso;
    TCaminhoNFSe Caminho;
  };
  const TCaso wCasos[] = {
      {cCecam, "cecam/cancelamento-sem-nota.xml",
       "Nota não localizada para o cancelamento: nota número 99, chave 'ZZ', não gravada nesta empresa; nada foi cancelado.",
       TCaminhoNFSe::Comando},
      {cCecam, "cecam/cancelamento-sem-nota.xml",
       "Nota não localizada para o cancelamento: nota número 99, chave 'ZZ', não gravada nesta empresa; nada foi cancelado.",
       TCaminhoNFSe::Gerente},
      {{"Nacional", 62, 3509502, "", {"nacional/tomada.xml"}, {}, "", "", tnfse_Desconhecido, 0, {}, "SP"},
       "nacional/evento-cancelamento.xml",
       "evento de cancelamento chave '35503081211222333000181000000000010124030000101015': Nota com chave NFS-e não "
       "localizada.",
       TCaminhoNFSe::Comando},
  };
  for (const TCaso& k : wCasos) {
    SCOPED_TRACE(std::string(k.Leiaute.Nome) + " by the " + NomeCaminhoNFSe(k.Caminho));
    TBancoTeste wBanco;
    PreparaEmpresasNFSe(wBanco, k.Leiaute);
    TConexaoBanco& C = wBanco.Conexao();
    ImportaNFSe(wBanco, k.Leiaute, k.Caminho, 3, ArquivosNFSe(k.Leiaute, 3, FPasta));
    const auto wAntes = LinhasCompletasNFSe(C, 3);
    ASSERT_FALSE(wAntes.empty());
    TCasoLeiauteNFSe wCancela = k.Leiaute;
    wCancela.Arquivos = {k.Cancela};
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::string s = ImportaNFSe(wBanco, wCancela, k.Caminho, 3, ArquivosNFSe(wCancela, 3, FPasta));
      EXPECT_NE(s.find(k.Aviso), std::string::npos) << "run " << wVez << "\n" << s;
      EXPECT_EQ(LinhasCompletasNFSe(C, 3), wAntes) << "run " << wVez;
      ConfereLivrosNFSe(C);
    }
  }
}

}  // namespace ImportarNFSeCancelamentoNotaGuardadaComandoTest_
}  // namespace escrita
