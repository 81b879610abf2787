#pragma once
// Three fixed-position text layouts, one note per line: TIPLAN (header "10", notes "20", trailer
// "90", both parties' full data), Fisco (notes issued by the company, the taker and a few values)
// and Salto (header "1", notes "2", trailer "3"; notes issued by the company). All three register
// by class name; the TIPLAN manager also constructs its parser directly.

#include <string>
#include <string_view>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_TIPLAN : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_TIPLAN, TObjNFSeImport)

public:
  explicit TObjNFSEImport_TIPLAN(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"3302007"}; }
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSEImport_Fisco : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_Fisco, TObjNFSeImport)

public:
  explicit TObjNFSEImport_Fisco(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override { return true; }
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // The taker's document: without leading zeros, padded with "0" to 11 (up to 11 digits) or 14.
  static std::string DocumentoTomador(const std::string& prCampo);

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSeImport_SaltoSP : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_SaltoSP, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_SaltoSP(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
