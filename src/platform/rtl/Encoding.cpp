#include "platform/rtl/Encoding.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t cWin1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

// Closest 7-bit form, one character for one, of U+00A0..U+017F.
constexpr std::string_view cLatinAscii =
    // A0..AF: nbsp ¡ ¢ £ ¤ ¥ ¦ § ¨ © ª « ¬ shy ® ¯
    " !cL?Y|S\"ca<--R-"
    // B0..BF: ° ± ² ³ ´ µ ¶ · ¸ ¹ º » ¼ ½ ¾ ¿
    "o+23'u?.,1o>????"
    // C0..FF
    "AAAAAAACEEEEIIII"
    "DNOOOOOxOUUUUYTs"
    "aaaaaaaceeeeiiii"
    "dnooooo/ouuuuyty"
    // 100..17F (Latin Extended-A)
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "IiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "OoOoRrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";

// Closest form of characters outside Latin-1 and Latin Extended-A; 0 when there is none.
char AsciiOfOther(char32_t c) {
  if (c >= 0x2000 && c <= 0x200A) return ' ';  // typographic spaces
  if (c >= 0x2010 && c <= 0x2015) return '-';  // hyphens and dashes
  if (c >= 0x2018 && c <= 0x201B) return '\'';
  if (c >= 0x201C && c <= 0x201F) return '"';
  switch (c) {
    case 0x0180: return 'b';
    case 0x0192: return 'f';
    case 0x01CD: case 0x01DE: case 0x01E0: case 0x01FA: case 0x0200: case 0x0202: case 0x0226: return 'A';
    case 0x01CE: case 0x01DF: case 0x01E1: case 0x01FB: case 0x0201: case 0x0203: case 0x0227: return 'a';
    case 0x01CF: case 0x0208: case 0x020A: return 'I';
    case 0x01D0: case 0x0209: case 0x020B: return 'i';
    case 0x01D1: case 0x01EA: case 0x020C: case 0x020E: case 0x022E: return 'O';
    case 0x01D2: case 0x01EB: case 0x020D: case 0x020F: case 0x022F: return 'o';
    case 0x01D3: case 0x01D5: case 0x01D7: case 0x01D9: case 0x01DB: case 0x0214: case 0x0216: return 'U';
    case 0x01D4: case 0x01D6: case 0x01D8: case 0x01DA: case 0x01DC: case 0x0215: case 0x0217: return 'u';
    case 0x01E6: return 'G';
    case 0x01E7: return 'g';
    case 0x0218: return 'S';
    case 0x0219: return 's';
    case 0x021A: return 'T';
    case 0x021B: return 't';
    case 0x02B9: case 0x02BC: case 0x02C8: case 0x2032: return '\'';
    case 0x02BA: case 0x2033: return '"';
    case 0x02C6: case 0x2038: return '^';
    case 0x02DC: case 0x223C: return '~';
    case 0x2020: case 0x2021: return '+';
    case 0x2022: case 0x2024: case 0x2026: case 0x2027: case 0x00B7: return '.';
    case 0x2030: return '%';
    case 0x2039: return '<';
    case 0x203A: return '>';
    case 0x2044: case 0x2215: return '/';
    case 0x2212: return '-';
    case 0x20AC: return 'E';
    case 0x2116: return 'N';
    case 0x2122: return 'T';
    case 0x2190: return '<';
    case 0x2192: return '>';
    case 0x00A0: case 0x202F: case 0x205F: case 0x3000: return ' ';
    default: return 0;
  }
}

// Closest single 7-bit character of c (c >= 0x80); '?' when there is none.
char AsciiOf(char32_t c) {
  if (c >= 0xA0 && c <= 0x17F) {
    return cLatinAscii[c - 0xA0];
  }
  char r = AsciiOfOther(c);
  if (r != 0) return r;
  return '?';
}

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// Windows-1252 byte of c, or -1 when the code page lacks it.
int Win1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (cWin1252High[i] != 0 && cWin1252High[i] == c) return 0x80 + i;
  // The undefined bytes round-trip through the control characters of the same number.
  if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return static_cast<int>(c);
  return -1;
}

