#pragma once
// e-ISS (CEBI): "NOTA_FISCAL" elements with upper-case names, the parties in "DADOS_PRESTADOR" and
// "DADOS_TOMADOR", amounts with a decimal comma or point.

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_eISSCebiInfo : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_eISSCebiInfo, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_eISSCebiInfo(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"3527306"}; }
  // "1.234,56", "1234,56" and "1234.56" are 1234.56; blank is 0; any other text raises ECampoNFSe.
  static Currency GetRetornaValor(const std::string& prCampo, const std::string& prValor);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
