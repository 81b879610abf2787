#include "import/uCadastrosCombustivelDBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TCADTANQUEMGR* TOKA_EMP_TCADTANQUEMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TCADTANQUEMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADTANQUE", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADTANQUE"));
}

void TOKA_EMP_TCADTANQUEMGR::getSelect_Edit(int prEmp, int prTanque) {
  TTextoSQL w("select * from OKA_EMP_TCADTANQUE where BDCODEMP = ");
  w << prEmp << " and BDCODTANQUE = " << prTanque;
  CommandText(w.Texto());
}

TOKA_EMP_TCADBOMBAMGR* TOKA_EMP_TCADBOMBAMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TCADBOMBAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADBOMBA", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADBOMBA"));
}

void TOKA_EMP_TCADBOMBAMGR::getSelect_Edit(int prEmp, int prBomba) {
  TTextoSQL w("select * from OKA_EMP_TCADBOMBA where BDCODEMP = ");
  w << prEmp << " and BDCODBOMBA = " << prBomba;
  CommandText(w.Texto());
}

TOKA_EMP_TCADBICOMGR* TOKA_EMP_TCADBICOMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TCADBICOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADBICO", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TCADBICO"));
}

void TOKA_EMP_TCADBICOMGR::getSelect_Edit(int prEmp, int prTanque, int prBico, int prBomba) {
  TTextoSQL w("select * from OKA_EMP_TCADBICO where BDCODEMP = ");
  w << prEmp << " and BDCODTANQUE = " << prTanque << " and BDCODBICO = " << prBico;
  if (prBomba > 0) w << " and bdcodbomba = " << prBomba;
  CommandText(w.Texto());
}

}  // namespace escrita
