/*
 * Binds a manager to the document situations and looks up their descriptions by code.
 */
#include "core/uOKA_BASE_TTABSITNFDBMGR.h"

namespace escrita {

TOKA_BASE_TTABSITNFMGR* TOKA_BASE_TTABSITNFMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABSITNFMGR>(prOwner, LigacaoTabela("OKA_BASE_TTABSITNF", prCad, false, false, "", "TBOKA_BASE_TTABSITNF"));
}

bool TOKA_BASE_TTABSITNFMGR::Inicializa() {
  TOKA_BASE_TTABSITNF::Inicializa();
  return true;
}

std::string TOKA_BASE_TTABSITNFMGR::GetDescricaoSituacao(int prCODSITNF) {
  // The description is read from the row the search found, so the field is touched only after a
  // successful search.
  if (SearchKey("bdCODSITNF", {Variant(prCODSITNF)})) return FieldByName("bdDESCSITNF").AsString();
  return std::string();
}

}  // namespace escrita
