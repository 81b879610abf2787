#pragma once
// Londrina: Abrasf-like "Nfse" elements with the flat groups "IdentificacaoNfse" and "DadosNfse"
// ("PrestadorCnpj", "TomadorRazaoSocial"...), the city's own situation codes; the files checked
// against the company before they are read.

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

// The host of the city's NFS-e service, which its files name.
inline constexpr const char* cHostNFSeLondrina = "iss.londrina.pr.gov.br";

class TObjNFSeImport_Londrina : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Londrina, TObjNFSeImportXMLX)

public:
  // The one constructor: created by name or by its manager, the parser reads its "Nfse" notes.
  explicit TObjNFSeImport_Londrina(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // Keeps in FListArqs only the company's files, naming each other one in FMensagens.
  bool fValidaArquivo() override;
  // "E" gives the ITJ note type "1", anything else "2".
  std::string FTipoServicoLondrina;
  std::string Especie;
  std::string CodigoServico;
  // The ISS situation of the city's code ("tp" 1 ... "ca" 7; any other 1).
  static std::string fSituacaoLondrina(const std::string& prSituacao);
  std::string fTipoNotaLondrina() const { return FTipoServicoLondrina == "E" ? "1" : "2"; }

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
