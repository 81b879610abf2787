#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDBMgr.h"

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

TOKA_EMP_TMOVSAIEXPMGR* TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMem) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIEXPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIEXP", prCad, false, false, prMem ? "BDORDEM" : "", "TBOKA_EMP_TMOVSAIEXP"));
}

bool TOKA_EMP_TMOVSAIEXPMGR::Inicializa() {
  TOKA_EMP_TMOVSAIEXP::Inicializa();
  return true;
}

void TOKA_EMP_TMOVSAIEXPMGR::Show(TComponent* prSender) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrDadosSintegraReg85", prSender, {TObjetoTela(this)});
}

}  // namespace escrita
