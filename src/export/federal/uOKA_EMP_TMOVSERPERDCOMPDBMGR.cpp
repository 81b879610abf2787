#include "export/federal/uOKA_EMP_TMOVSERPERDCOMPDBMGR.h"

#include <memory>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TOKA_EMP_TMOVSERPERDCOMPMGR* TOKA_EMP_TMOVSERPERDCOMPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERPERDCOMPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERPERDCOMP", prCad, false, false, "", "tbOKA_EMP_TMOVSERPERDCOMP"));
}

bool TOKA_EMP_TMOVSERPERDCOMPMGR::Inicializa() {
  TOKA_EMP_TMOVSERPERDCOMP::Inicializa();
  return true;
}

void TOKA_EMP_TMOVSERPERDCOMPMGR::DeletaRegistro(TComponent* /*prOwner*/, int prEmpresa, int prChave) {
  std::unique_ptr<TOKA_EMP_TMOVSERPERDCOMPMGR> w(CreateMgr(nullptr, false));
  TTextoSQL wSQL("delete from OKA_EMP_TMOVSERPERDCOMP where BDCODEMP = ");
  wSQL << prEmpresa << " and BDCHAVE = " << prChave;
  const std::string wErro = w->Executa_Script(std::vector<std::string>{wSQL.Texto()});
  if (!wErro.empty()) throw Exception(wErro);
}

void TOKA_EMP_TMOVSERPERDCOMPMGR::Show(TComponent* prSender, const std::vector<TObjetoTela>& prListaObj) {
  TDAOFactory* wMestre = GetParent();
  if (!wMestre || wMestre->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoPerdcomp", prSender, prListaObj);
}

}  // namespace escrita
