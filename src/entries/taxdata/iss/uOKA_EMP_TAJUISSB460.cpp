/*
 * Binds a company's B460 deductions and Sefin Net adjustments to their tables and opens the
 * datasets that list them. Each CreateMgr builds a manager through CriaMgrTabela, and each
 * GetConsulta then replaces that manager's dataset with a joined, readable listing. For imports
 * the B460 manager also works on a staging table: rows are gathered under a session number,
 * flushed by GetInconsistenciaHugeFile and confirmed by the framework.
 */
#include "entries/taxdata/iss/uOKA_EMP_TAJUISSB460.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

// ---- B460 deductions ------------------------------------------------------------------------------

TOKA_EMP_TAJUISSB460MGR* TOKA_EMP_TAJUISSB460MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                            bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUISSB460MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUISSB460", prCad, prHugeFileForTpIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TAJUISSB460", 2000));
  // The session number comes from the manager itself, so it can be set only once the manager
  // exists. Without staging no session is assigned here.
  if (prHugeFileForTpIntegracao) w->SetSessaoImp(w->GetSessaoHugeFile());
  return w;
}

bool TOKA_EMP_TAJUISSB460MGR::Inicializa() {
  TOKA_EMP_TAJUISSB460::Inicializa();
  // Set after the base's Inicializa, so nothing done there can overwrite it.
  FBloqClienteInformarChave = true;
  return true;
}

bool TOKA_EMP_TAJUISSB460MGR::GravaTemporarioNaBase() { return TOKA_EMP_TAJUISSB460::GravaTemporarioNaBase(); }

void TOKA_EMP_TAJUISSB460MGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prInconsistencia) {
  TOKA_EMP_TAJUISSB460::GetInconsistenciaHugeFile(prInconsistencia);
  // Rows still waiting for their packet are written to the session table first: reopening the
  // dataset would otherwise drop them before the confirm step.
  CommitRetanning();
  // FIRST 0 returns the columns but no rows, so the dataset stays open and usable while holding
  // nothing.
  TTextoSQL w("SELECT FIRST 0 * FROM ");
  w.Identificador(GetTableName());
  CommandText(w.Texto(), eaOpen);
}

// The framework's confirm step copies the session's rows into the table and then empties the
// session, so the table adds no statement of its own.
std::string TOKA_EMP_TAJUISSB460MGR::GetDeleteHugeFileForTpIntegracao() {
  return TOKA_EMP_TAJUISSB460::GetDeleteHugeFileForTpIntegracao();
}

// This table adds no inconsistency query of its own.
std::string TOKA_EMP_TAJUISSB460MGR::GetSQLInconsistencias() { return std::string(); }

int TOKA_EMP_TAJUISSB460MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  // The client object lives for this one call, and unique_ptr frees it even when the request
  // throws.
  auto wServidor = std::make_unique<TYKMetodosClient>(&Conexao());
  return wServidor->GetChave_OKA_EMP_TAJUISSB460(prCodEmp, prChave, prQtdChave);
}

// The aliases reuse the names of the integer code columns, so after this query BDCODTIPOCOISS and
// its two siblings hold text, not keys. The outer joins keep a deduction whose code has no match;
// its text is then Null, because concatenating with Null gives Null.
void TOKA_EMP_TAJUISSB460MGR::GetConsulta(int prCodEmp) {
  TTextoSQL w(
      "SELECT B.BDCODEMP, B.BDCHAVE, B.BDREFERENCIA, "
      "OCO.BDCODTIPOEXP || ' - ' || OCO.BDDESCRICAO AS BDCODTIPOCOISS, "
      "PROC.BDCODTIPOEXP || ' - ' || PROC.BDDESCRICAO AS BDCODTIPOPROCISS, "
      "IND.BDCODTIPOEXP || ' - ' || IND.BDDESCRICAO AS BDCODTIPOPROCINDISS, "
      "B.BDVALOR, B.BDNUM_PROC, B.BDDESC_PROC, B.BDCODOBS, OBS.BDNOMEOBS "
      "FROM OKA_EMP_TAJUISSB460 B "
      "LEFT OUTER JOIN OKA_BASE_TTAB_TIPOOCO_ISS OCO ON (OCO.BDCODTIPOCOISS = B.BDCODTIPOCOISS) "
      "LEFT OUTER JOIN OKA_BASE_TTAB_TIPOPROC_ISS PROC ON (PROC.BDCODTIPOPROCISS = B.BDCODTIPOPROCISS) "
      "LEFT OUTER JOIN OKA_BASE_TTAB_TIPOPROCIND_ISS IND ON (IND.BDCODTIPOPROCINDISS = B.BDCODTIPOPROCINDISS) "
      "LEFT OUTER JOIN OKA_BASE_TOBSERVACAO OBS ON (OBS.BDCODOBS = B.BDCODOBS) "
      "WHERE B.BDCODEMP = ");
  w << prCodEmp;
  CommandText(w.Texto(), eaOpen);
}

// ---- Sefin Net adjustments ------------------------------------------------------------------------

bool TOKA_EMP_TMOVSER_AJISSFLO::Inicializa() { return TDAOFactory::Inicializa(); }

TOKA_EMP_TMOVSER_AJISSFLOMGR* TOKA_EMP_TMOVSER_AJISSFLOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVSER_AJISSFLOMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVSER_AJISSFLO", prCad));
}

bool TOKA_EMP_TMOVSER_AJISSFLOMGR::Inicializa() { return TOKA_EMP_TMOVSER_AJISSFLO::Inicializa(); }

void TOKA_EMP_TMOVSER_AJISSFLOMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select m.BDCODEMP, m.BDCHAVEAJISSFLO, m.BDREFERENCIA, cfps.bdcodcfps, cfps.bddesccfps, cst.bdcodcst, "
      "cst.bddesccst, m.BDESPECIE, m.BDSERIE, m.BDNRDOC, m.BDVLRCOMPENSACAO, m.BDVLRRETFONTE, m.BDDESCRICAO "
      "from OKA_EMP_TMOVSER_AJISSFLO m "
      "left outer join OKA_BASE_TCFPS cfps on (cfps.bdid = m.bdidcfps) "
      "left outer join OKA_BASE_TCST cst on (cst.bdid = m.bdidcst)");
  // prWhere is a bare condition without the word "where", and it can use the aliases m, cfps and
  // cst. For example, "m.BDCODEMP = 5" gives "... where m.BDCODEMP = 5 order by ...", while an
  // empty condition goes straight to the ordering.
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by m.BDCODEMP,m.BDREFERENCIA";
  CommandText(w.Texto(), eaOpen);
}

}  // namespace escrita
