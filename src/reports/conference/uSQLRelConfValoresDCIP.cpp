#include "reports/conference/uSQLRelConfValoresDCIP.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TSQLRelConfValoresDCIP::TSQLRelConfValoresDCIP(TComponent* prOwner)
    : TSQLRelConfValores(prOwner), FOwnerDCIP(prOwner) {}

TSQLRelConfValoresDCIP::~TSQLRelConfValoresDCIP() {
  FOwnerDCIP = nullptr;
  delete FDAODados;
}

// The company condition is asked of the company edit for the column of each statement.
std::string TSQLRelConfValoresDCIP::GetSQLEntrada() const {
  const std::string c = GetWhereEmpresa("EN.");
  const std::string wEnt =
      "select EN.BDCODEMP, EN.BDCHAVE, EN.BDMODELO, EN.BDSERIE, EN.BDNUMDOCINI, EN.BDCHAVENFE, EN.BDREFLAN, "
      "EN.BDDATAEMISSAO, EN.BDDATAENTRADAENT, EN.BDVALORNOTA, EN.BDCODTER from OKA_EMP_TMOVENT EN where "
      "EN.BDDATAENTRADAENT " + GetDataStr() + (c.empty() ? std::string() : " and " + c);
  const std::string wE = "select ENT.*, DCIP.BDBASECRED, DCIP.BDVALORCRED, DCIP.BDCODTPCREDPRE from (" + wEnt +
                         ") ENT left outer join OKA_EMP_TMOVENTDCIP DCIP on (DCIP.BDCODEMP = ENT.BDCODEMP and "
                         "DCIP.BDCHAVE = ENT.BDCHAVE) where DCIP.BDBASECRED > 0";
  return "select E.BDCODEMP, E.BDCHAVE, E.BDMODELO, E.BDSERIE, E.BDNUMDOCINI, E.BDCHAVENFE, E.BDREFLAN, "
         "E.BDDATAEMISSAO, E.BDVALORNOTA, TER.BDIETER, E.BDBASECRED, E.BDVALORCRED, E.BDCODTPCREDPRE from (" + wE +
         ") E left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = E.BDCODTER) ";
}

std::string TSQLRelConfValoresDCIP::GetSQLOcorrencias() const {
  const bool wNovaPagina = FImpNovaPagOcorrencia && FImpNovaPagOcorrencia->Checked();
  std::string w =
      "select oco.BDCODEMP, oco.BDCODTIPODISC, oco.BDCODTIPCRED, oco.BDVLRCREDDCIP, oco.BDNUMDCIP, oco.BDREFDCIP, "
      "disc.BDDESCTIPODISC, oco.BDCHAVEDCIP, CAST((substring(oco.BDREFDCIP from 5 for 2)||'/'||substring(oco.BDREFDCIP "
      "from 1 for 4)) as Varchar(7)) as BDREFERENCIA, cast('" + std::string(wNovaPagina ? "TRUE" : "FALSE") +
      "' as varchar(5)) as BDIMPNOVAPAGOCO from OKA_EMP_TMOV_OCORR_DCIP oco left outer join TTIPO_DISCRIMINACAO disc on "
      "(disc.BDCODTIPODISC = oco.BDCODTIPODISC) ";
  const int wTipo = FTipoDisc ? FTipoDisc->ItemIndex() : 0;
  std::string wOnde;
  if (wTipo > 0) wOnde = "oco.BDCODTIPODISC = " + std::to_string(wTipo);
  wOnde += std::string(wOnde.empty() ? "" : " and ") + "oco.BDREFDCIP >= " + std::to_string(FDataIni->GetData_AnoMesBD()) +
           " and oco.BDREFDCIP <= " + std::to_string(FDataFim->GetData_AnoMesBD());
  const std::string c = GetWhereEmpresa("oco.");
  if (!c.empty()) wOnde += " and " + c;
  return w + " where " + wOnde + " order by oco.BDCODEMP, oco.BDCODTIPODISC, oco.BDCODTIPCRED";
}

void TSQLRelConfValoresDCIP::Execute() {
  TSQLRelConfValores::Execute();
  delete FDAODados;
  FDAODados = TSQLMGR::CreateMgr(FOwnerDCIP);
  FDAODados->SetCompentencia(FDataIni->GetData_AnoMesBD());
  const bool wEntradas = !FModelo || FModelo->ItemIndex() == 0;
  if (wEntradas) {
    FDAODados->CommandText(GetSQLEntrada());
    FDAODados->SetIndexFieldNamesProperty("BDCODEMP;BDDATAEMISSAO;BDIETER");
  } else {
    FDAODados->CommandText(GetSQLOcorrencias());
    FDAODados->SetIndexFieldNamesProperty("BDCODEMP;BDREFDCIP;BDCODTIPODISC;BDCODTIPCRED;BDNUMDCIP");
  }
}

}  // namespace escrita
