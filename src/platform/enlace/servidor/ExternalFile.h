#pragma once
// TExternalFile: the runner of the database procedures that produce the lines of an export file.
// Each run has its own identifier (FNomeArquivo), issued by a sequence, which the procedures take
// to tag the lines and problems they leave; the runner reads the lines back in their order. While
// the runner lives, every identifier it issued is held in TEXPORTACAO_EXECUCAO by an insert never
// committed, in a connection of the runner's own: the rows of an identifier nobody holds are those
// of a killed run.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TConexaoBanco;
class TStringListWriter;

class TExternalFile : public TComponent {
  KVT_CLASS(TExternalFile, TComponent)

public:
  explicit TExternalFile(TComponent* prOwner);
  ~TExternalFile() override;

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

  // Removes from prTabelas (tables of runs' rows keyed by BDID) the rows of every identifier no
  // live run holds, through the process's connection (the rows it sees: a table private to the
  // connection holds only this process's runs, a killed process's went with its connection); a
  // live run's rows, in this process or another, are left. Answers how many identifiers were
  // removed.
  static int RemoveExecucoesInterrompidas(const std::vector<std::string>& prTabelas);

private:
  // The connection whose open transaction holds the identifiers issued.
  std::unique_ptr<TConexaoBanco> FTrava;
  void Trava(const std::string& prId);
};

}  // namespace escrita
