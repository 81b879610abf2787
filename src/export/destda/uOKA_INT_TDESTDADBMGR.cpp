#include "export/destda/uOKA_INT_TDESTDADBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::destda {

TOKA_INT_TDESTDAMGR* TOKA_INT_TDESTDAMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TDESTDAMGR>(prOwner,
                                            LigacaoTabela("OKA_INT_TDESTDA", prCad, false, false, "", "tbOKA_INT_TDESTDA"));
}

void TOKA_INT_TDESTDAMGR::getConsulta(int prCodEmp) {
  TTextoSQL w("select IntDeSTDA.* from ");
  w.Identificador(GetTableName()) << " IntDeSTDA ";
  if (prCodEmp != 0) w << " where bdcodemp = " << prCodEmp;
  CommandText(w.Texto());
}

bool TOKA_INT_TDESTDAMGR::existeConfiguracao(int prCodEmp, TDateTime prReferencia) {
  SetCompentencia(DateToRef(prReferencia));
  TTextoSQL w("select * from VW_INT_DESTDA_REF where bdcodemp = ");
  w << prCodEmp;
  CommandText(w.Texto());
  return !IsEmpty();
}

}  // namespace escrita::destda
