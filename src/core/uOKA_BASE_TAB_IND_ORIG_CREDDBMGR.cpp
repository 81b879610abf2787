/*
 * Loads the credit-origin indicators and fills their code and description into another dataset by
 * matching BDIND_ORIG_CRED. As a list manager it delegates the query to a child of its own class,
 * so two instances take part in one lookup.
 */
#include "core/uOKA_BASE_TAB_IND_ORIG_CREDDBMGR.h"

#include "platform/kvt/Ambiente.h"

namespace escrita {

TOKA_BASE_TAB_IND_ORIG_CREDMGR* TOKA_BASE_TAB_IND_ORIG_CREDMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TAB_IND_ORIG_CREDMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TAB_IND_ORIG_CRED", prCad, false, false, "", "TBOKA_BASE_TAB_IND_ORIG_CRED"));
}

TOKA_BASE_TAB_IND_ORIG_CREDMGR::~TOKA_BASE_TAB_IND_ORIG_CREDMGR() { FDAOTAB_IND_ORIG_CREDExistentes = nullptr; }

bool TOKA_BASE_TAB_IND_ORIG_CREDMGR::Inicializa() {
  TOKA_BASE_TAB_IND_ORIG_CRED::Inicializa();
  // The null pointer is what tells SetDAOTAB_IND_ORIG_CREDExistentes that the child has still to
  // be created.
  FDAOTAB_IND_ORIG_CREDExistentes = nullptr;
  return true;
}

TOKA_BASE_TAB_IND_ORIG_CREDMGR* TOKA_BASE_TAB_IND_ORIG_CREDMGR::GetDAOTAB_IND_ORIG_CRED(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta) {
  return GetDAOListaConsulta<TOKA_BASE_TAB_IND_ORIG_CREDMGR>(
      prObjListaDaoConsulta, [&] { return CreateMgr(prOwner, false); }, [](auto* w) { w->SetDAOTAB_IND_ORIG_CREDExistentes(); });
}

void TOKA_BASE_TAB_IND_ORIG_CREDMGR::SetDAOTAB_IND_ORIG_CREDExistentes() {
  AdicionarListaDAOConsulta();
  // The child is built once and kept, but the query below runs on every call. The child receives
  // only GetConsulta, so it creates no child of its own.
  if (FDAOTAB_IND_ORIG_CREDExistentes == nullptr) FDAOTAB_IND_ORIG_CREDExistentes = FilhoConsulta(this, CreateMgr(this, false));
  FDAOTAB_IND_ORIG_CREDExistentes->GetConsulta();
}

void TOKA_BASE_TAB_IND_ORIG_CREDMGR::GetConsulta() {
  SetCompentencia(GetRefMicro());
  // No filter is applied, so the owner chain has no effect on the rows.
  CommandText("select * from OKA_BASE_TAB_IND_ORIG_CRED I ");
}

void TOKA_BASE_TAB_IND_ORIG_CREDMGR::SetDescricoesTAB_IND_ORIG_CRED(TDAOFactory* prDAO, TDAOFactory* prTAB_IND_ORIG_CRED, TDBGrid* prGrid,
                                                                    bool /*prItens*/) {
  SetDescricoesTabelaCodigo(prDAO, prTAB_IND_ORIG_CRED, prGrid, "BDIND_ORIG_CRED",
                            {{"BDINDICADOR", "BDIND_ORIG_CRED_EXP", true, -1}, {"BDDESCRICAO", "bdDESCIND_ORIG_CRED"}});
}

}  // namespace escrita
