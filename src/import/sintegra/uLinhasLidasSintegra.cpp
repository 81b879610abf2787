#include "import/sintegra/uLinhasLidasSintegra.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLinhasLidasSintegra_ {

// The size of a block read again from the file, and how many are kept.
constexpr size_t cBloco = 64 * 1024;
constexpr size_t cBlocos = 8;

int64_t Modificacao(const struct stat& prInfo) {
  return static_cast<int64_t>(prInfo.st_mtim.tv_sec) * 1000000000LL + prInfo.st_mtim.tv_nsec;
}

// The line's bytes without its line break (LF, or CR LF).
std::string_view SemQuebra(std::string_view prLinha) {
  if (!prLinha.empty() && prLinha.back() == '\n') prLinha.remove_suffix(1);
  if (!prLinha.empty() && prLinha.back() == '\r') prLinha.remove_suffix(1);
  return prLinha;
}

}  // namespace uLinhasLidasSintegra_

using namespace uLinhasLidasSintegra_;

TLinhasLidasSintegra::~TLinhasLidasSintegra() { Fecha(); }

void TLinhasLidasSintegra::Fecha() {
  if (FDescritor >= 0) ::close(FDescritor);
  FDescritor = -1;
  FQtd = 0;
  FTamanho = 0;
  FUtf8 = true;
  std::vector<uint64_t>().swap(FInicios);
  std::vector<bool>().swap(FLimpas);
  std::vector<std::string>().swap(FTexto);
  std::vector<TBloco>().swap(FBlocos);
}

void TLinhasLidasSintegra::Abre(const std::string& prArquivo) {
  Fecha();
  FArquivo = prArquivo;
  struct stat wInfo {};
  FDescritor = ::open(prArquivo.c_str(), O_RDONLY | O_CLOEXEC);
  if (FDescritor < 0 || ::fstat(FDescritor, &wInfo) != 0 || !S_ISREG(wInfo.st_mode)) {
    Fecha();
    throw Exception("Arquivo não encontrado: " + prArquivo + ".");
  }
  FTamanho = static_cast<uint64_t>(wInfo.st_size);
  FModificado = Modificacao(wInfo);
  // The first bytes tell a UTF-8 mark (left out of the first line) or a UTF-16 text.
  char wInicio[3] = {0, 0, 0};
  const ssize_t wLidos = FTamanho > 0 ? ::pread(FDescritor, wInicio, sizeof wInicio, 0) : 0;
  const std::string_view wMarca(wInicio, static_cast<size_t>(std::max<ssize_t>(wLidos, 0)));
  if (wMarca.size() >= 2 && !HasUtf8Bom(wMarca) && (wMarca.substr(0, 2) == "\xFF\xFE" || wMarca.substr(0, 2) == "\xFE\xFF")) {
    // Decoded whole and held.
    std::string wTexto = DecodeText(ReadFileBytes(prArquivo), teAuto);
    for (size_t i = 0; i < wTexto.size();) {
      size_t j = wTexto.find('\n', i);
      if (j == std::string::npos) j = wTexto.size();
      FTexto.emplace_back(SemQuebra(std::string_view(wTexto).substr(i, j - i + (j < wTexto.size() ? 1 : 0))));
      i = j + 1;
    }
    ::close(FDescritor);
    FDescritor = -1;
    FQtd = FTexto.size();
  } else {
    uint64_t wPos = HasUtf8Bom(wMarca) ? 3 : 0;
    FInicios.push_back(wPos);
    // The lines' places and whether each is valid UTF-8: a line break never falls inside a
    // character, so the file is valid when each of its lines is.
    std::string wResto, wBloco(1 << 20, '\0');
    while (wPos < FTamanho) {
      const ssize_t n = ::pread(FDescritor, wBloco.data(), wBloco.size(), static_cast<off_t>(wPos));
      if (n <= 0) {
        ConfereArquivo();
        throw Exception("Não foi possível ler o arquivo " + prArquivo + ".");
      }
      const std::string_view b(wBloco.data(), static_cast<size_t>(n));
      size_t i = 0;
      for (size_t j; (j = b.find('\n', i)) != std::string_view::npos; i = j + 1) {
        if (FUtf8) {
          if (wResto.empty()) FUtf8 = IsValidUtf8(b.substr(i, j - i));
          else FUtf8 = IsValidUtf8(wResto.append(b.substr(i, j - i)));
        }
        wResto.clear();
        FInicios.push_back(wPos + j + 1);
      }
      if (FUtf8) wResto.append(b.substr(i));
      wPos += static_cast<uint64_t>(n);
    }
    if (FUtf8 && !wResto.empty()) FUtf8 = IsValidUtf8(wResto);
    // A text that does not end in a line break ends in a line of its own.
    if (FInicios.back() < FTamanho) FInicios.push_back(FTamanho);
    FQtd = FInicios.size() - 1;
    FInicios.shrink_to_fit();
  }
  // Blank lines at the end are no lines of the file.
  while (FQtd > 0 && Trim((*this)[FQtd - 1]).empty()) --FQtd;
  FLimpas.assign(FQtd, false);
}

