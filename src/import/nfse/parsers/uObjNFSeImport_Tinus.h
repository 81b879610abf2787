#pragma once
// The fixed-width text export of the Tinus NFS-e system, constructed by a host (not registered by
// name, no recognition of its own): clients ("E"), notes the company issued ("M") and received
// ("O"), and "avulsa" notes ("V"), one record per line. The host sets the format to text and, for
// the activity code of the two cities that use it, the city's IBGE code.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSETinus : public TObjNFSeImport {
  KVT_CLASS(TObjNFSETinus, TObjNFSeImport)

public:
  using TObjNFSeImport::TObjNFSeImport;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // Every file read carries the company's CNPJ at characters 137 to 150 of its second line.
  bool fValidaArquivo() override;
  int wCidadeIBGE = 0;

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pImportaCliente(const std::string& prLinha, TListaPessoasNFSe& prPessoas);
  void pImportaNotaEmitida(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pImportaNotaRecebida(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pImportaNotaAvulsa(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

}  // namespace escrita
