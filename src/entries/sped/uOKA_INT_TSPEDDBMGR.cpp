#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_INT_TSPEDICMSMGR* TOKA_INT_TSPEDICMSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TSPEDICMSMGR>(
      prOwner, LigacaoTabela("OKA_INT_TSPEDICMS", prCad, false, false, "", "tbOKA_INT_TSPEDICMS"));
}

TOKA_INT_TSPED_PIS_COFINSMGR* TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TSPED_PIS_COFINSMGR>(
      prOwner, LigacaoTabela("OKA_INT_TSPED_PIS_COFINS", prCad, false, false, "", "tbOKA_INT_TSPED_PIS_COFINS"));
}

bool TOKA_INT_TSPED_PIS_COFINSMGR::GetDadosExportacao(int prCodEmp, int prReferencia) {
  SetCompentencia(prReferencia);
  TTextoSQL w("SELECT REF.* FROM VW_INT_SPEDPISCOFINS_REF REF WHERE REF.BDCODEMP = ");
  w << prCodEmp;
  CommandText(w.Texto());
  return !IsEmpty();
}

}  // namespace escrita
