// "escrita importar nfse" over the files of the Conam and GeisWeb layouts,
// each for a company whose city is linked to that layout (set up by the command line): the layout's
// manager reads the files with its reader and the run is confirmed; one stored service entry per
// note, provided or taken, with its participant, value, ISS and withholdings; a second run adds
// nothing; another company of the same city gets its own entries from its own files; the ledger and
// orphan checks after each run.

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
namespace ImportarNFSeConamGeisWebComandoTest_ {

namespace fs = std::filesystem;

// The company the fixtures were written for, and the other company of the same city.
constexpr const char* cCNPJ = "11222333000181";
constexpr const char* cCNPJPontuado = "11.222.333/0001-81";
constexpr const char* cCNPJOutra = "11444777000161";
constexpr const char* cCNPJOutraPontuado = "11.444.777/0001-61";

struct TCasoLeiaute {
  const char* Nome;
  int Leiaute;          // the ISS code the company's city is linked to
  int Municipio;        // the IBGE code of the company's city
  const char* Inscricao;  // the company's municipal registration ("": none)
  std::vector<const char*> Arquivos;  // under the fixtures' nfse folder
  // Per stored entry, by number: number|kind (0 provided, 1 taken)|participant|note value|situation|
  // ISS of the items|ISS withheld|IR withheld|items.
  std::vector<std::string> Entradas;
  const char* Resumo;  // the run's summary line
};

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/" + prNome; }

std::string Le(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ImportarNFSeConamGeisWebComando : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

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

const std::vector<TCasoLeiaute>& Casos() {
  static const std::vector<TCasoLeiaute> w = {
      // 301 provided, 302 cancelled, 303 taken from its provider.
      {"Conam",
       23,
       3509502,
       "",
       {"conam/emitida.xml", "conam/tomada.xml"},
       {"301|0|12.345.678/0001-95|1500.00|0|30.00|-|-|1", "302|0|12.345.678/0001-95|200.00|2|4.00|-|-|1",
        "303|1|45.997.418/0001-53|100.00|0|5.00|-|-|1"},
       "Arquivos lidos: 2; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0"},
      // The issue date-times of the file: the second run finds every note already stored. Note 103
      // writes "10.50" with a decimal point: 10,50 (its ISS 0,21 is 2 % of it), not 1.050,00.
      {"GeisWeb",
       29,
       3552205,
       "",
       {"geisweb/emitida.xml", "geisweb/tomada.xml"},
       {"100|0|12.345.678/0001-95|1234.56|0|24.69|-|15.00|1", "101|0|12.345.678/0001-95|500.00|0|10.00|10.00|15.00|1",
        "103|1|45.997.418/0001-53|10.50|0|0.21|-|15.00|1"},
       "Arquivos lidos: 2; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0"},
  };
  return w;
}

TEST_F(ImportarNFSeConamGeisWebComando, EachLayoutsFilesGiveOneEntryPerNoteOnceForEachCompany) {
  for (const TCasoLeiaute& k : Casos()) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    std::string s;
    const std::string wMunicipio = std::to_string(k.Municipio);
    for (auto [wCodigo, wCNPJ] : {std::pair{3, cCNPJ}, std::pair{4, cCNPJOutra}}) {
      const std::string c = std::to_string(wCodigo);
      ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                      "empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                                          " --uf SP --municipio " + wMunicipio,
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
    // The city's link to its layout, as the office's table of links keeps it (the command links a
    // city to the layouts of its own list only).
    C.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = " + std::to_string(k.Leiaute) + " where BDCODCID = " +
              wMunicipio);
    if (*k.Inscricao) C.ExecSQL(std::string("update TEMPRESAS set BDIMEMP = '") + k.Inscricao + "' where BDCODEMP in (3, 4)");
    // Company 3's files as the fixtures are; company 4's, the same notes naming its own CNPJ.
    std::string wArquivos3, wArquivos4;
    const fs::path wPasta4 = FPasta / (std::to_string(k.Leiaute) + "-4");
    fs::create_directories(wPasta4);
    for (const char* a : k.Arquivos) {
      wArquivos3 += " " + teste::EmAspasShell(Fixture(a));
      std::string t = Le(Fixture(a));
      t = StringReplace(StringReplace(t, cCNPJ, cCNPJOutra, {rfReplaceAll}), cCNPJPontuado, cCNPJOutraPontuado,
                        {rfReplaceAll});
      const fs::path p = wPasta4 / fs::path(a).filename();
      std::ofstream(p, std::ios::binary) << t;
      wArquivos4 += " " + teste::EmAspasShell(p.string());
    }
    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 0) << s;
    EXPECT_EQ(s.substr(0, s.find('\n')), k.Resumo) << s;
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    // Again: nothing stored twice.
    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 0) << s;
    EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
    EXPECT_EQ(s.find("já gravadas: 0;"), std::string::npos) << s;
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    // Another company: its own files give it the same entries; company 3's stay as they were.
    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 4" + wArquivos4, s), 0) << s;
    EXPECT_EQ(Entradas(C, 4), k.Entradas);
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
  }
}

}  // namespace ImportarNFSeConamGeisWebComandoTest_
}  // namespace escrita
