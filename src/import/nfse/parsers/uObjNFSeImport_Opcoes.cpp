#include "import/nfse/parsers/uObjNFSeImport_Opcoes.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Opcoes_ {
// 0, blank or a text that is not a number: the first choice.
bool PrimeiraOpcao(const std::string& prValor) {
  const std::string w = Trim(prValor);
  return w.empty() || !ApenasDigitos(w) || StrToInt64Def(w.substr(0, 18), 0) == 0;
}
}  // namespace uObjNFSeImport_Opcoes_

using namespace uObjNFSeImport_Opcoes_;

void TObjNFSEImport_Thema::SetTagDataNF(const std::string& prValor) {
  FTagDataNF = PrimeiraOpcao(prValor) ? "DataEmissao" : "Competencia";
}

}  // namespace escrita
