// The data sets of the assessments of block E (own ICMS, ICMS-ST and DIFAL/FCP per state), of the
// CIAP of block G and of the inventory of block H, loaded by the aggregate for its company and period.
//
// Every detail set is ordered by the key of its master, so that a writer positions on the first row
// of a key (SearchKey) and reads while the key holds.

#include <memory>
#include <vector>

#include "export/sped_fiscal/uBlocoH.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uDaoAgregadoSpedApuracao_ {

// Frees the set and clears the member through the reference, since the getters hand out these
// pointers directly. A loader that returns early leaves the member null instead of dangling;
// deleting a null pointer does nothing, so the first load passes through here too.
void LiberaDao(TDAOFactory*& prDao) {
  delete prDao;
  prDao = nullptr;
}

// A new read-only query over the statement, owned by prDono.
TDAOFactory* AbreConsulta(TComponent* prDono, const TTextoSQL& prSQL) {
  // The statement is set before First, so the caller receives the query on its first row and can
  // test IsEmpty at once. The result is non-null even without rows; a null member therefore means
  // that the loader did not reach that set.
  TDAOFactory* w = TSQLMGR::CreateMgr(prDono);
  w->CommandText(prSQL.Texto());
  w->First();
  return w;
}

// The statement must name its count column BDQTD. COUNT(*) without grouping gives one row even
// when nothing matches, so the field is read without an empty test. The query has no owner and is
// freed by the unique_ptr on return.
int ContaLinhas(const TTextoSQL& prSQL) {
  std::unique_ptr<TDAOFactory> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(prSQL.Texto());
  return w->FN("BDQTD").AsInteger();
}

// The quadro of the SPED ICMS configuration whose type is described beginning with prTipo (12
// characters: "01.02 - E210", "01.05 - E310"), as a sub-select.
TTextoSQL QuadroDoTipo(const char* prTipo) {
  // FIRST 1 together with the ORDER BY settles on the lowest code when several quadros share the
  // type, and keeps the sub-select scalar so that it can follow an equals sign. Without a matching
  // type it yields null, the comparison is not true and the outer query gives no rows.
  TTextoSQL w("(SELECT FIRST 1 Q.BDCODQICMSSPED FROM OKA_BASE_TCONFICMSSPEDQ Q JOIN OKA_BASE_TCONFFEFTIPOQUADRO T "
              "ON T.BDCODTIPO = Q.BDCODTIPO WHERE SUBSTRING(T.BDDESCCONFTIPO FROM 1 FOR 12) = ");
  w.Literal(prTipo) << " ORDER BY Q.BDCODQICMSSPED)";
  return w;
}

// The process rows of the reference's adjustments (E112 under E111, E230 under E220), by adjustment.
TTextoSQL ConsultaProcessos(bool prST, int prEmp, int prRef) {
  // Both table pairs share the link columns BDCODEMP and BDORDEME111220, so one text serves E112
  // and E230 and prST just swaps the names. The join to the adjustments is needed for the filter,
  // because the reference is tested on the adjustment and not on the process row.
  TTextoSQL w("SELECT P.* FROM ");
  w << (prST ? TTextoSQL("OKA_EMP_TAJUICMSSTE230") : TTextoSQL("OKA_EMP_TAJUICMSE112")) << " P JOIN "
    << (prST ? TTextoSQL("OKA_EMP_TAJUICMSSTE220") : TTextoSQL("OKA_EMP_TAJUICMSE111"))
    << " A ON A.BDCODEMP = P.BDCODEMP AND A.BDORDEME111220 = P.BDORDEME111220 WHERE P.BDCODEMP = " << prEmp
    << " AND A.BDREFERENCIA = " << prRef << " ORDER BY P.BDCODEMP, P.BDORDEME111220, P.BDORDEME112230";
  return w;
}

// The documents of the reference's adjustments (E113 under E111, E240 under E220), by adjustment,
// with the model code, the product's output code and the participant's identification.
TTextoSQL ConsultaDocumentos(bool prST, int prEmp, int prRef) {
  // The lookups of model, product and participant are left joins: a document with an unknown code
  // still gives its row, with those columns null. The product code is cast to text because
  // TCADPRO_VINC is matched on a VARCHAR(60) value.
  TTextoSQL w("SELECT D.BDCODEMP, D.BDORDEME111220, D.BDORDEME113240, D.BDCODTER, M.BDDOCFIS, D.BDCODPROD, "
              "D.BDNUMDOC, D.BDSERIE, D.BDSUBSERIE, D.BDVLRAJUSTE, D.BDDATAEMISAO, V.BDCODSAIDA, T.BDCGCTER, "
              "T.BDIETER, TerEmp.BDCODIGOARQUIVO, D.BDCHAVENFE FROM ");
  // The fragment from getSQLParticipanteEmp has to supply the alias TerEmp that the select list
  // reads. Its last argument is the alias of the table carrying the participant, here D, so
  // renaming that alias means changing both places.
  w << (prST ? TTextoSQL("OKA_EMP_TAJUICMSSTE240") : TTextoSQL("OKA_EMP_TAJUICMSE113")) << " D JOIN "
    << (prST ? TTextoSQL("OKA_EMP_TAJUICMSSTE220") : TTextoSQL("OKA_EMP_TAJUICMSE111"))
    << " A ON A.BDCODEMP = D.BDCODEMP AND A.BDORDEME111220 = D.BDORDEME111220 "
       "LEFT JOIN OKA_BASE_TTABDOCFIS M ON M.BDCODDOCFIS = D.BDCODDOCFIS "
       "LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = D.BDCODEMP AND V.BDCODPROD = CAST(D.BDCODPROD AS VARCHAR(60)) "
       "LEFT JOIN VW_TTERCEIRO_SIMPLES T ON T.BDCODTER = D.BDCODTER"
    << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(prEmp, prRef, "D") << " WHERE D.BDCODEMP = " << prEmp
    << " AND A.BDREFERENCIA = " << prRef << " ORDER BY D.BDCODEMP, D.BDORDEME111220, D.BDORDEME113240";
  return w;
}

// The company's account-code mode of the export parameters in force at the reference.
std::string ModoExportacaoConta(int prEmp, int prRef) {
  // The reference is set on the query before the statement that reads the view is given to it.
  // Without a row for the company the result is an empty string, which SetDaoMovInv treats like an
  // unlisted mode: account code up to 2013, referential account with fallback afterwards.
  std::unique_ptr<TDAOFactory> q(TSQLMGR::CreateMgr(nullptr));
  q->SetCompentencia(prRef);
  TTextoSQL w("SELECT BDTIPOEXPCONTA FROM VW_INT_SPEDICMS_REF WHERE BDCODEMP = ");
  w << prEmp;
  q->CommandText(w.Texto());
  return q->IsEmpty() ? std::string() : Trim(q->FN("BDTIPOEXPCONTA").AsString());
}

}  // namespace uDaoAgregadoSpedApuracao_

using namespace uDaoAgregadoSpedApuracao_;

// ---- own ICMS ---------------------------------------------------------------------------------------

