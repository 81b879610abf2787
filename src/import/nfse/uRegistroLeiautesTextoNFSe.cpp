#include "import/nfse/uRegistroLeiautesTextoNFSe.h"

#include "import/nfse/uImportacaoISSIPMDBMgr.h"
#include "platform/rtl/Component.h"

namespace escrita {

void RegistraGerentesLeiauteTexto() {
  TClassRegistry::RegisterClass(TImportacaoISSIPMDBMgr::StaticClassName(),
                                [](TComponent* prOwner) -> TComponent* { return TImportacaoISSIPMDBMgr::CreateMgr(prOwner); });
}

}  // namespace escrita
