#pragma once
// Two XMLX readers of notes that carry several service items, constructed by a host (they are
// not registered by name and recognise no file: asked to, they raise the base's message).
// NFS-e Brasil reads "notas" elements of one note or of "item" notes, each note keyed by its
// position; Florianópolis reads the structured "InfNFPSe" notes (with or without a namespace
// prefix) and the flat "xmlNfpse" export, one record per service activity (CNAE) or, with
// ImportaTotal, one per note from its totals.

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_NFSeBrasil_XMLX : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_NFSeBrasil_XMLX, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_NFSeBrasil_XMLX(TComponent* prOwner);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSEImport_Floripa_XMLX : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_Floripa_XMLX, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_Floripa_XMLX(TComponent* prOwner);
  // One record per note from the note's totals instead of one per service activity.
  bool ImportaTotal() const { return FImportaTotal; }
  void SetImportaTotal(bool prValor) { FImportaTotal = prValor; }

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  bool FImportaTotal = false;
};

}  // namespace escrita
