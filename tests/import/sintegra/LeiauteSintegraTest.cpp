// The layouts of the Sintegra registers against the positions of the manual of Convênio ICMS 57/95:
// every line is 126 positions, and the fields the readers of the file look at begin where the
// manual puts them.

#include <gtest/gtest.h>

#include <string>

#include "import/sintegra/uLeiauteSintegra.h"

namespace escrita::sintegra {
namespace LeiauteSintegraTest_ {

TEST(LeiauteSintegra, EveryRegisterIs126PositionsAndItsFieldsAreWhereTheManualPutsThem) {
  struct TCaso {
    const TRegistro& Registro;
    const char* Campo;
    int Posicao;
  };
  const TCaso wCasos[] = {
      {cReg10, "data inicial", 108},          {cReg10, "finalidade", 126},
      {cReg11, "CEP", 79},                    {cReg11, "telefone", 115},
      {cReg50, "CFOP", 52},                   {cReg50, "valor total", 57},
      {cReg50, "outras", 109},                {cReg50, "alíquota", 122},
      {cReg50, "situação", 126},              {cReg51, "valor total", 54},
      {cReg51, "brancos", 106},               {cReg53, "base de cálculo do ICMS ST", 57},
      {cReg53, "situação", 96},               {cReg54, "número do item", 35},
      {cReg54, "quantidade", 52},             {cReg54, "valor do IPI", 111},
      {cReg54, "alíquota", 123},              {cReg60M, "venda bruta", 58},
      {cReg60M, "brancos", 90},               {cReg60A, "situação tributária", 32},
      {cReg61, "data de emissão", 31},        {cReg61, "alíquota", 122},
      {cReg70, "base de cálculo", 69},        {cReg70, "modalidade do frete", 125},
      {cReg71, "UF da nota", 52},             {cReg71, "valor total da nota", 101},
      {cReg74, "código de posse", 51},        {cReg74, "UF do possuidor", 80},
      {cReg75, "descrição", 41},              {cReg75, "base de cálculo do ICMS ST", 114},
      {cReg76, "data de emissão ou recebimento", 52}, {cReg76, "alíquota", 124},
      {cReg77, "quantidade", 52},             {cReg77, "número do terminal", 117},
      {cReg85, "data da averbação", 81},      {cReg85, "brancos", 108},
      {cReg86, "código do produto", 72},      {cReg86, "relacionamento", 121},
      {cReg88T, "placa 1", 72},               {cReg88SMS, "mensagem", 20},
      {cReg90, "totais", 31},                 {cReg90, "número de registros tipo 90", 126},
  };
  for (const TCaso& c : wCasos) {
    EXPECT_EQ(c.Registro.Tamanho(), cTamanhoLinha) << c.Registro.Codigo;
    EXPECT_EQ(c.Registro.Posicao(c.Campo), c.Posicao) << c.Registro.Codigo << " " << c.Campo;
  }
}

}  // namespace LeiauteSintegraTest_
}  // namespace escrita::sintegra
