#include "platform/kvt/dao/CidadeMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TCidadeMGR* TCidadeMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TCidadeMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta", "tbTCIDADE", "TCIDADE", 0, tpTable,
                                          "");
}

int TCidadeMGR::GetCodigoCidade(TConexaoBanco& prConexao, int prCodigo, const std::string& prNome,
                                const std::string& prUF) {
  auto wPrimeiro = [&prConexao](const TTextoSQL& prSQL) {
    const Variant v = prConexao.ValorSQL(prSQL.Texto());
    return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
  };
  if (prCodigo > 0) {
    TTextoSQL w("SELECT FIRST 1 BDCODCID FROM TCIDADE WHERE BDCODIBGE = ");
    w << prCodigo << " ORDER BY BDCODCID";
    if (const int c = wPrimeiro(w)) return c;
    TTextoSQL p("SELECT BDCODCID FROM TCIDADE WHERE BDCODCID = ");
    p << prCodigo;
    if (const int c = wPrimeiro(p)) return c;
  }
  if (Trim(prNome).empty()) return 0;
  TTextoSQL w(
      "SELECT FIRST 1 C.BDCODCID FROM TCIDADE C LEFT JOIN TUF U ON (U.BDCODUF = C.BDCODUF) WHERE "
      "UPPER(TRIM(C.BDNOMCID)) = ");
  w.Literal(AnsiUpperCase(Trim(prNome)));
  if (!Trim(prUF).empty()) {
    w << " AND U.BDSIGLAUF = ";
    w.Literal(UpperCase(Trim(prUF)));
  }
  w << " ORDER BY C.BDCODCID";
  return wPrimeiro(w);
}

}  // namespace escrita
