#pragma once
// TLinhasEmDisco: lines of the file being exported kept on disk instead of in memory, for the
// registers the database produces (a period can hold millions of them). The lines go, as bytes
// of the file, into a temporary file without a name (the system removes it when it is closed or
// the process ends, so no run leaves one behind), and are copied into the file at its assembly.

#include <cstdio>
#include <iosfwd>

namespace escrita {

class TStringListWriter;

class TLinhasEmDisco {
public:
  // Opens the temporary file; raises Exception when it cannot be created.
  TLinhasEmDisco();
  ~TLinhasEmDisco();
  TLinhasEmDisco(const TLinhasEmDisco&) = delete;
  TLinhasEmDisco& operator=(const TLinhasEmDisco&) = delete;

  // Appends the writer's lines as it would save them (its code page, trailing blanks and line
  // break) and empties it; raises Exception when the disk refuses them.
  void Acrescenta(TStringListWriter& prLinhas);
  // Appends every line another holds (which keeps them); raises Exception when the disk refuses them.
  void Acrescenta(TLinhasEmDisco& prOutras);
  // The lines held.
  int Count() const { return FQtd; }
  // Writes every line held, in order, into prDestino (may be repeated).
  void CopiaPara(std::ostream& prDestino);

private:
  std::FILE* FArquivo = nullptr;
  int FQtd = 0;
};

}  // namespace escrita
