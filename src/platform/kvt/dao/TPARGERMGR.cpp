#include "platform/kvt/dao/TPARGERMGR.h"

namespace escrita {

TTPARGERMGR* TTPARGERMGR::CreateMgr(TComponent* prOwner) {
  auto* w = TDAOFactory::CriaDAO<TTPARGERMGR>(prOwner, "dmKVTConsulta", "tbTPARGER", "TPARGER", 0, tpTable, "");
  w->CommandText("select first 1 * from TPARGER");
  return w;
}

bool TTPARGERMGR::GetImportaNfce() {
  if (RecordCount() == 0) return false;
  First();
  TField* f = FindField("BDIMPORTANFCE");
  return f && f->AsBoolean();
}

TDateTime TTPARGERMGR::GetSerRecPorExecucao() {
  if (RecordCount() == 0) return TDateTime();
  First();
  TField* f = FindField("BDDATASERRECEXEC");
  return f ? f->AsDateTime() : TDateTime();
}

bool TTPARGERMGR::GetIRRFOrgaoPublico() {
  if (RecordCount() == 0) return false;
  First();
  TField* f = FindField("BDIRRFORGAOPUBLICO");
  return f && f->AsBoolean();
}

bool TTPARGERMGR::GetZERANFCANCELADA() {
  if (RecordCount() == 0) return false;
  First();
  TField* f = FindField("BDZERANFCANCELADA");
  return f && f->AsBoolean();
}

bool TTPARGERMGR::GetAPENASPROTOCOLADA() {
  if (RecordCount() == 0) return false;
  First();
  TField* f = FindField("BDAPENASPROTOCOLADA");
  return f && f->AsBoolean();
}

bool TTPARGERMGR::GetLancTransf() {
  if (RecordCount() == 0) return false;
  First();
  TField* f = FindField("BDLANCTRANSF");
  return f && f->AsBoolean();
}

}  // namespace escrita
