#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TLigacaoTabela LigacaoVinculoApuracao(const std::string& prTabela, bool prCad, bool prFirst0) {
  TLigacaoTabela w = LigacaoTabela(prTabela, prCad, false, false, "", "tb" + prTabela);
  if (prFirst0) w.TypePost = tpFirst0;
  return w;
}

// ---- managers of the obligations' links -------------------------------------------------------------

TTOL_OKA_EMP_TAPUE316MGR* TTOL_OKA_EMP_TAPUE316MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAPUE316MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TAPUE316", prCad));
}

TTOL_OKA_EMP_TAPUE316MGR* TTOL_OKA_EMP_TAPUE316MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAPUE316MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TAPUE316", prCad, true));
}

bool TTOL_OKA_EMP_TAPUE316MGR::Inicializa() {
  TTOL_OKA_EMP_TAPUE316::Inicializa();
  FDataVenc = TDateTime();
  FListaReceitas.clear();
  return true;
}

void TTOL_OKA_EMP_TAPUE316MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TTOL_OKA_EMP_TAPUE316::GetInconsistenciaRegistroDAO(prLista);
}

TTOL_OKA_EMP_TAPUE250MGR* TTOL_OKA_EMP_TAPUE250MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAPUE250MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TAPUE250", prCad));
}

TTOL_OKA_EMP_TAPUE250MGR* TTOL_OKA_EMP_TAPUE250MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAPUE250MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TAPUE250", prCad, true));
}

bool TTOL_OKA_EMP_TAPUE250MGR::Inicializa() { return TTOL_OKA_EMP_TAPUE250::Inicializa(); }

void TTOL_OKA_EMP_TAPUE250MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TTOL_OKA_EMP_TAPUE250::GetInconsistenciaRegistroDAO(prLista);
}

// ---- removal of a period's generated rows -----------------------------------------------------------

void ExcluiLancamentosGeradosApuracao(int prCodEmp, int prCodPeriodo, int prReferencia) {
  TTextoSQL w("EXECUTE PROCEDURE SP_EXCLUI_GERADOS_APURACAO(");
  w << prCodEmp << ", " << prCodPeriodo << ", " << prReferencia << ")";
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  TEscopoTransacao wTransacao(wCon);
  wCon.ExecSQL(w.Texto());
  wTransacao.Commit();
}

}  // namespace escrita
