// "escrita apurar drcst" and "escrita exportar ressarcimento-st" as a user runs them: purchases with
// ICMS-ST and sales of a Santa Catarina company stored by "escrita importar nfe", the DRCST assessed
// twice (one set of rows), the files of SC, SP and MG companies written (the SC zip checked against
// its layout, the MG company refused by name), and the refusals of a bad command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/EstruturaRessarcimentoSt.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace RessarcimentoStComandoTest_ {

class RessarcimentoStComando : public teste::TComandoTeste {
protected:
  std::string Importa(const std::vector<teste::nfe::TNota>& prNotas, const char* prPasta) {
    std::filesystem::create_directories(FPasta / prPasta);
    for (const auto& n : prNotas)
      std::ofstream(FPasta / prPasta / ("nota" + std::to_string(n.Numero) + ".xml"), std::ios::binary)
          << teste::nfe::TextoNota(n);
    std::string s;
    EXPECT_EQ(Escrita("importar nfe --empresa 41 " + teste::EmAspasShell((FPasta / prPasta).string()), s), 0) << s;
    return s;
  }
};

TEST_F(RessarcimentoStComando, TwoAssessmentsGiveOneSetOfRowsAndTheFilesGoByState) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 41 --nome Distribuidora --cnpj 11222333000181 --uf SC --municipio 4205407", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 42 --nome Paulista --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 43 --nome Mineira --cnpj 45723174000110 --uf MG --municipio 3106200", s), 0)
      << s;
  // Two purchases with ICMS-ST (freight and IPI on one), from a supplier of another state.
  teste::nfe::TNota c1;
  c1.Numero = 101;
  c1.UFDest = "SC";
  c1.CMunDest = "4205407";
  c1.XMunDest = "Florianópolis";
  c1.Linhas = {{"6401", 120000, 5000, 0, 0, 0, 4000, 21600}};
  teste::nfe::TNota c2 = c1;
  c2.Numero = 102;
  c2.Linhas = {{"6401", 100000, 0, 0, 0, 0, 0, 18000}, {"6102", 50000}};
  Importa({c1, c2}, "compras");
  ConfereLivros("após a importação");
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";

  ASSERT_EQ(Escrita("apurar drcst --empresa 41" + wPeriodo, s), 0) << s;
  EXPECT_NE(s.find("DRCST: 1 mês(es) apurado(s) de 1 empresa(s)"), std::string::npos) << s;
  EXPECT_NE(s.find("Próximo passo: \"escrita exportar ressarcimento-st\"."), std::string::npos) << s;
  const std::vector<std::string> wPrimeira =
      Linhas("select BDCODPROD, BDCHAVE, BDQTDE, BDVL_BCST, BDVL_ICMS_ST from OKA_EMP_TDRCST_2130 where BDCODEMP = 41 "
             "order by BDCHAVE, BDORDEM, BDORDEMPRO");
  EXPECT_EQ(wPrimeira.size(), 2u);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TDRCSTGER where BDCODEMP = 41"), 1);
  ConfereLivros("após a apuração");
  // A second run: the same rows, once.
  ASSERT_EQ(Escrita("apurar drcst --empresa 41" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Linhas("select BDCODPROD, BDCHAVE, BDQTDE, BDVL_BCST, BDVL_ICMS_ST from OKA_EMP_TDRCST_2130 where BDCODEMP = "
                   "41 order by BDCHAVE, BDORDEM, BDORDEMPRO"),
            wPrimeira);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TDRCST_RESUMO where BDCODEMP = 41"), 1);
  // With the accountant, a stored month is kept unless "--recalcular sim".
  ASSERT_EQ(Escrita("apurar drcst --empresa 41 --contador 3" + wPeriodo, s), 0) << s;
  EXPECT_NE(s.find("DRCST: nenhum mês apurado"), std::string::npos) << s;
  EXPECT_EQ(Valor("select BDCODCONT from OKA_EMP_TDRCSTGER where BDCODEMP = 41"), 0);
  ASSERT_EQ(Escrita("apurar drcst --empresa 41 --contador 3 --recalcular sim" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Valor("select BDCODCONT from OKA_EMP_TDRCSTGER where BDCODEMP = 41"), 3);
  // A company of another state is refused by name.
  EXPECT_EQ(Escrita("apurar drcst --empresa 43" + wPeriodo, s), 1) << s;
  EXPECT_NE(s.find("Empresa 43 não é de Santa Catarina (estado \"MG\"): o DRCST é só das empresas de SC; não apurada."),
            std::string::npos)
      << s;

  std::filesystem::create_directories(FPasta / "saida");
  const std::string wPasta = " --pasta " + teste::EmAspasShell((FPasta / "saida").string());
  EXPECT_EQ(Escrita("exportar ressarcimento-st --empresa 41,42,43" + wPeriodo + wPasta, s), 1) << s;
  EXPECT_NE(s.find("DRCST000041_032024.zip gravado."), std::string::npos) << s;
  EXPECT_NE(s.find("Empresa \"43\" não exportada, Complemento e Restituição ICMS ST está disponível apenas para SC,SP e PR!"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Empresa \"42\" - Sem movimento de 1100/1200 na apuração em 03/2024, arquivo não exportado!"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Ressarcimento ICMS ST: 1 arquivo(s) gravado(s) de 3 empresa(s), 1 de outro estado."),
            std::string::npos)
      << s;
  ASSERT_TRUE(std::filesystem::exists(FPasta / "saida" / "DRCST000041_032024.zip"));
  ASSERT_EQ(std::system(("cd " + teste::EmAspasShell((FPasta / "saida").string()) +
                         " && unzip -o -q DRCST000041_032024.zip")
                            .c_str()),
            0);
  std::ifstream f(FPasta / "saida" / "DRCST000041_032024.TXT", std::ios::binary);
  std::stringstream t;
  t << f.rdbuf();
  EXPECT_EQ(teste::ProblemasEstruturaRessarcimentoSt(t.str(), teste::TArquivoSt::Drcst), std::vector<std::string>{});
  EXPECT_EQ(teste::LinhasRessarcimentoSt(t.str(), "2130").size(), 2u);
  EXPECT_EQ(teste::LinhasRessarcimentoSt(t.str(), "0000")[0][6], "");
  // The SC company alone: done.
  std::filesystem::remove_all(FPasta / "saida");
  std::filesystem::create_directories(FPasta / "saida");
  EXPECT_EQ(Escrita("exportar ressarcimento-st --empresa 41 --data-inventario 2024-02-29" + wPeriodo + wPasta, s), 0)
      << s;
  EXPECT_EQ(Valor("select count(*) from TEXPORTACAO_SPED"), 0);
  ConfereLivros("após a exportação");
}

TEST_F(RessarcimentoStComando, ABadCommandLineIsRefusedWithExit2) {
  std::string s;
  EXPECT_EQ(Escrita("apurar drcst --empresa 41 --inicio 2024-03-31 --fim 2024-03-01", s), 2) << s;
  EXPECT_NE(s.find("Período inválido"), std::string::npos) << s;
  EXPECT_EQ(Escrita("apurar drcst --empresa 41 --inicio 2024-03-01 --fim 2024-03-31 --recalcular talvez", s), 2) << s;
  EXPECT_EQ(Escrita("exportar ressarcimento-st --empresa 41 --inicio 2024-03-01 --fim 2024-03-31 --finalidade x", s), 2)
      << s;
  EXPECT_NE(s.find("Valor de --finalidade inválido"), std::string::npos) << s;
}

}  // namespace RessarcimentoStComandoTest_
}  // namespace escrita

