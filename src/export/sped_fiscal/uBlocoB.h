#pragma once
// TBlocoB: block B of the EFD ICMS/IPI file (ISS of the Federal District), present only in the
// periods that carry it.

#include "export/sped_fiscal/uBlocoPadrao.h"
#include "platform/enlace/StringListWriter.h"

namespace escrita {

class TBlocoB : public TBlocoPadrao {
  KVT_CLASS(TBlocoB, TBlocoPadrao)

public:
  TBlocoB(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // Whether the file carries block B at all (none before 2019).
  bool GetExportaBlocoB() const { return FExportaBlocoB; }
  void SetExportaBlocoB(bool prExporta) { FExportaBlocoB = prExporta; }

  // B001 with indicator 0 when prTemMovimento, else 1; nothing when the block is not exported.
  void GetREGB001(bool prTemMovimento);
  // The fixed B470 of the Federal District from 2023: fourteen zero values.
  void GetREGB470();
  // B990 into prStr with the block's lines + 1; nothing when the block is not exported.
  // prLinhasEmDisco: the block's lines kept outside the list (the ones the database produced).
  void GetREGB990(TStringListWriter& prStr);

  TStringListWriter& GetListaBlocoB() { return FListaBlocoB; }

private:
  bool FExportaBlocoB = false;
  TStringListWriter FListaBlocoB;
};

}  // namespace escrita
