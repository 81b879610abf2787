// "escrita apurar cprb" as a user runs it before "escrita exportar efd-contribuicoes": sales and a
// customer's return stored by "escrita importar nfe", the CPRB activity of their NCM with its rate,
// a configuration with a branch revenue quadro and an activity quadro, the month generated in block P
// mode (base, rate, contribution, the reduction adjustment of a negative base) and in Reinf mode
// (the automatic R-2060 adjustments of the plan), a second run leaving one set of rows, the other
// company untouched, and the refusals.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "support/NFeTeste.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/ConsultaTeste.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ApurarCprbComandoTest_ {

using namespace teste::nfe;

class ApurarCprbComando : public teste::TComandoTeste {
protected:
  teste::TBancoTeste* FB = &FBanco;  // the database of the scenario being built
  // The exclusions formula of the activity quadro in block P mode, and the activity quadro's code.
  std::string FExclusao = "VALEXCATVBLOCOP(1202)";
  // The revenue formula of the branch revenue quadro and of the activity quadro.
  std::string FReceita = "VALFATATVBLOCOP(5102)";
  // The branch revenue quadro's own formula when it differs from the activity's.
  std::string FReceitaFilial;
  int FQuadroAtv = 20;

  int Escrita(const std::string& prArgs, std::string& prSaida) { return teste::ExecutaEscrita(*FB, prArgs, prSaida); }
  void Exec(const std::string& prSQL) { FB->Conexao().ExecSQL(prSQL); }
  std::string Texto(const std::string& prSQL) { return teste::TextoLinhas(FB->Conexao(), prSQL); }
  void Importa(int prEmpresa, const std::string& prNome, const TNota& n) {
    const auto p = FPasta / ("n" + std::to_string(reinterpret_cast<uintptr_t>(FB)) + std::to_string(prEmpresa) + prNome);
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
    EXPECT_TRUE(teste::LivrosConferem(FB->Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FB->Conexao()));
    const auto o = teste::OrfaosDocumentos(FB->Conexao());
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
       "(" + std::to_string(FQuadroAtv) + ", 'Atividades', '01', 74)");
  Exec("INSERT INTO OKA_BASE_TCONFBLOCOPQ (BDCODQBLOCOP, BDDESCQBLOCOP, BDCLASSIFICACAO, BDCODTIPO) VALUES "
       "(30, 'Totais', '03', 75)");
  Exec(std::string("INSERT INTO OKA_BASE_TCONFBLOCOP (BDCODCONFBLOCOP, BDCONFCPRBREINF, BDDESCBLOCOP, BDCODPLACPRB) "
                   "VALUES (1, '") + (prReinf ? "TRUE" : "FALSE") + "', 'CPRB', null)");
  auto Formula = [&](int q, int c, const std::string& f, const char* prInativo = "FALSE") {
    Exec("INSERT INTO OKA_BASE_TCONFBLOCOPFORM (BDCODCONFBLOCOP, BDCODQBLOCOP, BDNUMCAMPOBLOCOP, BDNUMITEM, "
         "BDDESCFORMBLOCOP, BDFORMULABLOCOP, BDCAMPOINATIVO) VALUES (1, " + std::to_string(q) + ", " + std::to_string(c) +
         ", " + std::to_string(c) + ", 'Campo', '" + f + "', '" + prInativo + "')");
  };
  Formula(10, 1, FReceitaFilial.empty() ? FReceita : FReceitaFilial);
  Formula(FQuadroAtv, 1, FReceita);
  Formula(FQuadroAtv, 2, prReinf ? "VALEXCATVBLOCOP(1202) + VALAJUSTECPRB(0)" : FExclusao);
  for (int c = 3; c <= (prReinf ? 6 : 5); ++c) Formula(FQuadroAtv, c, c == 3 && prReinf ? "VALAJUSTECPRB(1)" : "");
  Formula(FQuadroAtv, 7, "1/", "TRUE");  // inactive: never evaluated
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
  ASSERT_EQ(teste::DuasEmpresasComando(*FB), "");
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
  // A Reinf run of the month neither erases nor doubles block P's automatic reduction.
  ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo reinf", s), 0) << s;
  EXPECT_EQ(Texto("select BDCODTIPOREG, BDVALOR, BDAJUSTEAUTO from OKA_EMP_TAJUSTEEFDC"), "5|1,25|TRUE;");
  EXPECT_EQ(Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODQBLOCOP = 20 and "
                  "BDNUMCAMPO in (3, 5) and BDREINF = FALSE order by BDNUMCAMPO"),
            "3|0;5|0;");
}

