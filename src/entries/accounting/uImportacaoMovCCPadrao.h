#pragma once
// Cost-centre import writer: writes the cost-centre lines of an imported entry into the cost-centre
// lines manager it is bound to.

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TOKA_EMP_TMOVCCPADRAOMGR;

class TImportacaoMovCCPadrao : public TComponent {
  KVT_CLASS(TImportacaoMovCCPadrao, TComponent)

public:
  explicit TImportacaoMovCCPadrao(TComponent* prOwner) : TComponent(prOwner) {}

  void SetOKA_EMP_TMOVCCMGR(TOKA_EMP_TMOVCCPADRAOMGR* prMgr) { FMgr = prMgr; }
  TOKA_EMP_TMOVCCPADRAOMGR* GetOKA_EMP_TMOVCCMGR() const { return FMgr; }

  // One line: the cost centre, the side it splits ('D' or 'C') and its share in percent. Raises
  // when the writer is not bound, for a cost centre not given, an unknown side or a share outside
  // 0 to 100.
  void AdicionaCC(int prCodCentro, char prDebCred, Currency prPercentual);

private:
  TOKA_EMP_TMOVCCPADRAOMGR* FMgr = nullptr;
};

}  // namespace escrita
