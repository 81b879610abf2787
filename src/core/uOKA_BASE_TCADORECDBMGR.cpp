/*
 * Builds the manager of the other-revenue table and tests whether a description is already taken,
 * using a separate short-lived manager so the caller's open dataset is left alone.
 */
#include "core/uOKA_BASE_TCADORECDBMGR.h"

#include <memory>
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TCADORECMGR* TOKA_BASE_TCADORECMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCADORECMGR>(prOwner, LigacaoTabela("OKA_BASE_TCADOREC", prCad, false, false, "", "TBOKA_BASE_TCADOREC"));
}

bool TOKA_BASE_TCADORECMGR::Inicializa() {
  TOKA_BASE_TCADOREC::Inicializa();
  return true;
}

void TOKA_BASE_TCADORECMGR::getConsulta() { CommandText("select * from OKA_BASE_TCADOREC"); }

bool TOKA_BASE_TCADORECMGR::getORec(TComponent* prOwner, const std::string& Codigo, const std::string& Value) {
  std::unique_ptr<TOKA_BASE_TCADORECMGR> w(CreateMGR(prOwner, false));
  TTextoSQL wSQL("select bdCODOREC from OKA_BASE_TCADOREC where UPPER(bdDESCOREC) = UPPER(");
  wSQL.Literal(Value);
  wSQL << ")";
  // Leaves the edited row out of its own duplicate test: " 12 " adds "and bdCODOREC <> 12". Text
  // that is not a number becomes 0.
  if (!Trim(Codigo).empty()) wSQL << " and bdCODOREC <> " << StrToIntDef(Trim(Codigo), 0);
  w->CommandText(wSQL.Texto());
  return !w->IsEmpty();
}

}  // namespace escrita
