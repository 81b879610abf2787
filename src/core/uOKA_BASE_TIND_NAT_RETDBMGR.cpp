/*
 * Opens the table of withholding-nature indicators on the manager itself, in full or limited to
 * fixed codes, or in full on a lookup child that is created once and then reused.
 */
#include "core/uOKA_BASE_TIND_NAT_RETDBMGR.h"

namespace escrita {

TOKA_BASE_TIND_NAT_RETMGR* TOKA_BASE_TIND_NAT_RETMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TIND_NAT_RETMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TIND_NAT_RET", prCad, false, false, "", "TBOKA_BASE_TIND_NAT_RET"));
}

TOKA_BASE_TIND_NAT_RETMGR::~TOKA_BASE_TIND_NAT_RETMGR() { FDAOIND_NAT_RETExistentes = nullptr; }

bool TOKA_BASE_TIND_NAT_RETMGR::Inicializa() {
  TOKA_BASE_TIND_NAT_RET::Inicializa();
  FDAOIND_NAT_RETExistentes = nullptr;
  return true;
}

void TOKA_BASE_TIND_NAT_RETMGR::SetDAOIND_NAT_RETExistentes() {
  if (FDAOIND_NAT_RETExistentes == nullptr) FDAOIND_NAT_RETExistentes = FilhoConsulta(this, CreateMgr(this, false));
  FDAOIND_NAT_RETExistentes->CommandText("Select * from OKA_BASE_TIND_NAT_RET");
}

void TOKA_BASE_TIND_NAT_RETMGR::GetConsulta(TComboBox* prCombo) {
  std::string w = "select * from OKA_BASE_TIND_NAT_RET ";
  // The combo is only tested for null: without one, the result is limited to these six codes; with
  // one, every row is returned. The codes are quoted because they are compared as text, leading
  // zero included.
  if (prCombo == nullptr) w += " where bdregexp in ('01','02','03','04','05','99')";
  CommandText(w);
}

}  // namespace escrita
