#pragma once
// Porto Velho (RO): the city's own XML layout, one "NFSE" element per note with the provider, the
// taker and the values as its children; an element of the standard Abrasf model (or whose note
// does not concern the company) goes, when the fallback is on, to a standard Abrasf parser of its
// own, so one import reads both kinds of file. The Abrasf manager creates it for the city itself:
// it is not a layout found by name.

#include <memory>
#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_PortoVelho : public TObjNFSEImport_Abrasf {
  KVT_CLASS(TObjNFSeImport_PortoVelho, TObjNFSEImport_Abrasf)

public:
  explicit TObjNFSeImport_PortoVelho(TComponent* prOwner);
  ~TObjNFSeImport_PortoVelho() override;

  // The person of the note: for an issued note (tnEmitida) the taker from its element; for a taken
  // one the provider, holding only its document and municipal registration.
  void SetParticipante(TXMLX_Node* prTomador, TListaPessoasNFSe& prPessoas, TXMLX_Node* prNota, TTipoNota prTipo);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  // The parent element stays "nfse" for every file (a fragment's wrapper is not a parent here);
  // the inner parser starts the new document.
  void VerificarNoPrincipal(TXMLX_Node* prRaiz) override;

private:
  void LeAbrasfPadrao(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                      TListaPessoasNFSe& prPessoas);
  class TAbrasfPadrao;
  TAbrasfPadrao* FObjABrasf = nullptr;  // owned (a component of this parser)
};

}  // namespace escrita
