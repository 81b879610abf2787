#pragma once
// TBlocoK: block K of the EFD ICMS/IPI file (production and stock control), from 2016 on.

#include "export/sped_fiscal/uBlocoPadrao.h"
#include "platform/enlace/StringListWriter.h"

namespace escrita {

class TfrStatusProcesso;

class TBlocoK : public TBlocoPadrao {
  KVT_CLASS(TBlocoK, TBlocoPadrao)

public:
  TBlocoK(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // K001 with indicator 0 when prPossuiLan, else 1; remembers whether the block declared data.
  void SetK001(bool prPossuiLan);
  // The client's registers of the block, K001 first (unless already written).
  void SetRegistrosK(TDaoAgregadoSped* prDaoAgSped, TfrStatusProcesso* prStatusProgresso);
  // K990 at the end of the block's list with its lines, K990 included.
  void GetRegK990();

  bool GetTemRegistro() const { return FTemRegistro; }
  TStringListWriter& GetListaBlocoK() { return FListaBlocoK; }

private:
  void GetRegK001();

  bool FTemRegistro = false;
  TStringListWriter FListaBlocoK;
};

}  // namespace escrita
