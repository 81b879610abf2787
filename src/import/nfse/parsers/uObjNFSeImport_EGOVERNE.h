#pragma once
// The EGOVERNE layout: an XML report of "NotaFiscalRelatorioDTO" notes issued and taken, and a
// ";"-separated CSV export of issued notes (detail lines "D", amounts in cents). The form of each
// file comes from its own content.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_EGOVERNE : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_EGOVERNE, TObjNFSeImport)

public:
  explicit TObjNFSEImport_EGOVERNE(TComponent* prOwner);
  // 0 (or a non-number) dates the note by DataEmissao, another value by DataRecibo.
  void SetTagData(const std::string& prValor);
  const std::string& GetTagData() const { return FTagData; }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pAdicionaNotaCSV(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  std::string FTagData = "DataEmissao";
};

}  // namespace escrita
