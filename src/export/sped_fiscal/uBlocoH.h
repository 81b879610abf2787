#pragma once
// TBlocoH: block H of the EFD ICMS/IPI file (inventory).

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

class TBlocoH : public TBlocoPadrao {
  KVT_CLASS(TBlocoH, TBlocoPadrao)

public:
  TBlocoH(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // The inventories chosen on the export screen (handed: not copied, not freed).
  void SetListaInventario(TStringList* prLista) { FListaInventario = prLista; }
  TStringList* GetListaInventario() const { return FListaInventario; }

  // Keeps the aggregate and writes H001: indicator 0 when the period starts in February or
  // prNumReg > 0, else 1.
  void GetREGH001(TDaoAgregadoSped* DaoAgSped, int prNumReg);
  // H990 at the end of the block's list with its lines, H990 included.
  void GetREGH990();
  // True when the period starts in February (the month whose file declares the year-end inventory).
  bool GetExportaH005Vazio() const;

  TStringList& GetListaBlocoH() { return FListaBlocoH; }

private:
  TStringList FListaBlocoH;
  TStringList* FListaInventario = nullptr;  // handed
};

}  // namespace escrita
