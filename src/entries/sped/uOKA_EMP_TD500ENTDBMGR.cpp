#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"

#include "core/uOKA_BASE_TNATBCPISCOFINSDBMGR.h"

namespace escrita {

TOKA_EMP_TD500ENTDBMGR* TOKA_EMP_TD500ENTDBMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TD500ENTDBMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TD500ENT", prCad, prIntegracao, false, "", "tbOKA_EMP_TD500ENT"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCD500");
  if (prIntegracao)
    w->CommandText(
        "select OKA_EMP_TD500ENT.*, CAST(NULL AS INTEGER) bdALTORDEMINFCOM, CAST(NULL AS VARCHAR(255)) bdDESCCTA, "
        "CAST(NULL AS VARCHAR(2)) bdREGEXPNATBC, CAST(NULL AS VARCHAR(6)) bdCODINFCOM, "
        "CAST(NULL AS VARCHAR(255)) bdDESCINFCOM, CAST(NULL AS VARCHAR(3)) bdCSTPIS, CAST(NULL AS VARCHAR(3)) bdCSTCOF, "
        "CAST(NULL AS VARCHAR(150)) bdDESBC, CAST(NULL AS VARCHAR(2)) bdREGEXPBC "
        "from OKA_EMP_TD500ENT where bdCODEMP is null");
  return w;
}

TOKA_EMP_TD500ENTDBMGR::~TOKA_EMP_TD500ENTDBMGR() { FDAONatBCPISCofinsExistentes = nullptr; }

bool TOKA_EMP_TD500ENTDBMGR::Inicializa() {
  TOKA_EMP_TD500MGR::Inicializa();
  FDAONatBCPISCofinsExistentes = nullptr;
  return true;
}

void TOKA_EMP_TD500ENTDBMGR::SetDaosExistentes() {
  TOKA_EMP_TD500MGR::SetDaosExistentes();
  FDAONatBCPISCofinsExistentes = TOKA_BASE_TNATBCPISCOFINSMGR::GetDAONatBCPISCofins(Owner(), GetObjListaDaoConsulta());
}

}  // namespace escrita
