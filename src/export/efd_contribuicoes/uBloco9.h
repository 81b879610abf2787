#pragma once
// Block 9 of the EFD Contribuições file: 9001, one 9900 line per register counted by the other
// writers, the 9900 lines of block 9's own registers, 9990 and the file total 9999. It writes
// nothing from data: everything comes from the nine counters of blocks 0, A, C, D, F, I, M, P, 1.

#include <array>

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita::contribuicoes {

class TBloco9 : public TBlocoPadrao {
  KVT_CLASS(TBloco9, TBlocoPadrao)

public:
  using TListaContaRegistros = std::array<TContaRegistros*, 9>;
  using TBlocoPadrao::TBlocoPadrao;

  // The counters of blocks 0, A, C, D, F, I, M, P and 1, in that order (shared, not owned).
  void SetListaContaRegistros(const TListaContaRegistros& prArray) { FListaContaRegistros = prArray; }
  // 9001, then every 9900 line and 9990.
  void GetReg9001();
  void GetReg9900();
  // Appends the block's lines to the file, then 9999 with the file's line count: the lines every
  // writer counted, block 9's own included.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;
  // Empties the nine counters, its own counter and its own lines.
  void LimpaDados();
  // Sum of the nine counters' block counts.
  int GetCountBlocos() const;

private:
  TListaContaRegistros FListaContaRegistros{};
};

}  // namespace escrita::contribuicoes
