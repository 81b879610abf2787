#pragma once
// The dataset of the e-CredAc conference report: every item of the company's exits in an issue-date
// range with its e-CredAc data and legal framing, cancelled, late-cancelled, denied and voided exits
// left out; BDIMPRIMECHAVE marks the first item of each exit.

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

namespace escrita {

class TCheckBox;
class TCustomEdit;
class TTextoSQL;

class TSQLRelECredacMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TSQLRelECredacMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TSQLRelECredacMGR() override;
  // ("dmKVTConsulta", "TBSQL", "TSQL").
  static TSQLRelECredacMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // One framing of the company (handed code edit; 0 or less: none) and the box of items generating
  // accumulated credit only (handed).
  void SetCodEnqLegal(TCustomEdit* prEdit);
  void SetCredAcu(TCheckBox* prCaixa);
  // Opens GetSQLDados on this manager.
  void Execute() override;
  TTextoSQL GetSQLDados() const;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TCustomEdit* FCodEnqLegal = nullptr;  // handed
  TCheckBox* FCredAcu = nullptr;        // handed
};

}  // namespace escrita