void TDaoAgregadoSped::SetDaoICMS() {
  // Everything is released before the first query, so the early returns below leave the unread
  // sets null and no rows of an earlier load remain visible. Callers must drop pointers they took
  // from the getters before loading again.
  for (TDAOFactory** w : {&FDaoE112, &FDaoE113, &FDaoE111, &FDaoE115, &FDaoE116, &FDAOICMS}) LiberaDao(*w);
  // Reset here because the counts are filled in one branch only; otherwise a load that finds a
  // worksheet would keep the numbers of an earlier load without one.
  FQtdE111SemApuracao = FQtdE116SemApuracao = 0;
  // References are year and month as one integer, so a date in March 2024 gives 202403 and BETWEEN
  // on references follows calendar order.
  const int wRefIni = DateToRef(FDataIni);
  const int wRefFim = DateToRef(FDataFim);

  // The worksheet's E110 values; a field carries the formula valid in the period only (a field with
  // two formulas of different validity would give two values).
  TTextoSQL w("SELECT R.*, F.BDNUMITEM FROM OKA_EMP_TICMSSPEDGERREG R "
              "JOIN OKA_BASE_TCONFICMSSPEDQ Q ON Q.BDCODQICMSSPED = R.BDCODQICMSSPED "
              "JOIN OKA_EMP_TICMSSPEDGER G ON G.BDCODEMP = R.BDCODEMP AND G.BDCODPERIODO = R.BDCODPERIODO "
              "AND G.BDREFERENCIA = R.BDREFERENCIA "
              "JOIN OKA_BASE_TCONFICMSSPEDFORM F ON F.BDCODCONFICMSSPED = G.BDCODCONFICMSSPED "
              "AND F.BDCODQICMSSPED = Q.BDCODQICMSSPED AND F.BDNUMCAMPOICMSSPED = R.BDNUMCAMPO "
              "AND (F.BDINIVALIDADE IS NULL OR F.BDINIVALIDADE <= R.BDREFERENCIA) "
              "AND (F.BDFIMVALIDADE IS NULL OR F.BDFIMVALIDADE >= R.BDREFERENCIA) "
              "WHERE Q.BDCLASSIFICACAO = '01.01' AND R.BDREFERENCIA BETWEEN ");
  // The worksheet values are read over the whole range of references, while the adjustments and
  // obligations below are read for the starting reference. For a period within one month the two
  // coincide.
  w << wRefIni << " AND " << wRefFim << " AND R.BDCODEMP = " << FCodEmp
    << " ORDER BY R.BDREFERENCIA, F.BDNUMITEM, R.BDNUMCAMPO";
  FDAOICMS = AbreConsulta(this, w);
  // Without worksheet values the five detail members stay null and FDAOICMS is an open, empty set.
  // A reader has to test FDAOICMS first, then use the two counts to tell whether adjustments or
  // obligations exist that are not being read.
  if (FDAOICMS->IsEmpty()) {
    TTextoSQL c1("SELECT COUNT(*) AS BDQTD FROM OKA_EMP_TAJUICMSE111 WHERE BDCODEMP = ");
    c1 << FCodEmp << " AND BDREFERENCIA = " << wRefIni;
    FQtdE111SemApuracao = ContaLinhas(c1);
    TTextoSQL c2("SELECT COUNT(*) AS BDQTD FROM OKA_EMP_TAJUICMSE116 WHERE BDCODEMP = ");
    c2 << FCodEmp << " AND BDREFERENCIA = " << wRefIni;
    FQtdE116SemApuracao = ContaLinhas(c2);
    return;
  }

  // Adjustments: an adjustment whose code is missing from the code table is read (its code empty)
  // so that the block can tell it.
  TTextoSQL w111("SELECT A.BDCODEMP, A.BDORDEME111220, A.BDCODAJUICMS, A.BDREFERENCIA, A.BDDESCCOMP, A.BDVLRAJU, "
                 "T.BDCODAJUPAD FROM OKA_EMP_TAJUICMSE111 A LEFT JOIN OKA_BASE_TTABAJUICMS T "
                 "ON T.BDCODAJUICMS = A.BDCODAJUICMS WHERE A.BDCODEMP = ");
  // BDORDEME111220 is the key under which the E112 and E113 rows hang, and those two queries sort
  // by the same column, so the sets can be walked in step.
  w111 << FCodEmp << " AND A.BDREFERENCIA = " << wRefIni << " ORDER BY A.BDORDEME111220";
  FDaoE111 = AbreConsulta(this, w111);

  // Declaratory values: descriptions beginning with four digits are summed under that prefix.
  TTextoSQL w115("SELECT X.BDCODEMP, X.BDREFERENCIA, SUM(X.BDVLRINFADI) AS BDVLRINFADI, X.BDCODINFAD52, "
                 "X.BDDESCINFADI, X.BDPREFIXONAT, MIN(X.BDORDEME115) AS BDORDEME115 FROM (SELECT E.BDCODEMP, "
                 "E.BDREFERENCIA, E.BDVLRINFADI, I.BDCODINFAD52, E.BDORDEME115, "
                 "CASE WHEN SUBSTRING(E.BDDESCINFADI FROM 1 FOR 4) SIMILAR TO '[0-9]{4}' THEN NULL "
                 "ELSE E.BDDESCINFADI END AS BDDESCINFADI, "
                 "CASE WHEN SUBSTRING(E.BDDESCINFADI FROM 1 FOR 4) SIMILAR TO '[0-9]{4}' "
                 "THEN SUBSTRING(E.BDDESCINFADI FROM 1 FOR 4) ELSE CAST(E.BDORDEME115 AS VARCHAR(20)) END "
                 "AS BDPREFIXONAT FROM OKA_EMP_TAJUICMSE115 E LEFT JOIN OKA_BASE_TTABINFAD52 I "
                 "ON I.BDORDEM52 = E.BDORDEM52 WHERE E.BDCODEMP = ");
  // Two rows described "5102 A" with 100.00 and "5102 B" with 50.00 and the same BDCODINFAD52
  // become one row of 150.00, prefix 5102 and null description. A description without four leading
  // digits takes its own order number as prefix, so rows with different orders stay apart. Column
  // 7 of the ORDER BY is the smallest BDORDEME115 of the group; inserting a column before it would
  // change the sort.
  w115 << FCodEmp << " AND E.BDREFERENCIA = " << wRefIni
       << ") X GROUP BY X.BDCODEMP, X.BDREFERENCIA, X.BDCODINFAD52, X.BDDESCINFADI, X.BDPREFIXONAT "
          "ORDER BY 7";
  FDaoE115 = AbreConsulta(this, w115);

  // Obligations: one whose obligation code is missing from the code table is read all the same.
  TTextoSQL w116("SELECT O.BDCODEMP, O.BDORDEME116250, O.BDCODREC, R.BDCODRECOF, R.BDCODUF AS BDCODREC_CODUF, "
                 "C.BDICMSRECEXP, O.BDREFERENCIA, O.BDDATAVCTO, O.BDVLRICMSREC, O.BDNRPROC, O.BDORIGEMPROC, "
                 "O.BDDESCPROC, O.BDDESCCOMP, O.BDCLAVENC, O.BDCODICMSREC FROM OKA_EMP_TAJUICMSE116 O "
                 "LEFT JOIN TCODREC R ON R.BDCODREC = O.BDCODREC "
                 "LEFT JOIN OKA_BASE_TTABCODICMSREC C ON C.BDCODICMSREC = O.BDCODICMSREC WHERE O.BDCODEMP = ");
  // The left joins leave BDCODRECOF or BDICMSRECEXP null when the code has no row in its table, so
  // the obligation still reaches the block.
  w116 << FCodEmp << " AND O.BDREFERENCIA = " << wRefIni << " ORDER BY O.BDORDEME116250";
  FDaoE116 = AbreConsulta(this, w116);

  // E115 and E116 do not depend on adjustments, which is why they are opened before this test.
  // When it returns, FDaoE112 and FDaoE113 are null, so they may be used only after E111 is known
  // to have rows.
  if (FDaoE111->IsEmpty()) return;
  FDaoE112 = AbreConsulta(this, ConsultaProcessos(false, FCodEmp, wRefIni));
  FDaoE113 = AbreConsulta(this, ConsultaDocumentos(false, FCodEmp, wRefIni));
}

