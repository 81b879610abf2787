// Ctrl-C of the long commands, as a process: each command is interrupted at its first checkpoint,
// at the middle one and right before its commit (or before its files take their places). Every time
// it prints the same one line and exits 1; the database holds what it held before (every row of
// every table), the books and the documents' trees check, and the output folder holds what it held
// (no file, no half of one, no work folder). The same command run whole afterwards does its work.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/SintegraTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OperacoesRET.h"
#include "support/OrfaosDocumentos.h"
#include "support/PafEcfTeste.h"

namespace escrita {
namespace InterrupcaoComandoTest_ {

namespace fs = std::filesystem;

// A CT-e of prEmit to prDest, authorised, with its key's check digit.
std::string CTe(const std::string& prEmit, const std::string& prDest, int prNumero) {
  char n[16];
  std::snprintf(n, sizeof n, "%09d", prNumero);
  const std::string k = teste::ComDigitoChave("352403" + prEmit + "57" + "001" + n + "1" + "12345678");
  auto parte = [](const char* t, const char* e, const std::string& d) {
    return std::string("<") + t + "><CNPJ>" + d + "</CNPJ><IE>123</IE><xNome>Parte " + d + "</xNome><" + e +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF></" + e + "></" + t + ">";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe>"
         "<infCte Id=\"CTe" + k + "\" versao=\"4.00\"><ide><CFOP>6353</CFOP><mod>57</mod><serie>1</serie><nCT>" +
         std::to_string(prNumero) + "</nCT><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpCTe>0</tpCTe>"
         "<cMunIni>3550308</cMunIni><xMunIni>São Paulo</xMunIni><UFIni>SP</UFIni><cMunFim>3550308</cMunFim>"
         "<xMunFim>São Paulo</xMunFim><UFFim>SP</UFFim><toma3><toma>3</toma></toma3></ide>" +
         parte("emit", "enderEmit", prEmit) + parte("rem", "enderReme", prEmit) + parte("dest", "enderDest", prDest) +
         "<vPrest><vTPrest>80.00</vTPrest><vRec>80.00</vRec></vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>80.00</vBC>"
         "<pICMS>12.00</pICMS><vICMS>9.60</vICMS></ICMS00></ICMS></imp></infCte></CTe><protCTe><infProt><chCTe>" + k +
         "</chCTe><cStat>100</cStat></infProt></protCTe></cteProc>";
}

// An EFD ICMS/IPI file of March 2024 of company 1: an incoming note of two items from a supplier new
// to the database, of a city new to it too, an own exit.
std::vector<std::string> ArquivoSped() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F9|FORNECEDOR NOVO|1058|98765432000198||111|3304557||RUA A|1||CENTRO|",
      "|0990|3|",
      "|C001|0|",
      "|C100|0|1|F9|55|00|1|10|35240398765432000198550010000000101000000013|05032024|06032024|120,00|0|0|0|110,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C170|1|P1|ITEM 1|1|UN|60,00|0|0|000|1102||60,00|18,00|10,80|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C170|2|P2|ITEM 2|1|UN|50,00|0|0|000|1102||50,00|18,00|9,00|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|1102|18,00|120,00|110,00|19,80|0|0|0|0||",
      "|C100|1|0|F9|55|00|1|20|35240311222333000181550010000000201000000029|07032024|07032024|300,00|0|0|0|300,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|5102|18,00|300,00|300,00|54,00|0|0|0|0||"};
  w.push_back("|C990|" + std::to_string(w.size() - 3) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// A Sintegra file of March 2024 of company 1: an entry of a supplier new to the database with two
// product lines and its IPI, an exit of two CFOP with one product line each.
std::vector<std::string> ArquivoSintegra() {
  using namespace teste::sintegra;
  return {Registro10("11222333000181"),
          Registro50("98765432000198", 10, "1102", 22000, 20000), Registro50("12345678000438", 20, "5102", 30000, 30000),
          Registro50("12345678000438", 20, "5405", 10000, 0),
          "51" + Texto("98765432000198", 14) + Texto("ISENTO", 14) + "20240305SP" + Texto("1", 3) + Numero(10, 6) + "1102" +
              Numero(22000, 13) + Numero(2000, 13) + Numero(0, 13) + Numero(0, 13) + std::string(20, ' ') + "N",
          Registro54("98765432000198", 10, "1102", 1, "P1", 12000), Registro54("98765432000198", 10, "1102", 2, "P2", 8000),
          Registro54("12345678000438", 20, "5102", 1, "P1", 30000), Registro54("12345678000438", 20, "5405", 2, "P3", 10000),
          "90" + Texto("11222333000181", 14) + Texto("ISENTO", 14) + "50" + Numero(3, 8) + "51" + Numero(1, 8) + "54" +
              Numero(4, 8) + "99" + Numero(10, 8) + std::string(55, ' ') + "1"};
}

class InterrupcaoComando : public teste::TComandoTeste {
protected:


  // Runs "escrita <prArgs>" on the database file prBanco with the test hook ESCRITA_TESTE_INTERROMPE
  // set to prPonto.
  static int Roda(const std::string& prBanco, const std::string& prArgs, const std::string& prPonto, std::string& prSaida,
                  const char* prGancho = "ESCRITA_TESTE_INTERROMPE") {
    const std::string wComando = std::string(prGancho) + "=" + teste::EmAspasShell(prPonto) + " exec " +
                                 teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " + prArgs + " --banco " +
                                 teste::EmAspasShell(prBanco) + " 2>&1";
    prSaida.clear();
    int wStatus = -1;
    if (FILE* p = ::popen(wComando.c_str(), "r")) {
      char wBuf[512];
      size_t n;
      while ((n = std::fread(wBuf, 1, sizeof wBuf, p)) > 0) prSaida.append(wBuf, n);
      wStatus = ::pclose(p);
    }
    return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
  }

  // Every name under prPasta (hidden ones too), with each file's size.
  static std::set<std::string> Conteudo(const fs::path& prPasta) {
    std::set<std::string> w;
    std::error_code e;
    for (fs::recursive_directory_iterator it(prPasta, e), fim; !e && it != fim; it.increment(e))
      w.insert(fs::relative(it->path(), prPasta).string() +
               (it->is_regular_file() ? " " + std::to_string(it->file_size()) : std::string("/")));
    return w;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The command prArgs interrupted at its first checkpoint, its middle one and the one named
  // prNomeado (empty: its last): each time the output ends with the line prLinha (and, when
  // prSoALinha, is that line alone), the exit code is 1, the database and prSaida are as before.
  // The checkpoints are counted by a whole run on a copy of the database, whose files are removed.
  void InterrompeEmTresPontos(const std::string& prArgs, const std::string& prNomeado, const std::string& prLinha,
                              const fs::path& prSaida, bool prSoALinha = true) {
    SCOPED_TRACE(prArgs);
    std::string s;
    const auto wPasta = Conteudo(prSaida);
    FBanco.Conexao().Desconecta();
    const fs::path wCopia = FPasta / "contagem.fdb";
    fs::copy_file(FBanco.Arquivo(), wCopia, fs::copy_options::overwrite_existing);
    Roda(wCopia.string(), prArgs, "contar", s);
    fs::remove(wCopia);
    for (const std::string& n : Conteudo(prSaida))
      if (!wPasta.count(n)) fs::remove_all(prSaida / n.substr(0, n.rfind(' ')));
    const std::string cMarca = "escrita: pontos de interrupção: ";
    const size_t m = s.find(cMarca);
    ASSERT_NE(m, std::string::npos) << s;
    const long long wPontos = std::stoll(s.substr(m + cMarca.size()));
    ASSERT_GE(wPontos, 2) << s;
    FBanco.Conexao().Conecta(FBanco.Arquivo());
    const auto wAntes = teste::RetratoBanco(FBanco.Conexao());
    FBanco.Conexao().Desconecta();

    for (const std::string& wPonto :
         {std::string("1"), std::to_string(wPontos / 2), prNomeado.empty() ? std::to_string(wPontos) : prNomeado}) {
      SCOPED_TRACE("ponto " + wPonto + " de " + std::to_string(wPontos));
      EXPECT_EQ(Roda(FBanco.Arquivo(), prArgs, wPonto, s), 1) << s;
      if (prSoALinha)
        EXPECT_EQ(s, prLinha + "\n");
      else
        EXPECT_TRUE(s.size() > prLinha.size() && s.size() >= prLinha.size() + 1 && s.compare(s.size() - prLinha.size() - 1, std::string::npos, prLinha + "\n") == 0 &&
                    s.find("interrompido") == s.size() - prLinha.size() - 1 + prLinha.find("interrompido"))
            << s;
      EXPECT_EQ(Conteudo(prSaida), wPasta);
      FBanco.Conexao().Conecta(FBanco.Arquivo());
      EXPECT_EQ(teste::DiferencasRetrato(wAntes, teste::RetratoBanco(FBanco.Conexao())), "");
      ConfereLivros();
      FBanco.Conexao().Desconecta();
    }
    FBanco.Conexao().Conecta(FBanco.Arquivo());
  }

  // The command prArgs killed (SIGKILL: no handler, no unwinding) at its first checkpoint, its
  // middle one and its last, each time on a copy of the database: the process never ends by itself,
  // and the copy holds what it held before or, killed past the commit, what a whole run stores
  // (counted on another copy), never a part; its books and documents' trees check.
  void MataEmTresPontos(const std::string& prArgs) {
    SCOPED_TRACE(prArgs);
    std::string s;
    FBanco.Conexao().Desconecta();
    const fs::path wCopia = FPasta / "morte.fdb";
    auto wRetrato = [&] {
      FBanco.Conexao().Conecta(wCopia.string());
      auto w = teste::RetratoBanco(FBanco.Conexao());
      return w;
    };
    fs::copy_file(FBanco.Arquivo(), wCopia, fs::copy_options::overwrite_existing);
    const auto wAntes = wRetrato();
    FBanco.Conexao().Desconecta();
    Roda(wCopia.string(), prArgs, "contar", s);
    const std::string cMarca = "escrita: pontos de interrupção: ";
    const size_t m = s.find(cMarca);
    ASSERT_NE(m, std::string::npos) << s;
    const long long wPontos = std::stoll(s.substr(m + cMarca.size()));
    ASSERT_GE(wPontos, 3) << s;
    const auto wInteira = wRetrato();
    FBanco.Conexao().Desconecta();
    ASSERT_NE(teste::DiferencasRetrato(wAntes, wInteira), "");
    for (const long long wPonto : {1LL, wPontos / 2, wPontos}) {
      SCOPED_TRACE("morto no ponto " + std::to_string(wPonto) + " de " + std::to_string(wPontos));
      fs::copy_file(FBanco.Arquivo(), wCopia, fs::copy_options::overwrite_existing);
      EXPECT_EQ(Roda(wCopia.string(), prArgs, std::to_string(wPonto), s, "ESCRITA_TESTE_MATA"), -1) << s;
      EXPECT_EQ(s.find("Linhas lidas"), std::string::npos) << s;
      const std::string wDiferencas = teste::DiferencasRetrato(wAntes, wRetrato());
      if (wPonto < wPontos)
        EXPECT_EQ(wDiferencas, "");
      else
        EXPECT_TRUE(wDiferencas.empty() || teste::DiferencasRetrato(wInteira, teste::RetratoBanco(FBanco.Conexao())).empty())
            << wDiferencas;
      ConfereLivros();
      FBanco.Conexao().Desconecta();
    }
    fs::remove(wCopia);
    FBanco.Conexao().Conecta(FBanco.Arquivo());
  }

  long long Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
};

const std::string cNadaGravado = "escrita: interrompido (Ctrl-C): nada foi gravado.";
const std::string cNenhumArquivo = "escrita: interrompido (Ctrl-C): nenhum arquivo gravado.";

TEST_F(InterrupcaoComando, DocumentImportsStoreNothingWhereverTheyAreInterrupted) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const fs::path wNotas = FPasta / "notas", wCtes = FPasta / "ctes";
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 4 --itens 3 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  fs::create_directories(wCtes);
  for (int n : {1, 2, 3}) std::ofstream(wCtes / ("c" + std::to_string(n) + ".xml"), std::ios::binary) << CTe("12345678000438", "11222333000181", n);
  const fs::path wSped = FPasta / "sped.txt";
  {
    std::ofstream o(wSped, std::ios::binary);
    for (const std::string& l : ArquivoSped()) o << l << "\r\n";
  }
  // A note of the other company already stored: its rows stay as they are.
  ASSERT_EQ(Escrita("gerar nfe --empresa 2 --quantidade 1 --inicio 70 --pasta " + teste::EmAspasShell((FPasta / "outra").string()), s),
            0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell((FPasta / "outra").string()), s), 0) << s;

  InterrompeEmTresPontos("importar nfe --empresa 1 " + teste::EmAspasShell(wNotas.string()), "confirmacao", cNadaGravado, wNotas);
  InterrompeEmTresPontos("importar cte --empresa 1 " + teste::EmAspasShell(wCtes.string()), "confirmacao", cNadaGravado, wCtes);
  InterrompeEmTresPontos("importar sped --empresa 1 " + teste::EmAspasShell(wSped.string()), "confirmacao", cNadaGravado, FPasta);

  // Run whole afterwards, each stores its documents once; the supplier new to the database is one.
  EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 4; "), std::string::npos) << s;
  EXPECT_EQ(Escrita("importar cte --empresa 1 " + teste::EmAspasShell(wCtes.string()), s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 3; "), std::string::npos) << s;
  EXPECT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wSped.string()), s), 0) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1"), 4 + 3 + 1);
  EXPECT_EQ(Valor("select count(*) from TCIDADE where BDCODIBGE = 3304557"), 1);
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where replace(replace(replace(BDCGCTER, '.', ''), '/', ''), '-', '') = '98765432000198'"), 1);
  ConfereLivros();
}

// Three exits of the standard layout of company 1, two lines each.
std::vector<std::string> ArquivoPadrao() {
  std::vector<std::string> w;
  for (int n : {1, 2, 3})
    for (const char* v : {"1000.00", "250.50"}) {
      std::vector<std::string> c(273);
      c[1] = "12.345.678/0001-95";
      c[3] = "20240305";
      c[4] = std::to_string(n);
      c[6] = "NF";
      c[7] = "1";
      c[8] = "5102";
      c[9] = v;
      c[66] = "01";
      c[151] = "11.222.333/0001-81";
      std::string l;
      for (size_t k = 0; k < c.size(); ++k) l += (k ? ",\"" : "\"") + c[k] + "\"";
      w.push_back(l);
    }
  return w;
}

TEST_F(InterrupcaoComando, TheStandardLayoutImportStoresNothingWhereverItIsInterrupted) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const fs::path wArquivo = FPasta / "saidas.txt";
  {
    std::ofstream o(wArquivo, std::ios::binary);
    for (const std::string& l : ArquivoPadrao()) o << l << "\r\n";
  }
  const std::string wArgs = "importar padrao --empresa 1 --tipo saidas --inicio 2024-03-01 --fim 2024-03-31 " +
                            teste::EmAspasShell(wArquivo.string());
  InterrompeEmTresPontos(wArgs, "confirmacao", cNadaGravado, FPasta);
  // Run whole afterwards, it stores its three exits once.
  EXPECT_EQ(Escrita(wArgs, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 3; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 3);
  ConfereLivros();
}

TEST_F(InterrupcaoComando, TheSintegraImportStoresNothingWhereverItIsInterrupted) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const fs::path wArquivo = FPasta / "sintegra.txt";
  {
    std::ofstream o(wArquivo, std::ios::binary);
    for (const std::string& l : ArquivoSintegra()) o << l << "\r\n";
  }
  const std::string wArgs =
      "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(wArquivo.string());
  InterrompeEmTresPontos(wArgs, "confirmacao", cNadaGravado, FPasta);
  // Killed instead, wherever it stands, it stores nothing (or, past its commit, the whole run).
  MataEmTresPontos(wArgs);
  // Killed right after its exits went to their session table: nothing stored either.
  {
    FBanco.Conexao().Desconecta();
    const fs::path wCopia = FPasta / "morte-pacote.fdb";
    fs::copy_file(FBanco.Arquivo(), wCopia, fs::copy_options::overwrite_existing);
    FBanco.Conexao().Conecta(wCopia.string());
    const auto wAntes = teste::RetratoBanco(FBanco.Conexao());
    FBanco.Conexao().Desconecta();
    EXPECT_EQ(Roda(wCopia.string(), wArgs, "pacote de saídas", s, "ESCRITA_TESTE_MATA"), -1) << s;
    EXPECT_EQ(s.find("Linhas lidas"), std::string::npos) << s;
    FBanco.Conexao().Conecta(wCopia.string());
    EXPECT_EQ(teste::DiferencasRetrato(wAntes, teste::RetratoBanco(FBanco.Conexao())), "");
    ConfereLivros();
    FBanco.Conexao().Desconecta();
    fs::remove(wCopia);
    FBanco.Conexao().Conecta(FBanco.Arquivo());
  }
  // Run whole afterwards, it stores its two notes and the new supplier once; run again, nothing more.
  EXPECT_EQ(Escrita(wArgs, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Escrita(wArgs, s), 0) << s;
  EXPECT_NE(s.find("já gravados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO where replace(replace(replace(BDCGCTER, '.', ''), '/', ''), '-', '') = '98765432000198'"), 1);
  ConfereLivros();
}

// The NFS-e import of a company of a city linked to the Abrasf layout, set up by the command line:
// Ctrl-C at any checkpoint and a kill at any of them leave every stored row as it was; run whole
// afterwards it stores each note once, and again nothing more.
TEST_F(InterrupcaoComando, TheNFSeImportStoresNothingWhereverItIsInterruptedOrKilled) {
  std::string s;
  for (const char* a : {"empresa criar --codigo 3 --nome Servicos --cnpj 11444777000161 --uf BA --municipio 2927408",
                        "empresa nfse --codigo 3 --participante 52998224725 --nome-participante 'Tomador padrão' "
                        "--especie NFSE --serie A --leiaute 10 --desde 202001"})
    ASSERT_EQ(Escrita(a, s), 0) << a << "\n" << s;
  const fs::path wNotas = FPasta / "nfse";
  ASSERT_EQ(Escrita("gerar nfse --empresa 3 --quantidade 4 --pasta " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  const std::string wArgs = "importar nfse --empresa 3 " + teste::EmAspasShell(wNotas.string());
  InterrompeEmTresPontos(wArgs, "confirmacao", cNadaGravado, wNotas);
  MataEmTresPontos(wArgs);
  ASSERT_EQ(Escrita(wArgs, s), 0) << s;
  EXPECT_EQ(s, "Arquivos lidos: 4; notas importadas: 4; já gravadas: 0; inconsistentes: 0; recusadas: 0\n");
  ASSERT_EQ(Escrita(wArgs, s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find('\n')), "Arquivos lidos: 4; notas importadas: 0; já gravadas: 4; inconsistentes: 0; recusadas: 0");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3"), 4);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSERITENS where BDCODEMP = 3"), 4);
  ConfereLivros();
}

TEST_F(InterrupcaoComando, AssessmentExportsAndListingStopWithTheirLineAndLeaveNothing) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const fs::path wNotas = FPasta / "notas", wSaida = FPasta / "saida";
  fs::create_directories(wSaida);
  // What the user had in the folder stays as it was.
  std::ofstream(wSaida / "anterior.txt") << "de antes\n";
  for (int e : {1, 2}) {
    ASSERT_EQ(Escrita("gerar nfe --empresa " + std::to_string(e) + " --quantidade 3 --itens 3 --inicio " +
                          std::to_string(10 * e) + " --pasta " + teste::EmAspasShell((wNotas / std::to_string(e)).string()),
                      s),
              0) << s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(e) + " " +
                          teste::EmAspasShell((wNotas / std::to_string(e)).string()),
                      s),
              0) << s;
    ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo " + std::to_string(e) + " --desde 202301", s), 0) << s;
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + std::to_string(e) + " --desde 202401 --incidencia 1 --criterio 3", s),
              0) << s;
  }
  teste::InstalaConfiguracoesPadraoApuracao(FBanco.Conexao());
  FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1 WHERE BDCODCONFICMSSPED IS NULL");

  // The assessment of a month not assessed yet: the month stays as it was.
  InterrompeEmTresPontos("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", "confirmacao",
                         "escrita: interrompido (Ctrl-C): os meses já apurados ficam gravados; Empresa 1, 03/2024 e os "
                         "seguintes ficaram como estavam.",
                         wSaida);
  // The PIS/COFINS assessment of block M alike.
  InterrompeEmTresPontos("apurar pis-cofins --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", "confirmacao",
                         "escrita: interrompido (Ctrl-C): os meses já apurados ficam gravados; Empresa 1, 03/2024 e os "
                         "seguintes ficaram como estavam.",
                         wSaida);
  for (int e : {1, 2}) ASSERT_EQ(teste::ApuraMesComando(FBanco, e, "2024-03-01", "2024-03-31", s), 0) << s;

  // The files of two companies: none of them, nor their work folders, whatever the point.
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31 --pasta " + teste::EmAspasShell(wSaida.string());
  // (The messages of the companies done before the interruption come first.)
  InterrompeEmTresPontos("exportar efd-icms-ipi --empresa 1,2" + wPeriodo, "gravacao", cNenhumArquivo, wSaida, false);
  InterrompeEmTresPontos("exportar efd-contribuicoes --empresa 1,2" + wPeriodo, "gravacao", cNenhumArquivo, wSaida, false);
  // The Sintegra files of both companies are written aside and take their places together.
  InterrompeEmTresPontos("exportar sintegra --empresa 1,2" + wPeriodo, "gravacao", cNenhumArquivo, wSaida);
  // One file per state in the state's subfolder: no subfolder either.
  InterrompeEmTresPontos("exportar sintegra --empresa 1,2 --por-uf --pasta-uf" + wPeriodo, "gravacao", cNenhumArquivo,
                         wSaida);
  // The files of the PIS/COFINS conference: none of them, whatever the point.
  InterrompeEmTresPontos("relatorio pis-cofins --empresa 1,2" + wPeriodo, "", cNenhumArquivo, wSaida, false);
  // The listing ends with the line, after what it listed.
  InterrompeEmTresPontos("lancamentos listar --empresa 1", "",
                         "escrita: interrompido (Ctrl-C): a listagem ficou incompleta (nada é gravado por ela).", wSaida,
                         false);

  // Whole afterwards: both files of each export in the folder.
  EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa 1,2" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1,2" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Escrita("exportar sintegra --empresa 1,2" + wPeriodo, s), 0) << s;
  std::set<std::string> wNomes;
  for (const auto& f : fs::directory_iterator(wSaida)) wNomes.insert(f.path().filename().string());
  EXPECT_EQ(wNomes, (std::set<std::string>{"CONV0001202403.TXT", "CONV0002202403.TXT", "SPED000001_032024.TXT",
                                           "SPED000002_032024.TXT",
                                           "SPED_CONTRIBUICOES_000001_032024.txt",
                                           "SPED_CONTRIBUICOES_000002_032024.txt", "anterior.txt"}));
  // The files of the states take their places in the states' subfolders, the work folder gone.
  const fs::path wEstados = FPasta / "estados";
  fs::create_directories(wEstados);
  EXPECT_EQ(Escrita("exportar sintegra --empresa 1,2 --por-uf --pasta-uf --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(wEstados.string()),
                    s),
            0) << s;
  size_t wArquivos = 0;
  for (const std::string& n : Conteudo(wEstados)) {
    EXPECT_NE(n[0], '.') << n;
    if (n.back() != '/') {
      ++wArquivos;
      EXPECT_EQ(n.substr(2, 10), "/SINTEGRA_") << n;
    }
  }
  EXPECT_GE(wArquivos, 2u) << s;
  EXPECT_NE(s.find(": " + std::to_string(wArquivos) + " arquivo(s) gravado(s), 2 empresa(s)."), std::string::npos) << s;
  ConfereLivros();
}

