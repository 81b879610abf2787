#pragma once
// TExternalFile: the runner of the database procedures that produce the lines of an export file.
// Each run has its own identifier (FNomeArquivo), issued by a sequence, which the procedures take
// to tag the lines and problems they leave; the runner reads the lines back in their order.

#include <string>

#include "platform/rtl/Component.h"

namespace escrita {

class TStringListWriter;

class TExternalFile : public TComponent {
  KVT_CLASS(TExternalFile, TComponent)

public:
  explicit TExternalFile(TComponent* prOwner);

  // The run's identifier (never a path: nothing the user typed is part of it).
  std::string FNomeArquivo;
  // How many problems of the procedures the export reads at most.
  int FQtdInconsistencia = 1000;
  // A statement has run since Inicializa.
  bool FExportado = false;

  // A new run: a new identifier from the sequence, nothing run yet.
  void Inicializa();
  // Runs prSQL, a selection whose first column is a produced line, and appends each line in the
  // order of the rows to prArquivo.
  void Exportar(const std::string& prSQL, TStringListWriter& prArquivo);
  // Ends the run (prFlag: the run is over for good; the identifier is then forgotten).
  void Finaliza(bool prFlag);
  // The run's identifier (prFlag is kept for the callers' signature).
  std::string GetNomeArquivo(bool prFlag = false) const;
};

}  // namespace escrita
