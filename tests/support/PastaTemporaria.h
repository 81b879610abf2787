#pragma once
// The scratch folder of a test program: made under the system's temporary folder the first time a
// test asks for it, one per process, and removed with all it holds when the program ends. Tests
// that write files (notes to import, files exported, programs and data of the plan exchange...)
// put them under it instead of naming folders of their own in /tmp, so that a run leaves nothing
// behind whatever the tests did with them.
//
//   const auto wPasta = teste::PastaDoProcesso() / "ginfes";

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace escrita::teste {

namespace PastaTemporaria_ {

class TPastaDoProcesso {
public:
  TPastaDoProcesso() : FDono(::getpid()) {
    std::string wModelo = (std::filesystem::temp_directory_path() / "escrita-testes-XXXXXX").string();
    if (!::mkdtemp(wModelo.data())) throw std::runtime_error("não foi possível criar a pasta temporária " + wModelo);
    FPasta = wModelo;
  }
  ~TPastaDoProcesso() {
    // A child a test forked (and that ends by exit) leaves the folder to the process that made it.
    if (::getpid() != FDono) return;
    std::error_code e;
    std::filesystem::remove_all(FPasta, e);
  }
  TPastaDoProcesso(const TPastaDoProcesso&) = delete;
  TPastaDoProcesso& operator=(const TPastaDoProcesso&) = delete;
  const std::filesystem::path& Pasta() const { return FPasta; }

private:
  pid_t FDono;
  std::filesystem::path FPasta;
};

}  // namespace PastaTemporaria_

inline const std::filesystem::path& PastaDoProcesso() {
  static const PastaTemporaria_::TPastaDoProcesso w;
  return w.Pasta();
}

}  // namespace escrita::teste
