// The container of one EFD Contribuições run.

#include "export/efd_contribuicoes/uBloco.h"

#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBloco1.h"
#include "export/efd_contribuicoes/uBloco9.h"
#include "export/efd_contribuicoes/uBlocoA.h"
#include "export/efd_contribuicoes/uBlocoC.h"
#include "export/efd_contribuicoes/uBlocoD.h"
#include "export/efd_contribuicoes/uBlocoF.h"
#include "export/efd_contribuicoes/uBlocoI.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uBlocoP.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/enlace/StringListWriter.h"

namespace escrita::contribuicoes {

TBloco::TBloco(TComponent* AOwner, std::vector<int> prWhereEmp, TDateTime prDataIni, TDateTime prDataFim,
               TDAOFactory* prCodEmp)
    : TComponent(AOwner) {
  FDaoAgregado = new TDaoAgregado(AOwner, std::move(prWhereEmp), prDataIni, prDataFim, prCodEmp);
  FBloco0 = new TBloco0(AOwner, FDaoAgregado);
  FBlocoA = new TBlocoA(AOwner, FDaoAgregado);
  FBlocoC = new TBlocoC(AOwner, FDaoAgregado);
  FBlocoD = new TBlocoD(AOwner, FDaoAgregado);
  FBlocoF = new TBlocoF(AOwner, FDaoAgregado);
  FBlocoI = new TBlocoI(AOwner, FDaoAgregado);
  FBlocoM = new TBlocoM(AOwner, FDaoAgregado);
  FBlocoP = new TBlocoP(AOwner, FDaoAgregado);
  FBloco1 = new TBloco1(AOwner, FDaoAgregado);
  FBloco9 = new TBloco9(AOwner, FDaoAgregado);

  // The element type is spelled out because the list mixes pointers to different classes, from
  // which no common type could be deduced.
  for (TBlocoPadrao* b : std::initializer_list<TBlocoPadrao*>{FBlocoA, FBlocoC, FBlocoD, FBlocoF, FBlocoI, FBlocoM,
                                                              FBlocoP, FBloco1, FBloco9})
    b->SetBloco0(FBloco0);
  for (TBlocoPadrao* b : std::initializer_list<TBlocoPadrao*>{FBlocoA, FBlocoC, FBlocoD, FBlocoF, FBlocoI})
    b->SetBlocoM(FBlocoM);
  FBlocoC->SetBloco1(FBloco1);
  FBlocoF->SetBloco1(FBloco1);
  FBlocoI->SetBloco1(FBloco1);

  // Block 9 gets the record counters of the nine other blocks. A block left out of this list would
  // be missing from what block 9 knows.
  FBloco9->SetListaContaRegistros({FBloco0->GetContaRegistros(), FBlocoA->GetContaRegistros(),
                                   FBlocoC->GetContaRegistros(), FBlocoD->GetContaRegistros(),
                                   FBlocoF->GetContaRegistros(), FBlocoI->GetContaRegistros(),
                                   FBlocoM->GetContaRegistros(), FBlocoP->GetContaRegistros(),
                                   FBloco1->GetContaRegistros()});
  FListaPrincipal = std::make_unique<TStringListWriter>();
}

TBloco::~TBloco() {
  // The data source, then blocks 0, A, C, D, P, 1, F, I, M, 9; the file list last.
  for (TComponent* c : std::initializer_list<TComponent*>{FDaoAgregado, FBloco0, FBlocoA, FBlocoC, FBlocoD, FBlocoP,
                                                          FBloco1, FBlocoF, FBlocoI, FBlocoM, FBloco9})
    delete c;
  FListaPrincipal.reset();
}

// The data source, the links and FListaPrincipal are left alone. Blocks A and 9 lose only their
// lines here; the other writers lose their collections too.
void TBloco::LimpaDados() {
  FBloco0->GetListaBlocoPrinc().Clear();
  FBloco0->LimpaColecao();
  FBlocoA->GetListaBlocoPrinc().Clear();
  FBloco9->GetListaBlocoPrinc().Clear();
  FBlocoC->GetListaBlocoPrinc().Clear();
  FBlocoC->LimpaColecao();
  for (TBlocoMemory* b : std::initializer_list<TBlocoMemory*>{FBlocoD, FBlocoF, FBlocoM, FBlocoP, FBloco1}) {
    b->LimpaColecao();
    b->GetListaBlocoPrinc().Clear();
  }
  FBlocoI->LimpaColecao();
  FBlocoI->GetListaBlocoPrinc().Clear();
}

}  // namespace escrita::contribuicoes
