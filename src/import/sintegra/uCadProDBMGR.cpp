#include "import/sintegra/uCadProDBMGR.h"

namespace escrita {

TCadProMGR* TCadProMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaDAO<TCadProMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTCADPRO", "TCADPRO", 0, tpTable, "");
}

bool TCadProMGR::LocalizaProduto(int prCodEmp, const std::string& prCodProd) {
  return SearchKey("BDCODEMP;BDCODPROD", {Variant(prCodEmp), Variant(prCodProd)});
}

}  // namespace escrita
