// "escrita importar k200" and "escrita importar codigos-fornecedor" as a user runs them: companies
// created by the command line, products and suppliers registered, small files written here; what is
// stored, what is told, the exit code, and a file of another company refused with nothing stored.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

namespace escrita {
namespace ImportarEstoqueFornecedorComandoTest_ {

class ImportarEstoqueFornecedorComando : public teste::TComandoTeste {
protected:
  long long Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
};

TEST_F(ImportarEstoqueFornecedorComando, StockAndSupplierCodesAreStoredForTheCompanyOnly) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  FBanco.Conexao().ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) VALUES (1, '701', 'P', 'P1')");
  FBanco.Conexao().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (45, 'F', "
                           "'12.345.678/0001-95', 'ISENTO', 3550308)");
  const std::string wK200 = GravaLinhas("k200.txt", {"20240131,P1,3.5,0,,,", "20240131,P1,1"});
  EXPECT_EQ(Escrita("importar k200 --empresa 1 --inicio 01/01/2024 --fim 31/01/2024 " + teste::EmAspasShell(wK200), s), 0)
      << s;
  EXPECT_NE(s.find("Linhas gravadas: 1;"), std::string::npos) << s;
  EXPECT_NE(s.find("Linha 2: menos de 7 campos"), std::string::npos) << s;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVK200 WHERE BDCODEMP = 1 AND BDREFLAN = 202401 AND BDCODPROD = 701"), 1);

  const std::string wLinha = "|X|11222333000181|P1|12345678000195|ISENTO|F|F-10|Descrição|";
  EXPECT_EQ(Escrita("importar codigos-fornecedor --empresa 1 " + teste::EmAspasShell(GravaLinhas("c.txt", {wLinha})), s), 0) << s;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TCADPRO_PART WHERE BDCODPROD = 701 AND BDCODTER = 45 AND BDCODENTRADA = 'F-10'"), 1);
  const std::string wOutra = "|X|11444777000161|P1|12345678000195|ISENTO|F|F-11|Descrição|";
  EXPECT_EQ(Escrita("importar codigos-fornecedor --empresa 1 " + teste::EmAspasShell(GravaLinhas("o.txt", {wOutra})), s), 1) << s;
  EXPECT_NE(s.find("Arquivo não pertence a empresa selecionada"), std::string::npos) << s;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TCADPRO_PART"), 1);
  EXPECT_EQ(Escrita("importar k200 --empresa x " + teste::EmAspasShell(wK200), s), 2) << s;
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
}

}  // namespace ImportarEstoqueFornecedorComandoTest_
}  // namespace escrita
