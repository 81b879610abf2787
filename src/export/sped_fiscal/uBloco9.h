#pragma once
// TBloco9: block 9 of the EFD ICMS/IPI file, the closing totals: 9001, one 9900 per register code
// counted (9900, 9990 and 9999 included), 9990 with the block's lines, and 9999 with the lines of
// the whole file.

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

class TBloco9 : public TBlocoPadrao {
  KVT_CLASS(TBloco9, TBlocoPadrao)

public:
  TBloco9(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // 9001, 9900 and 9990 into the block's list, from the counter as it stands.
  void GetRegistros();
  void GetREG9001();
  void GetREG9900();
  void GetREG9990();
  // Appends "|9999|" + prNumReg + "|" to the file (prNumReg: the file's lines, 9999 included).
  void GetREG9999(TStringListWriter& prStringList, int prNumReg);

  // The block's lines (appended to the file sorted by text).
  TStringList& GetListaBloco9() { return FListaBloco9; }

private:
  TStringList FListaBloco9;
};

}  // namespace escrita
