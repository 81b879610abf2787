// Methods of the application server for the ICMS sub-assessments (block 1900): the orders of the
// obligations per company and sub-assessment and the checks of an import session's staged rows.
//
// Findings (OKA_INCON_TBLOCO1900, texts in TINCONSISTENCIAS):
//   1921 (orders 1922 and 1923 empty): 1904 sub-assessment not registered; 1901 adjustment code not
//        in the code table; 1902 code whose third character is not '0'; 1903 code out of its
//        validity at the row's reference; 1905 value missing or negative.
//   1923 (order 1923 set): 1906 document model missing or not registered; 1907 a participant's
//        CNPJ/CPF given that matches no registered participant nor one staged in the participants'
//        session; 1905 value missing or negative.
//   1926 (order 1926 set): 1904; 1908 obligation code not registered; 1909 revenue code not
//        registered; 1910 no due date; 1905.
// Each check replaces only its own kind of the session's findings.

#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// The digits of a CNPJ/CPF column in SQL (points, slashes, dashes and blanks taken out), as one
// literal of the statement text (undefined at the end of this file).
#define SUBAPU_DIGITOS(Col) "REPLACE(REPLACE(REPLACE(REPLACE(" Col ", '.', ''), '/', ''), '-', ''), ' ', '')"

int TYKMetodosClient::GetChave_OKA_EMP_TMOVAJU1926(int prEmpresa, int prCodSubApu, int prQtd, int /*prChave*/) {
  if (prQtd < 1)
    throw EDatabaseError("Quantidade de chaves inválida (" + std::to_string(prQtd) +
                         ") em GetChave_OKA_EMP_TMOVAJU1926.");
  TTextoSQL w("SELECT PORDEM FROM SP_RESERVA_ORDEM1926(");
  w << prEmpresa << ", " << prCodSubApu << ", " << prQtd << ")";
  return static_cast<int>(Conexao().ValorSQL(w.Texto()).AsInt64Def());
}

void TYKMetodosClient::SetInconsistencia1921(int prSessao) {
  TConexaoBanco& C = Conexao();
  TTextoSQL wLimpa("DELETE FROM OKA_INCON_TBLOCO1900 WHERE BDSESSAO = ");
  wLimpa << prSessao << " AND BDORDEM1921 IS NOT NULL AND BDORDEM1922 IS NULL AND BDORDEM1923 IS NULL";
  C.ExecSQL(wLimpa.Texto());
  auto wAchado = [&](int prCodigo, TTextoSQL::TTrecho prJuncao, TTextoSQL::TTrecho prCondicao) {
    TTextoSQL w(
        "INSERT INTO OKA_INCON_TBLOCO1900 (BDCODEMP, BDSESSAO, BDCODSUBAPU, BDORDEM1921, BDCODINCONSISTENCIA) "
        "SELECT T.BDCODEMP, T.BDSESSAO, T.BDCODSUBAPU, T.BDORDEM1921, ");
    w << prCodigo << " FROM TMP_OKA_EMP_TMOVAJU1921_TEMP T " << prJuncao << " WHERE T.BDSESSAO = " << prSessao
      << " AND " << prCondicao;
    C.ExecSQL(w.Texto());
  };
  wAchado(1904, "", "NOT EXISTS (SELECT 1 FROM OKA_BASE_TTIPOSUBAPURACAO S WHERE S.BDCODSUBAPU = T.BDCODSUBAPU)");
  wAchado(1901, "LEFT JOIN OKA_BASE_TTABAJUICMS A ON (A.BDCODAJUICMS = T.BDCODAJUICMS)", "A.BDCODAJUICMS IS NULL");
  wAchado(1902, "JOIN OKA_BASE_TTABAJUICMS A ON (A.BDCODAJUICMS = T.BDCODAJUICMS)",
          "SUBSTRING(A.BDCODAJUPAD FROM 3 FOR 1) IS DISTINCT FROM '0'");
  wAchado(1903, "JOIN OKA_BASE_TTABAJUICMS A ON (A.BDCODAJUICMS = T.BDCODAJUICMS)",
          "((A.BDDATAINI IS NOT NULL AND COALESCE(T.BDREFERENCIA, 0) < AAAAMM(A.BDDATAINI)) OR "
          "(A.BDDATAFIM IS NOT NULL AND COALESCE(T.BDREFERENCIA, 0) > AAAAMM(A.BDDATAFIM)))");
  wAchado(1905, "", "(T.BDVALOR IS NULL OR T.BDVALOR < 0)");
}

