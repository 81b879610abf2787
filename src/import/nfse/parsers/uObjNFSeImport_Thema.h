#pragma once
// Thema: the system's own flat export (one "Nota" per note, its data in lower-camel-case children)
// or an Abrasf file of "CompNfse" elements, read by the document reader of Abrasf notes with the
// layout's own complement. The file's note numbers are kept unless SetManterNRDocOriginal(false);
// the Thema manager chooses which date dates a flat note.

#include <string>
#include <string_view>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_Thema : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_Thema, TObjNFSeImport)

public:
  explicit TObjNFSEImport_Thema(TComponent* prOwner);
  // 0 (or a non-number) dates a flat note by "dataEmissao", another value by "dataEmissaoRps"
  // (the competence).
  void SetTagDataNF(const std::string& prValor);
  const std::string& GetTagDataNF() const { return wTagData; }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"4318705"}; }
  // Every file on its own: its "Nota" elements when it has any, else its "CompNfse" elements.
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  // Which element dates a flat note: "DataEmissao" or "Competencia" (empty until SetTagDataNF).
  std::string wTagData;
  // Copied into every flat note (wESpecie) and into wTipoAliq of flat notes and wCodServ of
  // Abrasf notes; empty unless the user of the object sets them.
  std::string Especie;
  std::string CodigoServico;

  void pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                     TListaPessoasNFSe& prPessoas);
  // Runs last for each Abrasf note: its values win over the reader's.
  void pComplementoAbrasf(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TNF_SERV& prNota,
                          TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas);
};

}  // namespace escrita
