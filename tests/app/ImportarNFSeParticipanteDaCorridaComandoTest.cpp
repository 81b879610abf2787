// Two notes of one participant new to the registry in ONE run: the first registers it from its own
// data, the second names it poorly (by document alone, without name; without address) and must take
// the participant the first registered, as it does once that run is committed. By the import screen
// (which consults the registry of the months) and by "escrita importar nfse" (unattended), twice
// (nothing stored twice, one participant of that document), then another company; each file in a
// run of its own stores the same rows; the ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"

namespace escrita {
namespace ImportarNFSeParticipanteDaCorridaComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

class ImportarNFSeParticipanteDaCorrida : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

constexpr const char* cParticipante = "45.678.901/0001-75";

// Participants registered with the new party's document.
long long Cadastros(TConexaoBanco& c) {
  return c.ValorSQL(std::string("select count(*) from TTERCEIRO where BDCGCTER = '") + cParticipante + "'").AsInt64Def();
}

// Each file of the case in a run of its own by the road, on a database of its own: company 3's rows
// are prEsperado, one participant of the new party's document; the ledger and orphan checks.
void UmArquivoPorCorrida(const TCasoLeiauteNFSe& k, TCaminhoNFSe prCaminho, const fs::path& prPasta,
                         const std::vector<std::string>& prEsperado) {
  SCOPED_TRACE("one file a run");
  TBancoTeste b;
  PreparaEmpresasNFSe(b, k);
  for (const std::string& a : ArquivosNFSe(k, 3, prPasta)) ImportaNFSe(b, k, prCaminho, 3, {a});
  EXPECT_EQ(LinhasCompletasNFSe(b.Conexao(), 3), prEsperado);
  EXPECT_EQ(Cadastros(b.Conexao()), 1);
  ConfereLivrosNFSe(b.Conexao());
}

// At the import screen, for a company whose city's link leaves the layout to each file: the national
// file (read first) issues 304 to a taker new to the registry, with its address, and registers it;
// the IPM file's taken 512 gives the same party, now its provider, by document alone (the layout
// names no provider), and the screen consults the registry of the months for it: 512 takes the
// party 304 registered (held for the review's commit), not the screen's participant. The screen
// stores what the command stores and what each file in a run of its own stores; again nothing
// changes; another company gets its own.
TEST_F(ImportarNFSeParticipanteDaCorrida, AtTheScreenANoteByDocumentAloneTakesThePartyAnEarlierFileRegistered) {
  TCasoLeiauteNFSe k{"reconhecimento",
                     0,
                     4204202,
                     "",
                     {"nacional/emitida-tomador-com-endereco.xml", "ipm/tomada-prestador-so-documento.xml"},
                     {"304|0|45.678.901/0001-75|400.00|0|10.00|-|-|1", "512|1|45.678.901/0001-75|300.00|0|15.00|15.00|4.50|1"},
                     "Arquivos lidos: 2; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0"};
  k.UF = "SC";
  const TGravadoCaminhoNFSe t = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Tela, FPasta / "tela");
  const TGravadoCaminhoNFSe c = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / "comando");
  EXPECT_EQ(t.Empresa3, c.Empresa3);
  EXPECT_EQ(t.Empresa4, c.Empresa4);
  UmArquivoPorCorrida(k, TCaminhoNFSe::Tela, FPasta, t.Empresa3);
}

// A company whose city's link leaves the layout to each file (each read on its own, one after the
// other): national 304 gives its taker's address and registers it, national 303 of a later file
// issues to the same taker without address, which the company's options do not register from the
// note: 303 takes the participant registered with that document (the run's, held for its commit),
// not the company's default participant. One run stores what each file in a run of its own
// stores; again nothing changes (303 not stored a second time); another company gets its own. By
// the command and at the import screen.
TEST_F(ImportarNFSeParticipanteDaCorrida, ANoteWithoutAddressTakesThePartyAnEarlierFileOfTheRunRegistered) {
  TCasoLeiauteNFSe k{"reconhecimento",
                     0,
                     3509502,
                     "",
                     {"nacional/emitida-tomador-com-endereco.xml", "nacional/emitida-tomador-sem-endereco.xml"},
                     {"303|0|45.678.901/0001-75|300.00|0|7.50|-|-|1", "304|0|45.678.901/0001-75|400.00|0|10.00|-|-|1"},
                     "Arquivos lidos: 2; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0"};
  const TGravadoCaminhoNFSe c = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / "comando");
  UmArquivoPorCorrida(k, TCaminhoNFSe::Comando, FPasta, c.Empresa3);
  // So at the import screen, whose participant serves 303 until the registry answers.
  const TGravadoCaminhoNFSe t = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Tela, FPasta / "tela");
  EXPECT_EQ(t.Empresa3, c.Empresa3);
  EXPECT_EQ(t.Empresa4, c.Empresa4);
}

