#include "platform/enlace/SalvarArquivo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Ambiente.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace SalvarArquivo_ {

// Creates a new empty file from the pattern (ending in "XXXXXX" + prSufixo) and answers its name.
std::string CriaArquivoUnico(const std::string& prPrefixo, const std::string& prSufixo) {
  std::string wModelo = prPrefixo + "XXXXXX" + prSufixo;
  std::vector<char> wNome(wModelo.begin(), wModelo.end());
  wNome.push_back('\0');
  const int wFd = mkstemps(wNome.data(), static_cast<int>(prSufixo.size()));
  if (wFd < 0) {
    throw Exception("Não foi possível criar um arquivo temporário em \"" +
                    std::filesystem::path(prPrefixo).parent_path().string() + "\": " + std::strerror(errno) + ".");
  }
  close(wFd);
  return std::string(wNome.data());
}

// Writes prArquivo (in an existing folder) through a new temporary file beside it: prGrava writes
// the temporary, which is then renamed over the final name; any failure removes the temporary and
// raises.
void GravaPorTemporario(const std::filesystem::path& prCaminho, const std::filesystem::path& prPasta,
                        const std::function<void(const std::string&)>& prGrava) {
  namespace fs = std::filesystem;
  std::error_code wErro;
  const std::string wTemporario =
      CriaArquivoUnico((prPasta / ("." + prCaminho.filename().string() + ".")).string(), ".parcial");
  try {
    prGrava(wTemporario);
    fs::rename(wTemporario, prCaminho);
  } catch (const fs::filesystem_error& e) {
    fs::remove(wTemporario, wErro);
    throw Exception("Não foi possível gravar o arquivo \"" + prCaminho.string() + "\": " + e.code().message() + ".");
  } catch (...) {
    fs::remove(wTemporario, wErro);
    throw;
  }
}

}  // namespace SalvarArquivo_

bool SalvarArquivo(TStringListWriter* prLista, const std::string& prArquivo, bool prSubstituir) {
  namespace fs = std::filesystem;
  std::error_code wErro;
  const fs::path wCaminho(prArquivo);
  const fs::path wPasta = wCaminho.has_parent_path() ? wCaminho.parent_path() : fs::path(".");
  if (!prLista || prLista->Count() == 0) {
    if (wCaminho.filename().empty() || !fs::is_directory(wPasta, wErro)) return false;
    return prSubstituir || !fs::exists(wCaminho, wErro);
  }
  SalvarArquivo_::GravaPorTemporario(wCaminho, wPasta,
                                     [&](const std::string& prTemporario) { prLista->SaveToFile(prTemporario); });
  return true;
}

bool SalvarArquivoPorPartes(const std::string& prArquivo, const std::function<void(std::ostream&)>& prEscreve) {
  namespace fs = std::filesystem;
  std::error_code wErro;
  const fs::path wCaminho(prArquivo);
  const fs::path wPasta = wCaminho.has_parent_path() ? wCaminho.parent_path() : fs::path(".");
  if (wCaminho.filename().empty() || !fs::is_directory(wPasta, wErro)) return false;
  SalvarArquivo_::GravaPorTemporario(wCaminho, wPasta, [&](const std::string& prTemporario) {
    std::ofstream wSaida(prTemporario, std::ios::binary | std::ios::trunc);
    if (!wSaida) throw Exception("Não foi possível criar o arquivo \"" + prTemporario + "\".");
    prEscreve(wSaida);
    wSaida.flush();
    wSaida.close();
    if (wSaida.fail())
      throw Exception("Não foi possível gravar o arquivo \"" + prArquivo + "\": falha ao escrever no disco.");
  });
  return true;
}

bool ApagarArquivo(const std::string& prArquivo) {
  std::error_code wErro;
  return std::filesystem::remove(prArquivo, wErro);
}

std::string TAcessoExclusivo::fNomeArqTemp_Exclusivo(const std::string& prExtensao) {
  namespace fs = std::filesystem;
  const fs::path wPasta = fs::path(TAmbiente::GetPastaDados()) / "temp";
  std::error_code wErro;
  fs::create_directories(wPasta, wErro);
  return SalvarArquivo_::CriaArquivoUnico((wPasta / "arq_").string(), prExtensao);
}

}  // namespace escrita
