/*
 * Holds what the debit and credit spreadsheets of Simples Nacional share: the consultation of a
 * company's rows, and the check for a collection document already issued in a month. The
 * consultation picks its columns and joins from the manager's own table name, so one method serves
 * both tables.
 */
#include "simples/uOKA_EMP_TPLANILHASNDEBCREDPADRAODB.h"

#include <memory>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

namespace planilhasn_padrao {
// The eight taxes of a row: column suffix and the alias of its tax-type registry join.
const char* const cImpostos[][2] = {{"PIS", "ti0"},     {"COFINS", "ti1"},  {"CSLL", "ti2"}, {"ICMS", "ti3"},
                                    {"INSSCPP", "ti4"}, {"IRPJ", "ti5"},    {"IPI", "ti6"},  {"ISS", "ti7"}};
}  // namespace planilhasn_padrao

void TOKA_EMP_TPLANILHASNDEBCREDPADRAO::GetConsulta(int prCodEmp) {
  using planilhasn_padrao::cImpostos;
  // Any table name other than the debit one takes the credit form, without the state and
  // outgoing-item columns.
  const bool wDebito = GetTableNamePhysicist() == "OKA_EMP_TPLANILHASNDEB";
  std::string w = "select P.BDCODEMP, P.BDREFERENCIA, P.BDCODIMPOSTO, ";
  w += wDebito ? "P.BDVALORDEB, " : "P.BDVALORCRED, ";
  w += "P.BDCODPLASN, P.BDCODTIPOIMPOSTO, T.BDDESCTIPOIMP, ";
  for (const auto& i : cImpostos) w += std::string("P.BDCODTIPOIMP") + i[0] + ", ";
  // Each tax has its own description column: for PIS this adds "ti0.BDDESCTIPOIMP as
  // BDDESCTIPOIMPPIS".
  for (const auto& i : cImpostos) w += std::string(i[1]) + ".BDDESCTIPOIMP as BDDESCTIPOIMP" + i[0] + ", ";
  w += "P.BDCODATIVSIMPNAC, B.BDDESC, A.BDDESCATIV, P.BDCODBASESN";
  if (wDebito) w += ", P.BDCODUF, UF.BDSIGLAUF, P.BDCHAVE, P.BDORDEM, I.BDCODNAT";
  w += wDebito ? " from OKA_EMP_TPLANILHASNDEB P" : " from OKA_EMP_TPLANILHASNCRED P";
  // The item is matched on company, key and order together; the outer joins keep debit rows that
  // have no state or item.
  if (wDebito)
    w += " left outer join TUF UF on (UF.BDCODUF = P.BDCODUF)"
         " left outer join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = P.BDCODEMP and I.BDCHAVE = P.BDCHAVE and "
         "I.BDORDEM = P.BDORDEM)";
  w += " left outer join OKA_BASE_TCADTIPOIMPOSTO T on (T.BDCODTIPOIMPOSTO = P.BDCODTIPOIMPOSTO)";
  // The same registry is joined once per tax, so each join needs its own alias, the one used in
  // the select list above.
  for (const auto& i : cImpostos)
    w += std::string(" left outer join OKA_BASE_TCADTIPOIMPOSTO ") + i[1] + " on (" + i[1] +
         ".BDCODTIPOIMPOSTO = P.BDCODTIPOIMP" + i[0] + ")";
  w += " left outer join OKA_BASE_TCADBASESN B on (B.BDCODBASESN = P.BDCODBASESN)"
       " left outer join OKA_BASE_TATIVIDADE_SN A on (A.BDCODATIVSIMPNAC = P.BDCODATIVSIMPNAC)"
       " where P.BDCODEMP = " + std::to_string(prCodEmp) + " Order by BDREFERENCIA";
  CommandText(w, eaOpen);
}

// Besides answering, it shows the user a message when the answer is true, so a caller need not add
// one.
bool TOKA_EMP_TPLANILHASNDEBCREDPADRAO::GetImpostodoMes(int prRef, int prEmp) {
  // Created without an owner, so the unique_ptr alone frees it.
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  // One row is enough to prove existence. The condition on i in the where clause also drops
  // documents with no matching tax, despite the outer join.
  w->CommandText("select first 1 d.BDCHAVEDARF from tdarfpadrao d left outer join timposto i on (i.bdcodimp = "
                 "d.bdcodimp) where d.BDCODEMP = " + std::to_string(prEmp) + " and d.BDREFERENCIA = " +
                     std::to_string(prRef) + " and i.BDDOCARRECADACAO = 11",
                 eaOpen);
  if (w->IsEmpty()) return false;
  DlgInfOk("Já existe um ^D^A^S emitido nessa refêrencia para esta empresa,\r"
           " portanto não pode ser modificado este lançamento!");
  return true;
}

}  // namespace escrita
