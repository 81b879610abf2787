#pragma once
// Creates and updates databases: the schema's table files (schema/tabelas, each applied once, in
// the order of their numbers), the session tables "TMP_" + table + "_TEMP" of the tables marked in
// them, the routine files (schema/rotinas, applied whole every time) and the schema version row.

#include <cstdint>
#include <string>
#include <vector>

namespace escrita {

class TConexaoBanco;

struct TTabelaInfo {
  std::string Nome;  // program name
  int64_t Registros = 0;
};

struct TInfoBanco {
  int VersaoSchema = 0;
  std::vector<std::string> ArquivosAplicados;
  std::vector<TTabelaInfo> Tabelas;
};

// Folder of the schema files: ESCRITA_SCHEMA, else the one given at build time.
std::string PastaSchema();
// The database named by --banco, ESCRITA_BANCO, or $ESCRITA_HOME/escrita.fdb.
std::string BancoPadrao(const std::string& prBanco);

// What is found at a database's place.
enum TEstadoBanco : int {
  ebInexistente,    // nothing there (nor on the server)
  ebNaoEBanco,      // a file (or folder, device, pipe) that is not a database of this system
  ebDesatualizado,  // a database of this system whose schema lacks files of the program's schema
  ebAtual           // a database with every schema file applied
};

struct TSituacaoBanco {
  TEstadoBanco Estado = ebInexistente;
  std::vector<std::string> ArquivosFaltando;  // schema files not yet applied (ebDesatualizado)
};

// Creates the database with the whole schema. A local file is built in a temporary file beside it
// and takes its name only when the whole schema is in: an interrupted or failed run (even a killed
// process) leaves neither the file nor the folders it created. Raises EInformativo when a current
// database is already there, Exception when the place holds something else or an older schema.
// prTamanhoPagina: bytes per page of a new local file; 0 gives every company's page size.
void CriaBancoComSchema(const std::string& prBanco, const std::string& prPastaSchema, int prTamanhoPagina = 0);
// Applies the table files not yet applied and every routine file to an open database; answers how
// many files were new to it (table files applied, routine files changed since).
int AplicaSchema(TConexaoBanco& prConexao, const std::string& prPastaSchema);
// Opens an existing database of this system and brings it to the program's schema: missing table
// files, every routine (routines no file makes any more are dropped).
int AtualizaBanco(const std::string& prBanco, const std::string& prPastaSchema);
// Does a database (file) already exist? A file that cannot be looked at, an unreachable server or
// a refused login raise EFalhaBanco instead of answering "no".
bool ExisteBanco(const std::string& prBanco);
// Looks at the place of a database without changing it. Failures other than "nothing there" and
// "not a database" raise EFalhaBanco (unreachable server, refused login, no permission, in use).
TSituacaoBanco SituacaoBanco(const std::string& prBanco, const std::string& prPastaSchema);
// The schema files (names) of the folder not applied to the open database.
std::vector<std::string> ArquivosSchemaFaltando(TConexaoBanco& prConexao, const std::string& prPastaSchema);
// The line that refuses a database whose schema is older than the program's.
std::string MensagemSchemaDesatualizado(const std::string& prBanco, const std::vector<std::string>& prFaltando);
// Raises Exception (naming "escrita banco atualizar") when the open database lacks schema files.
void VerificaSchemaAtual(TConexaoBanco& prConexao, const std::string& prPastaSchema);
TInfoBanco InformacoesBanco(TConexaoBanco& prConexao);

// Splits a script file into statements: ";" ends a statement outside literals and comments,
// "SET TERM" changes the terminator (for procedure bodies).
std::vector<std::string> SeparaComandosDDL(const std::string& prTexto);

}  // namespace escrita
