#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/enlace/StringListReader.h"
#include "platform/rtl/SysUtils.h"
#include "support/PastaTemporaria.h"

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

// A file of its own for a test, removed at the end.
struct TArquivoTeste {
  std::string Nome;
  explicit TArquivoTeste(const std::string& prBytes) {
    Nome = (escrita::teste::PastaDoProcesso() / ("leitor-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt"))
               .string();
    std::ofstream(Nome, std::ios::binary) << prBytes;
  }
  ~TArquivoTeste() { std::filesystem::remove(Nome); }
};

TEST(StringListReader, StreamedModeReadsWhatTheLoadReads) {
  const std::string cCasos[] = {
      "l1\r\nl2\nl3\rl4", "a\r\n", "a\r\n\r\nb\n", "\n", "", "\xEF\xBB\xBF" "com marca\r\nAção\r\n",
      "Pre\xE7o\n\x93nota\x94\n", "s\xC3\xA3o\nA\xE7\xE3o\n",  // one line of 1252 makes the file 1252
  };
  for (const std::string& c : cCasos) {
    TArquivoTeste f(c);
    TStringListReader wCarregado, wStream;
    wCarregado.LoadFromFile(f.Nome);
    wStream.OpenFile(f.Nome);
    EXPECT_TRUE(wStream.GetStreamed());
    EXPECT_EQ(Walk(wStream), Walk(wCarregado)) << c;
    EXPECT_EQ(wStream.GetCount(), wCarregado.GetCount()) << c;
    EXPECT_EQ(wStream.Encoding(), wCarregado.Encoding()) << c;
  }
  // Lines longer than the reader's search window and than its block, breaks of one kind only (each
  // a window's or a block's edge away), a break at either side of a window's edge.
  std::vector<std::string> wLongos;
  for (const char* wQuebra : {"\r\n", "\n", "\r"})
    for (const size_t wTam : {size_t(511), size_t(512), size_t(513), size_t(1025), size_t(300000)})
      wLongos.push_back(std::string(wTam, 'x') + wQuebra + "b" + wQuebra + std::string(wTam, 'y') + wQuebra);
  std::string wSoCR;
  for (int i = 0; i < 3000; ++i) wSoCR += "|C170|" + std::to_string(i) + "|" + std::string(100, 'p') + "|\r";
  wLongos.push_back(wSoCR);
  wLongos.push_back(std::string(700, 'a') + "\n" + std::string(200, 'b') + "\r" + std::string(900, 'c'));
  for (const std::string& c : wLongos) {
    TArquivoTeste f(c);
    TStringListReader wCarregado, wStream;
    wCarregado.LoadFromFile(f.Nome);
    wStream.OpenFile(f.Nome);
    EXPECT_EQ(Walk(wStream), Walk(wCarregado)) << c.size();
    EXPECT_EQ(wStream.GetCount(), wCarregado.GetCount()) << c.size();
  }
  // Two-byte text is read whole.
  TArquivoTeste wUtf16(std::string("\xFF\xFE" "A\0\r\0\n\0B\0", 10));
  TStringListReader wLeitor;
  wLeitor.OpenFile(wUtf16.Nome);
  EXPECT_EQ(Walk(wLeitor), (std::vector<std::string>{"A", "B"}));
  EXPECT_THROW(wLeitor.OpenFile(Fixture("nao_existe.txt")), Exception);
}