// ---- ICMS-ST per state ------------------------------------------------------------------------------

void TDaoAgregadoSped::SetDaoICMSST() {
  // Same release as in SetDaoICMS: the two early returns below rely on these members being null
  // already.
  for (TDAOFactory** w : {&FDaoE230, &FDaoE240, &FDaoE220, &FDaoE250, &FDaoE210, &FDAOICMSST}) LiberaDao(*w);
  const int wRefIni = DateToRef(FDataIni);
  const int wRefFim = DateToRef(FDataFim);
  // One sub-select text goes into both the list of states and their values, so the two queries
  // pick the same quadro. Changing it in one of them could list states whose values are not found.
  const TTextoSQL wQuadro = QuadroDoTipo("01.02 - E210");

  TTextoSQL w("SELECT X.BDCODEMP, X.BDREFERENCIA, X.BDSIGLAUF, X.BDCODUF FROM (SELECT S.BDCODEMP, S.BDREFERENCIA, "
              "U.BDSIGLAUF, U.BDCODUF FROM OKA_EMP_TICMSSPEDSTUF S JOIN TUF U ON U.BDCODUF = S.BDCODUF "
              "WHERE S.BDCODEMP = ");
  // The two sources overlap, and the outer GROUP BY folds them. With values for SP and
  // registrations for SP and MG, the result is one row for SP and one for MG. A registration has
  // no reference of its own and takes the starting one, so over several references it joins the
  // values of the first.
  w << FCodEmp << " AND S.BDCODQICMSSPED = " << wQuadro << " AND S.BDREFERENCIA BETWEEN " << wRefIni << " AND "
    << wRefFim << " UNION ALL SELECT C.BDCODEMP, " << wRefIni
    << ", U.BDSIGLAUF, C.BDCODUFCONSUB FROM OKA_EMP_TCONSUB C LEFT JOIN TUF U ON U.BDCODUF = C.BDCODUFCONSUB "
       "WHERE C.BDCODEMP = "
    << FCodEmp
    << ") X GROUP BY X.BDCODEMP, X.BDREFERENCIA, X.BDSIGLAUF, X.BDCODUF ORDER BY X.BDREFERENCIA, X.BDSIGLAUF";
  FDAOICMSST = AbreConsulta(this, w);
  // With neither values nor a substitute registration no state is declared, and the five sets
  // under the states stay null.
  if (FDAOICMSST->IsEmpty()) return;

  TTextoSQL w210("SELECT S.BDNUMCAMPO, S.BDCODEMP, S.BDREFERENCIA, U.BDSIGLAUF, S.BDVALOR FROM OKA_EMP_TICMSSPEDSTUF S "
                 "JOIN TUF U ON U.BDCODUF = S.BDCODUF WHERE S.BDCODEMP = ");
  // Sorted by company, reference and state abbreviation, the key of the state rows, then by field
  // number. The reader searches that key and reads on while it holds, so the leading sort columns
  // must stay as they are.
  w210 << FCodEmp << " AND S.BDCODQICMSSPED = " << wQuadro << " AND S.BDREFERENCIA BETWEEN " << wRefIni << " AND "
       << wRefFim << " ORDER BY S.BDCODEMP, S.BDREFERENCIA, U.BDSIGLAUF, S.BDNUMCAMPO";
  FDaoE210 = AbreConsulta(this, w210);

  TTextoSQL w220("SELECT A.BDCODEMP, A.BDREFERENCIA, U.BDSIGLAUF, A.BDCODUF, A.BDORDEME111220, T.BDCODAJUST, "
                 "A.BDDESCCOMP, A.BDVLRAJU, A.BDCODAJUICMS FROM OKA_EMP_TAJUICMSSTE220 A "
                 "LEFT JOIN OKA_BASE_TTABAJUICMSST T ON T.BDCODAJUICMSST = A.BDCODAJUICMS "
                 "JOIN TUF U ON U.BDCODUF = A.BDCODUF WHERE A.BDCODEMP = ");
  // The inner join to TUF drops an adjustment whose state is not in the table, since it could not
  // be placed under a state abbreviation. A missing adjustment code, joined from the left, merely
  // leaves BDCODAJUST null while BDCODAJUICMS still shows the stored code.
  w220 << FCodEmp << " AND A.BDREFERENCIA = " << wRefIni
       << " ORDER BY A.BDCODEMP, A.BDREFERENCIA, U.BDSIGLAUF, A.BDORDEME111220";
  FDaoE220 = AbreConsulta(this, w220);

  TTextoSQL w250("SELECT O.BDCODEMP, O.BDREFERENCIA, U.BDSIGLAUF, O.BDORDEME116250, R.BDCODRECOF AS BDCODREC, "
                 "R.BDCODRECOF, R.BDCODUF AS BDCODREC_CODUF, O.BDCODUF, C.BDICMSRECEXP, O.BDDATAVCTO, "
                 "O.BDVLRICMSREC, O.BDNRPROC, O.BDORIGEMPROC, O.BDDESCPROC, O.BDDESCCOMP, O.BDCLAVENC, "
                 "O.BDCODICMSREC, O.BDCODREC AS BDCODRECINT FROM OKA_EMP_TAJUICMSSTE250 O "
                 "LEFT JOIN OKA_BASE_TTABCODICMSREC C ON C.BDCODICMSREC = O.BDCODICMSREC "
                 "JOIN TUF U ON U.BDCODUF = O.BDCODUF LEFT JOIN TCODREC R ON R.BDCODREC = O.BDCODREC "
                 "WHERE O.BDCODEMP = ");
  // In this set BDCODREC holds the same value as BDCODRECOF, taken from TCODREC, and the code
  // stored on the obligation is BDCODRECINT. The E116 and E316 queries differ: there BDCODREC is
  // the stored code. Code shared between these sets must allow for that.
  w250 << FCodEmp << " AND O.BDREFERENCIA = " << wRefIni
       << " ORDER BY O.BDCODEMP, O.BDREFERENCIA, U.BDSIGLAUF, O.BDORDEME116250";
  FDaoE250 = AbreConsulta(this, w250);

  // The obligations are already open at this point, so a state may have E250 rows while FDaoE230
  // and FDaoE240 are null.
  if (FDaoE220->IsEmpty()) return;
  FDaoE230 = AbreConsulta(this, ConsultaProcessos(true, FCodEmp, wRefIni));
  FDaoE240 = AbreConsulta(this, ConsultaDocumentos(true, FCodEmp, wRefIni));
}

// ---- DIFAL/FCP per state ----------------------------------------------------------------------------

