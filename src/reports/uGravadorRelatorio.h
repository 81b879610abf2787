#pragma once
// The files of a report's datasets: each dataset as "<relatorio>_<dataset>.csv" in a folder, ";"
// between columns, Windows-1252, CR LF, no byte-order mark, the column names on the first line,
// amounts with a decimal comma and dates as DD/MM/YYYY. A text holding ";", a quote or a line break
// goes between quotes (its quotes doubled); a text starting with "=", "+", "-" or "@" is written
// after an apostrophe, so that no spreadsheet reads it as a formula.

#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace escrita {

class TClientDataSet;
class TDAOFactory;

// One dataset's rows as read once: its name (the file's second part), its columns, its rows.
struct TConjuntoRelatorio {
  std::string Nome;
  std::vector<std::string> Colunas;
  std::vector<std::vector<Variant>> Linhas;

  // The rows of a dataset as it shows them (its order), from the first on; the dataset is left on
  // its first row.
  static TConjuntoRelatorio De(const std::string& prNome, TClientDataSet& prDados);
  static TConjuntoRelatorio De(const std::string& prNome, TDAOFactory& prDados);
};

class TGravadorRelatorio {
public:
  // The file name of a dataset of report prRelatorio.
  static std::string NomeArquivo(const std::string& prRelatorio, const std::string& prConjunto);
  // One value as the files write it.
  static std::string Campo(const Variant& prValor);
  // The whole file's bytes (Windows-1252).
  static std::string Conteudo(const TConjuntoRelatorio& prConjunto);
  // Writes the file of the dataset into prPasta and answers its path; raises Exception naming the
  // file when it cannot be written whole.
  static std::string Grava(const std::string& prPasta, const std::string& prRelatorio,
                           const TConjuntoRelatorio& prConjunto);
};

}  // namespace escrita
