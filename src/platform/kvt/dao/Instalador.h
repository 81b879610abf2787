#pragma once
// Creates a database and applies the schema (schema/*.sql in file-name order), the session tables
// "TMP_" + table + "_TEMP" of the tables marked in the DDL, and the schema version row.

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

// Creates the database file and applies the schema; raises when the database already exists.
void CriaBancoComSchema(const std::string& prBanco, const std::string& prPastaSchema);
// Applies the schema files not yet applied to an open database (in one transaction per file).
int AplicaSchema(TConexaoBanco& prConexao, const std::string& prPastaSchema);
// Does a database (file) already exist?
bool ExisteBanco(const std::string& prBanco);
TInfoBanco InformacoesBanco(TConexaoBanco& prConexao);

// Splits a script file into statements: ";" ends a statement outside literals and comments,
// "SET TERM" changes the terminator (for procedure bodies).
std::vector<std::string> SeparaComandosDDL(const std::string& prTexto);

}  // namespace escrita
