#pragma once
// TImportacaoNFSeTaubateMGR: the manager of the pipe-separated service notes of Taubaté (ISS
// layout code 8), read by the manager itself: a header record "10" names the company the file
// belongs to, each detail record "20" becomes one import record written through the base's layout
// road. A note of status 2 is cancelled.

#include <string>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TImportacaoNFSeTaubateMGR : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeTaubateMGR, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  static TImportacaoNFSeTaubateMGR* CreateMgr(TComponent* prOwner) { return CriaDAO<TImportacaoNFSeTaubateMGR>(prOwner); }
  // The note type of a status code: 1 "N", 2 "C", 3 "E", 4 "D", 5 "O"; any other (or a text that is
  // not a number) none.
  std::string GetTipoNF(const std::string& prTipo) override;

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosSeparador(const std::string& prSeparador) override;
};

}  // namespace escrita
