#pragma once
// What the managers of the sub-assessment records (1921 to 1926) share in bulk import: the write
// of a session through SP_GRAVAR_DAO, the listing of the server's findings and the consultation
// list.

#include <string>

namespace escrita {

class TDAOFactory;

namespace SubApuracao {

enum TRegistro1900 : int { tr1921, tr1923, tr1926 };

// Writes the last packet of the manager (and of its aggregated children) and runs
// SP_GRAVAR_DAO(session, physical table, 'OKA_INCON_TBLOCO1900', prCampoOrdem) as one script;
// false, with the database's text in the manager's GetErroGravacao, when it fails (nothing of it
// stays written).
bool GravaSessao(TDAOFactory& prDAO, const char* prCampoOrdem);
// The findings of one kind of row of the session, with company, session, sub-assessment, orders,
// code and the description BDDESCRICAO naming the register, sub-assessment and orders.
std::string SQLInconsistencias(TRegistro1900 prRegistro, int prSessao);
// The statement that removes from the session table of the adjustments (tr1921) or obligations
// (tr1926) the session's rows that have no finding.
std::string SQLExclusaoSessao(TRegistro1900 prRegistro, int prSessao);
// Adds the manager to its consultation list unless an object of the same class is in it already;
// nothing without a list.
void AdicionaNaLista(TDAOFactory& prDAO);

}  // namespace SubApuracao

}  // namespace escrita
