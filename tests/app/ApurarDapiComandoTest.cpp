// "escrita apurar dapi|gia-pr|gia-es|gia-ro|gia-st" and "escrita exportar dapi|gia-pr|gia-es|gia-ro|gia-st" as a user runs them on a database made
// by "banco criar": the refusals of a company of another state, of a company without a plan in its state
// parameters and of a month without worksheet, and the bad command lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ComandoTeste.h"

namespace escrita {
namespace ApurarDapiComandoTest_ {

class ApurarDapiComando : public teste::TComandoTeste {};

TEST_F(ApurarDapiComando, CompaniesWithoutPlanOrOfAnotherStateAndMonthsWithoutWorksheetAreRefused) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 20 --nome Mineira --cnpj 11222333000181 --uf MG --municipio 3106200", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 21 --nome Paulista --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0)
      << s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Escrita("apurar dapi --empresa 20,21 --inicio 2024-03-01 --fim 2024-04-30", s), 1) << s;
    EXPECT_NE(s.find("Empresa 20 sem plano da DAPI nos parâmetros de MG; não apurada. Use \"escrita empresa "
                     "gia-estadual --codigo 20 --uf MG --desde AAAAMM --plano N\"."),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("Empresa 21 não é de Minas Gerais (estado \"SP\"): a DAPI é só das empresas de MG; não apurada."),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("Apuração da DAPI: 0 mês(es) apurado(s)"), std::string::npos) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TGIAMGGER"), 0);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TOCOMG070"), 0);
  }
  std::filesystem::create_directories(FPasta / "saida");
  const std::string wPasta = " --pasta " + teste::EmAspasShell((FPasta / "saida").string());
  EXPECT_EQ(Escrita("exportar dapi --empresa 20 --inicio 2024-03-01 --fim 2024-03-31" + wPasta, s), 1) << s;
  EXPECT_NE(s.find("Empresa 20, 03/2024: sem apuração da DAPI; rode antes \"escrita apurar dapi\"."), std::string::npos)
      << s;
  EXPECT_NE(s.find("DAPI: 0 arquivo(s) gravado(s) de 1 empresa(s) e mês(es), 1 recusado(s)."), std::string::npos) << s;
  EXPECT_FALSE(std::filesystem::exists(FPasta / "saida" / "DAPIMG_000020_202403.TXT"));
  ConfereLivros("após as recusas");

  EXPECT_EQ(Escrita("apurar dapi --empresa 20 --inicio 2024-03-31", s), 2) << s;
  EXPECT_EQ(Escrita("exportar dapi --empresa 20 --inicio 2024-03-31 --fim 2024-03-01", s), 2) << s;
  EXPECT_EQ(Escrita("apurar dapi --empresa 99 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
  EXPECT_NE(s.find("escrita empresa criar"), std::string::npos) << s;
}

TEST_F(ApurarDapiComando, TheGiaPrCommandsRefuseWhatTheyCannotDeclare) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 30 --nome Paranaense --cnpj 11222333000181 --uf PR --municipio 4106902", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 31 --nome Mineira --cnpj 11444777000161 --uf MG --municipio 3106200", s), 0)
      << s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Escrita("apurar gia-pr --empresa 30,31 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
    EXPECT_NE(s.find("Empresa 30 sem plano da GIA-PR nos parâmetros do PR; não apurada."), std::string::npos) << s;
    EXPECT_NE(s.find("Empresa 31 não é do Paraná (estado \"MG\"): a GIA-PR é só das empresas do PR; não apurada."),
              std::string::npos)
        << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TGIAPRGER"), 0);
  }
  std::filesystem::create_directories(FPasta / "saida");
  EXPECT_EQ(Escrita("exportar gia-pr --empresa 30 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell((FPasta / "saida").string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Empresa 30, 03/2024: sem apuração da GIA-PR; rode antes \"escrita apurar gia-pr\"."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("GIA-PR: 0 arquivo(s) gravado(s) de 1 empresa(s) e mês(es), 1 recusado(s)."), std::string::npos) << s;
  EXPECT_EQ(Escrita("exportar gia-pr --empresa 30 --inicio 2024-03-31", s), 2) << s;
  ConfereLivros("após as recusas");
}

