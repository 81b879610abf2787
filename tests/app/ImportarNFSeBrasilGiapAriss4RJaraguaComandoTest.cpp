// "escrita importar nfse" over the NFS-e Brasil, NFSeGiap, ARISS, 4R Sistemas and Jaraguá do Sul
// files, each for a company whose city is linked to that layout (set up by the command line); the
// Jaraguá do Sul export is reached as its layout is: the company's city links no layout (code 0),
// so that each file's layout is recognised and the city's own layout reads it. One stored service
// entry per note, provided or taken, with its participant, value, ISS and withholdings; a second
// run adds nothing; another company of the same city gets its own entries from its own files; the
// layout's own manager and the automatic importer of its parser store what the command stores,
// column by column; the ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ImportarNFSeBrasilGiapAriss4RJaraguaComandoTest_ {

namespace fs = std::filesystem;
using teste::TCaminhoNFSe;
using teste::TCasoLeiauteNFSe;

class ImportarNFSeLeiautesBase : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

const std::vector<TCasoLeiauteNFSe>& Casos() {
  static const std::vector<TCasoLeiauteNFSe> w = {
      // 10 issued with its deduction, 11 cancelled ("Cancelada") and 12 replaced keep their values, 13
      // to a person with its ISS withheld; 77 taken.
      {"NFS-e Brasil",
       33,
       3509502,
       "",
       {"nfsebrasil/emitida.xml", "nfsebrasil/tomada.xml"},
       {"10|0|12.345.678/0001-95|1200.00|0|50.00|-|15.00|1", "11|0|12.345.678/0001-95|1200.00|2|50.00|-|15.00|1",
        "12|0|12.345.678/0001-95|1200.00|2|50.00|-|15.00|1", "13|0|123.456.789-09|1200.00|0|30.00|30.00|15.00|1",
        "77|1|12.345.678/0001-95|500.00|0|25.00|-|15.00|1"},
       "Arquivos lidos: 2; notas importadas: 5; já gravadas: 0; inconsistentes: 0; recusadas: 0",
       "TImportacaoNFSeBrasilDBMgr",
       tnfse_NFSeBrasil,
       0,
       {{3550308, "São Paulo", 26}, {4208906, "Jaraguá do Sul", 24}}},
      // A company of Santa Catarina, where the notes were rendered (their taker's city named by name):
      // 21 with its ISS withheld, 22 cancelled; 88 taken.
      {"NFSeGiap",
       34,
       4208203,
       "",
       {"nfsegiap/emitida.xml", "nfsegiap/tomada.xml"},
       {"20|0|12.345.678/0001-95|1000.00|0|50.00|-|15.00|1", "21|0|12.345.678/0001-95|1000.00|0|50.00|50.00|15.00|1",
        "22|0|12.345.678/0001-95|1000.00|2|50.00|-|15.00|1", "88|1|12.345.678/0001-95|500.00|0|25.00|-|15.00|1"},
       "Arquivos lidos: 2; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 0",
       "TImportacaoNFSeGiapDBMgr",
       tnfse_NFSeGiap,
       0,
       {{3550308, "São Paulo", 26}, {4208906, "Jaraguá do Sul", 24}},
       "SC"},
      // 31 of status 3 (ISS withheld), 32 of status 2 (cancelled); 99 taken, its provider two levels up.
      {"ARISS",
       36,
       4208203,
       "",
       {"ariss/emitida.xml", "ariss/tomada.xml"},
       {"30|0|12.345.678/0001-95|1000.00|0|50.00|-|15.00|1", "31|0|12.345.678/0001-95|1000.00|0|25.00|25.00|15.00|1",
        "32|0|12.345.678/0001-95|1000.00|2|50.00|-|15.00|1", "99|1|12.345.678/0001-95|500.00|0|25.00|-|15.00|1"},
       "Arquivos lidos: 2; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 0",
       "TImportacaoNFSeARISSDBMgr",
       tnfse_ARISS,
       0,
       {{3550308, "São Paulo", 26}, {4208906, "Jaraguá do Sul", 24}},
       "SC"},
      // Situation 1 is a cancellation in this layout (40); 41 of situation 4 with its withheld ISS, to a
      // person written in a CNPJ field; note 10 taken from two providers, two entries. One of them is
      // the other company of the city: in company 4's files the note names company 4 on both sides,
      // and stays a note it took.
      {"4R Sistemas",
       20,
       3509502,
       "",
       {"4rsistemas/emitida.txt", "4rsistemas/tomada.txt"},
       {"10|1|11.444.777/0001-61|300.00|0|15.00|-|-|1", "10|1|12.345.678/0001-95|500.00|0|25.00|-|-|1",
        "40|0|12.345.678/0001-95|1500.00|2|75.00|-|-|1", "41|0|123.456.789-09|1500.00|0|75.00|30.00|-|1"},
       "Arquivos lidos: 2; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 0",
       "TImportacaoNFSe4RSistemasDBMgr",
       tnfse_4RSistemas,
       0,
       {},
       "SP",
       {"10|1|11.222.333/0001-81|300.00|0|15.00|-|-|1", "10|1|12.345.678/0001-95|500.00|0|25.00|-|-|1",
        "40|0|12.345.678/0001-95|1500.00|2|75.00|-|-|1", "41|0|123.456.789-09|1500.00|0|75.00|30.00|-|1"}},
      // The city's export, recognised for a company whose city links no layout: 60 taken from a
      // provider whose CNPJ is written with 13 digits.
      {"Jaraguá do Sul",
       0,
       4208203,
       "",
       {"jaraguadosul/tomada.csv"},
       {"60|1|01.234.567/0001-95|500.00|0|10.00|-|-|1"},
       "Arquivos lidos: 1; notas importadas: 1; já gravadas: 0; inconsistentes: 0; recusadas: 0",
       "TImportacaoNFSeJaraguaDoSul",
       tnfse_JaraguaDoSul,
       0,
       {{3550308, "São Paulo", 26}, {4208906, "Jaraguá do Sul", 24}},
       "SC"},
  };
  return w;
}

