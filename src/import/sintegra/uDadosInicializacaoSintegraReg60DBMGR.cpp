#include "import/sintegra/uDadosInicializacaoSintegraReg60DBMGR.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

bool TDadosInicializacaoSintegraReg60MGR::Show(TComponent* prSender) {
  FRetorno = false;
  TPackagesUtil::CarregaFormParamsObj("TfrDadosInicializacaoSintegraReg60", prSender,
                                      {TObjetoTela(static_cast<TObject*>(this))});
  return FRetorno;
}

}  // namespace escrita
