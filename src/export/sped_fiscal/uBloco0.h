#pragma once
// TBloco0: block 0 of the EFD ICMS/IPI file (opening, identification and the registries the other
// blocks name), built last in a company's run.

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

class TfrStatusProcesso;
class TGuardaCodigo;

class TBloco0 : public TBlocoPadrao {
  KVT_CLASS(TBloco0, TBlocoPadrao)

public:
  TBloco0(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // The whole block, in the file's order, into the block's list (prStatus and prGuardaCodigo may be
  // null).
  void Registros(TDaoAgregadoSped* DaoAgSped, TfrStatusProcesso* prStatus, TGuardaCodigo* prGuardaCodigo);
  // "|0001|0|": block 0 always has data.
  void GetREG0001();
  // 0990 with the block's lines, 0990 included.
  void GetREG0990();

  TStringList& GetListaBloco0() { return FListaBloco0; }

private:
  TStringList FListaBloco0;
};

}  // namespace escrita
