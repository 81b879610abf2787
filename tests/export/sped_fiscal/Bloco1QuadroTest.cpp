// The frame of block 1 by period without data: before July 2012 the block is empty (1001 "1", no
// 1010, 1990 of 2); from then on the 1010 line of "N" alone makes it one with data, with the fields
// of its layout (10 up to 2018, 13 in 2019, 14 from 2020). Every file passes the structural check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace Bloco1QuadroTest_ {

class Bloco1Quadro : public TExportacaoEfdTeste {};

TEST_F(Bloco1Quadro, OpeningAnd1010ByPeriod) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(teste::TCenarioLivros::cEmpresa);
  struct TCaso {
    int Ano, Mes;
    std::vector<std::string> Bloco;
  };
  const std::string w10 = "|1010|N|N|N|N|N|N|N|N|N|";
  const std::vector<TCaso> wCasos{
      {2012, 6, {"|1001|1|", "|1990|2|"}},
      {2012, 7, {"|1001|0|", w10, "|1990|3|"}},
      {2018, 12, {"|1001|0|", w10, "|1990|3|"}},
      {2019, 1, {"|1001|0|", w10 + "N|N|N|", "|1990|3|"}},
      {2020, 1, {"|1001|0|", w10 + "N|N|N|N|", "|1990|3|"}},
  };
  for (const TCaso& k : wCasos) {
    EXPECT_EQ(Bloco(Exporta(teste::TCenarioLivros::cEmpresa, k.Ano, k.Mes), '1'), k.Bloco) << k.Ano << "-" << k.Mes;
  }
  Conferir();
}

}  // namespace Bloco1QuadroTest_
}  // namespace escrita
