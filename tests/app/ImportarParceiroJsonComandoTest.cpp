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

// An amount in cents as the partner writes it ("1234.56").
std::string Reais(long long prCentavos) {
  const std::string c = std::to_string(prCentavos % 100);
  return std::to_string(prCentavos / 100) + "." + (c.size() < 2 ? "0" + c : c);
}

// An invoice of prCentavos (ISS 2 %, PIS 0.65 % and COFINS 3 % owed, not withheld) of a customer,
// with the INSS object given.
std::string NotaCliente(const std::string& prNumero, long long prCentavos, const std::string& prCliente,
                        const std::string& prINSS) {
  auto wParte = [&](long long prPorDezMil) { return Reais((prCentavos * prPorDezMil + 5000) / 10000); };
  return R"({"number": ")" + prNumero + R"(", "authorizeDate": "2024-03-12", "value": )" + Reais(prCentavos) +
         (prCliente.empty() ? std::string() : R"(, "customer": )" + prCliente) +
         R"(, "service": {"serviceListItemLC116": "17.01", "iss": {"retained": false, "value": )" + wParte(200) +
         R"(, "aliquot": 2}, "pis": {"retained": false, "value": )" + wParte(65) +
         R"(}, "cofins": {"retained": false, "value": )" + wParte(300) + R"(}, "ir": {}, "inss": )" + prINSS +
         R"(, "csll": {"retained": false}}})";
}

TEST_F(ImportarParceiroJsonComando, CustomersAreRegisteredOnceWithTheirAddressAndTheWithheldINSSIsDeducted) {
  std::string s;
  const std::string wEmpresa =
      R"({"cpfCnpj": "45.723.174/0001-10", "name": "Cliente Novo Ltda", "email": "financeiro@clientenovo.com.br",)"
      R"( "address": {"uf": "SP", "city": "São Paulo", "address": "Av. Paulista", "number": "1000",)"
      R"( "district": "Bela Vista", "postalCode": "01.310-100"}})";
  const std::string wPessoa =
      R"({"cpfCnpj": "52998224725", "name": "Maria da Silva", "address": {"uf": "SP", "city": "Campinas",)"
      R"( "address": "Rua Barão de Jaguara", "number": "55", "district": "Centro", "postalCode": "1310100"}})";
  const std::string a = GravaLinhas(
      "nibo-clientes.json",
      {R"({"items": [)" + NotaCliente("80", 1234567, wEmpresa, R"({"retained": true, "value": 1358.02})") + ", " +
           NotaCliente("81", 150000, wEmpresa, R"({"retained": false, "value": 165.00})") + "]}",
       R"({"items": [)" + NotaCliente("82", 100000, wPessoa, R"({"retained": false})") + ", " +
           NotaCliente("83", 50000, "", R"({"retained": false})") + "]}"});
  const std::string wArgs = " --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(a);
  const std::string wParticipantes =
      "select T.BDCGCTER, T.BDNOMETER, T.BDEMAILTER, T.BDENDTER, T.BDNUMTER, T.BDBAITER, T.BDCEPTER, C.BDCODIBGE "
      "from TTERCEIRO T left join TCIDADE C on C.BDCODCID = T.BDCODCID "
      "where T.BDCGCTER in ('45.723.174/0001-10', '529.982.247-25') order by T.BDCGCTER";
  const std::vector<std::string> wClientes = {
      "45.723.174/0001-10|Cliente Novo Ltda|financeiro@clientenovo.com.br|Av. Paulista|1000|Bela Vista|01310-100|3550308",
      "529.982.247-25|Maria da Silva|-|Rua Barão de Jaguara|55|Centro|1310100|3509502"};
  auto wNotas = [&](int prEmp) {
    return Linhas("select S.BDNUMDOCINI, T.BDCGCTER, S.BDVALORNOTA from OKA_EMP_TMOVSER S join TTERCEIRO T on "
                  "T.BDCODTER = S.BDCODTER where S.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  };
  auto wDeducoes = [&](int prEmp) {
    return Linhas("select S.BDNUMDOCINI, D.BDRETINSS, D.BDVLRBASEINSS from OKA_EMP_TMOVSERDED D join OKA_EMP_TMOVSER S "
                  "on S.BDCODEMP = D.BDCODEMP and S.BDCHAVE = D.BDCHAVE where D.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1");
  };

  EXPECT_EQ(Escrita("importar parceiro-json --empresa 1" + wArgs, s), 0) << s;
  EXPECT_NE(s.find("Linhas lidas: 2; documentos importados: 4; já gravados: 0; "), std::string::npos) << s;
  // Each customer once, with its address; the invoices name them, the one without a customer the
  // company's default participant.
  EXPECT_EQ(Linhas(wParticipantes), wClientes);
  const std::vector<std::string> wEsperadas = {"80|45.723.174/0001-10|12345,67", "81|45.723.174/0001-10|1500,00",
                                               "82|529.982.247-25|1000,00", "83|12.345.678/0001-95|500,00"};
  EXPECT_EQ(wNotas(1), wEsperadas);
  // The INSS withheld on its invoice's deduction row (none withheld: 0), the base of each invoice
  // its value.
  const std::vector<std::string> wDeducoesEsperadas = {"80|1358,02|12345,67", "81|0,00|1500,00", "82|0,00|1000,00",
                                                       "83|0,00|500,00"};
  EXPECT_EQ(wDeducoes(1), wDeducoesEsperadas);
  ConfereLivros("clientes novos");
  const long long wTerceiros = Valor("select count(*) from TTERCEIRO");

  // Again: nothing new, no customer registered twice.
  EXPECT_EQ(Escrita("importar parceiro-json --empresa 1" + wArgs, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 4; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO"), wTerceiros);
  EXPECT_EQ(wDeducoes(1), wDeducoesEsperadas);
  ConfereLivros("segunda importação");

  // Another company finds the customers registered: its own invoices and deductions only.
  ASSERT_EQ(Escrita("empresa nfse --codigo 2 --participante 12345678000195 --especie NFSE", s), 0) << s;
  EXPECT_EQ(Escrita("importar parceiro-json --empresa 2" + wArgs, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 4; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from TTERCEIRO"), wTerceiros);
  EXPECT_EQ(Linhas(wParticipantes), wClientes);
  EXPECT_EQ(wNotas(2), wEsperadas);
  EXPECT_EQ(wDeducoes(2), wDeducoesEsperadas);
  EXPECT_EQ(wDeducoes(1), wDeducoesEsperadas);
  ConfereLivros("outra empresa");
}

}  // namespace ImportarParceiroJsonComandoTest_
}  // namespace escrita
