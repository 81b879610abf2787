#pragma once
// Headless mask edit.
//
// An edit mask has up to three fields separated by ';': the mask, whether Text keeps the
// literals ('0' = no, anything else or nothing = yes) and the character shown in empty
// positions (default '_'). Mask characters: 0 and 9 a digit (required / optional), # a digit or a
// sign, L and l a letter, A and a a letter or digit, C and c any character, > upper case and <
// lower case for what follows (<> neither), \ takes the next character as a literal, ! is
// accepted and ignored; ':' and '/' and every other character are literals ('_' a blank literal).
//
// A text given to the edit fills the input positions in order, as typed: a character equal to a
// literal ahead moves past that literal, a blank leaves its position empty, characters beyond the
// last position are dropped. So "12.345.678/0001-95" and "12345678000195" give the same result
// under "99.999.999/9999-99". A character that does not suit its position is still kept (the
// program checks values; nothing typed is lost silently).

#include <string>
#include <vector>

#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TMaskEdit : public TCustomEdit {
  KVT_CLASS(TMaskEdit, TCustomEdit)
  using TCustomEdit::TCustomEdit;

  const std::string& EditMask() const { return FEditMask; }
  // Re-applies the current text to the new mask (fires OnChange when what is shown changes).
  void SetEditMask(const std::string& prValue);
  bool IsMasked() const { return !FPositions.empty(); }

  // With a mask: the input characters (an empty position as a blank), with the literals in place
  // unless the mask's second field is '0'. Without a mask: the plain text.
  std::string Text() const override;
  void SetText(const std::string& prValue) override;
  // The text as shown: literals in place, empty positions as the blank character.
  std::string EditText() const;
  // The input characters only, an empty position as a blank, without surrounding blanks
  // (without a mask: the plain text).
  std::string GetTextSemMask() const;

  // With a mask the typed characters fill the positions from the caret on, the selection being
  // emptied first; MaxLength does not apply (the mask sets the length).
  bool TypeText(const std::string& prText) override;

protected:
  std::string ShownText() const override { return IsMasked() ? EditText() : FText; }

private:
  enum TCaseRule : int { crNone, crUpper, crLower };
  struct TMaskPosition {
    bool FInput = false;
    char FKind = 0;             // mask character of an input position
    char32_t FLiteral = 0;      // character of a literal position
    TCaseRule FCase = crNone;   // of an input position
  };

  // Fills the input positions of prChars from prPosition on with prText; answers the position
  // after the last one used.
  int Feed(std::vector<char32_t>& prChars, const std::string& prText, int prPosition) const;
  bool IsMaskLiteral(char32_t prChar) const;
  // Replaces what is shown; fires OnChange when it changed.
  void Store(std::vector<char32_t> prChars, int prCaret);

  std::string FEditMask;
  std::vector<TMaskPosition> FPositions;
  std::vector<char32_t> FChars;  // one per position; 0 = empty (literal positions keep 0)
  bool FSaveLiterals = true;
  char32_t FBlank = U'_';
};

}  // namespace escrita
