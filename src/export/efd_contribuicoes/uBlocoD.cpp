// The block D writer: the establishments of D010 and the D300 lines of the database.

#include "export/efd_contribuicoes/uBlocoD.h"

#include "export/efd_contribuicoes/uListaObjetos.h"
#include "export/efd_contribuicoes/uRegistrosBlocoD.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"

namespace escrita::contribuicoes {

TBlocoD::TBlocoD(TComponent* AOwner, TDaoAgregado* prDaoAgregado)
    : TBlocoMemory(AOwner, prDaoAgregado), FBlocoD_RegD010(std::make_unique<TListaObjetos>()) {
  SetTipoRegistro("D");
}

TBlocoD::~TBlocoD() = default;

void TBlocoD::DestroyCollection() { FBlocoD_RegD010.reset(); }

void TBlocoD::LimpaColecao() {
  DestroyCollection();
  FBlocoD_RegD010 = std::make_unique<TListaObjetos>();
}

TBlocoD_RegD010* TBlocoD::GetIndiceD010(const std::string& prCNPJ, int prCodEmp) {
  const std::string wCNPJ = TString_KVT::GetTiraTodosSinais(prCNPJ);
  const int i = FBlocoD_RegD010->IndexOf(wCNPJ);
  if (i >= 0) return FBlocoD_RegD010->Objeto<TBlocoD_RegD010>(i);
  auto w = std::make_unique<TBlocoD_RegD010>();
  w->CNPJ = wCNPJ;
  if (prCodEmp >= 0) w->CodEmp = prCodEmp;
  TBlocoD_RegD010* wPtr = w.get();
  FBlocoD_RegD010->AddObject(wCNPJ, std::move(w));
  return wPtr;
}

void TBlocoD::GetRegD010() {
  for (int i = 0; i < FBlocoD_RegD010->Count(); ++i) {
    const TBlocoD_RegD010& e = *FBlocoD_RegD010->Objeto<TBlocoD_RegD010>(i);
    if (e.Linhas_D300.empty() && e.Reg_D100.Count() == 0 && e.Reg_D200.Count() == 0 && e.Reg_D350.Count() == 0 &&
        e.Reg_D500.Count() == 0 && e.Reg_D600.Count() == 0)
      continue;
    AddLinha(*FListaBlocoPrinc, "D010", MontaLinha("D010", {e.CNPJ}));
    for (const std::string& l : e.Linhas_D300) FListaBlocoPrinc->Add(l);
  }
}

}  // namespace escrita::contribuicoes
