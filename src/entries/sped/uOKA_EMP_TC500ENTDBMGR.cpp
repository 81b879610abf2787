/*
 * Binds the C500 manager to OKA_EMP_TC500ENT and adds one lookup to those the base class gathers.
 * CreateMgr chooses the binding and, for an import, replaces the command with a select that brings
 * no row but carries extra columns for the record writers. The lookup pointer starts null in
 * Inicializa and is filled by SetDaosExistentes, which reads the consultation list and so must run
 * after that list is set.
 */
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"

#include "core/uOKA_BASE_TNATBCPISCOFINSDBMGR.h"

namespace escrita {

namespace uOKA_EMP_TC500ENTDBMGR_ {

// The columns the C500 record writers fill beside the table's own in an import: codes read from the
// file and the descriptions found in the lookups.
std::string ColunasRevisaoC500(const std::string& prTabela, bool prSaida) {
  // The casts give each NULL a type and size, so the dataset gets a real field that can be written
  // although the table has no such column.
  std::string w = "select " + prTabela + ".*, CAST(NULL AS INTEGER) bdALTORDEMINFCOM, CAST(NULL AS INTEGER) BDCODCONS, "
                  "CAST(NULL AS VARCHAR(255)) bdDESCONS, CAST(NULL AS VARCHAR(255)) bdDESTENSAO, "
                  "CAST(NULL AS VARCHAR(6)) bdCODINFCOM, CAST(NULL AS VARCHAR(255)) bdDESCINFCOM, "
                  "CAST(NULL AS VARCHAR(3)) bdCSTPIS, CAST(NULL AS VARCHAR(3)) bdCSTCOF, ";
  // Only this pair depends on the direction: true yields bdDESNatRec and bdNATREC, false yields
  // bdDESBC and bdREGEXPBC.
  w += prSaida ? "CAST(NULL AS VARCHAR(150)) bdDESNatRec, CAST(NULL AS INTEGER) bdNATREC, "
               : "CAST(NULL AS VARCHAR(150)) bdDESBC, CAST(NULL AS VARCHAR(2)) bdREGEXPBC, ";
  w += "CAST(NULL AS VARCHAR(40)) BDNOMECIDDEST from " + prTabela + " where bdCODEMP is null";
  return w;
}

}  // namespace uOKA_EMP_TC500ENTDBMGR_

TOKA_EMP_TC500ENTDBMGR* TOKA_EMP_TC500ENTDBMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TC500ENTDBMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TC500ENT", prCad, prIntegracao, false, "", "tbOKA_EMP_TC500ENT"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC500");
  if (prIntegracao) w->CommandText(uOKA_EMP_TC500ENTDBMGR_::ColunasRevisaoC500("OKA_EMP_TC500ENT", false));
  return w;
}

// Only drops the reference; the lookup is not deleted here.
TOKA_EMP_TC500ENTDBMGR::~TOKA_EMP_TC500ENTDBMGR() { FDAONatBCPISCofinsExistentes = nullptr; }

bool TOKA_EMP_TC500ENTDBMGR::Inicializa() {
  TOKA_EMP_TC500MGR::Inicializa();
  FDAONatBCPISCofinsExistentes = nullptr;
  return true;
}

void TOKA_EMP_TC500ENTDBMGR::SetDaosExistentes() {
  TOKA_EMP_TC500MGR::SetDaosExistentes();
  FDAONatBCPISCofinsExistentes = TOKA_BASE_TNATBCPISCOFINSMGR::GetDAONatBCPISCofins(Owner(), GetObjListaDaoConsulta());
}

}  // namespace escrita
