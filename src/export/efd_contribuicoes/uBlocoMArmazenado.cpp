// The stored path of block M: the registers M100 to M810 copied from the stored block M assessment.

#include "export/efd_contribuicoes/uBlocoM.h"

#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"

namespace escrita::contribuicoes {

void TBlocoM::ExportaRegistrosBlocoM(bool prRetificadora) {
  FApuracaoArmazenada = true;
  for (TTipoReg t : {trPIS, trCofins}) {
    GetSetM100_M500(t, prRetificadora);
    GetSetM200_M600(t, prRetificadora);
    GetSetM300_M700(t, prRetificadora);
    GetSetM400_M800(t, prRetificadora);
  }
}

void TBlocoM::GetSetM100_M500(TTipoReg, bool) {}
void TBlocoM::GetSetM200_M600(TTipoReg, bool) {}
void TBlocoM::GetSetM300_M700(TTipoReg, bool) {}
void TBlocoM::GetSetM400_M800(TTipoReg, bool) {}
void TBlocoM::GuardaContaArmazenada(TDAOFactory&, const std::string&) {}

}  // namespace escrita::contribuicoes
