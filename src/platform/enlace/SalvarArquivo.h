#pragma once
// Writing and removing the files a process produces: a file is written whole or not at all (its
// lines go to a private temporary file beside it, renamed over the final name only when complete),
// and temporary names are unique among concurrent processes.

#include <functional>
#include <iosfwd>
#include <string>

namespace escrita {

class TStringListWriter;

// With no lines (prLista null or empty): answers whether prArquivo may be written, that is, its
// folder exists (prSubstituir: an existing file may be replaced; without it an existing file is
// refused). With lines: writes them to prArquivo through a temporary file in the same folder and
// answers true; a failure leaves neither the temporary nor a partial file and raises Exception with
// its reason (the previous file of that name, if any, stays as it was). The writer is left empty.
bool SalvarArquivo(TStringListWriter* prLista, const std::string& prArquivo, bool prSubstituir);

// The same for a file written piece by piece: answers false (nothing written) when the folder of
// prArquivo does not exist; else prEscreve writes the whole content into the stream of a temporary
// file beside it, which is renamed over prArquivo only when prEscreve returned and every byte was
// written. Any failure (prEscreve's exception included) leaves no temporary nor partial file and
// raises.
bool SalvarArquivoPorPartes(const std::string& prArquivo, const std::function<void(std::ostream&)>& prEscreve);

// Deletes the file; answers whether a file was deleted (false when there was none).
bool ApagarArquivo(const std::string& prArquivo);

class TAcessoExclusivo {
public:
  // A new file name in the temporary folder of the data folder, unique among concurrent processes
  // (the file is created empty to reserve the name), ending with prExtensao (".txt").
  static std::string fNomeArqTemp_Exclusivo(const std::string& prExtensao);
};

}  // namespace escrita