// The Reinf run's worksheet is what the EFD-Reinf report lists for the month: once the event
// controller has built the month's R-2060 from it (the event and its links as the controller writes
// them), one row of the activity with the worksheet's amounts and the month's two adjustments, not
// integrated while the event waits and integrated with its receipt once accepted; company 2 (no
// CPRB configuration) lists nothing; a second report lists the same.
TEST_F(ApurarCprbComando, TheReinfRunsWorksheetIsWhatTheReinfReportListsBeforeAndAfterTheEventIsAccepted) {
  FQuadroAtv = 5;
  ASSERT_NO_FATAL_FAILURE(Notas(100000, 10000));
  Registros("4.5", true);
  Exec("INSERT INTO OKA_EMP_TLANAJU_R2060 (BDCODEMP, BDCHAVE, BDORDENATVPREV, BDCODAJUR2060, BDREFERENCIA, BDTIPOAJU, "
       "BDVALOR, BDDESCRICAO) VALUES (1, 900, 1, 3, 202403, 1, 50, 'Manual')");
  std::string s;
  ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo reinf", s), 0) << s;
  for (int e : {1, 2}) {
    ASSERT_EQ(Escrita("empresa reinf --codigo " + std::to_string(e) + " --obrigatoriedade 2018-05-01", s), 0) << s;
  }
  Exec("INSERT INTO OKA_REINF_LOTE (BDCODEMP, BDCODLOTE, BDCODSTATUS, BDREFLOTE) VALUES (1, 1, 1, 202403)");
  Exec("INSERT INTO OKA_REINF_EVT (BDCODEMP, BDCODEVT, BDCODLOTE, BDCODTIPO, BDCODSTATUS, BDCODAMB, BDREFERENCIA, "
       "BDGERADO) VALUES (1, 1, 1, 8, 1, 1, 202403, '2024-04-10 09:30:00')");
  Exec("INSERT INTO TOL_OKA_REINF_EVT_CPRB (BDCODEMP, BDCODEVT, BDCODEMPMOV, BDCODPERIODO, BDREFERENCIA, "
       "BDCODCONFBLOCOP) SELECT DISTINCT 1, 1, BDCODEMPFILIAL, BDCODPERIODO, BDREFERENCIA, BDCODCONFBLOCOP FROM "
       "OKA_EMP_TBLOCOPGER_FILIAL WHERE BDCODEMP = 1");
  const std::string a = "relatorio reinf --empresa 1,2 --inicio 2024-03-01 --fim 2024-03-31 --eventos R-2060 "
                        "--modelo analitico";
  std::string r, r2;
  auto Linhas = [](const char* prIntegrado, const char* prRecibo) {
    const std::string i = std::string("BDINTEGRADO=") + prIntegrado;
    return std::string("R-2060: 1 linha(s)\n  BDCODEMP=1; BDREF=202403; BDCODEMPFIL=1; ") + prRecibo +
           "BDNOMEMP=1 - Demo; BDCODIGOATVPREV=22021000; BDVLR_RECBRUTA=1000; BDVLR_EXCLUSAO=200; BDVLR_ADICAO=50; "
           "BDVLR_BASE=850; BDALIQ_CPRB=4,5; BDVLR_CPRB=38,25; BDVLR_NAOEFETUADO=0; " + i +
           "; BDDATAGERACAO=10/04/2024\nR-2060 - ajustes: 2 linha(s)\n"
           "  BDCODEMP=1; BDREF=202403; BDCHAVE=900; BDCODIGOATVPREV=22021000; BDTIPOAJU=1 - Ajuste de acréscimo; "
           "BDVALOR=50; BDDESCRICAO=Manual; " + i + "\n"
           "  BDCODEMP=1; BDREF=202403; BDCHAVE=901; BDCODIGOATVPREV=22021000; BDTIPOAJU=0 - Ajuste de redução; "
           "BDVALOR=100; BDDESCRICAO=Exportação direta; " + i + "\n"
           "Relatório da EFD-Reinf 03/2024 a 03/2024: 4 linha(s) em 3 conjunto(s), 1 de 2 empresa(s).\n";
  };
  ASSERT_EQ(Escrita(a, r), 0) << r;
  EXPECT_NE(r.find(Linhas("Não", "")), std::string::npos) << r;
  ASSERT_EQ(Escrita(a, r2), 0) << r2;
  EXPECT_EQ(r2, r);
  Exec("UPDATE OKA_REINF_EVT SET BDCODSTATUS = 3, BDRECIBO = '8.1.0000000000000008' WHERE BDCODEMP = 1");
  ASSERT_EQ(Escrita(a, r), 0) << r;
  EXPECT_NE(r.find(Linhas("Sim", "BDRECIBO=8.1.0000000000000008; ")), std::string::npos) << r;
  // An event the service refused (status 6) lists the month on neither side.
  Exec("UPDATE OKA_REINF_EVT SET BDCODSTATUS = 6 WHERE BDCODEMP = 1");
  EXPECT_EQ(Escrita(a, r), 1) << r;
  ConfereLivros();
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

// A sale with the CPRB activity's product (freight, a discount, IPI), a product of an NCM without
// activity, a sale under ST of another nature, and a customer's return: the detail by nature and
// NCM merges the revenue and the discounts of one nature, keeps the return's exclusions on a line of
// their own, and puts the revenue of the NCM without activity outside the CPRB.
TEST_F(ApurarCprbComando, TheNatureAndNcmDetailMergesRevenueAndExclusionsOfOneNatureAndKeepsOtherRevenueApart) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  TNota v;
  v.Numero = 21;
  v.Emit = cEmpresa;
  v.Dest = cFornecedor;
  v.Linhas = {{.CFOP = "5102", .Prod = 200000, .Frete = 3000, .Desc = 50000, .IPI = 10000, .CSTPisCofins = "01"},
              {.CFOP = "5102", .Prod = 30000, .CSTPisCofins = "06", .NCM = "84713012"},
              {.CFOP = "5405", .Prod = 10000, .ST = 1800, .CSTPisCofins = "04"}};
  ASSERT_NO_FATAL_FAILURE(Importa(1, "s1", v));
  TNota d;
  d.Numero = 31;
  d.Linhas = {{.CFOP = "5202", .Prod = 20000}};
  ASSERT_NO_FATAL_FAILURE(Importa(1, "d1", d));
  ASSERT_NO_FATAL_FAILURE(Importa(2, "s2", Venda(40, cOutra, 70000)));
  FExclusao = "VALDESCATVBLOCOP(5102) + VALEXCATVBLOCOP(1202)";
  Registros("2.5", false);
  std::string s;
  for (const char* wModo : {"bloco-p", "bloco-p", "reinf", "bloco-p"}) {
    ASSERT_EQ(Escrita(std::string("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo ") + wModo, s), 0)
        << s;
    if (std::string(wModo) == "reinf") continue;
    // Revenue 2000.00; discounts 500.00 and the return 200.00; base 1300.00 at 2.5 %.
    EXPECT_EQ(Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODQBLOCOP = 20 and BDREINF = FALSE order by 1"),
              "1|2000;2|700;3|1300;4|2,5;5|32,5;");
    // The return's nature alone (exclusions above revenue: no base), then the sales' nature with
    // revenue 2000.00 and discounts 500.00 on one line: base 1500.00, 37.50.
    EXPECT_EQ(Texto("select BDCODEMP, BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDORDEM, BDCODNAT, BDNCM, BDVALOR01, "
                    "BDVALOR02, BDVALOR03, BDVALOR04, BDALIQ, BDCODCONFBLOCOP from OKA_EMP_TBLOCOPGER_CFOP where BDREINF = FALSE order by BDORDEM"),
              "1|1|7|202403|1|1202000|22021000|0|200|0|0|2,5|1;1|1|7|202403|2|5102000|22021000|2000|500|1500|37,5|2,5|1;")
        << wModo;
    EXPECT_EQ(Texto("select BDCODEMP, BDCODMATRIZ, BDORDEM, BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDVALOR04, "
                    "BDALIQ from OKA_EMP_TBLOCOPGER_NCONT where BDREINF = FALSE order by BDORDEM"),
              "1|1|1|5102000|84713012|300|0|0|0|0;")
        << wModo;
    // 2000.00 of the 2300.00 of the branch: the middle band.
    EXPECT_EQ(Texto("select BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDCODEMP, BDPERCDESONERA, BDCODCONFBLOCOP from "
                    "OKA_EMP_TBLOCOP_PERCDES where BDREINF = FALSE"),
              "1|7|202403|1|86,9565|1;")
        << wModo;
  }
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_CFOP where BDCODEMP = 2 or BDCODMATRIZ = 2"), "0;");
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_NCONT where BDCODEMP = 2 or BDCODMATRIZ = 2"), "0;");
  ConfereLivros();
}

