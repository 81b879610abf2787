/*
 * Handles UTF-8 text by character (positions, case, comparison, replacement, padding) and converts
 * numbers to and from text, writing them with a decimal comma and a thousands point. Positions
 * given in characters become byte offsets through Utf8Offset, and Utf8Length turns a byte offset
 * back into a position. The Ansi routines and the text searches fold case with UpperChar over
 * MapChars. For output, a double or Currency becomes a TDecimal of decimal digits, a format
 * section becomes a TLayout, and Render merges the two. For input, the Try functions parse, and
 * the other conversions wrap them to raise EConvertError or give a default.
 */
#include "platform/rtl/StrUtils.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

// Control characters count as blanks too. Without the cast, the bytes of accented characters would
// be negative where char is signed and would pass as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case pairs of ASCII, Latin-1 and Latin Extended-A. Both forms of every pair take the same
// number of UTF-8 bytes, so case changes keep byte offsets (StringReplace relies on it).
char32_t UpperChar(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  // The Latin-1 pairs lie 0x20 apart (é 0xE9 -> É 0xC9). 0xF7 is the division sign, not a letter.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Here the capital is even and its small letter the next odd code (0x101 -> 0x100). 0x131, the
  // dotless i, is left out: its capital is the ASCII I, one byte shorter.
  if (c >= 0x100 && c <= 0x137 && c != 0x131) return (c & 1) ? c - 1 : c;
  // The parity turns round in this range: the capital is the odd code (0x13A -> 0x139).
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
  if (c >= 0x14A && c <= 0x177) return (c & 1) ? c - 1 : c;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
  return c;
}

// The inverse of UpperChar over the same pairs, so the ranges and parities of the two must change
// together. CompareLocale takes a character that comes back unchanged as the small one of its
// pair.
char32_t LowerChar(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x137 && c != 0x130) return (c & 1) ? c : c + 1;
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return (c & 1) ? c : c + 1;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  return c;
}

// Rebuilds the text with prMap applied to each character. Bytes that are not UTF-8 are copied
// through, so a case change neither loses them nor moves the offsets after them.
template <class TMap>
std::string MapChars(std::string_view prText, TMap prMap) {
  std::string wOut;
  wOut.reserve(prText.size());
  size_t wPos = 0;
  while (wPos < prText.size()) {
    unsigned char b = static_cast<unsigned char>(prText[wPos]);
    if (b < 0x80) {
      wOut.push_back(static_cast<char>(prMap(b)));
      ++wPos;
      continue;
    }
    size_t wStart = wPos;
    char32_t c = NextUtf8Char(prText, wPos);
    // NextUtf8Char answers U+FFFD for an invalid byte and for a U+FFFD really written in the text.
    // The second takes three bytes, so the distance moved tells them apart.
    if (c == cInvalidUtf8 && wPos - wStart == 1)
      wOut.push_back(static_cast<char>(b));  // not UTF-8: kept as it is
    else
      AppendUtf8(wOut, prMap(c));
  }
  return wOut;
}

int Sign(int v) { return (v > 0) - (v < 0); }

std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> w;
  w.reserve(s.size());
  size_t p = 0;
  while (p < s.size()) w.push_back(NextUtf8Char(s, p));
  return w;
}

// Letters without accents and case: the first level of the locale-like order.
int ComparePrimary(std::string_view a, std::string_view b) {
  // Without accents "água" is compared as AGUA and comes before "banana"; by character code it
  // would come after "z".
  std::string wA = UpperCase(Utf8ToAscii(a));
  std::string wB = UpperCase(Utf8ToAscii(b));
  return Sign(wA.compare(wB));
}

