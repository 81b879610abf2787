#include "import/other/uImportadoresDocumentos.h"

#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"

namespace escrita {

namespace uImportadoresDocumentos_ {

struct TRegistroImportadores {
  TRegistroImportadores() {
    RegisterComponentClass<TImportacaoSpedMGR>();
    RegisterComponentClass<TImportacaoDuplicatasMGR>();
    RegisterComponentClass<TImportacaoSATCFeMGR>();
    RegisterComponentClass<TImportacaoLancamentoServicoMGR>();
    RegisterComponentClass<TImportacaoNFSePadraoDBMgr>();
  }
  ~TRegistroImportadores() {
    for (auto n : {TImportacaoSpedMGR::StaticClassName(), TImportacaoDuplicatasMGR::StaticClassName(),
                   TImportacaoSATCFeMGR::StaticClassName(), TImportacaoLancamentoServicoMGR::StaticClassName(),
                   TImportacaoNFSePadraoDBMgr::StaticClassName()})
      TClassRegistry::UnRegisterClass(n);
  }
};
const TRegistroImportadores cRegistroImportadores;

}  // namespace uImportadoresDocumentos_

}  // namespace escrita
