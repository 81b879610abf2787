// "escrita importar cad-infcom" and "escrita importar cad-observacoes" as a user runs them on a
// database made by "banco criar": registry texts stored once, a second run and another company's
// run, a refused line listed, the exit codes, and the ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"

namespace escrita {
namespace ImportarCadTextosComandoTest_ {

class ImportarCadTextosComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("escrita.fdb");
    std::string s;
    for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308",
                          "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308"})
      ASSERT_EQ(Escrita(a, s), 0) << s;
  }
};

TEST_F(ImportarCadTextosComando, TextsAreStoredOnceARefusedLineIsListedAndAnotherCompanyGetsItsOwn) {
  std::string s;
  const std::string wInfCom = GravaLinhas("infcom.txt", {"01,Mercadoria isenta", "01,Mercadoria isenta", "02",
                                                         "\"03\",\"Frete por conta do destinatário\""});
  const std::string cInfCom = "select coalesce(BDCODEMP, 0), BDCODINFCOM, BDDESCINFCOM from OKA_BASE_TCADINFCOM order by 1, 2";
  EXPECT_EQ(Escrita("importar cad-infcom --empresa 1 " + teste::EmAspasShell(wInfCom), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 4; documentos importados: 2; já gravados: 0; inconsistentes: 0; recusados: 1\n"
                   "Linha 3: 1 valor, o leiaute pede 2; a linha não foi importada.\n"),
            std::string::npos)
      << s;
  EXPECT_EQ(Linhas(cInfCom),
            (std::vector<std::string>{"1|01|Mercadoria isenta", "1|03|Frete por conta do destinatário"}));
  ConfereLivros("informações complementares");
  // Again: nothing doubles; without a company the texts are every company's.
  EXPECT_EQ(Escrita("importar cad-infcom --empresa 1 " + teste::EmAspasShell(wInfCom), s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Escrita("importar cad-infcom " + teste::EmAspasShell(GravaLinhas("todas.txt", {"09,Texto de todas"})), s), 0)
      << s;
  EXPECT_EQ(Linhas(cInfCom), (std::vector<std::string>{"0|09|Texto de todas", "1|01|Mercadoria isenta",
                                                        "1|03|Frete por conta do destinatário"}));
  ConfereLivros("informações complementares de novo");

  const std::string wObs = GravaLinhas("obs.txt", {"A1,Primeira observação,0", "", "A2,Segunda,1", "A3,Tipo ruim,x"});
  const std::string cObs = "select BDCODEMP, BDCODEXP, BDNOMEOBS, BDTIPOOBS from OKA_BASE_TOBSERVACAO order by 1, 2";
  for (int wEmp : {1, 1, 2}) {
    SCOPED_TRACE(wEmp);
    EXPECT_EQ(Escrita("importar cad-observacoes --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(wObs), s), 1)
        << s;
    EXPECT_NE(s.find("Linha 4: Valor não numérico no campo tipo da observação: x; a linha não foi importada."),
              std::string::npos)
        << s;
    ConfereLivros("observações");
  }
  EXPECT_EQ(Linhas(cObs), (std::vector<std::string>{"1|A1|Primeira observação|0", "1|A2|Segunda|1",
                                                    "2|A1|Primeira observação|0", "2|A2|Segunda|1"}));

  EXPECT_EQ(Escrita("importar cad-observacoes " + teste::EmAspasShell(wObs), s), 2) << s;
  EXPECT_EQ(Escrita("importar cad-observacoes --empresa 1", s), 2) << s;
  EXPECT_EQ(Escrita("importar cad-infcom --empresa 9 " + teste::EmAspasShell(wInfCom), s), 1) << s;
  EXPECT_EQ(Escrita("importar cad-infcom " + teste::EmAspasShell((FPasta / "falta.txt").string()), s), 1) << s;
}

}  // namespace ImportarCadTextosComandoTest_
}  // namespace escrita