// The RET assessment month by month: a month interrupted stays as it was, those committed before it
// stay and are said.
TEST_F(InterrupcaoComando, TheRETAssessmentKeepsTheMonthsCommittedAndLeavesTheInterruptedOneAsItWas) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  teste::TOperacoesRET wOp(FBanco.Conexao());
  wOp.CodigoReceitaRET();
  wOp.OpcaoRET(1, "TRUE");
  wOp.Empreendimento(1);
  wOp.Operacao(1, 11, 1);
  wOp.Pagamento(1, 11, 1, EncodeDate(2024, 3, 10), "100.00", "5.00");
  wOp.Pagamento(1, 11, 2, EncodeDate(2024, 4, 10), "100.00", "0");
  const std::string wMeses = "select BDCODEMP, BDREFERENCIA from OKA_EMP_TRET1800GER order by 1, 2";
  auto Meses = [&] {
    std::string w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(wMeses)) w += l[0].AsStringDef() + ";" + l[1].AsStringDef() + "\n";
    return w;
  };

  InterrompeEmTresPontos("apurar ret --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", "confirmacao",
                         "escrita: interrompido (Ctrl-C): os meses já apurados ficam gravados; Empresa 1, 03/2024 e os "
                         "seguintes ficaram como estavam.",
                         FPasta);

  // March and April, interrupted at March's last checkpoint (the checkpoints of a run of March
  // alone, counted on a copy): March is committed and its line printed, the closing line names April.
  const std::string wDoisMeses = "apurar ret --empresa 1 --inicio 2024-03-01 --fim 2024-04-30";
  FBanco.Conexao().Desconecta();
  const fs::path wCopia = FPasta / "contagem.fdb";
  fs::copy_file(FBanco.Arquivo(), wCopia, fs::copy_options::overwrite_existing);
  Roda(wCopia.string(), "apurar ret --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", "contar", s);
  fs::remove(wCopia);
  const std::string cMarca = "escrita: pontos de interrupção: ";
  ASSERT_NE(s.find(cMarca), std::string::npos) << s;
  const long long wPontos = std::stoll(s.substr(s.find(cMarca) + cMarca.size()));
  EXPECT_EQ(Roda(FBanco.Arquivo(), wDoisMeses, std::to_string(wPontos), s), 1) << s;
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  const std::string wMarco = "Empresa 1, 03/2024: 1 empreendimento(s) e código(s) de receita, base 105,00, RET 4,20.\n";
  const std::string wFim = "escrita: interrompido (Ctrl-C): os meses já apurados ficam gravados; Empresa 1, 04/2024 e "
                           "os seguintes ficaram como estavam.\n";
  EXPECT_NE(s.find(wMarco), std::string::npos) << s;
  EXPECT_TRUE(s.size() >= wFim.size() && s.compare(s.size() - wFim.size(), wFim.size(), wFim) == 0) << s;
  EXPECT_EQ(s.find("interrompido"), s.size() - wFim.size() + wFim.find("interrompido")) << s;
  EXPECT_EQ(Meses(), "1;202403\n");
  ConfereLivros();

  // Whole afterwards: both months.
  EXPECT_EQ(Escrita(wDoisMeses, s), 0) << s;
  EXPECT_EQ(Meses(), "1;202403\n1;202404\n");
  ConfereLivros();
}

