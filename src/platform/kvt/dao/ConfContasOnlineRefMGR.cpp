#include "platform/kvt/dao/ConfContasOnlineRefMGR.h"

namespace escrita {

std::string TCONF_CONTAS_ONLINE_REFMGR::GetJoinReferenciaTMP(const std::string& prCampoData, bool /*prTMP*/,
                                                             const std::string& prAlias, const std::string& prAliasRef,
                                                             const std::string& prJuncao, const std::string& prChave) {
  const std::string a = prAlias, r = prAliasRef;
  const std::string wMes = "(extract(year from " + prCampoData + ") * 100 + extract(month from " + prCampoData + "))";
  return " " + prJuncao + " join TCONF_CONTAS_TODAS_REF_TMP " + r + " on (" + r + ".BDCODPLANOONLINE = " + a +
         ".BDCODPLANOONLINE and " + r + ".BDCHAVE = " + a + "." + prChave + " and " + r +
         ".BDREFCTA = (select max(x_" + r + ".BDREFCTA) from TCONF_CONTAS_TODAS_REF_TMP x_" + r + " where x_" + r +
         ".BDCODPLANOONLINE = " + a + ".BDCODPLANOONLINE and x_" + r + ".BDCHAVE = " + a + "." + prChave + " and x_" +
         r + ".BDREFCTA <= " + wMes + ")) ";
}

std::string TCONF_CONTAS_ONLINE_REFMGR::GetJoinReferencia(const std::string& prCampoData, const std::string& prChave,
                                                          const std::string& prJuncao, const std::string& prAliasRef,
                                                          const std::string& prAlias) {
  const std::string a = prAlias, r = prAliasRef;
  const std::string wMes = "(extract(year from " + prCampoData + ") * 100 + extract(month from " + prCampoData + "))";
  return " " + prJuncao + " join TCONF_CONTAS_ONLINE_REF " + r + " on (" + r + ".BDCODPLANOONLINE = " + a +
         ".BDCODPLANOONLINE and " + r + ".BDCHAVE = " + a + "." + prChave + " and " + r +
         ".BDREFCTA = (select max(x_" + r + ".BDREFCTA) from TCONF_CONTAS_ONLINE_REF x_" + r + " where x_" + r +
         ".BDCODPLANOONLINE = " + a + ".BDCODPLANOONLINE and x_" + r + ".BDCHAVE = " + a + "." + prChave + " and x_" + r +
         ".BDREFCTA <= " + wMes + ")) ";
}

}  // namespace escrita
