// The container of one company's EFD ICMS/IPI run.

#include "export/sped_fiscal/uBloco.h"

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uBloco0.h"
#include "export/sped_fiscal/uBloco1.h"
#include "export/sped_fiscal/uBloco9.h"
#include "export/sped_fiscal/uBlocoB.h"
#include "export/sped_fiscal/uBlocoC.h"
#include "export/sped_fiscal/uBlocoD.h"
#include "export/sped_fiscal/uBlocoE.h"
#include "export/sped_fiscal/uBlocoG.h"
#include "export/sped_fiscal/uBlocoH.h"
#include "export/sped_fiscal/uBlocoK.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "platform/enlace/StringListWriter.h"

namespace escrita {

// Everything is owned by the container itself (not by the owner screen), so that freeing the
// container frees the company's whole run and leaves nothing in the screen's list.
TBloco::TBloco(TComponent* AOwner, int prFinalidade, int prPeriodoApuracao, int prMotivoInventario,
               TDateTime prDataIni, TDateTime prDataFim, TDateTime prDataInv, int prCodEmp,
               TInconsistencias_KVT* prInconsitencia, bool prValidarExportacao, TContextoExportacaoSped prContexto)
    : TComponent(AOwner) {
  FDaoAgregadoSped = new TDaoAgregadoSped(this, prFinalidade, prPeriodoApuracao, prMotivoInventario, prDataIni,
                                          prDataFim, prDataInv, prCodEmp, prContexto);
  // The file is 8-bit text in ISO 8859-1 (Latin-1), as the official layout asks; a character outside
  // it is written in its closest Latin form.
  FListaGer = new TStringListWriter(this, teISO88591);
  FListaCodigos = new TGuardaCodigos(this);
  FListaCodigos->SetDaoAgregadoSped(FDaoAgregadoSped);
  FContaReg = new TContaReg(this);
  FConfExpSped = TOKA_INT_TSPEDICMSMGR::CreateMgr(this, false);
  FDaoAgregadoSped->SetConfExpSped(FConfExpSped);
  FBloco0 = new TBloco0(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBlocoB = new TBlocoB(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBlocoC = new TBlocoC(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBlocoD = new TBlocoD(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBlocoE = new TBlocoE(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBlocoG = new TBlocoG(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBlocoH = new TBlocoH(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBlocoK = new TBlocoK(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBloco1 = new TBloco1(this, FContaReg, FListaCodigos, prValidarExportacao);
  FBloco9 = new TBloco9(this, FContaReg, FListaCodigos, prValidarExportacao);
  for (TBlocoPadrao* wBloco : std::initializer_list<TBlocoPadrao*>{FBloco0, FBlocoB, FBlocoC, FBlocoD, FBlocoE,
                                                                   FBlocoG, FBlocoH, FBlocoK, FBloco1, FBloco9}) {
    wBloco->SetInconsistencia(prInconsitencia);
  }
}

TBloco::~TBloco() {
  // The writers first (they name the aggregate and the counter), then the rest.
  for (TComponent* wItem : std::initializer_list<TComponent*>{FBloco0, FBlocoB, FBlocoC, FBlocoD, FBlocoE, FBlocoG,
                                                              FBlocoH, FBloco1, FBloco9, FBlocoK, FListaGer,
                                                              FDaoAgregadoSped, FListaCodigos, FContaReg}) {
    delete wItem;
  }
  FConfExpSped = nullptr;  // freed with the container
}

void TBloco::SetCodigoTipoExp(int prTipoExp) {
  for (TBlocoPadrao* wBloco : std::initializer_list<TBlocoPadrao*>{FBloco0, FBlocoB, FBlocoC, FBlocoD, FBlocoE,
                                                                   FBlocoG, FBlocoH, FBlocoK, FBloco1, FBloco9}) {
    wBloco->SetTipoExpCodPart(prTipoExp);
  }
}

}  // namespace escrita
