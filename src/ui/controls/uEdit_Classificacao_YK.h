#pragma once
// Classification edit of the quadro registration screens: the dotted position of a quadro in its
// declaration's tree ("01", "01.01", "01.01.02"). It takes only digits, letters and single dots and,
// when the user leaves it, checks against the quadro table of the declaration named by its master
// edit (the quadro-code edit) that no other quadro has the classification and, for the declarations
// that need it, that the title quadro above it exists.

#include <string>

#include "platform/kvt/controles/Edit_String_Search.h"

namespace escrita {

class TEdit_Classificacao_YK : public TEdit_String_Search {
  KVT_CLASS(TEdit_Classificacao_YK, TEdit_String_Search)

public:
  explicit TEdit_Classificacao_YK(TComponent* prOwner);

  // Clears the text; the width is 10 letters and 6 pixels.
  void Mascara();
  void CreateWnd() { Mascara(); }
  void SetClassificacao(const std::string& prValor);
  // The text up to its first blank, without a trailing dot.
  std::string getClassificacao() const;
  // The classification above this one: 01.02.03 gives 01.02, 01.02. gives 01, 01 gives "".
  std::string GetClassificacaoAnterior() const;

  // The key filter (prKey 0: discarded): dot and backspace, digits and letters pass; a dot is
  // discarded at the start and after another dot.
  virtual void KeyPress(char32_t& prKey);
  // The user types: each character goes through KeyPress.
  bool TypeText(const std::string& prText) override;

  // The classification check against the quadro table of the master's type; a master of a type
  // without a quadro table checks nothing. A refusal marks the edit inconsistent with its message.
  void Search() override;
};

}  // namespace escrita
