#pragma once
// Observations an action plan generates while an import runs ("Observação para
// CFOP nnnn" of an action that writes its own): the plan stages them in the
// run's session under provisional codes and writes the C195/D195 rows of the
// document that name them. Those rows are marked while they are still in memory
// (BDALTCODOBS 1: a provisional code; 0: a registered code, which may equal a
// provisional one); at the confirmation the staged observations merge into the
// registry once, the rows held in memory (the dependants handed to the manager)
// take their registry codes through the manager's link step, and the marked
// rows of the exits' session through one update.

#include <string>

namespace escrita {

class TDAOFactory;
class TObservacaoMGR;

// Puts the run's staged observations in the session prSessao and opens them
// empty, so that the plans' rows take the table's columns.
void PreparaObservacoesGeradas(TObservacaoMGR &prObservacoes, int prSessao);
// Marks the rows of one document (company and key) of prRegistros. Called once
// per document, after its lines were written and before its rows leave memory.
void MarcaObservacoesGeradas(TDAOFactory *prRegistros, int prCodEmp,
                             int prChave);
// The confirmation's step: the staged observations go to the registry; the
// marked rows of the session table prTabelaSessao (session prSessao) take the
// registry codes of the observations they name. Nothing when nothing was
// staged.
void GravaObservacoesGeradas(TObservacaoMGR *prObservacoes, int prSessao,
                             const std::string &prTabelaSessao);

} // namespace escrita