TEST_F(ApurarDapiComando, TheGiaEsCommandsRefuseWhatTheyCannotDeclare) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 40 --nome Capixaba --cnpj 11222333000181 --uf ES --municipio 3205309", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 41 --nome Paranaense --cnpj 11444777000161 --uf PR --municipio 4106902", s), 0)
      << s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Escrita("apurar gia-es --empresa 40,41 --inicio 2024-03-01 --fim 2024-03-31 --tipo-apuracao fundap", s), 1)
        << s;
    EXPECT_NE(s.find("Empresa 40 sem plano da GIA-ES nos parâmetros do ES; não apurada."), std::string::npos) << s;
    EXPECT_NE(s.find("Empresa 41 não é do Espírito Santo (estado \"PR\"): a GIA-ES é só das empresas do ES; não "
                     "apurada."),
              std::string::npos)
        << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TGIAESGER"), 0);
  }
  std::filesystem::create_directories(FPasta / "saida");
  EXPECT_EQ(Escrita("exportar gia-es --empresa 40 --inicio 2024-03-01 --fim 2024-03-31 --tipo-apuracao sem-fundap "
                    "--pasta " +
                        teste::EmAspasShell((FPasta / "saida").string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Empresa 40, 03/2024: sem apuração da GIA-ES do tipo 2; rode antes \"escrita apurar gia-es\"."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("GIA-ES: 0 arquivo(s) gravado(s) de 1 empresa(s) e mês(es), 1 recusado(s)."), std::string::npos) << s;
  EXPECT_TRUE(std::filesystem::is_empty(FPasta / "saida"));
  EXPECT_EQ(Escrita("apurar gia-es --empresa 40 --inicio 2024-03-01 --fim 2024-03-31 --tipo-apuracao especial", s), 2)
      << s;
  EXPECT_NE(s.find("Tipo de apuração \"especial\" inválido: use normal, fundap ou sem-fundap."), std::string::npos) << s;
  EXPECT_EQ(Escrita("exportar gia-es --empresa 40 --inicio 2024-03-31", s), 2) << s;
  ConfereLivros("após as recusas");
}

TEST_F(ApurarDapiComando, TheGiaRoCommandsRefuseWhatTheyCannotDeclare) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 50 --nome Rondoniense --cnpj 11222333000181 --uf RO --municipio 1100205", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 51 --nome Capixaba --cnpj 11444777000161 --uf ES --municipio 3205309", s), 0)
      << s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Escrita("apurar gia-ro --empresa 50,51 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
    EXPECT_NE(s.find("Empresa 50 sem plano da GIA-RO nos parâmetros de RO; não apurada."), std::string::npos) << s;
    EXPECT_NE(s.find("Empresa 51 não é de Rondônia (estado \"ES\"): a GIA-RO é só das empresas de RO; não apurada."),
              std::string::npos)
        << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TGIAROGER"), 0);
  }
  std::filesystem::create_directories(FPasta / "saida");
  EXPECT_EQ(Escrita("exportar gia-ro --empresa 50 --inicio 2024-03-01 --fim 2024-04-30 --pasta " +
                        teste::EmAspasShell((FPasta / "saida").string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Empresa 50, 04/2024: sem apuração da GIA-RO; rode antes \"escrita apurar gia-ro\"."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("GIA-RO: 0 arquivo(s) gravado(s) de 2 empresa(s) e mês(es), 2 recusado(s)."), std::string::npos) << s;
  EXPECT_TRUE(std::filesystem::is_empty(FPasta / "saida"));
  EXPECT_EQ(Escrita("exportar gia-ro --empresa 50 --inicio 2024-03-31", s), 2) << s;
  ConfereLivros("após as recusas");
}

TEST_F(ApurarDapiComando, TheGiaStCommandsRefuseWhatTheyCannotDeclare) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 60 --nome Substituta --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0)
      << s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Escrita("apurar gia-st --empresa 60 --inicio 2024-03-01 --fim 2024-03-31", s), 1) << s;
    EXPECT_NE(s.find("Empresa 60 não apura a GIA-ST (no cadastro da empresa); não apurada."), std::string::npos) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TGIASTGER"), 0);
  }
  std::filesystem::create_directories(FPasta / "saida");
  EXPECT_EQ(Escrita("exportar gia-st --empresa 60 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell((FPasta / "saida").string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Empresa 60, 03/2024: Leiaute da GIA-ST indisponível"), std::string::npos) << s;
  EXPECT_NE(s.find("GIA-ST: 0 arquivo(s) gravado(s) de 1 empresa(s) e mês(es), 1 recusado(s)."), std::string::npos) << s;
  EXPECT_TRUE(std::filesystem::is_empty(FPasta / "saida"));
  EXPECT_EQ(Escrita("apurar gia-st --empresa 60 --inicio 2024-03-31", s), 2) << s;
  ConfereLivros("após as recusas");
}

}  // namespace ApurarDapiComandoTest_
}  // namespace escrita
