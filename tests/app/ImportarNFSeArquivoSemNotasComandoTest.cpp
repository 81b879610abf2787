// "escrita importar nfse" over a file in which the company's layout finds no note: a fixed-width
// text of another layout, an XML of another layout, an empty file, a query answer that holds no
// note. Each is refused (the reason and the file on a line, the refusal counted, exit 1), nothing
// is stored, and the good files beside them import as before, once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ImportarNFSeArquivoSemNotasComandoTest_ {

namespace fs = std::filesystem;
using namespace teste;

// An Abrasf query answered without notes, as the municipal web services write it.
constexpr const char* cRespostaSemNotas =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConsultarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
    "<ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo><Mensagem>Nenhuma NFS-e encontrada para os "
    "parâmetros informados.</Mensagem></MensagemRetorno></ListaMensagemRetorno></ConsultarNfseResposta>\n";

// The files of no note for the layout, under prPasta; prTexto and prXML are fixtures of other
// layouts. Two of them hold nothing: an empty file and one of blanks and line ends only.
std::vector<std::string> ArquivosSemNotas(const fs::path& prPasta, const char* prTexto, const char* prXML) {
  fs::create_directories(prPasta);
  const fs::path wTexto = prPasta / "outro-leiaute.txt", wXML = prPasta / "outro-leiaute.xml",
                 wVazio = prPasta / "vazio.xml", wSemNotas = prPasta / "resposta-sem-notas.xml",
                 wBrancos = prPasta / "brancos.xml";
  fs::copy_file(FixtureNFSe(prTexto), wTexto);
  fs::copy_file(FixtureNFSe(prXML), wXML);
  std::ofstream(wVazio, std::ios::binary);
  std::ofstream(wSemNotas, std::ios::binary) << cRespostaSemNotas;
  std::ofstream(wBrancos, std::ios::binary) << "  \r\n\t \n   \r\n";
  return {wTexto.string(), wXML.string(), wVazio.string(), wSemNotas.string(), wBrancos.string()};
}

