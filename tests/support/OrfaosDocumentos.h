#pragma once
// The orphan check of stored documents: rows of the tables of the registry of document trees
// (TCOMMIT_IMP_SAIDA_TABELAS) whose parent row does not exist: items of an entry that is gone, SN
// rows, apportionment lines and links of an item or line that is gone, details of a summary that
// is gone. Read from the registry, so a table the schema adds to a tree is checked with no change
// here. A row whose parent columns are not all filled names no parent row and is not counted.
// Also the links between two documents kept outside the registry (a goods note and the service
// entry written from the same document, TOL_OKA_EMP_TMOVSAI_SER and TOL_OKA_EMP_TMOVENT_SER): a link
// whose goods document or whose service entry is gone is an orphan of that document's header. And
// the problems of the block M assessment (OKA_INCON_BLOCOM) that name a document line by its kind
// (1 entry, 2 exit, 3 service entry, 4 Redução Z reading) and key: one whose document is gone is an
// orphan of that document's header.

#include <cstdint>
#include <string>
#include <vector>

namespace escrita {
class TConexaoBanco;
}

namespace escrita::teste {

struct TOrfaosTabela {
  std::string Tabela;
  std::string Pai;
  int64_t Linhas = 0;
};

// The registered tables holding orphan rows (of company prEmpresa only when it is above 0), each
// with how many; empty when every row has its parent.
std::vector<TOrfaosTabela> OrfaosDocumentos(TConexaoBanco& prConexao, int prEmpresa = 0);

// "TABELA (pai PAI): n linha(s)" per table, one a line; empty when there are none (for assertion
// messages).
std::string DescreveOrfaos(const std::vector<TOrfaosTabela>& prOrfaos);

}  // namespace escrita::teste