// A note stored under the company's default participant (its taker, without address, unknown to the
// registry and not registered from the note) is the same note once a later file registered the
// taker: national 303 alone stores it under the default participant; 304's file registers the
// taker; 303's file again is told already stored and stores nothing (one entry of 303, still under
// the default participant). By the command, for company 3 and then company 4 (whose 303 takes the
// taker company 3's run registered, the registry being the office's); the ledger and orphan checks
// after each run.
TEST_F(ImportarNFSeParticipanteDaCorrida, ANoteStoredUnderTheDefaultParticipantIsNotStoredAgainOnceItsPartyIsKnown) {
  const TCasoLeiauteNFSe k{"reconhecimento",
                           0,
                           3509502,
                           "",
                           {"nacional/emitida-tomador-sem-endereco.xml", "nacional/emitida-tomador-com-endereco.xml"},
                           {"303|0|111.444.777-35|300.00|0|7.50|-|-|1", "304|0|45.678.901/0001-75|400.00|0|10.00|-|-|1"},
                           ""};
  TBancoTeste b;
  PreparaEmpresasNFSe(b, k);
  for (int wEmpresa : {3, 4}) {
    SCOPED_TRACE("company " + std::to_string(wEmpresa));
    const auto a = ArquivosNFSe(k, wEmpresa, FPasta / std::to_string(wEmpresa));
    ASSERT_EQ(a.size(), 2u);
    ImportaNFSe(b, k, TCaminhoNFSe::Comando, wEmpresa, {a[0]});
    ConfereLivrosNFSe(b.Conexao());
    ImportaNFSe(b, k, TCaminhoNFSe::Comando, wEmpresa, {a[1]});
    ConfereLivrosNFSe(b.Conexao());
    const std::vector<std::string> wAntes = LinhasCompletasNFSe(b.Conexao(), wEmpresa);
    const std::string s = ImportaNFSe(b, k, TCaminhoNFSe::Comando, wEmpresa, {a[0]});
    EXPECT_NE(s.find("notas importadas: 0; já gravadas: 1;"), std::string::npos) << s;
    std::vector<std::string> wEntradas = EntradasNFSe(b.Conexao(), wEmpresa);
    for (std::string& e : wEntradas) e = StringReplace(e, cCNPJNFSeOutraPontuado, cCNPJNFSePontuado, {rfReplaceAll});
    std::vector<std::string> wEsperado = k.Entradas;
    if (wEmpresa == 4) wEsperado[0] = StringReplace(wEsperado[0], "111.444.777-35", cParticipante, {});
    EXPECT_EQ(wEntradas, wEsperado) << s;
    EXPECT_EQ(LinhasCompletasNFSe(b.Conexao(), wEmpresa), wAntes) << s;
    ConfereLivrosNFSe(b.Conexao());
  }
}

