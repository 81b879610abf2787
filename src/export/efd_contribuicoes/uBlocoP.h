#pragma once
// The writer of the contribution on gross revenue (block P) of the EFD Contribuições file: the
// establishments with their activities (P010/P100) and the contribution by period with its
// adjustments (P200/P210), gathered from the block P generation and its adjustments.

#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TBlocoP_RegP200;

class TBlocoP : public TBlocoMemory {
  KVT_CLASS(TBlocoP, TBlocoMemory)

public:
  TBlocoP(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
    SetTipoRegistro("P");
    Cria();
  }
  void DestroyCollection() override {
    FListaP010.reset();
    FListaP200.reset();
    FVARIACAO_RECEITA.reset();
  }

  // The establishments and activities (P010/P100) from the generated branch rows (prFilial: type 73
  // the establishment's total revenue, other types the activity's values by field number).
  void SetDadosP100(TDAOFactory& prFilial);
  // The contribution by revenue code (P200) from the generated register rows of the company, positioned
  // on its type-71 row, each with the company's adjustments (P210, prAjustes).
  void SetDadosP200(TDAOFactory& prRegistros, TDAOFactory* prAjustes);
  // P001 (0 when a P010 or a P200 was written, else 1), the block's lines, P990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;
  // P010 with its P100 lines, then every P200 of positive contribution; a company's P210 lines once,
  // under its first P200 written.
  void GetRegP010();
  // The revenue code of a register row's type: 85 "298501", 86 and 87 "299101", else empty.
  static std::string GetCodigoReceira(int prTipo);

  TListaObjetos& ListaP010() { return *FListaP010; }
  TListaObjetos& ListaP200() { return *FListaP200; }
  // The variation of each revenue code written in P200 (keyed by the code).
  TListaObjetos& VariacaoReceita() { return *FVARIACAO_RECEITA; }

private:
  void SetDadosP210(TBlocoP_RegP200& prP200, TDAOFactory& prAjustes, int prCodEmp);

  Currency FTotFatMatrizFilial;
  // The companies whose adjustments were already written under a P200.
  std::vector<int> FEmpresasComAjuste;

  void Cria() override {
    FTotFatMatrizFilial = Currency();
    FEmpresasComAjuste.clear();
    FListaP010 = std::make_unique<TListaObjetos>();
    FListaP200 = std::make_unique<TListaObjetos>();
    FVARIACAO_RECEITA = std::make_unique<TListaObjetos>();
  }

  std::unique_ptr<TListaObjetos> FListaP010, FListaP200, FVARIACAO_RECEITA;
};

}  // namespace escrita::contribuicoes
