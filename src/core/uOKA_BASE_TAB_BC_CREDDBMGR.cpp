/*
 * Loads the credit-base natures for a screen and copies their descriptions into another dataset.
 * The rows are not opened on the manager that serves the list but on a child manager of the same
 * class, which is created once and queried again on each call.
 */
#include "core/uOKA_BASE_TAB_BC_CREDDBMGR.h"

#include "core/uUtil_YK.h"
#include "platform/kvt/Ambiente.h"

namespace escrita {

TOKA_BASE_TAB_BC_CREDMGR* TOKA_BASE_TAB_BC_CREDMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TAB_BC_CREDMGR>(prOwner, LigacaoTabela("OKA_BASE_TAB_BC_CRED", prCad, false, false, "", "TBOKA_BASE_TAB_BC_CRED"));
}

// Only the pointer is dropped here; the child was created with this manager as its owner.
TOKA_BASE_TAB_BC_CREDMGR::~TOKA_BASE_TAB_BC_CREDMGR() { FDAOTAB_BC_CREDExistentes = nullptr; }

bool TOKA_BASE_TAB_BC_CREDMGR::Inicializa() {
  TOKA_BASE_TAB_BC_CRED::Inicializa();
  FDAOTAB_BC_CREDExistentes = nullptr;
  return true;
}

TOKA_BASE_TAB_BC_CREDMGR* TOKA_BASE_TAB_BC_CREDMGR::GetDAOTAB_BC_CRED(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta) {
  return GetDAOListaConsulta<TOKA_BASE_TAB_BC_CREDMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); }, [](auto* w) { w->SetDAOTAB_BC_CREDExistentes(); });
}

void TOKA_BASE_TAB_BC_CREDMGR::SetDAOTAB_BC_CREDExistentes() {
  AdicionarListaDAOConsulta();
  if (FDAOTAB_BC_CREDExistentes == nullptr) FDAOTAB_BC_CREDExistentes = FilhoConsulta(this, CreateMgr(this, false));
  FDAOTAB_BC_CREDExistentes->GetConsulta();
}

void TOKA_BASE_TAB_BC_CREDMGR::GetConsulta() {
  SetCompentencia(GetRefMicro());
  std::string w = std::string("select * ") + "from OKA_BASE_TAB_BC_CRED i ";
  // For the lookup child the levels are this class's parent manager, that manager's owner, and the
  // owner's owner. If the chain is shorter, no filter is added and every nature is listed.
  const TComponent* wTela = Owner() && Owner()->Owner() ? Owner()->Owner()->Owner() : nullptr;
  if (wTela != nullptr) w += TNaturezaBCCredito::GetWhereSQL("OKA_BASE_TAB_BC_CRED", wTela, "i", false);
  CommandText(w);
}

void TOKA_BASE_TAB_BC_CREDMGR::SetDescricoesTAB_BC_CRED(TDAOFactory* prDAO, TDAOFactory* prDAOCodigo, TDBGrid* prGrid, bool /*prItens*/) {
  // Each pair names the source column, then the target.
  SetDescricoesTabelaCodigo(prDAO, prDAOCodigo, prGrid, "BDNAT_BC_CRED", {{"BDNAT_BC_CRED_EXP", "BDNAT_BC_CRED_EXP", true, -1}, {"BDDESCRICAO", "BDDESCNAT_BC_CRED"}});
}

}  // namespace escrita