namespace escrita {
namespace RessarcimentoStComandoTest_ {

TEST_F(RessarcimentoStComando, AdrcstAndCat42AssessedTwiceGiveOneSetOfRows) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 51 --nome Paranaense --cnpj 11222333000181 --uf PR --municipio 4106902", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 52 --nome Paulista --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0)
      << s;
  // Purchases with ICMS-ST, one with freight and IPI, of each company.
  teste::nfe::TNota c1;
  c1.Numero = 201;
  c1.UFDest = "PR";
  c1.CMunDest = "4106902";
  c1.XMunDest = "Curitiba";
  c1.Linhas = {{"6401", 120000, 5000, 0, 0, 0, 4000, 21600}, {"6102", 50000}};
  std::filesystem::create_directories(FPasta / "pr");
  std::ofstream(FPasta / "pr" / "nota201.xml", std::ios::binary) << teste::nfe::TextoNota(c1);
  ASSERT_EQ(Escrita("importar nfe --empresa 51 " + teste::EmAspasShell((FPasta / "pr").string()), s), 0) << s;
  teste::nfe::TNota c2 = c1;
  c2.Numero = 202;
  c2.Dest = "11444777000161";
  c2.UFDest = "SP";
  c2.CMunDest = "3550308";
  c2.XMunDest = "São Paulo";
  std::filesystem::create_directories(FPasta / "sp");
  std::ofstream(FPasta / "sp" / "nota202.xml", std::ios::binary) << teste::nfe::TextoNota(c2);
  ASSERT_EQ(Escrita("importar nfe --empresa 52 " + teste::EmAspasShell((FPasta / "sp").string()), s), 0) << s;
  ConfereLivros("após a importação");
  const std::string wPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";

