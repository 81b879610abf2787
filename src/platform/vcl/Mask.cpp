#include "platform/vcl/Mask.h"

#include <string_view>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace {

bool IsDigitChar(char32_t c) { return c >= U'0' && c <= U'9'; }

// ASCII letters and the letters of the Latin ranges (accented letters are letters).
bool IsLetterChar(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

bool Suits(char prKind, char32_t c) {
  switch (prKind) {
    case '0':
    case '9':
      return IsDigitChar(c);
    case '#':
      return IsDigitChar(c) || c == U'+' || c == U'-';
    case 'L':
    case 'l':
      return IsLetterChar(c);
    case 'A':
    case 'a':
      return IsLetterChar(c) || IsDigitChar(c);
    default:  // C, c
      return true;
  }
}

std::string CharText(char32_t c) {
  std::string wText;
  AppendUtf8(wText, c);
  return wText;
}

char32_t FirstChar(const std::string& prText) {
  size_t wPos = 0;
  return prText.empty() ? 0 : NextUtf8Char(prText, wPos);
}

}  // namespace

void TMaskEdit::SetEditMask(const std::string& prValue) {
  if (prValue == FEditMask) return;
  const std::string wShownBefore = ShownText();
  const std::string wText = Text();

  FEditMask = prValue;
  FPositions.clear();
  FSaveLiterals = true;
  FBlank = U'_';
  const std::string_view wMask = FEditMask;
  size_t i = 0;
  TCaseRule wCase = crNone;
  while (i < wMask.size()) {
    const char32_t c = NextUtf8Char(wMask, i);
    TMaskPosition wPos;
    if (c == U'\\') {
      if (i >= wMask.size()) break;
      wPos.FLiteral = NextUtf8Char(wMask, i);
    } else if (c == U';') {
      // The second field: '0' keeps the literals out of Text; the third: the blank character.
      if (i < wMask.size() && wMask[i] != ';') FSaveLiterals = wMask[i++] != '0';
      if (i < wMask.size() && wMask[i] == ';') {
        ++i;
        if (i < wMask.size()) FBlank = NextUtf8Char(wMask, i);
      }
      break;
    } else if (c == U'!') {
      continue;
    } else if (c == U'>' || c == U'<') {
      const char wOther = c == U'>' ? '<' : '>';
      if (i < wMask.size() && wMask[i] == wOther) {
        ++i;
        wCase = crNone;
      } else {
        wCase = c == U'>' ? crUpper : crLower;
      }
      continue;
    } else if (c < 128 && std::string_view("LlAaCc09#").find(static_cast<char>(c)) != std::string_view::npos) {
      wPos.FInput = true;
      wPos.FKind = static_cast<char>(c);
      wPos.FCase = wCase;
    } else {
      wPos.FLiteral = c == U'_' ? U' ' : c;
    }
    FPositions.push_back(wPos);
  }

  FChars.assign(FPositions.size(), 0);
  if (IsMasked()) Feed(FChars, wText, 0);
  else FText = wText;
  SetSelection(0, 0);
  if (ShownText() != wShownBefore) Change();
}

bool TMaskEdit::IsMaskLiteral(char32_t prChar) const {
  for (const TMaskPosition& wPos : FPositions)
    if (!wPos.FInput && wPos.FLiteral == prChar) return true;
  return false;
}

int TMaskEdit::Feed(std::vector<char32_t>& prChars, const std::string& prText, int prPosition) const {
  const int wCount = static_cast<int>(FPositions.size());
  int p = prPosition;
  size_t j = 0;
  while (j < prText.size() && p < wCount) {
    const char32_t c = NextUtf8Char(prText, j);
    while (p < wCount) {
      const TMaskPosition& wPos = FPositions[static_cast<size_t>(p)];
      if (!wPos.FInput) {
        ++p;
        if (c == wPos.FLiteral) break;  // the literal typed over itself
        continue;                        // the literal is passed, c goes to the next position
      }
      if (c == U' ' || c == FBlank) {
        prChars[static_cast<size_t>(p++)] = 0;
      } else if (Suits(wPos.FKind, c) || !IsMaskLiteral(c)) {
        char32_t wChar = c;
        if (wPos.FCase != crNone && IsLetterChar(c)) {
          const std::string wText = CharText(c);
          wChar = FirstChar(wPos.FCase == crUpper ? AnsiUpperCase(wText) : AnsiLowerCase(wText));
        }
        prChars[static_cast<size_t>(p++)] = wChar;
      } else {
        // A literal typed where an input goes: jump past that literal when it lies ahead.
        for (int q = p; q < wCount; ++q) {
          const TMaskPosition& wAhead = FPositions[static_cast<size_t>(q)];
          if (!wAhead.FInput && wAhead.FLiteral == c) {
            p = q + 1;
            break;
          }
        }
      }
      break;
    }
  }
  return p;
}

void TMaskEdit::Store(std::vector<char32_t> prChars, int prCaret) {
  const bool wChanged = prChars != FChars;
  FChars = std::move(prChars);
  SetSelection(prCaret, 0);
  if (wChanged) Change();
}

std::string TMaskEdit::Text() const {
  if (!IsMasked()) return FText;
  std::string wText;
  for (size_t p = 0; p < FPositions.size(); ++p) {
    const TMaskPosition& wPos = FPositions[p];
    if (wPos.FInput) AppendUtf8(wText, FChars[p] ? FChars[p] : U' ');
    else if (FSaveLiterals) AppendUtf8(wText, wPos.FLiteral);
  }
  return wText;
}

std::string TMaskEdit::EditText() const {
  if (!IsMasked()) return FText;
  std::string wText;
  for (size_t p = 0; p < FPositions.size(); ++p) {
    const TMaskPosition& wPos = FPositions[p];
    AppendUtf8(wText, wPos.FInput ? (FChars[p] ? FChars[p] : FBlank) : wPos.FLiteral);
  }
  return wText;
}

std::string TMaskEdit::GetTextSemMask() const {
  if (!IsMasked()) return FText;
  std::string wText;
  for (size_t p = 0; p < FPositions.size(); ++p)
    if (FPositions[p].FInput) AppendUtf8(wText, FChars[p] ? FChars[p] : U' ');
  return Trim(wText);
}

void TMaskEdit::SetText(const std::string& prValue) {
  if (!IsMasked()) {
    TCustomEdit::SetText(prValue);
    return;
  }
  std::vector<char32_t> wChars(FPositions.size(), 0);
  Feed(wChars, prValue, 0);
  Store(std::move(wChars), 0);
}

bool TMaskEdit::TypeText(const std::string& prText) {
  if (!IsMasked()) return TCustomEdit::TypeText(prText);
  if (!AcceptsInput()) return false;
  std::vector<char32_t> wChars = FChars;
  for (int p = SelStart(); p < SelStart() + SelLength(); ++p) wChars[static_cast<size_t>(p)] = 0;
  const int wCaret = Feed(wChars, prText, SelStart());
  Store(std::move(wChars), wCaret);
  return true;
}

}  // namespace escrita
