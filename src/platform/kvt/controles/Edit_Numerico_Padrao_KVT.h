#pragma once
// The numeric edits of the framework: an edit holding an amount shown with two decimals, and the
// percentage edit, which may name the amount edit that its rate recomputes (the value edit of a
// base and rate pair). The named edit is handed, not owned; freed first, it is forgotten.

#include "platform/rtl/Currency.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TEdit_Numerico_Padrao_KVT : public TEdit {
  KVT_CLASS(TEdit_Numerico_Padrao_KVT, TEdit)

public:
  explicit TEdit_Numerico_Padrao_KVT(TComponent* prOwner);

  // The amount typed (0 when the text is empty or not a number).
  Currency GetValorCurr() const;
  double GetValor() const { return GetValorCurr().ToDouble(); }
  // Decimals shown by SetVale (two unless set; from 0 to 4).
  int Decimais() const { return FDecimais; }
  void SetDecimais(int prDecimais) { FDecimais = prDecimais < 0 ? 0 : (prDecimais > 4 ? 4 : prDecimais); }
  // Shows the amount with Decimais decimals ("1.234,56").
  void SetVale(Currency prValor);
  // The same, with the whole text selected.
  void SetValeSlAll(Currency prValor);
  // The amount the edit held when it was entered (the screens compare it on exit).
  Currency GetValorInicio() const { return FValorInicio; }
  void SetValorInicio(Currency prValor) { FValorInicio = prValor; }
  // Runs the edit's enter event (the rules the screens hang on it), as entering it would.
  void SetDoEnter();

private:
  Currency FValorInicio;
  int FDecimais = 2;
};

class TEdit_Percentual_Padrao_KVT : public TEdit_Numerico_Padrao_KVT {
  KVT_CLASS(TEdit_Percentual_Padrao_KVT, TEdit_Numerico_Padrao_KVT)

public:
  explicit TEdit_Percentual_Padrao_KVT(TComponent* prOwner);
  ~TEdit_Percentual_Padrao_KVT() override;

  // The amount edit the rate recomputes; nullptr: it recomputes nothing.
  void SetEditVlrResultado(TEdit_Numerico_Padrao_KVT* prEdit);
  TEdit_Numerico_Padrao_KVT* GetEditVlrResultado() const { return FEditVlrResultado; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TEdit_Numerico_Padrao_KVT* FEditVlrResultado = nullptr;
};

}  // namespace escrita
