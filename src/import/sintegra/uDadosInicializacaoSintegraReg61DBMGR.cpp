#include "import/sintegra/uDadosInicializacaoSintegraReg61DBMGR.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

bool TDadosInicializacaoSintegraReg61MGR::Show(TComponent* prSender) {
  FRetorno = false;
  TPackagesUtil::CarregaFormParamsObj("TfrDadosInicializacaoSintegraReg61", prSender,
                                      {TObjetoTela(static_cast<TObject*>(this))});
  return FRetorno;
}

}  // namespace escrita
