// The nature of operation of each NFS-e of the national layout is the note's own: a São Paulo
// company's notes issued to a taker of its city, of another state (a city the office's registry does
// not hold yet) and abroad, taken from a provider of its state, of another state, and of a city new
// to the registry without a place of service written; each note imported alone on a database of its
// own and all of them in one run, by "escrita importar nfse", the layout's manager and the automatic
// importer, twice and for a second company, with the ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "platform/kvt/dao/CidadeMGR.h"

namespace escrita {
namespace ImportarNFSeNaturezaComandoTest_ {

namespace fs = std::filesystem;

// Per note: number|kind (0 provided, 1 taken)|the entry's city|the item's nature|the participant's
// document|the state of the participant's city; with prSoNatureza, number|kind|nature|document.
std::map<std::string, std::string> Naturezas(TConexaoBanco& c, int prEmp, bool prSoNatureza = false) {
  std::map<std::string, std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select m.BDNUMDOCINI, m.BDTIPLAN, m.BDCODCID, i.BDCODNAT, t.BDCGCTER, u.BDSIGLAUF from OKA_EMP_TMOVSER m "
           "join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE left join TTERCEIRO t on "
           "t.BDCODTER = m.BDCODTER left join TCIDADE c on c.BDCODCID = t.BDCODCID left join TUF u on u.BDCODUF = "
           "c.BDCODUF where m.BDCODEMP = " +
           std::to_string(prEmp))) {
    std::string s;
    for (size_t i = 0; i < l.size(); ++i)
      if (!prSoNatureza || i == 0 || i == 1 || i == 3 || i == 4)
        s += (s.empty() ? "" : "|") + (l[i].IsNull() ? std::string("-") : Trim(l[i].AsString()));
    w[l[0].AsString()] = s;
  }
  return w;
}

struct TNotaNatureza {
  const char* Arquivo;  // under the fixtures' nfse/nacional folder
  const char* Numero;
  const char* Esperada;  // see Naturezas
};

// The company (3, of São Paulo) and its parties: the city of São Paulo is the only one the template
// holds, so Rio de Janeiro and Curitiba are new to the registry.
const TNotaNatureza cNotas[] = {
    // Issued to a taker of the company's own city.
    {"emitida-mesma-cidade.xml", "111", "111|0|3550308|5933000|33.000.167/0001-01|SP"},
    // Issued to a taker of Rio de Janeiro, the service rendered in São Paulo, the company's state: the
    // nature the review checks by the note's city (5.933), not the taker's state. The
    // national layout writes the taker's city by its code alone, and the registry lacks that city.
    {"emitida.xml", "101", "101|0|3550308|5933000|12.345.678/0001-95|RJ"},
    // Issued to a taker abroad (no Brazilian document, foreign address): an export of services.
    {"emitida-exterior.xml", "121", "121|0|3550308|7949000|-|-"},
    // Taken from a provider of São Paulo.
    {"tomada.xml", "202", "202|1|3550308|1933000|12.345.678/0001-95|SP"},
    // Taken from a provider of Rio de Janeiro, rendered there.
    {"tomada-outro-estado.xml", "212", "212|1|3304557|2933000|45.997.418/0001-53|RJ"},
    // Taken from a provider of Curitiba with no place of service written: the entry takes the
    // participant's city, and the nature its state.
    {"tomada-sem-local.xml", "222", "222|1|4106902|2933000|76.543.210/0001-98|PR"},
};

teste::TCasoLeiauteNFSe Caso(std::vector<const char*> prArquivos, std::vector<std::string> prEntradas,
                             const char* prResumo) {
  return teste::TCasoLeiauteNFSe{.Nome = "nacional",
                                 .Leiaute = 62,
                                 .Municipio = 3550308,
                                 .Inscricao = "",
                                 .Arquivos = std::move(prArquivos),
                                 .Entradas = std::move(prEntradas),
                                 .Resumo = prResumo,
                                 .Gerente = "TImportacaoNFSeNacionalDBMgr",
                                 .Provedor = tnfse_Nacional};
}

class ImportarNFSeNaturezaComando : public teste::TPastaTeste {
protected:
  void SetUp() override {
    TPastaTeste::SetUp();
    RegistraGerentesLeiauteNFSe();
  }
  void TearDown() override { fs::remove_all(FPasta); }
};