// A second walker of a file another reader has open reads what a reader of its own reads, without
// counting the lines again; a file changed since (grown, or rewritten to the same size in another
// encoding) is counted and decoded afresh.
TEST(StringListReader, ASecondWalkerReadsTheSameFile) {
  const std::string cCasos[] = {
      "l1\r\nl2\nl3\rl4", "", "\xEF\xBB\xBF" "com marca\r\nAção\r\n", "Pre\xE7o\n\x93nota\x94\n",
  };
  for (const std::string& c : cCasos) {
    TArquivoTeste f(c);
    TStringListReader wPrimeiro, wSegundo, wProprio;
    wPrimeiro.OpenFile(f.Nome);
    wPrimeiro.Next();
    wSegundo.OpenFileAs(f.Nome, wPrimeiro);
    wProprio.OpenFile(f.Nome);
    EXPECT_TRUE(wSegundo.GetStreamed());
    EXPECT_EQ(Walk(wSegundo), Walk(wProprio)) << c;
    EXPECT_EQ(wSegundo.GetCount(), wProprio.GetCount()) << c;
    EXPECT_EQ(wSegundo.Encoding(), wProprio.Encoding()) << c;
    // The reader opened again over itself (the next pass of a run) starts from the first line.
    wPrimeiro.OpenFileAs(f.Nome, wPrimeiro);
    EXPECT_EQ(Walk(wPrimeiro), Walk(wProprio)) << c;
    EXPECT_EQ(wPrimeiro.GetCount(), wProprio.GetCount()) << c;
  }

  TArquivoTeste f("|A|s\xC3\xA3o|\r\n|B|\r\n");
  TStringListReader wPrimeiro, wSegundo;
  wPrimeiro.OpenFile(f.Nome);
  std::ofstream(f.Nome, std::ios::binary | std::ios::app) << "|C|\r\n";
  wSegundo.OpenFileAs(f.Nome, wPrimeiro);
  EXPECT_EQ(wSegundo.GetCount(), 3);
  EXPECT_EQ(Walk(wSegundo), (std::vector<std::string>{"|A|são|", "|B|", "|C|"}));
  // The same size, another time of change: a Windows-1252 byte now, the file is read as such.
  wPrimeiro.OpenFile(f.Nome);
  const auto wAntes = std::filesystem::last_write_time(f.Nome);
  std::ofstream(f.Nome, std::ios::binary) << "|A|s\xE3o\xE7|\r\n|B|\r\n|D|\r\n";
  std::filesystem::last_write_time(f.Nome, wAntes + std::chrono::seconds(2));
  ASSERT_EQ(std::filesystem::file_size(f.Nome), static_cast<uintmax_t>(wPrimeiro.GetFileSize()));
  wSegundo.OpenFileAs(f.Nome, wPrimeiro);
  EXPECT_EQ(wSegundo.Encoding(), teWindows1252);
  EXPECT_EQ(Walk(wSegundo), (std::vector<std::string>{"|A|são\xC3\xA7|", "|B|", "|D|"}));
  // Another file, or another encoding asked for, is opened on its own.
  TArquivoTeste g("|X|\r\n");
  wSegundo.OpenFileAs(g.Nome, wPrimeiro);
  EXPECT_EQ(Walk(wSegundo), (std::vector<std::string>{"|X|"}));
  wSegundo.OpenFileAs(f.Nome, wPrimeiro, teISO88591);
  EXPECT_EQ(wSegundo.Encoding(), teISO88591);
  EXPECT_THROW(wSegundo.OpenFileAs(Fixture("nao_existe.txt"), wPrimeiro), Exception);
}

TEST(StringListReader, StreamedModeStepsBackAndSeeksByText) {
  std::string wTexto;
  const int cLinhas = 10000;  // more lines than the offsets kept for Prior
  for (int i = 0; i < cLinhas; ++i) wTexto += "|L|" + std::to_string(i) + "|\r\n";
  TArquivoTeste f(wTexto);
  TStringListReader wLeitor;
  wLeitor.OpenFile(f.Nome);
  EXPECT_EQ(wLeitor.GetCount(), cLinhas);
  EXPECT_EQ(wLeitor.GetFileSize(), static_cast<int64_t>(wTexto.size()));
  for (int i = 0; i < cLinhas - 1; ++i) wLeitor.Next();
  EXPECT_EQ(wLeitor.GetStr(), "|L|9999|");
  wLeitor.Next();
  EXPECT_TRUE(wLeitor.FEof);
  wLeitor.Prior();
  EXPECT_EQ(wLeitor.GetStr(), "|L|9999|");
  // Back past the offsets kept: read again from the start, same line.
  for (int i = 0; i < 5000; ++i) wLeitor.Prior();
  EXPECT_EQ(wLeitor.GetStr(), "|L|4999|");
  EXPECT_EQ(wLeitor.GetIndex(), 4999);
  EXPECT_EQ(wLeitor.GetStr(7), "|L|7|");
  EXPECT_EQ(wLeitor.GetStr(), "|L|4999|");  // a line read aside does not move the reader
  wLeitor.Next();
  EXPECT_EQ(wLeitor.GetStr(), "|L|5000|");
  EXPECT_GT(wLeitor.GetPosition(), 0);

  // A second reader of the same file goes its own way and finds a line by its text.
  TStringListReader wAux;
  wAux.OpenFile(f.Nome);
  EXPECT_TRUE(wAux.SeekLine(wLeitor.GetStr()));
  EXPECT_EQ(wAux.GetIndex(), 5000);
  EXPECT_FALSE(wAux.SeekLine("|X|"));
  EXPECT_TRUE(wAux.FEof);
  EXPECT_EQ(wLeitor.GetStr(), "|L|5000|");
}

}  // namespace
}  // namespace escrita