// A composed Latin-1 letter for a letter followed by a combining mark, 0 when there is none.
char32_t Compose(char32_t prBase, char32_t prMark) {
  static constexpr struct {
    char16_t Mark;
    const char* Bases;      // ASCII letters
    const char16_t* Result;  // composed forms, same order
  } cTable[] = {
      {0x0300, "AEIOUaeiou", u"ÀÈÌÒÙàèìòù"},
      {0x0301, "AEIOUYaeiouy", u"ÁÉÍÓÚÝáéíóúý"},
      {0x0302, "AEIOUaeiou", u"ÂÊÎÔÛâêîôû"},
      {0x0303, "ANOano", u"ÃÑÕãñõ"},
      {0x0308, "AEIOUaeiouy", u"ÄËÏÖÜäëïöüÿ"},
      {0x0327, "Cc", u"Çç"},
      {0x030A, "Aa", u"Åå"},
  };
  if (prBase >= 0x80) return 0;
  for (const auto& wRow : cTable) {
    if (wRow.Mark != prMark) continue;
    const char* p = prBase == 0 ? nullptr : std::strchr(wRow.Bases, static_cast<char>(prBase));
    if (p != nullptr) return wRow.Result[p - wRow.Bases];
    return 0;
  }
  return 0;
}

// Encoding goes through these tables rather than iconv: each character needs its own
// substitution when the target lacks it, and the byte is then known.

// Re-encodes UTF-8 text for an 8-bit target: every character becomes one byte of the target
// (its own, its closest Latin form or '?'); a letter followed by a combining accent becomes the
// accented letter when the target has it, otherwise the accent is dropped.
template <class TByteOf>
std::string ToSingleByte(std::string_view prUtf8, TByteOf prByteOf) {
  std::string wOut;
  wOut.reserve(prUtf8.size());
  size_t wPos = 0;
  while (wPos < prUtf8.size()) {
    unsigned char b = static_cast<unsigned char>(prUtf8[wPos]);
    if (b < 0x80) {
      ++wPos;
      // A following combining mark may compose with this letter.
      if (wPos < prUtf8.size() && static_cast<unsigned char>(prUtf8[wPos]) == 0xCC) {
        size_t wNext = wPos;
        char32_t wMark = NextUtf8Char(prUtf8, wNext);
        char32_t wComposed = Compose(b, wMark);
        if (wComposed != 0) {
          int wByte = prByteOf(wComposed);
          if (wByte < 0) wByte = b;
          wOut.push_back(static_cast<char>(wByte));
          wPos = wNext;
          continue;
        }
      }
      wOut.push_back(static_cast<char>(b));
      continue;
    }
    char32_t c = NextUtf8Char(prUtf8, wPos);
    if (IsCombiningMark(c)) continue;  // an accent with no letter to sit on
    if (c == 0xFEFF || c == 0x200B || c == 0x200C || c == 0x200D) continue;  // invisible
    int wByte = prByteOf(c);
    if (wByte < 0) {
      char r = (c == cInvalidUtf8) ? '?' : AsciiOf(c);
      wByte = static_cast<unsigned char>(r);
    }
    wOut.push_back(static_cast<char>(wByte));
  }
  return wOut;
}

namespace Encoding_ {

// The position of the first byte of 0x80 or above from prPos on (the size when there is none):
// eight bytes at a time, the lines of a fiscal file being mostly plain ASCII.
size_t FimAscii(std::string_view prText, size_t prPos) {
  constexpr uint64_t cAltos = 0x8080808080808080ULL;
  const char* d = prText.data();
  const size_t n = prText.size();
  while (prPos + 8 <= n) {
    uint64_t w;
    std::memcpy(&w, d + prPos, 8);
    if (w & cAltos) break;
    prPos += 8;
  }
  while (prPos < n && static_cast<unsigned char>(d[prPos]) < 0x80) ++prPos;
  return prPos;
}

}  // namespace Encoding_