// Orders by levels, each asked only when the one before finds no difference: base letters, then
// accents, then case if prCaseSensitive. Two ASCII texts have no accents to weigh, so one
// upper-cased pass settles the first two levels without converting or allocating.
int CompareLocale(std::string_view a, std::string_view b, bool prCaseSensitive) {
  if (IsAscii(a) && IsAscii(b)) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      char x = AsciiUpper(a[i]), y = AsciiUpper(b[i]);
      if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  } else {
    int r = ComparePrimary(a, b);
    if (r != 0) return r;
    // Accents: the upper-cased characters in code order.
    std::vector<char32_t> wA = CodePoints(a), wB = CodePoints(b);
    size_t n = std::min(wA.size(), wB.size());
    for (size_t i = 0; i < n; ++i) {
      // The base letters match by now, so the accent decides: "maca" comes before "maça", as C is
      // 0x43 and Ç is 0xC7.
      char32_t x = UpperChar(wA[i]), y = UpperChar(wB[i]);
      if (x != y) return x < y ? -1 : 1;
    }
    if (wA.size() != wB.size()) return wA.size() < wB.size() ? -1 : 1;
  }
  if (!prCaseSensitive) return 0;
  // Case: at the first difference, the lower-case letter comes first.
  std::vector<char32_t> wA = CodePoints(a), wB = CodePoints(b);
  size_t n = std::min(wA.size(), wB.size());
  for (size_t i = 0; i < n; ++i) {
    if (wA[i] == wB[i]) continue;
    // The levels above found the texts equal once upper-cased, so this pair differs only in case:
    // "a" against "A" gives -1.
    bool wALower = LowerChar(wA[i]) == wA[i];
    return wALower ? -1 : 1;
  }
  // Every character matches here, but two different invalid bytes both read as U+FFFD; the byte
  // order still tells such texts apart.
  return Sign(a.compare(b));
}

// --- decimal digits of a number, for formatting

struct TDecimal {
  bool Negative = false;
  std::string Int;   // no leading zeros; "" for zero
  std::string Frac;  // as many digits as known
  bool IsZero() const { return Int.find_first_not_of('0') == std::string::npos && Frac.find_first_not_of('0') == std::string::npos; }
};

// The double taken at 15 significant digits (as the platform's formatting of floating values).
TDecimal DecimalOf(double prValue) {
  TDecimal d;
  d.Negative = std::signbit(prValue);
  double a = std::fabs(prValue);
  if (a == 0) return d;
  char wBuf[64];
  // Fifteen digits hide the binary residue: 1.005 is stored slightly below that value, yet prints
  // as 1.00500000000000e+00 and so rounds to 1,01 at two places.
  std::snprintf(wBuf, sizeof wBuf, "%.14e", a);
  std::string_view s(wBuf);
  size_t e = s.find('e');
  std::string wDigits;
  wDigits.push_back(s[0]);
  wDigits.append(s.substr(2, e - 2));
  int wExp = 0;
  // std::from_chars takes a minus sign but no plus, so the plus is stepped over.
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), wExp);
  if (wExp >= 0) {
    // Exponent n means n + 1 integer digits: 1234.5 has exponent 3, so four digits go to Int. From
    // 1e15 up the 15 digits run out and zeros fill the places left.
    size_t wIntLen = static_cast<size_t>(wExp) + 1;
    if (wDigits.size() < wIntLen) wDigits.append(wIntLen - wDigits.size(), '0');
    d.Int = wDigits.substr(0, wIntLen);
    d.Frac = wDigits.substr(wIntLen);
  } else {
    // Puts back the zeros after the decimal mark: 0.00123 has exponent -3, so two zeros go before
    // 123.
    d.Frac = std::string(static_cast<size_t>(-wExp - 1), '0') + wDigits;
  }
  size_t wNz = d.Int.find_first_not_of('0');
  d.Int = wNz == std::string::npos ? std::string() : d.Int.substr(wNz);
  while (!d.Frac.empty() && d.Frac.back() == '0') d.Frac.pop_back();
  return d;
}