void TDaoAgregadoSped::SetDaoICMSDifAliq() {
  // Releases the previous company's or period's sets first; three different returns below depend
  // on the members starting out null.
  for (TDAOFactory** w : {&FDaoE312, &FDaoE313, &FDaoE311, &FDaoE316, &FDaoE310, &FDaoICMSDifAliq}) LiberaDao(*w);
  const int wRefIni = DateToRef(FDataIni);
  const int wRefFim = DateToRef(FDataFim);
  // The quadro of the period's layout that has a formula valid in the period.
  TTextoSQL wQuadro("(SELECT FIRST 1 Q.BDCODQICMSSPED FROM OKA_BASE_TCONFICMSSPEDQ Q JOIN OKA_BASE_TCONFFEFTIPOQUADRO T "
                    "ON T.BDCODTIPO = Q.BDCODTIPO WHERE SUBSTRING(T.BDDESCCONFTIPO FROM 1 FOR 12) = ");
  // The layout turns at January 2017: a period starting in 201612 uses "01.04 - E310", one
  // starting in 201701 uses "01.05 - E310". The formula must be valid from the start to the end of
  // the period, with a null bound counting as open; a quadro whose formulas all end before the
  // last reference is not chosen.
  wQuadro.Literal(wRefIni < 201701 ? "01.04 - E310" : "01.05 - E310")
      << " AND EXISTS (SELECT 1 FROM OKA_BASE_TCONFICMSSPEDFORM F WHERE F.BDCODQICMSSPED = Q.BDCODQICMSSPED "
         "AND (F.BDINIVALIDADE IS NULL OR F.BDINIVALIDADE <= "
      << wRefIni << ") AND (F.BDFIMVALIDADE IS NULL OR F.BDFIMVALIDADE >= " << wRefFim
      << ")) ORDER BY Q.BDCODQICMSSPED)";

  TTextoSQL w("SELECT X.BDCODEMP, MAX(X.BDCODQICMSSPED) AS BDCODQICMSSPED, MAX(X.BDCODPERIODO) AS BDCODPERIODO, "
              "X.BDREFERENCIA, X.BDCODUF, X.BDSIGLAUF FROM (SELECT S.BDCODEMP, S.BDCODQICMSSPED, S.BDCODPERIODO, "
              "S.BDREFERENCIA, S.BDCODUF, U.BDSIGLAUF FROM OKA_EMP_TICMSSPEDSTUF S LEFT JOIN TUF U "
              "ON U.BDCODUF = S.BDCODUF WHERE S.BDCODEMP = ");
  // Registrations bring null for quadro and period. MAX ignores nulls, so a state found in both
  // sources keeps the worksheet's codes in its single row per reference, and a state that is
  // merely registered shows null in both columns. The sort is by state code, not by abbreviation
  // as in the ICMS-ST set.
  w << FCodEmp << " AND S.BDCODQICMSSPED = " << wQuadro << " AND S.BDREFERENCIA BETWEEN " << wRefIni << " AND "
    << wRefFim << " UNION ALL SELECT C.BDCODEMP, NULL, NULL, " << wRefIni
    << ", C.BDCODUFCONSUB, U.BDSIGLAUF FROM OKA_EMP_TCONSUB C LEFT JOIN TUF U ON U.BDCODUF = C.BDCODUFCONSUB "
       "WHERE C.BDCODEMP = "
    << FCodEmp << ") X GROUP BY X.BDCODEMP, X.BDREFERENCIA, X.BDCODUF, X.BDSIGLAUF ORDER BY X.BDCODUF, X.BDREFERENCIA";
  FDaoICMSDifAliq = AbreConsulta(this, w);
  // No state at all: the values, adjustments, obligations and their details remain null.
  if (FDaoICMSDifAliq->IsEmpty()) return;

  TTextoSQL w310("SELECT S.BDCODEMP, S.BDCODQICMSSPED, S.BDCODPERIODO, S.BDREFERENCIA, S.BDNUMCAMPO, S.BDCODUF, "
                 "S.BDVALOR, U.BDSIGLAUF FROM OKA_EMP_TICMSSPEDSTUF S LEFT JOIN TUF U ON U.BDCODUF = S.BDCODUF "
                 "WHERE S.BDCODEMP = ");
  // State code comes before reference here, matching the order of the state rows. For a period of
  // several references the reader gets one state's references together.
  w310 << FCodEmp << " AND S.BDCODQICMSSPED = " << wQuadro << " AND S.BDREFERENCIA BETWEEN " << wRefIni << " AND "
       << wRefFim << " ORDER BY S.BDCODEMP, S.BDCODUF, S.BDREFERENCIA, S.BDNUMCAMPO";
  FDaoE310 = AbreConsulta(this, w310);
  // States coming from registrations alone pass the previous test but have no values. In that case
  // FDaoE310 is open and empty, while FDaoE311, FDaoE316 and the details are null, so a non-empty
  // state list does not prove that the other sets exist.
  if (FDaoE310->IsEmpty()) return;

  TTextoSQL w311("SELECT A.BDCODEMP, A.BDORDEME111220, A.BDCODUF, T.BDCODAJUST, A.BDDESCCOMP, A.BDVLRAJU, "
                 "A.BDCODAJUICMS FROM OKA_EMP_TAJUICMSSTE311 A LEFT JOIN OKA_BASE_TTABAJUICMSST T "
                 "ON T.BDCODAJUICMSST = A.BDCODAJUICMS WHERE A.BDCODEMP = ");
  // Unlike the E111 and E220 adjustments, these are taken from the whole range of references. The
  // set carries no reference column: rows are found by company and state, then run in adjustment
  // order.
  w311 << FCodEmp << " AND A.BDREFERENCIA BETWEEN " << wRefIni << " AND " << wRefFim
       << " ORDER BY A.BDCODEMP, A.BDCODUF, A.BDORDEME111220";
  FDaoE311 = AbreConsulta(this, w311);

  TTextoSQL w316("SELECT O.BDCODEMP, O.BDORDEME116250, O.BDCODUF, C.BDICMSRECEXP, O.BDVLRICMSREC, O.BDDATAVCTO, "
                 "R.BDCODRECOF, R.BDCODUF AS BDCODREC_CODUF, COALESCE(CAST(O.BDCLAVENC AS VARCHAR(10)), '') "
                 "AS BDCLAVENC, O.BDNRPROC, O.BDORIGEMPROC, O.BDDESCPROC, O.BDDESCCOMP, O.BDREFERENCIA, U.BDSIGLAUF, "
                 "O.BDCODREC, O.BDCODICMSREC FROM OKA_EMP_TAJUICMSSTE316 O "
                 "LEFT JOIN OKA_BASE_TTABCODICMSREC C ON C.BDCODICMSREC = O.BDCODICMSREC "
                 "LEFT JOIN TCODREC R ON R.BDCODREC = O.BDCODREC LEFT JOIN TUF U ON U.BDCODUF = O.BDCODUF "
                 "WHERE O.BDCODEMP = ");
  // Obligations follow the same company and state key as the adjustments. BDCLAVENC is cast to
  // text and a null becomes an empty string in the select list, so the writer receives text in
  // both cases.
  w316 << FCodEmp << " AND O.BDREFERENCIA BETWEEN " << wRefIni << " AND " << wRefFim
       << " ORDER BY O.BDCODEMP, O.BDCODUF, O.BDORDEME116250";
  FDaoE316 = AbreConsulta(this, w316);

  // Process data and documents make sense under an adjustment only. Their queries are skipped when
  // there is none, leaving both members null.
  if (FDaoE311->IsEmpty()) return;
  // Process data and documents of the period's adjustments.
  TTextoSQL w312("SELECT P.* FROM OKA_EMP_TAJUICMSSTE312 P JOIN OKA_EMP_TAJUICMSSTE311 A ON A.BDCODEMP = P.BDCODEMP "
                 "AND A.BDORDEME111220 = P.BDORDEME111220 WHERE P.BDCODEMP = ");
  // The range is tested on the adjustment, the same test that selects the E311 rows, so each
  // process row read has its adjustment in that set.
  w312 << FCodEmp << " AND A.BDREFERENCIA BETWEEN " << wRefIni << " AND " << wRefFim
       << " ORDER BY P.BDCODEMP, P.BDORDEME111220, P.BDORDEME112230";
  FDaoE312 = AbreConsulta(this, w312);
  TTextoSQL w313("SELECT E313.BDCODEMP, E313.BDORDEME111220, E313.BDORDEME113240, E313.BDCODTER, T.BDCGCTER, "
                 "T.BDIETER, D.BDDOCFIS, E313.BDSERIE, E313.BDSUBSERIE, E313.BDNUMDOC, E313.BDCHAVENFE, "
                 "E313.BDDATAEMISAO, E313.BDCODPROD, V.BDCODSAIDA, E313.BDVLRAJUSTE, TerEmp.BDCODIGOARQUIVO "
                 "FROM OKA_EMP_TAJUICMSSTE313 E313 JOIN OKA_EMP_TAJUICMSSTE311 A ON A.BDCODEMP = E313.BDCODEMP "
                 "AND A.BDORDEME111220 = E313.BDORDEME111220 "
                 "LEFT JOIN VW_TTERCEIRO_SIMPLES T ON T.BDCODTER = E313.BDCODTER "
                 "LEFT JOIN OKA_BASE_TTABDOCFIS D ON D.BDCODDOCFIS = E313.BDCODDOCFIS "
                 "LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = E313.BDCODEMP "
                 "AND V.BDCODPROD = CAST(E313.BDCODPROD AS VARCHAR(60))");
  // The participant fragment is given the alias E313 because that table carries BDCODTER here. The
  // fragment takes one reference, the starting one, even when the adjustments span several.
  w313 << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmp, wRefIni, "E313") << " WHERE E313.BDCODEMP = " << FCodEmp
       << " AND A.BDREFERENCIA BETWEEN " << wRefIni << " AND " << wRefFim
       << " ORDER BY E313.BDCODEMP, E313.BDORDEME111220, E313.BDORDEME113240";
  FDaoE313 = AbreConsulta(this, w313);
}