// The command's run over one file of no note: refused and told, nothing stored.
void ConfereRecusa(TBancoTeste& prBanco, int prEmp, const std::string& prArquivo) {
  SCOPED_TRACE(fs::path(prArquivo).filename().string());
  std::string s;
  EXPECT_EQ(ExecutaEscrita(prBanco, "importar nfse --empresa " + std::to_string(prEmp) + " " + EmAspasShell(prArquivo), s), 1)
      << s;
  // (A layout that tells its refusal in a dialog has the dialog's text before the counts.)
  const size_t i = s.find("Arquivos lidos:");
  const std::string wResumo = i == std::string::npos ? std::string() : s.substr(i, s.find('\n', i) - i);
  EXPECT_NE(wResumo.find("Arquivos lidos: 1; notas importadas: 0; já gravadas: 0;"), std::string::npos) << s;
  EXPECT_EQ(wResumo.find("recusadas: 0"), std::string::npos) << s;
  // A file that holds nothing is told in the run's words as a file without notes of the layout:
  // never as an XML that failed to load in the XML reader's own, nor as another company's file (it
  // names no company).
  if (const fs::path f = fs::path(prArquivo).filename(); f == "vazio.xml" || f == "brancos.xml") {
    EXPECT_EQ(s.find("XML inválido"), std::string::npos) << s;
    EXPECT_EQ(s.find("Erro ao extrair dados"), std::string::npos) << s;
    EXPECT_EQ(s.find("não pertence"), std::string::npos) << s;
    EXPECT_NE(s.find("Nenhuma nota"), std::string::npos) << s;
  }
  EXPECT_EQ(prBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSER").AsInt64Def(), 0);
  EXPECT_EQ(prBanco.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP").AsInt64Def(), 0);
}

class ImportarNFSeArquivoSemNotas : public TPastaTeste {};

// A company of Blumenau is read by the Abrasf layout (its city is in the front end's Abrasf list),
// through the Abrasf family's parser; a company of Salvador by the same layout's own reading. The
// files of no note are refused for both with the reason first; then a folder holding a good note file
// beside the text and the empty file stores the good file's notes, refuses the other two, and a
// second run stores nothing more; company 4 gets the same notes from its own copy.
TEST_F(ImportarNFSeArquivoSemNotas, AnAbrasfCityRefusesAFileWithoutNotesAndKeepsTheGoodOnes) {
  struct TCidade {
    const char* Nome;
    int Municipio;
    const char* UF;
  };
  for (const TCidade& c : {TCidade{"Blumenau", 4202404, "SC"}, TCidade{"Salvador", 2927408, "BA"}}) {
    SCOPED_TRACE(c.Nome);
    const TCasoLeiauteNFSe k{c.Nome, 10, c.Municipio, "", {"abrasf/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0,
                             {}, c.UF};
    TBancoTeste b;
    PreparaEmpresasNFSe(b, k);
    if (HasFatalFailure()) return;
    const fs::path wPasta = FPasta / c.Nome;
    const auto wRuins = ArquivosSemNotas(wPasta / "ruins", "blumenau/notas.txt", "govdigital/notas.xml");
    for (const std::string& a : wRuins) ConfereRecusa(b, 3, a);
    // The Abrasf parser's files refused for holding no note of the layout say so first.
    std::string s;
    EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(wRuins[0]), s), 1) << s;
    // (Salvador's own reading refuses it as an XML that does not load.) The last line tells how
    // to learn each file's layout.
    if (c.Municipio == 4202404) {
      EXPECT_NE(s.find("\nNenhuma nota"), std::string::npos) << s;
      EXPECT_NE(s.find("para saber o leiaute de cada arquivo: \"escrita importar nfse --somente-leitura --identificar "
                       "--empresa 3 ARQUIVOS\".\n"),
                std::string::npos)
          << s;
    }
    ConfereLivrosNFSe(b.Conexao());

    // The good file beside the text file and the empty file.
    const fs::path wMista = wPasta / "mista";
    fs::create_directories(wMista);
    fs::copy_file(FixtureNFSe("abrasf/emitida.xml"), wMista / "a-emitida.xml");
    fs::copy_file(wRuins[0], wMista / "b-outro-leiaute.txt");
    fs::copy_file(wRuins[2], wMista / "c-vazio.xml");
    EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(wMista.string()), s), 1) << s;
    EXPECT_EQ(s.substr(0, s.find("; inconsistentes")), "Arquivos lidos: 3; notas importadas: 3; já gravadas: 0") << s;
    EXPECT_NE(s.find("recusadas: 2\n"), std::string::npos) << s;
    EXPECT_NE(s.find("b-outro-leiaute.txt"), std::string::npos) << s;
    EXPECT_NE(s.find("c-vazio.xml"), std::string::npos) << s;
    const auto wEntradas = LinhasCompletasNFSe(b.Conexao(), 3);
    EXPECT_EQ(wEntradas.empty(), false);
    ConfereLivrosNFSe(b.Conexao());
    // Again: nothing stored twice, nothing changed, the same two files refused.
    EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(wMista.string()), s), 1) << s;
    EXPECT_EQ(s.substr(0, s.find("; inconsistentes")), "Arquivos lidos: 3; notas importadas: 0; já gravadas: 3") << s;
    EXPECT_NE(s.find("recusadas: 2\n"), std::string::npos) << s;
    EXPECT_EQ(LinhasCompletasNFSe(b.Conexao(), 3), wEntradas);
    ConfereLivrosNFSe(b.Conexao());
    // Another company: its own copy of the good file alone gives it the same notes, exit 0.
    const auto wArquivos4 = ArquivosNFSe(k, 4, wPasta / "empresa4");
    EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 4 " + ArgumentosShell(wArquivos4), s), 0) << s;
    EXPECT_EQ(s.substr(0, s.find("; já gravadas")), "Arquivos lidos: 1; notas importadas: 3") << s;
    EXPECT_EQ(LinhasCompletasNFSe(b.Conexao(), 3), wEntradas);
    EXPECT_EQ(EntradasNFSe(b.Conexao(), 4).size(), EntradasNFSe(b.Conexao(), 3).size());
    ConfereLivrosNFSe(b.Conexao());
  }
}

// Every layout the command can take for a company's city (the dispatcher's codes; the cities' own
// layouts of code 21 aside) over the files of no note: each refused, nothing stored.
struct TLeiauteSemNotas {
  int Leiaute;
  const char* Texto;  // a text file of another layout
  const char* XML;    // an XML file of another layout
};

class ImportarNFSeLeiauteSemNotas : public TPastaTeste, public ::testing::WithParamInterface<TLeiauteSemNotas> {};

TEST_P(ImportarNFSeLeiauteSemNotas, EachFileWithoutNotesOfTheLayoutIsRefused) {
  const TLeiauteSemNotas& p = GetParam();
  const TCasoLeiauteNFSe k{"", p.Leiaute, 3509502, "", {}, {}, ""};
  TBancoTeste b;
  PreparaEmpresasNFSe(b, k);
  if (HasFatalFailure()) return;
  for (const std::string& a : ArquivosSemNotas(FPasta, p.Texto, p.XML)) ConfereRecusa(b, 3, a);
  ConfereLivrosNFSe(b.Conexao());
}

std::vector<TLeiauteSemNotas> LeiautesSemNotas() {
  std::vector<TLeiauteSemNotas> w;
  for (int l : {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16, 17, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49, 51, 52, 53, 54, 58, 62, 63, 64, 65, 66, 67, 69})
    w.push_back({l, l == 9 ? "eiss/notas.txt" : "blumenau/notas.txt",
                 l == 16 ? "ginfes/lote.xml" : "govdigital/notas.xml"});
  return w;
}

void PrintTo(const TLeiauteSemNotas& p, std::ostream* o) { *o << "leiaute " << p.Leiaute; }

