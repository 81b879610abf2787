// Branches registered by the command line: "escrita empresa criar --matriz N" and "empresa alterar
// --matriz", on a database made by "escrita banco criar". A branch names a registered head office of
// the same CNPJ root (its first eight digits) that is a head office itself; a head office with
// branches stays one and keeps their root; a refused command writes nothing and says why in one line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"

namespace escrita {
namespace EmpresaMatrizComandoTest_ {

class EmpresaMatrizComando : public teste::TBancoCriadoComandoTeste {
protected:
  // Code, CNPJ and head office (empty: none) of every company, in code order.
  std::vector<std::string> Empresas() {
    return Linhas("select BDCODEMP, BDCNPJEMP, coalesce(cast(BDCODMATRIZ as varchar(11)), '') from TEMPRESAS"
                  " order by BDCODEMP");
  }
};

TEST_F(EmpresaMatrizComando, ABranchNamesAHeadOfficeOfItsCnpjRootThatIsAHeadOfficeItself) {
  CriaBanco("matriz.fdb");
  std::string s;
  for (const char* a : {"empresa criar --codigo 1 --nome Matriz --cnpj 11222333000181 --uf SP --municipio 3550308",
                        "empresa criar --codigo 2 --nome Outra --cnpj 11.222.333/0003-43 --uf SP",
                        "empresa criar --codigo 5 --nome Alheia --cnpj 11444777000161 --uf SP"})
    ASSERT_EQ(Escrita(a, s), 0) << s;

  // Each step, its exit code, a piece of its line, and the companies after it.
  struct TCaso {
    const char* Comando;
    int Saida;
    const char* Mensagem;
    std::vector<std::string> Depois;
  };
  const std::vector<std::string> wInicio{"1|11.222.333/0001-81|", "2|11.222.333/0003-43|", "5|11.444.777/0001-61|"};
  const std::vector<std::string> wComFilial{"1|11.222.333/0001-81|", "2|11.222.333/0003-43|", "5|11.444.777/0001-61|",
                                            "11|11.222.333/0002-62|1"};
  const std::vector<TCaso> cCasos{
      {"empresa criar --codigo 11 --nome Filial --cnpj 11222333000262 --uf SP --matriz 1", 0,
       "Empresa criada: 11 - Filial", wComFilial},
      // Another CNPJ root, a head office not registered, a branch as head office, the company itself.
      {"empresa criar --codigo 12 --nome X --cnpj 11444777000242 --uf SP --matriz 1", 1,
       "CNPJ 11.444.777/0002-42 de raiz diferente da matriz 1 (11.222.333/0001-81)", wComFilial},
      {"empresa criar --codigo 12 --nome X --cnpj 11222333000424 --uf SP --matriz 99", 1,
       "Matriz inexistente: empresa 99; nada foi gravado. Cadastre a matriz com \"escrita empresa criar --codigo 99\"",
       wComFilial},
      {"empresa criar --codigo 12 --nome X --cnpj 11222333000424 --uf SP --matriz 11", 1,
       "A empresa 11 é filial da empresa 1, não matriz; nada foi gravado. Informe --matriz 1.", wComFilial},
      {"empresa criar --codigo 12 --nome X --cnpj 11222333000424 --uf SP --matriz 12", 1,
       "Matriz inválida: a empresa 12 não é filial de si mesma", wComFilial},
      {"empresa criar --codigo 12 --nome X --cnpj 11222333000424 --uf SP --matriz A1", 2,
       "Código de empresa inválido: \"A1\"", wComFilial},
      // The branch leaving its root, the head office leaving its branch's, a head office with a
      // branch made a branch: nothing changes.
      {"empresa alterar --codigo 11 --cnpj 11444777000242", 1,
       "CNPJ 11.444.777/0002-42 de raiz diferente da matriz 1 (11.222.333/0001-81)", wComFilial},
      {"empresa alterar --codigo 1 --cnpj 11444777000161", 1,
       "CNPJ 11.444.777/0001-61 de raiz diferente da filial 11 (11.222.333/0002-62) da empresa 1", wComFilial},
      {"empresa alterar --codigo 1 --matriz 2", 1, "A empresa 1 é matriz (da filial 11)", wComFilial},
      {"empresa alterar --codigo 5 --matriz 1", 1, "de raiz diferente da matriz 1", wComFilial},
      // A head office without branches becomes one, and a head office again.
      {"empresa alterar --codigo 2 --matriz 1", 0, "Empresa alterada: 2",
       {"1|11.222.333/0001-81|", "2|11.222.333/0003-43|1", "5|11.444.777/0001-61|", "11|11.222.333/0002-62|1"}},
      {"empresa alterar --codigo 2 --matriz \"\"", 0, "Empresa alterada: 2", wComFilial},
      // Another field of a branch keeps its head office.
      {"empresa alterar --codigo 11 --nome Loja", 0, "Empresa alterada: 11", wComFilial},
  };
  EXPECT_EQ(Empresas(), wInicio);
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Comando);
    EXPECT_EQ(Escrita(k.Comando, s), k.Saida) << s;
    EXPECT_NE(s.find(k.Mensagem), std::string::npos) << s;
    if (k.Saida != 0) EXPECT_EQ(s.find('\n'), s.size() - 1) << s;
    EXPECT_EQ(Empresas(), k.Depois);
  }
  // The branch is found with its head office by whoever lists a head office's establishments.
  EXPECT_EQ(Linhas("select BDCODEMP from TEMPRESAS where BDCODMATRIZ = 1 order by 1"), std::vector<std::string>{"11"});
  EXPECT_EQ(Linhas("select BDNOMEMP from TEMPRESAS where BDCODEMP = 11"), std::vector<std::string>{"Loja"});
  ConfereLivros("empresa criar --matriz");
}

}  // namespace EmpresaMatrizComandoTest_
}  // namespace escrita
