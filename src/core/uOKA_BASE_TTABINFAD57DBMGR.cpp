/*
 * Builds managers for the reason codes and selects them by code prefix. The manager is created
 * first, then GetConsulta sets its command text.
 */
#include "core/uOKA_BASE_TTABINFAD57DBMGR.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_BASE_TTABINFAD57MGR* TOKA_BASE_TTABINFAD57MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABINFAD57MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABINFAD57", prCad, false, false, "", "tbOKA_BASE_TTABINFAD57"));
}

TOKA_BASE_TTABINFAD57MGR* TOKA_BASE_TTABINFAD57MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return TDAOFactory::CriaDAO<TOKA_BASE_TTABINFAD57MGR>(prOwner, DataModuleDaTabela("OKA_BASE_TTABINFAD57", prCad),
                                                        "tbOKA_BASE_TTABINFAD57", "OKA_BASE_TTABINFAD57", 0, tpFirst0, "");
}

void TOKA_BASE_TTABINFAD57MGR::GetConsulta(const std::string& prSiglaUF) {
  TTextoSQL w("SELECT * FROM OKA_BASE_TTABINFAD57");
  if (!prSiglaUF.empty()) {
    // The abbreviation is a value: LIKE wildcards in it are escaped.
    std::string wPadrao;
    for (char c : prSiglaUF) {
      // The backslash is escaped too, because the query names it as the escape character: "S_"
      // becomes "S\_" and matches only a real underscore.
      if (c == '%' || c == '_' || c == '\\') wPadrao += '\\';
      wPadrao += c;
    }
    w << " where BDCODAJUR like ";
    // The closing % is added after the escaping so that it stays a wildcard: "SP" gives the
    // pattern "SP%".
    w.Literal(wPadrao + "%");
    w << " escape '\\'";
  }
  CommandText(w.Texto());
}

}  // namespace escrita