TDecimal DecimalOf(Currency prValue) {
  TDecimal d;
  // No floating step is involved: the raw value counts ten-thousandths, so -12345 gives Negative,
  // Int "1" and Frac "2345".
  int64_t wRaw = prValue.Raw();
  d.Negative = wRaw < 0;
  // Negated as unsigned, because the lowest int64_t has no positive counterpart.
  uint64_t a = wRaw < 0 ? 0 - static_cast<uint64_t>(wRaw) : static_cast<uint64_t>(wRaw);
  uint64_t wInt = a / 10000, wFrac = a % 10000;
  if (wInt != 0) d.Int = std::to_string(wInt);
  char wBuf[8];
  // The leading zeros matter: a remainder of 50 is 0,005, not 0,5.
  std::snprintf(wBuf, sizeof wBuf, "%04u", static_cast<unsigned>(wFrac));
  d.Frac = wBuf;
  while (!d.Frac.empty() && d.Frac.back() == '0') d.Frac.pop_back();
  return d;
}

// Rounds to prDecimals places, half away from zero (the sign is kept apart).
void RoundDecimal(TDecimal& d, size_t prDecimals) {
  if (d.Frac.size() <= prDecimals) return;
  bool wUp = d.Frac[prDecimals] >= '5';
  d.Frac.resize(prDecimals);
  if (!wUp) return;
  // Both parts are joined so that a carry crosses the decimal mark: 9,995 at two places goes from
  // 999 to 000, then 1000, split again as 10 and 00.
  std::string wAll = d.Int + d.Frac;
  int i = static_cast<int>(wAll.size()) - 1;
  while (i >= 0 && wAll[i] == '9') wAll[i--] = '0';
  if (i >= 0)
    ++wAll[i];
  else
    wAll.insert(wAll.begin(), '1');
  d.Int = wAll.substr(0, wAll.size() - prDecimals);
  d.Frac = wAll.substr(wAll.size() - prDecimals);
}

enum TTokenKind { tkZero, tkHash, tkPoint, tkComma, tkLiteral };
struct TToken {
  TTokenKind Kind;
  std::string Text;
};

// Cuts the format at each semicolon outside quotes. At least one section comes back, even for an
// empty format, so FormatDecimal can index the first. The views point into prFormat, which must
// outlive them.
std::vector<std::string_view> SplitSections(std::string_view prFormat) {
  std::vector<std::string_view> wSections;
  size_t wStart = 0;
  char wQuote = 0;
  for (size_t i = 0; i < prFormat.size(); ++i) {
    char c = prFormat[i];
    if (wQuote != 0) {
      if (c == wQuote) wQuote = 0;
    } else if (c == '"' || c == '\'') {
      wQuote = c;
    } else if (c == ';') {
      wSections.push_back(prFormat.substr(wStart, i - wStart));
      wStart = i + 1;
    }
  }
  wSections.push_back(prFormat.substr(wStart));
  return wSections;
}

std::vector<TToken> Tokenize(std::string_view prSection) {
  std::vector<TToken> w;
  for (size_t i = 0; i < prSection.size(); ++i) {
    char c = prSection[i];
    switch (c) {
      case '0': w.push_back({tkZero, {}}); break;
      case '#': w.push_back({tkHash, {}}); break;
      case '.': w.push_back({tkPoint, {}}); break;
      case ',': w.push_back({tkComma, {}}); break;
      case '"':
      case '\'': {
        size_t wEnd = prSection.find(c, i + 1);
        if (wEnd == std::string_view::npos) wEnd = prSection.size();
        w.push_back({tkLiteral, std::string(prSection.substr(i + 1, wEnd - i - 1))});
        i = wEnd;
        break;
      }
      // A multi-byte character becomes one literal per byte; Render writes them in the same order,
      // so the character comes out whole.
      default: w.push_back({tkLiteral, std::string(1, c)}); break;
    }
  }
  return w;
}

// What Render needs to know of a section. "#,##0.0#" gives IntPlaces 4, MinInt 1, MaxDec 2, MinDec
// 1 and Grouping true.
struct TLayout {
  std::vector<TToken> Tokens;
  size_t IntPlaces = 0, MinInt = 0, MaxDec = 0, MinDec = 0;
  bool Grouping = false;
};