// The small file imports (plans, stock, supplier codes) alike: the plan's confirmation and the
// review of the others check before their commit.
TEST_F(InterrupcaoComando, FileImportsOfPlansStockAndCodesStoreNothingWhereverTheyAreInterrupted) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '701', 'P', 'P1')");
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'F', "
            "'12.345.678/0001-95', 'ISENTO', 3550308)");
  auto Grava = [&](const char* prNome, const std::vector<std::string>& prLinhas) {
    std::ofstream o(FPasta / prNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    return teste::EmAspasShell((FPasta / prNome).string());
  };
  const std::string wK200 = Grava("k200.txt", {"20240131,P1,3.5,0,,,"});
  const std::string wCodigos = Grava("c.txt", {"|X|11222333000181|P1|12345678000195|ISENTO|F|F-10|Descrição|"});
  const std::string wPlanos = Grava("planos.txt", {"|DEPARAKVT|10|Compras|", "|CHAVENATKVT|5102||1102|||",
                                                   "|PARTCIPANTEKVT||Fornecedor|12345678000195|"});

  InterrompeEmTresPontos("importar k200 --empresa 1 --inicio 2024-01-01 --fim 2024-01-31 " + wK200, "confirmacao",
                         cNadaGravado, FPasta);
  InterrompeEmTresPontos("importar codigos-fornecedor --empresa 1 " + wCodigos, "confirmacao", cNadaGravado, FPasta);
  InterrompeEmTresPontos("importar depara-cfop --arquivo " + wPlanos, "confirmacao", cNadaGravado, FPasta);

  EXPECT_EQ(Escrita("importar k200 --empresa 1 --inicio 2024-01-01 --fim 2024-01-31 " + wK200, s), 0) << s;
  EXPECT_EQ(Escrita("importar codigos-fornecedor --empresa 1 " + wCodigos, s), 0) << s;
  EXPECT_EQ(Escrita("importar depara-cfop --arquivo " + wPlanos, s), 0) << s;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200 WHERE BDCODEMP = 1 AND BDREFLAN = 202401"), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TCADPRO_PART WHERE BDCODPROD = 701 AND BDCODTER = 45"), 1);
}

