#pragma once
// What the import sessions of entries and of service entries share: the descendants the commit of
// their kind copies put in session mode over their session tables, the list of staged descendants a
// flush writes, and the server's keys for the staged headers.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace escrita {

class TConexaoBanco;
class TDAOFactory;

namespace sessao_documentos {

// A staged descendant's import structure moved onto its session table: prSQL with its table
// (prFisica) named after "from" replaced by prSessao. An explicit column list lacks the session's
// columns: the session table's own columns then.
std::string EstruturaDescendente(const std::string& prSQL, const std::string& prFisica, const std::string& prSessao);

// The tables the registry lists as copied by the commit of kind prTipoDoc ('ENT', 'SER'), upper case.
std::set<std::string> TabelasCopiadas(TDAOFactory* prDAO, const std::string& prTipoDoc);

// prFilho, when its table is one of prCopiadas, goes to session mode under prSessao, its structure
// moved onto its session table, and so do its descendants of those tables (a child added after its
// header went to the session, too).
void ColocaNaSessao(TDAOFactory* prFilho, const std::set<std::string>& prCopiadas, int prSessao);

// Every descendant of prRaiz whose table the registry lists as copied by the commit of kind prTipoDoc
// goes to session mode under prSessao (ColocaNaSessao).
void ColocaDescendentesNaSessao(TDAOFactory* prRaiz, const std::string& prTipoDoc, int prSessao);

// The descendants of prPai in session mode, the deepest first.
std::vector<TDAOFactory*> DescendentesNaSessao(TDAOFactory* prPai);

// The staged headers of session prSessao in prTabelaSessao take their final keys, company by company:
// the new ones (no BDEDITCHAVE) a block reserved by prReserva(company, count) (which answers the
// highest key of the block), through procedure prProcedimento(session, company, first key). A block
// refused is reported with prDescricao ("lançamentos de entrada"). prAntes(company, first key of its
// block, 0 when it has no new header), when given, runs before each company's procedure, while the
// staged keys are still the provisional ones.
void ChaveiaSessao(TDAOFactory* prDAO, int prSessao, const char* prTabelaSessao, const char* prProcedimento,
                   const std::string& prDescricao, const std::function<int(int, int)>& prReserva,
                   const std::function<void(int, int)>& prAntes = {});

// The key each staged header of company prEmp in session prSessao of prTabelaSessao takes by the
// keying routine's rule (SP_CHAVEIA_SESSAO_DOCUMENTOS), read before the keying: in the order of the
// staged keys the new ones prPrimeira, prPrimeira + 1, ..., one that edits a stored document that
// document's key. Pairs of staged key and final key; with prInconsistentes, the staged keys of the
// headers marked inconsistent (BDINCONSISTENTE above 0: the commit stores none of them).
std::vector<std::pair<int, int>> ChavesFinaisSessao(TDAOFactory* prDAO, const char* prTabelaSessao, int prSessao,
                                                    int prEmp, int prPrimeira,
                                                    std::set<int>* prInconsistentes = nullptr);

// The companies of the staged headers of session prSessao in prTabelaSessao (keyed by session, company
// and key): the lowest one, none for an empty session, and whether another one follows it. Two looks
// along the key instead of reading every staged header: the pre-accounting of a session takes one
// company's plan, so only "one or more" matters.
struct TEmpresasSessao {
  std::optional<int> Primeira;
  bool Outra = false;
};
TEmpresasSessao EmpresasSessao(TConexaoBanco& prCon, const char* prTabelaSessao, int prSessao);

// Appended to a session commit's script: before the kind's commit, the staged headers of
// prCabecalhoSessao take the participants registered by then (by their document; the foreign ones by
// their foreign id); after it, the books the staged postings go to get their blocks of keys and
// transactions (only for postings there are: a request for none is refused by the server) and the
// postings of kind prTipo ('ENT', 'SAI', 'SER') are made. With prSoRetidos only the headers marked
// inconsistent (those a commit leaves staged) take them, for a commit that gives the others theirs as
// it copies them (the entries': SP_COMMIT_IMP_ENTRADA with PVINCULA 1).
void VinculaParticipantesSessao(const char* prCabecalhoSessao, int prSessao, std::vector<std::string>& prScript,
                                bool prSoRetidos = false);
void ContabilizaSessao(TDAOFactory* prDAO, int prSessao, const char* prTipo, std::vector<std::string>& prScript);

// After the database refused the session's documents written together (prGrava, the manager's commit
// of the consistent documents of its session, false with prDAO's GetErroGravacao): each consistent
// document of prCabecalhoSessao (the staged headers, with BDNUMDOCINI and BDSERIE) written alone by
// prGrava, the others set aside meanwhile; the commit keeps what it does not write staged while it
// runs (prDAO's flag set for it, as it was after). A document the database refuses is left out whole;
// its line ("<prDocumento> número N, série S não foi importado: ...", the database's reason on the
// same line) is returned, one per document refused, in the order of the keys.
std::vector<std::string> GravaUmAUm(TDAOFactory* prDAO, const char* prCabecalhoSessao, const std::string& prDocumento,
                                    const std::function<bool()>& prGrava);

}  // namespace sessao_documentos
}  // namespace escrita
