#pragma once
// The framework's search mask edit: a code typed through an edit mask, checked when the user leaves
// the edit (Search, unless the edit was left with Escape), with an inconsistency mark that a new
// text clears and whether an empty value is acceptable.

#include <string>

#include "platform/vcl/Mask.h"

namespace escrita {

class TMaskEdit_Search : public TMaskEdit {
  KVT_CLASS(TMaskEdit_Search, TMaskEdit)

public:
  explicit TMaskEdit_Search(TComponent* prOwner) : TMaskEdit(prOwner) {}

  // Checks the value; the base checks nothing.
  virtual void Search() {}

  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

  // Marks the edit inconsistent, showing prMensagem as an information when given.
  void pInconsistencia(const std::string& prMensagem = "");
  bool GetInconsistente() const { return FInconsistencia; }
  void SetInconsistente(bool prValor) { FInconsistencia = prValor; }
  // The last key was Escape.
  bool TeclouEsc() const { return FTeclouEsc; }

  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  // Leaving the edit checks the value, unless it was left with Escape.
  void DoExit() override;
  void Change() override;

private:
  bool FAceitaVazio = true;
  bool FInconsistencia = false;
  bool FTeclouEsc = false;
};

}  // namespace escrita
