// "escrita importar parceiro-json" as a user runs it: the company and its customer registered by the
// command line, a partner's file of JSON lines written here; what is stored, what is told, the exit
// code, a second run, another company's run, and the ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"

namespace escrita {
namespace ImportarParceiroJsonComandoTest_ {

std::string Nota(const std::string& prNumero, const std::string& prData, const std::string& prValor) {
  return R"({"number": ")" + prNumero + R"(", "accrualRpsDate": ")" + prData + R"(", "value": )" + prValor +
         R"(, "customer": {"cpfCnpj": "12345678000195", "name": "Cliente"},)"
         R"( "service": {"serviceListItemLC116": "1.07", "iss": {"retained": false, "value": 20, "aliquot": 2},)"
         R"( "pis": {"retained": false}, "cofins": {"retained": false}, "ir": {}, "inss": {"retained": false},)"
         R"( "csll": {"retained": false}}})";
}

class ImportarParceiroJsonComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    teste::TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Cliente --especie NFSE", s), 0)
        << s;
  }
};

TEST_F(ImportarParceiroJsonComando, InvoicesStoredOnceOutOfPeriodRefusedAndAnotherCompany) {
  std::string s;
  const std::string a = GravaLinhas(
      "nibo.json", {R"({"items": [)" + Nota("70", "2024-03-05", "1000.00") + ", " + Nota("71", "2024-03-06", "1234.56") + "]}",
                    R"({"items": [)" + Nota("72", "2024-04-02", "10.00") + "]}"});
  const std::string wArgs = " --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(a);
  // The invoice of April is refused: told, exit 1; the two of March are stored.
  EXPECT_EQ(Escrita("importar parceiro-json --empresa 1" + wArgs, s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 2; documentos importados: 2; já gravados: 0; "), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_NE(s.find("Lançamento - Documento 72, Data emissão 02/04/2024: Fora do período informado no filtro."),
            std::string::npos)
      << s;
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, s.BDVALORNOTA, s.BDCODTIPO from OKA_EMP_TMOVSER s where s.BDCODEMP = 1 order by 1"),
            (std::vector<std::string>{"70|1000,00|165", "71|1234,56|165"}));
  ConfereLivros("primeira importação");
  // Again: nothing new, each invoice told once as stored.
  EXPECT_EQ(Escrita("importar parceiro-json --empresa 1" + wArgs, s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 2; "), std::string::npos) << s;
  ConfereLivros("segunda importação");
  // Another company: its own entries.
  EXPECT_EQ(Escrita("importar parceiro-json --empresa 2" + wArgs, s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1"), 2);
  ConfereLivros("outra empresa");
  // Bad command lines: exit 2.
  EXPECT_EQ(Escrita("importar parceiro-json --empresa 1 --inicio 2024-03-01 " + teste::EmAspasShell(a), s), 2) << s;
  EXPECT_EQ(Escrita("importar parceiro-json --empresa 0 " + teste::EmAspasShell(a), s), 2) << s;
}

}  // namespace ImportarParceiroJsonComandoTest_
}  // namespace escrita