// The share of the activities in the branch's revenue decides: below 5 % nothing is subject to the
// CPRB (the activity zeroed, its nature lines outside the CPRB); 5 % and 95 % are the middle band;
// above 95 % and below 100 % the rest of the revenue is one more activity; 100 % is neither rule; no
// activity revenue writes no share.
TEST_F(ApurarCprbComando, TheShareOfTheActivitiesDecidesBetweenTheFiveAndNinetyFivePercentRules) {
  struct {
    long long Atv, Fora;
    const char* Perc;
    const char* Campos;  // fields of the activity quadro, the extra activity's after the "#"
    const char* CFOP;
    const char* NCONT;
    const char* Aviso;
  } c[] = {
      {4000, 96000, "4", "1|1|0;1|2|0;1|3|0;1|4|2,5;1|5|0;", "", "1|5102000|84713012|960;2|5102000|22021000|40;",
       "A receita tributada é menor que 5% e portanto não haverá receita sujeita à CPRB neste mês"},
      {5000, 95000, "5", "1|1|50;1|2|0;1|3|50;1|4|2,5;1|5|1,25;", "1|5102000|22021000|50|1,25;",
       "1|5102000|84713012|950;", ""},
      {95000, 5000, "95", "1|1|950;1|2|0;1|3|950;1|4|2,5;1|5|23,75;", "1|5102000|22021000|950|23,75;",
       "1|5102000|84713012|50;", ""},
      {97000, 3000, "97", "1|1|970;1|2|0;1|3|970;1|4|2,5;1|5|24,25;900|1|30;900|2|0;900|3|30;900|4|2,5;900|5|0,75;",
       "1|5102000|22021000|970|24,25;2|-|99990025|30|0,75;", "1|5102000|84713012|30;",
       "A receita tributada é maior que 95% e portanto a CPRB será calculada sobre a receita bruta total"},
      {100000, 0, "100", "1|1|1000;1|2|0;1|3|1000;1|4|2,5;1|5|25;", "1|5102000|22021000|1000|25;", "", ""},
      {0, 100000, "", "", "", "1|5102000|84713012|1000;", ""},
  };
  for (const auto& x : c) {
    SCOPED_TRACE(x.Perc);
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
    TNota v;
    v.Numero = 22;
    v.Emit = cEmpresa;
    v.Dest = cFornecedor;
    if (x.Atv) v.Linhas.push_back({.CFOP = "5102", .Prod = x.Atv, .CSTPisCofins = "01"});
    if (x.Fora) v.Linhas.push_back({.CFOP = "5102", .Prod = x.Fora, .CSTPisCofins = "01", .NCM = "84713012"});
    // Revenue of NCM 98888888 under a nature no revenue formula reads counts nowhere.
    v.Linhas.push_back({.CFOP = "5949", .Prod = 5000, .CSTPisCofins = "49", .NCM = "98888888"});
    ASSERT_NO_FATAL_FAILURE(Importa(1, "p", v));
    Registros("2.5", false);
    // The activity of the rate that carries the revenue outside the activities above 95 %.
    Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
         "BDCODREC) VALUES (900, '99990025', 'Receita bruta total 2,5', '2015-01-01', 2.5, 298501)");
    std::string s;
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
      EXPECT_EQ(Texto("select BDCODMATRIZ, BDCODEMP, BDPERCDESONERA from OKA_EMP_TBLOCOP_PERCDES"),
                *x.Perc ? std::string("1|1|") + x.Perc + ";" : std::string())
          << i;
      EXPECT_EQ(Texto("select BDORDENATVPREV, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODQBLOCOP = 20 "
                      "order by 1, 2"),
                x.Campos)
          << i;
      EXPECT_EQ(Texto("select BDORDEM, BDCODNAT, BDNCM, BDVALOR01, BDVALOR04 from OKA_EMP_TBLOCOPGER_CFOP order by 1"),
                x.CFOP)
          << i;
      EXPECT_EQ(Texto("select BDORDEM, BDCODNAT, BDNCM, BDVALOR01 from OKA_EMP_TBLOCOPGER_NCONT order by 1"), x.NCONT)
          << i;
      if (*x.Aviso)
        EXPECT_NE(s.find(x.Aviso), std::string::npos) << s;
      else
        EXPECT_EQ(s.find("A receita tributada"), std::string::npos) << s;
    }
    ConfereLivros();
    FB = &FBanco;
  }
}

// Company 2 a branch of company 1: the group's share decides for every branch. A branch with 2 %
// of its own in a group at 51 % keeps its activity; a branch at 97 % in quadro 4 carries the rest of
// its revenue in quadro 5 at the rate of the head office's largest activity.
TEST_F(ApurarCprbComando, TheGroupsShareDecidesForEachBranchAndQuadroFourMovesTheRestToQuadroFive) {
  struct {
    long long MatrizAtv, FilialAtv, FilialFora;
    const char* Perc;
    const char* Filial;  // quadro, activity, field and value of the branch's rows
    const char* CFOP;
  } c[] = {
      {100000, 2000, 98000, "1|51;2|51;", "4|2|1|20;4|2|2|0;4|2|3|20;4|2|4|1,5;4|2|5|0,3;",
       "2|1|5102000|84713012|20;"},
      {100000, 94000, 6000, "1|97;2|97;",
       "4|2|1|940;4|2|2|0;4|2|3|940;4|2|4|1,5;4|2|5|14,1;5|901|1|60;5|901|2|0;5|901|3|60;5|901|4|4,5;5|901|5|2,7;",
       "2|1|5102000|84713012|940;2|2|-|99990045|60;"},
  };
  FQuadroAtv = 4;
  for (const auto& x : c) {
    SCOPED_TRACE(x.Perc);
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
    // The branch as its registration keeps it.
    Exec("UPDATE TEMPRESAS SET BDCODMATRIZ = 1 WHERE BDCODEMP = 2");
    TNota m;
    m.Numero = 23;
    m.Emit = cEmpresa;
    m.Dest = cFornecedor;
    m.Linhas = {{.CFOP = "5102", .Prod = x.MatrizAtv, .CSTPisCofins = "01"}};
    ASSERT_NO_FATAL_FAILURE(Importa(1, "m", m));
    TNota f;
    f.Numero = 24;
    f.Emit = cOutra;
    f.Dest = cFornecedor;
    f.Linhas = {{.CFOP = "5102", .Prod = x.FilialAtv, .CSTPisCofins = "01", .NCM = "84713012"},
                {.CFOP = "5102", .Prod = x.FilialFora, .CSTPisCofins = "01", .NCM = "39269090"}};
    ASSERT_NO_FATAL_FAILURE(Importa(2, "f", f));
    Registros("4.5", false);
    Exec("INSERT INTO OKA_BASE_TCONFBLOCOPQ (BDCODQBLOCOP, BDDESCQBLOCOP, BDCLASSIFICACAO, BDCODTIPO) VALUES "
         "(5, 'Atividades das filiais', '01', 74)");
    Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
         "BDCODREC) VALUES (2, '84713012', 'Computadores', '2015-01-01', 1.5, 298501)");
    Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
         "BDCODREC) VALUES (901, '99990045', 'Receita bruta total 4,5', '2015-01-01', 4.5, 298501)");
    std::string s;
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
      EXPECT_EQ(Texto("select BDCODEMP, BDPERCDESONERA from OKA_EMP_TBLOCOP_PERCDES order by 1"), x.Perc) << i;
      EXPECT_EQ(Texto("select BDCODQBLOCOP, BDORDENATVPREV, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where "
                      "BDCODEMPFILIAL = 2 and BDCODQBLOCOP in (4, 5) order by 1, 2, 3"),
                x.Filial)
          << i;
      EXPECT_EQ(Texto("select BDCODEMP, BDORDEM, BDCODNAT, BDNCM, BDVALOR01 from OKA_EMP_TBLOCOPGER_CFOP where "
                      "BDCODEMP = 2 order by 2"),
                x.CFOP)
          << i;
    }
    ConfereLivros();
    FB = &FBanco;
  }
}

