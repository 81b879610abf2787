#pragma once
// Keep Informática: "NFSE" elements of "NfseInfo" notes with the groups "NotaInfo", "Tomador",
// "Prestador", "Valores" and "Servicos"; read by the base's XMLX loop.

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_KeepInformatica : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_KeepInformatica, TObjNFSeImport)

public:
  explicit TObjNFSeImport_KeepInformatica(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

protected:
  void pAdicionaNotaXMLX(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                         TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
