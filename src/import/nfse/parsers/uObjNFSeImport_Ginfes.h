#pragma once
// Ginfes: Abrasf-family XML files ("ns3:" prefixes or none) of "CompNfse" elements, each with its
// "Nfse" and, for a cancelled note, its confirmed cancellation; notes replaced by another note of
// the same extraction are marked once every file is read.

#include <functional>
#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_Ginfes : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_Ginfes, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_Ginfes(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override;
  // Keeps only the files naming the company's CNPJ in a "Cnpj" element; each other one leaves the
  // list with "O arquivo <arquivo> não pertence a empresa selecionada!". True while a file is left.
  bool fValidaArquivo() override;
  // The notes of every file, then the replaced notes marked.
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  bool wCliDiv_Sempre = false;  // an issued note never makes its taker a person
  std::string wCNPJClienteCanc, wUFClienteCanc, wCodCidadeIBGE, wCNPJCliente;
  std::string wUFCliente;  // state of an issued note whose taker has no identification
  // Called after each note with its person (nullptr when none).
  std::function<void(TNF_SERV& prNota, TCLIENTES_FORNECEDORES* prPessoa)> wComplementoNotaGinfes;
  bool wOutrasRetComoISSRet = false;  // "OutrasRetencoes" counts as ISS withheld

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
