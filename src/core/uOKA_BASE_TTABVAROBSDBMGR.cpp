/*
 * Creates the manager of the observation variables and builds its query texts; the three Select
 * methods are static and run nothing, so the caller passes their text to a dataset.
 */
#include "core/uOKA_BASE_TTABVAROBSDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

bool TOKA_BASE_TTABVAROBS::Inicializa() { return TDAOFactory::Inicializa(); }

TOKA_BASE_TTABVAROBSMGR* TOKA_BASE_TTABVAROBSMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABVAROBSMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABVAROBS", prCad, false, false, "", "tbOKA_BASE_TTABVAROBS"));
}

bool TOKA_BASE_TTABVAROBSMGR::Inicializa() {
  TOKA_BASE_TTABVAROBS::Inicializa();
  return true;
}

std::string TOKA_BASE_TTABVAROBSMGR::Select_Consulta(int /*prCodSis*/) {
  return "select BDCODIGO,BDAPELIDO,BDDESCRICAO,BDOBSUTILIZACAO from OKA_BASE_TTABVAROBS";
}

std::string TOKA_BASE_TTABVAROBSMGR::Select_Edit(int prvalor) {
  TTextoSQL w("select * from OKA_BASE_TTABVAROBS where BDCODIGO = ");
  w << prvalor;
  return w.Texto();
}

// Descending length matters to a caller that replaces nicknames in turn: TOTALNOTA comes before
// TOTAL, which would otherwise match inside it.
std::string TOKA_BASE_TTABVAROBSMGR::Select_ReciboRescisao(int /*prCodSis*/) {
  return std::string("select UPPER(BDAPELIDO) BDAPELIDO from OKA_BASE_TTABVAROBS") + " order by strlen(BDAPELIDO) DESC";
}

}  // namespace escrita
