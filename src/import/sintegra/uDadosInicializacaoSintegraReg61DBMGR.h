#pragma once
// The options of the sales documents without a named buyer (register 61) of a Sintegra import, as
// the host form "TfrDadosInicializacaoSintegraReg61" edits them: the company edit, a key, the
// participant (code, name, CNPJ and state) and the nature of the items. Show opens the form with
// this record as its only object; the form sets the values and Retorno when the user confirms. A
// host without the form raises, naming it.

#include <string>

#include "platform/rtl/Component.h"

namespace escrita {

class TComponent;

class TDadosInicializacaoSintegraReg61MGR : public TObject {
public:
  TComponent* GetCodEmp() const { return FCodEmp; }
  void SetCodEmp(TComponent* v) { FCodEmp = v; }
  int GetChave() const { return FChave; }
  void SetChave(int v) { FChave = v; }
  int GetCodTer() const { return FCodTer; }
  void SetCodTer(int v) { FCodTer = v; }
  const std::string& GetNomTer() const { return FNomTer; }
  void SetNomTer(const std::string& v) { FNomTer = v; }
  const std::string& GetCNPJTer() const { return FCNPJTer; }
  void SetCNPJTer(const std::string& v) { FCNPJTer = v; }
  const std::string& GetUFTer() const { return FUFTer; }
  void SetUFTer(const std::string& v) { FUFTer = v; }
  int GetCodNat() const { return FCodNat; }
  void SetCodNat(int v) { FCodNat = v; }
  bool GetRetorno() const { return FRetorno; }
  void SetRetorno(bool v) { FRetorno = v; }

  // Opens the form (prSender its owner); answers whether the user confirmed (Retorno).
  bool Show(TComponent* prSender);

private:
  TComponent* FCodEmp = nullptr;
  int FChave = 0, FCodTer = 0, FCodNat = 0;
  std::string FNomTer, FCNPJTer, FUFTer;
  bool FRetorno = false;
};

}  // namespace escrita