INSTANTIATE_TEST_SUITE_P(Leiautes, ImportarNFSeLeiauteSemNotas, ::testing::ValuesIn(LeiautesSemNotas()),
                         [](const ::testing::TestParamInfo<TLeiauteSemNotas>& i) {
                           return "Leiaute" + std::to_string(i.param.Leiaute);
                         });

// A folder of a layout's good note file beside the empty file and the file of blanks: the good
// file's notes are stored, the two others refused by name for holding no note (never as another
// company's files), whether the layout's parser reads the run's files at once or its manager reads
// them one by one. Again: nothing stored twice, nothing changed. Company 4 gets the same entries
// from its own copy of the good file alone.
struct TLeiauteComVazios {
  const char* Nome;
  int Leiaute, Municipio;
  const char* UF;
  const char* Arquivo;  // a good file of the layout
};

class ImportarNFSeLeiauteComVazios : public TPastaTeste, public ::testing::WithParamInterface<TLeiauteComVazios> {};

TEST_P(ImportarNFSeLeiauteComVazios, TheGoodFileIsStoredAndTheEmptyOnesAreRefused) {
  const TLeiauteComVazios& p = GetParam();
  const TCasoLeiauteNFSe k{p.Nome, p.Leiaute, p.Municipio, "", {p.Arquivo}, {}, "", "", tnfse_Desconhecido, 0, {}, p.UF};
  TBancoTeste b;
  PreparaEmpresasNFSe(b, k);
  if (HasFatalFailure()) return;
  const auto wRuins = ArquivosSemNotas(FPasta / "ruins", "blumenau/notas.txt", "govdigital/notas.xml");
  const fs::path wPasta = FPasta / "mista";
  fs::create_directories(wPasta);
  fs::copy_file(FixtureNFSe(p.Arquivo), wPasta / ("a-" + fs::path(p.Arquivo).filename().string()));
  fs::copy_file(wRuins[2], wPasta / "b-vazio.xml");
  fs::copy_file(wRuins[4], wPasta / "c-brancos.xml");
  auto Confere = [&](const std::string& s) {
    EXPECT_NE(s.find("recusadas: 2"), std::string::npos) << s;
    // (The run's words, or a parser's for the files of its run.)
    for (const char* a : {"b-vazio.xml", "c-brancos.xml"}) {
      const size_t i = s.find(std::string("/mista/") + a);
      ASSERT_NE(i, std::string::npos) << a << "\n" << s;
      const size_t wInicio = s.rfind('\n', i) + 1;
      EXPECT_EQ(s.substr(wInicio, s.find('\n', i) - wInicio).rfind("Nenhuma nota", 0), 0u) << a << "\n" << s;
    }
    EXPECT_EQ(s.find("não pertence"), std::string::npos) << s;
  };
  std::string s;
  EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(wPasta.string()), s), 1) << s;
  Confere(s);
  EXPECT_EQ(s.find("notas importadas: 0"), std::string::npos) << s;
  const auto wEntradas = LinhasCompletasNFSe(b.Conexao(), 3);
  EXPECT_FALSE(wEntradas.empty());
  ConfereLivrosNFSe(b.Conexao());
  EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(wPasta.string()), s), 1) << s;
  Confere(s);
  EXPECT_NE(s.find("notas importadas: 0"), std::string::npos) << s;
  EXPECT_EQ(LinhasCompletasNFSe(b.Conexao(), 3), wEntradas);
  ConfereLivrosNFSe(b.Conexao());
  EXPECT_EQ(ExecutaEscrita(b, "importar nfse --empresa 4 " + ArgumentosShell(ArquivosNFSe(k, 4, FPasta / "empresa4")), s),
            0)
      << s;
  EXPECT_EQ(EntradasNFSe(b.Conexao(), 4), EntradasNFSe(b.Conexao(), 3));
  EXPECT_EQ(LinhasCompletasNFSe(b.Conexao(), 3), wEntradas);
  ConfereLivrosNFSe(b.Conexao());
}

void PrintTo(const TLeiauteComVazios& p, std::ostream* o) { *o << p.Nome; }

INSTANTIATE_TEST_SUITE_P(Leiautes, ImportarNFSeLeiauteComVazios,
                         ::testing::Values(TLeiauteComVazios{"Ginfes", 4, 3518701, "SP", "ginfes/emitida.xml"},
                                           TLeiauteComVazios{"Cecam", 30, 3513009, "SP", "cecam/notas.xml"},
                                           TLeiauteComVazios{"SimplISS", 17, 4203907, "SC",
                                                             "simpliss-leitor/numeros-longos.txt"},
                                           TLeiauteComVazios{"Nacional", 62, 3509502, "SP",
                                                             "nacional/numero-longo-1.xml"}),
                         [](const ::testing::TestParamInfo<TLeiauteComVazios>& i) { return std::string(i.param.Nome); });

}  // namespace ImportarNFSeArquivoSemNotasComandoTest_
}  // namespace escrita
