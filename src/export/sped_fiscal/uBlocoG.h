#pragma once
// TBlocoG: block G of the EFD ICMS/IPI file (CIAP credit of fixed assets).

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

class TBlocoG : public TBlocoPadrao {
  KVT_CLASS(TBlocoG, TBlocoPadrao)

public:
  TBlocoG(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // Remembers the aggregate and writes G001 (indicator 0 when prNumReg > 0).
  void GetREGG001(TDaoAgregadoSped* DaoAgSped, int prNumReg);
  // G990 at the end of the block's list with its lines, G990 included.
  void GetREGG990();

  TStringList& GetListaBlocoG() { return FListaBlocoG; }

private:
  TStringList FListaBlocoG;
};

}  // namespace escrita
