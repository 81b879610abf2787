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
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeComandoTest_ {

namespace fs = std::filesystem;

class ImportarNFSeComando : public teste::TComandoTeste {
protected:

  std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Companies 3 and 4 of Salvador, created by the command line, with what the import reads of the
  // office's configuration set by it too: the city's link to the Abrasf layout, each company's plan
  // of service defaults, the service natures.
  void Empresas() {
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11444777000161 --uf BA --municipio 2927408", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Outra --cnpj 11222333000181 --uf BA --municipio 2927408", s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 529.982.247-25 --nome-participante 'Tomador padrão' "
                      "--especie NFSE --serie A --leiaute 10 --desde 202001",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 52998224725 --especie NFSE --serie A", s), 0) << s;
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
            "Arquivos lidos: 8; notas importadas: 4; já gravadas: 1; inconsistentes: 0; recusadas: 3")
      << s;
  EXPECT_NE(s.find("Erro ao extrair dados"), std::string::npos) << s;
  // One wording for a file of another company, with the file and the company's CNPJ.
  EXPECT_NE(s.find("O arquivo " + (wNotas / "x3-outra-empresa.xml").string() +
                   " não pertence a esta empresa (CNPJ "),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("): nenhuma das suas notas cita a empresa como prestadora nem como tomadora. O arquivo cita o CNPJ "),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("O documento \"2\" repetido no arquivo!"), std::string::npos) << s;
  const std::vector<std::string> wEsperadas{"1|12.345.678/0001-95|1001.37|20.03|1", "2|12.345.678/0001-95|1002.74|20.05|1",
                                            "3|12.345.678/0001-95|1004.11|20.08|1", "7|12.345.678/0001-95|1001.37|20.03|1"};
  EXPECT_EQ(Notas(3), wEsperadas);
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), 0);
  ConfereLivros();

  // Again: nothing stored twice, each note told as stored (the copy of note 2 once, by note 2).
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')),
            "Arquivos lidos: 8; notas importadas: 0; já gravadas: 4; inconsistentes: 0; recusadas: 3")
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
  EXPECT_EQ(s, "escrita: O município da empresa 5 não está vinculado a um leiaute de NFS-e: nada foi importado. "
               "Vincule-o com \"escrita empresa nfse --codigo 5 --participante CNPJ --especie ESPÉCIE --leiaute CÓDIGO "
               "--desde AAAAMM\".\n");
  // Bad command lines.
  EXPECT_EQ(Escrita("importar nfse --empresa x " + teste::EmAspasShell(a.string()), s), 2) << s;
  EXPECT_EQ(Escrita("importar nfse --empresa 3 --inicio 2024-04-01 --fim 2024-03-01 " + teste::EmAspasShell(a.string()), s), 2)
      << s;
  EXPECT_EQ(Escrita("importar nfse --empresa 3", s), 2) << s;
}

