// "escrita importar duplicatas" as a user runs it: companies and the supplier registered by the
// command line, purchases on credit stored by "importar padrao", installment files written here;
// what is stored, what is told, the exit code, a second run, another company's run, and the ledger
// and orphan checks after each.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"

namespace escrita {
namespace ImportarDuplicatasComandoTest_ {

std::string LinhaCampos(const std::map<int, std::string>& prValores, int prColunas, bool prAspas) {
  std::string w;
  for (int p = 1; p <= prColunas; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    const std::string v = it == prValores.end() ? std::string() : it->second;
    w += prAspas ? "\"" + v + "\"" : v;
  }
  return w;
}

// A purchase on credit of the supplier: entry 06/03/2024, NF-e 55 of series 1.
std::string Compra(const std::string& prNumero, const std::string& prValor) {
  return LinhaCampos({{2, "12.345.678/0001-95"}, {3, "SP"}, {4, "20240306"}, {5, "20240304"}, {6, prNumero},
                      {7, "NFE"}, {8, "1"}, {9, "1102"}, {10, prValor}, {14, prValor}, {15, "12"}, {16, "0"},
                      {58, "P"}, {61, "55"}, {134, "11.222.333/0001-81"}},
                     254, true);
}

// An installment-file line about purchase prNumero.
std::string Duplicata(const std::string& prParcela, const std::string& prTipo, const std::string& prNumero,
                      const std::map<int, std::string>& prOutros = {}) {
  std::map<int, std::string> v{{1, prParcela},  {2, prTipo}, {3, "12.345.678/0001-95"}, {5, prNumero},
                               {7, "20240306"}, {8, "SP"},   {9, "1"},                  {10, "NFE"},
                               {11, "55"},      {12, "1102"}, {14, "2.1.1"},            {16, "1000.00"},
                               {17, "20240405"}, {20, "DUP-" + prNumero}};
  for (const auto& [c, t] : prOutros) v[c] = t;
  return LinhaCampos(v, 32, false);
}

class ImportarDuplicatasComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    teste::TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Fornecedor --especie NFSE", s), 0)
        << s;
    const std::string e = GravaLinhas("compras.txt", {Compra("555", "2000.00")});
    ASSERT_EQ(Escrita("importar padrao --inicio 2024-03-01 --fim 2024-03-31 --empresa 1 --tipo entradas " +
                          teste::EmAspasShell(e),
                      s),
              0)
        << s;
  }
  int Duplicatas(const std::string& prArgs, std::string& prSaida) {
    return Escrita("importar duplicatas --inicio 2024-03-01 --fim 2024-04-30 " + prArgs, prSaida);
  }
};

TEST_F(ImportarDuplicatasComando, InstallmentsAndPaymentsStoredOnceRefusedLineListed) {
  std::string s;
  const std::string a =
      GravaLinhas("duplicatas.txt", {Duplicata("1", "E", "555"),
                                     Duplicata("1", "PE", "555", {{16, "400.00"}, {18, "20240320"}, {31, "P"}}),
                                     Duplicata("2", "E", "999")});
  // The installment of a purchase that is not stored is refused and listed: exit 1.
  EXPECT_EQ(Duplicatas("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 3; documentos importados: 2; já gravados: 0; "), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_NE(s.find("Movimento: Entrada, Parcela: 2 - da nota 999 não encontrada."), std::string::npos) << s;
  EXPECT_EQ(Linhas("select p.BDORDEMPAR, p.BDVALORPAR, p.BDDATAVENCTOPAR from OKA_EMP_TMOVENTPAR p where p.BDCODEMP = 1"),
            std::vector<std::string>{"1|1000,00|05/04/2024"});
  EXPECT_EQ(Linhas("select p.BDORDEMPAR, p.BDVALORPGTOPAR, p.BDDATAPGTOPAR, p.BDCODTIPOBAIXA from OKA_EMP_TMOVENTPARPGTO p "
                   "where p.BDCODEMP = 1"),
            std::vector<std::string>{"1|400,00|20/03/2024|1"});
  ConfereLivros("primeira importação");

  // Again: nothing new; the installment and the payment told as stored.
  EXPECT_EQ(Duplicatas("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 3; documentos importados: 0; já gravados: 2; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPARPGTO where BDCODEMP = 1"), 1);
  ConfereLivros("segunda importação");

  // Another company holds no such purchase: every line refused, nothing stored.
  EXPECT_EQ(Duplicatas("--empresa 2 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPAR where BDCODEMP = 2"), 0);
  ConfereLivros("outra empresa");
}

TEST_F(ImportarDuplicatasComando, ALineThatCannotBeReadStoresNothingAndBadCommandLines) {
  std::string s;
  const std::string a =
      GravaLinhas("ruim.txt", {Duplicata("1", "E", "555"), Duplicata("2", "E", "555", {{16, "\"12,3x\""}})});
  EXPECT_EQ(Duplicatas("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linha 2 do arquivo ruim.txt: o valor \"12,3x\" da coluna 16 não é um número: nada foi importado."),
            std::string::npos)
      << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTPAR"), 0);
  ConfereLivros("linha ilegível");
  EXPECT_EQ(Escrita("importar duplicatas --empresa 1 --inicio 2024-03-01 " + teste::EmAspasShell(a), s), 2) << s;
  EXPECT_EQ(Escrita("importar duplicatas --empresa x " + teste::EmAspasShell(a), s), 2) << s;
  EXPECT_EQ(Duplicatas("--empresa 1 " + teste::EmAspasShell((FPasta / "falta.txt").string()), s), 1) << s;
  EXPECT_NE(s.find("Arquivo não encontrado"), std::string::npos) << s;
}

}  // namespace ImportarDuplicatasComandoTest_
}  // namespace escrita
