#pragma once
// TBlocoG: block G of the EFD ICMS/IPI file (CIAP credit of fixed assets): G110 with the period's
// worksheet values, under it one G125 per movement of each asset with its other credits (G126), the
// documents that brought the asset in or took it out (G130) and their items (G140).

#include <vector>

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

class TBlocoG : public TBlocoPadrao {
  KVT_CLASS(TBlocoG, TBlocoPadrao)

public:
  TBlocoG(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // Remembers the aggregate and writes G001 (indicator 0 when prNumReg > 0).
  void GetREGG001(TDaoAgregadoSped* DaoAgSped, int prNumReg);
  // G110 and everything under it; nothing when the period has no worksheet values.
  void GetREGG110();
  // G990 at the end of the block's list with its lines, G990 included.
  void GetREGG990();

  TStringList& GetListaBlocoG() { return FListaBlocoG; }

private:
  void GetREGG125();
  void GetREGG126();
  void GetREGG130();
  void GetREGG140();
  void Escreve(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores);
  void Escreve(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores);

  std::vector<double> FDadosG110;
  TStringList FListaBlocoG;
};

}  // namespace escrita
