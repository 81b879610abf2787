#pragma once
// Two readers no caller of the system creates (they are not registered by name and no manager
// constructs them): a host may construct them directly. Ponta Grossa reads the Abrasf-style "Nfse"
// elements of that city (its services summed, its cancellation group); Vitória reads the "T2" lines
// of that city's "|" export, every note issued by the company. Neither recognises files: asked to,
// they raise the base's message.

#include <functional>
#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_PontaGrossaPR : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_PontaGrossaPR, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_PontaGrossaPR(TComponent* prOwner);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

// The ISS rate of an activity on a date (AAAAMMDD).
using TOnBuscaAliqISS_Vitoria = std::function<Currency(const std::string& prCodAtv, const std::string& prData)>;

class TObjNFSEImport_VitoriaES : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_VitoriaES, TObjNFSeImport)

public:
  explicit TObjNFSEImport_VitoriaES(TComponent* prOwner);
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  TOnBuscaAliqISS_Vitoria FOnBuscaAliquotaISS;
  std::string FCodATV;  // the municipal activity of every note

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
