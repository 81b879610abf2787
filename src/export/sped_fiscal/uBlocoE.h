#pragma once
// TBlocoE: block E of the EFD ICMS/IPI file (ICMS and IPI assessments).

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

class TBlocoE : public TBlocoPadrao {
  KVT_CLASS(TBlocoE, TBlocoPadrao)

public:
  TBlocoE(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // Remembers the aggregate and writes E001 (indicator 0 when prNumReg > 0).
  void GetREGE001(TDaoAgregadoSped* DaoAgSped, int prNumReg);
  // E990 at the end of the block's list with its lines, E990 included.
  void GetREGE990();

  TStringList& GetListaBlocoE() { return FListaBlocoE; }

private:
  TStringList FListaBlocoE;
};

}  // namespace escrita
