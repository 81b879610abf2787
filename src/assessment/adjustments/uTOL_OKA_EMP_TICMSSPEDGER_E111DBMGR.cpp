#include "assessment/adjustments/uTOL_OKA_EMP_TICMSSPEDGER_E111DBMGR.h"

#include <memory>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TTOL_OKA_EMP_TICMSSPEDGER_E111MGR* TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TICMSSPEDGER_E111MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TICMSSPEDGER_E111", prCad));
}

bool TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::Inicializa() {
  TTOL_OKA_EMP_TICMSSPEDGER_E111::Inicializa();
  FOrdemE111 = 0;
  return true;
}

void TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::ExecutaInsertsLancamentosE111(
    TDAOFactory* prItem, const std::string& prCodEmp, const std::string& prReferencia, const std::string& prRefApuracao,
    int prCodPeriodo, Currency prValor, int prCodAjuste, const std::string& prDescricao, int prCodTipo,
    bool prVincula) {
  int wEmp = prItem ? prItem->CampoInteiro("BDCODEMP") : 0;
  if (wEmp == 0) wEmp = StrToIntDef(Trim(prCodEmp), 0);
  if (prValor <= Currency() || prCodAjuste <= 0) return;
  std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> wE111(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, false));
  const int wOrdem = wE111->GetChave_Servidor(wEmp, 0, 1);
  TTextoSQL i("update or insert into OKA_EMP_TAJUICMSE111 (bdCODEMP, bdORDEME111220, bdCODAJUICMS, bdREFERENCIA, "
              "bdDESCCOMP, bdVLRAJU, bdCODTIPO) values (");
  i << wEmp << ", " << wOrdem << ", " << prCodAjuste << ", " << StrToIntDef(Trim(prReferencia), 0) << ", ";
  i.Literal(prDescricao);
  i << ", " << prValor << ", " << prCodTipo << ") matching (bdCODEMP, bdORDEME111220)";
  std::vector<std::string> wScript{i.Texto()};
  if (prVincula) {
    TTextoSQL l("insert into TOL_OKA_EMP_TICMSSPEDGER_E111 (bdCODEMP, bdORDEME111220, bdCODPERIODO, bdREFERENCIA) "
                "values (");
    l << wEmp << ", " << wOrdem << ", " << prCodPeriodo << ", " << StrToIntDef(Trim(prRefApuracao), 0) << ")";
    wScript.push_back(l.Texto());
  }
  if (!Executa_ScriptGravacao(wScript)) throw EDatabaseError(GetErroGravacao());
  FOrdemE111 = wOrdem;
}

void TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::ExecutaInsertsLancamentosE113(int prCodEmp, int prCodigo, int prCodPeriodo,
                                                                      int prReferencia, bool prVincula) {
  TTextoSQL w("execute procedure SP_E111_E113_AUTO_SPED(");
  w << prCodEmp << ", " << prCodigo << ", " << prCodPeriodo << ", " << prReferencia << ", ";
  if (prVincula)
    w << "True)";
  else
    w << "False)";
  if (!Executa_ScriptGravacao({w.Texto()})) throw EDatabaseError(GetErroGravacao());
}

bool TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::GetExisteLanTol(int prCodEmp, int prOrdemE111) {
  TSQLMGRDoPool wSQL;
  TTextoSQL w("select first 1 bdCODEMP from TOL_OKA_EMP_TICMSSPEDGER_E111 where bdCODEMP = ");
  w << prCodEmp << " and bdORDEME111220 = " << prOrdemE111;
  wSQL->CommandText(w.Texto(), eaOpen);
  return !wSQL->IsEmpty();
}

int TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::GerarChavesE113(int prCodEmp, int prQtd) {
  std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> wE111(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, false));
  return wE111->GetChave_Servidor(prCodEmp, 0, prQtd);
}

std::string TTOL_OKA_EMP_TICMSSPEDGER_E111MGR::GetCodAjupad(const std::string& /*prCodEmp*/,
                                                           const std::string& /*prReferencia*/, int /*prCodPeriodo*/,
                                                           int prCodAjuste, int /*prCodTipo*/) {
  TSQLMGRDoPool wSQL;
  TTextoSQL w("select BDCODAJUPAD from OKA_BASE_TTABAJUICMS where BDCODAJUICMS = ");
  w << prCodAjuste;
  wSQL->CommandText(w.Texto(), eaOpen);
  return wSQL->IsEmpty() ? std::string() : Trim(wSQL->FieldByName("BDCODAJUPAD").AsString());
}

}  // namespace escrita