TLayout LayoutOf(std::string_view prSection) {
  TLayout l;
  l.Tokens = Tokenize(prSection);
  bool wAfterPoint = false;
  size_t wFirstZero = SIZE_MAX;
  for (const TToken& t : l.Tokens) {
    if (t.Kind == tkPoint) {
      if (!wAfterPoint) wAfterPoint = true;
    } else if (t.Kind == tkComma) {
      if (!wAfterPoint) l.Grouping = true;
    } else if (t.Kind == tkZero || t.Kind == tkHash) {
      if (wAfterPoint) {
        ++l.MaxDec;
        // The last 0 sets the minimum, so a # to its left is written as well: "0.#0" shows two
        // decimals.
        if (t.Kind == tkZero) l.MinDec = l.MaxDec;
      } else {
        if (t.Kind == tkZero && wFirstZero == SIZE_MAX) wFirstZero = l.IntPlaces;
        ++l.IntPlaces;
      }
    }
  }
  // Counts the places from the leftmost 0 to the units: "0##" writes 5 as 005.
  l.MinInt = wFirstZero == SIZE_MAX ? 0 : l.IntPlaces - wFirstZero;
  return l;
}

// Writes the magnitude only; the sign is left to FormatDecimal. d is a copy because it is rounded
// and trimmed here. With "#,##0.00", 1234,5 becomes "1.234,50".
std::string Render(const TLayout& l, TDecimal d) {
  // Rounding comes before the trimming because it can create trailing zeros: 1,999 with "0.0#"
  // becomes 2,00 and then "2,0".
  RoundDecimal(d, l.MaxDec);
  while (d.Frac.size() > l.MinDec && d.Frac.back() == '0') d.Frac.pop_back();
  if (d.Frac.size() < l.MinDec) d.Frac.append(l.MinDec - d.Frac.size(), '0');
  std::string wInt = d.Int;
  if (wInt.size() < l.MinInt) wInt.insert(0, l.MinInt - wInt.size(), '0');

  std::string wOut;
  const size_t L = wInt.size();
  auto EmitIntDigit = [&](size_t prIndex) {  // prIndex from the left of wInt
    wOut.push_back(wInt[prIndex]);
    size_t wRight = L - 1 - prIndex;  // digits after this one
    if (l.Grouping && wRight > 0 && wRight % 3 == 0) wOut.push_back('.');
  };
  size_t wIntSeen = 0, wDecSeen = 0;
  bool wAfterPoint = false;
  for (const TToken& t : l.Tokens) {
    switch (t.Kind) {
      case tkLiteral: wOut += t.Text; break;
      case tkComma: break;
      case tkPoint:
        if (!wAfterPoint) {
          wAfterPoint = true;
          // No comma when no decimals are left: "0.##" writes 5 as "5".
          if (!d.Frac.empty()) wOut.push_back(',');
        }
        break;
      case tkZero:
      case tkHash:
        if (wAfterPoint) {
          if (wDecSeen < d.Frac.size()) wOut.push_back(d.Frac[wDecSeen]);
          ++wDecSeen;
        } else {
          // Places are matched to digits from the units leftwards, so a literal between them stays
          // put: "00/00" writes 1234 as "12/34". Places with no digit write nothing.
          size_t wFromRight = l.IntPlaces - 1 - wIntSeen;  // 0 = units place
          if (wIntSeen == 0) {
            // The leftmost place takes every digit the places to its right cannot hold.
            for (size_t i = 0; i + wFromRight < L; ++i) EmitIntDigit(i);
          } else if (wFromRight < L) {
            EmitIntDigit(L - 1 - wFromRight);
          }
          ++wIntSeen;
        }
        break;
    }
  }
  return wOut;
}

