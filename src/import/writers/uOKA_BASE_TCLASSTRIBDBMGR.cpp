#include "import/writers/uOKA_BASE_TCLASSTRIBDBMGR.h"

#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TCLASSTRIBMGR* TOKA_BASE_TCLASSTRIBMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCLASSTRIBMGR>(prOwner, LigacaoTabela("OKA_BASE_TCLASSTRIB", prCad));
}

void TOKA_BASE_TCLASSTRIBMGR::GetConsulta() {
  CommandText("SELECT BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS FROM OKA_BASE_TCLASSTRIB");
}

TOKA_BASE_TCLASSTRIB_ISMGR* TOKA_BASE_TCLASSTRIB_ISMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCLASSTRIB_ISMGR>(prOwner, LigacaoTabela("OKA_BASE_TCLASSTRIB_IS", prCad));
}

bool TOKA_BASE_TCLASSTRIB_ISMGR::Inicializa() {
  TDAOFactory::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_BASE_TCLASSTRIB_ISMGR::GetConsulta() {
  CommandText("SELECT BDCCLASSTRIB, BDCODCCLASSTRIB, BDCODCST_IS FROM OKA_BASE_TCLASSTRIB_IS");
}

bool TOKA_BASE_TCLASSTRIB_ISMGR::AplicaClasse(const std::string& prClasse, TDAOFactory& prLinha) {
  if (Trim(prClasse).empty() || !SearchKey("BDCCLASSTRIB", {Variant(prClasse)})) return false;
  prLinha.FieldByName("BDIS_CODCCLASSTRIB").SetAsString(FieldByName("BDCODCCLASSTRIB").AsString());
  // The IS CST is kept on the line as its number.
  const std::string wCST = Trim(FieldByName("BDCODCST_IS").AsString());
  if (wCST.empty())
    prLinha.FieldByName("BDIS_CST").Clear();
  else
    prLinha.FieldByName("BDIS_CST").SetAsInteger(StrToIntDef(wCST, 0));
  return true;
}

}  // namespace escrita
