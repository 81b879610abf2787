/*
 * Lists the links between document models and species, and finds the species for a model given as
 * text.
 */
#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"

#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"

namespace escrita {

TOKA_BASE_TVINCMODESPMGR* TOKA_BASE_TVINCMODESPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TVINCMODESPMGR>(prOwner, LigacaoTabela("OKA_BASE_TVINCMODESP", prCad, false, false, "", "TBOKA_BASE_TVINCMODESP"));
}

bool TOKA_BASE_TVINCMODESPMGR::Inicializa() {
  TOKA_BASE_TVINCMODESP::Inicializa();
  return true;
}

void TOKA_BASE_TVINCMODESPMGR::GetConsulta() {
  // The inner join leaves out a link whose model is missing from OKA_BASE_TTABMODELOLAN.
  CommandText(std::string("select vinc.BDMODELO, mod.BDMODELOSTR, vinc.BDESPECIE ") + "from " + "OKA_BASE_TVINCMODESP" +
              " vinc " + "inner join " + "OKA_BASE_TTABMODELOLAN" + " mod on (mod.BDMODELO = vinc.BDMODELO) ");
}

std::string TOKA_BASE_TVINCMODESPMGR::GetEspecieModelo(const std::string& prModeloStr) {
  int wModelo = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(prModeloStr);
  // BDESPECIE is read only after a successful search, from the row found; if several links share
  // the model, one species is returned.
  if (SearchKey("BDMODELO", {Variant(wModelo)})) return FieldByName("BDESPECIE").AsString();
  return std::string();
}

}  // namespace escrita
