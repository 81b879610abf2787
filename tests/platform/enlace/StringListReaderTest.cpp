#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/enlace/StringListReader.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace {

std::string Fixture(const char* prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/rtl/" + prNome; }

std::vector<std::string> Walk(TStringListReader& prLeitor) {
  std::vector<std::string> w;
  for (prLeitor.First(); !prLeitor.FEof; prLeitor.Next()) w.push_back(prLeitor.GetStr());
  return w;
}

TEST(StringListReader, SplitsEveryKindOfLineBreak) {
  struct {
    const char* Bytes;
    std::vector<std::string> Linhas;
  } const cCasos[] = {
      {"l1\r\nl2\nl3\rl4", {"l1", "l2", "l3", "l4"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const auto& c : cCasos) {
    std::istringstream wEntrada(c.Bytes);
    TStringListReader wLeitor;
    wLeitor.LoadFromStream(wEntrada);
    EXPECT_EQ(Walk(wLeitor), c.Linhas) << c.Bytes;
    EXPECT_EQ(wLeitor.GetCount(), static_cast<int>(c.Linhas.size()));
  }
}

TEST(StringListReader, WalksForwardAndBack) {
  TStringListReader wLeitor;
  EXPECT_TRUE(wLeitor.FEof);
  EXPECT_EQ(wLeitor.GetStr(), "");
  wLeitor.LoadFromBytes("um\ndois\ntrês");
  EXPECT_FALSE(wLeitor.FEof);
  EXPECT_EQ(wLeitor.GetStr(), "um");
  wLeitor.Next();
  wLeitor.Next();
  EXPECT_EQ(wLeitor.GetStr(), "três");
  EXPECT_EQ(wLeitor.GetIndex(), 2);
  wLeitor.Next();
  EXPECT_TRUE(wLeitor.FEof);
  EXPECT_EQ(wLeitor.GetStr(), "");
  wLeitor.Next();  // stays at the end
  EXPECT_EQ(wLeitor.GetIndex(), 3);
  wLeitor.Prior();
  EXPECT_FALSE(wLeitor.FEof);
  EXPECT_EQ(wLeitor.GetStr(), "três");
  wLeitor.First();
  wLeitor.Prior();  // not before the first line
  EXPECT_EQ(wLeitor.GetStr(), "um");
  EXPECT_EQ(wLeitor.GetStr(1), "dois");
  EXPECT_EQ(wLeitor.GetStr(9), "");

  // A second reader on the same lines looks ahead without moving the first.
  TStringListReader wAdiante;
  wAdiante.LoadFromBytes("um\ndois\ntrês");
  wAdiante.Next();
  EXPECT_EQ(wAdiante.GetStr(), "dois");
  EXPECT_EQ(wLeitor.GetStr(), "um");

  wLeitor.Clear();
  EXPECT_TRUE(wLeitor.FEof);
  EXPECT_EQ(wLeitor.GetCount(), 0);
}

TEST(StringListReader, DecodesUtf8And1252Files) {
  const std::vector<std::string> cEsperado = {"Ação São João ÇÃÕ", "Preço: € 1.234,56 – “nota” ‘fiscal’", "",
                                              "última linha"};
  struct {
    const char* Arquivo;
    TTextEncoding Pedido, Lido;
  } const cCasos[] = {
      {"texto_utf8.txt", teAuto, teUTF8},
      {"texto_utf8_bom.txt", teAuto, teUTF8},
      {"texto_utf8_bom.txt", teWindows1252, teUTF8},  // the byte-order mark decides
      {"texto_win1252.txt", teAuto, teWindows1252},
      {"texto_win1252.txt", teWindows1252, teWindows1252},
  };
  for (const auto& c : cCasos) {
    TStringListReader wLeitor;
    wLeitor.LoadFromFile(Fixture(c.Arquivo), c.Pedido);
    EXPECT_EQ(Walk(wLeitor), cEsperado) << c.Arquivo << " " << c.Pedido;
    EXPECT_EQ(wLeitor.Encoding(), c.Lido) << c.Arquivo << " " << c.Pedido;
  }
  TStringListReader wLeitor;
  EXPECT_THROW(wLeitor.LoadFromFile(Fixture("nao_existe.txt")), Exception);
}

TEST(StringListReader, AnExplicitEncodingIsHonoured) {
  TStringListReader wLeitor;
  wLeitor.LoadFromBytes("Ação\n", teWindows1252);
  EXPECT_EQ(wLeitor.GetStr(), "AÃ§Ã£o");
  wLeitor.LoadFromBytes("A\xE7\xE3o\n", teUTF8);
  EXPECT_EQ(wLeitor.GetStr(), "A\uFFFD\uFFFDo");
  wLeitor.LoadFromBytes("\x96\n", teISO88591);
  EXPECT_EQ(wLeitor.GetStr(), "\xC2\x96");
  wLeitor.LoadFromBytes(std::string("\xFF\xFE" "A\0\r\0\n\0B\0", 10));
  EXPECT_EQ(Walk(wLeitor), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace escrita
