#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"

#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TC500ENTDBMGR_ {
std::string ColunasRevisaoC500(const std::string& prTabela, bool prSaida);
}

namespace uOKA_EMP_TC500SAIDBMGR_ {

// Every column of the table but the key: what a staged row holds reaches the table whole.
const char* const cColunasC500[] = {
    "BDCODTENSAO",    "BDORDEMINFCOM",    "BDORDEMCONS",      "BDTIPOLIGACAO", "BDVLRCONSFOR",   "BDVLRCOBTER",
    "BDVLRDESPACE",   "BDVLRPIS",         "BDVLRCOFINS",      "BDCODCSTPIS",   "BDVL_BC_PIS",    "BDALIQ_PIS",
    "BDVL_PIS",       "BDCODCSTCOF",      "BDVL_BC_COF",      "BDALIQ_COF",    "BDVL_COF",       "BDCODNATBC",
    "BDCODNATREC",    "BDIDCONSASSI",     "BDNUMCONTACONS",   "BDCODTIPOCLI",  "BDCODSUBCLAENE", "BDNRFATCOMER",
    "BDDATALEITURAANT", "BDDATALEITURAATU", "BDCODINDDEST",   "BDCODCIDDEST",  "BDCODFINDOCE",   "BDMODELO",
    "BDDEDUCOES",     "BDENERGIAINJETADA", "BDCHAVENFE",      "BDNUMDOC",      "BDSERIE",        "BDPERIODO",
    "BDVL_FCP_OP",    "BDVL_FCP_ST",      "BDCODTPLA",        "BDCODPLAPADRAO", "BDCHAVESPED"};

}  // namespace uOKA_EMP_TC500SAIDBMGR_

TOKA_EMP_TC500SAIDBMGR* TOKA_EMP_TC500SAIDBMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                          bool prHugeFileForTpIntegracao, bool prIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TC500SAIDBMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TC500SAI", prCad, prIntegracao, wHuge, "", "tbOKA_EMP_TC500SAI"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC500");
  if (prIntegracao && !wHuge) w->CommandText(uOKA_EMP_TC500ENTDBMGR_::ColunasRevisaoC500("OKA_EMP_TC500SAI", true));
  return w;
}

TOKA_EMP_TC500SAIDBMGR::~TOKA_EMP_TC500SAIDBMGR() { FDAONatRecExistentes = nullptr; }

bool TOKA_EMP_TC500SAIDBMGR::Inicializa() {
  TOKA_EMP_TC500MGR::Inicializa();
  FDAONatRecExistentes = nullptr;
  return true;
}

void TOKA_EMP_TC500SAIDBMGR::SetDaosExistentes() {
  TOKA_EMP_TC500MGR::SetDaosExistentes();
  FDAONatRecExistentes = TOKA_BASE_TTAB_NATRECMGR::GetDAONatRec(Owner(), GetObjListaDaoConsulta());
}

bool TOKA_EMP_TC500SAIDBMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TC500MGR::GravaTemporarioNaBase();
  CommitRetanning();
  std::string wColunas, wOrigem, wAtualiza, wValores;
  for (const char* c : uOKA_EMP_TC500SAIDBMGR_::cColunasC500) {
    const std::string n = c;
    wColunas += ", " + n;
    wOrigem += ", C." + n;
    wAtualiza += std::string(wAtualiza.empty() ? "" : ", ") + "T." + n + " = N." + n;
    wValores += ", N." + n;
  }
  // The exit must exist and have no finding of the session; a stored row of the exit is replaced.
  const std::string wSQL =
      "MERGE INTO OKA_EMP_TC500SAI T USING (SELECT C.BDCODEMP, C.BDEDITCHAVE AS BDCHAVE" + wOrigem + " FROM " +
      GetTableName() + " C JOIN OKA_EMP_TMOVSAI S ON (S.BDCODEMP = C.BDCODEMP AND S.BDCHAVE = C.BDEDITCHAVE) "
      "WHERE C.BDSESSAO = " + IntToStr(GetSessaoImp()) +
      " AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TMOVSAI M WHERE M.BDSESSAO = C.BDSESSAO AND M.BDCHAVE = C.BDCHAVE "
      "AND M.BDCODEMP = C.BDCODEMP)) N ON (T.BDCODEMP = N.BDCODEMP AND T.BDCHAVE = N.BDCHAVE) "
      "WHEN MATCHED THEN UPDATE SET " + wAtualiza +
      " WHEN NOT MATCHED THEN INSERT (BDCODEMP, BDCHAVE" + wColunas + ") VALUES (N.BDCODEMP, N.BDCHAVE" + wValores + ")";
  const std::string wErro = Executa_Script({wSQL});
  if (!wErro.empty()) {
    DlgErroOk("Falha ao gravar os dados do C500 das saídas importadas: " + wErro);
    return false;
  }
  return true;
}

std::string TOKA_EMP_TC500SAIDBMGR::GetDeleteHugeFileForTpIntegracao() {
  return "DELETE FROM " + GetTableName() + " T WHERE T.BDSESSAO = " + IntToStr(GetSessaoImp()) +
         " AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TMOVSAI S WHERE S.BDCODEMP = T.BDCODEMP AND S.BDCHAVE = T.BDCHAVE "
         "AND S.BDSESSAO = T.BDSESSAO)";
}

}  // namespace escrita
