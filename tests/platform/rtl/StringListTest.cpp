#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StringList.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace {

using TLinhas = std::vector<std::string>;

// Counts the live instances so tests see what an owning list frees.
class TContado : public TObject {
public:
  explicit TContado(int& prVivos) : FVivos(prVivos) { ++FVivos; }
  ~TContado() override { --FVivos; }

private:
  int& FVivos;
};

std::string Fixture(const char* prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/rtl/" + prNome; }

std::string ReadAll(const std::string& prFile) {
  std::ifstream f(prFile, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(StringList, SortedListsFollowTheDuplicatesPolicy) {
  struct {
    TDuplicates Duplicates;
    bool CaseSensitive;
    TLinhas Esperado;
  } const cCasos[] = {
      {dupIgnore, false, {"a", "B", "c"}},
      {dupAccept, false, {"A", "a", "B", "c"}},  // the new equal item goes before the old one
      {dupIgnore, true, {"a", "A", "B", "c"}},   // lower case sorts first
  };
  for (const auto& c : cCasos) {
    TStringList w;
    w.SetSorted(true);
    w.SetDuplicates(c.Duplicates);
    w.SetCaseSensitive(c.CaseSensitive);
    for (const char* s : {"B", "a", "c", "A"}) w.Add(s);
    EXPECT_EQ(w.ToVector(), c.Esperado) << c.Duplicates << c.CaseSensitive;
  }
}

TEST(StringList, SortedAddAnswersTheIndexAndRefusesDuplicatesOnDupError) {
  TStringList w;
  w.SetSorted(true);
  EXPECT_EQ(w.Add("m"), 0);
  EXPECT_EQ(w.Add("z"), 1);
  EXPECT_EQ(w.Add("a"), 0);
  EXPECT_EQ(w.Add("M"), 1);  // dupIgnore: the index of the item already there
  EXPECT_EQ(w.Count(), 3);
  w.SetDuplicates(dupError);
  EXPECT_THROW(w.Add("Z"), EStringListError);
  EXPECT_EQ(w.ToVector(), (TLinhas{"a", "m", "z"}));
  EXPECT_THROW(w.Insert(0, "b"), EStringListError);
  EXPECT_THROW(w.Put(0, "b"), EStringListError);
  EXPECT_THROW(w.Exchange(0, 1), EStringListError);
  int wIndice = -1;
  EXPECT_TRUE(w.Find("M", wIndice));
  EXPECT_EQ(wIndice, 1);
  EXPECT_FALSE(w.Find("n", wIndice));
  EXPECT_EQ(wIndice, 2);
  EXPECT_EQ(w.IndexOf("Z"), 2);
  EXPECT_EQ(w.IndexOf("y"), -1);
}

TEST(StringList, SortingAnExistingListKeepsItsDuplicatesAndOrdersAccentsByLetter) {
  TStringList w;
  w.AddStrings({"Ônibus", "avião", "barco", "Avião", "Óculos", "ação"});
  w.SetSorted(true);
  EXPECT_EQ(w.ToVector(), (TLinhas{"ação", "avião", "Avião", "barco", "Óculos", "Ônibus"}));
  EXPECT_EQ(w.IndexOf("ÓCULOS"), 4);
}

TEST(StringList, UnsortedEditing) {
  TStringList w;
  w.AddStrings({"a", "b", "c"});
  w.Insert(1, "x");
  w.Put(0, "A");
  w.Delete(3);
  EXPECT_EQ(w.ToVector(), (TLinhas{"A", "x", "b"}));
  w.Move(0, 2);
  EXPECT_EQ(w.ToVector(), (TLinhas{"x", "b", "A"}));
  w.Exchange(0, 2);
  EXPECT_EQ(w.ToVector(), (TLinhas{"A", "b", "x"}));
  EXPECT_EQ(w.IndexOf("a"), 0);  // without regard to case by default
  w.SetCaseSensitive(true);
  EXPECT_EQ(w.IndexOf("a"), -1);
  EXPECT_THROW(w.Strings(3), EStringListError);
  EXPECT_THROW(w.Delete(-1), EStringListError);
  EXPECT_THROW(w.Insert(5, "z"), EStringListError);
  try {
    (void)w[7];
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "Índice da lista fora dos limites (7)");
  }
}

TEST(StringList, NamesAndValues) {
  TStringList w;
  w.AddStrings({"CFOP=5102", "DESC=Venda", "SEMIGUAL", "FORMULA=a=b"});
  EXPECT_EQ(w.Values("cfop"), "5102");
  EXPECT_EQ(w.Values("FORMULA"), "a=b");
  EXPECT_EQ(w.Values("SEMIGUAL"), "");
  EXPECT_EQ(w.Values("X"), "");
  EXPECT_EQ(w.Names(0), "CFOP");
  EXPECT_EQ(w.Names(2), "");
  EXPECT_EQ(w.ValueFromIndex(1), "Venda");
  EXPECT_EQ(w.ValueFromIndex(2), "");
  EXPECT_EQ(w.IndexOfName("desc"), 1);

  w.SetValues("DESC", "Outra");
  w.SetValues("NOVO", "1");
  w.SetValues("CFOP", "");  // an empty value deletes the item
  EXPECT_EQ(w.ToVector(), (TLinhas{"DESC=Outra", "SEMIGUAL", "FORMULA=a=b", "NOVO=1"}));
  w.SetValueFromIndex(2, "c");
  EXPECT_EQ(w[2], "FORMULA=c");

  TStringList wOrdenada;
  wOrdenada.SetSorted(true);
  wOrdenada.SetValues("b", "2");
  wOrdenada.SetValues("a", "1");
  wOrdenada.SetValues("b", "3");  // a sorted list replaces the value too
  EXPECT_EQ(wOrdenada.ToVector(), (TLinhas{"a=1", "b=3"}));
}

TEST(StringList, CommaTextWritesAndReads) {
  TStringList w;
  w.AddStrings({"a", "b c", "d,e", "f\"g", ""});
  EXPECT_EQ(w.CommaText(), "a,\"b c\",\"d,e\",\"f\"\"g\",");
  TStringList wVolta;
  wVolta.SetCommaText(w.CommaText());
  EXPECT_EQ(wVolta.ToVector(), w.ToVector());

  struct {
    const char* Texto;
    TLinhas Esperado;
  } const cCasos[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a b,c", {"a", "b", "c"}},
      {" \"x y\" , z ", {"x y", "z"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"\"\"", {""}},
      {"", {}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"sem fim", {"sem fim"}},
      {"São Paulo,Ação", {"São", "Paulo", "Ação"}},
  };
  for (const auto& c : cCasos) {
    TStringList wLida;
    wLida.SetCommaText(c.Texto);
    EXPECT_EQ(wLida.ToVector(), c.Esperado) << c.Texto;
  }
  TStringList wVazio;
  wVazio.Add("");
  EXPECT_EQ(wVazio.CommaText(), "\"\"");
}

TEST(StringList, DelimitedTextWithStrictDelimiter) {
  TStringList w;
  w.SetDelimiter(';');
  w.SetStrictDelimiter(true);
  w.SetDelimitedText("a b;c;;\"d;e\";");
  EXPECT_EQ(w.ToVector(), (TLinhas{"a b", "c", "", "d;e", ""}));
  EXPECT_EQ(w.DelimitedText(), "a b;c;;\"d;e\";");
  // CommaText ignores the list's own settings and leaves them as they were.
  EXPECT_EQ(w.CommaText(), "\"a b\",c,,d;e,");
  EXPECT_EQ(w.Delimiter(), ';');
  EXPECT_TRUE(w.StrictDelimiter());
}

TEST(StringList, TextSplitsAnyLineBreakAndWritesTheChosenOne) {
  TStringList w;
  w.SetText("a\r\nb\nc\rd\r\n");
  EXPECT_EQ(w.ToVector(), (TLinhas{"a", "b", "c", "d"}));
  w.SetText("a\n\nb");
  EXPECT_EQ(w.ToVector(), (TLinhas{"a", "", "b"}));
  EXPECT_EQ(w.Text(), "a\r\n\r\nb\r\n");
  w.SetLineBreak("\n");
  EXPECT_EQ(w.Text(), "a\n\nb\n");
  w.SetText("");
  EXPECT_EQ(w.Count(), 0);
}

TEST(StringList, OwnedObjectsAreFreedOnDeleteClearAndDestruction) {
  int wVivos = 0;
  {
    TStringList w(true);
    w.AddObject("a", new TContado(wVivos));
    w.AddObject("b", new TContado(wVivos));
    w.AddObject("c", new TContado(wVivos));
    w.AddObject("d", new TContado(wVivos));
    w.Move(0, 3);  // moving keeps the object
    EXPECT_EQ(wVivos, 4);
    EXPECT_EQ(w.IndexOfObject(w.Objects(3)), 3);
    w.Delete(0);
    EXPECT_EQ(wVivos, 3);
    w.Clear();
    EXPECT_EQ(wVivos, 0);
    w.AddObject("e", new TContado(wVivos));
  }
  EXPECT_EQ(wVivos, 0);

  TContado wLocal(wVivos);
  {
    TStringList w;  // not owning: the object is only referenced
    w.AddObject("x", &wLocal);
    w.Delete(0);
    w.AddObject("y", &wLocal);
  }
  EXPECT_EQ(wVivos, 1);
}

TEST(StringList, AssignCopiesItemsAndSettings) {
  TStringList wOrigem;
  wOrigem.SetSorted(true);
  wOrigem.SetDuplicates(dupAccept);
  wOrigem.AddStrings({"b", "a", "b"});
  wOrigem.SetDelimiter('|');
  TStringList wDestino;
  wDestino.Add("old");
  wDestino.Assign(wOrigem);
  EXPECT_EQ(wDestino.ToVector(), (TLinhas{"a", "b", "b"}));
  EXPECT_TRUE(wDestino.Sorted());
  EXPECT_EQ(wDestino.Delimiter(), '|');
  EXPECT_TRUE(wDestino.Equals(wOrigem));
  wDestino.AddStrings(wDestino);
  EXPECT_EQ(wDestino.Count(), 6);
}

TEST(StringList, LoadsUtf8And1252FilesToTheSameText) {
  const TLinhas cEsperado = {"Ação São João ÇÃÕ", "Preço: € 1.234,56 – “nota” ‘fiscal’", "", "última linha"};
  for (const char* wNome : {"texto_utf8.txt", "texto_utf8_bom.txt", "texto_win1252.txt"}) {
    TStringList w;
    w.LoadFromFile(Fixture(wNome));
    EXPECT_EQ(w.ToVector(), cEsperado) << wNome;
  }
  TStringList w;
  w.LoadFromFile(Fixture("texto_win1252.txt"));
  EXPECT_EQ(w.Encoding(), teWindows1252);
  w.LoadFromFile(Fixture("texto_utf8.txt"));
  EXPECT_EQ(w.Encoding(), teUTF8);
  EXPECT_THROW(w.LoadFromFile(Fixture("nao_existe.txt")), Exception);
}

TEST(StringList, SavesInTheChosenEncoding) {
  const std::string wPasta = escrita::teste::PastaDoProcesso().string();
  TStringList w;
  w.LoadFromFile(Fixture("texto_utf8.txt"));
  w.SaveToFile(wPasta + "/sl_1252.txt", teWindows1252);
  EXPECT_EQ(ReadAll(wPasta + "/sl_1252.txt"), ReadAll(Fixture("texto_win1252.txt")));
  w.SaveToFile(wPasta + "/sl_padrao.txt");  // as it was loaded: UTF-8, no byte-order mark
  EXPECT_EQ(ReadAll(wPasta + "/sl_padrao.txt"), ReadAll(Fixture("texto_utf8.txt")));

  std::ostringstream wSaida;
  TStringList wOutro;
  wOutro.Add("Erdős – x");
  wOutro.SaveToStream(wSaida, teISO88591);
  EXPECT_EQ(wSaida.str(), "Erdos - x\r\n");
  EXPECT_THROW(wOutro.SaveToFile(wPasta + "/nao/existe/x.txt"), Exception);
}

}  // namespace
}  // namespace escrita
