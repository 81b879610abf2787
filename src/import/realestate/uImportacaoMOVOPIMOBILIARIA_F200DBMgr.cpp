#include "import/realestate/uImportacaoMOVOPIMOBILIARIA_F200DBMgr.h"

#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

namespace uImportacaoMOVOPIMOBILIARIA_F200DBMgr_ {
const Currency cEscritorNaoInformado = Currency::Parse("-1");
}  // namespace uImportacaoMOVOPIMOBILIARIA_F200DBMgr_

using namespace uImportacaoMOVOPIMOBILIARIA_F200DBMgr_;

TImportacaoMOVOPIMOBILIARIA_F200DBMgr* TImportacaoMOVOPIMOBILIARIA_F200DBMgr::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoMOVOPIMOBILIARIA_F200DBMgr>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TImportacaoMOVOPIMOBILIARIA_F200DBMgr::Inicializa() {
  TImportacao_Padrao_MGR::Inicializa();
  FSeqChave = 0;
  InicializaVariaveis();
  return true;
}

void TImportacaoMOVOPIMOBILIARIA_F200DBMgr::InicializaVariaveis() {
  FCODEMPLay = FCHAVELay = FCODEMPREENDIMENTOLay = FCODTIPOLay = FCODTERLay = FCODUSULay = FTIPOLANINCLULay =
      FCODUSUINCLULay = FCODIGOUNIIMOBLay = FTIPOOPERIMOBLay = -1;
  FDATACONTRATOLay = FDATADISTRATOLay = TDateTime(-1.0);
  FNRCONTRATOLay = FINFCOMPLEMENTARLay = "#";
  FVLRINCIALVENDALay = FVLRPARCELALay = FVLRCOMISSAOLay = cEscritorNaoInformado;
  FQTDPARCELASLay = -1;
}

void TImportacaoMOVOPIMOBILIARIA_F200DBMgr::CriaDAONodos() {
  TImportacao_Padrao_MGR::CriaDAONodos();
  delete FDAOMOVOPIMOBILIARIA_F200;
  FDAOMOVOPIMOBILIARIA_F200 = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(this, false, true);
}

void TImportacaoMOVOPIMOBILIARIA_F200DBMgr::SetRegistro() {
  if (!FDAOMOVOPIMOBILIARIA_F200) CriaDAONodos();
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR& d = *FDAOMOVOPIMOBILIARIA_F200;
  // The key is the writer's own sequence, whatever FCHAVELay holds.
  ++FSeqChave;
  d.Append();
  if (FCODEMPLay >= 0) d.SetCODEMP(FCODEMPLay);
  d.SetCHAVE(FSeqChave);
  if (FCODEMPREENDIMENTOLay >= 0) d.SetCODEMPREENDIMENTO(FCODEMPREENDIMENTOLay);
  if (FCODTIPOLay >= 0) d.SetCODTIPO(FCODTIPOLay);
  if (FCODTERLay >= 0) d.SetCODTER(FCODTERLay);
  d.SetTIPOLANINCLU(100);
  // The users given, else the one logged in.
  const int wUsuario = WP_CODIGOUSUARIO();
  if (const int u = FCODUSULay >= 0 ? FCODUSULay : wUsuario; u > 0) d.SetCODUSU(u);
  if (const int u = FCODUSUINCLULay >= 0 ? FCODUSUINCLULay : wUsuario; u > 0) d.SetCODUSUINCLU(u);
  if (FCODIGOUNIIMOBLay >= 0) d.SetCODIGOUNIIMOB(FCODIGOUNIIMOBLay);
  if (FTIPOOPERIMOBLay >= 0) d.SetTIPOOPERIMOB(FTIPOOPERIMOBLay);
  if (FDATACONTRATOLay.Value > 0) d.SetDATACONTRATO(FDATACONTRATOLay);
  if (FNRCONTRATOLay != "#") d.SetNRCONTRATO(FNRCONTRATOLay);
  if (FDATADISTRATOLay.Value > 0) d.SetDATADISTRATO(FDATADISTRATOLay);
  if (FINFCOMPLEMENTARLay != "#") d.SetINFCOMPLEMENTAR(FINFCOMPLEMENTARLay);
  if (FVLRINCIALVENDALay > cEscritorNaoInformado) d.SetVLRINCIALVENDA(FVLRINCIALVENDALay);
  if (FVLRPARCELALay > cEscritorNaoInformado) d.SetVLRPARCELA(FVLRPARCELALay);
  if (FVLRCOMISSAOLay > cEscritorNaoInformado) d.SetVLRCOMISSAO(FVLRCOMISSAOLay);
  if (FQTDPARCELASLay != -1) d.SetQTDPARCELAS(FQTDPARCELASLay);
  d.Post();
}

bool TImportacaoMOVOPIMOBILIARIA_F200DBMgr::ChamaProcessoTreeView() {
  if (!FDAOMOVOPIMOBILIARIA_F200 || FDAOMOVOPIMOBILIARIA_F200->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return false;
  }
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoLancamentoEntradaTreeView", Owner(),
                                              {FDAOMOVOPIMOBILIARIA_F200}, {TObjetoTela(FDAOMOVOPIMOBILIARIA_F200)},
                                              FDAOMOVOPIMOBILIARIA_F200);
  return true;
}

}  // namespace escrita
