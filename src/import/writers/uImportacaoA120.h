#pragma once
// Writer of the A120 rows of service entries (OKA_EMP_TA120): the PIS and COFINS paid on an
// imported service. Amounts count when other than 0, dates when given; the row is always appended,
// numbered after the entry's last one (from 1). The manager handed is borrowed.

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TA120MGR;

class TImportacaoA120 : public TObject {
public:
  TImportacaoA120() { InicializaVariaveis(); }
  ~TImportacaoA120() override { FDAOA120 = nullptr; }

  void InicializaVariaveis();
  void SetRegistro();

  void SetDAOA120(TOKA_EMP_TA120MGR* prDAO) { FDAOA120 = prDAO; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  // Kept, not written: the order is always computed.
  void SetOrdemLay(int v) { FOrdemLay = v; }
  void SetVl_Tot_ServLay(Currency v) { FVl_Tot_ServLay = v; }
  void SetVl_BC_PISLay(Currency v) { FVl_BC_PISLay = v; }
  void SetVl_PIS_IMPLay(Currency v) { FVl_PIS_IMPLay = v; }
  void SetDt_Pag_PISLay(TDateTime v) { FDt_Pag_PISLay = v; }
  void SetVl_BC_CofinsLay(Currency v) { FVl_BC_CofinsLay = v; }
  void SetVl_Cofins_IMPLay(Currency v) { FVl_Cofins_IMPLay = v; }
  void SetDt_Pag_CofinsLay(TDateTime v) { FDt_Pag_CofinsLay = v; }
  void SetLoc_Exe_ServLay(int v) { FLoc_Exe_ServLay = v; }

private:
  TOKA_EMP_TA120MGR* FDAOA120 = nullptr;
  int FCodEmpLay = -1, FChaveLay = -1, FOrdemLay = -1, FLoc_Exe_ServLay = -1;
  Currency FVl_Tot_ServLay, FVl_BC_PISLay, FVl_PIS_IMPLay, FVl_BC_CofinsLay, FVl_Cofins_IMPLay;
  TDateTime FDt_Pag_PISLay = TDateTime(-1.0), FDt_Pag_CofinsLay = TDateTime(-1.0);
};

}  // namespace escrita
