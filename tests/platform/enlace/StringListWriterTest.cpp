#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/enlace/StringListWriter.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace {

std::string Salva(TStringListWriter& prEscritor) {
  std::ostringstream w;
  prEscritor.SaveToStream(w);
  return w.str();
}

std::string ReadAll(const std::string& prFile) {
  std::ifstream f(prFile, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(StringListWriter, ConvertsEachLineToTheCodePageAndEndsEveryLineWithCrLf) {
  TStringListWriter w;
  EXPECT_EQ(w.Add("|0000|Ação São João ÇÃÕ|"), 0);
  EXPECT_EQ(w.Add("€ – “x” 😀 Erdős"), 1);
  EXPECT_EQ(w.Count(), 2);
  EXPECT_EQ(w.Strings(0), "|0000|A\xE7\xE3o S\xE3o Jo\xE3o \xC7\xC3\xD5|");
  EXPECT_EQ(Salva(w), "|0000|A\xE7\xE3o S\xE3o Jo\xE3o \xC7\xC3\xD5|\r\n\x80 \x96 \x93x\x94 ? Erdos\r\n");
  EXPECT_EQ(w.Count(), 0);  // saving empties the writer
  EXPECT_EQ(Salva(w), "");
}

TEST(StringListWriter, CodePageAndLineBreakCanBeChosen) {
  TStringListWriter w(nullptr, teISO88591);
  w.SetLineBreak("\n");
  w.Add("€ – ção");
  EXPECT_EQ(Salva(w), "E - \xE7\xE3o\n");
  TStringListWriter wUtf8(nullptr, teUTF8);
  wUtf8.Add("ção");
  EXPECT_EQ(Salva(wUtf8), "ção\r\n");
}

TEST(StringListWriter, TrailingBlanksAreKeptOnlyWhenAsked) {
  TStringListWriter w;
  w.Add("1234  NOME       ");
  w.Add("   ");
  w.Add("  x\t");
  EXPECT_EQ(Salva(w), "1234  NOME\r\n\r\n  x\r\n");
  w.FMantemEspacos = true;
  w.Add("1234  NOME       ");
  w.Add("   ");
  EXPECT_EQ(Salva(w), "1234  NOME       \r\n   \r\n");
}

TEST(StringListWriter, AppendsOtherWritersAndStringLists) {
  TStringList wLista;
  wLista.AddStrings({"b1", "b2 ção"});
  TStringListWriter wBloco;
  wBloco.Add("c1");
  TStringListWriter wLatin(nullptr, teISO88591);
  wLatin.Add("ção");

  TStringListWriter w;
  w.Add("a1");
  w.Add_StringList(wLista);
  w.AddStrings(wBloco);
  w.AddStrings(wLatin);
  w.AddStrings(w);
  EXPECT_EQ(w.Count(), 10);
  EXPECT_EQ(wBloco.Count(), 1);  // the source is left as it was
  EXPECT_EQ(Salva(w), std::string("a1\r\nb1\r\nb2 \xE7\xE3o\r\nc1\r\n\xE7\xE3o\r\n") +
                          "a1\r\nb1\r\nb2 \xE7\xE3o\r\nc1\r\n\xE7\xE3o\r\n");

  TStringListWriter wUtf8(nullptr, teUTF8);
  wUtf8.AddStrings(wLatin);  // re-encoded to the target's code page
  EXPECT_EQ(wUtf8.Strings(0), "ção");
  EXPECT_THROW(wUtf8.Strings(1), Exception);
}

TEST(StringListWriter, SaveToFileWritesAndEmptiesOrKeepsTheLinesOnFailure) {
  const std::string wArquivo = (escrita::teste::PastaDoProcesso() / "escritor.txt").string();
  TStringListWriter w;
  w.Add("|9999|2|");
  w.SaveToFile(wArquivo);
  EXPECT_EQ(ReadAll(wArquivo), "|9999|2|\r\n");
  EXPECT_EQ(w.Count(), 0);

  w.Add("linha");
  EXPECT_THROW(w.SaveToFile((escrita::teste::PastaDoProcesso() / "nao" / "existe" / "x.txt").string()), Exception);
  EXPECT_EQ(w.Count(), 1);
}

TEST(StringListWriter, IsAComponentOfItsOwner) {
  TComponent wDono(nullptr);
  auto* w = new TStringListWriter(&wDono);
  EXPECT_EQ(wDono.ComponentCount(), 1);
  EXPECT_EQ(w->ClassName(), "TStringListWriter");
}

}  // namespace
}  // namespace escrita
