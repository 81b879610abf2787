#include "platform/kvt/dao/CidadeMGR.h"

#include <utility>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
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
  if (!Trim(prNome).empty()) {
    TTextoSQL w(
        "SELECT FIRST 1 C.BDCODCID FROM TCIDADE C LEFT JOIN TUF U ON (U.BDCODUF = C.BDCODUF) WHERE "
        "UPPER(TRIM(C.BDNOMCID)) = ");
    w.Literal(AnsiUpperCase(Trim(prNome)));
    if (!Trim(prUF).empty()) {
      w << " AND U.BDSIGLAUF = ";
      w.Literal(UpperCase(Trim(prUF)));
    }
    w << " ORDER BY C.BDCODCID";
    if (const int c = wPrimeiro(w)) return c;
  }
  // A city a command's run registered and keeps for its commit is the city its documents name.
  return CidadePendenteImportacao(prConexao, prCodigo, prNome, prUF);
}

std::string TCidadeMGR::SiglaUFCodigoIBGE(int prCodigoIBGE) {
  static constexpr std::pair<int, const char*> cUFs[] = {
      {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"}, {21, "MA"}, {22, "PI"},
      {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"}, {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"},
      {33, "RJ"}, {35, "SP"}, {41, "PR"}, {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"}};
  if (prCodigoIBGE < 1000000 || prCodigoIBGE > 9999999) return {};
  for (const auto& [n, u] : cUFs)
    if (n == prCodigoIBGE / 100000) return u;
  return {};
}

std::string TCidadeMGR::NomeMunicipioIBGE(TConexaoBanco& prConexao, int prCodigoIBGE) {
  TTextoSQL w("SELECT FIRST 1 BDNOME FROM TMUNICIPIOS_IBGE WHERE BDCODIBGE = ");
  w << prCodigoIBGE;
  const Variant v = prConexao.ValorSQL(w.Texto());
  const std::string n = v.IsNull() ? std::string() : Trim(v.AsString());
  return n.empty() ? "Município " + std::to_string(prCodigoIBGE) : n;
}

}  // namespace escrita
