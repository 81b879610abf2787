/*
 * Creates managers of OKA_BASE_TTABCLASSCONS, with the default post type or with tpFirst0, and
 * supplies the text of its consultation query.
 */
#include "core/uOKA_BASE_TTABCLASSCONSDBMGR.h"

namespace escrita {

TOKA_BASE_TTABCLASSCONSMGR* TOKA_BASE_TTABCLASSCONSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCLASSCONSMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABCLASSCONS", prCad, false, false, "", "tbOKA_BASE_TTABCLASSCONS"));
}

TOKA_BASE_TTABCLASSCONSMGR* TOKA_BASE_TTABCLASSCONSMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TTABCLASSCONS", prCad, false, false, "", "tbOKA_BASE_TTABCLASSCONS");
  // The post type is changed on the binding before the manager is created from it; the rest of the
  // binding equals that of CreateMgr.
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TTABCLASSCONSMGR>(prOwner, w);
}

bool TOKA_BASE_TTABCLASSCONSMGR::Inicializa() {
  TOKA_BASE_TTABCLASSCONS::Inicializa();
  return true;
}

std::string TOKA_BASE_TTABCLASSCONSMGR::GetSQLConsulta() {
  return "Select BDCODCONS, BDCODEXP, BDDESCRICAO from OKA_BASE_TTABCLASSCONS";
}

}  // namespace escrita