// Picks the second section for a negative value and the third for zero, falling back to the first
// when that one is absent or empty.
std::string FormatDecimal(std::string_view prFormat, const TDecimal& prValue) {
  std::vector<std::string_view> wSections = SplitSections(prFormat);
  size_t wSection = (prValue.Negative && wSections.size() > 1 && !wSections[1].empty()) ? 1 : 0;
  TLayout wLayout = LayoutOf(wSections[wSection]);
  TDecimal wRounded = prValue;
  // Rounded on a copy just to learn whether only zeros would show: -0,004 with "0.00;(0.00)" is
  // written "0,00".
  RoundDecimal(wRounded, wLayout.MaxDec);
  if (wRounded.IsZero()) {
    // A value that rounds to zero is written by the zero section, or else by the first one (a
    // tiny negative amount is not shown as a negative zero in the negative section's form).
    wSection = (wSections.size() > 2 && !wSections[2].empty()) ? 2 : 0;
    wLayout = LayoutOf(wSections[wSection]);
    TDecimal wZero;
    return Render(wLayout, wZero);
  }
  TDecimal wAbs = prValue;
  wAbs.Negative = false;
  std::string wText = Render(wLayout, wAbs);
  // A negative section carries its own marks, so only the first one gets a minus: -5 is "(5,00)"
  // with "0.00;(0.00)" and "-5,00" with "0.00".
  return (prValue.Negative && wSection == 0) ? "-" + wText : wText;
}

[[noreturn]] void RaiseInvalidInteger(std::string_view prText) {
  throw EConvertError("'" + std::string(prText) + "' não é um valor inteiro válido");
}
[[noreturn]] void RaiseInvalidFloat(std::string_view prText) {
  throw EConvertError("'" + std::string(prText) + "' não é um valor de ponto flutuante válido");
}

}  // namespace

// --- characters and positions

int Length(std::string_view prText) { return Utf8Length(prText); }

// prIndex counts characters from 1; a lower one is read as 1 without shortening prCount. A start
// past the end, or a count of 0 or less, gives an empty text.
std::string Copy(std::string_view prText, int prIndex, int prCount) {
  if (prIndex < 1) prIndex = 1;
  if (prCount <= 0) return {};
  size_t wStart = Utf8Offset(prText, prIndex - 1);
  if (wStart >= prText.size()) return {};
  std::string_view wRest = prText.substr(wStart);
  // Measured within the rest, the offset is already a byte length: Copy("ação", 2, 2) starts at
  // byte 1 and takes 4 bytes, "çã".
  return std::string(wRest.substr(0, Utf8Offset(wRest, prCount)));
}

std::string Copy(std::string_view prText, int prIndex) { return Copy(prText, prIndex, INT_MAX); }

int Pos(std::string_view prSubStr, std::string_view prText, int prOffset) {
  if (prSubStr.empty() || prOffset < 1) return 0;
  size_t wStart = Utf8Offset(prText, prOffset - 1);
  if (wStart >= prText.size()) return 0;
  size_t wFound = prText.find(prSubStr, wStart);
  if (wFound == std::string_view::npos) return 0;
  // The search runs on bytes, so the characters before the match are counted to get the position:
  // "b" in "áb" is at byte 2 and answers 2.
  return Utf8Length(prText.substr(0, wFound)) + 1;
}

std::string LeftStr(std::string_view prText, int prCount) { return Copy(prText, 1, prCount); }

std::string RightStr(std::string_view prText, int prCount) {
  int wLen = Length(prText);
  if (prCount >= wLen) return std::string(prText);
  return Copy(prText, wLen - prCount + 1, prCount);
}

std::string StringOfChar(char prChar, int prCount) {
  return prCount > 0 ? std::string(static_cast<size_t>(prCount), prChar) : std::string();
}

std::string DupeString(std::string_view prText, int prCount) {
  std::string w;
  for (int i = 0; i < prCount; ++i) w += prText;
  return w;
}

// --- blanks and case

std::string Trim(std::string_view prText) {
  // Both ends found first, so the text is copied once (it is trimmed for every value read).
  size_t i = 0, n = prText.size();
  while (i < n && IsBlank(prText[i])) ++i;
  while (n > i && IsBlank(prText[n - 1])) --n;
  return std::string(prText.substr(i, n - i));
}