TEST_F(ImportarNFSeLeiautesBase, EachLayoutsFilesGiveOneEntryPerNoteOnceForEachCompany) {
  for (const TCasoLeiauteNFSe& k : Casos()) {
    SCOPED_TRACE(k.Nome);
    teste::ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / "comando");
  }
}

TEST_F(ImportarNFSeLeiautesBase, TheLayoutsManagerAndTheAutomaticImporterStoreWhatTheCommandStores) {
  for (const TCasoLeiauteNFSe& k : Casos()) {
    SCOPED_TRACE(k.Nome);
    const teste::TGravadoCaminhoNFSe c = teste::ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / "comando");
    ASSERT_FALSE(c.Empresa3.empty());
    for (TCaminhoNFSe p : {TCaminhoNFSe::Gerente, TCaminhoNFSe::Automatico}) {
      const teste::TGravadoCaminhoNFSe g = teste::ExecutaCaminhoNFSe(k, p, FPasta / teste::NomeCaminhoNFSe(p));
      EXPECT_EQ(g.Empresa3, c.Empresa3) << teste::NomeCaminhoNFSe(p);
      EXPECT_EQ(g.Empresa4, c.Empresa4) << teste::NomeCaminhoNFSe(p);
    }
  }
}

// A company of Jaraguá do Sul imports the Betha files of its city (the front end's code for the
// city): its own CSV export is not one of them, and is refused with its line, nothing stored; the
// header file of the export is not recognised either, where the city links no layout.
TEST_F(ImportarNFSeLeiautesBase, TheCityExportOutsideItsRoadIsRefusedAndNothingStored) {
  struct TCaso {
    const char* Nome;
    int Municipio;
    const char* UF;
    const char* Arquivo;
    const char* Linha;  // the finding told for the file
  };
  const TCaso cCasos[] = {
      {"company of Jaraguá do Sul", 4208906, "SC", "jaraguadosul/tomada.csv", ""},
      {"header file, recognised per file", 4208203, "SC", "jaraguadosul/emitida.csv",
       "não foi importado: o seu conteúdo não é de nenhum leiaute de NFS-e que a importação reconheça. Vincule o "
       "município da empresa ao leiaute do sistema da cidade com \"escrita empresa nfse --codigo 3 --participante CNPJ "
       "--especie ESPÉCIE --leiaute CÓDIGO --desde AAAAMM\" (\"escrita empresa nfse --help\" lista os códigos)."}};
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    TCasoLeiauteNFSe k{c.Nome, 0, c.Municipio, "", {c.Arquivo}, {}, "", "", tnfse_Desconhecido, 1, {}, c.UF};
    teste::TBancoTeste wBanco;
    teste::PreparaEmpresasNFSe(wBanco, k);
    const std::string s = teste::ImportaNFSe(wBanco, k, TCaminhoNFSe::Comando, 3, teste::ArquivosNFSe(k, 3, FPasta));
    EXPECT_EQ(s.substr(0, s.find('\n')),
              "Arquivos lidos: 1; notas importadas: 0; já gravadas: 0; inconsistentes: 0; recusadas: 1")
        << s;
    if (*c.Linha) {
      EXPECT_NE(s.find(c.Linha), std::string::npos) << s;
    }
    EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSER").AsInt64Def(), 0);
    teste::ConfereLivrosNFSe(wBanco.Conexao());
  }
}

}  // namespace ImportarNFSeBrasilGiapAriss4RJaraguaComandoTest_
}  // namespace escrita