// A run whose notes fall in two months, one of them with notes stored and the other without: the
// answer for one month is never taken for the other. Company 3 stores its April note first; its next
// run reads a March note (nothing stored in March) and the April one again, which is told as stored.
// Company 4, with nothing stored, then stores its own April note.
TEST_F(ImportarNFSeComando, ARunOverTwoMonthsTellsTheStoredNoteOfOneMonthAndStoresTheOther) {
  Empresas();
  std::string s;
  const fs::path a = FPasta / "a", b = FPasta / "b", c = FPasta / "c";
  ASSERT_EQ(Escrita("gerar nfse --empresa 3 --quantidade 2 --pasta " + teste::EmAspasShell(a.string()), s), 0) << s;
  ASSERT_EQ(Escrita("gerar nfse --empresa 4 --quantidade 1 --pasta " + teste::EmAspasShell(c.string()), s), 0) << s;
  // The notes issued in April, their competence with them.
  auto Abril = [this](const fs::path& p) {
    std::string x = Le(p);
    for (const auto& [wDe, wPara] : {std::pair<std::string, std::string>{"2024-03-05T10:00:00", "2024-04-08T10:00:00"},
                                     {"<Competencia>2024-03-01", "<Competencia>2024-04-01"}}) {
      const size_t i = x.find(wDe);
      ASSERT_NE(i, std::string::npos) << wDe;
      x.replace(i, wDe.size(), wPara);
    }
    Grava(p, x);
  };
  Abril(a / "nfse-2.xml");
  Abril(c / "nfse-1.xml");
  Grava(b / "nfse-2.xml", Le(a / "nfse-2.xml"));
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(b.string()), s), 0) << s;
  ASSERT_EQ(Notas(3).size(), 1u) << s;

  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a.string()), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')),
            "Arquivos lidos: 2; notas importadas: 1; já gravadas: 1; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_NE(s.find("Nota número: 2, Data emissão: 08/04/2024 - Nota não importada: já lançada na empresa."),
            std::string::npos)
      << s;
  const std::vector<std::string> wEsperadas{"1|12.345.678/0001-95|1001.37|20.03|1", "2|12.345.678/0001-95|1002.74|20.05|1"};
  EXPECT_EQ(Notas(3), wEsperadas);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3 and BDDATAEMISSAO = '2024-04-08'"), 1);

  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + teste::EmAspasShell(c.string()), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')),
            "Arquivos lidos: 1; notas importadas: 1; já gravadas: 0; inconsistentes: 0; recusadas: 0")
      << s;
  EXPECT_EQ(Notas(4), std::vector<std::string>{wEsperadas[0]});
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), 0);
  ConfereLivros();
}

// The keys a run gives its notes come after the last one handed out, whatever company took it: company
// 4's notes stored first, then company 3's with a cancelled one, then company 3's again with a new
// cancelled note after another run of company 4. The note the run tells of by its key is the one
// stored under that key; the second run of the same files stores nothing more.
TEST_F(ImportarNFSeComando, EachRunsNotesTakeTheKeysAfterTheLastOneAndTheKeyToldIsTheStoredNote) {
  Empresas();
  std::string s;
  const fs::path a = FPasta / "a", b = FPasta / "b", c = FPasta / "c";
  ASSERT_EQ(Escrita("gerar nfse --empresa 3 --quantidade 3 --pasta " + teste::EmAspasShell(a.string()), s), 0) << s;
  ASSERT_EQ(Escrita("gerar nfse --empresa 4 --quantidade 2 --pasta " + teste::EmAspasShell(b.string()), s), 0) << s;
  ASSERT_EQ(Escrita("gerar nfse --empresa 4 --quantidade 1 --pasta " + teste::EmAspasShell(c.string()), s), 0) << s;
  // A note cancelled by its provider, written as its files come: the cancellation before the note.
  auto wCancelada = [&](const fs::path& prPasta, const std::string& prNumero) {
    std::string t = Le(a / "nfse-1.xml");
    t.replace(t.find("<Numero>1</Numero>"), 18, "<Numero>" + prNumero + "</Numero>");
    t.replace(t.find("Id=\"N1\""), 7, "Id=\"N" + prNumero + "\"");
    t.insert(t.find("<Nfse "), "<NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-03-20T09:00:00"
                                  "</DataHoraCancelamento></Confirmacao></NfseCancelamento>");
    Grava(prPasta / ("cancelada-" + prNumero + ".xml"), t);
  };
  wCancelada(a, "8");
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + teste::EmAspasShell(b.string()), s), 0) << s;
  auto wImporta = [&](const std::string& prNumeroCancelada, long long prNovas) {
    const long long wUltima = Valor("select max(BDCHAVE) from OKA_EMP_TMOVSER");
    Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a.string()), s);
    const std::string cTexto = "': nota de serviço com situação cancelada/denegada/inutilizada!";
    const size_t z = s.find(cTexto), i = s.rfind("chave '", z);
    ASSERT_NE(z, std::string::npos) << s;
    ASSERT_NE(i, std::string::npos) << s;
    const std::string K = s.substr(i + 7, z - i - 7);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3 and BDCHAVE = " + K +
                    " and TRIM(BDNUMDOCINI) = '" + prNumeroCancelada + "'"),
              1)
        << s;
    EXPECT_GT(std::stoll(K), wUltima) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3 and BDCHAVE <= " + std::to_string(wUltima)),
              Valor("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3") - prNovas)
        << s;
    EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), 0);
    ConfereLivros();
  };
  wImporta("8", 4);
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + teste::EmAspasShell(c.string()), s), 0) << s;
  // Again with a new cancelled note: the others found stored, the new one after company 4's keys.
  wCancelada(a, "9");
  const auto wAntes = Notas(3);
  wImporta("9", 1);
  EXPECT_EQ(Notas(3).size(), wAntes.size() + 1);
}

