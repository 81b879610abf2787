// "escrita importar nfse" over files of the national layout for a company whose city is linked to
// it: a note the company issued, one it took, the event that cancels the issued one and a file of
// two other parties. Two service entries, the issued one cancelled (its value kept, as the event
// cancels a note already written); the other parties' file told
// on its own line and the run not a good one; a second run stores nothing twice; another company's
// run over its own files leaves the first company's entries as they were; the ledger and orphan
// checks after each run.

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
namespace ImportarNFSeNacionalComandoTest_ {

namespace fs = std::filesystem;

constexpr const char* cCNPJ = "11222333000181";
constexpr const char* cCNPJOutra = "11444777000161";
constexpr int cLeiauteNacional = 62;
constexpr const char* cMunicipio = "3509502";

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/nacional/" + prNome; }

std::string Le(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Per stored entry, by number: number|kind (0 provided, 1 taken)|participant|note value|situation|
// ISS withheld.
std::vector<std::string> Entradas(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, r.BDISSRET from OKA_EMP_TMOVSER s "
           "left join TTERCEIRO t on t.BDCODTER = s.BDCODTER left join OKA_EMP_TMOVSERRET r on r.BDCODEMP = s.BDCODEMP "
           "and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           std::to_string(prEmp) + " order by s.BDNUMDOCINI"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : l[2].AsString()) +
                "|" + (l[3].IsNull() ? std::string("-") : l[3].AsCurrency().ToFixed(2, '.')) + "|" + l[4].AsString() +
                "|" + (l[5].IsNull() ? std::string("-") : l[5].AsCurrency().ToFixed(2, '.')));
  return w;
}

void ConfereLivros(TConexaoBanco& c) {
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  const auto o = teste::OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

class ImportarNFSeNacionalComando : public ::testing::Test {
protected:
  fs::path FPasta;
  void SetUp() override {
    char wModelo[] = "/tmp/nfsenacionalcmdXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
};

TEST_F(ImportarNFSeNacionalComando, IssuedTakenAndCancellingEventOnceForEachCompany) {
  teste::TBancoTeste wBanco;
  std::string s;
  for (auto [wCodigo, wCNPJ] : {std::pair{3, cCNPJ}, std::pair{4, cCNPJOutra}}) {
    const std::string c = std::to_string(wCodigo);
    ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                    "empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                                        " --uf SP --municipio " + cMunicipio,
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
  C.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = " + std::to_string(cLeiauteNacional) +
            " where BDCODCID = " + cMunicipio);
  // Company 3's files as the fixtures are; company 4's, the same notes and event naming its CNPJ
  // (the access keys carry the issuer's CNPJ, so the event still names company 4's note).
  const std::vector<std::string> wNomes = {"emitida.xml", "tomada.xml", "evento-cancelamento.xml", "outra-empresa.xml"};
  std::string wArquivos3, wArquivos4;
  for (const std::string& a : wNomes) {
    wArquivos3 += " " + teste::EmAspasShell(Fixture(a));
    const fs::path p = FPasta / a;
    std::ofstream(p, std::ios::binary) << StringReplace(Le(Fixture(a)), cCNPJ, cCNPJOutra, {rfReplaceAll});
    wArquivos4 += " " + teste::EmAspasShell(p.string());
  }
  const std::vector<std::string> wEsperadas = {"101|0|12.345.678/0001-95|1000.00|2|-",
                                               "202|1|12.345.678/0001-95|500.00|0|10.00"};
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 1) << s;
  EXPECT_NE(s.find("O arquivo " + Fixture("outra-empresa.xml") + " não pertence a empresa selecionada!"),
            std::string::npos)
      << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas) << s;
  ConfereLivros(C);
  // Again: nothing stored twice, the cancelled note stays cancelled.
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArquivos3, s), 1) << s;
  EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas) << s;
  ConfereLivros(C);
  // Another company: its own files give it the same entries; company 3's stay as they were.
  EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 4" + wArquivos4, s), 1) << s;
  EXPECT_EQ(Entradas(C, 4), wEsperadas) << s;
  EXPECT_EQ(Entradas(C, 3), wEsperadas);
  ConfereLivros(C);
}

}  // namespace ImportarNFSeNacionalComandoTest_
}  // namespace escrita
