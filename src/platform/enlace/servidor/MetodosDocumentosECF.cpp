// Methods of the application server for the children of readings of ECF machines: orders of ECF
// documents and their items, and the check of a session of staged readings.

#include <initializer_list>
#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

int TYKMetodosClient::GetOrdemDocECF(int prEmpresa, int /*prChave*/) { return ReservaChaves("DocECF", prEmpresa, 1); }

int TYKMetodosClient::GetOrdemDocECF_Integracao(int prEmpresa, int /*prChave*/, int prQtd) {
  return ReservaChaves("DocECF", prEmpresa, prQtd);
}

int TYKMetodosClient::GetOrdemItemDocECF(int prEmpresa, int /*prChave*/, int /*prOrdemDocECF*/) {
  return ReservaChaves("ItemDocECF", prEmpresa, 1);
}

void TYKMetodosClient::SetInconsistenciasImpLancRedZ(int prSessao, int prSessaoMaquinas, int /*prSessaoProdutos*/,
                                                     int /*prReferencia*/) {
  const std::string s = std::to_string(prSessao);
  TConexaoBanco& c = Conexao();
  c.ExecSQL("DELETE FROM OKA_INCON_TREDZ WHERE BDSESSAO = " + s);
  c.ExecSQL(
      "INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) "
      "SELECT R.BDSESSAO, R.BDCODEMP, R.BDCHAVE, 840 FROM TMP_OKA_EMP_TREDZ_TEMP R "
      "WHERE R.BDSESSAO = " + s + " AND R.BDDATAREDZ IS NULL");
  // Negative sales, totals and counters (the grand total included).
  const auto Negativos = [&](int prCodigo, std::initializer_list<const char*> prColunas) {
    std::string wCondicao;
    for (const char* wColuna : prColunas)
      wCondicao += std::string(wCondicao.empty() ? "" : " OR ") + "R." + wColuna + " < 0";
    c.ExecSQL(
        "INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) "
        "SELECT R.BDSESSAO, R.BDCODEMP, R.BDCHAVE, " + std::to_string(prCodigo) + " FROM TMP_OKA_EMP_TREDZ_TEMP R "
        "WHERE R.BDSESSAO = " + s + " AND (" + wCondicao + ")");
  };
  Negativos(980, {"BDVALVENBRU"});
  Negativos(981, {"BDVALGTFINAL", "BDVALCANCICMS", "BDVALACREICMS", "BDVALDESCICMS", "BDNAOINCIDICMS", "BDSTICMS",
                  "BDISENTASICMS", "BDICMSVARBASES", "BDISSQN", "BDALIQISSQN", "BDISENTASISS", "BDNAOINCIDISS",
                  "BDVALCANCISSQN", "BDVALACREISSQN", "BDVALDESCISSQN", "BDVALOPNFISCAIS", "BDVALCANCOPNFISCAIS",
                  "BDVALACREOPNFISCAIS", "BDVALDESCOPNFISCAIS", "BDVALIOF"});
  Negativos(982, {"BDPOSCRO", "BDPOSCRZ", "BDNUMCUPINI", "BDNUMCUPFIN", "BDNUMCOO"});
  std::string wMaquinaImportada;
  if (prSessaoMaquinas > 0)
    wMaquinaImportada = " AND NOT EXISTS (SELECT 1 FROM TMP_OKA_BASE_TCADMAQMRC_TEMP M WHERE M.BDSESSAO = " +
                        std::to_string(prSessaoMaquinas) +
                        " AND M.BDCODEMP = R.BDCODEMP AND M.BDORDEMMAQ = R.BDORDEMMAQ)";
  c.ExecSQL(
      "INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) "
      "SELECT R.BDSESSAO, R.BDCODEMP, R.BDCHAVE, 841 FROM TMP_OKA_EMP_TREDZ_TEMP R "
      "WHERE R.BDSESSAO = " + s + " AND COALESCE(R.BDORDEMMAQ, 0) > 0"
      " AND NOT EXISTS (SELECT 1 FROM OKA_BASE_TCADMAQMRC C WHERE C.BDCODEMP = R.BDCODEMP AND C.BDORDEMMAQ = "
      "R.BDORDEMMAQ)" + wMaquinaImportada);
  // A reading of a registered machine whose day (date, CRO and CRZ) is stored already, and that
  // replaces no stored reading, stays staged: the day is never stored twice.
  c.ExecSQL(
      "INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) "
      "SELECT R.BDSESSAO, R.BDCODEMP, R.BDCHAVE, 844 FROM TMP_OKA_EMP_TREDZ_TEMP R "
      "WHERE R.BDSESSAO = " + s + " AND R.BDEDITCHAVE IS NULL AND COALESCE(R.BDALTORDEMMAQ, 0) = 0"
      " AND EXISTS (SELECT 1 FROM OKA_EMP_TREDZ Z WHERE Z.BDCODEMP = R.BDCODEMP AND Z.BDORDEMMAQ = R.BDORDEMMAQ"
      " AND Z.BDDATAREDZ = R.BDDATAREDZ AND Z.BDPOSCRO = R.BDPOSCRO AND Z.BDPOSCRZ = R.BDPOSCRZ)");
  c.ExecSQL(
      "INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO, "
      "BDCODINCONSISTENCIA) "
      "SELECT L.BDSESSAO, L.BDCODEMP, L.BDCHAVE, L.BDORDEMVARCFOP, L.BDCODNAT, L.BDCONDPGTO, 842 "
      "FROM TMP_OKA_EMP_TREDZVARCFOP_TEMP L WHERE L.BDSESSAO = " + s +
      " AND NOT EXISTS (SELECT 1 FROM OKA_BASE_TNATOP N WHERE N.BDCODNAT = L.BDCODNAT)");
  c.ExecSQL(
      "INSERT INTO OKA_INCON_TREDZ (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMDOCECF, BDORDEMITEM, BDCODINCONSISTENCIA) "
      "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMDOCECF, I.BDORDEMITEM, 843 "
      "FROM TMP_OKA_EMP_TITEMDOCECF_TEMP I WHERE I.BDSESSAO = " + s +
      " AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TDOCECF_TEMP D WHERE D.BDSESSAO = I.BDSESSAO AND "
      "D.BDCODEMP = I.BDCODEMP AND D.BDCHAVE = I.BDCHAVE AND D.BDORDEMDOCECF = I.BDORDEMDOCECF)");
}

}  // namespace escrita
