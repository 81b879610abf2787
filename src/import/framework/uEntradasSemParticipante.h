#pragma once
// The entries a company stored without participant and without access key (an incoming note whose
// supplier was in no registry, from the standard layout: it keeps no document of the supplier), as
// an import of the same note by another road (its XML, a SPED file) finds it: the entry of the
// note's model, series, number and day of issue. Nearly no company has any: whether it does is
// asked once per company in a run, and only then is each note looked up, by a statement prepared
// once.

#include <map>
#include <string>

#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;

class TEntradasSemParticipante {
public:
  // Whether company prCodEmp stored an entry without participant of that model (its number, "55"),
  // series (as the document writes it, trimmed; "" none), number and day of issue: without key
  // for a document with its key (prComChave; one stored with its key is found by it), with a key
  // or without for a document without.
  bool Gravada(TConexaoBanco& prCon, int prCodEmp, int prModelo, const std::string& prSerie, long long prNumero,
               TDateTime prEmissao, bool prComChave);
  // A new run: the companies are asked again.
  void Esquece() { FTem.clear(); }

private:
  std::map<int, bool> FTem;
};

}  // namespace escrita
