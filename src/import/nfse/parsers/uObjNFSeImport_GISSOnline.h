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

  // How the two forms write their amounts. The ";" form: a decimal comma with the thousands point
  // ("1.234,56"), or a decimal point with two places at most ("500.00"; "1.234" is 1234). The text
  // form: digits only, the last two the cents ("12345" is 123.45).
  static constexpr TFormaNumero cNumeroCSV{.Decimal = mdQualquer, .Milhar = true, .Casas = 2};
  static constexpr TFormaNumero cNumeroTXT{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};

protected:
  void pAdicionaNotaCSV(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
