// "escrita importar sped" as a user runs it: companies created by the command line, a SPED file
// written here (block 0, C100 documents with C170 and C190 lines); what is stored, what is told, the
// exit code, a second run, a file of another company, a line out of place, and the ledger and orphan
// checks.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarSpedComandoTest_ {

// The file of a company (its CNPJ): an incoming NF-e with two items of 1102 whose C190 gives 120,00,
// an own exit with its C190 line; prExtra goes before the end of block C.
std::vector<std::string> ArquivoSped(const std::string& prCNPJ, const std::vector<std::string>& prExtra = {}) {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + prCNPJ + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR|1058|12345678000190||111|3550308||RUA A|1||CENTRO|",
      "|0990|3|",
      "|C001|0|",
      "|C100|0|1|F1|55|00|1|10|35240312345678000190550010000000101000000010|05032024|06032024|120,00|0|0|0|110,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C170|1|P1|ITEM 1|1|UN|60,00|0|0|000|1102||60,00|18,00|10,80|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C170|2|P2|ITEM 2|1|UN|50,00|0|0|000|1102||50,00|18,00|9,00|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|1102|18,00|120,00|110,00|19,80|0|0|0|0||",
      "|C100|1|0|F1|55|00|1|20|35240311222333000181550010000000201000000020|07032024|07032024|300,00|0|0|0|300,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|5102|18,00|300,00|300,00|54,00|0|0|0|0||"};
  w.insert(w.end(), prExtra.begin(), prExtra.end());
  w.push_back("|C990|" + std::to_string(w.size() - 3) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class ImportarSpedComando : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::filesystem::path FPasta;

  void SetUp() override {
    char wModelo[] = "/tmp/spedcmdXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { std::filesystem::remove_all(FPasta); }

  int Escrita(const std::string& prArgs, std::string& prSaida) {
    return teste::ExecutaEscrita(FBanco, prArgs, prSaida);
  }
  std::string Grava(const std::string& prNome, const std::vector<std::string>& prLinhas) {
    const auto p = FPasta / prNome;
    std::ofstream o(p, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    return p.string();
  }
  long long Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
  // The stored rows of a company: item lines (side, nature, accounting value) and C190 rows of exits
  // (rate, operation value).
  std::vector<std::string> Linhas(int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "SELECT 'E', BDCODNAT, CAST(BDVLRCONTAB AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = " + e +
             " UNION ALL SELECT 'S', BDCODNAT, CAST(BDVLRCONTAB AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSAIITENS WHERE "
             "BDCODEMP = " + e +
             " UNION ALL SELECT 'C190', CAST(BDALIQICMS AS NUMERIC(18,2)), CAST(BDVLROPER AS NUMERIC(18,2)) FROM OKA_EMP_TC190SAI "
             "WHERE BDCODEMP = " +
             e + " ORDER BY 1, 2"))
      r.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef());
    return r;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ImportarSpedComando, AFileIsStoredOnceForItsCompanyAndALineOutOfPlaceIsRefused) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
  const std::vector<std::string> wEsperadas = {"C190|18|300", "E|1102000|120", "S|5102000|300"};
  const std::string wArq = Grava("empresa1.txt", ArquivoSped("11222333000181"));
  EXPECT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq), s), 0) << s;
  EXPECT_NE(s.find("Linhas lidas: 13; documentos importados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Linhas(1), wEsperadas) << s;
  ConfereLivros();
  // The same file again: its documents are there; nothing is written twice.
  EXPECT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Linhas(1), wEsperadas);
  // Another company's file: refused, nothing stored for the company run.
  EXPECT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell(wArq), s), 1) << s;
  EXPECT_NE(s.find("não pertence a esta empresa"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 2"), 0);
  // The second company's own file, with a line out of place: the line is told with its number and
  // the exit code says so; the documents are stored as the first company's.
  const std::string wOutra = Grava("empresa2.txt", ArquivoSped("11444777000161", {"|D410|55|1|1|1|01032024|10,00|0|0|0|"}));
  EXPECT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell(wOutra), s), 1) << s;
  EXPECT_NE(s.find("na linha 12"), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_EQ(Linhas(2), wEsperadas) << s;
  EXPECT_EQ(Linhas(1), wEsperadas);
  ConfereLivros();
  // Bad command lines write nothing.
  EXPECT_EQ(Escrita("importar sped --empresa x " + teste::EmAspasShell(wArq), s), 2) << s;
  EXPECT_EQ(Escrita("importar sped --empresa 9 " + teste::EmAspasShell(wArq), s), 1) << s;
  EXPECT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "nenhum.txt").string()), s), 1) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT"), 2);
}

// An exit whose discount cannot be shared (document total 0) is held inconsistent by the review: a run
// without a screen stores the other documents and keeps the exit staged (the session's rows live as long
// as the connection), told on one line, as it does with entries; a second run and another company's run
// store nothing of it.
TEST_F(ImportarSpedComando, AnInconsistentExitIsHeldAndToldAndTheOthersAreStored) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
  auto Arquivo = [&](const std::string& prNome, const std::string& prCNPJ) {
    return Grava(prNome, ArquivoSped(prCNPJ, {"|C100|1|0|F1|55|00|1|30|35240311222333000181550010000000301000000030|"
                                              "08032024|08032024|0|0|5,00|0|0|9|0|0|0|0|0|0|0|0|0|0|0|0|",
                                              "|C190|000|5102|0|40,00|0|0|0|0|0|0||"}));
  };
  const std::vector<std::string> wEsperadas = {"C190|18|300", "E|1102000|120", "S|5102000|300"};
  const std::string wArq = Arquivo("empresa1.txt", "11222333000181");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    EXPECT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq), s), 0) << s;
    EXPECT_NE(s.find(wRun == 1 ? "documentos importados: 2; " : "documentos importados: 0; "), std::string::npos) << s;
    EXPECT_NE(s.find("Documento 30 com desconto e valor total zero"), std::string::npos) << s;
    EXPECT_NE(s.find("Lançamentos de saída: 1 documento(s) inconsistente(s) mantido(s) na importação."),
              std::string::npos)
        << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDNUMDOCINI = 30"), 0);
    EXPECT_EQ(Linhas(1), wEsperadas) << s;
    ConfereLivros();
  }
  EXPECT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell(Arquivo("empresa2.txt", "11444777000161")), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  EXPECT_NE(s.find("1 documento(s) inconsistente(s) mantido(s) na importação."), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDNUMDOCINI = 30"), 0);
  EXPECT_EQ(Linhas(2), wEsperadas) << s;
  EXPECT_EQ(Linhas(1), wEsperadas);
  ConfereLivros();
}

}  // namespace ImportarSpedComandoTest_
}  // namespace escrita
