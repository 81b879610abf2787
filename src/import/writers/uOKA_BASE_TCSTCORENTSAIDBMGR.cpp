#include "import/writers/uOKA_BASE_TCSTCORENTSAIDBMGR.h"

#include <string>

namespace escrita {

namespace uOKA_BASE_TCSTCORENTSAIDBMGR_ {

// The listing of a correlation table: the entry and the exit CST, each with its text and
// description from the CST registry (inner joins: a code the registry lacks leaves the pair out).
// Tax: "ipi", "pis", "cof"; the registry's text and description columns.
std::string Listagem(const std::string& prImposto, const std::string& prTabelaCST, const std::string& prCampoCST,
                     const std::string& prTexto, const std::string& prDescricao) {
  const std::string i = prImposto;
  const std::string cor = "cst" + i + "cor", ent = "cst" + i + "ent", sai = "cst" + i + "sai";
  const std::string wExp = "bdcodexpcst" + i, wDes = "bddescst" + i;
  return "select " + cor + ".bdCODCST" + i + "ENT, " + ent + "." + prTexto + " as " + wExp + "ent, " + ent + "." +
         prDescricao + " as " + wDes + "ent, " + cor + ".bdCODCST" + i + "SAI, " + sai + "." + prTexto + " as " +
         wExp + "sai, " + sai + "." + prDescricao + " as " + wDes + "sai from OKA_BASE_TCST" + i + "CORENTSAI " +
         cor + " inner join " + prTabelaCST + " " + ent + " on " + ent + "." + prCampoCST + " = " + cor +
         ".bdcodcst" + i + "ent inner join " + prTabelaCST + " " + sai + " on " + sai + "." + prCampoCST + " = " +
         cor + ".bdcodcst" + i + "sai";
}

}  // namespace uOKA_BASE_TCSTCORENTSAIDBMGR_

namespace L = uOKA_BASE_TCSTCORENTSAIDBMGR_;

TOKA_BASE_TCSTIPICORENTSAIMGR* TOKA_BASE_TCSTIPICORENTSAIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCSTIPICORENTSAIMGR>(prOwner, LigacaoTabela("OKA_BASE_TCSTIPICORENTSAI", prCad));
}

bool TOKA_BASE_TCSTIPICORENTSAIMGR::Inicializa() { return TOKA_BASE_TCSTIPICORENTSAI::Inicializa(); }

// The IPI registry keeps its CST text in BDCSTIPI.
void TOKA_BASE_TCSTIPICORENTSAIMGR::GetConsulta() {
  CommandText(L::Listagem("ipi", "OKA_BASE_TTABCSTIPI", "bdcodcstipi", "bdcstipi", "bddescstipi"));
}

TOKA_BASE_TCSTPISCORENTSAIMGR* TOKA_BASE_TCSTPISCORENTSAIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCSTPISCORENTSAIMGR>(prOwner, LigacaoTabela("OKA_BASE_TCSTPISCORENTSAI", prCad));
}

bool TOKA_BASE_TCSTPISCORENTSAIMGR::Inicializa() { return TOKA_BASE_TCSTPISCORENTSAI::Inicializa(); }

void TOKA_BASE_TCSTPISCORENTSAIMGR::GetConsulta() {
  CommandText(L::Listagem("pis", "OKA_BASE_TTABCSTPIS", "bdcodcstpis", "bdcstpis", "bddescstpis"));
}

TOKA_BASE_TCSTCOFCORENTSAIMGR* TOKA_BASE_TCSTCOFCORENTSAIMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCSTCOFCORENTSAIMGR>(prOwner, LigacaoTabela("OKA_BASE_TCSTCOFCORENTSAI", prCad));
}

bool TOKA_BASE_TCSTCOFCORENTSAIMGR::Inicializa() { return TOKA_BASE_TCSTCOFCORENTSAI::Inicializa(); }

void TOKA_BASE_TCSTCOFCORENTSAIMGR::GetConsulta() {
  CommandText(L::Listagem("cof", "OKA_BASE_TTABCSTCOF", "bdcodcstcof", "bdcstcof", "bddescstcof"));
}

}  // namespace escrita
