/*
 * Builds managers for the per-state codes and gives them their consultation query. Either factory
 * comes first; GetSelectConsulta then sets the command text on the manager it returned.
 */
#include "core/uOKA_BASE_TTABINFAD55DBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TTABINFAD55MGR* TOKA_BASE_TTABINFAD55MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TOKA_BASE_TTABINFAD55MGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta",
                                                        "tbOKA_BASE_TTABINFAD55", "OKA_BASE_TTABINFAD55", 0, tpTable, "");
}

TOKA_BASE_TTABINFAD55MGR* TOKA_BASE_TTABINFAD55MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TOKA_BASE_TTABINFAD55MGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta",
                                                        "tbOKA_BASE_TTABINFAD55", "OKA_BASE_TTABINFAD55", 0, tpFirst0, "");
}

void TOKA_BASE_TTABINFAD55MGR::GetSelectConsulta(int prCodUF) {
  // BDSIGLAUF is cut from the code's first two characters, not looked up from BDCODUF, so it holds
  // the abbreviation only while codes begin with it.
  TTextoSQL w(
      "select ad55.BDORDEM55, ad55.BDCODINFAD55, ad55.BDDESCRICAO, ad55.BDDATAINIVAL, ad55.BDDATAFIMVAL,        "
      "SubString(ad55.BDCODINFAD55 from 1 for 2) as BDSIGLAUF from OKA_BASE_TTABINFAD55 ad55 ");
  // State 35 adds "where ad55.BDCODUF = 35".
  if (prCodUF != 0) w << "where ad55.BDCODUF = " << prCodUF << " ";
  CommandText(w.Texto());
}

}  // namespace escrita
