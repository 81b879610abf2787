/*
 * Binds the C500 manager to OKA_EMP_TC500SAI and carries the rows of a bulk import from the
 * session table to the final one. CreateMgr fixes the mode: ordinary table, empty structure for an
 * import, or staged session table. In staged mode GravaTemporarioNaBase merges the accepted rows,
 * and GetDeleteHugeFileForTpIntegracao supplies the statement that clears the session's rows
 * afterwards. Both select rows by the session number, so it must be the same for the two steps.
 */
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"

#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "entries/sped/CopiaSessaoSaidas.h"
#include "entries/sped/DecisaoSaidaSessao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TC500ENTDBMGR_ {
// Defined in the incoming manager's source and declared again here; namespace and signature must
// match that definition, or the program does not link.
std::string ColunasRevisaoC500(const std::string& prTabela, bool prSaida);
}

namespace uOKA_EMP_TC500SAIDBMGR_ {

// Every column of the table but the key: what a staged row holds reaches the table whole.
const std::vector<std::string> cColunasC500 = {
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
  // Staging needs both flags: prHugeFileForTpIntegracao without prIntegracao still gives the
  // ordinary table.
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TC500SAIDBMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TC500SAI", prCad, prIntegracao, wHuge, "", "tbOKA_EMP_TC500SAI"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC500");
  // Skipped in staged mode, since this select names the final table and would take the dataset off
  // the session table.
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
  // Sends the rows still held in the current packet to the session table; the merge below reads
  // that table in SQL and would miss them otherwise.
  CommitRetanning();
  // The exit must exist and be copied by this commit; a stored row of the exit is replaced.
  const std::string wSQL = MergeSessaoSaidas(
      "OKA_EMP_TC500SAI", GetTableName(), GetSessaoImp(), {}, uOKA_EMP_TC500SAIDBMGR_::cColunasC500,
      "JOIN OKA_EMP_TMOVSAI S ON (S.BDCODEMP = D.BDCODEMP AND S.BDCHAVE = D.BDEDITCHAVE)",
      " AND " + SaidaCopiadaNaSessao("D").Texto());
  return Executa_ScriptGravacao({wSQL}, "os dados do C500 das saídas importadas");
}

std::string TOKA_EMP_TC500SAIDBMGR::GetDeleteHugeFileForTpIntegracao() {
  // Rows of an exit that is kept for the session stay staged with it. For session 7 the text
  // begins "DELETE FROM <session table> T WHERE T.BDSESSAO = 7 AND NOT".
  return "DELETE FROM " + GetTableName() + " T WHERE T.BDSESSAO = " + IntToStr(GetSessaoImp()) +
         " AND NOT " + SaidaMantidaNaSessao("T").Texto();
}

}  // namespace escrita
