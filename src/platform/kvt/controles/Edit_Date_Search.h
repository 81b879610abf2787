#pragma once
// The framework's date search edit: a date (or reference-month) edit that runs its search when the
// user leaves it, unless the user left it with Escape, Shift+Tab or the up arrow. It may have a
// master code edit (the company the date belongs to). A value that does not pass the search marks
// the edit inconsistent (the focus stays in it) until its text changes.

#include <string>

#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

class TCustomEdit;

class TEdit_Date_Search : public TEdit_Date_Padrao_KVT {
  KVT_CLASS(TEdit_Date_Search, TEdit_Date_Padrao_KVT)

public:
  explicit TEdit_Date_Search(TComponent* prOwner);
  ~TEdit_Date_Search() override;

  // The master code edit (handed, not owned; forgotten when it is destroyed).
  TCustomEdit* EditMaster() const { return FEditMaster; }
  void SetEditMaster(TCustomEdit* prEdit);

  // The search of the edit (the framework's has nothing to look up).
  virtual void Search() {}

  // Whether the last key was Escape, Shift+Tab or the up arrow: leaving that way runs no search.
  bool GetTeclaEsc() const { return FTeclaEsc; }
  bool GetTeclaShiftTab() const { return FTeclaShiftTab; }
  bool GetTeclaCima() const { return FTeclaCima; }
  bool SaidaSemPesquisa() const { return FTeclaEsc || FTeclaShiftTab || FTeclaCima; }
  // Nothing typed (the literals of the mask do not count).
  bool TextoVazio() const;

  // Marks the edit inconsistent, showing prMensagem as an information when given.
  void pInconsistencia(const std::string& prMensagem = "");
  bool GetInconsistente() const { return FInconsistente; }

  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  // Leaving the edit runs the search (unless left with Escape, Shift+Tab or the up arrow).
  void DoExit() override;
  // A new text clears the inconsistency.
  void Change() override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TCustomEdit* FEditMaster = nullptr;
  bool FTeclaEsc = false;
  bool FTeclaShiftTab = false;
  bool FTeclaCima = false;
  bool FInconsistente = false;
};

}  // namespace escrita
