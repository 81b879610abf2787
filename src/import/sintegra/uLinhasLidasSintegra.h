// The lines of a Sintegra file being imported, read from the file when asked for instead of held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <string>
#include <vector>

namespace escrita {

// The file is read once to find where each line starts and which encoding it is in (the rules of
// DecodeText with teAuto: UTF-8 when every byte after an optional UTF-8 mark is valid UTF-8, else
// Windows-1252); after that a line is read again from the file whenever it is asked for, through a
// few blocks kept of the parts read last (the import passes over the file's regions in order), and
// decoded then. What stays in memory is the place of each line, a mark for the lines left out and
// those blocks, whatever the size of the file. A file that starts as UTF-16 is decoded whole and
// held, as it cannot be cut at its bytes. A file changed or cut while the run reads it is refused
// with its name at the next read of a block.
class TLinhasLidasSintegra {
public:
  TLinhasLidasSintegra() = default;
  ~TLinhasLidasSintegra();
  TLinhasLidasSintegra(const TLinhasLidasSintegra&) = delete;
  TLinhasLidasSintegra& operator=(const TLinhasLidasSintegra&) = delete;

  // Opens prArquivo and finds its lines (the last blank ones left out, each without its CR LF or
  // LF); throws when the file cannot be read.
  void Abre(const std::string& prArquivo);
  // Lets the file and every place go (no line after it).
  void Fecha();

  size_t size() const { return FQtd; }
  bool empty() const { return FQtd == 0; }
  // The text of line i (0-based), UTF-8; empty for a line left out.
  std::string operator[](size_t i) const;
  std::string front() const { return (*this)[0]; }
  std::string back() const { return (*this)[FQtd - 1]; }
  // Leaves line i out: it reads empty from now on.
  void Limpa(size_t i);

  class const_iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string;
    const_iterator(const TLinhasLidasSintegra* prDono, size_t prIndice) : FDono(prDono), FIndice(prIndice) {}
    std::string operator*() const { return (*FDono)[FIndice]; }
    const_iterator& operator++() {
      ++FIndice;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return FIndice == o.FIndice; }
    bool operator!=(const const_iterator& o) const { return FIndice != o.FIndice; }

  private:
    const TLinhasLidasSintegra* FDono;
    size_t FIndice;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, FQtd}; }

private:
  struct TBloco {
    uint64_t Inicio = 0;
    std::string Bytes;
    uint64_t Uso = 0;
  };
  // The bytes [prInicio, prInicio + prTam) of the file.
  std::string_view Bytes(uint64_t prInicio, size_t prTam) const;
  void ConfereArquivo() const;

  std::string FArquivo;
  int FDescritor = -1;
  uint64_t FTamanho = 0;
  int64_t FModificado = 0;
  bool FUtf8 = true;
  size_t FQtd = 0;
  // Where each line starts, and one more place: where the one after the last would (its end and
  // line break included).
  std::vector<uint64_t> FInicios;
  std::vector<bool> FLimpas;
  // A file held whole (UTF-16), decoded, as its lines.
  std::vector<std::string> FTexto;
  mutable std::vector<TBloco> FBlocos;
  mutable uint64_t FUso = 0;
};

}  // namespace escrita
