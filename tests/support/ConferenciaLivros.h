#pragma once
// Checks of the accounting books of a test database, for any test that holds a connection to one:
//
//   EXPECT_TRUE(teste::LivrosConferem(Con()));        // after each step that posts or removes postings
//   EXPECT_TRUE(teste::VinculosTemDono(Con()));       // after a fiscal row was deleted or replaced
//
// The books (LivrosConferem):
// - every posting (QNAB_EMPRESAS_TLAN) is named by exactly one link row, and that row names its
//   books: the link's BDCODEMPNAB, or its BDCODEMP when BDCODEMPNAB is 0 or empty (the apportionment
//   links keep 0 when no partnership applies);
// - every link row has its posting in the books it names;
// - debits equal credits in every accounting transaction (the postings of one company's books that
//   share BDTRANSACAO; a row with both accounts counts on both sides);
// - every posting has its account-update row (TOL_UPDATE_CONTA, same company and posting key), and
//   no account-update row is left without its posting.
// The owners (VinculosTemDono): every link row whose fiscal row is known still has that row.
//
// A failure lists the offending rows, one line each.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace escrita {
class TConexaoBanco;
}

namespace escrita::teste {

// One table of link rows of postings, with the fiscal row the link belongs to: the owner table and
// the pairs (link column, owner column) that find it. An empty owner: not checked (the grouped
// settlement rows name several kinds of row, or none for the group's total).
struct TTabelaVinculoLancamento {
  const char* Tabela;
  const char* Dono;
  std::vector<std::pair<const char*, const char*>> Chave;
};

// Every link table of postings, in one place.
const std::vector<TTabelaVinculoLancamento>& TabelasVinculoLancamento();

// The offences, one readable line each; empty when the books agree.
std::vector<std::string> FalhasLivros(TConexaoBanco& prConexao);
std::vector<std::string> FalhasDonosVinculos(TConexaoBanco& prConexao);

::testing::AssertionResult LivrosConferem(TConexaoBanco& prConexao);
::testing::AssertionResult VinculosTemDono(TConexaoBanco& prConexao);

// The query of a company's postings account by account, for tests that compare them with the
// figures of the documents: the account, the sum of its debits and the sum of its credits (two
// places), one row per account in its order.
inline std::string ConsultaPostagensPorConta(int prEmp) {
  const std::string e = std::to_string(prEmp);
  return "SELECT C, CAST(SUM(D) AS NUMERIC(18,2)), CAST(SUM(K) AS NUMERIC(18,2)) FROM (SELECT BDDEBITO C, BDVALOR D, 0 K "
         "FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = " + e + " AND COALESCE(BDDEBITO, 0) > 0 UNION ALL SELECT BDCREDITO, 0, "
         "BDVALOR FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = " + e + " AND COALESCE(BDCREDITO, 0) > 0) GROUP BY C ORDER BY C";
}

}  // namespace escrita::teste
