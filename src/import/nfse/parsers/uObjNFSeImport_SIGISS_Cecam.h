#pragma once
// The SIGISS parser ("NFe" notes) and the Cecam parser (issued-note files of "DadosNotaFiscal" and
// cancellation files matched to the notes of the same run). Registered by class name.

#include <string>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_SIGISS : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_SIGISS, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_SIGISS(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override;
  // 0 (or a non-integer): the issue date; any other: the service date (the competence first).
  void SetTagDataNF(const std::string& prValor);
  const std::string& GetTagData() const { return wTagData; }
  // The amount of a text whose last prCasas characters hold the decimal mark: "1.234,56" and
  // "1234.56" (prCasas 3) alike; empty 0; anything else raises ECampoNFSe.
  static Currency GetValorCurr(const std::string& prTexto, int prCasas, const std::string& prCampo = "valor");

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  std::string wTagData = "DataEmissaoNFe";
};

class TObjNFSeImport_Cecam : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Cecam, TObjNFSeImportXMLX)

public:
  using TObjNFSeImportXMLX::TObjNFSeImportXMLX;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override;
  bool GetNotaPorItem() const override { return true; }
  // How the system writes its amounts: "5,00%" and "5.00" are 5; "1.234,56" is 1234.56.
  static constexpr TFormaNumero cNumeroCecam{.Decimal = mdQualquer, .Milhar = true, .Porcento = true};

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void VerificarNoPrincipal(TXMLX_Node* prRaiz) override;
  void SetDadosFinais(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

private:
  std::string FChaveHeader;
  TXMLX_Node* FRaiz = nullptr;
};

}  // namespace escrita