// The payroll's CPRB bases: the branch revenue sets the company's base (a second run sets it again);
// each activity's revenue, or its base when the configuration sends the base, gives a base per
// revenue code and rate; a base typed in the payroll (no mark of the generation) blocks the month.
TEST_F(ApurarCprbComando, ThePayrollGetsTheRevenueOrTheBaseOfEachActivityOnceAndATypedBaseBlocksTheMonth) {
  struct {
    int Integra;
    bool Reinf;
    const char* Rec;
  } c[] = {{0, false, "0|298501|4,5|1000|1;"},
           {1, false, "0|298501|4,5|900|1;"},
           {0, true, "0|298501|4,5|1000|1;"},
           {1, true, "0|298501|4,5|800|1;"}};
  for (const auto& x : c) {
    SCOPED_TRACE(std::to_string(x.Integra) + (x.Reinf ? " reinf" : " bloco-p"));
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_NO_FATAL_FAILURE(Notas(100000, 10000));
    Registros("4.5", x.Reinf);
    Exec("UPDATE OKA_BASE_TCONFBLOCOP SET BDINTEGRARFOLHA = " + std::to_string(x.Integra));
    std::string s;
    const std::string wCmd =
        std::string("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo ") + (x.Reinf ? "reinf" : "bloco-p");
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Escrita(wCmd, s), 0) << s;
      EXPECT_EQ(Texto("select BDCODEMP, BDREF, BDBASEFAT, BDCODCONFBLOCOP from HDW_EMP_TPBM"), "1|202403|1000|1;") << i;
      EXPECT_EQ(Texto("select BDCHAVE, BDCODREC, BDPERC, BDBASE, BDCODCONFBLOCOP from HDW_EMP_TPBM_REC where BDCODEMP = 1 "
                      "and BDREF = 202403 order by 1"),
                x.Rec)
          << i;
      EXPECT_EQ(Texto("select BDCODEMP, BDREF, BDCODPERIODO, BDCODCONFBLOCOP from TOL_PBM_TBLOCOP"), "1|202403|7|1;") << i;
    }
    if (!x.Reinf && x.Integra == 0) {
      // A base typed in the payroll for the month: the generation refuses it and changes nothing.
      const std::string wAntes = Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL order by 1");
      Exec("DELETE FROM TOL_PBM_TBLOCOP");
      Exec("UPDATE HDW_EMP_TPBM SET BDBASEFAT = 500");
      EXPECT_EQ(Escrita(wCmd, s), 1) << s;
      EXPECT_NE(s.find("Empresa 1, 03/2024: não apurada: Não pode ser realizada a apuração do Bloco P, pois existe "
                       "lançamento manual para o Plano Brasil Maior (PBM) no módulo RH!"),
                std::string::npos)
          << s;
      EXPECT_EQ(Texto("select BDBASEFAT from HDW_EMP_TPBM"), "500;");
      EXPECT_EQ(Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL order by 1"), wAntes);
      // Another month is not concerned.
      EXPECT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-04-01 --fim 2024-04-30 --modo bloco-p", s), 0) << s;
    }
    ConfereLivros();
    FB = &FBanco;
  }
}

// The keys of the bases per revenue code and rate: a zero first base is replaced by the first
// positive one, which is then keyed 1; a zero base after a positive one is not written.
TEST_F(ApurarCprbComando, PayrollBasesAreKeyedInOrderAndAZeroBaseOnlyHoldsTheFirstPlace) {
  struct TLinha {
    const char* NCM;
    long long Valor;
  };
  struct {
    int Integra;
    std::vector<TLinha> Vendas, Devolucoes;
    const char* Rec;
  } c[] = {
      // bases 0.00, 100.00 and 50.00
      {1, {{"22021000", 10000}, {"39269090", 10000}, {"84713012", 5000}}, {{"22021000", 10000}},
       "1|298501|2,5|100;2|298501|1,5|50;"},
      // revenue 100.00, then an activity only returned: revenue 0.00
      {0, {{"22021000", 10000}}, {{"22021000", 1000}, {"84713012", 3000}}, "0|298501|4,5|100;"},
  };
  for (const auto& x : c) {
    SCOPED_TRACE(x.Rec);
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
    TNota v;
    v.Numero = 25;
    v.Emit = cEmpresa;
    v.Dest = cFornecedor;
    for (const auto& l : x.Vendas) v.Linhas.push_back({.CFOP = "5102", .Prod = l.Valor, .CSTPisCofins = "01", .NCM = l.NCM});
    ASSERT_NO_FATAL_FAILURE(Importa(1, "v", v));
    TNota d;
    d.Numero = 35;
    for (const auto& l : x.Devolucoes) d.Linhas.push_back({.CFOP = "5202", .Prod = l.Valor, .NCM = l.NCM});
    ASSERT_NO_FATAL_FAILURE(Importa(1, "d", d));
    Registros("4.5", false);
    Exec("UPDATE OKA_BASE_TCONFBLOCOP SET BDINTEGRARFOLHA = " + std::to_string(x.Integra));
    Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
         "BDCODREC) VALUES (2, '39269090', 'Plásticos', '2015-01-01', 2.5, 298501)");
    Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
         "BDCODREC) VALUES (3, '84713012', 'Computadores', '2015-01-01', 1.5, 298501)");
    std::string s;
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
      EXPECT_EQ(Texto("select BDCHAVE, BDCODREC, BDPERC, BDBASE from HDW_EMP_TPBM_REC order by 1"), x.Rec) << i;
    }
    ConfereLivros();
    FB = &FBanco;
  }
}

// A commerce company (activity indicator 3, a CNAE whose class an activity of the table carries):
// its CPRB is its whole revenue at that activity's rate, in place of the activities of its NCMs, with
// one nature line of the activity; a company of another indicator keeps the NCM activities.
TEST_F(ApurarCprbComando, ACommerceCompanyPaysOnItsWholeRevenueAtTheRateOfItsCnaeActivity) {
  struct {
    int Indicador;
    const char* Campos;
    const char* CFOP;
    const char* Linha;
  } c[] = {{3, "10|50|1|1300;20|50|1|1300;20|50|2|0;20|50|3|1300;20|50|4|1,5;20|50|5|19,5;",
            "1|-|00004711|1300|0|1300|19,5|1,5;", "Empresa 1, 03/2024: 1 atividade(s), CPRB 19,50."},
           {0, "10|1|1|1300;20|1|1|1000;20|1|2|0;20|1|3|1000;20|1|4|4,5;20|1|5|45;",
            "1|5102000|22021000|1000|0|1000|45|4,5;", "Empresa 1, 03/2024: 1 atividade(s), CPRB 45,00."}};
  for (const auto& x : c) {
    SCOPED_TRACE(x.Indicador);
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
    TNota v;
    v.Numero = 26;
    v.Emit = cEmpresa;
    v.Dest = cFornecedor;
    v.Linhas = {{.CFOP = "5102", .Prod = 100000, .CSTPisCofins = "01"},
                {.CFOP = "5102", .Prod = 30000, .CSTPisCofins = "01", .NCM = "84713012"}};
    ASSERT_NO_FATAL_FAILURE(Importa(1, "v", v));
    Registros("4.5", false);
    // The registration's CNAE and the federal parameters as the company's screens keep them.
    Exec("INSERT INTO TCNAE (BDCODCNAE, BDCLASSIFICACAO, BDDESCRICAO) VALUES (4711302, '4711-3/02', 'Supermercados')");
    Exec("UPDATE TEMPRESAS SET BDCODCNAE = 4711302 WHERE BDCODEMP IN (1, 2)");
    Exec("UPDATE OR INSERT INTO OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDINDATIV) VALUES (1, 202401, " +
         std::to_string(x.Indicador) + ") MATCHING (BDCODEMP, BDREFEMP)");
    Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
         "BDCODREC, BDCLASSIFICACAO) VALUES (50, '4711', 'Comércio varejista', '2015-01-01', 1.5, 298501, '4711')");
    std::string s;
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
      EXPECT_NE(s.find(x.Linha), std::string::npos) << s;
      EXPECT_EQ(Texto("select BDCODQBLOCOP, BDORDENATVPREV, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL order by 1, "
                      "2, 3"),
                x.Campos)
          << i;
      EXPECT_EQ(Texto("select BDORDEM, BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDVALOR04, BDALIQ from "
                      "OKA_EMP_TBLOCOPGER_CFOP order by 1"),
                x.CFOP)
          << i;
    }
    ConfereLivros();
    FB = &FBanco;
  }
}