// A conversion descriptor of glibc iconv, opened once per thread and direction.
class TIconv {
public:
  TIconv(const char* prTo, const char* prFrom) : FHandle(iconv_open(prTo, prFrom)) {}
  ~TIconv() {
    if (FHandle != reinterpret_cast<iconv_t>(-1)) iconv_close(FHandle);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  // Converts prIn; a byte sequence the source does not define is handed to prOnInvalid (which
  // appends what stands for it to the output) and skipped one byte at a time.
  template <class TOnInvalid>
  std::string Convert(std::string_view prIn, TOnInvalid prOnInvalid) {
    if (FHandle == reinterpret_cast<iconv_t>(-1))
      throw Exception("Conversão de codificação de texto indisponível");
    iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
    std::string wOut;
    wOut.resize(prIn.size() * 4 + 16);
    char* wIn = const_cast<char*>(prIn.data());
    size_t wInLeft = prIn.size();
    size_t wUsed = 0;
    while (wInLeft > 0) {
      char* wDst = wOut.data() + wUsed;
      size_t wDstLeft = wOut.size() - wUsed;
      size_t r = iconv(FHandle, &wIn, &wInLeft, &wDst, &wDstLeft);
      wUsed = wOut.size() - wDstLeft;
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        wOut.resize(wOut.size() * 2);
      } else if (errno == EILSEQ || errno == EINVAL) {
        wOut.resize(wUsed);
        prOnInvalid(wOut, static_cast<unsigned char>(*wIn));
        wUsed = wOut.size();
        wOut.resize(wUsed + wInLeft * 4 + 16);
        ++wIn;
        --wInLeft;
        iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
      } else {
        throw Exception("Falha na conversão de codificação de texto");
      }
    }
    wOut.resize(wUsed);
    return wOut;
  }

private:
  iconv_t FHandle;
};

TIconv& Win1252Decoder() {
  thread_local TIconv wConv("UTF-8", "WINDOWS-1252");
  return wConv;
}
TIconv& Latin1Decoder() {
  thread_local TIconv wConv("UTF-8", "ISO-8859-1");
  return wConv;
}
std::string Utf16ToUtf8(std::string_view prBytes, bool prBigEndian) {
  thread_local TIconv wLE("UTF-8", "UTF-16LE");
  thread_local TIconv wBE("UTF-8", "UTF-16BE");
  return (prBigEndian ? wBE : wLE).Convert(prBytes, [](std::string& prOut, unsigned char) { prOut += "\xEF\xBF\xBD"; });
}

}  // namespace

bool IsAscii(std::string_view prText) { return Encoding_::FimAscii(prText, 0) == prText.size(); }

char32_t NextUtf8Char(std::string_view prText, size_t& prPos) {
  const size_t n = prText.size();
  unsigned char b0 = static_cast<unsigned char>(prText[prPos]);
  if (b0 < 0x80) {
    ++prPos;
    return b0;
  }
  int wLen;
  char32_t c;
  char32_t wMin;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    wLen = 2; c = b0 & 0x1F; wMin = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    wLen = 3; c = b0 & 0x0F; wMin = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    wLen = 4; c = b0 & 0x07; wMin = 0x10000;
  } else {
    ++prPos;
    return cInvalidUtf8;
  }
  if (prPos + wLen > n) {
    ++prPos;
    return cInvalidUtf8;
  }
  for (int i = 1; i < wLen; ++i) {
    unsigned char b = static_cast<unsigned char>(prText[prPos + i]);
    if ((b & 0xC0) != 0x80) {
      ++prPos;
      return cInvalidUtf8;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < wMin || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++prPos;
    return cInvalidUtf8;
  }
  prPos += wLen;
  return c;
}

