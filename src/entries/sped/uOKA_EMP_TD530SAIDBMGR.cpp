#include "entries/sped/uOKA_EMP_TD530SAIDBMGR.h"

#include "entries/sped/CopiaSessaoSaidas.h"
#include "entries/sped/DecisaoSaidaSessao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TD530SAIDBMGR_ {

// Every column of the table but the key.
const std::vector<std::string> cColunasD530 = {"BDCODTIPOSER", "BDDATAINISER", "BDDATAFIMSER", "BDPERIODOSER",
                                    "BDCODAREATER", "BDINDTER",     "BDCODCTA"};

}  // namespace uOKA_EMP_TD530SAIDBMGR_

TOKA_EMP_TD530SAIMGR* TOKA_EMP_TD530SAIMGR::CreateMgr(TComponent* prOwner, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TD530SAIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TD530SAI", true, prIntegracao, wHuge, prIntegracao ? "" : "BDORDEMTF",
                             "tbOKA_EMP_TD530SAI"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCD530");
  if (prIntegracao && !wHuge)
    w->CommandText("select OKA_EMP_TD530SAI.*, CAST(NULL AS INTEGER) bdCODEXPSER, "
                   "CAST(NULL AS VARCHAR(255)) BDDESCTIPOSER from OKA_EMP_TD530SAI where bdCODEMP is null");
  return w;
}

bool TOKA_EMP_TD530SAIMGR::Inicializa() { return TOKA_EMP_TD530SAI::Inicializa(); }

void TOKA_EMP_TD530SAIMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoTerminalFaturado", prSender, {TObjetoTela(this)});
}

bool TOKA_EMP_TD530SAIMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TD530SAI::GravaTemporarioNaBase();
  CommitRetanning();
  // A terminal is copied only under its D500 row, already in the table.
  const std::string wSQL = MergeSessaoSaidas(
      "OKA_EMP_TD530SAI", GetTableName(), GetSessaoImp(), {"BDORDEMTF"}, uOKA_EMP_TD530SAIDBMGR_::cColunasD530, "",
      " AND EXISTS (SELECT 1 FROM OKA_EMP_TD500SAI M WHERE M.BDCODEMP = D.BDCODEMP AND M.BDCHAVE = D.BDEDITCHAVE) AND " +
          SaidaCopiadaNaSessao("D").Texto());
  return Executa_ScriptGravacao({wSQL}, "os terminais faturados (D530) das saídas importadas");
}

std::string TOKA_EMP_TD530SAIMGR::GetDeleteHugeFileForTpIntegracao() {
  return "DELETE FROM " + GetTableName() + " T WHERE T.BDSESSAO = " + IntToStr(GetSessaoImp()) +
         " AND NOT " + SaidaMantidaNaSessao("T").Texto() +
         " AND (EXISTS (SELECT 1 FROM OKA_EMP_TD500SAI M WHERE M.BDCODEMP = T.BDCODEMP AND M.BDCHAVE = T.BDEDITCHAVE) "
         "OR NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = T.BDCODEMP AND S.BDCHAVE = T.BDEDITCHAVE))";
}

}  // namespace escrita