  ASSERT_EQ(Escrita("apurar adrcst --empresa 51" + wPeriodo, s), 0) << s;
  EXPECT_NE(s.find("ADRC-ST: 1 mês(es) apurado(s) de 1 empresa(s)"), std::string::npos) << s;
  const std::vector<std::string> wPR = Linhas(
      "select BDCODPROD, BDCHAVE, BDQTDITEM, BDBCICMSST, BDVLRICMSTTSUPENT from OKA_EMP_TADRCST_1110_1120 where "
      "BDCODEMP = 51 order by BDCHAVE, BDORDEM, BDORDEMPROD");
  EXPECT_EQ(wPR.size(), 1u);
  ASSERT_EQ(Escrita("apurar adrcst --empresa 51" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Linhas("select BDCODPROD, BDCHAVE, BDQTDITEM, BDBCICMSST, BDVLRICMSTTSUPENT from OKA_EMP_TADRCST_1110_1120 "
                   "where BDCODEMP = 51 order by BDCHAVE, BDORDEM, BDORDEMPROD"),
            wPR);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TADRCST_RESUMO where BDCODEMP = 51"), 9);
  // The SP company is refused by the ADRC-ST, the PR one by the CAT 42.
  EXPECT_EQ(Escrita("apurar adrcst --empresa 52" + wPeriodo, s), 1) << s;
  EXPECT_NE(s.find("Empresa 52 não é do Paraná (estado \"SP\"): o ADRC-ST é só das empresas do PR; não apurada."),
            std::string::npos)
      << s;
  EXPECT_EQ(Escrita("apurar cat42 --empresa 51" + wPeriodo, s), 1) << s;

  // No CAT 42 plan and no default plan: the start stops after the warning.
  EXPECT_EQ(Escrita("apurar cat42 --empresa 52" + wPeriodo, s), 1) << s;
  EXPECT_NE(s.find("não possuem em seu cadastro o plano de apuração"), std::string::npos) << s;
  // The CAT 42 plans are kept by the host's screens; no command writes them yet.
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TPLANOCAT42SP (BDCODPLACAT42SP, BDDESCRICAO, BDPLANODEFAULT) values (1, 'Padrão', 'TRUE')");
  ASSERT_EQ(Escrita("apurar cat42 --empresa 52" + wPeriodo, s), 0) << s;
  EXPECT_NE(s.find("CAT 42: 1 mês(es) apurado(s) de 1 empresa(s)"), std::string::npos) << s;
  const std::vector<std::string> wSP =
      Linhas("select BDCODPROD, BDORDEM, BDCODMOV, BDQTD, BDVL_ICMS_SUP_ENT from OKA_EMP_TDRCSTSP_1100 where BDCODEMP = "
             "52 order by BDCODPROD, BDORDEM");
  EXPECT_EQ(wSP.size(), 1u);
  // A stored month is kept without "--recalcular sim", redone with it: the same rows.
  ASSERT_EQ(Escrita("apurar cat42 --empresa 52" + wPeriodo, s), 0) << s;
  EXPECT_NE(s.find("CAT 42: 0 mês(es) apurado(s)"), std::string::npos) << s;
  ASSERT_EQ(Escrita("apurar cat42 --empresa 52 --recalcular sim" + wPeriodo, s), 0) << s;
  EXPECT_EQ(Linhas("select BDCODPROD, BDORDEM, BDCODMOV, BDQTD, BDVL_ICMS_SUP_ENT from OKA_EMP_TDRCSTSP_1100 where "
                   "BDCODEMP = 52 order by BDCODPROD, BDORDEM"),
            wSP);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TDRCSTSPGER where BDCODEMP = 52"), 1);
  // Two months later, the month left out is asked about: without "--apurar-faltantes sim" nothing runs.
  EXPECT_EQ(Escrita("apurar cat42 --empresa 52 --inicio 2024-05-01 --fim 2024-05-31", s), 1) << s;
  EXPECT_NE(s.find("--apurar-faltantes sim"), std::string::npos) << s;
  ASSERT_EQ(Escrita("apurar cat42 --empresa 52 --apurar-faltantes sim --inicio 2024-05-01 --fim 2024-05-31", s), 0) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TDRCSTSPGER where BDCODEMP = 52"), 3);
  EXPECT_EQ(Escrita("apurar cat42 --empresa 52 --apurar-faltantes talvez" + wPeriodo, s), 2) << s;
  ConfereLivros("após as apurações");
}

}  // namespace RessarcimentoStComandoTest_
}  // namespace escrita