void AppendUtf8(std::string& prText, char32_t c) {
  if (c < 0x80) {
    prText.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    prText.push_back(static_cast<char>(0xC0 | (c >> 6)));
    prText.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    prText.push_back(static_cast<char>(0xE0 | (c >> 12)));
    prText.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    prText.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    prText.push_back(static_cast<char>(0xF0 | (c >> 18)));
    prText.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    prText.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    prText.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

int Utf8Length(std::string_view prText) {
  int wCount = 0;
  size_t wPos = 0;
  while (wPos < prText.size()) {
    // A run of ASCII bytes is as many characters, counted eight bytes at a time.
    const size_t wFim = Encoding_::FimAscii(prText, wPos);
    wCount += static_cast<int>(wFim - wPos);
    wPos = wFim;
    if (wPos < prText.size()) {
      NextUtf8Char(prText, wPos);
      ++wCount;
    }
  }
  return wCount;
}

size_t Utf8Offset(std::string_view prText, int prIndex) {
  size_t wPos = 0;
  while (prIndex > 0 && wPos < prText.size()) {
    // The ASCII run ahead, no further than the characters still to pass.
    const size_t wLimite = std::min(prText.size(), wPos + static_cast<size_t>(prIndex));
    const size_t wFim = Encoding_::FimAscii(prText.substr(0, wLimite), wPos);
    prIndex -= static_cast<int>(wFim - wPos);
    wPos = wFim;
    if (prIndex > 0 && wPos < prText.size()) {
      NextUtf8Char(prText, wPos);
      --prIndex;
    }
  }
  return wPos;
}

bool IsValidUtf8(std::string_view prText) {
  size_t wPos = 0;
  while ((wPos = Encoding_::FimAscii(prText, wPos)) < prText.size()) {
    size_t wStart = wPos;
    char32_t c = NextUtf8Char(prText, wPos);
    // U+FFFD itself is valid (EF BF BD, three bytes); the error answer moves one byte.
    if (c == cInvalidUtf8 && wPos - wStart == 1) return false;
  }
  return true;
}

bool HasUtf8Bom(std::string_view prBytes) {
  return prBytes.size() >= 3 && prBytes.substr(0, 3) == "\xEF\xBB\xBF";
}

std::string Utf8ToWin1252(std::string_view prUtf8) {
  if (IsAscii(prUtf8)) return std::string(prUtf8);
  return ToSingleByte(prUtf8, Win1252Byte);
}

// The conversion to Windows-1252 characters gives the text back as it is when every character is
// one of the code page's (none undefined), with no combining mark, no invisible character and no
// invalid sequence. Most accented text is, and is then kept without being re-encoded. The same
// pass counts the characters (runs of ASCII eight bytes at a time), as Utf8Length would.
int Utf8CaracteresWin1252(std::string_view prUtf8) {
  int wCount = 0;
  size_t wPos = 0;
  while (wPos < prUtf8.size()) {
    const size_t wFim = Encoding_::FimAscii(prUtf8, wPos);
    wCount += static_cast<int>(wFim - wPos);
    wPos = wFim;
    if (wPos == prUtf8.size()) break;
    const char32_t c = NextUtf8Char(prUtf8, wPos);
    if (!(c >= 0xA0 && c <= 0xFF) && !(c >= 0x100 && Win1252Byte(c) >= 0x80)) return -1;
    ++wCount;
  }
  return wCount;
}

bool Utf8JaWin1252(std::string_view prUtf8) { return Utf8CaracteresWin1252(prUtf8) >= 0; }

std::string Utf8SomenteWin1252(std::string_view prUtf8) {
  if (Utf8JaWin1252(prUtf8)) return std::string(prUtf8);
  return Win1252ToUtf8(ToSingleByte(prUtf8, [](char32_t c) {
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return -1;
    return Win1252Byte(c);
  }));
}

std::string Win1252ToUtf8(std::string_view prBytes) {
  if (IsAscii(prBytes)) return std::string(prBytes);
  return Win1252Decoder().Convert(prBytes, [](std::string& prOut, unsigned char b) { AppendUtf8(prOut, b); });
}

std::string Utf8ToLatin1(std::string_view prUtf8) {
  if (IsAscii(prUtf8)) return std::string(prUtf8);
  return ToSingleByte(prUtf8, [](char32_t c) { return c <= 0xFF ? static_cast<int>(c) : -1; });
}

std::string Latin1ToUtf8(std::string_view prBytes) {
  if (IsAscii(prBytes)) return std::string(prBytes);
  return Latin1Decoder().Convert(prBytes, [](std::string& prOut, unsigned char b) { AppendUtf8(prOut, b); });
}

std::string Utf8ToAscii(std::string_view prUtf8) {
  if (IsAscii(prUtf8)) return std::string(prUtf8);
  return ToSingleByte(prUtf8, [](char32_t c) { return c < 0x80 ? static_cast<int>(c) : -1; });
}

std::string EncodeText(std::string_view prUtf8, TTextEncoding prEncoding) {
  switch (prEncoding) {
    case teWindows1252: return Utf8ToWin1252(prUtf8);
    case teISO88591: return Utf8ToLatin1(prUtf8);
    case teAuto:
    case teUTF8:
    default: {
      if (IsValidUtf8(prUtf8)) return std::string(prUtf8);
      std::string wOut;
      size_t wPos = 0;
      while (wPos < prUtf8.size()) {
        size_t wStart = wPos;
        char32_t c = NextUtf8Char(prUtf8, wPos);
        if (c == cInvalidUtf8 && wPos - wStart == 1)
          wOut.push_back('?');
        else
          wOut.append(prUtf8.substr(wStart, wPos - wStart));
      }
      return wOut;
    }
  }
}

TTextEncoding DetectEncoding(std::string_view prBytes) {
  if (HasUtf8Bom(prBytes)) return IsValidUtf8(prBytes.substr(3)) ? teUTF8 : teWindows1252;
  if (prBytes.size() >= 2 && (prBytes.substr(0, 2) == "\xFF\xFE" || prBytes.substr(0, 2) == "\xFE\xFF")) return teUTF8;
  return IsValidUtf8(prBytes) ? teUTF8 : teWindows1252;
}

// Whether the text holds one of the lead bytes 0xCC, 0xCD, 0xE2 or 0xEF.
bool PodeMudarAoNormalizar(std::string_view prUtf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(prUtf8.data());
  const size_t n = prUtf8.size();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if ((w & 0x8080808080808080ULL) == 0) continue;  // eight ASCII bytes
    for (size_t k = i; k < i + 8; ++k)
      if (p[k] == 0xCC || p[k] == 0xCD || p[k] == 0xE2 || p[k] == 0xEF) return true;
  }
  for (; i < n; ++i)
    if (p[i] == 0xCC || p[i] == 0xCD || p[i] == 0xE2 || p[i] == 0xEF) return true;
  return false;
}

std::string NormalizaTexto(std::string_view prUtf8) {
  // Combining marks U+0300..U+036F start with the bytes 0xCC or 0xCD; U+200B..U+200D and U+FEFF with 0xE2 and 0xEF.
  // Plain ASCII, the usual text, is passed over a word at a time (find_first_of would search the
  // four bytes once per character).
  if (!PodeMudarAoNormalizar(prUtf8)) return std::string(prUtf8);
  std::string wOut;
  wOut.reserve(prUtf8.size());
  size_t wPos = 0;
  while (wPos < prUtf8.size()) {
    const size_t wInicio = wPos;
    const char32_t c = NextUtf8Char(prUtf8, wPos);
    if (c < 0x80 && wPos < prUtf8.size()) {
      size_t wNext = wPos;
      const char32_t wMarca = NextUtf8Char(prUtf8, wNext);
      const char32_t wComposto = IsCombiningMark(wMarca) ? Compose(c, wMarca) : 0;
      if (wComposto != 0) {
        AppendUtf8(wOut, wComposto);
        wPos = wNext;
        continue;
      }
    }
    if (IsCombiningMark(c) || c == 0xFEFF || c == 0x200B || c == 0x200C || c == 0x200D) continue;
    wOut.append(prUtf8.substr(wInicio, wPos - wInicio));
  }
  return wOut;
}

std::string DecodeText(std::string_view prBytes, TTextEncoding prEncoding) {
  std::string_view wText = prBytes;
  const bool wBom = HasUtf8Bom(wText);
  if (wBom) {
    wText.remove_prefix(3);
    if (IsValidUtf8(wText)) return NormalizaTexto(wText);
  }
  switch (prEncoding) {
    case teWindows1252: return Win1252ToUtf8(wText);
    case teISO88591: return Latin1ToUtf8(wText);
    case teUTF8: {
      if (IsValidUtf8(wText)) return NormalizaTexto(wText);
      // Bytes that are not UTF-8 in a text said to be UTF-8 become U+FFFD, one each.
      std::string wOut;
      size_t wPos = 0;
      while (wPos < wText.size()) {
        size_t wStart = wPos;
        char32_t c = NextUtf8Char(wText, wPos);
        if (c == cInvalidUtf8 && wPos - wStart == 1)
          AppendUtf8(wOut, cInvalidUtf8);
        else
          wOut.append(wText.substr(wStart, wPos - wStart));
      }
      return wOut;
    }
    case teAuto:
    default:
      if (!wBom && wText.size() >= 2 && wText.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(wText.substr(2), false);
      if (!wBom && wText.size() >= 2 && wText.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(wText.substr(2), true);
      if (IsValidUtf8(wText)) return NormalizaTexto(wText);
      return Win1252ToUtf8(wText);
  }
}

// Read in blocks of the file's size as the system tells it (a stream read a character at a time
// was most of the cost of checking many small files).
std::string ReadFileBytes(const std::string& prFileName) {
  const int wFd = ::open(prFileName.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat wInfo {};
  if (wFd < 0 || ::fstat(wFd, &wInfo) != 0 || S_ISDIR(wInfo.st_mode)) {
    if (wFd >= 0) ::close(wFd);
    throw Exception("Não foi possível abrir o arquivo \"" + prFileName + "\"");
  }
  std::string wBytes;
  // A regular file is read into a buffer of its size; a pipe or a file that grows reads on.
  size_t wTamanho = S_ISREG(wInfo.st_mode) && wInfo.st_size > 0 ? static_cast<size_t>(wInfo.st_size) : 0;
  wBytes.resize(wTamanho + 1);
  size_t wLidos = 0;
  for (;;) {
    if (wLidos == wBytes.size()) wBytes.resize(wBytes.size() < 65536 ? 65536 : wBytes.size() * 2);
    const ssize_t n = ::read(wFd, wBytes.data() + wLidos, wBytes.size() - wLidos);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(wFd);
      throw Exception("Erro ao ler o arquivo \"" + prFileName + "\"");
    }
    wLidos += static_cast<size_t>(n);
  }
  ::close(wFd);
  wBytes.resize(wLidos);
  return wBytes;
}

void WriteFileBytes(const std::string& prFileName, std::string_view prBytes) {
  std::ofstream wFile(prFileName, std::ios::binary | std::ios::trunc);
  if (!wFile) throw Exception("Não foi possível criar o arquivo \"" + prFileName + "\"");
  wFile.write(prBytes.data(), static_cast<std::streamsize>(prBytes.size()));
  wFile.close();
  if (!wFile) throw Exception("Erro ao gravar o arquivo \"" + prFileName + "\"");
}

}  // namespace escrita