// ---- CIAP -------------------------------------------------------------------------------------------

void TDaoAgregadoSped::SetDaoCIAP() {
  // The five sets are reloaded together; there is no early return below, so after a completed load
  // each one is open, possibly without rows.
  for (TDAOFactory** w : {&FDAOG140, &FDAOG130, &FDAOG126, &FDAOG125, &FDAOBlocoG}) LiberaDao(*w);
  const int wRefIni = DateToRef(FDataIni);
  const int wRefFim = DateToRef(FDataFim);

  // The worksheet's values in field order.
  TTextoSQL w("SELECT BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCODQCIAP, BDNUMCAMPO, BDVALOR FROM OKA_EMP_TCIAPGERREG "
              "WHERE BDCODEMP = ");
  w << FCodEmp << " AND BDREFERENCIA BETWEEN " << wRefIni << " AND " << wRefFim
    << " ORDER BY BDREFERENCIA, BDCODQCIAP, BDNUMCAMPO";
  FDAOBlocoG = AbreConsulta(this, w);

  // The assets of the company's asset view moved in the period, and the origin assets of those, one
  // row per movement of the period, by asset; an asset without movement in the period (an origin
  // asset) gives one row with the movement columns null, so that block 0 declares it.
  TTextoSQL wMovidos("SELECT X.BDCODBEM FROM OKA_EMP_TCIAPMOVBEM X WHERE X.BDCODEMP = ");
  // This sub-select is placed twice in the asset query: once to take the moved assets themselves,
  // once to find the assets they originate from. Both uses must cover the same references.
  wMovidos << FCodEmp << " AND X.BDREFERENCIA BETWEEN " << wRefIni << " AND " << wRefFim;
  TTextoSQL w125("SELECT B.BDCODEMP, M.BDREFERENCIA, B.BDCODBEM, B.BDCODORIGBEM, M.BDDATAMOV, M.BDNUMPARCELA, "
                 "M.BDVALOR, M.BDTIPO, O.BDVALICMSBEM, O.BDVLRICMSST, O.BDVLRICMSFRETE, O.BDVLRICMSDIFALIQ, B.BDNOMBEM "
                 "FROM VW_EMPRESAS_TBEM B LEFT JOIN OKA_EMP_TBEM O ON O.BDCODEMP = B.BDCODEMP AND O.BDCODBEM = B.BDCODBEM "
                 "LEFT JOIN (SELECT X.BDCODEMP, X.BDCODBEM, X.BDREFERENCIA, X.BDDATAMOV, X.BDNUMPARCELA, X.BDVALOR, "
                 "X.BDNUMCAMPO, T.BDTIPO FROM OKA_EMP_TCIAPMOVBEM X JOIN OKA_BASE_TTABTIPOMOVCIAP T "
                 "ON T.BDCODTIPOMOV = X.BDCODTIPOMOV WHERE X.BDCODEMP = ");
  // The period is tested inside the derived table M, not in the outer WHERE, so the left join
  // keeps assets without movement. If asset 20 moved and its origin is asset 10, which did not,
  // asset 20 gives its movement rows and asset 10 one row with null movement columns. Moving the
  // test outside would drop asset 10.
  w125 << FCodEmp << " AND X.BDREFERENCIA BETWEEN " << wRefIni << " AND " << wRefFim
       << ") M ON M.BDCODEMP = B.BDCODEMP AND M.BDCODBEM = B.BDCODBEM WHERE B.BDCODEMP = " << FCodEmp
       << " AND (B.BDCODBEM IN (" << wMovidos << ") OR B.BDCODBEM IN (SELECT F.BDCODORIGBEM FROM VW_EMPRESAS_TBEM F "
       << "WHERE F.BDCODEMP = " << FCodEmp << " AND F.BDCODORIGBEM IS NOT NULL AND F.BDCODBEM IN (" << wMovidos
       << "))) ORDER BY B.BDCODBEM, M.BDDATAMOV, M.BDNUMCAMPO";
  FDAOG125 = AbreConsulta(this, w125);

  TTextoSQL w126("SELECT BDCODEMP, BDPERIODO AS BDREFERENCIA, BDCODOUTCREDCIAP, BDCODBEM, BDPERCREDITADO, BDNUMPARCELA, "
                 "BDVALPARICMS FROM OKA_EMP_TMOVOUTCREDCIAP WHERE BDCODEMP = ");
  // The period column is renamed BDREFERENCIA so that this set offers the same key name as the
  // movements it is matched with.
  w126 << FCodEmp << " AND BDPERIODO BETWEEN " << wRefIni << " AND " << wRefFim
       << " ORDER BY BDCODEMP, BDPERIODO, BDCODBEM, BDCODOUTCREDCIAP";
  FDAOG126 = AbreConsulta(this, w126);

  // The assets of the period that came in or went out by a document (movement kinds 2, 3, 5, 7), each
  // with its first reference of such a movement.
  TTextoSQL wBens("(SELECT BDCODEMP, BDCODBEM, MIN(BDREFERENCIA) AS BDREFERENCIA FROM OKA_EMP_TCIAPMOVBEM "
                  "WHERE BDCODTIPOMOV IN (2, 3, 5, 7) AND BDCODEMP = ");
  // MIN gives one row per asset. An asset with a kind 2 movement in 202401 and a kind 5 movement
  // in 202403 is listed once, under 202401, and its documents are placed under that reference. The
  // text ends at its closing parenthesis because the users below add the alias CA.
  wBens << FCodEmp << " AND BDREFERENCIA BETWEEN " << wRefIni << " AND " << wRefFim << " GROUP BY 1, 2)";
  // One row per document and asset (a document of several items of one asset is one G130).
  auto wDocumentos = [&](bool prSaida) {
    // The flag switches the link table, the document table and the value used when the issuer is
    // null, 0 for exits and 1 for entries. DISTINCT removes the repetition caused by several links
    // between one document and one asset.
    TTextoSQL d("SELECT DISTINCT CA.BDCODEMP, CA.BDREFERENCIA, ");
    d << (prSaida ? TTextoSQL("'S'") : TTextoSQL("'E'"))
      << " AS BDMOV, H.BDCHAVE, H.BDCODTER, H.BDDATAEMISSAO, H.BDMODELO, ML.BDMODELOSTR, H.BDSERIE, H.BDNUMDOCINI, "
         "COALESCE(H.BDEMITENTE, "
      << (prSaida ? 0 : 1) << ") AS BDEMITENTE, CA.BDCODBEM, H.BDCHAVENFE, B.BDNOMBEM, B.BDNUMDOCARREC FROM " << wBens
      << " CA JOIN " << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAIVINCBEM") : TTextoSQL("OKA_EMP_TMOVENTVINCBEM"))
      << " V ON V.BDCODEMP = CA.BDCODEMP AND V.BDCODBEM = CA.BDCODBEM JOIN "
      << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAI") : TTextoSQL("OKA_EMP_TMOVENT"))
      << " H ON H.BDCODEMP = V.BDCODEMP AND H.BDCHAVE = V.BDCHAVE "
         "LEFT JOIN OKA_BASE_TTABMODELOLAN ML ON ML.BDMODELO = H.BDMODELO "
         "LEFT JOIN EMPRESAS_TBEM B ON B.BDCODEMP = CA.BDCODEMP AND B.BDCODBEM = CA.BDCODBEM";
    return d;
  };
  TTextoSQL w130("SELECT D.*, T.BDCGCTER, T.BDIETER, TerEmp.BDCODIGOARQUIVO FROM (");
  // Entries and exits live in separate tables, so their keys may coincide; BDMOV keeps such rows
  // apart in the UNION and belongs to the key of a document. In the sort "E" comes before "S",
  // whatever the order of the two branches.
  w130 << wDocumentos(true) << " UNION " << wDocumentos(false)
       << ") D LEFT JOIN VW_TTERCEIRO_SIMPLES T ON T.BDCODTER = D.BDCODTER"
       << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmp, wRefIni, "D")
       << " ORDER BY D.BDCODEMP, D.BDREFERENCIA, D.BDCODBEM, D.BDMOV, D.BDCHAVE";
  FDAOG130 = AbreConsulta(this, w130);

  // The product lines of each such document, under the document and asset.
  auto wItens = [&](bool prSaida) {
    // The links are reduced by DISTINCT before joining the product lines. A document with two
    // links to one asset and three product lines gives three rows; joining the links directly
    // would give six. The lines are taken by document key, so each linked asset receives the
    // document's full list.
    TTextoSQL d("SELECT CA.BDCODEMP, CA.BDREFERENCIA, ");
    d << (prSaida ? TTextoSQL("'S'") : TTextoSQL("'E'"))
      << " AS BDMOV, P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO, P.BDCODPROD, VC.BDCODSAIDA, CA.BDCODBEM, P.BDQTDITEM, "
         "U.BDAPEUNIMED, O.BDVLRICMSDIFALIQ, O.BDVLRICMSFRETE, O.BDVALICMSBEM, O.BDVLRICMSST FROM "
      << wBens << " CA JOIN (SELECT DISTINCT BDCODEMP, BDCHAVE, BDCODBEM FROM "
      << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAIVINCBEM") : TTextoSQL("OKA_EMP_TMOVENTVINCBEM"))
      << ") V ON V.BDCODEMP = CA.BDCODEMP AND V.BDCODBEM = CA.BDCODBEM JOIN "
      << (prSaida ? TTextoSQL("OKA_EMP_TMOVPROSAI") : TTextoSQL("OKA_EMP_TMOVPROENT"))
      << " P ON P.BDCODEMP = V.BDCODEMP AND P.BDCHAVE = V.BDCHAVE "
         "LEFT JOIN TCADPRO_VINC VC ON VC.BDCODEMP = P.BDCODEMP AND VC.BDCODPROD = CAST(P.BDCODPROD AS VARCHAR(60)) "
         "LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = VC.BDCODUNIMED "
         "LEFT JOIN OKA_EMP_TBEM O ON O.BDCODEMP = CA.BDCODEMP AND O.BDCODBEM = CA.BDCODBEM";
    return d;
  };
  TTextoSQL w140("SELECT * FROM (");
  // Sorted by the key of the documents (company, reference, asset, BDMOV, document key) and then
  // by item line and product line. The two column lists must stay parallel, since UNION ALL
  // matches them by position.
  w140 << wItens(true) << " UNION ALL " << wItens(false)
       << ") I ORDER BY I.BDCODEMP, I.BDREFERENCIA, I.BDCODBEM, I.BDMOV, I.BDCHAVE, I.BDORDEM, I.BDORDEMPRO";
  FDAOG140 = AbreConsulta(this, w140);
}

