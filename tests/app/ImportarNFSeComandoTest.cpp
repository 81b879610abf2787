// "escrita importar nfse" and "escrita gerar nfse" as a user runs them: companies created by the
// command line in a city whose ISS link is the Abrasf layout, notes written by "escrita gerar nfse",
// hostile files beside them; what is stored, what is told, the exit code, a second run, a run
// stopped before its commit, another company, and the ledger and orphan checks.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeComandoTest_ {

namespace fs = std::filesystem;

class ImportarNFSeComando : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  fs::path FPasta;

  void SetUp() override {
    char wModelo[] = "/tmp/nfsecmdXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }

  int Escrita(const std::string& prArgs, std::string& prSaida) { return teste::ExecutaEscrita(FBanco, prArgs, prSaida); }
  long long Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
  std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void Grava(const fs::path& p, const std::string& t) { std::ofstream(p, std::ios::binary) << t; }

  // Companies 3 and 4 of Salvador, created by the command line; the office's configuration the
  // import reads: the city's ISS link (Abrasf), the plan of service defaults, the service natures.
  void Empresas() {
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11444777000161 --uf BA --municipio 2927408", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Outra --cnpj 11222333000181 --uf BA --municipio 2927408", s), 0) << s;
    TConexaoBanco& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) "
              "SELECT BDCODCID, 202001, 10, 0 FROM TEMPRESAS WHERE BDCODEMP = 3");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (900, 'Padrão', '52.998.224/0001-00')");
    c.ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDCODTERSER, BDESPECIESER, BDSERIESER) "
              "VALUES (1, 'Plano', 900, 'NFSE', 'A')");
    c.ExecSQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 1 WHERE BDCODEMP IN (3, 4)");
    for (const char* n : {"1933000", "2933000", "5933000"})
      c.ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ", '" +
                std::string(n).substr(0, 4) + "')");
  }
  // The stored service entries of a company: number|participant|value|ISS of the items|items, by number.
  std::vector<std::string> Notas(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select s.BDNUMDOCINI, t.BDCGCTER, s.BDVALORNOTA, (select sum(i.BDVLRISSSER) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), (select count(*) from OKA_EMP_TMOVSERITENS i "
             "where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE) from OKA_EMP_TMOVSER s join TTERCEIRO t on "
             "t.BDCODTER = s.BDCODTER where s.BDCODEMP = " + std::to_string(prEmp) + " order by s.BDNUMDOCINI"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsCurrency().ToFixed(2, '.') + "|" +
                  (l[3].IsNull() ? std::string("-") : l[3].AsCurrency().ToFixed(2, '.')) + "|" + l[4].AsString());
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // Runs the command with the interruption hook at a named checkpoint.
  int EscritaInterrompida(const std::string& prArgs, const std::string& prPonto, std::string& prSaida) {
    FBanco.Conexao().Desconecta();
    const std::string wComando = "ESCRITA_TESTE_INTERROMPE=" + teste::EmAspasShell(prPonto) + " " +
                                 teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " + prArgs + " --banco " +
                                 teste::EmAspasShell(FBanco.Arquivo()) + " 2>&1";
    prSaida.clear();
    int wStatus = -1;
    if (FILE* p = ::popen(wComando.c_str(), "r")) {
      char b[512];
      size_t n;
      while ((n = std::fread(b, 1, sizeof b, p)) > 0) prSaida.append(b, n);
      wStatus = ::pclose(p);
    }
    FBanco.Conexao().Conecta(FBanco.Arquivo());
    return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
  }
};

