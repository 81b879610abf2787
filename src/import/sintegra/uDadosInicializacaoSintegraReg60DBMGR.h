#pragma once
// The options of the cash-register readings (register 60) of a Sintegra import, as the host form
// "TfrDadosInicializacaoSintegraReg60" edits them: the company edit, the nature of the rate, exempt
// and not-taxed totals, the nature of the ST totals and the payment condition of the per-CFOP lines.
// Show opens the form with this record as its only object; the form sets the values and Retorno
// when the user confirms. A host without the form raises, naming it (no wait without end).

#include "platform/rtl/Component.h"

namespace escrita {

class TComponent;

class TDadosInicializacaoSintegraReg60MGR : public TObject {
public:
  TComponent* GetCodEmp() const { return FCodEmp; }
  void SetCodEmp(TComponent* v) { FCodEmp = v; }
  int GetCodNat() const { return FCodNat; }
  void SetCodNat(int v) { FCodNat = v; }
  int GetCodNatST() const { return FCodNatST; }
  void SetCodNatST(int v) { FCodNatST = v; }
  int GetCondPgto() const { return FCondPgto; }
  void SetCondPgto(int v) { FCondPgto = v; }
  bool GetRetorno() const { return FRetorno; }
  void SetRetorno(bool v) { FRetorno = v; }

  // Opens the form (prSender its owner); answers whether the user confirmed (Retorno).
  bool Show(TComponent* prSender);

private:
  TComponent* FCodEmp = nullptr;
  int FCodNat = 0, FCodNatST = 0, FCondPgto = 0;
  bool FRetorno = false;
};

}  // namespace escrita
