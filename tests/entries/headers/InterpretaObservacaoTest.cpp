// The observation template interpreter: markers replaced by the values handed, in either case;
// what is not a marker with a value stays as typed; the result fits the observation columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/headers/InterpretaObservacao.h"

using namespace escrita;

namespace {

struct TCasoModelo {
  const char* Modelo;
  const char* Esperado;
};

TEST(InterpretaObservacao, MarkersTakeTheValuesHandedAndTheRestStaysAsTyped) {
  TInterpretaObservacaoMGR w;
  w.SetTexto("NUMDOC", "004711");
  w.SetValor("VLRCONTAB", Currency::Parse("1234567,891"));
  w.SetValor("vlricms", Currency::Parse("0"));
  w.SetValor("VLRST", Currency::Parse("-12,5"));
  w.SetInteiro("CRZ", 1523);
  const std::vector<TCasoModelo> cCasos = {
      {"NF *NUMDOC* valor *VLRCONTAB*", "NF 004711 valor 1.234.567,89"},
      {"*numdoc*/*VlrIcms*", "004711/0,00"},
      {"ST *VLRST* Z*CRZ*", "ST -12,50 Z1523"},
      // No value handed for the marker, an unknown one, one with a blank, and a lone asterisk.
      {"IPI *VLRIPI* *NADA* ok", "IPI *VLRIPI* *NADA* ok"},
      {"*NUM DOC* *NUMDOC*", "*NUM DOC* 004711"},
      {"5 * 2 = *CRZ*", "5 * 2 = 1523"},
      {"**NUMDOC**", "*004711*"},
      {"fim *NUMDOC", "fim *NUMDOC"},
      {"sem marcadores", "sem marcadores"},
  };
  for (const auto& c : cCasos) EXPECT_EQ(w.GetObservacao(c.Modelo), c.Esperado) << c.Modelo;
  EXPECT_TRUE(TInterpretaObservacaoMGR::EModelo("a * b"));
  EXPECT_FALSE(TInterpretaObservacaoMGR::EModelo("Mercadoria para revenda"));
  // One interpreter serves row after row: what the last row handed is forgotten.
  w.Limpa();
  EXPECT_EQ(w.GetObservacao("NF *NUMDOC*"), "NF *NUMDOC*");
}

TEST(InterpretaObservacao, TheTextIsCutAtTheColumnWidthNeverInsideACharacter) {
  TInterpretaObservacaoMGR w;
  std::string wLonga;
  for (int i = 0; i < 120; ++i) wLonga += "ação";  // 480 characters, 720 bytes
  w.SetTexto("NUMDOC", "123456789012345678901234567890");
  const std::string r = w.GetObservacao(wLonga + "*NUMDOC*");
  EXPECT_EQ(r, wLonga + "12345678901234567890");
  // A cut that would fall inside "ç" keeps the whole character out.
  EXPECT_EQ(TInterpretaObservacaoMGR::Corta("aç", 1), "a");
  EXPECT_EQ(TInterpretaObservacaoMGR::Corta("aç", 2), "aç");
  EXPECT_EQ(TInterpretaObservacaoMGR::Corta("", 0), "");
}

}  // namespace
