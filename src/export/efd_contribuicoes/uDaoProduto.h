#pragma once
// TDaoProduto: the product dataset of an EFD Contribuições run (one row per product linked to the
// exported companies, the columns of registers 0200 and 0208) and, owned by it, the products'
// history of the month before the period (register 0205). TDaoAgregado::GetDaoProduto opens both.

#include <string>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita::contribuicoes {

class TDaoProduto : public TSQLMGR {
  KVT_CLASS(TDaoProduto, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  // Bound to TCADPRO on "dmKVTConsulta" ("tbTCADPRO").
  static TDaoProduto* CreateMgr(TComponent* prOwner);
  // Clears the history's reference (the history dataset stays, emptied).
  bool Inicializa() override;
  // The history dataset, created once as a plain dataset of the read-only data module and owned.
  TSQLMGR* CriaDao0205();
  TSQLMGR* GetDao0205() const { return FDao0205; }

private:
  TSQLMGR* FDao0205 = nullptr;  // owned (a child)
};

}  // namespace escrita::contribuicoes
