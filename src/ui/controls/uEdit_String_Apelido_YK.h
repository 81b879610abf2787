#pragma once
// Nickname edit of the registration forms: a nickname that must not repeat. With a printing-office
// edit (tcGrafica) as master, a nickname another office already has, in any letter case, is
// refused; with a code edit of the ICMS CST registry (code type tcCSTICMS) as master, a CST another
// code already holds; with any other master, or none, it is a plain text edit.

#include <string>

#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

class TEdit_String_Apelido_YK : public TEdit {
  KVT_CLASS(TEdit_String_Apelido_YK, TEdit)

public:
  explicit TEdit_String_Apelido_YK(TComponent* prOwner) : TEdit(prOwner) {}
  ~TEdit_String_Apelido_YK() override;

  // The code edit of the registry whose nickname this is (handed, not owned).
  TEdit_Codigo_Search_KVT* EditMaster() const { return FEditMaster; }
  void SetEditMaster(TEdit_Codigo_Search_KVT* prEdit);
  int Tamanho() const { return FTamanho; }
  void SetTamanho(int prTamanho) { FTamanho = prTamanho; }
  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

  bool GetInconsistente() const { return FInconsistencia; }
  void pInconsistencia() { FInconsistencia = true; }

  // Checks the nickname (run when the user leaves the edit, unless with Escape).
  virtual void Search();

  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  void DoExit() override;
  void Change() override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TEdit_Codigo_Search_KVT* FEditMaster = nullptr;
  int FTamanho = 0;
  bool FAceitaVazio = true;
  bool FInconsistencia = false;
  bool FTeclouEsc = false;
};

}  // namespace escrita
