#pragma once
// Reading ahead of a run of XML files: while the run works on one file, the next ones are opened
// and read into documents of their own on a thread of their own, at most a few ahead (memory stays
// the same however many files the run has). The run then takes each file at its turn, in order,
// exactly as if it had loaded it itself then: a file that does not open, or does not read, answers
// at its turn what TXMLX_Doc::LoadFromFileSeAbrir answers, with the same message.
//
// The thread only reads the files: it writes nothing anywhere. It stops and is joined when the
// read-ahead is destroyed, whatever the run does (ends, is cancelled, raises), so a run that leaves
// its read-ahead's scope leaves no thread of it behind.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace escrita {

class TXMLX_Doc;

class TXMLX_LeituraAntecipada {
public:
  // Starts reading prArquivos in order, at most prAFrente documents (1 or more) ready ahead of the
  // one the run takes. Without a thread to spare, each file is read at its turn by the run.
  explicit TXMLX_LeituraAntecipada(std::vector<std::string> prArquivos, size_t prAFrente = 2);
  // The same over prQtd files named by prArquivo(i), a list the caller keeps unchanged while the
  // read-ahead lives (called from the reading thread too): a run of thousands of files keeps no
  // second list of their names.
  TXMLX_LeituraAntecipada(size_t prQtd, std::function<std::string(size_t)> prArquivo, size_t prAFrente = 2);
  ~TXMLX_LeituraAntecipada();
  TXMLX_LeituraAntecipada(const TXMLX_LeituraAntecipada&) = delete;
  TXMLX_LeituraAntecipada& operator=(const TXMLX_LeituraAntecipada&) = delete;

  // The file at prIndice of the list, loaded into prDoc as prDoc.LoadFromFileSeAbrir(file) loads
  // it: false when it does not open (prDoc as it was); a file that opens and does not read raises
  // the reader's Exception (prDoc then empty); otherwise prDoc holds the file and the document it
  // held before is freed. Files are taken in the order of the list; a file asked again, or after
  // a later one, is read there and then.
  bool Carrega(size_t prIndice, TXMLX_Doc& prDoc);

  // Read-aheads whose thread has been started and not yet joined, in the whole process (a run that
  // has returned leaves none).
  static int EmCurso();
  // Whether runs read ahead: yes, unless ESCRITA_XML_LEITURA_ANTECIPADA is "0".
  static bool Ligada();

private:
  struct TEstado;
  void Inicia(size_t prAFrente);
  void Trabalha();
  void Le();
  std::unique_ptr<TEstado> F;
};

}  // namespace escrita
