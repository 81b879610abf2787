#pragma once
// What the import runs of a connection left in its session tables: every staged table (a session
// table, "TMP_" + table + "_TEMP" or a shortened name, with a BDSESSAO column) that still holds
// rows, with their count, whatever their session. Session tables are private to the connection, so
// this sees what the runs of the test's own connection left. The pre-accounting's settings row of a
// session (TMP_PRECONTAB_PARAM_TEMP) is no staged document and is left out.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"

namespace escrita::teste {

// The session tables (TMP_ tables with BDSESSAO) whose rows a run leaves to the next one, the
// pre-accounting's parameter table excepted.
inline std::vector<std::string> TabelasDeSessaoTeste(TConexaoBanco& prCon) {
  std::vector<std::string> w;
  for (const auto& l : prCon.ConsultaSQL(
           "SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R WHERE R.RDB$RELATION_TYPE IN (4, 5) AND "
           "R.RDB$RELATION_NAME STARTING WITH 'TMP_' AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE "
           "F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND F.RDB$FIELD_NAME = 'BDSESSAO') ORDER BY 1"))
    if (const std::string t = l[0].AsStringDef(); t != "TMP_PRECONTAB_PARAM_TEMP") w.push_back(t);
  return w;
}

inline std::vector<std::string> RestosSessaoTeste(TConexaoBanco& prCon) {
  std::vector<std::string> w;
  for (const std::string& t : TabelasDeSessaoTeste(prCon)) {
    const long long n = prCon.ValorSQL("SELECT COUNT(*) FROM " + t + " WHERE BDSESSAO > 0").AsInt64Def();
    if (n > 0) w.push_back(t + ": " + std::to_string(n));
  }
  return w;
}

// Whether the sessions the connection's last unattended run recorded for the next run to discard
// (TMP_SESSOES_RETIDAS_IMP) hold what it left: none when no session has a staged row in some
// session table or an exits' finding listed under it, else the run's sessions, among them every one
// that has: "" when so, else both lists.
inline std::string SessoesRetidasDivergentesTeste(TConexaoBanco& prCon) {
  std::set<long long> wComLinhas, wRegistradas;
  for (const std::string& t : TabelasDeSessaoTeste(prCon)) {
    for (const auto& s : prCon.ConsultaSQL("SELECT DISTINCT BDSESSAO FROM " + t + " WHERE BDSESSAO > 0"))
      wComLinhas.insert(s[0].AsInt64Def());
  }
  for (const auto& s : prCon.ConsultaSQL("SELECT DISTINCT BDSESSAO FROM OKA_INCON_TMOVSAI WHERE BDSESSAO > 0"))
    wComLinhas.insert(s[0].AsInt64Def());
  for (const auto& s : prCon.ConsultaSQL("SELECT BDSESSAORETIDA FROM TMP_SESSOES_RETIDAS_IMP"))
    wRegistradas.insert(s[0].AsInt64Def());
  if (wComLinhas.empty() == wRegistradas.empty() &&
      std::includes(wRegistradas.begin(), wRegistradas.end(), wComLinhas.begin(), wComLinhas.end()))
    return "";
  auto wTexto = [](const std::set<long long>& prDe) {
    std::string w;
    for (long long s : prDe) w += (w.empty() ? "" : ", ") + std::to_string(s);
    return "{" + w + "}";
  };
  return "sessões com linhas " + wTexto(wComLinhas) + ", registradas " + wTexto(wRegistradas);
}

}  // namespace escrita::teste