// The plan of the automatic R-2060 adjustments: the configuration's own when it is flagged for the
// Reinf, else the default plan; without a default plan, none.
TEST_F(ApurarCprbComando, ReinfAdjustmentsComeFromTheFlaggedConfigurationsPlanElseTheDefaultPlan) {
  struct {
    const char* Marca;
    const char* Padrao;
    const char* Ajustes;
  } c[] = {{"TRUE", "TRUE", "50|Plano próprio;"}, {"FALSE", "TRUE", "100|Exportação direta;"}, {"FALSE", "FALSE", ""}};
  for (const auto& x : c) {
    SCOPED_TRACE(std::string(x.Marca) + " " + x.Padrao);
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_NO_FATAL_FAILURE(Notas(100000, 10000));
    Registros("4.5", true);
    Exec("INSERT INTO OKA_BASE_TPLANOCPRBREINF (BDCODPLACPRB, BDDESCRICAO, BDPLANOPADRAO) VALUES (2, 'Próprio', 'FALSE')");
    Exec("INSERT INTO OKA_BASE_TCONFAJUCPRBREINF (BDCODPLACPRB, BDORDEM, BDTPAJUSTE, BDCODAJUSTE, BDATIVIDADE, "
         "BDFORMULA, BDDESCRICAO) VALUES (2, 1, 0, 1, 1, 'VALFATATVBLOCOP(5102) * 0.05', 'Plano próprio')");
    Exec(std::string("UPDATE OKA_BASE_TCONFBLOCOP SET BDCODPLACPRB = 2, BDCONFCPRBREINF = '") + x.Marca + "'");
    Exec(std::string("UPDATE OKA_BASE_TPLANOCPRBREINF SET BDPLANOPADRAO = '") + x.Padrao + "' WHERE BDCODPLACPRB = 1");
    std::string s;
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo reinf", s), 0) << s;
      EXPECT_EQ(Texto("select BDVALOR, BDDESCRICAO from OKA_EMP_TLANAJU_R2060 where BDCODTIPO = 157"), x.Ajustes) << i;
      EXPECT_EQ(Texto("select count(*) from TOL_OKA_EMP_TBLOCOPGER_CPRB"), *x.Ajustes ? "1;" : "0;") << i;
    }
    ConfereLivros();
    FB = &FBanco;
  }
}

// Companies whose CNAE fixes their activity: civil construction counts every revenue product whose
// NCM is not a code of its CNAE under the CNAE's activity (00000095 stays 00000095 for a 412 CNAE),
// transport under its own, a customer's return with them; the activity's revenue is the branch's whole revenue. A CNAE outside the
// rule keeps the activities of the NCMs.
TEST_F(ApurarCprbComando, ConstructionAndTransportCompaniesCountTheirRevenueUnderTheirCnaesActivity) {
  struct TLinha {
    const char* NCM;
    long long Valor;
  };
  struct {
    const char* CNAE;
    std::vector<TLinha> Vendas;
    const char* Campos;
    const char* CFOP;
    const char* NCONT;
    const char* Perc;
    const char* Rec;
  } c[] = {
      {"4120400", {{"22021000", 100000}, {"84713012", 30000}},
       "10|91|1|1300;20|91|1|1300;20|91|2|0;20|91|3|1300;20|91|4|2;20|91|5|26;", "1|5102000|00000091|1300|0|1300|26|2;",
       "", "100;", "0|298502|2|1300;"},
      {"4120400", {{"00000095", 100000}},
       "10|95|1|1000;20|95|1|1000;20|95|2|100;20|95|3|900;20|95|4|3;20|95|5|27;",
       "1|1202000|00000095|0|100|0|0|3;2|5102000|00000095|1000|0|1000|30|3;", "", "90;", "0|298503|3|1000;"},
      {"4930202", {{"22021000", 100000}, {"84713012", 30000}},
       "10|140|1|1300;20|140|1|1300;20|140|2|0;20|140|3|1300;20|140|4|1,5;20|140|5|19,5;",
       "1|5102000|00000140|1300|0|1300|19,5|1,5;", "", "100;", "0|298504|1,5|1300;"},
      {"4711302", {{"22021000", 100000}, {"84713012", 30000}},
       "10|1|1|1300;20|1|1|1000;20|1|2|100;20|1|3|900;20|1|4|4,5;20|1|5|40,5;",
       "1|1202000|22021000|0|100|0|0|4,5;2|5102000|22021000|1000|0|1000|45|4,5;", "1|5102000|84713012|300;",
       "76,9231;", "0|298501|4,5|1000;"},
  };
  for (const auto& x : c) {
    SCOPED_TRACE(std::string(x.CNAE) + " " + x.Vendas[0].NCM);
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
    TNota v;
    v.Numero = 27;
    v.Emit = cEmpresa;
    v.Dest = cFornecedor;
    for (const auto& l : x.Vendas) v.Linhas.push_back({.CFOP = "5102", .Prod = l.Valor, .CSTPisCofins = "01", .NCM = l.NCM});
    ASSERT_NO_FATAL_FAILURE(Importa(1, "v", v));
    TNota d;
    d.Numero = 37;
    d.Linhas = {{.CFOP = "5202", .Prod = 10000, .NCM = x.Vendas[0].NCM}};
    ASSERT_NO_FATAL_FAILURE(Importa(1, "d", d));
    ASSERT_NO_FATAL_FAILURE(Importa(2, "s2", Venda(40, cOutra, 70000)));
    Registros("4.5", false);
    for (const char* a : {"(91, '00000091', 'Construção de edifícios', 2, 298502)", "(95, '00000095', 'Obras', 3, 298503)",
                          "(140, '00000140', 'Transporte rodoviário de cargas', 1.5, 298504)"})
      Exec(std::string("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDALIQPREV, "
                       "BDCODREC) VALUES ") + a);
    Exec("UPDATE OKA_BASE_TTABATVCONPREV SET BDDATAINIPREV = '2015-01-01'");
    for (const char* n : {"(4120400, '4120-4/00', 'Construção de edifícios')",
                          "(4930202, '4930-2/02', 'Transporte rodoviário de carga')",
                          "(4711302, '4711-3/02', 'Supermercados')"})
      Exec(std::string("INSERT INTO TCNAE (BDCODCNAE, BDCLASSIFICACAO, BDDESCRICAO) VALUES ") + n);
    Exec(std::string("UPDATE TEMPRESAS SET BDCODCNAE = ") + x.CNAE + " WHERE BDCODEMP = 1");
    std::string s;
    for (const char* wModo : {"bloco-p", "bloco-p"}) {
      ASSERT_EQ(Escrita(std::string("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo ") + wModo, s), 0)
          << s;
      EXPECT_EQ(Texto("select BDCODQBLOCOP, BDORDENATVPREV, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL order by "
                      "1, 2, 3"),
                x.Campos);
      EXPECT_EQ(Texto("select BDORDEM, BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDVALOR04, BDALIQ from "
                      "OKA_EMP_TBLOCOPGER_CFOP order by 1"),
                x.CFOP);
      EXPECT_EQ(Texto("select BDORDEM, BDCODNAT, BDNCM, BDVALOR01 from OKA_EMP_TBLOCOPGER_NCONT order by 1"), x.NCONT);
      EXPECT_EQ(Texto("select BDPERCDESONERA from OKA_EMP_TBLOCOP_PERCDES"), x.Perc);
      EXPECT_EQ(Texto("select BDCHAVE, BDCODREC, BDPERC, BDBASE from HDW_EMP_TPBM_REC order by 1"), x.Rec);
    }
    EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_FILIAL where BDCODEMPFILIAL = 2"), "0;");
    ConfereLivros();
    FB = &FBanco;
  }
}

