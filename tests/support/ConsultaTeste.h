#pragma once
// What a query answers, as texts the tests compare: for fixtures and assertions over stored rows.

#include <map>
#include <string>
#include <vector>

namespace escrita {
class TConexaoBanco;
}

namespace escrita::teste {

// Every row, its columns joined by blanks ("null" for a null column).
std::vector<std::string> Linhas(const std::string& prSQL);
// The first column of every row.
std::vector<std::string> Coluna(const std::string& prSQL);
// Every row of prConexao's answer as one text: columns joined by "|" ("-" for a null), each row
// ended by ";".
std::string TextoLinhas(TConexaoBanco& prConexao, const std::string& prSQL);

// The rows of a query, one text per row: each column's own text joined by "|", "-" for a null.
std::vector<std::string> LinhasTextoColunas(TConexaoBanco& prConexao, const std::string& prSQL);

// The rows of a query, one text per row: columns joined by "|", "-" for a null, money with two places.
std::vector<std::string> LinhasComoTexto(TConexaoBanco& prConexao, const std::string& prSQL);

// What every table of prConexao's database holds (the tables of the database, not the
// connection-private ones), by table: its rows, each as the text of its columns, sorted. Two
// pictures are equal when no row was added, removed or changed in between.
std::map<std::string, std::vector<std::string>> RetratoBanco(TConexaoBanco& prConexao);
// The tables whose rows differ between two pictures, each with its row counts ("T: 3 -> 4").
std::string DiferencasRetrato(const std::map<std::string, std::vector<std::string>>& prAntes,
                              const std::map<std::string, std::vector<std::string>>& prDepois);

}  // namespace escrita::teste
