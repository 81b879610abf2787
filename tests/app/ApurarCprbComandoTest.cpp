// "escrita apurar cprb" as a user runs it before "escrita exportar efd-contribuicoes": sales and a
// customer's return stored by "escrita importar nfe", the CPRB activity of their NCM with its rate,
// a configuration with a branch revenue quadro and an activity quadro, the month generated in block P
// mode (base, rate, contribution, the reduction adjustment of a negative base) and in Reinf mode
// (the automatic R-2060 adjustments of the plan), a second run leaving one set of rows, the other
// company untouched, and the refusals.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFeTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ApurarCprbComandoTest_ {

using namespace teste::nfe;

class ApurarCprbComando : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::filesystem::path FPasta;

  void SetUp() override {
    char wModelo[] = "/tmp/cprbcmdXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { std::filesystem::remove_all(FPasta); }
  int Escrita(const std::string& prArgs, std::string& prSaida) { return teste::ExecutaEscrita(FBanco, prArgs, prSaida); }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  std::string Texto(const std::string& prSQL) {
    std::string w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
      w += ";";
    }
    return w;
  }
  void Importa(int prEmpresa, const std::string& prNome, const TNota& n) {
    const auto p = FPasta / ("n" + std::to_string(prEmpresa) + prNome);
    std::filesystem::create_directories(p);
    std::ofstream(p / (prNome + ".xml"), std::ios::binary) << TextoNota(n);
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prEmpresa) + " " + teste::EmAspasShell(p.string()), s), 0)
        << s;
  }
  static TNota Venda(int prNumero, const char* prEmit, long long prValor) {
    TNota n;
    n.Numero = prNumero;
    n.Emit = prEmit;
    n.Dest = cFornecedor;
    n.Linhas = {{.CFOP = "5102", .Prod = prValor}};
    return n;
  }
  void Registros(const char* prAliquota, bool prReinf);
  void Notas(long long prVenda, long long prDevolucao);
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// The shared registries as their tables' import brings them and the screens keep them: the CPRB
// activity of the NCM of the notes at prAliquota, a configuration (quadro 10 the branch revenue,
// quadro 20 the activity, quadro 30 a total), flagged for the Reinf when prReinf, with the default
// plan of automatic R-2060 adjustments; company 1 uses the configuration (its registration field).
void ApurarCprbComando::Registros(const char* prAliquota, bool prReinf) {
  Exec(std::string("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, "
                   "BDALIQPREV, BDCODREC) VALUES (1, '22021000', 'Bebidas', '2015-01-01', ") + prAliquota + ", 298501)");
  Exec("INSERT INTO OKA_BASE_TCONFBLOCOPQ (BDCODQBLOCOP, BDDESCQBLOCOP, BDCLASSIFICACAO, BDCODTIPO) VALUES "
       "(10, 'Receita da filial', '01', 73)");
  Exec("INSERT INTO OKA_BASE_TCONFBLOCOPQ (BDCODQBLOCOP, BDDESCQBLOCOP, BDCLASSIFICACAO, BDCODTIPO) VALUES "
       "(20, 'Atividades', '01', 74)");
  Exec("INSERT INTO OKA_BASE_TCONFBLOCOPQ (BDCODQBLOCOP, BDDESCQBLOCOP, BDCLASSIFICACAO, BDCODTIPO) VALUES "
       "(30, 'Totais', '03', 75)");
  Exec(std::string("INSERT INTO OKA_BASE_TCONFBLOCOP (BDCODCONFBLOCOP, BDCONFCPRBREINF, BDDESCBLOCOP, BDCODPLACPRB) "
                   "VALUES (1, '") + (prReinf ? "TRUE" : "FALSE") + "', 'CPRB', null)");
  auto Formula = [&](int q, int c, const std::string& f, const char* prInativo = "FALSE") {
    Exec("INSERT INTO OKA_BASE_TCONFBLOCOPFORM (BDCODCONFBLOCOP, BDCODQBLOCOP, BDNUMCAMPOBLOCOP, BDNUMITEM, "
         "BDDESCFORMBLOCOP, BDFORMULABLOCOP, BDCAMPOINATIVO) VALUES (1, " + std::to_string(q) + ", " + std::to_string(c) +
         ", " + std::to_string(c) + ", 'Campo', '" + f + "', '" + prInativo + "')");
  };
  Formula(10, 1, "VALFATATVBLOCOP(5102)");
  Formula(20, 1, "VALFATATVBLOCOP(5102)");
  Formula(20, 2, prReinf ? "VALEXCATVBLOCOP(1202) + VALAJUSTECPRB(0)" : "VALEXCATVBLOCOP(1202)");
  for (int c = 3; c <= (prReinf ? 6 : 5); ++c) Formula(20, c, c == 3 && prReinf ? "VALAJUSTECPRB(1)" : "");
  Formula(20, 7, "1/", "TRUE");  // inactive: never evaluated
  Formula(30, 1, "10 + 2.5");
  Exec("INSERT INTO OKA_BASE_TPLANOCPRBREINF (BDCODPLACPRB, BDDESCRICAO, BDPLANOPADRAO) VALUES (1, 'Padrão', 'TRUE')");
  Exec("INSERT INTO OKA_BASE_TCONFAJUCPRBREINF (BDCODPLACPRB, BDORDEM, BDTPAJUSTE, BDCODAJUSTE, BDATIVIDADE, BDFORMULA, "
       "BDDESCRICAO) VALUES (1, 1, 0, 1, 1, 'VALFATATVBLOCOP(5102) * 0.1', 'Exportação direta')");
  Exec("INSERT INTO OKA_BASE_TCONFAJUCPRBREINF (BDCODPLACPRB, BDORDEM, BDTPAJUSTE, BDCODAJUSTE, BDATIVIDADE, BDFORMULA, "
       "BDDESCRICAO) VALUES (1, 2, 1, 2, 1, '0', 'Sem valor')");
  Exec("UPDATE TEMPRESAS SET BDCODCONFBLOCOP = 1 WHERE BDCODEMP = 1");
}

