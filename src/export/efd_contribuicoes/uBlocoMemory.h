#pragma once
// The base of the writers kept in memory (blocks D, F, M, P and 1): they gather their registers
// in holders during the run and frame their block from them.

#include <string>

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita::contribuicoes {

class TBlocoMemory : public TBlocoPadrao {
  KVT_CLASS(TBlocoMemory, TBlocoPadrao)

public:
  TBlocoMemory(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoPadrao(AOwner, prDaoAgregado) {}
  ~TBlocoMemory() override = default;

  // Frees the writer's collections; empty in the base.
  virtual void DestroyCollection() {}
  // Frees the collections and makes them again empty (between companies).
  virtual void LimpaColecao() { DestroyCollection(); }
  // X001 with indicator 0 when the writer counted an X010, else 1; its lines; X990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;
  void SetTipoRegistro(const std::string& prRegistro) { FREG = prRegistro; }
  const std::string& GetTipoRegistro() const { return FREG; }

protected:
  std::string FREG;  // the block letter
};

}  // namespace escrita::contribuicoes
