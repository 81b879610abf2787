/*
 * Keeps exported lines in an unnamed temporary file so that their number does not weigh on memory.
 * Both forms of Acrescenta add at the end of FArquivo and raise FQtd once the bytes are written,
 * and CopiaPara reads the whole from the start. The three share one file position, so each of them
 * seeks before it transfers anything.
 */
#include "export/sped_fiscal/uLinhasEmDisco.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/enlace/StringListWriter.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TLinhasEmDisco::TLinhasEmDisco() {
  FArquivo = std::tmpfile();
  if (!FArquivo)
    throw Exception("Não foi possível criar o arquivo temporário da exportação: " + std::string(std::strerror(errno)) +
                    ".");
}

TLinhasEmDisco::~TLinhasEmDisco() {
  if (FArquivo) std::fclose(FArquivo);
}

void TLinhasEmDisco::Acrescenta(TStringListWriter& prLinhas) {
  // Taken before SaveToStream, so the total does not depend on what saving leaves in the writer.
  const int wQtd = prLinhas.Count();
  if (wQtd == 0) return;
  std::ostringstream wBytes;
  prLinhas.SaveToStream(wBytes);
  const std::string wTexto = std::move(wBytes).str();
  // A stream open for both reading and writing needs a reposition between the two; an earlier
  // CopiaPara may have left this one reading.
  if (std::fseek(FArquivo, 0, SEEK_END) != 0 ||
      std::fwrite(wTexto.data(), 1, wTexto.size(), FArquivo) != wTexto.size())
    throw Exception("Não foi possível gravar o arquivo temporário da exportação: disco cheio ou sem acesso.");
  FQtd += wQtd;
}

void TLinhasEmDisco::Acrescenta(TLinhasEmDisco& prOutras) {
  // Appending an object to itself would read and write through one file position, so it is
  // ignored.
  if (prOutras.FQtd == 0 || &prOutras == this) return;
  if (std::fflush(prOutras.FArquivo) != 0 || std::fseek(prOutras.FArquivo, 0, SEEK_SET) != 0 ||
      std::fseek(FArquivo, 0, SEEK_END) != 0)
    throw Exception("Não foi possível ler o arquivo temporário da exportação.");
  // Blocks of 65536 bytes: 150000 bytes pass as 65536, 65536 and 18928.
  std::vector<char> wBloco(1 << 16);
  size_t wLidos = 0;
  while ((wLidos = std::fread(wBloco.data(), 1, wBloco.size(), prOutras.FArquivo)) > 0)
    if (std::fwrite(wBloco.data(), 1, wLidos, FArquivo) != wLidos)
      throw Exception("Não foi possível gravar o arquivo temporário da exportação: disco cheio ou sem acesso.");
  // fread answers 0 both at the end and on an error; ferror tells them apart.
  if (std::ferror(prOutras.FArquivo)) throw Exception("Não foi possível ler o arquivo temporário da exportação.");
  FQtd += prOutras.FQtd;
}

void TLinhasEmDisco::CopiaPara(std::ostream& prDestino) {
  if (std::fflush(FArquivo) != 0 || std::fseek(FArquivo, 0, SEEK_SET) != 0)
    throw Exception("Não foi possível ler o arquivo temporário da exportação.");
  std::vector<char> wBloco(1 << 16);
  size_t wLidos = 0;
  while ((wLidos = std::fread(wBloco.data(), 1, wBloco.size(), FArquivo)) > 0)
    prDestino.write(wBloco.data(), static_cast<std::streamsize>(wLidos));
  if (std::ferror(FArquivo)) throw Exception("Não foi possível ler o arquivo temporário da exportação.");
}

}  // namespace escrita
