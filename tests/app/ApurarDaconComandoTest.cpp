// "escrita apurar dacon" as a user runs it on a database made by "banco criar": a company without a
// DACON configuration in its general parameters has each month told with its reason and counted with
// error, twice alike; the bad command lines and an unknown company.

#include <gtest/gtest.h>

#include <string>

#include "app/ComandoTeste.h"

namespace escrita {
namespace ApurarDaconComandoTest_ {

class ApurarDaconComando : public teste::TComandoTeste {};

TEST_F(ApurarDaconComando, AMonthOfACompanyWithoutConfigurationIsToldWithItsReasonAndCountedWithError) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 20 --nome Comercial --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0)
      << s;
  for (int wVez = 0; wVez < 2; ++wVez) {
    EXPECT_EQ(Escrita("apurar dacon --empresa 20 --inicio 2013-05-01 --fim 2013-06-30", s), 1) << s;
    EXPECT_NE(s.find("Apurações: 0; ignoradas: 0; com erro: 2"), std::string::npos) << s;
    EXPECT_NE(s.find("Empresa 20, 05/2013: Empresa 20 sem configuração da DACON nos parâmetros gerais em 05/2013!"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("Empresa 20, 06/2013: Empresa 20 sem configuração da DACON nos parâmetros gerais em 06/2013!"),
              std::string::npos)
        << s;
    // The summary comes first, then the months.
    EXPECT_LT(s.find("Apurações:"), s.find("Empresa 20, 05/2013:")) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TDACONGER"), 0);
  }
  ConfereLivros("após as recusas");
  EXPECT_EQ(Escrita("apurar dacon --empresa 20 --inicio 2013-05-31", s), 2) << s;
  EXPECT_EQ(Escrita("apurar dacon --empresa 20 --inicio 2013-06-01 --fim 2013-05-01", s), 2) << s;
  EXPECT_EQ(Escrita("apurar dacon --empresa x --inicio 2013-05-01 --fim 2013-05-31", s), 2) << s;
  EXPECT_EQ(Escrita("apurar dacon --empresa 99 --inicio 2013-05-01 --fim 2013-05-31", s), 1) << s;
  EXPECT_NE(s.find("escrita empresa criar"), std::string::npos) << s;
}

}  // namespace ApurarDaconComandoTest_
}  // namespace escrita
