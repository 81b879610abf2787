#pragma once
// The code of a registry row new in an import (participant, unit, ...), final from the moment it
// is staged: drawn from the server's sequence of that registry's codes, above every stored code,
// so two runs staging rows at once (or a run and a row stored meanwhile by another import) never
// hold the same code. A code the run's registry already holds in memory is passed over.

#include <string>

namespace escrita {

class TDAOFactory;
struct TTabelaChave;

int CodigoNovoImportacao(TDAOFactory& prRegistro, const std::string& prSequencia, const TTabelaChave& prTabela);

}  // namespace escrita
