#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {

void TOKA_EMP_TMOVPROPADRAOMGR::SetUpdateCstBD() {
  // This base collects no CST change, so there is nothing to write back.
}

std::string TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL() {
  static const char* const cCampos[] = {
      "BDQTDITEM",          "BDVLRABATNT",      "BDVLRITEM",         "BDREDBCICMS",       "BDVLRSEGURO",
      "BDVLRDESC",          "BDVLRFRETE",       "BDVLRDESPACESSORIA", "BDBCICMS",         "BDALIQICMS",
      "BDVLRICMS",          "BDBCIPI",          "BDALIQIPI",         "BDVLRIPI",          "BDBCPIS",
      "BDALIQPIS",          "BDVLRPIS",         "BDBCCOFINS",        "BDALIQCOFINS",      "BDVLRCOFINS",
      "BDBCISSQN",          "BDALIQISSQN",      "BDVLRISSQN",        "BDBCST",            "BDALIQST",
      "BDVLRST",            "BDBCFCPRETIDO",    "BDALIQFCPRETIDO",   "BDFCPRETIDO",       "BDBCICMSSTRET",
      "BDALIQIMCSSTRET",    "BDVLRICMSSTRET",   "BDBCFCPSTRET",      "BDALIQFCPSTRET",    "BDVLRFCPSTRET",
      "BDBCICMSEFET",       "BDALIQICMSEFET",   "BDVLRICMSEFET",     "BDBCSTSUBSTITUIDO", "BDALIQSTSUBSTITUIDO",
      "BDVLRSTSUBSTITUIDO", "BDALIQCREDPRESUMIDO"};
  std::string w;
  for (const char* c : cCampos) w += std::string(c) + " = 0, ";
  w += "BDVLRCREDPRESUMIDO = 0  ";
  return w;
}

TOKA_EMP_TMOVPROENTMGR* TOKA_EMP_TMOVPROENTMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVPROENTMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVPROENT", prCad, prIntegracao));
}

TOKA_EMP_TMOVPROSAIMGR* TOKA_EMP_TMOVPROSAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVPROSAIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVPROSAI", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TMOVPROSAI"));
}

}  // namespace escrita
