/*
 * Opens the operation-type table in two ways: on the manager itself, after setting its reference,
 * or on a lookup child created on the first request. CreateMgr builds both kinds, so a new manager
 * starts without a child of its own.
 */
#include "core/uOKA_BASE_TAB_TIPO_OPERACAODBMGR.h"

#include "platform/kvt/Ambiente.h"

namespace escrita {

TOKA_BASE_TAB_TIPO_OPERACAOMGR* TOKA_BASE_TAB_TIPO_OPERACAOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TAB_TIPO_OPERACAOMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TAB_TIPO_OPERACAO", prCad, false, false, "", "TBOKA_BASE_TAB_TIPO_OPERACAO"));
}

TOKA_BASE_TAB_TIPO_OPERACAOMGR::~TOKA_BASE_TAB_TIPO_OPERACAOMGR() { FDAOTAB_TIPO_OPERACAOExistentes = nullptr; }

bool TOKA_BASE_TAB_TIPO_OPERACAOMGR::Inicializa() {
  TOKA_BASE_TAB_TIPO_OPERACAO::Inicializa();
  FDAOTAB_TIPO_OPERACAOExistentes = nullptr;
  return true;
}

void TOKA_BASE_TAB_TIPO_OPERACAOMGR::SetDAOTAB_TIPO_OPERACAOExistentes() {
  // Later calls reuse the child and only reissue its select, so repeated calls do not pile up
  // managers under this owner.
  if (FDAOTAB_TIPO_OPERACAOExistentes == nullptr) FDAOTAB_TIPO_OPERACAOExistentes = FilhoConsulta(this, CreateMgr(this, false));
  FDAOTAB_TIPO_OPERACAOExistentes->CommandText("Select * from OKA_BASE_TAB_TIPO_OPERACAO");
}

void TOKA_BASE_TAB_TIPO_OPERACAOMGR::GetConsulta() {
  SetCompentencia(GetRefMicro());
  CommandText("select * from OKA_BASE_TAB_TIPO_OPERACAO I ");
}

}  // namespace escrita
