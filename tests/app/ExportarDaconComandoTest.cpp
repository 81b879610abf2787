// "escrita empresa dacon" and "escrita exportar dacon" as a user runs them on a database made by
// "banco criar": the ficha-01 answers stored by reference (the same row again on a second run), the
// export of a company without a DACON configuration in its general parameters told with its reason
// and no file, twice alike, and the refused command lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ComandoTeste.h"

namespace escrita {
namespace ExportarDaconComandoTest_ {

namespace fs = std::filesystem;

class ExportarDaconComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("dacon.fdb");
  }
};

TEST_F(ExportarDaconComando, TheAnswersAreStoredByReferenceAndACompanyWithoutConfigurationGivesNoFile) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 20 --nome Comercial --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0)
      << s;
  const std::string wFicha = GravaLinhas("ficha01.json", {R"({"cbQUALIFICACAO": 2, "ckCONTRIBDEF": true,)",
                                                          R"( "cbSITESPECIAL": 0, "dtDATADESENQ": "2013-05-10"})"});
  for (int wVez = 0; wVez < 2; ++wVez) {
    ASSERT_EQ(Escrita("empresa dacon --codigo 20 --desde 201305 --ficha01 " + wFicha, s), 0) << s;
    EXPECT_NE(s.find("DACON da empresa 20: ficha 01 desde 05/2013"), std::string::npos) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_INT_TDACON where BDCODEMP = 20"), 1);
    EXPECT_EQ(Valor("select BDQUALIFICACAO from OKA_INT_TDACON where BDCODEMP = 20 and BDREFERENCIA = 201305"), 2);
  }
  ASSERT_EQ(Escrita("empresa dacon --codigo 20 --desde 201401", s), 0) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_INT_TDACON where BDCODEMP = 20"), 2);
  const fs::path wSaida = FPasta / "saida";
  fs::create_directories(wSaida);
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Escrita("exportar dacon --empresa 20 --inicio 2013-05-01 --fim 2013-06-30 --pasta " + wSaida.string(), s), 1)
        << s;
    EXPECT_NE(s.find("Arquivos: 0; empresas: 0; ignoradas: 1"), std::string::npos) << s;
    EXPECT_NE(s.find("Empresa 20: sem configuração da DACON nos parâmetros gerais."), std::string::npos) << s;
    EXPECT_TRUE(fs::is_empty(wSaida));
  }
  ConfereLivros("após a exportação");
  // Bad command lines.
  for (const std::string& c :
       {std::string("exportar dacon --empresa 20 --inicio 2013-06-01 --fim 2013-05-01"),
        std::string("exportar dacon --empresa x --inicio 2013-05-01 --fim 2013-05-31"),
        std::string("exportar dacon --empresa 20 --inicio 2013-05-01 --fim 2013-05-31 --retificadora talvez"),
        "exportar dacon --empresa 20 --inicio 2013-05-01 --fim 2013-05-31 --ficha01 " +
            GravaLinhas("x.json", {R"({"cbQUALIFICACAO": 9})"}),
        "exportar dacon --empresa 20 --inicio 2013-05-01 --fim 2013-05-31 --ficha01 " +
            GravaLinhas("y.json", {R"({"outro": 1})"}),
        std::string("empresa dacon --codigo 20 --desde 201313")}) {
    EXPECT_EQ(Escrita(c, s), 2) << c << "\n" << s;
  }
  EXPECT_EQ(Escrita("exportar dacon --empresa 99 --inicio 2013-05-01 --fim 2013-05-31 --pasta " + wSaida.string(), s), 1)
      << s;
  EXPECT_NE(s.find("escrita empresa criar"), std::string::npos) << s;
  EXPECT_EQ(Escrita("exportar dacon --empresa 20 --inicio 2013-05-01 --fim 2013-05-31 --pasta " +
                        (FPasta / "falta").string(),
                    s),
            1)
      << s;
}

}  // namespace ExportarDaconComandoTest_
}  // namespace escrita