void TLinhasLidasSintegra::ConfereArquivo() const {
  struct stat wInfo {};
  if (::fstat(FDescritor, &wInfo) != 0 || static_cast<uint64_t>(wInfo.st_size) != FTamanho ||
      Modificacao(wInfo) != FModificado)
    throw Exception("O arquivo " + FArquivo + " foi alterado durante a importação: importe-o de novo.");
}

std::string_view TLinhasLidasSintegra::Bytes(uint64_t prInicio, size_t prTam) const {
  for (TBloco& b : FBlocos)
    if (b.Inicio <= prInicio && prInicio + prTam <= b.Inicio + b.Bytes.size()) {
      b.Uso = ++FUso;
      return std::string_view(b.Bytes).substr(static_cast<size_t>(prInicio - b.Inicio), prTam);
    }
  ConfereArquivo();
  TBloco* wBloco = nullptr;
  if (FBlocos.size() < cBlocos) {
    wBloco = &FBlocos.emplace_back();
  } else {
    wBloco = &*std::min_element(FBlocos.begin(), FBlocos.end(), [](const TBloco& a, const TBloco& b) { return a.Uso < b.Uso; });
  }
  wBloco->Inicio = prInicio - prInicio % 4096;
  const uint64_t wFim = std::min<uint64_t>(FTamanho, std::max<uint64_t>(wBloco->Inicio + cBloco, prInicio + prTam));
  wBloco->Bytes.resize(static_cast<size_t>(wFim - wBloco->Inicio));
  size_t wFeito = 0;
  while (wFeito < wBloco->Bytes.size()) {
    const ssize_t n = ::pread(FDescritor, wBloco->Bytes.data() + wFeito, wBloco->Bytes.size() - wFeito,
                              static_cast<off_t>(wBloco->Inicio + wFeito));
    if (n <= 0) {
      wBloco->Bytes.clear();
      ConfereArquivo();
      throw Exception("Não foi possível ler o arquivo " + FArquivo + ".");
    }
    wFeito += static_cast<size_t>(n);
  }
  wBloco->Uso = ++FUso;
  return std::string_view(wBloco->Bytes).substr(static_cast<size_t>(prInicio - wBloco->Inicio), prTam);
}

std::string TLinhasLidasSintegra::operator[](size_t i) const {
  if (i >= FQtd || (i < FLimpas.size() && FLimpas[i])) return std::string();
  if (!FTexto.empty()) return FTexto[i];
  const std::string_view l = SemQuebra(Bytes(FInicios[i], static_cast<size_t>(FInicios[i + 1] - FInicios[i])));
  return FUtf8 ? NormalizaTexto(l) : Win1252ToUtf8(l);
}

void TLinhasLidasSintegra::Limpa(size_t i) {
  if (i >= FQtd) return;
  if (!FTexto.empty()) FTexto[i].clear();
  FLimpas[i] = true;
}

}  // namespace escrita
