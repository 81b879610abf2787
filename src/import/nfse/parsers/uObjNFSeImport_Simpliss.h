#pragma once
// The Simpliss layout in its three forms, decided per file: XML files of "NOTA" elements with
// upper-case fields (the provider's fields prefixed "PRE", the taker's "TOM"), and two pipe-separated
// text layouts, the import layout (note lines of record type 1) and the export layout (note type "A"
// for a taken note, "P" for a provided one).

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

// How the SimplISS files write their amounts, read so by the parser and by the layout's own manager
// alike: "1234.56" or "1234,56", the thousands grouped by the other mark ("1,234.56", "1.234,56");
// blank 0.
inline constexpr TFormaNumero cNumeroSimpliss = cNumeroQualquerMilhar;

class TObjNFSEImport_Simpliss : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_Simpliss, TObjNFSeImport)

public:
  using TObjNFSeImport::TObjNFSeImport;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  // The text layouts take the note's city from the city of taxation instead of the city of service.
  void SetImportaCidadeTributada(bool prValor) { FImportaCidadeTributada = prValor; }
  bool GetImportaCidadeTributada() const { return FImportaCidadeTributada; }

  // The income-tax rate and base of a note with income tax, from the company's IR percentage.
  void pCompletaImpNFSe(TNF_SERV* prNota) const;

private:
  void pExtracaoDadosNota(const std::string& prEntrada, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pExtrairNotaXML(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, const TXMLX_Node* prNota);
  void pAddLayoutImportacao(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pAddLayoutExportacao(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);

  bool FImportaCidadeTributada = false;
};

}  // namespace escrita
