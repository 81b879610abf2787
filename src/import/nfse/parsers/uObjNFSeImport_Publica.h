#pragma once
// Pública: an Abrasf-family reader, and the complement that gives a note its payment condition from
// its installments.

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_Publica : public TObjNFSEImport_Abrasf {
  KVT_CLASS(TObjNFSeImport_Publica, TObjNFSEImport_Abrasf)

public:
  // The Abrasf reader, whose notes may also come in "CompDir" or "Dir" elements.
  explicit TObjNFSeImport_Publica(TComponent* prOwner);
  // A file of the provider names its domain (the processing service's signature of the layout):
  // an Abrasf file of anyone else is left to the Abrasf reader.
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"4204202"}; }
  // With the note-complement event's arguments: the first "Parcelas" of the note's "InfNfse" (the
  // element itself when it is one) decides the condition, "P" for its "Condicao" 3 and "V" for any
  // other; without "Parcelas" (or "InfNfse") the note is left as it is.
  void pComplementaPublica(TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas, TNF_SERV& prNota,
                           TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas);
};

}  // namespace escrita
