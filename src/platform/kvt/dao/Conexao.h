#pragma once
// The database connection of the process: an embedded database file or a server ("host:/path").
// One process, one connection: every data-access object uses the current connection unless it is
// given another. Connection character set UTF8; the database keeps WIN1252.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace Firebird {
class IMaster;
class IAttachment;
class ITransaction;
}  // namespace Firebird

namespace escrita {

struct TConexaoInterna;

class TConexaoBanco {
public:
  TConexaoBanco();
  ~TConexaoBanco();
  TConexaoBanco(const TConexaoBanco&) = delete;
  TConexaoBanco& operator=(const TConexaoBanco&) = delete;

  // The connection data objects use by default; raises when none is open.
  static TConexaoBanco& Atual();
  static bool TemAtual();
  static void DefineAtual(TConexaoBanco* prConexao);

  // Opens a database (file path or "host:/path"). User and password of a server come from
  // ESCRITA_USUARIO / ESCRITA_SENHA; they are never logged.
  void Conecta(const std::string& prBanco);
  // Creates a new empty database (WIN1252) and stays connected to it.
  // Without prEscritaForcada the engine does not wait for each page to reach the disk: only for a
  // file that is built aside and made durable before it is given its name (LigaEscritaForcada).
  // prTamanhoPagina: bytes per page; 0 is kTamanhoPaginaBanco, that of every company's database.
  void CriaBanco(const std::string& prBanco, bool prEscritaForcada = true, int prTamanhoPagina = 0);
  static constexpr int kTamanhoPaginaBanco = 16384;
  // Turns synchronous page writes on for a database that no one holds open, and writes every page
  // of it to the disk.
  static void LigaEscritaForcada(const std::string& prBanco);
  // For a database that is only ever copied and thrown away (the tests' template): no synchronous
  // page writes and a page cache of prPaginasCache pages, both kept in the file and so in every
  // copy, which then opens, writes and closes cheaply. Never for a company's database.
  static void ConfiguraBancoDescartavel(const std::string& prBanco, int prPaginasCache);
  // Drops the connected database and disconnects (undoes a creation that could not be completed).
  void ApagaBanco();
  void Desconecta();
  bool Conectado() const;
  // Changes each time the connection opens a database (what was prepared on an earlier opening
  // went with it).
  uint64_t Abertura() const;
  // Changes whenever what was prepared on this connection may no longer fit the database: at each
  // opening and after each statement that changes the structure (CREATE, ALTER, DROP, RECREATE).
  // No two connections of the process ever show the same value: a statement kept under one value
  // belongs to one connection, one opening and one structure.
  uint64_t GeracaoPreparados() const;
  // Statements an object (alive while prDono is) prepared on this connection and keeps between the
  // rows it writes: prLargar lets them go. The connection runs it before a statement that changes
  // the structure (a kept statement holds its table: the database refuses to drop a table in use)
  // and before the database closes. A later call for the same object replaces the earlier one.
  void MantemPreparados(const std::shared_ptr<void>& prDono, std::function<void()> prLargar);
  const std::string& Banco() const { return FBanco; }

  // Explicit transaction spanning several operations; while open, every statement of this
  // connection runs in it. Nested starts join the open one (only the outermost commits).
  void StartTransaction();
  void Commit();
  void Rollback();
  // Commits and keeps the transaction open (statements after it run in a new one).
  void CommitRetaining();
  bool InTransaction() const;
  // Seconds a statement waits for a row another transaction holds before it fails (the lock
  // time-out of every transaction started afterwards). Default: ESCRITA_ESPERA_BLOQUEIO, else 5.
  void SetEsperaBloqueio(int prSegundos);
  int GetEsperaBloqueio() const;
  // Runs prAcao once when the open explicit transaction ends: with true when its work was committed
  // (Commit of the outermost level, or CommitRetaining), with false when it was rolled back.
  void AoTerminarTransacao(std::function<void(bool prConfirmada)> prAcao);

  // Runs one statement (names mapped to their physical form) in the open transaction or in a
  // transaction of its own. Errors raise EDatabaseError with the database's message.
  void ExecSQL(const std::string& prSQL);
  // First column of the first row of a query (Null when no row).
  Variant ValorSQL(const std::string& prSQL);
  // Rows of a query, each a vector of values.
  std::vector<std::vector<Variant>> ConsultaSQL(const std::string& prSQL);
  // The database's detailed plan of a query (prepared only, nothing run): how it reads each table.
  std::string PlanoSQL(const std::string& prSQL);
  // The rows of a query asked again and again with other values ("?" parameters: integers, texts,
  // dates), prepared once and kept while the database stays open; a statement that changes the
  // structure (CREATE, ALTER, DROP, RECREATE) lets them all go. A text longer than its parameter's
  // column gives no row (it can equal no stored value). For reading look-ups only.
  std::vector<std::vector<Variant>> ConsultaRepetida(const std::string& prSQL, const std::vector<Variant>& prValores);
  // The rows of a query (a selectable procedure that writes among them) handed over one at a time,
  // as the database produces them, none kept: in the open transaction, else in one of its own
  // committed after the last row (rolled back when prPorLinha or the database fails). prPorLinha
  // may run other statements of this connection; the vector it gets is reused for the next row.
  void PercorreSQL(const std::string& prSQL, const std::function<void(const std::vector<Variant>&)>& prPorLinha);

