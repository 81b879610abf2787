// The structure of a staged descendant moved onto its session table, shared by the import sessions
// of entries and of service entries.

#include <gtest/gtest.h>

#include <string>

#include "entries/headers/SessaoImportacaoDocumentos.h"

using namespace escrita;

namespace SessaoImportacaoDocumentosTest_ {

struct TCasoEstrutura {
  const char* Consulta;
  const char* Esperada;
};

TEST(SessaoImportacaoDocumentos, AStagedDescendantsStructureReadsItsSessionTableUnderTheNamesItsQueryUses) {
  const TCasoEstrutura cCasos[] = {
      // No alias: the session table takes the table's name, so qualified columns still resolve.
      {"select * from OKA_EMP_TC195ENT where BDCODEMP = -1",
       "select * from TMP_OKA_EMP_TC195ENT_TEMP OKA_EMP_TC195ENT where BDCODEMP = -1"},
      {"select * from OKA_EMP_TC195ENT", "select * from TMP_OKA_EMP_TC195ENT_TEMP OKA_EMP_TC195ENT"},
      {"SELECT OKA_EMP_TC195ENT.*, P.BDNOME FROM OKA_EMP_TC195ENT LEFT JOIN TPRODUTO P ON (1 = 1)",
       "SELECT OKA_EMP_TC195ENT.*, P.BDNOME from TMP_OKA_EMP_TC195ENT_TEMP OKA_EMP_TC195ENT LEFT JOIN TPRODUTO P ON (1 = "
       "1)"},
      {"select * from OKA_EMP_TC195ENT order by BDORDEM",
       "select * from TMP_OKA_EMP_TC195ENT_TEMP OKA_EMP_TC195ENT order by BDORDEM"},
      // An alias of its own is kept.
      {"select C.* from OKA_EMP_TC195ENT C where C.BDCHAVE = 0",
       "select C.* from TMP_OKA_EMP_TC195ENT_TEMP C where C.BDCHAVE = 0"},
      // An explicit column list, or another table whose name begins with this one's: the session
      // table's own columns.
      {"select BDCODEMP, BDCHAVE from OKA_EMP_TC195ENT", "select first 0 * from TMP_OKA_EMP_TC195ENT_TEMP"},
      {"select * from OKA_EMP_TC195ENTPR", "select first 0 * from TMP_OKA_EMP_TC195ENT_TEMP"},
  };
  for (const auto& c : cCasos)
    EXPECT_EQ(sessao_documentos::EstruturaDescendente(c.Consulta, "OKA_EMP_TC195ENT", "TMP_OKA_EMP_TC195ENT_TEMP"),
              c.Esperada)
        << c.Consulta;
}

}  // namespace SessaoImportacaoDocumentosTest_
