#pragma once
// Prescon: "nfe" elements that hold one note or several "NotaFiscal" elements, each in the groups
// "NfeCabecario", "DadosPrestador", "DadosTomador" (or "TomadorServico"), "localServico",
// "DetalhesServico" and "Totais"; the note carries the city and state where the service was rendered.
// PADRAOSPED: the answer of an NFS-e query, "Nfse" elements with a "ConsultaNfse" whose attribute
// "NumeroNfse" numbers the note.

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_Prescon : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Prescon, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_Prescon(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // "1.234,56", "1234,56" and "1234.56" are 1234.56; blank is 0; any other text raises ECampoNFSe.
  static Currency fRetornaValorPrescon(const std::string& prCampo, const std::string& prValor);

protected:
  // Each "NotaFiscal" of the element is a note; without any, the element itself is.
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void GetInformacoesArquivoXMLX(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                                 TListaPessoasNFSe& prPessoas);
};

class TObjNFSEImport_PADRAOSPED : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_PADRAOSPED, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_PADRAOSPED(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"3513009", "3515004"}; }
  // A document as the query gives it: kept when its check digits agree (a CNPJ above 11
  // characters, a CPF up to 11), otherwise filled with zeros on the left to 14 or 11 characters.
  static std::string fRetornaCPFCNPJ(const std::string& prCPFCNPJ);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