void TYKMetodosClient::SetInconsistencia1923(int prSessao, int prSessaoTerceiros, int /*prSessaoProdutos*/) {
  TConexaoBanco& C = Conexao();
  TTextoSQL wLimpa("DELETE FROM OKA_INCON_TBLOCO1900 WHERE BDSESSAO = ");
  wLimpa << prSessao << " AND BDORDEM1923 IS NOT NULL";
  C.ExecSQL(wLimpa.Texto());
  // Participants: the registered one of the same CNPJ/CPF digits (the lowest code), else the one
  // staged in the participants' session.
  TTextoSQL wRegistrado("UPDATE TMP_OKA_EMP_TMOVAJU1923_TEMP T SET T.BDCODTER = (SELECT MIN(P.BDCODTER) FROM TTERCEIRO P "
                        "WHERE " SUBAPU_DIGITOS("P.BDCGCTER") " = " SUBAPU_DIGITOS("T.BDCNPJ") ") "
                        "WHERE T.BDSESSAO = ");
  wRegistrado << prSessao << " AND T.BDCODTER IS NULL AND COALESCE(T.BDCNPJ, '') <> ''";
  C.ExecSQL(wRegistrado.Texto());
  if (prSessaoTerceiros > 0) {
    TTextoSQL wEncenado(
        "UPDATE TMP_OKA_EMP_TMOVAJU1923_TEMP T SET T.BDCODTER = (SELECT MIN(P.BDCODTER) "
        "FROM TMP_TTERCEIRO_TEMP P WHERE P.BDSESSAO = ");
    wEncenado << prSessaoTerceiros
              << " AND " SUBAPU_DIGITOS("P.BDCGCTER") " = " SUBAPU_DIGITOS("T.BDCNPJ") ") WHERE T.BDSESSAO = "
              << prSessao << " AND T.BDCODTER IS NULL AND COALESCE(T.BDCNPJ, '') <> ''";
    C.ExecSQL(wEncenado.Texto());
  }
  auto wAchado = [&](int prCodigo, TTextoSQL::TTrecho prCondicao) {
    TTextoSQL w(
        "INSERT INTO OKA_INCON_TBLOCO1900 (BDCODEMP, BDSESSAO, BDCODSUBAPU, BDORDEM1921, BDORDEM1923, "
        "BDCODINCONSISTENCIA) SELECT T.BDCODEMP, T.BDSESSAO, T.BDCODSUBAPU, T.BDORDEM1921, T.BDORDEM1923, ");
    w << prCodigo << " FROM TMP_OKA_EMP_TMOVAJU1923_TEMP T WHERE T.BDSESSAO = " << prSessao << " AND " << prCondicao;
    C.ExecSQL(w.Texto());
  };
  wAchado(1906, "NOT EXISTS (SELECT 1 FROM OKA_BASE_TTABDOCFIS D WHERE D.BDCODDOCFIS = T.BDCODDOCFIS)");
  wAchado(1907, "T.BDCODTER IS NULL AND COALESCE(T.BDCNPJ, '') <> ''");
  wAchado(1905, "(T.BDVALOR IS NULL OR T.BDVALOR < 0)");
}

void TYKMetodosClient::SetInconsistencia1926(int prSessao) {
  TConexaoBanco& C = Conexao();
  TTextoSQL wLimpa("DELETE FROM OKA_INCON_TBLOCO1900 WHERE BDSESSAO = ");
  wLimpa << prSessao << " AND BDORDEM1926 IS NOT NULL";
  C.ExecSQL(wLimpa.Texto());
  auto wAchado = [&](int prCodigo, TTextoSQL::TTrecho prCondicao) {
    TTextoSQL w(
        "INSERT INTO OKA_INCON_TBLOCO1900 (BDCODEMP, BDSESSAO, BDCODSUBAPU, BDORDEM1926, BDCODINCONSISTENCIA) "
        "SELECT T.BDCODEMP, T.BDSESSAO, T.BDCODSUBAPU, T.BDORDEM1926, ");
    w << prCodigo << " FROM TMP_OKA_EMP_TMOVAJU1926_TEMP T WHERE T.BDSESSAO = " << prSessao << " AND " << prCondicao;
    C.ExecSQL(w.Texto());
  };
  wAchado(1904, "NOT EXISTS (SELECT 1 FROM OKA_BASE_TTIPOSUBAPURACAO S WHERE S.BDCODSUBAPU = T.BDCODSUBAPU)");
  wAchado(1908, "NOT EXISTS (SELECT 1 FROM OKA_BASE_TTABCODICMSREC R WHERE R.BDCODICMSREC = T.BDCODICMSREC)");
  wAchado(1909, "NOT EXISTS (SELECT 1 FROM TCODREC R WHERE R.BDCODREC = T.BDCODREC)");
  wAchado(1910, "T.BDDTVENCIMENTO IS NULL");
  wAchado(1905, "(T.BDVALOR IS NULL OR T.BDVALOR < 0)");
}

#undef SUBAPU_DIGITOS

}  // namespace escrita
