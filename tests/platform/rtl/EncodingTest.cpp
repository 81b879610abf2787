#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {
namespace {

const std::string cAcentos = "Ação São João ÇÃÕ";

TEST(Encoding, AccentedTextRoundTripsThroughBothCodePages) {
  std::string w1252 = Utf8ToWin1252(cAcentos);
  EXPECT_EQ(w1252, "A\xE7\xE3o S\xE3o Jo\xE3o \xC7\xC3\xD5");
  EXPECT_EQ(Win1252ToUtf8(w1252), cAcentos);
  EXPECT_EQ(Utf8ToLatin1(cAcentos), w1252);
  EXPECT_EQ(Latin1ToUtf8(w1252), cAcentos);
  EXPECT_EQ(DecodeText(EncodeText(cAcentos, teWindows1252), teAuto), cAcentos);
}

// Decomposed text (a letter, then a separate combining accent) is composed when read, so that a
// character counted for a fixed-width layout is one byte in the 8-bit file.
TEST(Encoding, DecomposedAccentsAreComposedWhenRead) {
  const std::string wDecomposto = "Jose\u0301 Conceic\u0327a\u0303o q\u0301\u200B.";
  // "q" has no accented form in the code page: its accent goes, as the invisible space does.
  EXPECT_EQ(NormalizaTexto(wDecomposto), "José Conceição q.");
  for (TTextEncoding e : {teAuto, teUTF8}) EXPECT_EQ(DecodeText(wDecomposto, e), NormalizaTexto(wDecomposto));
  const std::string wLido = DecodeText("\xEF\xBB\xBF" + wDecomposto);
  EXPECT_EQ(Length(PadRight(wLido, 20)), 20);
  EXPECT_EQ(Utf8ToWin1252(PadRight(wLido, 20)).size(), 20u);
  EXPECT_EQ(NormalizaTexto("sem acentos – “aspas” €"), "sem acentos – “aspas” €");
}

TEST(Encoding, Windows1252SpecialsRoundTrip) {
  const std::string wTexto = "€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ";
  std::string wBytes = Utf8ToWin1252(wTexto);
  EXPECT_EQ(wBytes.substr(0, 4), "\x80 \x82 ");
  EXPECT_EQ(Win1252ToUtf8(wBytes), wTexto);
}

struct TCasoTroca {
  const char* Entrada;
  const char* Win1252;
  const char* Latin1;
};

// Characters outside the code page: closest Latin form, one for one, else "?".
TEST(Encoding, CharactersOutsideTheCodePageAreTransliterated) {
  const TCasoTroca cCasos[] = {
      {"Erdős", "Erdos", "Erdos"},
      {"Łódź", "L\xF3" "dz", "L\xF3" "dz"},
      {"Ștefan", "Stefan", "Stefan"},
      {"a – b — c", "a \x96 b \x97 c", "a - b - c"},
      {"“nota” ‘x’", "\x93nota\x94 \x91x\x92", "\"nota\" 'x'"},
      {"€ 10", "\x80 10", "E 10"},
      {"ok 😀!", "ok ?!", "ok ?!"},
      {"中文", "??", "??"},
      {"bad \xFF byte", "bad ? byte", "bad ? byte"},
      {"cafe\xCC\x81", "caf\xE9", "caf\xE9"},  // e + combining acute
      {"x\xCC\xA3y", "xy", "xy"},              // a mark with no composed form is dropped
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Entrada);
    EXPECT_EQ(Utf8ToWin1252(c.Entrada), c.Win1252);
    EXPECT_EQ(Utf8ToLatin1(c.Entrada), c.Latin1);
  }
}

TEST(Encoding, TransliterationKeepsTheCharacterCount) {
  const std::string wTexto = "Ação – “ő” ™ 😀 Œ";
  EXPECT_EQ(static_cast<int>(Utf8ToWin1252(wTexto).size()), Length(wTexto));
  EXPECT_EQ(static_cast<int>(Utf8ToLatin1(wTexto).size()), Length(wTexto));
  EXPECT_EQ(static_cast<int>(Utf8ToAscii(wTexto).size()), Length(wTexto));
}