// Company 1 sells prVenda (CFOP 5102) and takes back prDevolucao (its entry of nature 1202) of the
// product of NCM 22021000 in March 2024; company 2 sells a note of its own.
void ApurarCprbComando::Notas(long long prVenda, long long prDevolucao) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_NO_FATAL_FAILURE(Importa(1, "s1", Venda(20, cEmpresa, prVenda)));
  TNota d;
  d.Numero = 30;
  d.Linhas = {{.CFOP = "5202", .Prod = prDevolucao}};
  ASSERT_NO_FATAL_FAILURE(Importa(1, "d1", d));
  ASSERT_NO_FATAL_FAILURE(Importa(2, "s2", Venda(40, cOutra, 70000)));
}

TEST_F(ApurarCprbComando, BlockPGivesBaseRateAndContributionPerActivityAndASecondRunLeavesOneSet) {
  ASSERT_NO_FATAL_FAILURE(Notas(100000, 10000));
  Registros("4.5", false);
  std::string s;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
    EXPECT_NE(s.find("Empresa 1, 03/2024: 1 atividade(s), CPRB 40,50."), std::string::npos) << s;
    EXPECT_NE(s.find("Próximo passo: \"escrita exportar efd-contribuicoes\""), std::string::npos) << s;
    // Branch revenue once; activity: revenue 1000.00, exclusions 100.00, base 900.00, rate 4.5 and
    // 40.50; the inactive field has no row.
    EXPECT_EQ(Texto("select BDCODEMP, BDCODEMPFILIAL, BDORDENATVPREV, BDCODQBLOCOP, BDNUMCAMPO, BDVALOR, BDCODCONFBLOCOP "
                    "from OKA_EMP_TBLOCOPGER_FILIAL order by BDCODQBLOCOP, BDNUMCAMPO"),
              "1|1|1|10|1|1000|1;1|1|1|20|1|1000|1;1|1|1|20|2|100|1;1|1|1|20|3|900|1;1|1|1|20|4|4,5|1;"
              "1|1|1|20|5|40,5|1;")
        << i;
    // The total of quadro 30 is a typed amount (12.5, never 125).
    EXPECT_EQ(Texto("select BDCODQBLOCOP, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGERREG"), "30|1|12,5;") << i;
    EXPECT_EQ(Texto("select BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDREINF, BDCODCONFBLOCOP from OKA_EMP_TBLOCOPGER"),
              "1|7|202403|False|1;")
        << i;
  }
  // Block P mode writes no R-2060 row and no adjustment; the other company has nothing.
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TLANAJU_R2060"), "0;");
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TAJUSTEEFDC"), "0;");
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_FILIAL where BDCODEMP = 2 or BDCODEMPFILIAL = 2"), "0;");
  ConfereLivros();
}

TEST_F(ApurarCprbComando, ANegativeBaseGivesZeroContributionAndOneReductionAdjustmentKeptOnceAcrossRuns) {
  ASSERT_NO_FATAL_FAILURE(Notas(10000, 15000));
  Registros("2.5", false);
  std::string s;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
    EXPECT_EQ(Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODQBLOCOP = 20 and "
                    "BDNUMCAMPO in (3, 5) order by BDNUMCAMPO"),
              "3|0;5|0;")
        << i;
    EXPECT_EQ(Texto("select BDCODEMP, BDCODTIPOREG, BDCODAJUEFDC, BDCODREC, BDREFERENCIA, BDTIPOAJUSTE, BDVALOR, "
                    "BDDESCAJUSTE, BDDATAREF, BDAJUSTEAUTO from OKA_EMP_TAJUSTEEFDC"),
              "1|5|6|298501|202403|0|1,25|Devolução NCM 22021000|31/03/2024|TRUE;")
        << i;
  }
  EXPECT_NE(s.find("1 ajuste(s) de devolução"), std::string::npos) << s;
}

