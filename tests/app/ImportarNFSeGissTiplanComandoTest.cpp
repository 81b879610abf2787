// "escrita importar nfse" over GISS Online (";" export of services taken) and TIPLAN (fixed-position
// text of notes provided) files, each for a company whose city is linked to that layout: the
// layout's manager reads the file with its reader and the run is confirmed; one stored service
// entry per note; a second run adds nothing; another company of the same city gets its own entries
// from its own files and leaves the first company's alone; the ledger and orphan checks after each
// run.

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
namespace ImportarNFSeGissTiplanComandoTest_ {

namespace fs = std::filesystem;

constexpr const char* cCNPJ = "11222333000181";
constexpr const char* cCNPJOutra = "11444777000161";

struct TCasoLeiaute {
  const char* Nome;
  int Leiaute;    // the ISS code the company's city is linked to
  int Municipio;  // the IBGE code of the company's city
  const char* UF;
  const char* Arquivo;  // under the fixtures' nfse folder
  // Per stored entry, by number: number|kind (0 provided, 1 taken)|participant|note value|situation|
  // ISS of the items|ISS withheld|IR withheld|items.
  std::vector<std::string> Entradas;
  const char* Resumo;
};

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/" + prNome; }

std::string Le(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Coluna(const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2, '.'); }

std::vector<std::string> Entradas(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  const std::string e = std::to_string(prEmp);
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, (select sum(i.BDVLRISSSER) from "
           "OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), r.BDISSRET, r.BDVLRIR, "
           "(select count(*) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE) from "
           "OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER left join OKA_EMP_TMOVSERRET r on "
           "r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           e + " order by s.BDNUMDOCINI"))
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

class ImportarNFSeGissTiplanComando : public ::testing::Test {
protected:
  fs::path FPasta;
  void SetUp() override {
    char wModelo[] = "/tmp/nfsegisstiplanXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
};

const std::vector<TCasoLeiaute>& Casos() {
  static const std::vector<TCasoLeiaute> w = {
      // Services taken: 11 cancelled (situation 3); 12 from a provider abroad whose identification
      // is no document, under the import's participant; 13 has no modality (number and series only).
      {"GISS Online",
       1,
       3548500,
       "SP",
       "gissonline/tomadas.csv",
       {"10|1|12.345.678/0001-95|1234.56|0|24.69|-|-|1", "11|1|12.345.678/0001-95|0.00|2|0.00|-|-|1",
        "12|1|111.444.777-35|1234.00|0|0.00|-|-|1", "13|1|12.345.678/0001-95|0.00|0|0.00|-|-|1"},
       "Arquivos lidos: 1; notas importadas: 4; já gravadas: 0; inconsistentes: 2; recusadas: 0"},
      // Services provided, the numbers as the file writes them: 101 with its ISS withheld, 102 to a
      // person, 103 cancelled (its values kept) to a taker abroad, under the import's participant.
      {"TIPLAN",
       47,
       3302007,
       "RJ",
       "tiplan/emitida.txt",
       {"000000000000101|0|12.345.678/0001-95|1000.00|0|50.00|50.00|15.00|1",
        "000000000000102|0|529.982.247-25|300.00|0|0.00|-|-|1", "000000000000103|0|111.444.777-35|800.00|2|40.00|-|-|1"},
       "Arquivos lidos: 1; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0"},
  };
  return w;
}

TEST_F(ImportarNFSeGissTiplanComando, EachLayoutsFileGivesOneEntryPerNoteOnceForEachCompany) {
  for (const TCasoLeiaute& k : Casos()) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    std::string s;
    const std::string wMunicipio = std::to_string(k.Municipio);
    for (auto [wCodigo, wCNPJ] : {std::pair{3, cCNPJ}, std::pair{4, cCNPJOutra}}) {
      const std::string c = std::to_string(wCodigo);
      ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                      "empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                                          " --uf " + k.UF + " --municipio " + wMunicipio,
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
    C.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = " + std::to_string(k.Leiaute) + " where BDCODCID = " +
              wMunicipio);
    const std::string wArquivo3 = teste::EmAspasShell(Fixture(k.Arquivo));
    // Company 4's file: the same notes naming its own CNPJ.
    const fs::path p4 = FPasta / fs::path(k.Arquivo).filename();
    std::ofstream(p4, std::ios::binary) << StringReplace(Le(Fixture(k.Arquivo)), cCNPJ, cCNPJOutra, {rfReplaceAll});
    const std::string wArquivo4 = teste::EmAspasShell(p4.string());

    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3 " + wArquivo3, s), 0) << s;
    EXPECT_EQ(s.substr(0, s.find('\n')), k.Resumo) << s;
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    // Again: nothing stored twice, the notes under the import's participant included.
    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3 " + wArquivo3, s), 0) << s;
    EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    // Another company: its own file gives it the same entries; company 3's stay as they were.
    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 4 " + wArquivo4, s), 0) << s;
    EXPECT_EQ(Entradas(C, 4), k.Entradas);
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
  }
}

}  // namespace ImportarNFSeGissTiplanComandoTest_
}  // namespace escrita
