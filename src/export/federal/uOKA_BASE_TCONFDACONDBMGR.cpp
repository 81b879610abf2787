#include "export/federal/uOKA_BASE_TCONFDACONDBMGR.h"

namespace escrita {

TOKA_BASE_TCONFDACONMGR* TOKA_BASE_TCONFDACONMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TCONFDACON", prCad, false, false, "", "tbOKA_BASE_TCONFDACON");
  w.DataModule = prCad ? "dmKVT" : "dmKVTConsulta";
  return CriaMgrTabela<TOKA_BASE_TCONFDACONMGR>(prOwner, w);
}

void TOKA_BASE_TCONFDACONMGR::getSelect_Edit(int prValor) {
  TTextoSQL w("select * from OKA_BASE_TCONFDACON where BDCODCONFDACON = ");
  w << prValor;
  CommandText(w.Texto());
}

TOKA_BASE_TCONFDACONF1424MGR* TOKA_BASE_TCONFDACONF1424MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDACONF1424MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFDACONQ", prCad, false, false, "", "tbOKA_BASE_TCONFDACONQ"));
}

void TOKA_BASE_TCONFDACONF1424MGR::GetSelect_Edit(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select q.*, t.BDDESCCONFTIPO from OKA_BASE_TCONFDACONQ q left outer join OKA_BASE_TCONFFEFTIPOQUADRO t "
      "on (t.BDCODTIPO = q.BDCODTIPO) where q.BDCODTIPO in (36, 55, 20, 39)");
  if (!prWhere.Vazio()) w << " and " << prWhere;
  w << " order by q.BDCLASSIFICACAO";
  CommandText(w.Texto());
}

}  // namespace escrita