TEST_F(InterrupcaoComando, InventoryAndRegistryTextImportsStoreNothingWhereverTheyAreInterrupted) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  FBanco.Conexao().ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '701', 'P', 'P1')");
  auto Grava = [&](const char* prNome, const std::vector<std::string>& prLinhas) {
    std::ofstream o(FPasta / prNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    return teste::EmAspasShell((FPasta / prNome).string());
  };
  const std::string wInventario = Grava("inventario.txt", {"P1,01/2024,10,2.5,0,25,0,,1.1.01", "P1,02/2024,4,1,0,4,1,,"});
  const std::string wInfCom = Grava("infcom.txt", {"01,Mercadoria isenta", "02,Frete por conta do destinatário"});
  const std::string wObs = Grava("obs.txt", {"A1,Primeira observação,0", "A2,Segunda,1"});
  InterrompeEmTresPontos("importar inventario --empresa 1 " + wInventario, "confirmacao", cNadaGravado, FPasta);
  InterrompeEmTresPontos("importar cad-infcom --empresa 1 " + wInfCom, "confirmacao", cNadaGravado, FPasta);
  InterrompeEmTresPontos("importar cad-observacoes --empresa 1 " + wObs, "confirmacao", cNadaGravado, FPasta);
  EXPECT_EQ(Escrita("importar inventario --empresa 1 " + wInventario, s), 0) << s;
  EXPECT_EQ(Escrita("importar cad-infcom --empresa 1 " + wInfCom, s), 0) << s;
  EXPECT_EQ(Escrita("importar cad-observacoes --empresa 1 " + wObs, s), 0) << s;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVINV WHERE BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TCADINFCOM WHERE BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP = 1"), 2);
  ConfereLivros();
}