std::string TrimLeft(std::string_view prText) {
  size_t i = 0;
  while (i < prText.size() && IsBlank(prText[i])) ++i;
  return std::string(prText.substr(i));
}

std::string TrimRight(std::string_view prText) {
  size_t n = prText.size();
  while (n > 0 && IsBlank(prText[n - 1])) --n;
  return std::string(prText.substr(0, n));
}

std::string UpperCase(std::string_view prText) {
  std::string w(prText);
  for (char& c : w) c = AsciiUpper(c);
  return w;
}

std::string LowerCase(std::string_view prText) {
  std::string w(prText);
  for (char& c : w) c = AsciiLower(c);
  return w;
}

std::string AnsiUpperCase(std::string_view prText) { return MapChars(prText, UpperChar); }
std::string AnsiLowerCase(std::string_view prText) { return MapChars(prText, LowerChar); }

int CompareStr(std::string_view prS1, std::string_view prS2) { return Sign(prS1.compare(prS2)); }

// Folds ASCII letters only: "É" and "é" differ here but match in AnsiCompareText.
int CompareText(std::string_view prS1, std::string_view prS2) { return Sign(UpperCase(prS1).compare(UpperCase(prS2))); }

int AnsiCompareText(std::string_view prS1, std::string_view prS2) { return CompareLocale(prS1, prS2, false); }
int AnsiCompareStr(std::string_view prS1, std::string_view prS2) { return CompareLocale(prS1, prS2, true); }
bool AnsiSameText(std::string_view prS1, std::string_view prS2) { return AnsiUpperCase(prS1) == AnsiUpperCase(prS2); }

bool StartsText(std::string_view prSubText, std::string_view prText) {
  std::string wSub = AnsiUpperCase(prSubText), wText = AnsiUpperCase(prText);
  return wText.compare(0, wSub.size(), wSub) == 0;
}

bool EndsText(std::string_view prSubText, std::string_view prText) {
  std::string wSub = AnsiUpperCase(prSubText), wText = AnsiUpperCase(prText);
  // The size test must come first: with a longer suffix the subtraction would wrap round and
  // compare would throw.
  return wText.size() >= wSub.size() && wText.compare(wText.size() - wSub.size(), wSub.size(), wSub) == 0;
}

bool ContainsText(std::string_view prText, std::string_view prSubText) {
  return AnsiUpperCase(prText).find(AnsiUpperCase(prSubText)) != std::string::npos;
}

// --- replacing and quoting

std::string StringReplace(std::string_view prText, std::string_view prOldPattern, std::string_view prNewPattern,
                          TReplaceFlags prFlags) {
  const bool wAll = prFlags.Contains(rfReplaceAll);
  const bool wIgnoreCase = prFlags.Contains(rfIgnoreCase);
  // An empty pattern would be found again and again without moving wPos, and a replace-all would
  // never end.
  if (prOldPattern.empty()) return std::string(prText);
  // Case changes keep byte lengths, so offsets found in the folded text hold in the original.
  std::string wFoldText, wFoldOld;
  std::string_view wSearchIn = prText, wSearchFor = prOldPattern;
  if (wIgnoreCase) {
    wFoldText = AnsiUpperCase(prText);
    wFoldOld = AnsiUpperCase(prOldPattern);
    wSearchIn = wFoldText;
    wSearchFor = wFoldOld;
  }
  std::string wOut;
  size_t wPos = 0;
  while (true) {
    size_t wFound = wSearchIn.find(wSearchFor, wPos);
    if (wFound == std::string_view::npos) break;
    wOut.append(prText.substr(wPos, wFound - wPos));
    wOut.append(prNewPattern);
    // The search goes on after the match and never looks at the new text: replacing all "aa" by
    // "b" turns "aaa" into "ba".
    wPos = wFound + wSearchFor.size();
    if (!wAll) break;
  }
  wOut.append(prText.substr(wPos));
  return wOut;
}

