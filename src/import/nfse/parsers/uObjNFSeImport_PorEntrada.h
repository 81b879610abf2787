#pragma once
// Layouts whose files of one list come in different forms: each entry is read on its own, with the
// parser's file list holding that entry alone while the base's loop of its form runs.

#include <functional>
#include <string>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

// Calls prLeitura for each entry (a path, or a content in capture runs) with prParser.FListArqs
// pointing at a list of that entry alone; the caller's list is back in place afterwards, also when
// prLeitura raises.
inline void LeCadaEntradaNFSe(TObjNFSeImport& prParser, const std::vector<std::string>& prEntradas,
                              const std::function<void(const std::string& prEntrada)>& prLeitura) {
  struct TRestaura {
    TObjNFSeImport& P;
    TListaArquivosNFSe* Lista;
    ~TRestaura() { P.FListArqs = Lista; }
  } wRestaura{prParser, prParser.FListArqs};
  for (const std::string& e : prEntradas) {
    TListaArquivosNFSe wUma{{e, 0}};
    prParser.FListArqs = &wUma;
    prLeitura(e);
    prParser.FListArqs = wRestaura.Lista;
  }
}

}  // namespace escrita
