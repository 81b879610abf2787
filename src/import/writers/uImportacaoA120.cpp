#include "import/writers/uImportacaoA120.h"

#include "entries/sped/uOKA_EMP_TA110A120.h"
#include "import/writers/uImportacaoA110.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

void TImportacaoA120::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemLay = FLoc_Exe_ServLay = -1;
  FVl_Tot_ServLay = FVl_BC_PISLay = FVl_PIS_IMPLay = FVl_BC_CofinsLay = FVl_Cofins_IMPLay = Currency();
  FDt_Pag_PISLay = FDt_Pag_CofinsLay = TDateTime(-1.0);
}

void TImportacaoA120::SetRegistro() {
  if (!FDAOA120) throw Exception("Importação do registro A120 sem a tabela de destino.");
  TOKA_EMP_TA120MGR& d = *FDAOA120;
  const int wOrdem = ProximaOrdemComplemento(d, FCodEmpLay, FChaveLay, "BDORDEM");
  d.Append();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  d.FieldByName("BDORDEM").SetAsInteger(wOrdem);
  const Currency z;
  auto wValor = [&](const char* c, Currency v) {
    if (v != z) d.FieldByName(c).SetAsCurrency(v);
  };
  auto wData = [&](const char* c, TDateTime v) {
    if (v.Value != -1.0) d.FieldByName(c).SetAsDateTime(v);
  };
  wValor("BDVL_TOT_SERV", FVl_Tot_ServLay);
  wValor("BDVL_BC_PIS", FVl_BC_PISLay);
  wValor("BDVL_PIS_IMP", FVl_PIS_IMPLay);
  wData("BDDT_PAG_PIS", FDt_Pag_PISLay);
  wValor("BDVL_BC_COFINS", FVl_BC_CofinsLay);
  wValor("BDVL_COFINS_IMP", FVl_Cofins_IMPLay);
  wData("BDDT_PAG_COFINS", FDt_Pag_CofinsLay);
  if (FLoc_Exe_ServLay != -1) d.FieldByName("BDLOC_EXE_SERV").SetAsInteger(FLoc_Exe_ServLay);
  d.Post();
}

}  // namespace escrita