// ---- inventory --------------------------------------------------------------------------------------

void TDaoAgregadoSped::SetDaoMovInv(TStringList* prListaInventario) {
  LiberaDao(FDAOMovInv);
  // Without an inventory date in the options the text written for it is empty, and the listed
  // inventories can still be read.
  const bool wTemData = !FDataInventario.IsEmpty();
  const std::string wDataOpcoes = wTemData ? FormatDateTime("dd/mm/yyyy", FDataInventario) : std::string();
  // The inventories: the options' one and the listed ones; the first entry of a reference decides
  // its date and motive.
  std::vector<const TListaDadosInventario*> wLista;
  // List objects of another type, or absent ones, give null in the cast and are skipped. The
  // vector only borrows the entries, so the list must stay alive and unchanged until the statement
  // has been built.
  if (prListaInventario)
    for (int i = 0; i < prListaInventario->Count(); ++i)
      if (auto* e = dynamic_cast<const TListaDadosInventario*>(prListaInventario->Objects(i))) wLista.push_back(e);
  TTextoSQL wData, wMotivo;
  // With no listed inventory the options' date and motive are written as constants for every row,
  // since a CASE without a WHEN branch would not be valid SQL.
  if (wLista.empty()) {
    wData.Literal(wDataOpcoes);
    wMotivo << FMotivoInventario;
  } else {
    // SQL takes the first WHEN that matches, which is what makes the first entry of a reference
    // decide. With two entries for 202312, motives 1 and 2 in that order, the rows get motive 1.
    // The ELSE added after the loop serves the options' own inventory when it is not in the list.
    wData << "CASE";
    wMotivo << "CASE";
    for (const TListaDadosInventario* e : wLista) {
      wData << " WHEN INV.BDREFINV = " << StrToIntDef(Trim(e->Referencia), 0) << " THEN ";
      wData.Literal(e->Data);
      wMotivo << " WHEN INV.BDREFINV = " << StrToIntDef(Trim(e->Referencia), 0) << " THEN " << e->Motivo;
    }
    wData << " ELSE ";
    wData.Literal(wDataOpcoes) << " END";
    wMotivo << " ELSE " << FMotivoInventario << " END";
  }
  TTextoSQL wRefs;
  // The first element is written unconditionally, so the IN list cannot be empty; 0 takes its
  // place when there is no date. A date of 31/12/2023 and a listed 202306 give "202312, 202306". A
  // repeated reference does not repeat rows, and text that is not a number becomes 0.
  wRefs << (wTemData ? DateToRef(FDataInventario) : 0);
  for (const TListaDadosInventario* e : wLista) wRefs << ", " << StrToIntDef(Trim(e->Referencia), 0);

  // The account written, by the account-code mode of the export parameters: the row's chart account,
  // the chart's long code or nickname; otherwise the account code, and from 2014 the referential
  // account's long code when there is one.
  const std::string wModo = ModoExportacaoConta(FCodEmp, DateToRef(FDataIni));
  // The choices are cast to one text type so the column keeps its form across modes. Outside modes
  // 0 to 2 the row's reference decides: 201312 gives BDCONTACTA, 201412 gives the referential
  // BDCTALON, or BDCONTACTA when that is null. The mode itself is read for the start of the
  // period, not for the inventory's reference.
  TTextoSQL wConta;
  if (wModo == "0")
    wConta << "CAST(INV.BDCODTPLA AS VARCHAR(60))";
  else if (wModo == "1")
    wConta << "CAST(PL.BDCTALON AS VARCHAR(60))";
  else if (wModo == "2")
    wConta << "CAST(PL.BDAPELIDO AS VARCHAR(60))";
  else
    wConta << "IIF(INV.BDREFINV <= 201312, C.BDCONTACTA, COALESCE(CAST(R.BDCTALON AS VARCHAR(60)), C.BDCONTACTA))";
  // Whether the account written is the row's chart account as register 0500 writes it in the same
  // mode (the chart account, its long code or nickname; in mode 3 the referential account from 2014).
  TTextoSQL wContaPlano("IIF(INV.BDCODTPLA IS NOT NULL AND INV.BDCODPLAPADRAO IS NOT NULL");
  // The flag must follow the same cases as the account expression above. In mode 3 a row of 201412
  // with chart account and referential account gives 1, and one of 201312 gives 0. For an empty or
  // unlisted mode the added "1 = 0" makes the flag 0 on every row. A new mode has to be added in
  // both places.
  if (wModo == "3")
    wContaPlano << " AND INV.BDREFINV > 201312 AND R.BDCTALON IS NOT NULL";
  else if (wModo != "0" && wModo != "1" && wModo != "2")
    wContaPlano << " AND 1 = 0";
  wContaPlano << ", 1, 0)";

  TTextoSQL w("SELECT INV.BDCHAVE, INV.BDCODPOSSE, INV.BDCODPROD, INV.BDCODTER, INV.BDVLRICMSOP, INV.BDVLRICMSST, "
              "INV.BDVLRFCP, INV.BDVLRBCICMSST, INV.BDREFINV, INV.BDQTDINV, INV.BDVLRUNITINV, INV.BDVLRITEMIR, "
              "INV.BDCODCSTICMS, INV.BDBASEICMS, INV.BDVLRICMS, O.BDNOMEOBS, V.BDCODSAIDA, "
              "U.BDAPEUNIMED, T.BDCGCTER, T.BDIETER, TerEmp.BDCODIGOARQUIVO, CST.BDCSTICMS, ");
  // The expressions built above name the aliases INV, PL, C and R, so the joins that follow must
  // keep them. These joins are left joins: an inventory row without product link, unit,
  // participant or account stays in the set with null columns.
  w << wConta << " AS BDCONTACTA, " << wContaPlano
    << " AS BDCONTAPLANO, INV.BDCODTPLA, INV.BDCODPLAPADRAO, INV.BDCODTPLAREF, INV.BDCODPLAPADRAOREF, "
       "CAST(PL.BDCTALON AS VARCHAR(60)) AS BDCTALONPLANO, "
    << wData << " AS BDDATAINV, " << wMotivo
    << " AS BDMOTIVOINV FROM OKA_EMP_TMOVINV INV "
       "LEFT JOIN OKA_BASE_TOBSERVACAO O ON O.BDCODOBS = INV.BDCODOBS "
       "LEFT JOIN OKA_BASE_TTABCTA C ON C.BDCODCTA = INV.BDCODCTA "
       "LEFT JOIN PLANOS_TPLA PL ON PL.BDCODPLAPADRAO = INV.BDCODPLAPADRAO AND PL.BDCODTPLA = INV.BDCODTPLA "
       "LEFT JOIN PLANOS_TPLA_ECF_PADRAO R ON R.BDCODPLAPADRAOREF = INV.BDCODPLAPADRAOREF "
       "AND R.BDCODTPLAREF = INV.BDCODTPLAREF "
       "LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = INV.BDCODEMP AND V.BDCODPROD = CAST(INV.BDCODPROD AS VARCHAR(60)) "
       "LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = V.BDCODUNIMED "
       "LEFT JOIN OKA_BASE_TTABCSTICMS CST ON CST.BDCODCSTICMS = INV.BDCODCSTICMS "
       "LEFT JOIN VW_TTERCEIRO_SIMPLES T ON T.BDCODTER = INV.BDCODTER"
    << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmp, DateToRef(FDataIni), "INV") << " WHERE INV.BDCODEMP = " << FCodEmp
    << " AND INV.BDREFINV IN (" << wRefs << ") ORDER BY INV.BDREFINV, INV.BDCHAVE";
  // Opened even when nothing matches, so the block tells an empty inventory by IsEmpty and not by
  // a null pointer.
  FDAOMovInv = AbreConsulta(this, w);
}

