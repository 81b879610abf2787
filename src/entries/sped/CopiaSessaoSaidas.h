#pragma once
// The copy of the staged rows of an exits import session into their table at confirmation.

#include <string>
#include <vector>

namespace escrita {

// MERGE of the session's staged rows (alias D of prTabelaSessao, rows of session prSessao that pass
// prJuncao and prCondicao, both written by the program) into prTabela under the exit's final key
// (D.BDEDITCHAVE as BDCHAVE): a stored row of the same key (company, entry and prChavesExtras) gets
// the staged values of prColunas, a new one is inserted with them.
std::string MergeSessaoSaidas(const std::string& prTabela, const std::string& prTabelaSessao, int prSessao,
                              const std::vector<std::string>& prChavesExtras, const std::vector<std::string>& prColunas,
                              const std::string& prJuncao = "", const std::string& prCondicao = "");

// The statements that remove, in the caller's transaction, the rows of prTabela and of every table
// the registry of document trees hangs on it, for the documents prDocumentos selects (a SELECT of
// two columns, company and document key, written by the program): their link rows first, so that
// their postings and values go with them.
std::vector<std::string> ExcluiArvoreDocumentos(const std::string& prTabela, const std::string& prDocumentos);

}  // namespace escrita
