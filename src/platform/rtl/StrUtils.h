#pragma once
// Text and number helpers with the platform's semantics, over UTF-8 text.
//
// Positions and lengths count characters, not bytes: Copy("Ação", 2, 2) is "ça" and Length("Ação")
// is 4 (the layouts count characters). Positions are 1-based as in the platform.
// Numbers are written and read the Brazilian way: "," decimal separator, "." thousands.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Set.h"

namespace escrita {

class Currency;

// --- characters and positions
int Length(std::string_view prText);
// Characters prIndex..prIndex+prCount-1; an index below 1 counts from 1, a count past the end
// stops at the end, an index past the end or a count <= 0 gives "".
std::string Copy(std::string_view prText, int prIndex, int prCount);
// From prIndex to the end.
std::string Copy(std::string_view prText, int prIndex);
// 1-based character position of the first prSubStr in prText at or after character prOffset;
// 0 when absent or prSubStr is empty.
int Pos(std::string_view prSubStr, std::string_view prText, int prOffset = 1);
std::string LeftStr(std::string_view prText, int prCount);
std::string RightStr(std::string_view prText, int prCount);
std::string StringOfChar(char prChar, int prCount);
std::string DupeString(std::string_view prText, int prCount);

// --- blanks and case
// Blanks are the space and the control characters (bytes up to 32), as the platform trims.
std::string Trim(std::string_view prText);
std::string TrimLeft(std::string_view prText);
std::string TrimRight(std::string_view prText);
// ASCII letters only: "ção" -> "çãO".
std::string UpperCase(std::string_view prText);
std::string LowerCase(std::string_view prText);
// Also the accented Latin letters: "ção" -> "ÇÃO". ß and letters of other scripts stay.
std::string AnsiUpperCase(std::string_view prText);
std::string AnsiLowerCase(std::string_view prText);

// Comparisons answer negative, zero or positive.
// CompareStr / CompareText: byte order, the latter folding ASCII case.
int CompareStr(std::string_view prS1, std::string_view prS2);
int CompareText(std::string_view prS1, std::string_view prS2);
// Locale-like order: letters first without accents and case ("ação" sorts between "acao" and
// "acb"), then accents, then case (AnsiCompareStr only; lower before upper).
int AnsiCompareText(std::string_view prS1, std::string_view prS2);
int AnsiCompareStr(std::string_view prS1, std::string_view prS2);
bool AnsiSameText(std::string_view prS1, std::string_view prS2);  // equal without regard to case
bool StartsText(std::string_view prSubText, std::string_view prText);  // ignoring case (accents too)
bool EndsText(std::string_view prSubText, std::string_view prText);
bool ContainsText(std::string_view prText, std::string_view prSubText);

// --- replacing and quoting
enum TReplaceFlag : int { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
// StringReplace(s, "a", "b", {rfReplaceAll, rfIgnoreCase}). Ignoring case covers accented letters.
std::string StringReplace(std::string_view prText, std::string_view prOldPattern, std::string_view prNewPattern,
                          TReplaceFlags prFlags = {});
// Between single quotes, quotes inside doubled: D'Ávila -> 'D''Ávila'. The form for SQL literals.
std::string QuotedStr(std::string_view prText);
// Between prQuote, prQuote inside doubled.
std::string AnsiQuotedStr(std::string_view prText, char prQuote);
// Only the digits 0-9 of the text.
std::string SoNumeros(std::string_view prText);
// Not empty and only the digits 0 to 9.
inline bool ApenasDigitos(std::string_view prText) {
  if (prText.empty()) return false;
  for (char c : prText)
    if (c < '0' || c > '9') return false;
  return true;
}
// The text without punctuation, blanks and control characters: every ASCII character that is not a
// letter or a digit goes; characters outside ASCII are kept ("12.345/0001-9" -> "1234500019").
std::string TiraTodosSinais(std::string_view prText);
// Whether TiraTodosSinais keeps the character.
inline bool FicaSemSinais(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
// Accented and other non-ASCII characters replaced by their closest 7-bit form, one for one
// ("ção" -> "cao", "º" -> "o"), else "?".
std::string RemoveAcentos(std::string_view prText);

// Filled with prFill to prWidth characters, on the left or on the right. A longer text is kept
// whole, or with prCorta cut to its first prWidth characters.
std::string PadLeft(std::string_view prText, int prWidth, char prFill = ' ', bool prCorta = false);
std::string PadRight(std::string_view prText, int prWidth, char prFill = ' ', bool prCorta = false);

// --- numbers
std::string IntToStr(int64_t prValue);
// Optional blanks before, optional sign, decimal digits; anything else (blanks after included),
// or a value out of range, raises EConvertError "'<texto>' não é um valor inteiro válido".
int StrToInt(std::string_view prText);
int64_t StrToInt64(std::string_view prText);
int StrToIntDef(std::string_view prText, int prDefault);
int64_t StrToInt64Def(std::string_view prText, int64_t prDefault);
bool TryStrToInt(std::string_view prText, int& prValue);
bool TryStrToInt64(std::string_view prText, int64_t& prValue);

// Blanks around, optional sign, digits with prDecimalSeparator, optional exponent (E-5).
// No thousands separators. Anything else raises EConvertError
// "'<texto>' não é um valor de ponto flutuante válido".
double StrToFloat(std::string_view prText, char prDecimalSeparator = ',');
double StrToFloatDef(std::string_view prText, double prDefault, char prDecimalSeparator = ',');
bool TryStrToFloat(std::string_view prText, double& prValue, char prDecimalSeparator = ',');
// Up to 15 significant digits, decimal comma, no grouping; scientific ("1E20", "1E-5", "1,5E-7")
// for exponents from 15 up or from -5 down (as the platform's general format: 0,0001 stays plain).
std::string FloatToStr(double prValue);

// Number patterns: sections "positive;negative;zero"; '0' a digit always written, '#' a digit
// written when significant, '.' the place of the decimal separator (written as ','), a ',' in the
// integer part turns on thousands grouping (written as '.'); text between quotes and other
// characters are copied. Rounded half away from zero (a double first taken at 15 significant
// digits, so 1.005 gives "1,01"). A value that rounds to zero is written without a minus sign.
//   FormatFloat("#,##0.00", -1234.565) -> "-1.234,57"   FormatFloat("00000", 42) -> "00042"
std::string FormatFloat(std::string_view prFormat, double prValue);
std::string FormatFloat(std::string_view prFormat, Currency prValue);

}  // namespace escrita
