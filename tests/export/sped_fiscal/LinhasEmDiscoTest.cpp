// The lines an export keeps on disk come out as the same bytes, in the same order, as the lines held
// in one writer and saved at once: lines moved in several slices, lines of another disk list joined
// after them (which keeps its own), copied out more than once.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "export/sped_fiscal/uLinhasEmDisco.h"
#include "platform/enlace/StringListWriter.h"

using namespace escrita;

TEST(LinhasEmDisco, SlicesAndAnotherDiskListGiveTheBytesOfOneWriter) {
  // Lines as a file has them: accented text, a trailing blank (dropped on saving), an empty field.
  const std::vector<std::string> wLinhas = {"|0000|006|0|||01032024|31032024|Empresa Ação|", "|C001|0|",
                                            "|C010|11222333000181|2| ", "|C100|0|1|45|01|00||15|",
                                            "|C170|1|P1|Produto 1|2,00000|KG|100,00||", "|C990|5|"};
  TStringListWriter wTudo;
  for (const auto& l : wLinhas) wTudo.Add(l);
  std::ostringstream wEsperado;
  wTudo.SaveToStream(wEsperado);

  // The first two lines in one slice, the third in another; the rest in a list of its own joined
  // after them.
  TLinhasEmDisco wArquivo;
  TStringListWriter wParte;
  wParte.Add(wLinhas[0]);
  wParte.Add(wLinhas[1]);
  wArquivo.Acrescenta(wParte);
  EXPECT_EQ(wParte.Count(), 0);
  wParte.Add(wLinhas[2]);
  wArquivo.Acrescenta(wParte);
  TLinhasEmDisco wBloco;
  for (size_t i = 3; i < wLinhas.size(); ++i) wParte.Add(wLinhas[i]);
  wBloco.Acrescenta(wParte);
  wArquivo.Acrescenta(wBloco);
  wArquivo.Acrescenta(wArquivo);  // itself: nothing
  EXPECT_EQ(wArquivo.Count(), static_cast<int>(wLinhas.size()));
  EXPECT_EQ(wBloco.Count(), 3);

  for (int wVez = 1; wVez <= 2; ++wVez) {
    std::ostringstream wSaida;
    wArquivo.CopiaPara(wSaida);
    EXPECT_EQ(wSaida.str(), wEsperado.str()) << wVez;
  }
  // The joined list keeps its lines, and more go after them.
  wParte.Add("|9999|7|");
  wBloco.Acrescenta(wParte);
  std::ostringstream wDoBloco;
  wBloco.CopiaPara(wDoBloco);
  EXPECT_EQ(wDoBloco.str(), wEsperado.str().substr(wEsperado.str().find("|C100|")) + "|9999|7|\r\n");
}
