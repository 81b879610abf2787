#pragma once
// The eSiat export: "tcNFSe" (or "tcNFe") notes with a data group and "ts"-prefixed provider and
// taker groups, read by its own document loop. Registered by class name.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_ESiat : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_ESiat, TObjNFSeImport)

public:
  explicit TObjNFSeImport_ESiat(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // "tsCpt" dates the notes by their competence (the month's last day), any other value by the
  // issue date.
  void SetTagData(const std::string& prTag) { FTagData = prTag; }
  const std::string& GetTagData() const { return FTagData; }

private:
  void pAdicionaNotas(const TXMLX_Node* prNota, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  std::string FTagData;
};

}  // namespace escrita