TEST(Encoding, UndefinedWindows1252BytesSurviveARoundTrip) {
  const std::string wBytes = "\x81\x8D\x8F\x90\x9D";
  std::string wTexto = Win1252ToUtf8(wBytes);
  EXPECT_EQ(wTexto, "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(Utf8ToWin1252(wTexto), wBytes);
}

// Text kept to the characters of Windows-1252 (still UTF-8): text already within the code page is
// given back as it is; anything else is changed as the conversion to the code page changes it.
TEST(Encoding, TextKeptToWindows1252Characters) {
  const struct {
    const char* Entrada;
    const char* Saida;
  } cCasos[] = {
      {"", ""},
      {"Descrição da operação ÁÉÍÓÚ àèìòù ñ ü ÿ ° ª º ½", "Descrição da operação ÁÉÍÓÚ àèìòù ñ ü ÿ ° ª º ½"},
      {"€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ", "€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ"},
      {"\u00A0nbsp", "\u00A0nbsp"},
      {"cafe\xCC\x81 ok", "café ok"},                        // a combining accent is composed
      {"ação\xCC\xA3", "ação"},                              // an accent with nothing to sit on goes
      {"Erdős Łódź", "Erdos Lódz"},                           // outside the code page: closest Latin form
      {"a\xC2\x81" "b\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "a?b????"},  // the five undefined code points
      {"\xC2\x80 \xC2\x9F", "? ?"},                          // other C1 controls
      {"ok 😀 中", "ok ? ?"},
      {"x\u200By\uFEFFz", "xyz"},                             // invisible characters
      {"bad \xFF byte ç", "bad ? byte ç"},                     // an invalid byte
      {"\xEF\xBF\xBD", "?"},
      {"MERCADORIA PARA REVENDA 0123456789 — ç, LOTE 2024/0001 — ENTREGUE", "MERCADORIA PARA REVENDA 0123456789 — ç, LOTE 2024/0001 — ENTREGUE"},
      {"PRODUTO SEM ACENTO NENHUM, SÓ NO FIM: Ł", "PRODUTO SEM ACENTO NENHUM, SÓ NO FIM: L"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Entrada);
    EXPECT_EQ(Utf8SomenteWin1252(c.Entrada), c.Saida);
    // A text kept as it is counts its characters in the same pass; any other answers -1.
    const bool wMantido = std::string(c.Entrada) == c.Saida;
    EXPECT_EQ(Utf8JaWin1252(c.Entrada), wMantido);
    EXPECT_EQ(Utf8CaracteresWin1252(c.Entrada), wMantido ? Utf8Length(c.Entrada) : -1);
  }
}

TEST(Encoding, DecodeFollowsUtf8ThenWindows1252) {
  EXPECT_EQ(DecodeText("Ação"), "Ação");
  EXPECT_EQ(DecodeText("A\xE7\xE3o"), "Ação");
  EXPECT_EQ(DetectEncoding("A\xE7\xE3o"), teWindows1252);
  EXPECT_EQ(DetectEncoding("Ação"), teUTF8);
  EXPECT_EQ(DetectEncoding("plain"), teUTF8);
  // A byte-order mark is dropped, and marks UTF-8 even when another encoding was asked.
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" "Ação"), "Ação");
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" "Ação", teWindows1252), "Ação");
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" "A\xE7\xE3o"), "Ação");
  // An explicit encoding is honoured otherwise.
  EXPECT_EQ(DecodeText("Ação", teWindows1252), "AÃ§Ã£o");
  EXPECT_EQ(DecodeText("A\xE7\xE3o", teUTF8), "A\xEF\xBF\xBD\xEF\xBF\xBDo");
  EXPECT_EQ(DecodeText("\xE9", teISO88591), "é");
}

TEST(Encoding, Utf16WithByteOrderMarkIsDecoded) {
  const std::string wLE("\xFF\xFE" "A\0\xE7\0\xE3\0o\0", 10);
  const std::string wBE("\xFE\xFF\0A\0\xE7\0\xE3\0o", 10);
  EXPECT_EQ(DecodeText(wLE), "Ação");
  EXPECT_EQ(DecodeText(wBE), "Ação");
}

TEST(Encoding, Utf8Validation) {
  struct {
    const char* Texto;
    bool Valido;
  } const cCasos[] = {
      {"", true},          {"abc", true},          {"Ação", true},        {"\xEF\xBF\xBD", true},
      {"\xF0\x9F\x98\x80", true},                   {"\xC3", false},       {"\xC0\xAF", false},
      {"\xED\xA0\x80", false},                       {"\xF5\x80\x80\x80", false}, {"a\x80", false},
  };
  for (const auto& c : cCasos) EXPECT_EQ(IsValidUtf8(c.Texto), c.Valido) << c.Texto;
  // A sequence at each place of a plain text, across the edges of the eight-byte steps: a bad byte
  // or a cut sequence is found wherever it stands, a whole one is valid.
  for (size_t p = 0; p <= 17; ++p) {
    const std::string a(p, 'a'), z(19 - p, 'z');
    EXPECT_FALSE(IsValidUtf8(a + "\x80" + z)) << p;
    EXPECT_FALSE(IsValidUtf8(a + "\xC3")) << p;
    EXPECT_TRUE(IsValidUtf8(a + "\xC3\xA7" + z)) << p;
    EXPECT_TRUE(IsValidUtf8(a + "\xF0\x9F\x98\x80" + z)) << p;
    EXPECT_TRUE(IsValidUtf8(a + "\x7F" + z)) << p;
  }
}

TEST(Encoding, Utf8CharacterWalk) {
  EXPECT_EQ(Utf8Length("Ação😀"), 5);
  EXPECT_EQ(Utf8Length("a\xFF" "b"), 3);  // a stray byte counts as one character
  EXPECT_EQ(Utf8Offset("Ação", 2), 3u);
  EXPECT_EQ(Utf8Offset("Ação", 9), 6u);
  // Long ASCII runs are passed eight bytes at a time: the counts and offsets stay those of a walk
  // character by character, wherever the wide characters fall and however far the index reaches.
  const std::string wLinha =
      "R23" + std::string(21, '0') + "ç" + std::string(9, 'x') + "😀" + std::string(17, 'y') + "\xFF" + "z";
  int wChars = 0;
  std::vector<size_t> wInicios;  // byte offset of each character
  for (size_t p = 0; p < wLinha.size(); ++wChars) {
    wInicios.push_back(p);
    NextUtf8Char(wLinha, p);
  }
  EXPECT_EQ(Utf8Length(wLinha), wChars);
  for (int i = 0; i <= wChars + 3; ++i)
    EXPECT_EQ(Utf8Offset(wLinha, i), i < wChars ? wInicios[static_cast<size_t>(i)] : wLinha.size()) << i;
  std::string w;
  AppendUtf8(w, U'ç');
  AppendUtf8(w, U'😀');
  EXPECT_EQ(w, "ç😀");
}

TEST(Encoding, EncodeToUtf8ReplacesInvalidBytes) {
  EXPECT_EQ(EncodeText("Ação", teUTF8), "Ação");
  EXPECT_EQ(EncodeText("a\xFF" "b", teUTF8), "a?b");
}

}  // namespace
}  // namespace escrita