std::string AnsiQuotedStr(std::string_view prText, char prQuote) {
  std::string w;
  w.reserve(prText.size() + 2);
  w.push_back(prQuote);
  for (char c : prText) {
    w.push_back(c);
    if (c == prQuote) w.push_back(c);
  }
  w.push_back(prQuote);
  return w;
}

std::string QuotedStr(std::string_view prText) { return AnsiQuotedStr(prText, '\''); }

std::string SoNumeros(std::string_view prText) {
  std::string w;
  for (char c : prText)
    if (c >= '0' && c <= '9') w.push_back(c);
  return w;
}

std::string TiraTodosSinais(std::string_view prText) {
  std::string w;
  w.reserve(prText.size());
  for (char c : prText)
    if (FicaSemSinais(c)) w.push_back(c);
  return w;
}

std::string RemoveAcentos(std::string_view prText) { return Utf8ToAscii(prText); }

// The width counts characters, not bytes, so accented text lines up. A longer text comes back
// whole, or with prCorta keeps its first prWidth characters.
std::string PadLeft(std::string_view prText, int prWidth, char prFill, bool prCorta) {
  int wLen = Length(prText);
  if (wLen >= prWidth) return prCorta ? Copy(prText, 1, prWidth) : std::string(prText);
  return StringOfChar(prFill, prWidth - wLen) + std::string(prText);
}

std::string PadRight(std::string_view prText, int prWidth, char prFill, bool prCorta) {
  int wLen = Length(prText);
  if (wLen >= prWidth) return prCorta ? Copy(prText, 1, prWidth) : std::string(prText);
  return std::string(prText) + StringOfChar(prFill, prWidth - wLen);
}

// --- numbers

std::string IntToStr(int64_t prValue) { return std::to_string(prValue); }

// Leading blanks are skipped, but anything after the digits, a blank included, makes it fail.
// prValue is written only on success.
bool TryStrToInt64(std::string_view prText, int64_t& prValue) {
  size_t i = 0;
  while (i < prText.size() && IsBlank(prText[i])) ++i;
  std::string_view s = prText.substr(i);
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    // std::from_chars takes no plus, so it is removed above; without this test "+-5" would pass as
    // -5.
    if (s.empty() || s[0] == '-') return false;
  }
  if (s.empty()) return false;
  int64_t v = 0;
  auto [wEnd, wErr] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (wErr != std::errc() || wEnd != s.data() + s.size()) return false;
  prValue = v;
  return true;
}

bool TryStrToInt(std::string_view prText, int& prValue) {
  int64_t v;
  // Parsed as 64 bits first, so 2147483648 is refused instead of wrapping.
  if (!TryStrToInt64(prText, v) || v < INT_MIN || v > INT_MAX) return false;
  prValue = static_cast<int>(v);
  return true;
}

int StrToInt(std::string_view prText) {
  int v;
  if (!TryStrToInt(prText, v)) RaiseInvalidInteger(prText);
  return v;
}

int64_t StrToInt64(std::string_view prText) {
  int64_t v;
  if (!TryStrToInt64(prText, v)) RaiseInvalidInteger(prText);
  return v;
}

int StrToIntDef(std::string_view prText, int prDefault) {
  int v;
  return TryStrToInt(prText, v) ? v : prDefault;
}

int64_t StrToInt64Def(std::string_view prText, int64_t prDefault) {
  int64_t v;
  return TryStrToInt64(prText, v) ? v : prDefault;
}

