/*
 * Selects the document types of one city and falls back to the rows without a city when that city
 * has none.
 */
#include "core/uOKA_BASE_TTABTIPODOCTHEMADBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/Ambiente.h"

namespace escrita {

TOKA_BASE_TTABTIPODOCTHEMAMGR* TOKA_BASE_TTABTIPODOCTHEMAMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPODOCTHEMAMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABTIPODOCTHEMA", prCad, false, false, "", "tbOKA_BASE_TTABTIPODOCTHEMA"));
}

bool TOKA_BASE_TTABTIPODOCTHEMAMGR::Inicializa() {
  TOKA_BASE_TTABTIPODOCTHEMA::Inicializa();
  return true;
}

void TOKA_BASE_TTABTIPODOCTHEMAMGR::GetConsulta(int prCodCid) {
  // Comes before the selections, so both the first query and the fallback run with the competence
  // already set.
  SetCompentencia(GetRefMicro());
  if (prCodCid != 0) {
    TTextoSQL w("select * from OKA_BASE_TTABTIPODOCTHEMA where BDCODCID = ");
    w << prCodCid;
    CommandText(w.Texto());
  } else {
    CommandText("select * from OKA_BASE_TTABTIPODOCTHEMA where BDCODCID is null ");
  }
  // The count belongs to the query just run: city 500 with no rows is replaced here by the
  // null-city rows.
  if (RecordCount() == 0) CommandText("select * from OKA_BASE_TTABTIPODOCTHEMA where BDCODCID is null");
}

}  // namespace escrita
