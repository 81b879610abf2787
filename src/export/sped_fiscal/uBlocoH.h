#pragma once
// TBlocoH: block H of the EFD ICMS/IPI file (inventory): H005 per inventory, H010 per item, H020
// (ICMS of the item) for the motives that ask for it, H030 (ST unit values) for motive 06.

#include <string>

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

// One inventory chosen on the export screen, kept as the object of an entry of the export's
// inventory list (the list owns it).
class TListaDadosInventario : public TObject {
public:
  // Day, month and year in this order, any separators: its digits form DDMMYYYY.
  std::string Data;
  // The inventory reference (YYYYMM, the rows' BDREFINV), an integer in text form.
  std::string Referencia;
  // Motive index 0 to 5 of the option list; the file carries index + 1.
  int Motivo = 0;
};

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
  // Every inventory group of the aggregate's inventory rows: its H005, then its H010 lines with
  // their H020 and H030; a group is written again under each further motive the list gives for its
  // date. A February run with an inventory date or list but no rows writes an H005 without items at
  // that date.
  void GetREGH010();
  // One H005: prDataInv (DDMMYYYY; empty: the options' date), the group's total, the motive
  // (prMotivoInv, or the options' motive when -1) + 1 in two digits.
  void GetREGH005(const std::string& prDataInv, int prMotivoInv);
  // H990 at the end of the block's list with its lines, H990 included.
  void GetREGH990();
  // True when the period starts in February (the month whose file declares the year-end inventory).
  bool GetExportaH005Vazio() const;

  TStringList& GetListaBlocoH() { return FListaBlocoH; }

private:
  // The H010 of the current inventory row (with H020, H030 when due) into prGrupo; the row's value
  // added to the total; the rows moved to the next.
  void ExportaBlocoH(TStringList& prGrupo, int prMotivo);
  void GetREGH020(TStringList& prListaH010);
  void GetREGH030(TStringList& prListaH010);
  void Escreve(TStringList& prLista, const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores);

  TStringList FListaBlocoH;
  TStringList* FListaInventario = nullptr;  // handed
  long double FTotInv = 0;
};

}  // namespace escrita