TEST_F(ApurarCprbComando, AnExcludedNcmGetsNoActivity) {
  ASSERT_NO_FATAL_FAILURE(Notas(100000, 10000));
  Registros("4.5", false);
  Exec("INSERT INTO OKA_BASE_TTABATVEXCECAO (BDORDENATVPREV, BDNCMPROD) VALUES (1, 22021000)");
  std::string s;
  ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: 0 atividade(s), CPRB 0,00."), std::string::npos) << s;
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_FILIAL"), "0;");
}

TEST_F(ApurarCprbComando, ReinfModeWritesThePlansAutomaticAdjustmentsOnceAndCountsThemInTheExclusions) {
  ASSERT_NO_FATAL_FAILURE(Notas(100000, 10000));
  Registros("4.5", true);
  // An adjustment typed by hand stays through the runs.
  Exec("INSERT INTO OKA_EMP_TLANAJU_R2060 (BDCODEMP, BDCHAVE, BDORDENATVPREV, BDCODAJUR2060, BDREFERENCIA, BDTIPOAJU, "
       "BDVALOR, BDDESCRICAO) VALUES (1, 900, 1, 3, 202403, 1, 50, 'Manual')");
  std::string s;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo reinf", s), 0) << s;
    EXPECT_NE(s.find("Empresa 1, 03/2024: 1 atividade(s), CPRB 38,25, 1 ajuste(s) automático(s) do R-2060."),
              std::string::npos)
        << s;
    // One code-157 row (the formula of value 0 writes none), linked to the run; the typed one kept.
    EXPECT_EQ(Texto("select BDORDENATVPREV, BDCODAJUR2060, BDREFERENCIA, BDTIPOAJU, BDVALOR, BDDESCRICAO, BDCODTIPO "
                    "from OKA_EMP_TLANAJU_R2060 order by BDCODTIPO nulls first"),
              "1|3|202403|1|50|Manual|-;1|1|202403|0|100|Exportação direta|157;")
        << i;
    EXPECT_EQ(Texto("select T.BDCODPERIODO, T.BDREFERENCIA, T.BDCODCONFBLOCOP from TOL_OKA_EMP_TBLOCOPGER_CPRB T join "
                    "OKA_EMP_TLANAJU_R2060 L on L.BDCODEMP = T.BDCODEMP and L.BDCHAVE = T.BDCHAVE and L.BDCODTIPO = 157"),
              "7|202403|1;")
        << i;
    // Exclusions 100.00 + the automatic reduction 100.00; additions 50.00; base 850.00; 4.5 %: 38.25.
    EXPECT_EQ(Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODQBLOCOP = 20 "
                    "order by BDNUMCAMPO"),
              "1|1000;2|200;3|50;4|850;5|4,5;6|38,25;")
        << i;
    EXPECT_EQ(Texto("select BDREINF from OKA_EMP_TBLOCOPGER"), "True;") << i;
  }
}

TEST_F(ApurarCprbComando, AFailingFormulaLeavesTheEarlierRunAndBadCommandLinesAreRefused) {
  ASSERT_NO_FATAL_FAILURE(Notas(100000, 10000));
  Registros("4.5", false);
  std::string s;
  ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
  const std::string wAntes = Texto("select BDCODQBLOCOP, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL order by 1, 2");
  Exec("UPDATE OKA_BASE_TCONFBLOCOPFORM SET BDFORMULABLOCOP = 'VALEXCATVBLOCOP(1202) +' WHERE BDCODQBLOCOP = 20 AND "
       "BDNUMCAMPOBLOCOP = 2");
  EXPECT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 1) << s;
  EXPECT_NE(s.find("Empresa 1, 03/2024: não apurada: Quadro 20 Campo 2: "), std::string::npos) << s;
  EXPECT_EQ(Texto("select BDCODQBLOCOP, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL order by 1, 2"), wAntes);
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER"), "1;");

  // A company without a configuration is refused with its line; the other months go on.
  EXPECT_EQ(Escrita("apurar cprb --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 --modo reinf", s), 1) << s;
  EXPECT_NE(s.find("Empresa 2, 03/2024: não apurada: Empresa 2 sem configuração do Bloco P"), std::string::npos) << s;
  EXPECT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo anual", s), 2) << s;
  EXPECT_NE(s.find("--modo"), std::string::npos) << s;
  EXPECT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 2) << s;
  EXPECT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-04-01 --fim 2024-03-31 --modo reinf", s), 2) << s;
  ConfereLivros();
}

}  // namespace ApurarCprbComandoTest_
}  // namespace escrita
