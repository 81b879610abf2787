#pragma once
// Base of the municipal ISS exporters: which service entries the export takes (the screen's
// entry-kind combo: both, issued only, received only) and the municipal system whose layout it
// writes. The combo is the screen's: handed, forgotten when freed, never freed here.

#include "core/uYKTypes.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TComboBox;

class TExportacaoISSPadraoMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoISSPadraoMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoISSPadraoMGR() override;

  // ("dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, ""): a process object without a table.
  static TExportacaoISSPadraoMGR* CreateMgr(TComponent* prOwner);

  // The base's, then no entry-kind combo and no municipal system.
  bool Inicializa() override;

  // The entry-kind combo of the screen, its items in the order of TTipoLancExp.
  void SetTipoLanc(TComboBox* prCombo);
  TComboBox* GetTipoLanc() const { return FTipoLanc; }
  // The service entries the export takes, by the combo's item: issued only (1), received only (2),
  // else both (no combo, no item, or the first).
  TTipoLancExp GetTipoLancExp() const;

  // The municipal system whose layout the export writes.
  void SetTipoVincISS(TTipoVinculoCidadeISS prTipo) { FTipoVincISS = prTipo; }
  TTipoVinculoCidadeISS GetTipoVincISS() const { return FTipoVincISS; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TComboBox* FTipoLanc = nullptr;  // handed
  TTipoVinculoCidadeISS FTipoVincISS = tvcNenhum;
};

}  // namespace escrita