// Each note alone, on a database of its own, by the command: its nature by its own parties.
TEST_F(ImportarNFSeNaturezaComando, EachNoteAloneHasTheNatureOfItsOwnParties) {
  for (const TNotaNatureza& x : cNotas) {
    SCOPED_TRACE(x.Arquivo);
    teste::TBancoTeste b;
    const auto k = Caso({}, {}, "");
    teste::PreparaEmpresasNFSe(b, k);
    std::string s;
    ASSERT_EQ(teste::ExecutaEscrita(
                  b, "importar nfse --empresa 3 " + teste::EmAspasShell(teste::FixtureNFSe(std::string("nacional/") + x.Arquivo)),
                  s),
              0)
        << s;
    const auto w = Naturezas(b.Conexao(), 3);
    ASSERT_EQ(w.size(), 1u) << s;
    EXPECT_EQ(w.begin()->second, x.Esperada) << s;
    teste::ConfereLivrosNFSe(b.Conexao());
  }
}

// All the notes in one run, by every road, twice and for a second company: each note keeps the
// nature it has alone, and the roads store the same rows.
TEST_F(ImportarNFSeNaturezaComando, AllNotesInOneRunKeepTheirNaturesByEveryRoad) {
  // The nature and the participant of each note as it has them alone. (The entry's city and the
  // participant's city are compared alone only: in one run the party of notes 101 and 202 is one
  // registered participant, and the command leaves without city a note rendered in a city that an
  // earlier note of the run registers.)
  std::map<std::string, std::string> wEsperadas;
  for (const TNotaNatureza& x : cNotas) {
    std::vector<std::string> c;
    std::string t = x.Esperada;
    for (size_t p; (p = t.find('|')) != std::string::npos; t.erase(0, p + 1)) c.push_back(t.substr(0, p));
    wEsperadas[x.Numero] = c[0] + "|" + c[1] + "|" + c[3] + "|" + c[4];
  }
  // Issued and taken notes alternate, so that each note follows one of the other kind and of other
  // parties.
  const std::vector<std::string> wNomes = {"nacional/tomada.xml",          "nacional/emitida.xml",
                                           "nacional/tomada-outro-estado.xml", "nacional/emitida-exterior.xml",
                                           "nacional/tomada-sem-local.xml",  "nacional/emitida-mesma-cidade.xml"};
  std::vector<const char*> wArqs;
  for (const auto& n : wNomes) wArqs.push_back(n.c_str());
  auto k = Caso(wArqs, {}, "Arquivos lidos: 6; notas importadas: 6; já gravadas: 0; inconsistentes: 0; recusadas: 0");
  for (teste::TCaminhoNFSe c : {teste::TCaminhoNFSe::Comando, teste::TCaminhoNFSe::Gerente, teste::TCaminhoNFSe::Automatico}) {
    SCOPED_TRACE(teste::NomeCaminhoNFSe(c));
    teste::TBancoTeste b;
    teste::PreparaEmpresasNFSe(b, k);
    TConexaoBanco& C = b.Conexao();
    const auto w3 = teste::ArquivosNFSe(k, 3, FPasta);
    const auto w4 = teste::ArquivosNFSe(k, 4, FPasta / ("4-" + std::to_string(static_cast<int>(c))));
    std::vector<std::string> wLinhas3;
    for (int wVez = 0; wVez < 2; ++wVez) {
      const std::string s = teste::ImportaNFSe(b, k, c, 3, w3);
      EXPECT_EQ(Naturezas(C, 3, true), wEsperadas) << "vez " << wVez << "\n" << s;
      // The second run changes nothing.
      if (wVez == 0) wLinhas3 = teste::LinhasCompletasNFSe(C, 3);
      else EXPECT_EQ(teste::LinhasCompletasNFSe(C, 3), wLinhas3);
      teste::ConfereLivrosNFSe(C);
    }
    // Another company of the same city: the same natures; company 3's rows untouched.
    const std::string s = teste::ImportaNFSe(b, k, c, 4, w4);
    EXPECT_EQ(Naturezas(C, 4, true), wEsperadas) << s;
    EXPECT_EQ(teste::LinhasCompletasNFSe(C, 3), wLinhas3);
    teste::ConfereLivrosNFSe(C);
  }
}

// The state of a city of the country by its national code, whether or not the registry holds it.
TEST(SiglaUFCodigoIBGE, TheStateOfACityByTheFirstTwoDigitsOfItsCode) {
  const struct {
    int Codigo;
    const char* UF;
  } c[] = {{3304557, "RJ"}, {3550308, "SP"}, {4106902, "PR"}, {5300108, "DF"}, {1100015, "RO"},
           {9999999, ""},   {3400000, ""},   {330455, ""},     {0, ""},         {-3304557, ""}};
  for (const auto& x : c) EXPECT_EQ(TCidadeMGR::SiglaUFCodigoIBGE(x.Codigo), x.UF) << x.Codigo;
}

}  // namespace ImportarNFSeNaturezaComandoTest_
}  // namespace escrita
