#pragma once
// Set-based description fill of staged import rows: the description (and export-code) columns of
// the rows an import staged are copied from a code table, keyed by one code column, in one
// statement instead of one search per row.

#include <string>
#include <vector>

namespace escrita {

class TDAOFactory;

// Fills the columns prCampos of prDAO's staged rows from the table prTabela, whose key column
// prCampoChave the staged rows carry too; a row whose code is not in the table gets the columns
// emptied (null).
// - In huge-file mode the rows still held in memory are written first (CommitRetanning); then one
//   UPDATE fills the rows of prDAO's session in its session table.
// - Otherwise the rows held in memory are filled and posted (the current row stays current).
// Names are the program's own: a name that is not a plain SQL name raises Exception.
void SetDescricaoTabelaHugeFile(const std::string& prTabela, const std::string& prCampoChave, TDAOFactory* prDAO,
                                const std::vector<std::string>& prCampos);

}  // namespace escrita
