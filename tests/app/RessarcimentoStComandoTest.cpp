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
