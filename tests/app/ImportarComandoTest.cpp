// "escrita importar depara-cfop" and "escrita importar plano-troca" run as the user runs them, on a
// copy of the template database whose natures and participants were registered through their
// managers: the rows they write, a second run into the plans they made, the question about an
// existing plan answered by an option, and the command lines they refuse with nothing written.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace ImportarComandoTest {

class ImportarComando : public ::testing::Test {
protected:
  void SetUp() override {
    for (int n : {1102, 1403, 1405, 5102}) {
      auto* t = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
      t->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
      t->Append();
      t->SetCODNAT(n);
      t->SetCLASSIFICACAO(TNaturezaOperacao::GetMascaraNatureza(n, false));
      t->Post();
    }
    auto* t = TTERCEIROMGR::CreateMgr(&FDono, true);
    t->CommandText("select * from TTERCEIRO where 1 = 0");
    t->Append();
    t->SetCODTER(1);
    t->SetNOMETER("Fornecedor D'Ávila");
    t->SetCGCTER("12.345.678/0001-95");
    t->Post();
  }
  void TearDown() override { std::filesystem::remove(FArquivo); }

  void Arquivo(const std::vector<std::string>& prLinhas) {
    std::ofstream f(FArquivo, std::ios::binary | std::ios::trunc);
    for (const auto& l : prLinhas) f << l << "\r\n";
  }
  // Runs the command line on the test's database (the test's connection lets go of the file
  // meanwhile) and answers its exit code.
  int Escrita(const std::vector<std::string>& prArgs, std::string& prSaida) {
    return teste::ExecutaEscrita(FBanco, "importar " + FSubcomando + " " + teste::ArgumentosShell(prArgs), prSaida);
  }
  // Plan|from|to|movement|filters|participant of every stored row, in plan and key order.
  std::vector<std::string> Linhas() {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDCODPLACFOP, BDCODNATDE, BDCODNATPARA, BDMOVIMENTO, BDQTDFILTRO, coalesce(BDCODTER, 0) "
             "from OKA_BASE_TPLANOCFOPCONF order by BDCODPLACFOP, BDCHAVE")) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + v.AsString();
      w.push_back(s);
    }
    return w;
  }
  int Planos() {
    return static_cast<int>(FBanco.Conexao().ValorSQL("select count(*) from OKA_BASE_TPLANOCFOP").AsInt64());
  }

  // Plan|row text of every stored exchange-plan row (its filter count, kind, CFOP, base mode and
  // reduction), with its composed-base rows, in plan and key order.
  std::vector<std::string> LinhasPlanoTroca() {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select P.BDCODPLATROCA, P.BDQTDFILTRO, P.BDTIPOLAN, P.BDCODNAT, P.BDBCICMSACAO, P.BDALIQREDBCICMS, "
             "(select count(*) from OKA_BASE_TSOMABC S where S.BDCODPLATROCA = P.BDCODPLATROCA and S.BDCHAVE = "
             "P.BDCHAVE) from OKA_BASE_TPLANOACOESTROCA P order by P.BDCODPLATROCA, P.BDCHAVE")) {
      std::string s;
      for (const auto& v : l) s += (s.empty() ? "" : "|") + (v.IsNull() ? std::string() : v.AsString());
      w.push_back(s);
    }
    return w;
  }
  int Conta(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64()); }

  std::string FSubcomando = "depara-cfop";
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  std::string FArquivo = (escrita::teste::PastaDoProcesso() /
                          (std::string("depara_cmd_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                             .string();
};

TEST_F(ImportarComando, GravaOsPlanosEUmaSegundaVezNaoDuplica) {
  Arquivo({"|DEPARAKVT|10|Compras|", "|CHAVENATKVT|5102||1102|||", "|PARTCIPANTEKVT||Fornecedor|12345678000195|",
           "|DEPARAKVT|11|Retornos|", "|CHAVENATKVT|5.405|0|1.403||E|"});
  std::string s;
  ASSERT_EQ(Escrita({"--arquivo", FArquivo}, s), 0) << s;
  EXPECT_EQ(s, "Planos de troca de CFOP importados de " + FArquivo +
                   ": 2 plano(s) novo(s), 2 linha(s) gravada(s), 0 linha(s) já existente(s), 0 inconsistência(s).\n");
  const std::vector<std::string> wLinhas = {"10|1102|1102|0|3|1", "11|1405|1403|0|2|0"};
  EXPECT_EQ(Linhas(), wLinhas);

  // The plans exist now: without an answer the command asks for one and writes nothing.
  EXPECT_EQ(Escrita({"--arquivo", FArquivo}, s), 2);
  EXPECT_NE(s.find("já existe na base"), std::string::npos) << s;
  EXPECT_NE(s.find("--existente"), std::string::npos) << s;
  EXPECT_EQ(Linhas(), wLinhas);

  ASSERT_EQ(Escrita({"--arquivo", FArquivo, "--existente", "atualizar"}, s), 0) << s;
  EXPECT_NE(s.find(": 0 plano(s) novo(s), 0 linha(s) gravada(s), 2 linha(s) já existente(s)"), std::string::npos) << s;
  EXPECT_EQ(Linhas(), wLinhas);
  EXPECT_EQ(Planos(), 2);

  ASSERT_EQ(Escrita({"--arquivo", FArquivo, "--existente", "novo"}, s), 0) << s;
  EXPECT_EQ(Planos(), 4);
  EXPECT_EQ(Linhas().size(), 4u);
}

// Findings are printed and the rest is written; a participant that is not a CPF or CNPJ keeps its row out.
TEST_F(ImportarComando, InconsistenciasSaoMostradas) {
  Arquivo({"|DEPARAKVT|5|Plano|", "|CHAVENATKVT|5102||1102|||", "|PARTCIPANTEKVT||Fulano|abc'def|",
           "|CHAVENATKVT|5102||1403|||"});
  std::string s;
  ASSERT_EQ(Escrita({"--arquivo", FArquivo}, s), 0) << s;
  EXPECT_NE(s.find("Plano: 5, CPF/CNPJ 'abc''def' do participante 'Fulano' inválido! Linha: 3."), std::string::npos)
      << s;
  EXPECT_NE(s.find("1 linha(s) gravada(s)"), std::string::npos) << s;
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"5|1102|1403|0|2|0"}));
}

