/*
 * Checks how database copies are handed from one test to the next. Each test opens a copy in an
 * inner scope, alters it through Altera and lets the scope end, since the destructor is what gives
 * the file back. What follows then looks at the file itself, through MesmoConteudo, or at the copy
 * the next TBancoTeste receives, through TemSobra. The file names are kept in strings outside the
 * scope so that they can be compared afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace BancoTesteTest_U {

// Are the two files equal byte for byte?
bool MesmoConteudo(const std::string& prA, const std::string& prB) {
  // Differing sizes settle the answer without reading; file_size throws if a file does not exist.
  if (fs::file_size(prA) != fs::file_size(prB)) return false;
  std::FILE* a = std::fopen(prA.c_str(), "rb");
  std::FILE* b = std::fopen(prB.c_str(), "rb");
  bool wIguais = a && b;
  std::vector<char> wA(1 << 20), wB(1 << 20);
  while (wIguais) {
    size_t na = std::fread(wA.data(), 1, wA.size(), a);
    size_t nb = std::fread(wB.data(), 1, wB.size(), b);
    wIguais = na == nb && std::memcmp(wA.data(), wB.data(), na) == 0;
    // A short read ends the loop. A file of exactly 2 MiB takes a third pass that reads 0 bytes,
    // compares equal and stops here.
    if (na < wA.size()) break;
  }
  if (a) std::fclose(a);
  if (b) std::fclose(b);
  return wIguais;
}

// Changes both the data and the structure of the copy and makes the file grow past the template.
void Altera(TConexaoBanco& prCon) {
  prCon.ExecSQL("CREATE TABLE TBANCOTESTE_SOBRA (ID INTEGER, TEXTO VARCHAR(4000))");
  // A thousand rows of up to 4000 characters, about 4 MB of text, make the file outgrow the
  // template.
  prCon.ExecSQL(
      "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000) DO BEGIN "
      "INSERT INTO TBANCOTESTE_SOBRA VALUES (:I, LPAD('', 4000, UUID_TO_CHAR(GEN_UUID()))); I = I + 1; END END");
}

bool TemSobra(TConexaoBanco& prCon) { return prCon.ExisteTabela("TBANCOTESTE_SOBRA"); }

}  // namespace BancoTesteTest_U

using namespace BancoTesteTest_U;

TEST(BancoTesteReuso, TheNextTestGetsTheSameFileMadeEqualToTheTemplateByteForByte) {
  const std::string wModelo = teste::TBancoTeste::ArquivoModelo();
  std::string wArquivo;
  {
    teste::TBancoTeste wBanco;
    wArquivo = wBanco.Arquivo();
    Altera(wBanco.Conexao());
    ASSERT_TRUE(TemSobra(wBanco.Conexao()));
    ASSERT_GT(fs::file_size(wArquivo), fs::file_size(wModelo));
  }
  // Between two tests no connection has the file open: it is what a fresh copy would be.
  ASSERT_TRUE(fs::exists(wArquivo));
  EXPECT_TRUE(MesmoConteudo(wArquivo, wModelo));
  teste::TBancoTeste wBanco;
  EXPECT_EQ(wBanco.Arquivo(), wArquivo);
  EXPECT_FALSE(TemSobra(wBanco.Conexao()));
}

TEST(BancoTesteReuso, AFileAnotherConnectionStillHoldsIsNeverGivenToTheNextTest) {
  std::string wArquivo;
  // Declared outside the block so that this connection outlives the wBanco that created it.
  std::unique_ptr<TConexaoBanco> wOutra;
  {
    teste::TBancoTeste wBanco;
    wArquivo = wBanco.Arquivo();
    wOutra = wBanco.NovaConexao();
    Altera(wBanco.Conexao());
  }
  // The connection left open still works on its (removed) file, untouched.
  EXPECT_TRUE(TemSobra(*wOutra));
  EXPECT_FALSE(fs::exists(wArquivo));
  {
    teste::TBancoTeste wBanco;
    EXPECT_NE(wBanco.Arquivo(), wArquivo);
    EXPECT_FALSE(TemSobra(wBanco.Conexao()));
  }
  wOutra.reset();
}

TEST(BancoTesteReuso, TwoCopiesOpenAtOnceAreDifferentFilesAndEachIsKeptForLater) {
  std::string wPrimeiro, wSegundo;
  {
    teste::TBancoTeste wUm;
    teste::TBancoTeste wDois;
    wPrimeiro = wUm.Arquivo();
    wSegundo = wDois.Arquivo();
    EXPECT_NE(wPrimeiro, wSegundo);
    Altera(wDois.Conexao());
    EXPECT_FALSE(TemSobra(wUm.Conexao()));
    // Locals are destroyed in reverse order, so wDois goes first, while the current connection is
    // still that of wUm.
    TConexaoBanco::DefineAtual(&wUm.Conexao());
  }
  teste::TBancoTeste wUm;
  teste::TBancoTeste wDois;
  // Either order of reuse passes, but a third file name fails.
  EXPECT_TRUE((wUm.Arquivo() == wPrimeiro && wDois.Arquivo() == wSegundo) ||
              (wUm.Arquivo() == wSegundo && wDois.Arquivo() == wPrimeiro));
  // Only the second copy was altered and either variable may now hold it, so both are checked.
  EXPECT_FALSE(TemSobra(wUm.Conexao()));
  EXPECT_FALSE(TemSobra(wDois.Conexao()));
}
