#include "redz/uRateioVarCFOPRedZ.h"

#include <algorithm>

#include "platform/rtl/DateTime.h"

namespace escrita {

TRateioVarCFOPRedZMGR* TRateioVarCFOPRedZMGR::CreateMgr(TComponent* prOwner,
                                                                          TConexaoBanco& prConexao, bool /*prCad*/,
                                                                          bool /*prFlag*/) {
  return new TRateioVarCFOPRedZMGR(prOwner, prConexao);
}

std::vector<std::string> TRateioVarCFOPRedZMGR::GetSQLDeletaTolOnline(int prCodEmp, int prChave) const {
  const std::string e = std::to_string(prCodEmp);
  const std::string k = std::to_string(prChave);
  return {"DELETE FROM TOL_OKA_EMP_TMOVRATREDZVARCFOP WHERE bdCODEMP = " + e + " AND BDCHAVELAN = " + k + ";",
          "DELETE FROM TOL_OKA_EMP_TREDZVARCFOP WHERE bdCODEMP = " + e + " AND bdCHAVECFOP = " + k + ";"};
}

std::vector<std::string> TRateioVarCFOPRedZMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                                        TDateTime prDataFinal,
                                                                                        int /*prPlanoNovo*/,
                                                                                        int prEmpresa) const {
  std::string w = " delete from TOL_OKA_EMP_TMOVRATREDZVARCFOP tol where exists (select redz.bdcodemp from "
                  "oka_emp_tredz redz where (redz.bdcodemp = " +
                  std::to_string(prEmpresa) + ") AND redz.bddataredz >= '" +
                  FormatDateTime("mm/dd/yyyy", prDataInicial) + "'";
  if (prDataFinal.Value > 0) w += " AND redz.bddataredz <= '" + FormatDateTime("mm/dd/yyyy", prDataFinal) + "'";
  w += " and redz.bdcodemp = tol.bdcodemp and redz.bdchave = tol.bdchavelan) ";
  return {w};
}

bool TRateioVarCFOPRedZMGR::LinhaExcluida(int prCodEmp, int prChave, int prOrdem) const {
  return std::any_of(FLinhasExcluidas.begin(), FLinhasExcluidas.end(), [&](const TOKA_EMP_TMOVRATPADRAO& l) {
    return l.BDCODEMP == prCodEmp && l.BDCHAVE == prChave && l.BDORDEM == prOrdem;
  });
}

bool TRateioVarCFOPRedZMGR::TemLinha(int prCodEmp, int prChave, int prOrdem) const {
  return std::any_of(FLinhas.begin(), FLinhas.end(), [&](const TOKA_EMP_TMOVRATPADRAO& l) {
    return l.BDCODEMP == prCodEmp && l.BDCHAVE == prChave && l.BDORDEM == prOrdem;
  });
}

}  // namespace escrita