// The office's plan takes the competence as the entries' date (its option on the import screen):
// the notes are stored on the first day of their competence, a note whose competence is no month
// is refused alone with its number, the reason and its file, and the exit code 1, the other files'
// notes stored; again, nothing more.
TEST_F(ImportarNFSeComando, WithTheCompetenceAsTheDateABadCompetenceRefusesOnlyItsNote) {
  Empresas();
  std::string s;
  const fs::path wNotas = FPasta / "notas";
  ASSERT_EQ(Escrita("gerar nfse --empresa 3 --quantidade 2 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  std::string wRuim = Le(wNotas / "nfse-1.xml");
  wRuim.replace(wRuim.find("<Numero>1</Numero>"), 18, "<Numero>9</Numero>");
  wRuim.replace(wRuim.find("<Competencia>2024-03-01</Competencia>"), 37, "<Competencia>2024-13</Competencia>");
  Grava(wNotas / "x-competencia.xml", wRuim);
  FBanco.Conexao().ExecSQL("UPDATE OKA_BASE_TACOESINCONS SET BDDTEMISSAOSER = 1 WHERE BDCODPLANOINCONS = (SELECT "
                           "BDCODPLANOINCONS FROM TEMPRESAS WHERE BDCODEMP = 3)");
  for (const char* wLinha : {"Arquivos lidos: 3; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 1",
                             "Arquivos lidos: 3; notas importadas: 0; já gravadas: 2; inconsistentes: 0; recusadas: 1"}) {
    ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
    EXPECT_EQ(s.substr(0, s.find('\n')), wLinha) << s;
    // The refusal names the note and the file it is about.
    EXPECT_NE(s.find("\nCompetência inválida: '2024-13' - nota 9 não importada do arquivo: " +
                     (wNotas / "x-competencia.xml").string() + "\n"),
              std::string::npos)
        << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3 and BDNUMDOCINI = 9"), 0);
    const auto wDatas = FBanco.Conexao().ConsultaSQL(
        "select BDNUMDOCINI, BDDATAEMISSAO from OKA_EMP_TMOVSER where BDCODEMP = 3 order by BDNUMDOCINI");
    ASSERT_EQ(wDatas.size(), 2u);
    for (const auto& l : wDatas) EXPECT_EQ(FormatDateTime("dd/mm/yyyy", l[1].AsDateTime()), "01/03/2024") << l[0].AsString();
    EXPECT_EQ(Valor("select count(*) from TMP_OKA_EMP_TMOVSER_TEMP"), 0);
    ConfereLivros();
  }
}

int EscritaEm(const fs::path& prBanco, const std::string& prArgs, std::string& prSaida) {
  return teste::ExecutaEscritaEm(prBanco.string(), prArgs, prSaida);
}

// A new database, a company and the NFS-e set-up made by commands alone, as the README's run does:
// the import refuses the company until each piece of the set-up is there and says which command
// gives it, then stores the generated notes once.
TEST_F(ImportarNFSeComando, ANewDatabaseImportsByCommandsAlone) {
  const fs::path wBanco = FPasta / "novo.fdb", wNotas = FPasta / "notas";
  std::string s;
  ASSERT_EQ(EscritaEm(wBanco, "banco criar", s), 0) << s;
  ASSERT_EQ(EscritaEm(wBanco, "empresa criar --codigo 1 --nome 'Serviços Demonstração' --cnpj 11222333000181 --uf BA "
                              "--municipio 2927408",
                      s),
            0)
      << s;
  ASSERT_EQ(EscritaEm(wBanco, "gerar nfse --empresa 1 --quantidade 3 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0)
      << s;
  // Nothing set up: the city has no layout.
  EXPECT_EQ(EscritaEm(wBanco, "importar nfse --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
  EXPECT_NE(s.find("não está vinculado a um leiaute de NFS-e: nada foi importado. Vincule-o com \"escrita empresa nfse"),
            std::string::npos)
      << s;
  // A city linked by hand but no service defaults: the front end's refusal, with the command.
  {
    TConexaoBanco c;
    c.Conecta(wBanco.string());
    c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) SELECT BDCODCID, "
              "202001, 10, 0 FROM TEMPRESAS WHERE BDCODEMP = 1");
    c.Desconecta();
  }
  EXPECT_EQ(EscritaEm(wBanco, "importar nfse --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 1) << s;
  EXPECT_NE(s.find("das ações de inconsistência! Nada foi importado. Grave-os com \"escrita empresa nfse --codigo 1 "),
            std::string::npos)
      << s;
  {
    TConexaoBanco c;
    c.Conecta(wBanco.string());
    c.ExecSQL("DELETE FROM OKA_BASE_TVINCULOISS");
    c.Desconecta();
  }

  ASSERT_EQ(EscritaEm(wBanco, "empresa nfse --codigo 1 --participante 52998224725 --nome-participante 'Tomador padrão' "
                              "--especie nfse --serie a --leiaute 10 --desde 202001",
                      s),
            0)
      << s;
  EXPECT_EQ(s, "Padrões de NFS-e da empresa 1 gravados no plano de ações de inconsistência 1: participante 1 (cadastrado "
               "agora), espécie NFSE, série A. Naturezas de serviço cadastradas: 6. Município da empresa no leiaute de "
               "NFS-e 10 a partir de 01/2020. Importe com \"escrita importar nfse --empresa 1 PASTA\".\n");
  ASSERT_EQ(EscritaEm(wBanco, "importar nfse --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  EXPECT_EQ(s, "Arquivos lidos: 3; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0\n");
  ASSERT_EQ(EscritaEm(wBanco, "importar nfse --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')),
            "Arquivos lidos: 3; notas importadas: 0; já gravadas: 3; inconsistentes: 0; recusadas: 0")
      << s;
  ASSERT_EQ(EscritaEm(wBanco, "lancamentos listar --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  for (const char* v : {"1.001,37", "1.002,74", "1.004,11", "Total de serviços: 3 documento(s), 3.008,22"})
    EXPECT_NE(s.find(v), std::string::npos) << v << "\n" << s;

  TConexaoBanco c;
  c.Conecta(wBanco.string());
  // The items took the natures set up for services taken in the company's own state, with its ISS.
  const auto wItens = c.ConsultaSQL("select i.BDCODNAT, i.BDVLRISSSER, s.BDESPECIE, s.BDSERIE from OKA_EMP_TMOVSERITENS i "
                                    "join OKA_EMP_TMOVSER s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE "
                                    "order by s.BDNUMDOCINI");
  ASSERT_EQ(wItens.size(), 3u);
  const char* wISS[] = {"20.03", "20.05", "20.08"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(wItens[i][0].AsInt64Def(), 1933000);
    EXPECT_EQ(wItens[i][1].AsCurrency().ToFixed(2, '.'), wISS[i]);
    EXPECT_EQ(Trim(wItens[i][2].AsString()), "NFSE");
    EXPECT_EQ(Trim(wItens[i][3].AsString()), "A");
  }
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  const auto o = teste::OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  c.Desconecta();
}

// The set-up keeps what the office has: a nature it registered, the export layout of the city's
// link, a plan other companies share (changed for all of them, and said so); a bad command line
// writes nothing.
TEST_F(ImportarNFSeComando, TheSetUpKeepsTheOfficesRowsAndRefusesBadCommandLines) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos --cnpj 11444777000161 --uf BA --municipio 2927408", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Outra --cnpj 11222333000181 --uf BA --municipio 2927408", s), 0) << s;
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDNOMENAT) VALUES (1933000, '1933', 'Nossa')");
  c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) SELECT BDCODCID, "
            "202001, 5, 27 FROM TEMPRESAS WHERE BDCODEMP = 3");
  c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) SELECT BDCODCID, "
            "201801, 6, 26 FROM TEMPRESAS WHERE BDCODEMP = 3");
  c.ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUPART) VALUES (7, 'Escritório', 'TRUE')");
  c.ExecSQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 7 WHERE BDCODEMP IN (3, 4)");
  auto wFoto = [&]() {
    std::string w;
    for (const char* q : {"select BDCODNAT, BDCLASSIFICACAO, BDNOMENAT from OKA_BASE_TNATOP order by 1",
                          "select BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP from OKA_BASE_TVINCULOISS order by 2",
                          "select * from OKA_BASE_TACOESINCONS order by 1", "select BDCODTER, BDCGCTER from TTERCEIRO",
                          "select BDCODEMP, BDCODPLANOINCONS from TEMPRESAS order by 1"})
      for (const auto& l : c.ConsultaSQL(q)) {
        for (const auto& v : l) w += (v.IsNull() ? std::string("-") : v.AsString()) + "|";
        w += "\n";
      }
    return w;
  };
  const std::string wAntes = wFoto();
  struct TCaso {
    const char* Args;
    int Saida;
    const char* Mensagem;
  };
  const TCaso wCasos[] = {
      {"--codigo 3 --participante 52998224725 --especie NFSE", 2, "não cadastrado: informe seu nome em --nome-participante"},
      {"--codigo 3 --participante 11.222.333/0001-82 --nome-participante X --especie NFSE", 2, "dígito verificador"},
      {"--codigo 3 --participante 123 --nome-participante X --especie NFSE", 2, "Participante inválido"},
      {"--codigo 3 --participante 52998224725 --nome-participante X --especie NFSE --leiaute 10", 2,
       "Informe --leiaute e --desde juntos"},
      {"--codigo 3 --participante 52998224725 --nome-participante X --especie NFSE --leiaute 99 --desde 202001", 2,
       "Leiaute de NFS-e inválido"},
      {"--codigo 3 --participante 52998224725 --nome-participante X --especie NFSE --leiaute 10 --desde 2020-01", 2,
       "Mês inválido em --desde"},
      {"--codigo 3 --participante 52998224725 --nome-participante X --especie ESPECIEMUITOLONGA", 2, "Espécie inválida"},
      {"--codigo 3 --participante 52998224725 --nome-participante X --especie NFSE --serie ABCDEF", 2, "Série inválida"},
      {"--codigo 9 --participante 52998224725 --nome-participante X --especie NFSE", 1, "Empresa inexistente: 9"},
      {"--codigo 3 --participante 52998224725 --nome-participante X --especie NFSE --participante-incompleto talvez", 2,
       "Valor de --participante-incompleto inválido"},
  };
  for (const TCaso& k : wCasos) {
    EXPECT_EQ(Escrita(std::string("empresa nfse ") + k.Args, s), k.Saida) << k.Args << "\n" << s;
    EXPECT_NE(s.find(k.Mensagem), std::string::npos) << k.Args << "\n" << s;
    EXPECT_EQ(wFoto(), wAntes) << k.Args;
  }

  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 52998224725 --nome-participante 'Tomador' --especie NFSE "
                    "--leiaute 10 --desde 202001",
                    s),
            0)
      << s;
  EXPECT_NE(s.find("no plano de ações de inconsistência 7 (usado também por 1 outra(s) empresa(s))"), std::string::npos)
      << s;
  EXPECT_NE(s.find("Naturezas de serviço cadastradas: 5."), std::string::npos) << s;
  EXPECT_EQ(c.ValorSQL("select BDNOMENAT from OKA_BASE_TNATOP where BDCODNAT = 1933000").AsString(), "Nossa");
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_BASE_TNATOP").AsInt64Def(), 6);
  const auto wVinculos = c.ConsultaSQL(
      "select BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP from OKA_BASE_TVINCULOISS order by BDREFVINCISS");
  ASSERT_EQ(wVinculos.size(), 2u);
  EXPECT_EQ(wVinculos[0][0].AsInt64Def() * 1000 + wVinculos[0][1].AsInt64Def() * 100 + wVinculos[0][2].AsInt64Def(),
            201801LL * 1000 + 600 + 26);
  EXPECT_EQ(wVinculos[1][0].AsInt64Def() * 1000 + wVinculos[1][1].AsInt64Def() * 100 + wVinculos[1][2].AsInt64Def(),
            202001LL * 1000 + 1000 + 27);
  const auto wPlano = c.ConsultaSQL("select BDDESCRICAO, BDATUPART, BDCODTERSER, BDESPECIESER, BDSERIESER from "
                                    "OKA_BASE_TACOESINCONS");
  ASSERT_EQ(wPlano.size(), 1u);
  EXPECT_EQ(wPlano[0][0].AsString(), "Escritório");
  EXPECT_EQ(wPlano[0][1].AsString(), "TRUE");
  EXPECT_EQ(wPlano[0][3].AsString(), "NFSE");
  EXPECT_TRUE(wPlano[0][4].IsNull());
  EXPECT_EQ(c.ValorSQL("select BDCGCTER from TTERCEIRO where BDCODTER = " + wPlano[0][2].AsString()).AsString(),
            "529.982.247-25");
  // Again with the participant by its CNPJ form and a series: the same participant, no nature more.
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 529.982.247-25 --especie NFSE --serie 1", s), 0) << s;
  EXPECT_EQ(s.find("Naturezas"), std::string::npos) << s;
  EXPECT_EQ(s.find("cadastrado agora"), std::string::npos) << s;
  EXPECT_EQ(c.ValorSQL("select count(*) from TTERCEIRO").AsInt64Def(), 1);
  EXPECT_EQ(c.ValorSQL("select BDSERIESER from OKA_BASE_TACOESINCONS").AsString(), "1");
  // Without --serie the series stays; "" clears it.
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 529.982.247-25 --especie NFS", s), 0) << s;
  EXPECT_NE(s.find("espécie NFS, série 1."), std::string::npos) << s;
  EXPECT_EQ(c.ValorSQL("select BDSERIESER from OKA_BASE_TACOESINCONS").AsString(), "1");
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 529.982.247-25 --especie NFS --serie ''", s), 0) << s;
  EXPECT_TRUE(c.ValorSQL("select BDSERIESER from OKA_BASE_TACOESINCONS").IsNull());
  // The national layout's participants without address: registered as the notes give them once the
  // company asks; a later set-up without the option keeps the choice.
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 529.982.247-25 --especie NFS --participante-incompleto sim", s),
            0)
      << s;
  EXPECT_NE(s.find("participante sem endereço do leiaute nacional cadastrado como vem na nota"), std::string::npos) << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 529.982.247-25 --especie NFS", s), 0) << s;
  EXPECT_EQ(c.ValorSQL("select BDCADPARTICIPANTEINCOMP from OKA_BASE_TACOESINCONS").AsString(), "TRUE");
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 529.982.247-25 --especie NFS --participante-incompleto não", s),
            0)
      << s;
  EXPECT_EQ(c.ValorSQL("select BDCADPARTICIPANTEINCOMP from OKA_BASE_TACOESINCONS").AsString(), "FALSE");
}

}  // namespace ImportarNFSeComandoTest_
}  // namespace escrita
