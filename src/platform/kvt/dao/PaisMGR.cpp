#include "platform/kvt/dao/PaisMGR.h"

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TPaisMGR* TPaisMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TPaisMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTPAIS", "TPAIS", 0, tpTable, "");
}

int TPaisMGR::GetCodigoPais(const std::string& prDescricao) {
  TTextoSQL w("SELECT FIRST 1 BDCODPAIS FROM TPAIS WHERE UPPER(TRIM(BDDESCPAIS)) = ");
  w.Literal(UpperCase(Trim(prDescricao)));
  w << " ORDER BY BDCODPAIS";
  const Variant v = Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

}  // namespace escrita
