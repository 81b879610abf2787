// "escrita importar nfse" over the Barueri files of a company of Barueri (set up by the command
// line): the city's text file of issued notes and its XML files of notes issued and taken, in one
// list; one stored service entry per note, with its items, participant, ISS and withholdings; a
// second run adds nothing; another company of the city gets its own entries from its own files and
// leaves the first company's alone; the ledger and orphan checks after each run. Then the Indaiatuba
// files of two forms in one run, and the EGOVERNE XML reports and CSV export in one run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeBarueriComandoTest_ {

namespace fs = std::filesystem;

constexpr const char* cCNPJ = "11222333000181";
constexpr const char* cCNPJOutra = "11444777000161";
constexpr int cBarueri = 3505708;

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/barueri/" + prNome; }

std::string Le(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Coluna(const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2, '.'); }

// Per stored entry, by number: number|kind (0 provided, 1 taken)|participant|note value|situation|
// ISS of the items|ISS withheld|IR withheld|items.
std::vector<std::string> Entradas(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, (select sum(i.BDVLRISSSER) from "
           "OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), r.BDISSRET, r.BDVLRIR, "
           "(select count(*) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE) from "
           "OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER left join OKA_EMP_TMOVSERRET r on "
           "r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           std::to_string(prEmp) + " order by s.BDNUMDOCINI"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : l[2].AsString()) +
                "|" + Coluna(l[3]) + "|" + l[4].AsString() + "|" + Coluna(l[5]) + "|" + Coluna(l[6]) + "|" + Coluna(l[7]) +
                "|" + l[8].AsString());
  return w;
}

void ConfereLivros(TConexaoBanco& c) {
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  const auto o = teste::OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

class ImportarNFSeBarueriComando : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

TEST_F(ImportarNFSeBarueriComando, TextAndXmlFilesGiveOneEntryPerNoteOnceForEachCompany) {
  teste::TBancoTeste wBanco;
  std::string s;
  for (auto [wCodigo, wCNPJ] : {std::pair{3, cCNPJ}, std::pair{4, cCNPJOutra}}) {
    const std::string c = std::to_string(wCodigo);
    ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                    "empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                                        " --uf SP --municipio " + std::to_string(cBarueri),
                                    s),
              0)
        << s;
    ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                    "empresa nfse --codigo " + c +
                                        " --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                                        "--serie A --leiaute 10 --desde 202001",
                                    s),
              0)
        << s;
  }
  TConexaoBanco& C = wBanco.Conexao();
  // Barueri's own layout (code 21 in its city), and the registrations the text files' headers name.
  C.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = 21 where BDCODCID = " + std::to_string(cBarueri));
  C.ExecSQL("update TEMPRESAS set BDIMEMP = '123.456-7' where BDCODEMP = 3");
  C.ExecSQL("update TEMPRESAS set BDIMEMP = '765.432-1' where BDCODEMP = 4");

  // Company 3's files as the fixtures are; company 4's, the same notes naming its own CNPJ and
  // registration.
  std::string wArquivos3, wArquivos4;
  const fs::path wPasta4 = FPasta / "4";
  fs::create_directories(wPasta4);
  for (const char* a : {"emitidas.txt", "emitida.xml", "tomada.xml"}) {
    wArquivos3 += " " + teste::EmAspasShell(Fixture(a));
    const fs::path p = wPasta4 / a;
    std::ofstream(p, std::ios::binary) << StringReplace(StringReplace(Le(Fixture(a)), cCNPJ, cCNPJOutra, {rfReplaceAll}),
                                                        "11234567", "17654321", {rfReplaceAll});
    wArquivos4 += " " + teste::EmAspasShell(p.string());
  }
  // Note 101: three service lines, each with its own ISS withheld, and the "VN" and IR records;
  // 102 cancelled; 103 refused whole (a unit value with a comma); 501 and 505 provided, 502 taken.
  const std::vector<std::string> wEsperadas{
      "000101|0|98.765.432/0001-98|1900.00|0|53.70|53.70|15.00|1", "000102|0|98.765.432/0001-98|0.00|2|0.00|-|-|1",
      "501|0|98.765.432/0001-98|1500.00|0|30.00|-|-|1", "502|1|45.997.418/0001-53|1000.00|0|45.00|-|-|1",
      "505|0|123.456.789-09|200.00|0|4.00|-|-|1"};
  // (Note 103 is left out of the run, nothing of it staged: refused, exit 1.)
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 1) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 3; notas importadas: 5; já gravadas: 0; inconsistentes: 0; recusadas: 1")
      << s;
  EXPECT_NE(s.find("valor unitário: 000000000350,00 - linha 13 (nota 000103) não importada"), std::string::npos) << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);

  // Again: nothing stored twice.
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 1) << s;
  EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);

  // Company 3's text file is not company 4's: its header's registration says so, nothing stored.
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 4 " + teste::EmAspasShell(Fixture("emitidas.txt")), s), 1)
      << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 1; notas importadas: 0; já gravadas: 0; inconsistentes: 0; recusadas: 1")
      << s;
  EXPECT_NE(s.find("Inscrição municipal do arquivo: '1234567'."), std::string::npos) << s;
  EXPECT_TRUE(Entradas(C, 4).empty());
  // Company 4's own files: the same entries; company 3's stay as they were.
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 4" + wArquivos4, s), 1) << s;
  EXPECT_EQ(Entradas(C, 4), wEsperadas);
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);
}