// Both forms fill the same two members with different columns, so the writer must read them
// according to the flag it passed here.
void TDaoAgregadoSped::SetDaoD600(bool prConsolidado) {
  LiberaDao(FDAOD610);
  LiberaDao(FDAOD600);
  if (!prConsolidado) {
    // Takes a statement that ends at the procedure's open parenthesis and completes it with
    // company, start date and end date, the arguments both procedures expect. The text is received
    // by value, so each call appends to its own copy.
    auto Periodo = [this](TTextoSQL w) {
      w << FCodEmp << ", ";
      w.Data(FDataIni) << ", ";
      w.Data(FDataFim) << ")";
      return AbreConsulta(this, w);
    };
    FDAOD600 = Periodo(TTextoSQL("SELECT * FROM OKA_SP_SPED_D600("));
    FDAOD610 = Periodo(TTextoSQL("SELECT * FROM OKA_SP_SPED_D610("));
    return;
  }
  // The numbers compared as numbers (a text "9" is not above "25").
  TTextoSQL w("SELECT BDMODELO, COALESCE(TRIM(BDSERIE), '') AS BDSERIE, MIN(NUMERO) AS BDDOCINI, "
              "MAX(NUMERO) AS BDDOCFIM, MIN(BDDATAEMISSAO) AS BDDATAINI, MAX(BDDATAEMISSAO) AS BDDATAFIM "
              "FROM (SELECT BDMODELO, BDSERIE, BDDATAEMISSAO, IIF(TRIM(BDNUMDOCINI) SIMILAR TO '[0-9]{1,18}', "
              "CAST(TRIM(BDNUMDOCINI) AS BIGINT), NULL) AS NUMERO FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = ");
  // A null series and a blank one both become an empty string and fall in one group. Numbers of 1
  // to 18 digits fit a BIGINT; other texts become null, which MIN and MAX skip, so such a document
  // still counts for the dates but not for the number range.
  w << FCodEmp << " AND BDMODELO IN (21, 22) AND BDDATAEMISSAO BETWEEN ";
  w.Data(FDataIni) << " AND ";
  w.Data(FDataFim) << ") X GROUP BY 1, 2 ORDER BY 1, 2";
  FDAOD600 = AbreConsulta(this, w);
  TTextoSQL w696("SELECT * FROM OKA_SP_SPED_D696(");
  // No ORDER BY is added, so the rows are used in the order in which the procedure returns them;
  // they have to run by model and series like the groups above.
  w696 << FCodEmp << ", ";
  w696.Data(FDataIni) << ", ";
  w696.Data(FDataFim) << ")";
  FDAOD610 = AbreConsulta(this, w696);
}

