#pragma once
// Firebird 3 limits names to 31 characters. One mapping turns every longer name the program uses
// (a few tables and many "TMP_" + table + "_TEMP" session tables) into a short physical name.
// The schema installer and every SQL text pass through it, so the code keeps the long names.

#include <string>
#include <string_view>

namespace escrita {

constexpr size_t cTamanhoMaximoNome = 31;

// The physical name of a database name (upper case; names up to 31 characters are kept).
std::string NomeFisico(std::string_view prNome);
// The program's name of a physical name (the inverse of NomeFisico; unknown names are kept).
std::string NomeLogico(std::string_view prNomeFisico);
// Replaces every identifier longer than 31 characters outside literals and comments of a SQL text.
std::string MapeiaNomesSQL(std::string_view prSQL);
// "TMP_" + table + "_TEMP" in its physical form.
std::string NomeTabelaSessaoFisico(std::string_view prTabela);

}  // namespace escrita