// Indaiatuba: a fixed-column file and a services file of the same run, each in the form of its first
// line; one entry per note, the taken one from its provider; twice nothing doubles.
TEST_F(ImportarNFSeBarueriComando, IndaiatubaFilesOfTwoFormsInOneRun) {
  teste::TBancoTeste wBanco;
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, std::string("empresa criar --codigo 3 --nome Servicos3 --cnpj ") + cCNPJ +
                                              " --uf SP --municipio 3520509",
                                  s),
            0)
      << s;
  ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                  "empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao "
                                  "--especie NFSE --serie A --leiaute 10 --desde 202001",
                                  s),
            0)
      << s;
  TConexaoBanco& C = wBanco.Conexao();
  C.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = 21 where BDCODCID = 3520509");
  C.ExecSQL("update TEMPRESAS set BDIMEMP = '1234567' where BDCODEMP = 3");
  const std::string wPasta = std::string(ESCRITA_FIXTURES_DIR) + "/nfse/indaiatuba/";
  const std::string wArquivos =
      " " + teste::EmAspasShell(wPasta + "fixo.txt") + " " + teste::EmAspasShell(wPasta + "tomados.txt");
  // 101-104 of the fixed-column file (102 cancelled by its blank date, 104 with ISS on a base of 0);
  // 301 provided, 45 taken with its ISS withheld and 46 taken and cancelled, of the services file.
  const std::vector<std::string> wEsperadas{
      "101|0|98.765.432/0001-98|1000.00|0|50.00|-|15.00|1", "102|0|01.234.567/0001-95|800.00|2|0.00|-|15.00|1",
      "103|0|98.765.432/0001-98|500.00|0|20.00|-|15.00|1",  "104|0|123.456.789-09|100.00|0|5.00|-|15.00|1",
      "301|0|98.765.432/0001-98|1000.00|0|20.00|-|-|1",     "45|1|45.997.418/0001-53|1500.00|0|30.00|30.00|-|1",
      "46|1|45.997.418/0001-53|200.00|2|4.00|-|-|1"};
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 2; notas importadas: 7; já gravadas: 0; inconsistentes: 1; recusadas: 0")
      << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 2; notas importadas: 0; já gravadas: 7; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);
}

// EGOVERNE: the XML report and a CSV export in one run, each in the form of its content; the CSV
// notes are the company's issued notes.
TEST_F(ImportarNFSeBarueriComando, EgoverneXmlAndCsvInOneRun) {
  teste::TBancoTeste wBanco;
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, std::string("empresa criar --codigo 3 --nome Servicos3 --cnpj ") + cCNPJ +
                                              " --uf SP --municipio 3518800",
                                  s),
            0)
      << s;
  ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                  "empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao "
                                  "--especie NFSE --serie A --leiaute 10 --desde 202001",
                                  s),
            0)
      << s;
  TConexaoBanco& C = wBanco.Conexao();
  C.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = 37 where BDCODCID = 3518800");
  const std::string wPasta = std::string(ESCRITA_FIXTURES_DIR) + "/nfse/egoverne/";
  const std::string wArquivos =
      " " + teste::EmAspasShell(wPasta + "emitida.xml") + " " + teste::EmAspasShell(wPasta + "tomada.xml") + " " +
      teste::EmAspasShell(wPasta + "notas1.csv");
  // 1001 and 1002 (cancelled) of the CSV export; 701 provided, 702 taken from a foreign provider with
  // its ISS withheld, 703 provided and cancelled, of the XML reports.
  const std::vector<std::string> wEsperadas{
      "1001|0|98.765.432/0001-98|1234.50|0|50.00|-|-|1", "1002|0|123.456.789-09|800.00|2|16.00|-|-|1",
      "701|0|98.765.432/0001-98|1000.00|0|20.00|-|15.00|1", "702|1|45.997.418/0001-53|500.00|0|25.00|25.00|-|1",
      "703|0|123.456.789-09|300.00|2|6.00|-|-|1"};
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 3; notas importadas: 5; já gravadas: 0; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 3; notas importadas: 0; já gravadas: 5; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);
}

}  // namespace ImportarNFSeBarueriComandoTest_
}  // namespace escrita
