#pragma once
// The writer of complements and credit control (block 1) of the EFD Contribuições file: process
// references (1010, 1020), credits (1100/1500), withholdings (1300/1700), RET (1800, 1809) and the
// consolidated revenue by document situation (1900), gathered from the rows the other stages hand
// it. Their lines are written by the writers of those registers.

#include <memory>
#include <string>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TBloco1 : public TBlocoMemory {
  KVT_CLASS(TBloco1, TBlocoMemory)

public:
  TBloco1(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBloco1() override;

  void DestroyCollection() override;
  void LimpaColecao() override;

  // A judicial (1010) / administrative (1020) process reference of the current row: one holder per
  // process number.
  void SetReg1010(TDAOFactory& prDao);
  void SetReg1020(TDAOFactory& prDao);
  // A RET process reference; a row without process number is ignored.
  void SetReg1809(TDAOFactory& prDaoLanc);
  // A withholding of PIS (1300) or COFINS (1700), added by nature and month of the withholding.
  void AddRetencao(bool prPIS, const std::string& prNatRet, TDateTime prData, Currency prValor);

  TListaObjetos& Lista1010() { return *FBloco1_Reg1010; }
  TListaObjetos& Lista1020() { return *FBloco1_Reg1020; }
  TListaObjetos& Lista1300() { return *FLista1300; }
  TListaObjetos& Lista1700() { return *FLista1700; }
  TListaObjetos& Lista1800() { return *FLista1800; }
  TListaObjetos& Lista1809() { return *FLista1809; }
  TListaObjetos& Lista1900() { return *FLista1900; }
  TListaObjetos& Lista1100() { return *FLista1100; }
  TListaObjetos& Lista1500() { return *FLista1500; }

private:
  void Cria();

  std::unique_ptr<TListaObjetos> FBloco1_Reg1010, FBloco1_Reg1020, FLista1100, FLista1300, FLista1500, FLista1700,
      FLista1800, FLista1809, FLista1900;
};

}  // namespace escrita::contribuicoes
