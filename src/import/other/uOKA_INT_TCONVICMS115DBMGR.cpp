#include "import/other/uOKA_INT_TCONVICMS115DBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_INT_TCONVICMS115MGR* TOKA_INT_TCONVICMS115MGR::CreateMgr(TComponent* prOwner, bool prCadastro) {
  return CriaMgrTabela<TOKA_INT_TCONVICMS115MGR>(
      prOwner, LigacaoTabela("OKA_INT_TCONVICMS115", prCadastro, false, false, "", "tbOKA_INT_TCONVICMS115"));
}

void TOKA_INT_TCONVICMS115MGR::GetConsulta(int prCodEmp) {
  TTextoSQL w("        SELECT ICMS.* FROM OKA_INT_TCONVICMS115 ICMS ");
  if (prCodEmp > 0) w << " WHERE ICMS.BDCODEMP = " << prCodEmp;
  CommandText(w.Texto());
}

}  // namespace escrita
