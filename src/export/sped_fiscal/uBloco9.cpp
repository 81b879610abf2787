// Block 9 of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBloco9.h"

#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TBloco9::TBloco9(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBloco9::GetRegistros() {
  GetREG9001();
  GetREG9900();
  GetREG9990();
}

void TBloco9::GetREG9001() {
  FListaBloco9.Add(arquivo::LinhaAbertura("9001", true));
  FContaReg->Soma("9001");
}

void TBloco9::GetREG9900() {
  // The 9900 lines themselves, 9990 and 9999 are not in the counter: the three added to the number
  // of entries are the 9900 lines for 9900, 9990 and 9999.
  for (const auto& [wReg, wQtd] : FContaReg->Ordenados())
    FListaBloco9.Add(arquivo::Linha(efd_icms_ipi::c9900, {wReg, wQtd}));
  FListaBloco9.Add(arquivo::Linha(efd_icms_ipi::c9900, {"9900", FContaReg->Count() + 3}));
  FListaBloco9.Add(arquivo::Linha(efd_icms_ipi::c9900, {"9990", 1}));
  FListaBloco9.Add(arquivo::Linha(efd_icms_ipi::c9900, {"9999", 1}));
}

void TBloco9::GetREG9990() {
  // The 9001 line, the 9900 lines, the 9990 line itself and the 9999 line.
  FListaBloco9.Add(arquivo::LinhaQuantidade("9990", FListaBloco9.Count() + 2));
}

void TBloco9::GetREG9999(TStringListWriter& prStringList, int prNumReg) {
  prStringList.Add(arquivo::LinhaQuantidade("9999", prNumReg));
}

}  // namespace escrita
