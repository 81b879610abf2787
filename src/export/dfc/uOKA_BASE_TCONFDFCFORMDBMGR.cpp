#include "export/dfc/uOKA_BASE_TCONFDFCFORMDBMGR.h"

namespace escrita {

TDAOFactory* TOKA_BASE_TCONFDFCFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFDFCFORMMGR::CreateMgr(prOwner, false));
  return GetDaoCarregaTreeView();
}

void TOKA_BASE_TCONFDFCFORM::GetTipoConsulta() { SetTipoConsulta("DFC"); }

TOKA_BASE_TCONFDFCFORMMGR* TOKA_BASE_TCONFDFCFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaDAO<TOKA_BASE_TCONFDFCFORMMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbOKA_BASE_TCONFDFCFORM",
                                            "OKA_BASE_TCONFDFCFORM", 0, tpTable, "");
}

TOKA_BASE_TCONFDFCFORMMGR* TOKA_BASE_TCONFDFCFORMMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaDAO<TOKA_BASE_TCONFDFCFORMMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbOKA_BASE_TCONFDFCFORM",
                                            "OKA_BASE_TCONFDFCFORM", 0, tpFirst0, "");
}

void TOKA_BASE_TCONFDFCFORMMGR::getConsultaConfDFCForm(const TTextoSQL& prCondicao) {
  TTextoSQL w("select * from OKA_BASE_TCONFDFCFORM");
  if (!prCondicao.Texto().empty()) w << " where " << prCondicao;
  w << " order by BDCODCONFDFC";
  CommandText(w.Texto());
}

}  // namespace escrita
