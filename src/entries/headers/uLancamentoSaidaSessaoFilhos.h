#pragma once
// The staged children of an exits import session that their own managers copy, after the exits'
// commit (the summaries of passenger tickets and their details, ...): once every node of the
// review has written its rows, the delete statement of each of them drops what it copied, in one
// unit, while the rows of an exit held back for a later run stay staged with it. And the staged
// copies of stored exits the review never writes.

#include <string>
#include <vector>

namespace escrita {

class TDAOFactory;

// For each staged exits manager of prNodos (the nodes the confirmation wrote), the delete
// statements of the other staged nodes of its session, run in one script after all copies. Answers
// the database's text of a failure (everything of the script undone), empty when it ran.
std::string ApagaFilhosCopiadosSessaoSaida(const std::vector<TDAOFactory*>& prNodos);

// The staged exits managers of prNodos the review never writes (the copies of stored exits that
// carried the run's cancellations and voided ranges) leave their sessions, once the review is
// confirmed (SP_DESCARTA_SESSAO_SAIDA).
void DescartaCopiasSessaoSaida(const std::vector<TDAOFactory*>& prNodos);

}  // namespace escrita
