// "escrita importar nfse" over a Simpliss text file of a company whose city is linked to the
// Simpliss layout (set up by the command line): one entry per note with the other party as
// participant, a second run that adds nothing, the file refused for another company, and the ledger
// and orphan checks after each run.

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
namespace ImportarNFSeSimplissComandoTest_ {

namespace fs = std::filesystem;

class ImportarNFSeSimplissComando : public teste::TComandoTeste {
protected:
  // The fixture copied into the run's folder.
  std::string Arquivo(const std::string& prFixture) {
    const fs::path p = FPasta / prFixture;
    fs::copy_file(std::string(ESCRITA_FIXTURES_DIR) + "/nfse/simpliss-leitor/" + prFixture, p);
    return teste::EmAspasShell(p.string());
  }
  // Per stored entry of the company: number|kind|value|participant's document|items.
  std::vector<std::string> Notas(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select s.BDNUMDOCINI, s.BDTIPLAN, s.BDVALORNOTA, t.BDCGCTER, (select count(*) from OKA_EMP_TMOVSERITENS i "
             "where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE) from OKA_EMP_TMOVSER s join TTERCEIRO t on "
             "t.BDCODTER = s.BDCODTER where s.BDCODEMP = " + std::to_string(prEmp) + " order by s.BDNUMDOCINI"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2, '.') + "|" +
                  SoNumeros(l[3].AsString()) + "|" + l[4].AsString());
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ImportarNFSeSimplissComando, ProvidedNotesStoredOnceForTheCompanyOfTheFileOnly) {
  std::string s;
  for (auto [wCodigo, wCNPJ] : {std::pair{3, "11444777000161"}, std::pair{4, "11222333000181"}}) {
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(wCodigo) + " --nome Servicos" + std::to_string(wCodigo) +
                          " --cnpj " + wCNPJ + " --uf SC --municipio 4203907",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo " + std::to_string(wCodigo) +
                          " --participante 529.982.247-25 --nome-participante Tomador --especie NFSE --serie A --leiaute 17 --desde 202001",
                      s),
              0)
        << s;
  }
  const std::string a = Arquivo("emitida.txt");
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + a, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0")
      << s;
  // The entries the layout's parser stores for the same file (the import's other road).
  const std::vector<std::string> wEsperadas{"101|0|1000.00|12345678000195|1", "107|0|1234.56|12345678000195|1"};
  EXPECT_EQ(Notas(4), wEsperadas);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), 0);
  ConfereLivros();

  // Again: nothing stored twice.
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + a, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 1; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_EQ(Notas(4), wEsperadas);
  ConfereLivros();

  // Company 3 is not in the file: refused, nothing stored, company 4's entries untouched.
  EXPECT_EQ(Escrita("importar nfse --empresa 3 " + a, s), 1) << s;
  EXPECT_NE(s.find("não pertence a esta empresa"), std::string::npos) << s;
  EXPECT_TRUE(Notas(3).empty());
  EXPECT_EQ(Notas(4), wEsperadas);
  ConfereLivros();
}

}  // namespace ImportarNFSeSimplissComandoTest_
}  // namespace escrita