// The readings' item totals and analytic lines of a file ("importar c425", "importar c490") go under
// the reading company 1's EFD file stored: interrupted anywhere, nothing of them is stored and
// nothing is left staged; run whole afterwards, each stores its rows once.
TEST_F(InterrupcaoComando, ReadingLineImportsStoreNothingWhereverTheyAreInterrupted) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa alterar --perfil B --codigo 1", s), 0) << s;
  for (const char* n : {"(5102000, 'Venda')", "(5405000, 'Venda ST')"})
    FBanco.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values ") + n +
                             " matching (BDCODNAT)");
  auto Grava = [&](const char* prNome, const std::vector<std::string>& prLinhas) {
    std::ofstream o(FPasta / prNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    return teste::EmAspasShell((FPasta / prNome).string());
  };
  // The reading of March 5th of machine 1, without its items nor analytic lines.
  std::vector<std::string> l = {"|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SP|123|3550308||B|1|", "|0001|0|",
                                "|0190|UN|UNIDADE|", "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
                                "|0200|P3|Produto 3|||UN|00|22029000||22||0,00||", "|0990|6|", "|C001|0|",
                                "|C400|2D|ECF-IF|SERIE-A|1|", "|C405|05032024|1234|567|100|10350,00|350,00|",
                                "|C420|01T1800|250,00|01||", "|C420|F1|100,00|||", "|C990|6|", "|9001|1|", "|9990|2|"};
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + Grava("sped.txt", l), s), 0) << s;
  const std::string c425 =
      Grava("c425.txt", {"1,SERIE-A,20240305,1,100,000,18.00,P1,UN,3.00,150.00,11.40,2.48,01,150.00,1.65,0,0,01,150.00,7.60,0,0,0",
                         "1,SERIE-A,20240305,1,100,000,18.00,P1,UN,1.50,100.00,7.60,1.65,01,100.00,1.65,0,0,01,100.00,7.60,0,0,0",
                         "1,SERIE-A,20240305,1,100,060,0.00,P3,UN,4.00,100.00,0,0,04,0,0,0,0,04,0,0,0,0,0"});
  const std::string c490 = Grava("c490.txt", {"1,SERIE-A,20240305,1,100,000,5102,18.00,250.00,250.00,45.00,0",
                                              "1,SERIE-A,20240305,1,100,060,5405,0.00,100.00,0.00,0.00,0"});
  const std::string wPeriodo = " --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ";
  InterrompeEmTresPontos("importar c425" + wPeriodo + c425, "confirmacao", cNadaGravado, FPasta);
  InterrompeEmTresPontos("importar c490" + wPeriodo + c490, "confirmacao", cNadaGravado, FPasta);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TMP_OKA_EMP_TREDZC425_TEMP"), 0);
  EXPECT_EQ(Escrita("importar c425" + wPeriodo + c425, s), 0) << s;
  EXPECT_NE(s.find("; linhas lidas: 3; retidas na revisão: 0"), std::string::npos) << s;
  EXPECT_EQ(Escrita("importar c490" + wPeriodo + c490, s), 0) << s;
  EXPECT_NE(s.find("; linhas lidas: 2; retidas na revisão: 0"), std::string::npos) << s;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC425 WHERE BDCODEMP = 1") +
                Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC425ALIQ WHERE BDCODEMP = 1"),
            2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC490 WHERE BDCODEMP = 1"), 2);
  ConfereLivros();
}

