#include "entries/sped/uOKA_INT_TSPEDICMSCONFPADRAODBMGR.h"

#include <optional>

#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_INT_TSPEDICMSCONFPADRAODBMGR_ {

// The configuration row in force for one code: its table, and the percentage column to read.
struct TConfIncentivo {
  TTextoSQL::TTrecho Tabela;
  TTextoSQL::TTrecho ColunaEntrada;
  TTextoSQL::TTrecho ColunaSaida;
};

std::optional<TConfIncentivo> TabelaDoCodigo(const std::string& prCodigo) {
  const std::string wFamilia = prCodigo.substr(0, 4);
  if (wFamilia == "PE01") return TConfIncentivo{"OKA_INT_TSPEDICMSCONF1960", "BDPERCCREDPRES", "BDPERCCREDPRES"};
  if (wFamilia == "PE03")
    return TConfIncentivo{"OKA_INT_TSPEDICMSCONF1970", "BDPERCINCENTINTER", "BDPERCINCENTINTER"};
  if (wFamilia == "PE04") return TConfIncentivo{"OKA_INT_TSPEDICMSCONF1980", "BDENTINCENTIVO", "BDSAIINCENTIVO"};
  return std::nullopt;
}

// prTexto as a whole number of 1 to prMaxDigitos digits (nothing else: no sign, blank or quote).
std::optional<int> Numero(const std::string& prTexto, size_t prMinDigitos, size_t prMaxDigitos) {
  if (prTexto.size() < prMinDigitos || prTexto.size() > prMaxDigitos) return std::nullopt;
  int w = 0;
  for (char c : prTexto) {
    if (c < '0' || c > '9') return std::nullopt;
    w = w * 10 + (c - '0');
  }
  return w;
}

// Opens on prSQL the configuration row in force for the code, company and month; false (and no
// query) when the code names no family, an argument is not a number of its form, or the company's
// parameter set at that month does not export the incentive registers.
bool AbreConfiguracao(TSQLMGR& prSQL, const std::string& prCodPernambuco, const std::string& prRefLan,
                      const std::string& prCodEmp, const TConfIncentivo& prConf) {
  const auto wEmp = Numero(prCodEmp, 1, 9);
  const auto wRef = Numero(prRefLan, 6, 6);
  const auto wSubApu = prCodPernambuco.size() == 6 ? Numero(prCodPernambuco.substr(4, 2), 2, 2) : std::nullopt;
  if (!wEmp || !wRef || !wSubApu) return false;
  prSQL.SetCompentencia(*wRef);
  TTextoSQL w("SELECT ICMS.BDCODIGO, ICMS.BDEXPINCENTFISCAIS FROM VW_INT_SPEDICMS_REF ICMS WHERE ICMS.BDCODEMP = ");
  w << *wEmp;
  prSQL.CommandText(w.Texto());
  if (prSQL.IsEmpty() || prSQL.FN("BDEXPINCENTFISCAIS").IsNull() || !prSQL.FN("BDEXPINCENTFISCAIS").AsBoolean())
    return false;
  const int wCodigo = prSQL.FN("BDCODIGO").AsInteger();
  TTextoSQL c("select * from ");
  c << prConf.Tabela << " CONF where CONF.BDCODEMP = " << *wEmp << " and CONF.BDCODIGO = " << wCodigo
    << " and CONF.BDCODSUBAPU = " << *wSubApu << " and CONF.BDVIGINICIAL <= " << *wRef
    << " and (CONF.BDVIGFINAL >= " << *wRef << " or coalesce(CONF.BDVIGFINAL, 0) = 0)";
  prSQL.CommandText(c.Texto());
  return !prSQL.IsEmpty();
}

}  // namespace uOKA_INT_TSPEDICMSCONFPADRAODBMGR_

using namespace uOKA_INT_TSPEDICMSCONFPADRAODBMGR_;

Currency TOKA_INT_TSPEDICMSCONFPADRAOMGR::GetAliquotaCredConf(const std::string& prCodPernambuco,
                                                              const std::string& prRefLan, bool prEntrada,
                                                              const std::string& prCodEmp) {
  const auto wConf = TabelaDoCodigo(prCodPernambuco);
  if (!wConf) return Currency();
  TSQLMGRDoPool wSQL;
  if (!AbreConfiguracao(*wSQL.Get(), prCodPernambuco, prRefLan, prCodEmp, *wConf)) return Currency();
  const TField& f = wSQL->FN(std::string((prEntrada ? wConf->ColunaEntrada : wConf->ColunaSaida).Texto()));
  return f.IsNull() ? Currency() : f.AsCurrency();
}

bool TOKA_INT_TSPEDICMSCONFPADRAOMGR::VerificaConfCodAju(const std::string& prCodPernambuco,
                                                         const std::string& prRefLan, const std::string& prCodEmp) {
  const auto wConf = TabelaDoCodigo(prCodPernambuco);
  if (!wConf) return false;
  TSQLMGRDoPool wSQL;
  return AbreConfiguracao(*wSQL.Get(), prCodPernambuco, prRefLan, prCodEmp, *wConf);
}

}  // namespace escrita
