/*
 * Queries the DACON quadros by configuration, where a null BDCODCONFDACON marks a quadro shared by
 * all configurations. The list and the single-quadro query accept shared rows as well as those of
 * the configuration given. The search filter and the classification check compare by equality,
 * which a null does not meet, so they see only the configuration's own rows.
 */
#include "assessment/config/uOKA_BASE_TCONFDACONQ.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TCONFDACONQMGR* TOKA_BASE_TCONFDACONQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDACONQMGR>(prOwner, LigacaoTabela("OKA_BASE_TCONFDACONQ", prCad));
}

bool TOKA_BASE_TCONFDACONQMGR::Inicializa() {
  TOKA_BASE_TCONFDACONQ::Inicializa();
  return true;
}

std::string TOKA_BASE_TCONFDACONQMGR::GetCodConfSearch(int prCodConf) {
  // The text starts with AND, so it must follow an existing where.
  return " AND (BDCODCONFDACON = " + std::to_string(prCodConf) + ")";
}

void TOKA_BASE_TCONFDACONQMGR::getConsultaConfDACONQ(int prConf, bool pr1424) {
  TTextoSQL w(
      "select Q.*, T.bddescconftipo from OKA_BASE_TCONFDACONQ Q left join OKA_BASE_TCONFFEFTIPOQUADRO T on "
      "(T.BDCODTIPO = Q.BDCODTIPO) where (Q.BDCODCONFDACON is null or Q.BDCODCONFDACON = ");
  w << prConf << ")";
  // The parentheses around the configuration test above make this filter reach shared quadros too;
  // without them AND would bind first and shared quadros of other types would pass.
  if (pr1424) w << " and Q.BDCODTIPO in (36, 55, 20, 39)";
  w << " order by Q.BDCLASSIFICACAO";
  CommandText(w.Texto());
}

void TOKA_BASE_TCONFDACONQMGR::GetSelect_Edit(int prConf, int prCodigo) {
  TTextoSQL w(
      "select QDACON.* from OKA_BASE_TCONFDACONQ QDACON where (QDACON.BDCODCONFDACON is null or "
      "QDACON.BDCODCONFDACON = ");
  w << prConf << ") and QDACON.BDCODQDACON = " << prCodigo;
  CommandText(w.Texto());
}

void TOKA_BASE_TCONFDACONQMGR::GetConsultaEdit_classificacao(const std::string& prClassAnt,
                                                             const std::string& prClassAtu, int prConf) {
  // The third argument is a configuration here, while the base method takes a quadro code in that
  // position; a call through a base pointer must pass the configuration.
  GetConsultaEdit_classificacao(prClassAnt, prClassAtu, prConf, 0);
}

void TOKA_BASE_TCONFDACONQMGR::GetConsultaEdit_classificacao(const std::string& prClassAnt,
                                                             const std::string& prClassAtu, int prConf, int prCodigo) {
  TTextoSQL w("select BDCLASSIFICACAO from OKA_BASE_TCONFDACONQ where BDCODCONFDACON = ");
  w << prConf << " and BDCODQDACON <> " << prCodigo << " and (BDCLASSIFICACAO = ";
  w.Literal(prClassAnt);
  w << " or BDCLASSIFICACAO = ";
  w.Literal(prClassAtu);
  w << ")";
  CommandText(w.Texto());
}

}  // namespace escrita
