#pragma once
// GISS Online: the ";" export with its "REGISTRO;NFINICIAL;" header (one taken or provided note per
// line) and the older fixed-position text (record type C, X, G for services provided, T, H for
// services taken). The form is chosen once per run from the first file. Registered by class name;
// the GISS Online manager constructs it directly.

#include <string>
#include <string_view>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_GISSOnline : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_GISSOnline, TObjNFSeImport)

public:
  using TObjNFSeImport::TObjNFSeImport;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // Chooses the form from the first entry (a file, or the text itself), then reads every file in it.
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  // The species written into every note before the layout's own (empty: none).
  std::string Especie;
  // The participant key of a client abroad (text form).
  std::string CliExteriorCNPJ;

  // Amounts of the ";" form: a point is a thousands mark when the text also has a comma or when
  // three digits follow it ("1.234,56", "1.234" -> 1234); otherwise the decimal mark. Of the text
  // form: cents without a mark ("12345" -> 123.45). Blank is 0; a text that is not a number, or a
  // negative amount, refuses the line (ECampoNFSe naming prCampo).
  static Currency fValorCSV(const std::string& prTexto, const std::string& prCampo = "valor");
  static Currency fValorTXT(const std::string& prTexto, const std::string& prCampo = "valor");

protected:
  void pAdicionaNotaCSV(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
