#pragma once
// The Janela Única parser: "Nfse" notes with their "InfNfse", provider and taker groups, values and
// service data, issued or taken by the company. Registered by class name.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_JanelaUnica : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_JanelaUnica, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_JanelaUnica(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override { return true; }
  // 0 (or a non-number): the issue date from "DataEmissao"; another number: from "Competencia".
  void SetTagDataNF(const std::string& prValor);
  const std::string& GetTagData() const { return wTagData; }
  std::string Especie;           // species of every note
  std::string Serie;             // series of every note
  bool ObterCidadeNota = false;  // the note's city from the service data instead of the other party

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  std::string wTagData;
};

}  // namespace escrita
