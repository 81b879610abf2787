#pragma once
// Three readers of notes issued by the company, constructed by a host (not registered by name, no
// recognition of their own: asked to recognise, they raise the base's message). ISISS reads the
// "T2" lines of a "|" export; Cosmópolis the "NFE" (or "NotaFiscal") elements of its XML; Generativa
// the "20" note records of a "|" export and the "30" tax records that add a withholding to the note
// before them.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_ISISS : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_ISISS, TObjNFSeImport)

public:
  explicit TObjNFSEImport_ISISS(TComponent* prOwner);
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSEImport_Cosmopolis : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_Cosmopolis, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_Cosmopolis(TComponent* prOwner);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSEImport_Generativa : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_Generativa, TObjNFSeImport)

public:
  explicit TObjNFSEImport_Generativa(TComponent* prOwner);
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // The series, species and payment condition of every note (this layout's own, not the base's
  // series and condition), and a client setting nothing reads.
  std::string wSerie, wEspecie, wCondPag, wCliente;
  // A field as the file's bytes make it: UTF-8 when they are valid UTF-8, else the text as read.
  static std::string fUTF8ToAnsi(const std::string& prTexto);

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