  // Outside an explicit transaction, runs prLeitura in a read-only transaction of its own (nothing
  // to confirm: its end costs the database no write, where one that may write costs a synchronous
  // write on a company's database). False when there is an explicit transaction, or when that
  // transaction could not start or prLeitura failed in it (a query that writes): the caller then
  // runs it as before, after undoing what the attempt left.
  bool TentaSoLeitura(const std::function<void(Firebird::ITransaction*)>& prLeitura);
  // While the returned object lives, the queries outside an explicit transaction (TentaSoLeitura,
  // ConsultaSQL, the prepared ones) share one read-only, read committed transaction instead of
  // starting one each: the start of a transaction costs a synchronous write of the database's
  // header page. For a run of many queries (an import); it changes nothing they read.
  std::shared_ptr<void> MantemLeitura();

  // Next value of a sequence after adding prIncremento (the highest of a reserved block).
  int64_t GenId(const std::string& prSequencia, int64_t prIncremento);

  // Does the table (logical name) exist in the database?
  bool ExisteTabela(const std::string& prTabela);

  // Before a statement that changes the structure (CREATE, ALTER, DROP, RECREATE), whatever runs
  // it: lets go of every statement kept on this connection (a kept statement holds what it reads:
  // the database refuses to drop it) and changes GeracaoPreparados, so that what was kept or
  // described for the old structure is prepared or described again. Answers whether prSQL is one.
  bool AntesDeMudarEstrutura(const std::string& prSQL);

  // For the layer: the attachment and the transaction to use for writing (the explicit one, or
  // nullptr when none is open) and for reading.
  Firebird::IAttachment* Attachment();
  Firebird::ITransaction* TransacaoAberta();
  Firebird::ITransaction* TransacaoLeitura();

private:
  friend struct TConexaoInterna;
  friend class TConsultaPreparada;
  std::string FBanco;
  std::unique_ptr<TConexaoInterna> FInterna;
};

// A query asked again and again with other values (once per document of a run): prepared at its
// first run and kept while the object lives, each run in the connection's open transaction, else
// in the read-only read-committed transaction the connection keeps for its prepared queries while
// any lives (each run still sees what is committed at that moment, without a transaction started
// and ended per run). Its values are "?" parameters given in order (integers and texts). A text
// longer than its parameter's column cannot be given: Consulta then answers false and the caller
// asks the query with the text written in it.
class TConsultaPreparada {
public:
  TConsultaPreparada(TConexaoBanco& prConexao, std::string prSQL);
  ~TConsultaPreparada();
  TConsultaPreparada(const TConsultaPreparada&) = delete;
  TConsultaPreparada& operator=(const TConsultaPreparada&) = delete;
  bool Consulta(const std::vector<Variant>& prValores, std::vector<std::vector<Variant>>& prLinhas);
  // The same rows handed over one at a time as the database produces them, none kept (prPorLinha
  // may take the values it is given); false as Consulta.
  bool Percorre(const std::vector<Variant>& prValores, const std::function<void(std::vector<Variant>&)>& prPorLinha);
  // The names of the result's columns, in order (after the first run; empty before).
  std::vector<std::string> NomesColunas() const;
  TConexaoBanco& Conexao() const { return FConexao; }

private:
  void Libera();
  TConexaoBanco& FConexao;
  std::string FSQL;
  struct TPreparo;
  std::unique_ptr<TPreparo> FPreparo;
};

// Does the name designate a database on a server ("host:/path", "host/port:/path") rather than a
// file (a drive letter "C:" is a file)?
bool BancoEmServidor(const std::string& prBanco);

// Transaction scope of one unit of work: joins the connection's open transaction when there is one,
// else starts one; Commit() commits only what it started; leaving without Commit rolls back.
class TEscopoTransacao {
public:
  explicit TEscopoTransacao(TConexaoBanco& prConexao);
  ~TEscopoTransacao();
  void Commit();

private:
  TConexaoBanco& FConexao;
  bool FIniciou = false;
  bool FTerminado = false;
};

}  // namespace escrita
