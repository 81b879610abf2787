#pragma once
// The Blumenau parser: the fixed-column text export (detail lines of type "2") and the XML export
// of the São Paulo family ("ChaveNFe", "ValorServicos", "StatusNFe"...). Each file is read in the
// form its own name gives (".txt": text; anything else: XML). Registered by class name.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_Blumenau : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_Blumenau, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_Blumenau(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  std::string FEspecie;          // species of every note; empty: "NFSe"
  bool FDtFatoGerador = false;   // XML: the issue date from DataFatoGeradorNFe
  bool FDtRPS = false;           // XML: the issue date from DataEmissaoRPS
  bool FNumeroNFe = false;       // XML: the note number from NumeroRPS
  bool FEhPulvo = false;         // read from the document capture service

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  void NotaXML(TXMLX_Node* prEscopo, bool prChaveNFe, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

}  // namespace escrita