// The readings of a PAF-ECF file and of a summary (MRC) file: interrupted anywhere, no reading, row
// or machine of them is stored; run whole afterwards, each stores its readings.
TEST_F(InterrupcaoComando, ReadingFileImportsStoreNothingWhereverTheyAreInterrupted) {
  using namespace teste::pafecf;
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  for (const char* n : {"(5102000, 'Venda')", "(5405000, 'Venda ST')"})
    FBanco.Conexao().ExecSQL(std::string("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values ") + n +
                             " matching (BDCODNAT)");
  auto Grava = [&](const char* prNome, const std::vector<std::string>& prLinhas) {
    std::ofstream o(FPasta / prNome, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    return teste::EmAspasShell((FPasta / prNome).string());
  };
  const std::string wPaf = Grava("paf.txt", {E00("ECF-A"), E01("ECF-A", 1, "11222333000181", "20240305", "20240306"),
                                             E11("ECF-A", 11, 1, 180, 523400), E12("ECF-A", 10, 100, 1, "20240305", 123400),
                                             E12("ECF-A", 11, 180, 1, "20240306", 20000), E13("ECF-A", 10, "01T1800", 100000),
                                             E13("ECF-A", 10, "F1", 23400), E13("ECF-A", 11, "I1", 20000), EAD()});
  TLeituraMRC d;
  d.GTIni = 100000;
  d.GTFin = 110000;
  d.Faixas = {{1, 10000, 1700, 1700}};
  const std::string wMrc = Grava("mrc.txt", {LinhaMRC(d)});
  const std::string wPeriodo = " --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ";
  const std::string wPafArgs = "importar paf-ecf" + wPeriodo + "--natureza 5102 --natureza-st 5405 " + wPaf;
  InterrompeEmTresPontos(wPafArgs, "confirmacao", cNadaGravado, FPasta);
  InterrompeEmTresPontos("importar mrc" + wPeriodo + wMrc, "confirmacao", cNadaGravado, FPasta);
  EXPECT_EQ(Escrita(wPafArgs, s), 0) << s;
  EXPECT_EQ(Escrita("importar mrc" + wPeriodo + wMrc, s), 0) << s;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCODEMP = 1"), 3);
  ConfereLivros();
}

// A PAF-ECF file of many readings whose items fill several transactions of the session (36
// readings of 300 items): interrupted while its last readings are read, after the first of them was
// confirmed, nothing is stored and nothing stays staged; run whole afterwards, it stores every reading.
TEST_F(InterrupcaoComando, AReadingFileOfManyPacketsStoresNothingWhenInterruptedAfterAPacket) {
  using namespace teste::pafecf;
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  ASSERT_EQ(Escrita("empresa alterar --perfil B --codigo 1", s), 0) << s;
  FBanco.Conexao().ExecSQL("update or insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) values (5102000, 'Venda') "
                           "matching (BDCODNAT)");
  constexpr int cLeituras = 36, cItens = 300;
  const fs::path wArquivo = FPasta / "muitas.txt";
  {
    std::ofstream o(wArquivo, std::ios::binary);
    auto wData = [](int i) { return FormatDateTime("yyyymmdd", TDateTime(EncodeDate(2024, 3, 1).Value + i)); };
    o << E00("ECF-A") << "\r\n" << E01("ECF-A", 1, "11222333000181", wData(0), wData(cLeituras - 1)) << "\r\n"
      << E11("ECF-A", cLeituras, 1, cLeituras * 1000, 100000000 + 300000LL * cLeituras) << "\r\n";
    for (int i = 0; i < cLeituras; ++i) o << E12("ECF-A", i + 1, (i + 1) * 1000, 1, wData(i), 300000) << "\r\n";
    for (int i = 0; i < cLeituras; ++i) o << E13("ECF-A", i + 1, "01T1700", 300000) << "\r\n";
    for (int i = 0; i < cLeituras; ++i)
      for (int k = 0; k < cItens; ++k) {
        const std::string c = "P" + std::to_string(k + 1);
        o << E15("ECF-A", i * 1000 + k + 1, 1, c, "PRODUTO " + c, 1000, 1000, 1000, "01T1700") << "\r\n";
      }
    o << EAD() << "\r\n";
  }
  const std::string wArgs = "importar paf-ecf --empresa 1 --inicio 2024-03-01 --fim 2024-04-30 --natureza 5102 " +
                            teste::EmAspasShell(wArquivo.string());
  FBanco.Conexao().Desconecta();
  const fs::path wCopia = FPasta / "contagem.fdb";
  fs::copy_file(FBanco.Arquivo(), wCopia, fs::copy_options::overwrite_existing);
  Roda(wCopia.string(), wArgs, "contar", s);
  fs::remove(wCopia);
  const std::string cMarca = "escrita: pontos de interrupção: ";
  const size_t m = s.find(cMarca);
  ASSERT_NE(m, std::string::npos) << s;
  const long long wPontos = std::stoll(s.substr(m + cMarca.size()));
  // (a checkpoint a line: the last reading's items come after the first transaction was confirmed)
  ASSERT_GT(wPontos, cLeituras * cItens) << s;
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  const auto wAntes = teste::RetratoBanco(FBanco.Conexao());
  FBanco.Conexao().Desconecta();
  EXPECT_EQ(Roda(FBanco.Arquivo(), wArgs, std::to_string(wPontos - cItens / 2), s), 1) << s;
  EXPECT_EQ(s, cNadaGravado + "\n");
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  EXPECT_EQ(teste::DiferencasRetrato(wAntes, teste::RetratoBanco(FBanco.Conexao())), "");
  ConfereLivros();
  EXPECT_EQ(Escrita(wArgs, s), 0) << s;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCODEMP = 1"), cLeituras);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TREDZC425ALIQ WHERE BDCODEMP = 1"), cLeituras * cItens);
  ConfereLivros();
}

}  // namespace InterrupcaoComandoTest_
}  // namespace escrita