// A company whose city is linked to one layout (all the run's files read into one list of
// participants): a later file of the run names a party an earlier file gave with address, now
// without it. The record keeps what the earlier file gave: both notes take that party (the national
// layout would give a party without address the company's default participant) and it is
// registered with its address. Twice (nothing stored again), then another company; by the command
// and by the layout's manager. IPM: provided 101 with its taker's address, 105 without; national:
// 304 with, 303 without; NFSe Giap: 20 to 22 with, 23 of a later file with the taker's address
// fields left empty.
TEST_F(ImportarNFSeParticipanteDaCorrida, ALaterFileNamingAPartyWithLessDataKeepsWhatAnEarlierFileGave) {
  const struct {
    TCasoLeiauteNFSe Caso;
    const char* Documento;  // the party both files name
    const char* Rua;        // a word of its street, as the first file gives it
    const char* Bairro;
    const char* CEP;
  } cCasos[] = {
      {{"IPM",
        6,
        4204202,
        "",
        {"ipm/emitida.xml", "ipm/emitida-tomador-sem-endereco.xml"},
        {"101|0|12.345.678/0001-95|900.00|0|21.60|12.00|15.00|1", "105|0|12.345.678/0001-95|400.00|0|12.00|12.00|-|1"},
        "Arquivos lidos: 2; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0",
        "TImportacaoISSIPMDBMgr",
        tnfse_Desconhecido,
        0,
        {},
        "SC"},
       "12.345.678/0001-95",
       "Palmeiras",
       "Centro",
       "89801000"},
      {{"nacional",
        62,
        3509502,
        "",
        {"nacional/emitida-tomador-com-endereco.xml", "nacional/emitida-tomador-sem-endereco.xml"},
        {"303|0|45.678.901/0001-75|300.00|0|7.50|-|-|1", "304|0|45.678.901/0001-75|400.00|0|10.00|-|-|1"},
        "Arquivos lidos: 2; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0",
        "TImportacaoNFSeNacionalDBMgr"},
       cParticipante,
       "Paulista",
       "Bela Vista",
       "01310100"},
      {{"NFSeGiap",
        34,
        4208203,
        "",
        {"nfsegiap/emitida.xml", "nfsegiap/emitida-tomador-sem-endereco.xml"},
        {"20|0|12.345.678/0001-95|1000.00|0|50.00|-|15.00|1", "21|0|12.345.678/0001-95|1000.00|0|50.00|50.00|15.00|1",
         "22|0|12.345.678/0001-95|1000.00|2|50.00|-|15.00|1", "23|0|12.345.678/0001-95|1000.00|0|50.00|-|15.00|1"},
        "Arquivos lidos: 2; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 0",
        "TImportacaoNFSeGiapDBMgr",
        tnfse_NFSeGiap,
        0,
        {{3550308, "São Paulo", 26}, {4208906, "Jaraguá do Sul", 24}},
        "SC"},
       "12.345.678/0001-95",
       "Paulista",
       "Bela Vista",
       "01310100"},
  };
  RegistraGerentesLeiauteNFSe();
  for (const auto& e : cCasos) {
    const TCasoLeiauteNFSe& k = e.Caso;
    SCOPED_TRACE(k.Nome);
    const TGravadoCaminhoNFSe c = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / k.Nome / "comando");
    const TGravadoCaminhoNFSe g = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Gerente, FPasta / k.Nome / "gerente");
    EXPECT_EQ(c.Empresa3, g.Empresa3);
    EXPECT_EQ(c.Empresa4, g.Empresa4);
    // The party as registered by each road: its address from the first file.
    for (TCaminhoNFSe wCaminho : {TCaminhoNFSe::Comando, TCaminhoNFSe::Gerente}) {
      SCOPED_TRACE(NomeCaminhoNFSe(wCaminho));
      TBancoTeste b;
      PreparaEmpresasNFSe(b, k);
      ImportaNFSe(b, k, wCaminho, 3, ArquivosNFSe(k, 3, FPasta / k.Nome));
      const auto r = b.Conexao().ConsultaSQL(
          std::string("select BDENDTER, BDBAITER, BDCEPTER from TTERCEIRO where BDCGCTER = '") + e.Documento + "'");
      ASSERT_EQ(r.size(), 1u);
      auto Texto = [](const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); };
      EXPECT_NE(Texto(r[0][0]).find(e.Rua), std::string::npos) << Texto(r[0][0]);
      EXPECT_EQ(Texto(r[0][1]), e.Bairro);
      EXPECT_EQ(SoNumeros(Texto(r[0][2])), e.CEP);
      ConfereLivrosNFSe(b.Conexao());
    }
  }
}

// The city's export (recognised for a company whose city links no layout): taken 61 is of Joinville,
// a city new to the registry given by code and name, which the run registers; taken 62 names the
// same place of service by name alone: it is of the city 61 registered (the run's, held for its
// commit in a command's run), as the layout's manager, which registers the city at once, gives it,
// not of the company's city. Twice, then another company, by the command and by the manager.
TEST_F(ImportarNFSeParticipanteDaCorrida, APlaceOfServiceNamedByNameIsTheCityAnEarlierNoteRegistered) {
  TCasoLeiauteNFSe k{"Jaraguá do Sul",
                     0,
                     4208203,
                     "",
                     {"jaraguadosul/tomadas-local-por-nome.csv"},
                     {"61|1|01.234.567/0001-95|500.00|0|10.00|-|-|1", "62|1|01.234.567/0001-95|500.00|0|10.00|-|-|1"},
                     "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0",
                     "TImportacaoNFSeJaraguaDoSul",
                     tnfse_JaraguaDoSul,
                     0,
                     {{3550308, "São Paulo", 26}, {4208906, "Jaraguá do Sul", 24}},
                     "SC"};
  RegistraGerentesLeiauteNFSe();
  const TGravadoCaminhoNFSe c = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / "comando");
  const TGravadoCaminhoNFSe g = ExecutaCaminhoNFSe(k, TCaminhoNFSe::Gerente, FPasta / "gerente");
  EXPECT_EQ(c.Empresa3, g.Empresa3);
  EXPECT_EQ(c.Empresa4, g.Empresa4);
  // The entries' city (the 21st column of the harness's note line): Joinville, registered under its code.
  std::vector<std::string> wCidades;
  for (const std::string& l : c.Empresa3) {
    if (l.rfind("nota ", 0) != 0) continue;
    size_t i = 5;
    for (int n = 0; n < 20; ++n) i = l.find('|', i) + 1;
    wCidades.push_back(l.substr(i, l.find('|', i) - i));
  }
  EXPECT_EQ(wCidades, (std::vector<std::string>{"4209102", "4209102"}));
}

}  // namespace ImportarNFSeParticipanteDaCorridaComandoTest_
}  // namespace escrita