// A construction head office (company 2) with a construction branch of a lower code (company 1):
// the percentage pass walks the branches by code while the payroll bases were keyed head office
// first; each branch's recomputation sets its own base, never the base of the row at its position.
TEST_F(ApurarCprbComando, TheConstructionRecomputationSetsEachBranchsOwnPayrollBase) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_NO_FATAL_FAILURE(Importa(1, "f", Venda(28, cEmpresa, 130000)));
  ASSERT_NO_FATAL_FAILURE(Importa(2, "m", Venda(41, cOutra, 70000)));
  Registros("4.5", false);
  Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
       "BDCODREC) VALUES (91, '00000091', 'Construção de edifícios', '2015-01-01', 2, 298502)");
  Exec("INSERT INTO TCNAE (BDCODCNAE, BDCLASSIFICACAO, BDDESCRICAO) VALUES (4120400, '4120-4/00', 'Construção')");
  Exec("UPDATE TEMPRESAS SET BDCODCNAE = 4120400, BDCODCONFBLOCOP = 1");
  Exec("UPDATE TEMPRESAS SET BDCODMATRIZ = 2 WHERE BDCODEMP = 1");
  std::string s;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Escrita("apurar cprb --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
    EXPECT_EQ(Texto("select BDCODEMPFILIAL, BDORDENATVPREV, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where "
                    "BDCODQBLOCOP = 20 order by 1, 2, 3"),
              "1|91|1|1300;1|91|2|0;1|91|3|1300;1|91|4|2;1|91|5|26;2|91|1|700;2|91|2|0;2|91|3|700;2|91|4|2;2|91|5|14;")
        << i;
    EXPECT_EQ(Texto("select BDCHAVE, BDCODREC, BDPERC, BDBASE from HDW_EMP_TPBM_REC where BDCODEMP = 2 order by 1"),
              "0|298502|2|700;1|298502|2|1300;")
        << i;
    EXPECT_EQ(Texto("select BDBASEFAT from HDW_EMP_TPBM where BDCODEMP = 2"), "2000;") << i;
  }
  ConfereLivros();
}

// In Reinf mode the CNAE rule leaves a company in the Simples Nacional to the activities of its
// products' NCMs; one outside it counts everything under its CNAE's activity, whose base the
// automatic adjustment of another activity does not reduce.
TEST_F(ApurarCprbComando, InReinfModeASimplesNacionalConstructionCompanyKeepsTheActivitiesOfItsNcms) {
  struct {
    int Enquadramento;
    const char* Campos;
    const char* NCONT;
  } c[] = {{0, "91|1|1300;91|2|0;91|3|0;91|4|1300;91|5|2;91|6|26;", ""},
           {1, "1|1|1000;1|2|230;1|3|0;1|4|770;1|5|4,5;1|6|34,65;", "1|5102000|84713012|300;"}};
  for (const auto& x : c) {
    SCOPED_TRACE(x.Enquadramento);
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
    TNota v;
    v.Numero = 29;
    v.Emit = cEmpresa;
    v.Dest = cFornecedor;
    v.Linhas = {{.CFOP = "5102", .Prod = 100000, .CSTPisCofins = "01"},
                {.CFOP = "5102", .Prod = 30000, .CSTPisCofins = "01", .NCM = "84713012"}};
    ASSERT_NO_FATAL_FAILURE(Importa(1, "v", v));
    TNota d;
    d.Numero = 38;
    d.Linhas = {{.CFOP = "5202", .Prod = 10000}};
    ASSERT_NO_FATAL_FAILURE(Importa(1, "d", d));
    Registros("4.5", true);
    Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
         "BDCODREC) VALUES (91, '00000091', 'Construção de edifícios', '2015-01-01', 2, 298502)");
    Exec("INSERT INTO TCNAE (BDCODCNAE, BDCLASSIFICACAO, BDDESCRICAO) VALUES (4120400, '4120-4/00', 'Construção')");
    Exec("UPDATE TEMPRESAS SET BDCODCNAE = 4120400, BDCODENQFED = " +
         (x.Enquadramento ? std::to_string(x.Enquadramento) : std::string("null")) + " WHERE BDCODEMP = 1");
    std::string s;
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo reinf", s), 0) << s;
      EXPECT_EQ(Texto("select BDORDENATVPREV, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODQBLOCOP = 20 "
                      "order by 1, 2"),
                x.Campos)
          << i;
      EXPECT_EQ(Texto("select BDORDEM, BDCODNAT, BDNCM, BDVALOR01 from OKA_EMP_TBLOCOPGER_NCONT order by 1"), x.NCONT) << i;
      EXPECT_EQ(Texto("select count(*) from OKA_EMP_TLANAJU_R2060 where BDCODTIPO = 157"), "1;") << i;
    }
    ConfereLivros();
    FB = &FBanco;
  }
}