// Checks the shape while building wPlain, the same number with a point as decimal mark and no
// leading plus, as std::from_chars needs. The check also refuses "inf" and "nan", which from_chars
// would take. Thousands marks fail: with a comma as separator, "1.234,5" stops at the point.
bool TryStrToFloat(std::string_view prText, double& prValue, char prDecimalSeparator) {
  std::string s = Trim(prText);
  // Shape: [sign] digits [sep digits] [E [sign] digits], at least one mantissa digit.
  std::string wPlain;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') wPlain.push_back('-');
    ++i;
  }
  size_t wDigits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') wPlain.push_back(s[i++]), ++wDigits;
  if (i < s.size() && s[i] == prDecimalSeparator) {
    wPlain.push_back('.');
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') wPlain.push_back(s[i++]), ++wDigits;
  }
  // Digits on either side of the separator count: "5," and ",5" pass, "," alone does not.
  if (wDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    wPlain.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) wPlain.push_back(s[i++]);
    size_t wExpDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') wPlain.push_back(s[i++]), ++wExpDigits;
    if (wExpDigits == 0) return false;
  }
  if (i != s.size()) return false;
  double v = 0;
  auto [wEnd, wErr] = std::from_chars(wPlain.data(), wPlain.data() + wPlain.size(), v);
  if (wErr != std::errc() || wEnd != wPlain.data() + wPlain.size() || !std::isfinite(v)) return false;
  prValue = v;
  return true;
}

double StrToFloat(std::string_view prText, char prDecimalSeparator) {
  double v;
  if (!TryStrToFloat(prText, v, prDecimalSeparator)) RaiseInvalidFloat(prText);
  return v;
}

double StrToFloatDef(std::string_view prText, double prDefault, char prDecimalSeparator) {
  double v;
  return TryStrToFloat(prText, v, prDecimalSeparator) ? v : prDefault;
}

std::string FloatToStr(double prValue) {
  if (std::isnan(prValue)) return "NAN";
  if (std::isinf(prValue)) return prValue > 0 ? "INF" : "-INF";
  if (prValue == 0) return "0";
  char wBuf[64];
  // The exponent is read after rounding to 15 digits, so 999999999999999.9 is already 1E15 when
  // the format is chosen.
  std::snprintf(wBuf, sizeof wBuf, "%.14e", std::fabs(prValue));
  std::string_view s(wBuf);
  size_t e = s.find('e');
  std::string wDigits;
  wDigits.push_back(s[0]);
  wDigits.append(s.substr(2, e - 2));
  while (wDigits.size() > 1 && wDigits.back() == '0') wDigits.pop_back();
  int wExp = 0;
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), wExp);
  std::string wOut = prValue < 0 ? "-" : "";
  // The general format: scientific from 1E15 up and below 0,0001 (1E-5 is scientific).
  if (wExp >= 15 || wExp < -4) {
    wOut.push_back(wDigits[0]);
    if (wDigits.size() > 1) wOut += "," + wDigits.substr(1);
    wOut += "E" + std::to_string(wExp);
    return wOut;
  }
  // DecimalOf rounds to the same 15 digits and splits them at the decimal mark. An empty Int is
  // written as 0, so 0.25 gives "0,25".
  TDecimal d = DecimalOf(prValue);
  wOut += d.Int.empty() ? "0" : d.Int;
  if (!d.Frac.empty()) wOut += "," + d.Frac;
  return wOut;
}

std::string FormatFloat(std::string_view prFormat, double prValue) {
  if (std::isnan(prValue)) return "NAN";
  if (std::isinf(prValue)) return prValue > 0 ? "INF" : "-INF";
  if (prFormat.empty()) return FloatToStr(prValue);
  return FormatDecimal(prFormat, DecimalOf(prValue));
}

// Works from the Currency's own digits, never through a double. An empty format gives the shortest
// form, without grouping: -1234,50 is "-1234,5".
std::string FormatFloat(std::string_view prFormat, Currency prValue) {
  TDecimal d = DecimalOf(prValue);
  if (prFormat.empty()) {
    std::string wOut = d.Negative ? "-" : "";
    wOut += d.Int.empty() ? "0" : d.Int;
    if (!d.Frac.empty()) wOut += "," + d.Frac;
    return wOut;
  }
  return FormatDecimal(prFormat, d);
}

}  // namespace escrita
