#pragma once
// The SIGISS Web parser: the pipe-separated declaration file and the three XML exports (the
// declaration's "LANCAMENTO" notes, the note export's "NOTA_FISCAL" and the batch export's
// "notafiscal"). Which form a file has is decided for each file. Registered by class name.

#include <set>
#include <string>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_SIGISSWEB_GLC : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_SIGISSWEB_GLC, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_SIGISSWEB_GLC(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"3526704", "3552403"}; }
  // Each file: an XML file is valid; a text file when its first line's declarant is the company (by
  // CNPJ or, with field 2 "2", by InscricaoMunicipal). A file that is not the company's is told.
  bool fValidaArquivo() override;
  // The valid files, each in its own form.
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  // How the XML shapes write their amounts: the notes' shape with a currency sign and the
  // thousands point ("R$ 1.234,56"; a decimal point alone also reads, "10.50" is 10,50); the
  // "LANCAMENTO" shape without the sign ("1.234,56" or "10.50"). The text form: digits with two
  // implied decimals ("123456" is 1.234,56).
  static constexpr TFormaNumero cNumeroNotas{.Decimal = mdQualquer, .Milhar = true, .Moeda = true};
  static constexpr TFormaNumero cNumeroLancamento{.Decimal = mdQualquer, .Milhar = true};
  static constexpr TFormaNumero cNumeroTexto{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};

  std::string Especie;             // species of text notes and of "LANCAMENTO" notes without series
  std::string InscricaoMunicipal;  // the company's registration, for text files declared by it

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  void NotaLancamento(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void NotaFiscal(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, bool prPlana);
  int FQntNota = 0;
  // The form of each valid entry: true XML, false text.
  std::vector<std::pair<std::string, bool>> FValidos;
};

}  // namespace escrita
