// "escrita importar nfse" over files of layouts whose readers keyed a note by its number alone and
// told the company's notes by comparisons of their own: the company's taken notes 10 of two
// providers are two entries (the second one no longer replaces the first), a note naming neither
// the company as provider nor as taker is told and counted refused, the company's own note stored;
// twice (nothing stored again), then another company by its own files, the ledger and orphan checks
// after each run; the layout's manager stores what the command stores.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ImportarNFSeChaveNotaComandoTest_ {

namespace fs = std::filesystem;
using teste::TCaminhoNFSe;
using teste::TCasoLeiauteNFSe;

class ImportarNFSeChaveNotaComando : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

const std::vector<TCasoLeiauteNFSe>& Casos() {
  static const std::vector<TCasoLeiauteNFSe> w = {
      // Note 10 taken from two providers (10.228,96 with its ISS and IR withheld; 1.300,00), 11 of
      // the first provider to another company, 20 the company issued.
      {"ISS eNota",
       48,
       3509502,
       "",
       {"iss_enota/dois-prestadores.xml"},
       {"10|1|12.345.678/0001-95|10228.96|0|204.58|204.58|153.43|1", "10|1|45.997.418/0001-53|1300.00|0|39.00|-|-|1",
        "20|0|12.345.678/0001-95|1000.00|0|20.00|-|-|1"},
       "Arquivos lidos: 1; notas importadas: 3; já gravadas: 0; inconsistentes: 3; recusadas: 1",
       "TImportacaoNFSe_ISS_eNOTADBMgr",
       tnfse_Desconhecido,
       1},
      // Note 1 taken from two providers (1.500,00; 10.228,96).
      {"iiSEGISS",
       42,
       3509502,
       "",
       {"iisegiss/dois-prestadores.xml"},
       {"1|1|12.345.678/0001-95|1500.00|0|30.00|-|-|1", "1|1|45.997.418/0001-53|10228.96|0|204.58|-|-|1"},
       "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0",
       "TImportacaoNFSeiiSEGISS",
       tnfse_Desconhecido,
       0},
      // Fixed positions: note 555 taken from a person (500,00 at 5 %) and from a company
      // (10.228,96 at 2 %), the ISS of both withheld by the company.
      {"TIPLAN",
       47,
       3302007,
       "",
       {"tiplan/dois-prestadores.txt"},
       {"000000000000555|1|45.997.418/0001-53|10228.96|0|204.58|204.58|-|1",
        "000000000000555|1|529.982.247-25|500.00|0|25.00|25.00|-|1"},
       "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 1; recusadas: 0",
       "TImportacaoNFSe_ISS_TIPLANDBMgr",
       tnfse_Desconhecido,
       0,
       {},
       "RJ"},
  };
  return w;
}

TEST_F(ImportarNFSeChaveNotaComando, TwoProvidersNotesOfOneNumberAreTwoEntriesAndANoteOfNeitherPartyIsRefused) {
  for (const TCasoLeiauteNFSe& k : Casos()) {
    SCOPED_TRACE(k.Nome);
    const teste::TGravadoCaminhoNFSe c =
        teste::ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / (std::string(k.Nome) + "-comando"));
    ASSERT_FALSE(c.Empresa3.empty());
    const teste::TGravadoCaminhoNFSe g =
        teste::ExecutaCaminhoNFSe(k, TCaminhoNFSe::Gerente, FPasta / (std::string(k.Nome) + "-gerente"));
    EXPECT_EQ(g.Empresa3, c.Empresa3);
    EXPECT_EQ(g.Empresa4, c.Empresa4);
  }
}

}  // namespace ImportarNFSeChaveNotaComandoTest_
}  // namespace escrita
