#pragma once
// The writer of services (block A) of the EFD Contribuições file: per establishment with a written
// document its A010, then one A100 per service entry (taken or provided) with its A110 texts, A111
// processes, A120 imported services and A170 items; block 0's registries, its 0900 totals and
// block M's M400/M800 collectors are fed as the entries are written.

#include <string>

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita::contribuicoes {

class TBlocoA : public TBlocoPadrao {
  KVT_CLASS(TBlocoA, TBlocoPadrao)

public:
  using TBlocoPadrao::TBlocoPadrao;

  // The service entry under the cursor of the data source's service dataset (rows of one entry
  // consecutive): its A100 (after the A010 of its establishment when due) and children. Returns
  // with the cursor on the next entry's first row. With prIs0900 the entry's revenue goes to 0900.
  void GetRegA100(bool prIs0900);
  // A001 (indicator 0 once an A100 was written), the writer's lines, A990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;
  // Empties what the writer gathered for the company.
  void LimpaColecao() {}
  // True when the text's characters, signs removed, are all one (an empty text too).
  static bool ValidaDigitosIguais(const std::string& prDig);

  bool FImprimirA010 = true;  // the next A100 written opens its establishment's A010
  int FEmpMatriz = -1;        // the establishment of the entry being written

private:
  void GetRegA110(int prEmp, int prChave);
  void GetRegA111(int prEmp, int prChave);
  void GetRegA120(int prEmp, int prChave);
  void GetRegA170(int prEmp, int prChave, int prTipLan, const std::string& prTipo, bool prCancelado);
};

}  // namespace escrita::contribuicoes
