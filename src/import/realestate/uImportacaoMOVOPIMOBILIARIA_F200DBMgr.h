#pragma once
// Writer of real-estate operations for a host that already holds their values: the host fills the
// value properties of one operation, calls SetRegistro for it (the rows are staged under the
// writer's own keys 1, 2, 3 ... in call order), and finally ChamaProcessoTreeView for the review.
// A value equal to its reset value (-1, -1.0000, "#") was not given and is not written.

#include <string>
#include <vector>

#include "platform/kvt/dao/Importacao_Padrao_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR;

class TImportacaoMOVOPIMOBILIARIA_F200DBMgr : public TImportacao_Padrao_MGR {
  KVT_CLASS(TImportacaoMOVOPIMOBILIARIA_F200DBMgr, TImportacao_Padrao_MGR)

public:
  using TImportacao_Padrao_MGR::TImportacao_Padrao_MGR;
  static TImportacaoMOVOPIMOBILIARIA_F200DBMgr* CreateMgr(TComponent* prOwner);
  // The base's, and the key sequence back to 0.
  bool Inicializa() override;
  void InicializaVariaveis();
  // A new operation manager for an import session (owned by the writer).
  void CriaDAONodos() override;
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* GetDAOMOVOPIMOBILIARIA_F200() const { return FDAOMOVOPIMOBILIARIA_F200; }
  // Appends and posts one operation with the values given.
  void SetRegistro();
  // The review of the rows written: false, after the message "Não há dados a serem importados!",
  // when there are none.
  bool ChamaProcessoTreeView();

  int FCODEMPLay = -1, FCHAVELay = -1, FCODEMPREENDIMENTOLay = -1, FCODTIPOLay = -1, FCODTERLay = -1,
      FCODUSULay = -1, FTIPOLANINCLULay = -1, FCODUSUINCLULay = -1, FCODIGOUNIIMOBLay = -1, FTIPOOPERIMOBLay = -1;
  TDateTime FDATACONTRATOLay, FDATADISTRATOLay;
  std::string FNRCONTRATOLay, FINFCOMPLEMENTARLay;
  Currency FVLRINCIALVENDALay, FVLRPARCELALay, FVLRCOMISSAOLay;
  int FQTDPARCELASLay = -1;

private:
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* FDAOMOVOPIMOBILIARIA_F200 = nullptr;
  int FSeqChave = 0;
};

}  // namespace escrita
