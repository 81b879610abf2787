#pragma once
// The code-search edit of the framework, as the managers read it: the code it holds (Null when
// empty or not a number) and the framework's code type that tells what the code is (a company, a
// state ...). Searching and the consultation screens belong to the screens built on it.

#include "platform/rtl/Variant.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// Code types of the framework read by the managers.
enum TTypeCode : int { tcNenhum, tcEmpresas, tcUf };

class TEdit_Codigo_Search_KVT : public TEdit {
  KVT_CLASS(TEdit_Codigo_Search_KVT, TEdit)
  using TEdit::TEdit;

  TTypeCode GetCodeType() const { return FCodeType; }
  void SetCodeType(TTypeCode prTipo) { FCodeType = prTipo; }
  // The integer code of the text, Null when the text is empty or not an integer.
  Variant Valor() const;
  // The code, 0 when there is none.
  int GetValorInt() const;
  void SetValor(int prValor);

private:
  TTypeCode FCodeType = tcNenhum;
};

}  // namespace escrita
