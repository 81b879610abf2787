#pragma once
// The registries of the framework that the EFD Contribuições data source reads through its own
// queries: SCP links, cost centres, accounts and fixed assets. Query managers: the data source
// opens each with the statement it needs.

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita::contribuicoes {

// The SCP links of the companies (TEMPRESAS_SCP).
class TTEMPRESAS_SCPMGR : public TSQLMGR {
  KVT_CLASS(TTEMPRESAS_SCPMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  static TTEMPRESAS_SCPMGR* CreateMgr(TComponent* prOwner) { return CriaDAO<TTEMPRESAS_SCPMGR>(prOwner, "dmKVTConsulta", "tbTEMPRESAS_SCP", "TEMPRESAS_SCP", 0, tpTable, ""); }
};

// The cost centres of the cost-centre plans (CENTROS_TPCC).
class TCentrosMGR : public TSQLMGR {
  KVT_CLASS(TCentrosMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  static TCentrosMGR* CreateMgr(TComponent* prOwner) { return CriaDAO<TCentrosMGR>(prOwner, "dmKVTConsulta", "tbCENTROS_TPCC", "CENTROS_TPCC", 0, tpTable, ""); }
};

// The accounts of the charts (PLANOS_TPLA).
class TContasPlanosMGR : public TSQLMGR {
  KVT_CLASS(TContasPlanosMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  static TContasPlanosMGR* CreateMgr(TComponent* prOwner) { return CriaDAO<TContasPlanosMGR>(prOwner, "dmKVTConsulta", "tbPLANOS_TPLA", "PLANOS_TPLA", 0, tpTable, ""); }
};

// The fixed-asset entries of a company, as the export reads them.
class TOKA_EMP_TBEMMGR : public TSQLMGR {
  KVT_CLASS(TOKA_EMP_TBEMMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;
  static TOKA_EMP_TBEMMGR* CreateMgr(TComponent* prOwner) { return CriaDAO<TOKA_EMP_TBEMMGR>(prOwner, "dmYKEmpresaConsulta", "tbOKA_EMP_TBEM", "OKA_EMP_TBEM", 0, tpTable, ""); }
};

}  // namespace escrita::contribuicoes