TEST_F(ImportarNFSeComando, GeneratedNotesAreStoredHostileFilesToldAndASecondRunAddsNothing) {
  Empresas();
  std::string s;
  const fs::path wNotas = FPasta / "notas";
  ASSERT_EQ(Escrita("gerar nfse --empresa 3 --quantidade 3 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  EXPECT_EQ(s, "Notas de serviço geradas: 3 em " + wNotas.string() + "\n");
  const std::string wNota1 = Le(wNotas / "nfse-1.xml");
  // Beside them: a truncated note, one with a document type declaring an entity, a note of another
  // company, one with a description of 50 MB, one whose number repeats note 2.
  Grava(wNotas / "x1-truncada.xml", wNota1.substr(0, wNota1.size() / 2));
  Grava(wNotas / "x2-doctype.xml",
        "<?xml version=\"1.0\"?><!DOCTYPE CompNfse [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
            wNota1.substr(wNota1.find("<CompNfse")));
  std::string wOutra = wNota1;
  wOutra.replace(wOutra.find("11444777000161"), 14, "11222333000181");
  Grava(wNotas / "x3-outra-empresa.xml", wOutra);
  std::string wLonga = wNota1;
  wLonga.replace(wLonga.find("<Numero>1</Numero>"), 18, "<Numero>7</Numero>");
  const size_t d = wLonga.find("Assessoria de demonstração");
  wLonga.replace(d, std::string("Assessoria de demonstração").size(), std::string(50u << 20, 'x'));
  Grava(wNotas / "x4-longa.xml", wLonga);
  std::string wRepetida = Le(wNotas / "nfse-2.xml");
  Grava(wNotas / "x5-repetida.xml", wRepetida);

  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')),
            "Arquivos lidos: 8; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 4")
      << s;
  EXPECT_NE(s.find("Erro ao extrair dados"), std::string::npos) << s;
  EXPECT_NE(s.find("O arquivo selecionado não pertence a esta empresa!"), std::string::npos) << s;
  EXPECT_NE(s.find("O documento \"2\" repetido no arquivo!"), std::string::npos) << s;
  const std::vector<std::string> wEsperadas{"1|12.345.678/0001-95|1001.37|20.03|1", "2|12.345.678/0001-95|1002.74|20.05|1",
                                            "3|12.345.678/0001-95|1004.11|20.08|1", "7|12.345.678/0001-95|1001.37|20.03|1"};
  EXPECT_EQ(Notas(3), wEsperadas);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), 0);
  ConfereLivros();

  // Again: nothing stored twice, each note told as stored.
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')),
            "Arquivos lidos: 8; notas importadas: 0; já gravadas: 4; inconsistentes: 0; recusadas: 4")
      << s;
  EXPECT_NE(s.find("Nota número: 1, Data emissão: 05/03/2024 - Nota não importada: já lançada na empresa."),
            std::string::npos)
      << s;
  EXPECT_EQ(Notas(3), wEsperadas);
  ConfereLivros();
}

TEST_F(ImportarNFSeComando, AnotherCompanyKeepsItsOwnAndAStoppedRunStoresNothing) {
  Empresas();
  std::string s;
  const fs::path a = FPasta / "a", b = FPasta / "b";
  ASSERT_EQ(Escrita("gerar nfse --empresa 3 --quantidade 2 --pasta " + teste::EmAspasShell(a.string()), s), 0) << s;
  ASSERT_EQ(Escrita("gerar nfse --empresa 4 --quantidade 2 --pasta " + teste::EmAspasShell(b.string()), s), 0) << s;
  // Stopped right before its commit: nothing stored, and it says so.
  EXPECT_EQ(EscritaInterrompida("importar nfse --empresa 3 " + teste::EmAspasShell(a.string()), "confirmacao", s), 1);
  EXPECT_NE(s.find("nada foi gravado"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER"), 0);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), 0);
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a.string()), s), 0) << s;
  // Company 4's notes are refused for company 3, and stored for company 4.
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(b.string()), s), 1) << s;
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + teste::EmAspasShell(b.string()), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')),
            "Arquivos lidos: 2; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_EQ(Notas(3).size(), 2u);
  EXPECT_EQ(Notas(4), Notas(3));
  ConfereLivros();
  // A company whose city is linked to no layout: refused before any file is read.
  ASSERT_EQ(Escrita("empresa criar --codigo 5 --nome Paulista --cnpj 11222333000262 --uf SP --municipio 3550308", s), 0) << s;
  EXPECT_EQ(Escrita("importar nfse --empresa 5 " + teste::EmAspasShell(a.string()), s), 1) << s;
  EXPECT_EQ(s, "escrita: O município da empresa 5 não está vinculado a um leiaute de NFS-e: nada foi importado.\n");
  // Bad command lines.
  EXPECT_EQ(Escrita("importar nfse --empresa x " + teste::EmAspasShell(a.string()), s), 2) << s;
  EXPECT_EQ(Escrita("importar nfse --empresa 3 --inicio 2024-04-01 --fim 2024-03-01 " + teste::EmAspasShell(a.string()), s), 2)
      << s;
  EXPECT_EQ(Escrita("importar nfse --empresa 3", s), 2) << s;
}

}  // namespace ImportarNFSeComandoTest_
}  // namespace escrita
