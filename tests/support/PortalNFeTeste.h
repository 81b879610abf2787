#pragma once
// The national portal as the tests' import by access key meets it: the page of each key given (a
// caption list, as the page reader reads the portal's tabs); any other key has no page.

#include <chrono>
#include <map>
#include <string>

#include "import/cte/uImportacaoMovEntSaiWebMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {

class TPortalNFeDeTeste : public TFonteBuscaWeb {
public:
  std::map<std::string, TPaginaNFe> FPaginas;
  TResultadoBuscaWeb Busca(const std::string& prChave, std::chrono::milliseconds) override {
    TResultadoBuscaWeb r;
    auto it = FPaginas.find(SoNumeros(prChave));
    if (it == FPaginas.end()) return r;
    r.Situacao = TResultadoBuscaWeb::rbLida;
    r.Pagina = it->second;
    return r;
  }
};

}  // namespace escrita::teste
