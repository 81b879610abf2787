/*
 * Selects sub-assessment codes, either straight from table 4.7.1 or narrowed to those a company
 * uses in its three configuration tables.
 */
#include "core/uOKA_BASE_TTAB_4_7_1DBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TTAB_4_7_1MGR* TOKA_BASE_TTAB_4_7_1MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTAB_4_7_1MGR>(prOwner, LigacaoTabela("OKA_BASE_TTAB_4_7_1", prCad, false, false, "", "tbOKA_BASE_TTAB_4_7_1"));
}

bool TOKA_BASE_TTAB_4_7_1MGR::Inicializa() {
  TOKA_BASE_TTAB_4_7_1::Inicializa();
  return true;
}

void TOKA_BASE_TTAB_4_7_1MGR::GetConsulta(bool prTrazerCod2) {
  std::string w = "Select * from OKA_BASE_TTAB_4_7_1 ";
  // In SQL this condition also drops rows whose code is null, not just code 2.
  if (!prTrazerCod2) w += "where BDCODSUBAPURACAO <> 2";
  CommandText(w);
}

void TOKA_BASE_TTAB_4_7_1MGR::GetConsultaConfReg(int prCodEmp, int prCodSubApu) {
  // Leaves before CommandText, so whatever selection the manager held earlier stays in place.
  if (prCodEmp == 0) return;
  TTextoSQL w(" SELECT * FROM ( ");
  const TTextoSQL cTabelas[] = {TTextoSQL("OKA_INT_TSPEDICMSCONF1960"), TTextoSQL("OKA_INT_TSPEDICMSCONF1970"),
                                TTextoSQL("OKA_INT_TSPEDICMSCONF1980")};
  bool wPrimeira = true;
  for (const TTextoSQL& t : cTabelas) {
    if (!wPrimeira) w << " UNION ALL ";
    wPrimeira = false;
    // The inner grouping folds repeats within one configuration table, the outer one repeats
    // between tables. Code 3 configured twice in 1960 and once in 1970 leaves one row from each
    // branch, and UNION ALL keeps both until the final GROUP BY makes them one.
    w << "SELECT TAB.BDCODSUBAPURACAO, TAB.BDDESCRICAO, TAB.BDDTINI, TAB.BDDTFIM FROM OKA_BASE_TTAB_4_7_1 TAB "
      << "INNER JOIN " << t << " CONF ON (CONF.BDCODEMP = " << prCodEmp
      << " AND CONF.BDCODSUBAPU = TAB.BDCODSUBAPURACAO) "
      << "GROUP BY TAB.BDCODSUBAPURACAO, TAB.BDDESCRICAO, TAB.BDDTINI, TAB.BDDTFIM";
  }
  w << " ) TAB ";
  if (prCodSubApu > 0) w << "where BDCODSUBAPURACAO = " << prCodSubApu;
  w << " GROUP BY TAB.BDCODSUBAPURACAO, TAB.BDDESCRICAO, TAB.BDDTINI, TAB.BDDTFIM ";
  CommandText(w.Texto());
}

}  // namespace escrita
