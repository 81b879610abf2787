#include "assessment/adjustments/uTOL_OKA_EMP_TMOVVALAGRE1400DBMGR.h"

#include <vector>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTOL_OKA_EMP_TMOVVALAGRE1400DBMGR_ {

// The sums of one kind of adjustment rows (header, observations, adjustments) of the company and
// month, per company, participant's municipality and 1400 item.
std::string Parte(int prCodEmp, int prReferencia, TTextoSQL::TTrecho prCabecalho, TTextoSQL::TTrecho prObservacoes,
                  TTextoSQL::TTrecho prAjustes) {
  TTextoSQL w("select M.BDCODEMP, T.BDCODCID, sum(A.BDVLRICMS) as BDVALOR, A.BDORDEMITEM1400 from ");
  w << prCabecalho << " M join " << prObservacoes
    << " O on (O.BDCODEMP = M.BDCODEMP and O.BDCHAVE = M.BDCHAVE) join " << prAjustes
    << " A on (A.BDCODEMP = O.BDCODEMP and A.BDCHAVE = O.BDCHAVE and A.BDORDEMOBS = O.BDORDEMOBS) "
       "join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) join TCIDADE CT on (CT.BDCODCID = T.BDCODCID) "
       "where M.BDCODEMP = "
    << prCodEmp << " and M.BDREFLAN = " << prReferencia << " and ";
  TTextoSQL c(" and (select first 1 J.BDCODAJUPAD from OKA_BASE_TTABCODAJU J where J.BDCODAJU = A.BDCODAJU) = "
              "'SC90000003' and CT.BDCODUF = (select first 1 coalesce(CE.BDCODUF, E.BDCODUF) from VW_TEMPRESAS_REF E "
              "left join TCIDADE CE on (CE.BDCODCID = E.BDCODCID) where E.BDCODEMP = M.BDCODEMP) "
              "and A.BDVLRICMS > 0 and A.BDORDEMITEM1400 is not null "
              "group by M.BDCODEMP, T.BDCODCID, A.BDORDEMITEM1400");
  return w.Texto() + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("M") + c.Texto();
}

}  // namespace uTOL_OKA_EMP_TMOVVALAGRE1400DBMGR_

using namespace uTOL_OKA_EMP_TMOVVALAGRE1400DBMGR_;

TTOL_OKA_EMP_TMOVVALAGRE1400MGR* TTOL_OKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVVALAGRE1400MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TMOVVALAGRE1400", prCad));
}

TTOL_OKA_EMP_TMOVVALAGRE1400MGR* TTOL_OKA_EMP_TMOVVALAGRE1400MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVVALAGRE1400MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TMOVVALAGRE1400", prCad, true));
}

bool TTOL_OKA_EMP_TMOVVALAGRE1400MGR::Inicializa() { return TTOL_OKA_EMP_TMOVVALAGRE1400::Inicializa(); }

void TTOL_OKA_EMP_TMOVVALAGRE1400MGR::GetDadosC197D197(int prCodEmp, int prReferencia) {
  const std::string wPartes = Parte(prCodEmp, prReferencia, "OKA_EMP_TMOVSAI", "OKA_EMP_TC195SAI", "OKA_EMP_TC197SAI") +
                              " union all " +
                              Parte(prCodEmp, prReferencia, "OKA_EMP_TMOVSAI", "OKA_EMP_TD195SAI", "OKA_EMP_TD197SAI") +
                              " union all " +
                              Parte(prCodEmp, prReferencia, "OKA_EMP_TMOVENT", "OKA_EMP_TC195ENT", "OKA_EMP_TC197ENT") +
                              " union all " +
                              Parte(prCodEmp, prReferencia, "OKA_EMP_TMOVENT", "OKA_EMP_TD195ENT", "OKA_EMP_TD197ENT");
  CommandText("select X.BDCODEMP, X.BDCODCID, cast(sum(X.BDVALOR) as numeric(18, 4)) as BDVALOR, X.BDORDEMITEM1400 "
              "from (" +
                  wPartes +
                  ") X group by X.BDCODEMP, X.BDCODCID, X.BDORDEMITEM1400 "
                  "order by X.BDCODEMP, X.BDCODCID, X.BDORDEMITEM1400",
              eaOpen);
}

bool TTOL_OKA_EMP_TMOVVALAGRE1400MGR::ExecutaInsertsLancamentos1400(int prCodEmp, const std::string& prReferencia,
                                                                    int prCodPeriodo) {
  const int wRef = StrToIntDef(Trim(prReferencia), 0);
  GetDadosC197D197(prCodEmp, wRef);
  TYKMetodosClient wServidor(&Conexao());
  std::vector<std::string> wScript;
  for (First(); !Eof(); Next()) {
    const int wEmp = FieldByName("BDCODEMP").AsInteger();
    const int wChave = wServidor.getChaveMovValAgre1400(wEmp);
    TTextoSQL i("insert into OKA_EMP_TMOVVALAGRE1400 (BDCODEMP, BDCHAVE, BDCODCID, BDORDEMITEM1400, BDREFLAN, BDVALOR, "
                "BDCODTIPO) values (");
    i << wEmp << ", " << wChave << ", " << FieldByName("BDCODCID").AsInteger() << ", "
      << FieldByName("BDORDEMITEM1400").AsInteger() << ", " << wRef << ", " << FieldByName("BDVALOR").AsCurrency()
      << ", 141)";
    wScript.push_back(i.Texto());
    TTextoSQL l("insert into TOL_OKA_EMP_TMOVVALAGRE1400 (BDCODEMP, BDCHAVE1400, BDCODPERIODO, BDREFERENCIA) values (");
    l << wEmp << ", " << wChave << ", " << prCodPeriodo << ", " << wRef << ")";
    wScript.push_back(l.Texto());
  }
  if (wScript.empty()) return true;
  return Executa_ScriptGravacao(wScript);
}

}  // namespace escrita