// NFS-e of the national layout imported by "escrita importar nfse" beside the sales of an NF-e:
// company 1 provides a service of 1000.00 and takes one of 500.00 in March 2024; company 2 provides
// the same service under its own CNPJ. The service provided is revenue of the branch and of the
// functions of its nature, never of an activity (it has no NCM); it counts as revenue without
// activity, on a line outside the CPRB of NCM 99999999, only once the branch revenue formula holds
// TTVCR; the service taken counts nowhere, nor the service once its cancelling event is imported.
// Both modes, each run again; company 2 untouched.
TEST_F(ApurarCprbComando, AServiceProvidedIsBranchRevenueAndCountsWithoutActivityOnlyWithTTVCR) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_NO_FATAL_FAILURE(Importa(1, "s1", Venda(20, cEmpresa, 100000)));
  std::string s;
  for (int e : {1, 2})
    ASSERT_EQ(Escrita("empresa nfse --codigo " + std::to_string(e) +
                          " --participante 111.444.777-35 --nome-participante Padrao --especie NFSE --serie A "
                          "--leiaute 10 --desde 202001",
                      s),
              0)
        << s;
  // The companies' city reads the national layout.
  Exec("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = 62 where BDCODCID = 3550308");
  const std::string wNacional = std::string(ESCRITA_FIXTURES_DIR) + "/nfse/nacional/";
  ASSERT_EQ(Escrita("importar nfse --empresa 1 " + teste::EmAspasShell(wNacional + "emitida.xml") + " " +
                        teste::EmAspasShell(wNacional + "tomada.xml"),
                    s),
            0)
      << s;
  {
    std::ifstream f(wNacional + "emitida.xml", std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    std::ofstream(FPasta / "emitida2.xml", std::ios::binary) << StringReplace(t.str(), cEmpresa, cOutra, {rfReplaceAll});
  }
  ASSERT_EQ(Escrita("importar nfse --empresa 2 " + teste::EmAspasShell((FPasta / "emitida2.xml").string()), s), 0) << s;
  // The nature the import gave the service provided (an issued service's nature of its party's
  // state), which the revenue formula lists with the sales' one.
  const std::string wNat = Texto("select i.BDCODNAT from OKA_EMP_TMOVSER m join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = "
                                 "m.BDCODEMP and i.BDCHAVE = m.BDCHAVE where m.BDCODEMP = 1 and m.BDTIPLAN = 0");
  ASSERT_TRUE(wNat == "5933000;" || wNat == "6933000;" || wNat == "7949000;") << wNat;
  FReceita = "VALFATATVBLOCOP(5102, 5933, 6933, 7949)";
  Registros("4.5", false);
  // A total of the services' revenue by the function, as a user writes it.
  Exec("INSERT INTO OKA_BASE_TCONFBLOCOPFORM (BDCODCONFBLOCOP, BDCODQBLOCOP, BDNUMCAMPOBLOCOP, BDNUMITEM, "
       "BDDESCFORMBLOCOP, BDFORMULABLOCOP, BDCAMPOINATIVO) VALUES (1, 30, 2, 2, 'Serviços', "
       "'VALFATATVBLOCOP(5933, 6933, 7949)', 'FALSE')");
  for (bool wTTVCR : {false, true}) {
    if (wTTVCR)
      Exec("UPDATE OKA_BASE_TCONFBLOCOPFORM SET BDFORMULABLOCOP = 'VALFATATVBLOCOP(5102, 5933, 6933, 7949) + TTVCR' "
           "WHERE BDCODQBLOCOP = 10 AND BDNUMCAMPOBLOCOP = 1");
    for (const char* wModo : {"bloco-p", "bloco-p", "reinf", "bloco-p"}) {
      SCOPED_TRACE(std::string(wModo) + (wTTVCR ? " TTVCR" : ""));
      // The rows of the mode just run (each mode keeps its own).
      const std::string wReinf = std::string(wModo) == "reinf" ? "TRUE" : "FALSE";
      ASSERT_EQ(Escrita(std::string("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo ") + wModo, s),
                0)
          << s;
      // The branch's revenue holds the sales and the service provided; the activity only the sales.
      EXPECT_EQ(Texto("select BDCODQBLOCOP, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDNUMCAMPO = 1 "
                      "and BDREINF = " + wReinf + " order by 1"),
                "10|1|2000;20|1|1000;");
      EXPECT_EQ(Texto("select BDCODEMP, BDORDEM, BDCODNAT, BDNCM, BDVALOR01 from OKA_EMP_TBLOCOPGER_CFOP where BDREINF = " + wReinf + " order by 2"),
                "1|1|5102000|22021000|1000;");
      // Revenue without activity: the service's line outside the CPRB, only with TTVCR.
      EXPECT_EQ(Texto("select BDCODEMP, BDCODMATRIZ, BDORDEM, BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, "
                      "BDVALOR04, BDALIQ from OKA_EMP_TBLOCOPGER_NCONT where BDREINF = " + wReinf + " order by 3"),
                wTTVCR ? "1|1|1|" + wNat.substr(0, 7) + "|99999999|1000|0|0|0|0;" : std::string());
      // Half of the revenue is the activity's.
      EXPECT_EQ(Texto("select BDCODMATRIZ, BDCODEMP, BDPERCDESONERA from OKA_EMP_TBLOCOP_PERCDES where BDREINF = " + wReinf), "1|1|50;");
      if (std::string(wModo) == "reinf") continue;
      EXPECT_EQ(Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODQBLOCOP = 20 and BDREINF = FALSE order by 1"),
                "1|1000;2|0;3|1000;4|4,5;5|45;");
      EXPECT_EQ(Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGERREG where BDCODQBLOCOP = 30 and BDREINF = FALSE order by 1"),
                "1|12,5;2|1000;");
    }
  }
  ConfereLivros();
  // The event that cancels the service provided: the month assessed again has the sales alone.
  ASSERT_EQ(Escrita("importar nfse --empresa 1 " + teste::EmAspasShell(wNacional + "evento-cancelamento.xml"), s), 0) << s;
  ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
  // (the Reinf run of the month keeps its own rows until it is run again)
  EXPECT_EQ(Texto("select BDCODQBLOCOP, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDNUMCAMPO = 1 and "
                  "BDREINF = FALSE order by 1"),
            "10|1|1000;20|1|1000;");
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_NCONT where BDREINF = FALSE"), "0;");
  EXPECT_EQ(Texto("select BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGERREG where BDCODQBLOCOP = 30 and BDREINF = FALSE "
                  "order by 1"),
            "1|12,5;2|0;");
  for (const char* t : {"OKA_EMP_TBLOCOPGER_CFOP", "OKA_EMP_TBLOCOPGER_NCONT", "OKA_EMP_TBLOCOP_PERCDES"})
    EXPECT_EQ(Texto(std::string("select count(*) from ") + t + " where BDCODEMP = 2 or BDCODMATRIZ = 2"), "0;") << t;
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_FILIAL where BDCODEMP = 2 or BDCODEMPFILIAL = 2"), "0;");
  ConfereLivros();
}

// The branch revenue formula written as FAT(), the office's revenue formula being the sales of two
// natures net of their IPI: the branch revenue is the month's accounting value of those sales less
// the IPI (freight and ST in), the cancelled sale and the other company's out; the activity keeps its
// own formula; a second run leaves the same rows.
TEST_F(ApurarCprbComando, FatStandsForTheOfficesRevenueFormulaOfSalesNetOfIpi) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  // Industries: they keep the IPI book (their registration's IPI configuration).
  Exec("UPDATE TEMPRESAS SET BDCODCONFIPI = 1 WHERE BDCODEMP IN (1, 2)");
  TNota v;
  v.Numero = 20;
  v.Emit = cEmpresa;
  v.Dest = cFornecedor;
  v.ModFrete = 0;
  v.Linhas = {{.CFOP = "5101", .Prod = 100000, .Frete = 5000, .IPI = 10000},
              {.CFOP = "5102", .Prod = 50000, .ST = 9000, .NCM = "84713012"}};
  ASSERT_NO_FATAL_FAILURE(Importa(1, "s1", v));
  TNota c = Venda(23, cEmpresa, 40000);
  c.Linhas[0].IPI = 4000;
  ASSERT_NO_FATAL_FAILURE(Importa(1, "s3", c));
  {
    const auto p = FPasta / "canc";
    std::filesystem::create_directories(p);
    std::ofstream(p / "canc.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<evento><infEvento><chNFe>" + ChaveAcesso(cEmpresa, 23) + "</chNFe><dhEvento>2024-03-20T09:00:00-03:00"
           "</dhEvento><tpEvento>110111</tpEvento></infEvento></evento><retEvento><infEvento><cStat>135</cStat>"
           "</infEvento></retEvento></procEventoNFe>";
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(p.string()), s), 0) << s;
  }
  ASSERT_NO_FATAL_FAILURE(Importa(2, "s2", Venda(40, cOutra, 70000)));
  FReceita = "VALFATATVBLOCOP(5101)";
  FReceitaFilial = "FAT()";
  FExclusao = "0";
  Registros("4.5", false);
  Exec("INSERT INTO TFORMULAFAT (BDCODFORMULAFAT, BDDESCRICAO, BDFORMULA) VALUES (1, 'Faturamento', "
       "'VLS(5101,5102)')");
  std::string s;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
    // Branch revenue: 1150.00 - 100.00 + 590.00; the activity's 1000.00 at 4.5 %.
    EXPECT_EQ(Texto("select BDCODQBLOCOP, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL order by 1, 2"),
              "10|1|1640;20|1|1000;20|2|0;20|3|1000;20|4|4,5;20|5|45;");
    EXPECT_EQ(Texto("select BDCODEMP, BDORDEM, BDCODNAT, BDNCM, BDVALOR01, BDVALOR04 from OKA_EMP_TBLOCOPGER_CFOP "
                    "order by 2"),
              "1|1|5101000|22021000|1000|45;");
    EXPECT_EQ(Texto("select BDCODEMP, BDORDEM, BDCODNAT, BDNCM, BDVALOR01 from OKA_EMP_TBLOCOPGER_NCONT order by 2"),
              "1|1|5102000|84713012|500;");
    EXPECT_EQ(Texto("select BDCODMATRIZ, BDCODEMP, BDPERCDESONERA from OKA_EMP_TBLOCOP_PERCDES"), "1|1|60,9756;");
  }
  EXPECT_NE(s.find("Empresa 1, 03/2024: 1 atividade(s), CPRB 45,00."), std::string::npos) << s;
  for (const char* t : {"OKA_EMP_TBLOCOPGER_CFOP", "OKA_EMP_TBLOCOPGER_NCONT", "OKA_EMP_TBLOCOP_PERCDES"})
    EXPECT_EQ(Texto(std::string("select count(*) from ") + t + " where BDCODEMP = 2 or BDCODMATRIZ = 2"), "0;") << t;
  EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_FILIAL where BDCODEMP = 2 or BDCODEMPFILIAL = 2"), "0;");
  ConfereLivros();
  // The office's formula changed to a plain sum of the exits: the branch revenue follows.
  Exec("UPDATE TFORMULAFAT SET BDFORMULA = 'VCS(5101, 5102)' WHERE BDCODFORMULAFAT = 1");
  ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
  EXPECT_EQ(Texto("select BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODQBLOCOP = 10"), "1740;");
  ConfereLivros();
}

