// A note of the run and the city's cancellation of it, a record without a date of its own (Cecam's
// cancellation file: the note's number and validation key), in one run in either order, by
// "escrita importar nfse" and by the layout's manager through the review. The cancellation is
// outside any period (it has no date), so it is not a note of its own: it cancels the entry the run
// wrote for the note as every cancellation does — situation 2 at the cancellation's date (the
// note's when the record has none), its installments deleted, its values zeroed only with the
// general parameter. A second run changes nothing; the other company gets the same; the ledger and
// orphan checks after every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"

namespace escrita {
namespace ImportarNFSeCancelamentoSemDataComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

struct TCasoSemData {
  const char* Nome;
  TCaminhoNFSe Caminho;
  bool Zera;                        // the general parameter that zeroes cancelled notes
  std::vector<std::string> Depois;  // the stored entries after the run (see SituacoesNFSe)
};

class ImportarNFSeCancelamentoSemData : public TPastaTeste, public ::testing::WithParamInterface<TCasoSemData> {};

TEST_P(ImportarNFSeCancelamentoSemData, TheNoteOfTheRunIsStoredCancelled) {
  const TCasoSemData& k = GetParam();
  for (bool wInvertida : {false, true}) {
    SCOPED_TRACE(wInvertida ? "cancellation first" : "note first");
    TCasoLeiauteNFSe wLeiaute{"Cecam", 30, 3513009, "", {"cecam/notas.xml", "cecam/cancelamento-nota7.xml"},
                              {}, "", "TImportacaoNFSeCecamDBMgr"};
    if (wInvertida) wLeiaute.Arquivos = {wLeiaute.Arquivos.rbegin(), wLeiaute.Arquivos.rend()};
    TBancoTeste wBanco;
    PreparaEmpresasNFSe(wBanco, wLeiaute);
    TConexaoBanco& C = wBanco.Conexao();
    if (k.Zera) C.ExecSQL("update or insert into TPARGER (BDCODIGO, BDZERANFCANCELADA) values (1, 'TRUE') matching (BDCODIGO)");
    const fs::path wPasta = FPasta / (wInvertida ? "invertida" : "direta");
    const auto wArquivos3 = ArquivosNFSe(wLeiaute, 3, wPasta / "3");
    for (int wVez = 1; wVez <= 2; ++wVez) {
      const std::string s = ImportaNFSe(wBanco, wLeiaute, k.Caminho, 3, wArquivos3);
      EXPECT_EQ(SituacoesNFSe(C, 3), k.Depois) << "run " << wVez << "\n" << s;
      ConfereLivrosNFSe(C);
    }
    const auto wEmpresa3 = LinhasCompletasNFSe(C, 3);
    const std::string s = ImportaNFSe(wBanco, wLeiaute, k.Caminho, 4, ArquivosNFSe(wLeiaute, 4, wPasta / "4"));
    EXPECT_EQ(SituacoesNFSe(C, 4), k.Depois) << s;
    EXPECT_EQ(LinhasCompletasNFSe(C, 3), wEmpresa3);
    ConfereLivrosNFSe(C);
  }
}

const std::vector<std::string> cMantida{"7|0|12.345.678/0001-95|1500.00|2|05/03/2024|1500.00|0",
                                        "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"};
const std::vector<std::string> cZerada{"7|0|12.345.678/0001-95|0.00|2|05/03/2024|0.00|0",
                                       "8|0|12.345.678/0001-95|200.00|0|-|200.00|0"};

const TCasoSemData cCasos[] = {
    {"Command", TCaminhoNFSe::Comando, false, cMantida},
    {"CommandZeroed", TCaminhoNFSe::Comando, true, cZerada},
    {"Reviewed", TCaminhoNFSe::Gerente, false, cMantida},
    {"ReviewedZeroed", TCaminhoNFSe::Gerente, true, cZerada},
};

INSTANTIATE_TEST_SUITE_P(Casos, ImportarNFSeCancelamentoSemData, ::testing::ValuesIn(cCasos),
                         [](const auto& i) { return std::string(i.param.Nome); });

}  // namespace ImportarNFSeCancelamentoSemDataComandoTest_
}  // namespace escrita
