#pragma once
// Edits of a document's species and series: three characters each, read as typed or trimmed.

#include <string>

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TEdit_Especie : public TEdit {
  KVT_CLASS(TEdit_Especie, TEdit)

public:
  explicit TEdit_Especie(TComponent* prOwner) : TEdit(prOwner) { SetMaxLength(3); }
  int Tamanho() const { return 3; }
  // The text as typed (blanks kept).
  std::string GetText() const { return Text(); }
  std::string GetTextTrim() const { return Trim(Text()); }
  // Whether the field may stay empty (read by the screens' required-field checks).
  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

private:
  bool FAceitaVazio = true;
};

class TEdit_Serie : public TEdit {
  KVT_CLASS(TEdit_Serie, TEdit)

public:
  explicit TEdit_Serie(TComponent* prOwner) : TEdit(prOwner) { SetMaxLength(3); }
  int Tamanho() const { return 3; }
  // The text as typed (blanks kept).
  std::string GetText() const { return Text(); }
  std::string GetTextTrim() const { return Trim(Text()); }
  // Whether the field may stay empty (read by the screens' required-field checks).
  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

private:
  bool FAceitaVazio = true;
};

}  // namespace escrita