// The country is a left join: an export whose country code is not in TPAIS is still read, with
// BDCODFED null. The key follows the date in the sort, so exports of one day come in a fixed
// order.
void TDaoAgregadoSped::SetDaoMovEXP() {
  LiberaDao(FDAOMovEXP);
  TTextoSQL w("SELECT X.*, P.BDCODSPED AS BDCODFED FROM OKA_EMP_TMOVEXP X LEFT JOIN TPAIS P ON P.BDCODPAIS = X.BDCODPAIS "
              "WHERE X.BDCODEMP = ");
  w << FCodEmp << " AND X.BDDATAEXP BETWEEN ";
  w.Data(FDataIni) << " AND ";
  w.Data(FDataFim) << " ORDER BY X.BDDATAEXP, X.BDCHAVE";
  FDAOMovEXP = AbreConsulta(this, w);
}

// Loads the documents of one export and replaces those of the previous one, so it is called once
// per export row and its set read before the next call.
void TDaoAgregadoSped::SetDaoMovEXPNFSAI(int prChave) {
  LiberaDao(FDAOMovEXPNFSAI);
  TTextoSQL w("SELECT U.*, M.BDMODELOSTR, V.BDCODSAIDA FROM (SELECT N.BDCODEMP, N.BDCHAVE, N.BDORDEM, N.BDCODPROD, "
              "N.BDCHAVELANSAI, CAST(S.BDMODELO AS VARCHAR(4)) AS BDMODELO, S.BDSERIE, "
              "CAST(S.BDNUMDOCINI AS VARCHAR(20)) AS BDNUMDOCINI, S.BDCHAVENFE, S.BDDATAEMISSAO "
              "FROM OKA_EMP_TMOVEXPNFSAI N JOIN OKA_EMP_TMOVSAI S ON S.BDCODEMP = N.BDCODEMP "
              "AND S.BDCHAVE = N.BDCHAVELANSAI WHERE N.BDCODEMP = ");
  // The two branches cannot repeat a row: the first needs BDCHAVELANSAI to match an exit, the
  // second needs it null. Linked rows take model, series, number, key and date from the exit,
  // typed rows from the row itself. The casts bring model and number to a common text type for the
  // union and for the later join on the model.
  w << FCodEmp << " AND N.BDCHAVE = " << prChave
    << " UNION ALL SELECT N.BDCODEMP, N.BDCHAVE, N.BDORDEM, N.BDCODPROD, N.BDCHAVELANSAI, "
       "CAST(N.BDMODELO AS VARCHAR(4)), N.BDSERIE, CAST(N.BDNUMDOC AS VARCHAR(20)), N.BDCHAVENFE, N.BDDATAEMISSAO "
       "FROM OKA_EMP_TMOVEXPNFSAI N WHERE N.BDCHAVELANSAI IS NULL AND N.BDCODEMP = "
    << FCodEmp << " AND N.BDCHAVE = " << prChave
    << ") U LEFT JOIN OKA_BASE_TTABMODELOLAN M ON CAST(M.BDMODELO AS VARCHAR(4)) = TRIM(U.BDMODELO) "
       "LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = U.BDCODEMP AND V.BDCODPROD = CAST(U.BDCODPROD AS VARCHAR(60)) "
       "ORDER BY U.BDORDEM";
  FDAOMovEXPNFSAI = AbreConsulta(this, w);
}

// Works for one document row of one export, identified by key and order, and replaces the previous
// set. It therefore has to be read before moving to the next row.
void TDaoAgregadoSped::SetDaoMovEXPINDIRETA(int prChave, int prOrdem) {
  LiberaDao(FDAOMovEXPINDIRETA);
  TTextoSQL w("SELECT U.*, M.BDMODELOSTR, UM.BDAPEUNIMED, T.BDCGCTER, T.BDIETER, TerEmp.BDCODIGOARQUIVO FROM ("
              "SELECT D.BDCODEMP, D.BDCHAVE, D.BDORDEM, D.BDORDEMED, D.BDNUMMEMO, D.BDQUANTIDADE, D.BDCODUNIMED, "
              "D.BDCHAVELANENT, D.BDCHAVENFE, E.BDCODTER, CAST(E.BDMODELO AS VARCHAR(4)) AS BDMODELO, E.BDSERIE, "
              "CAST(E.BDNUMDOCINI AS VARCHAR(20)) AS BDNUMDOCINI, E.BDDATAEMISSAO FROM OKA_EMP_TMOVEXPINDIRETA D "
              "JOIN OKA_EMP_TMOVENT E ON E.BDCODEMP = D.BDCODEMP AND E.BDCHAVE = D.BDCHAVELANENT WHERE D.BDCODEMP = ");
  // As with the exit documents, a row is either linked to an entry or typed, so it appears once.
  // Linked rows take the participant, model, series, number and date from the entry, while the
  // electronic key comes from the row in both branches. For typed rows the column BDDATAEMISSAO
  // carries BDDATAENTRADA, because the union names its columns after the first branch.
  w << FCodEmp << " AND D.BDCHAVE = " << prChave << " AND D.BDORDEM = " << prOrdem
    << " UNION ALL SELECT D.BDCODEMP, D.BDCHAVE, D.BDORDEM, D.BDORDEMED, D.BDNUMMEMO, D.BDQUANTIDADE, "
       "D.BDCODUNIMED, D.BDCHAVELANENT, D.BDCHAVENFE, D.BDCODTER, CAST(D.BDMODELO AS VARCHAR(4)), D.BDSERIE, "
       "CAST(D.BDNUMDOC AS VARCHAR(20)), D.BDDATAENTRADA FROM OKA_EMP_TMOVEXPINDIRETA D "
       "WHERE D.BDCHAVELANENT IS NULL AND D.BDCODEMP = "
    << FCodEmp << " AND D.BDCHAVE = " << prChave << " AND D.BDORDEM = " << prOrdem
    << ") U LEFT JOIN OKA_BASE_TTABMODELOLAN M ON CAST(M.BDMODELO AS VARCHAR(4)) = TRIM(U.BDMODELO) "
       "LEFT JOIN TUNIDADEMEDIDA UM ON UM.BDCODUNIMED = U.BDCODUNIMED "
       "LEFT JOIN TTERCEIRO T ON T.BDCODTER = U.BDCODTER"
    << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmp, DateToRef(FDataIni), "U") << " ORDER BY U.BDORDEMED";
  FDAOMovEXPINDIRETA = AbreConsulta(this, w);
}

}  // namespace escrita
