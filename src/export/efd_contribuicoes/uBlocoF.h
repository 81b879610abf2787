#pragma once
// The writer of other documents and operations (block F) of the EFD Contribuições file. It
// gathers, per establishment (F010), the rows the driver's stages hand it; the withholdings at the
// source (F600) also feed registers 1300 and 1700 of block 1.

#include <memory>
#include <string>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TBloco1;
class TBlocoF_RegF010;
class TCOD_CCUS;

class TBlocoF : public TBlocoMemory {
  KVT_CLASS(TBlocoF, TBlocoMemory)

public:
  TBlocoF(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBlocoF() override;

  void DestroyCollection() override;
  void LimpaColecao() override;
  // The block 1 writer this block feeds (not owned).
  void SetBloco1(TComponent* prValor) { FBloco1 = prValor; }
  TComponent* GetBloco1() const { return FBloco1; }

  // The current row of a withholding dataset: nothing without PIS and COFINS revenue codes, nor for
  // a participant whose document is not a CNPJ (14 digits). Under the establishment of BDCNPJEMP,
  // one F600 with PIS plus COFINS when both codes are equal, else one for each; a positive PIS also
  // goes to 1300, a positive COFINS to 1700.
  void SetDadosF600(TDAOFactory& prDaoLanc);
  // A judicial / administrative process reference of the current row, for block 1.
  void SetReg1010(TDAOFactory& prDao);
  void SetReg1020(TDAOFactory& prDao);
  // The cost centre of the current fixed-asset row (COD_CCUS) into the run's collector: "i<n>" is
  // the fixed area n of the asset registry, with its name; any other text the centre's number. The
  // record is the collector's (nullptr when it was not collected: code 0, or already there).
  TCOD_CCUS* fGuardaCODCCUS(TDAOFactory& prDaoBens);

  TListaObjetos& ListaF010() { return *FListaF010; }

private:
  void Cria();
  TBlocoF_RegF010& F010(const std::string& prCNPJ);

  std::unique_ptr<TListaObjetos> FListaF010;
  TComponent* FBloco1 = nullptr;  // not owned
};

}  // namespace escrita::contribuicoes
