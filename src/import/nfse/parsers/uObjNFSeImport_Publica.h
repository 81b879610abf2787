#pragma once
// Pública: an Abrasf-family reader, and the complement that gives a note its payment condition from
// its installments.

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_Publica : public TObjNFSEImport_Abrasf {
  KVT_CLASS(TObjNFSeImport_Publica, TObjNFSEImport_Abrasf)

public:
  using TObjNFSEImport_Abrasf::TObjNFSEImport_Abrasf;
  // With the note-complement event's arguments: the first "Parcelas" of the note's "InfNfse" (the
  // element itself when it is one) decides the condition, "P" for its "Condicao" 3 and "V" for any
  // other; without "Parcelas" (or "InfNfse") the note is left as it is.
  void pComplementaPublica(TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas, TNF_SERV& prNota,
                           TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas);
};

}  // namespace escrita
