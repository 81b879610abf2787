#pragma once
// The writer of transport and communication documents (block D) of the EFD Contribuições file: the
// establishments of block D (D010, keyed by the CNPJ's digits) with their groups; the D300
// summaries come from the database, each under the D010 of its own establishment.

#include <memory>
#include <string>

#include "export/efd_contribuicoes/uBlocoMemory.h"

namespace escrita::contribuicoes {

class TBlocoD_RegD010;
class TListaObjetos;

class TBlocoD : public TBlocoMemory {
  KVT_CLASS(TBlocoD, TBlocoMemory)

public:
  TBlocoD(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBlocoD() override;

  void DestroyCollection() override;
  // The establishments made again empty (between companies).
  void LimpaColecao() override;
  // The establishment of the CNPJ (its digits are the key), made on first use with the company code
  // when it is 0 or more; an existing one keeps its code.
  TBlocoD_RegD010* GetIndiceD010(const std::string& prCNPJ, int prCodEmp);
  // D010 of every establishment with content, in the order of the CNPJ digits, with its D300 lines
  // (counted by the driver from the database's rows).
  void GetRegD010();
  const TListaObjetos& GetBlocoD_RegD010() const { return *FBlocoD_RegD010; }

private:
  std::unique_ptr<TListaObjetos> FBlocoD_RegD010;
};

}  // namespace escrita::contribuicoes
