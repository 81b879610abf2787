// Linking of staged participant codes to the participants staged in the same import session.

#include "platform/enlace/servidor/VinculoParticipantesSessao.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"

namespace escrita::servidor {

namespace VinculoParticipantesSessao_ {

// The digits of a CNPJ/CPF column as SQL (masks of dots, slashes, dashes and blanks removed).
std::string DigitosSQL(const std::string& prColuna) {
  // COALESCE makes a null column an empty text, so comparisons give true or false instead of
  // unknown. For example, '12.345/0001-9' becomes '1234500019'.
  return "REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(" + prColuna + ", ''), '.', ''), '/', ''), '-', ''), ' ', '')";
}

// Null and blank names both become '', so two rows without a name count as having the same one.
std::string NomeSQL(const std::string& prColuna) { return "UPPER(TRIM(COALESCE(" + prColuna + ", '')))"; }

// NULLIF turns a blank text into null so that COALESCE can replace it; null, blanks and ' isento '
// all end as 'ISENTO'.
std::string IESQL(const std::string& prColuna) {
  return "UPPER(COALESCE(NULLIF(TRIM(" + prColuna + "), ''), 'ISENTO'))";
}

}  // namespace VinculoParticipantesSessao_

void VinculaParticipantesSessao(TConexaoBanco& prCon, const std::string& prTabelaSessao, int prSessao,
                                const std::vector<TColunasParticipanteSessao>& prParticipantes) {
  using namespace VinculoParticipantesSessao_;
  const std::string wTer = NomeFisico("TMP_TTERCEIRO_TEMP");
  const std::string wTab = NomeFisico(prTabelaSessao);
  if (!prCon.ExisteTabela(wTer) || !prCon.ExisteTabela(wTab)) return;
  const std::string S = std::to_string(prSessao);
  for (const TColunasParticipanteSessao& p : prParticipantes) {
    // T is the staged participant and C the row being updated, so the condition only works inside
    // a subquery on T within that UPDATE.
    std::string wCasa = "T.BDSESSAO = C.BDSESSAO AND " + DigitosSQL("T.BDCGCTER") + " = " + DigitosSQL("C." + p.CNPJ) +
                        " AND " + DigitosSQL("C." + p.CNPJ) + " <> '' AND " + NomeSQL("T.BDNOMETER") + " = " +
                        NomeSQL("C." + p.Nome);
    if (!p.IE.empty()) wCasa += " AND " + IESQL("T.BDIETER") + " = " + IESQL("C." + p.IE);
    // The same condition serves twice: the first subquery picks the code (matches 12 and 7 give
    // 7), and EXISTS limits the update to rows with a match. Without EXISTS, MIN over no rows
    // would write null over the code.
    prCon.ExecSQL("UPDATE " + wTab + " C SET C." + p.Codigo + " = (SELECT MIN(T.BDCODTER) FROM " + wTer + " T WHERE " +
                  wCasa + ") WHERE C.BDSESSAO = " + S + " AND C." + p.Marca + " = 1 AND EXISTS (SELECT 1 FROM " + wTer +
                  " T WHERE " + wCasa + ")");
  }
}

}  // namespace escrita::servidor