// A construction company's revenue is the works it provides: its NFS-e (no NCM) count under its
// CNAE's activity, with or without TTVCR, never as revenue without activity.
TEST_F(ApurarCprbComando, AConstructionCompanysServicesCountUnderItsCnaesActivity) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                    "--serie A --leiaute 10 --desde 202001",
                    s),
            0)
      << s;
  Exec("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = 62 where BDCODCID = 3550308");
  ASSERT_EQ(Escrita("importar nfse --empresa 1 " +
                        teste::EmAspasShell(std::string(ESCRITA_FIXTURES_DIR) + "/nfse/nacional/emitida.xml"),
                    s),
            0)
      << s;
  const std::string wNat = Texto("select i.BDCODNAT from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = 1");
  FReceita = "VALFATATVBLOCOP(5102, 5933, 6933, 7949)";
  Registros("4.5", false);
  Exec("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDESCPREV, BDDATAINIPREV, BDALIQPREV, "
       "BDCODREC) VALUES (91, '00000091', 'Construção de edifícios', '2015-01-01', 2, 298502)");
  Exec("INSERT INTO TCNAE (BDCODCNAE, BDCLASSIFICACAO, BDDESCRICAO) VALUES (4120400, '4120-4/00', 'Construção')");
  Exec("UPDATE TEMPRESAS SET BDCODCNAE = 4120400 WHERE BDCODEMP = 1");
  for (bool wTTVCR : {false, true}) {
    if (wTTVCR)
      Exec("UPDATE OKA_BASE_TCONFBLOCOPFORM SET BDFORMULABLOCOP = 'VALFATATVBLOCOP(5102, 5933, 6933, 7949) + TTVCR' "
           "WHERE BDCODQBLOCOP = 10 AND BDNUMCAMPOBLOCOP = 1");
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(std::to_string(i) + (wTTVCR ? " TTVCR" : ""));
      ASSERT_EQ(Escrita("apurar cprb --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
      EXPECT_EQ(Texto("select BDCODQBLOCOP, BDORDENATVPREV, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL order by "
                      "1, 2, 3"),
                "10|91|1|1000;20|91|1|1000;20|91|2|0;20|91|3|1000;20|91|4|2;20|91|5|20;");
      EXPECT_EQ(Texto("select BDORDEM, BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDVALOR04, BDALIQ from "
                      "OKA_EMP_TBLOCOPGER_CFOP order by 1"),
                "1|" + wNat.substr(0, 7) + "|00000091|1000|0|1000|20|2;");
      EXPECT_EQ(Texto("select count(*) from OKA_EMP_TBLOCOPGER_NCONT"), "0;");
      EXPECT_EQ(Texto("select BDPERCDESONERA from OKA_EMP_TBLOCOP_PERCDES"), "100;");
    }
  }
  ConfereLivros();
}

// The service provided stored by each road of the NFS-e import (the command, the layout's manager on
// its screen, the automatic importer of the client-file worker), each on a database of its own
// beside the same NF-e sale: the CPRB of the month is the same, row by row, whichever stored it.
TEST_F(ApurarCprbComando, TheCprbOfAServiceProvidedIsTheSameWhicheverRoadStoredIt) {
  teste::TCasoLeiauteNFSe k{.Nome = "nacional",
                            .Leiaute = 62,
                            .Municipio = 3550308,
                            .Inscricao = "",
                            .Arquivos = {"nacional/emitida.xml"},
                            .Entradas = {},
                            .Resumo = "",
                            .Gerente = "TImportacaoNFSeNacionalDBMgr",
                            .Provedor = tnfse_Nacional};
  RegistraGerentesLeiauteNFSe();
  FReceita = "VALFATATVBLOCOP(5102, 5933, 6933, 7949)";
  std::vector<std::string> wDoComando;
  for (teste::TCaminhoNFSe c : {teste::TCaminhoNFSe::Comando, teste::TCaminhoNFSe::Gerente,
                                teste::TCaminhoNFSe::Automatico}) {
    SCOPED_TRACE(teste::NomeCaminhoNFSe(c));
    teste::TBancoTeste wBanco;
    FB = &wBanco;
    teste::PreparaEmpresasNFSe(wBanco, k);
    ASSERT_FALSE(HasFatalFailure());
    // Company 3 is the issuer the note names.
    ASSERT_NO_FATAL_FAILURE(Importa(3, "s3", Venda(20, cEmpresa, 100000)));
    teste::ImportaNFSe(wBanco, k, c, 3, teste::ArquivosNFSe(k, 3, FPasta / teste::NomeCaminhoNFSe(c)));
    Registros("4.5", false);
    Exec("UPDATE OKA_BASE_TCONFBLOCOPFORM SET BDFORMULABLOCOP = 'VALFATATVBLOCOP(5102, 5933, 6933, 7949) + TTVCR' "
         "WHERE BDCODQBLOCOP = 10 AND BDNUMCAMPOBLOCOP = 1");
    Exec("UPDATE TEMPRESAS SET BDCODCONFBLOCOP = 1 WHERE BDCODEMP = 3");
    std::string s;
    ASSERT_EQ(Escrita("apurar cprb --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --modo bloco-p", s), 0) << s;
    const std::vector<std::string> wLinhas = {
        Texto("select BDCODEMPFILIAL, BDORDENATVPREV, BDCODQBLOCOP, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL "
              "order by 3, 4"),
        Texto("select BDCODEMP, BDORDEM, BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDVALOR04 from "
              "OKA_EMP_TBLOCOPGER_CFOP order by 2"),
        Texto("select BDCODEMP, BDORDEM, BDNCM, BDVALOR01, BDVALOR03 from OKA_EMP_TBLOCOPGER_NCONT order by 2"),
        Texto("select BDCODEMP, BDPERCDESONERA from OKA_EMP_TBLOCOP_PERCDES")};
    if (c == teste::TCaminhoNFSe::Comando) {
      wDoComando = wLinhas;
      EXPECT_EQ(wLinhas[0], "3|1|10|1|2000;3|1|20|1|1000;3|1|20|2|0;3|1|20|3|1000;3|1|20|4|4,5;3|1|20|5|45;");
      EXPECT_EQ(wLinhas[2], "3|1|99999999|1000|0;");
      EXPECT_EQ(wLinhas[3], "3|50;");
    } else {
      EXPECT_EQ(wLinhas, wDoComando);
    }
    ConfereLivros();
    FB = &FBanco;
  }
}

}  // namespace ApurarCprbComandoTest_
}  // namespace escrita
