#pragma once
// The writer of financial institutions (block I) of the EFD Contribuições file: the establishment
// (I010) with its revenue (I100 to I399), gathered from the financial-institution entries.

#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uBlocoPadrao.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TBlocoI : public TBlocoPadrao {
  KVT_CLASS(TBlocoI, TBlocoPadrao)

public:
  TBlocoI(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoPadrao(AOwner, prDaoAgregado) { Cria(); }

  // I001 (indicator 0 once an I010 was written), the writer's lines, I990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override {
    EnquadraBloco(prListaPrincipal, "I", FContaRegistros->GetQuantidadeReg("I010") > 0);
  }
  // Empties what the writer gathered for the company.
  void LimpaColecao() { Cria(); }
  // The block 1 writer this block feeds (not owned).
  void SetBloco1(TComponent* prValor) { FBloco1 = prValor; }
  TComponent* GetBloco1() const { return FBloco1; }
  TListaObjetos& ListaI010() { return *FListaI010; }

  // The company's I010 from the current row of the I100 dataset of the data source on: the
  // establishment, its activity (characters 2 and 3 of the I200 codes, "06" when they differ), then
  // each I100 of the company with its citations (I199) and details (I200, I299, I300, I399); the
  // cited processes go to block 1 (1010 judicial, 1020 administrative). With prIs0900 the revenue
  // of CST 01 to 09 adds to block 0's gross revenue of block I.
  void GetRegI010(bool prIs0900);

private:
  // The processes of a citation: the rows of prProcessos of the parent's keys and the citation's
  // order, each under prPrefixo + company, key, orders.
  void GetProcessos(TDAOFactory& prCitacao, TDAOFactory& prProcessos, const char* prPrefixo, int prNivel);
  std::string Conta(TDAOFactory& d);
  void Cria() { FListaI010 = std::make_unique<TListaObjetos>(); }

  TComponent* FBloco1 = nullptr;  // not owned
  std::unique_ptr<TListaObjetos> FListaI010;
};

}  // namespace escrita::contribuicoes