TEST_F(ImportarComando, LinhasDeComandoRecusadasNaoGravamNada) {
  Arquivo({"|DEPARAKVT|5|Plano|", "|CHAVENATKVT|5102||1102|||"});
  struct TCaso {
    std::vector<std::string> Args;
    int Saida;
  };
  const TCaso wCasos[] = {
      {{"--arquivo", FArquivo, "--plano", "abc"}, 2},
      {{"--arquivo", FArquivo, "--existente", "talvez"}, 2},
      {{"--arquivo", FArquivo + ".nao-existe"}, 1},
      {{}, 2},
  };
  for (const auto& c : wCasos) {
    std::string s;
    EXPECT_EQ(Escrita(c.Args, s), c.Saida) << s;
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << s;
  }
  EXPECT_TRUE(Linhas().empty());
  EXPECT_EQ(Planos(), 0);
}

// The plan file: the plans written with their rows and composed bases; a second run asks for an
// answer, then adds nothing.
TEST_F(ImportarComando, PlanoTrocaGravaEUmaSegundaVezNaoDuplica) {
  FSubcomando = "plano-troca";
  Arquivo({"|PLANTRCKVT|12|Doze|", "|FILTRCKVT||S||||5.102|||||||||||||||||",
           "|ACAOTRCKVT|ICMS|BASE|18|", "|ACAOTRCKVT|ICMS|P_RED|4|41,67|",
           "|FILTRCKVT||E||||1403|12.345.678/0001-95|||||||||||||||||", "|ACAOTRCKVT|IPI|P_RED|4|10|",
           "|FILTRCKVT||S||||9.999|||||||||||||||||"});
  std::string s;
  ASSERT_EQ(Escrita({"--arquivo", FArquivo}, s), 0) << s;
  EXPECT_NE(s.find("Plano: 12, Chave: 2, Imposto : IPI, Campo : P_RED - Campo inexistente no "), std::string::npos)
      << s;
  EXPECT_NE(s.find("Planos de troca importados de " + FArquivo +
                   ": 1 plano(s) novo(s), 2 linha(s) gravada(s), 0 linha(s) já existente(s), 1 linha(s) "
                   "recusada(s), 3 inconsistência(s).\n"),
            std::string::npos)
      << s;
  const std::vector<std::string> wLinhas = {"12|2|2|5102|3|41,67|1", "12|3|1|1403|0||0"};
  EXPECT_EQ(LinhasPlanoTroca(), wLinhas);

  EXPECT_EQ(Escrita({"--arquivo", FArquivo}, s), 2);
  EXPECT_NE(s.find("O Plano de trocas 12 já existe na base"), std::string::npos) << s;
  EXPECT_EQ(LinhasPlanoTroca(), wLinhas);

  ASSERT_EQ(Escrita({"--arquivo", FArquivo, "--existente", "atualizar"}, s), 0) << s;
  EXPECT_NE(s.find(": 0 plano(s) novo(s), 0 linha(s) gravada(s), 2 linha(s) já existente(s), 1 linha(s) recusada(s)"),
            std::string::npos)
      << s;
  EXPECT_EQ(LinhasPlanoTroca(), wLinhas);
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLATROCA"), 1);
}

// A malformed number stops the run with one line and nothing written; so does a plan of the command
// line that is not stored.
TEST_F(ImportarComando, PlanoTrocaErroQueParaNaoGravaNada) {
  FSubcomando = "plano-troca";
  Arquivo({"|PLANTRCKVT|12|Doze|", "|FILTRCKVT||S||||5102|||||||||||||||||", "|ACAOTRCKVT|ICMS|BASE|dezoito|"});
  for (const auto& wArgs : std::vector<std::vector<std::string>>{{"--arquivo", FArquivo},
                                                                  {"--arquivo", FArquivo, "--plano", "99"}}) {
    std::string s;
    EXPECT_EQ(Escrita(wArgs, s), 1) << s;
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << s;
  }
  EXPECT_TRUE(LinhasPlanoTroca().empty());
  EXPECT_EQ(Conta("select count(*) from OKA_BASE_TPLATROCA"), 0);
}

}  // namespace ImportarComandoTest
}  // namespace escrita
