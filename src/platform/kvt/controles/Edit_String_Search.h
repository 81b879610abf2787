#pragma once
// The framework's text edit with a check: a text checked when the user leaves the edit (Search,
// unless it was left with Escape), read against the code-search edit it depends on (its master
// edit, handed, forgotten when freed first), with an inconsistency mark that a new text clears,
// whether an empty text is acceptable, and the callbacks of the grids that edit texts in place.

#include <functional>
#include <string>

#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

class TEdit_String_Search : public TEdit {
  KVT_CLASS(TEdit_String_Search, TEdit)

public:
  explicit TEdit_String_Search(TComponent* prOwner) : TEdit(prOwner) {}
  ~TEdit_String_Search() override;

  // Checks the text; the base checks nothing.
  virtual void Search() {}

  TEdit_Codigo_Search_KVT* EditMaster() const { return FEditMaster; }
  void SetEditMaster(TEdit_Codigo_Search_KVT* prEdit);

  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

  // Marks the edit inconsistent, showing prMensagem as an information when given.
  void pInconsistencia(const std::string& prMensagem = "");
  bool GetInconsistente() const { return FInconsistencia; }
  void SetInconsistente(bool prValor) { FInconsistencia = prValor; }
  bool TeclouEsc() const { return FTeclouEsc; }

  // Callbacks of the grids that edit texts in place: the key handled, and the exit with whether
  // the text was consistent.
  TKeyEvent OnKeyDownGrid;
  std::function<void(TComponent* prSender, bool prConsistente)> OnExitGrid;

  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  // Leaving the edit checks the text, unless it was left with Escape.
  void DoExit() override;
  void Change() override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TEdit_Codigo_Search_KVT* FEditMaster = nullptr;  // handed, not owned
  bool FAceitaVazio = true;
  bool FInconsistencia = false;
  bool FTeclouEsc = false;
};

}  // namespace escrita
