#pragma once
// Parsers of provider layouts read by the loops of the parser base: NFS-e Brasil and NFSeGiap
// (document loop), ARISS (XMLX loop), 4R Sistemas (fixed-column text) and Jaraguá do Sul (CSV).
// Each is registered by its class name ("TObjNFSEImport_" + layout name, found without regard to
// case). wIdCliente holds the taker's document and wFornecedor the provider's in every one.

#include <functional>
#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

// NFS-e Brasil: "notas" elements of "item" notes with lower-case groups.
class TObjNFSEImport_NFSeBrasil : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_NFSeBrasil, TObjNFSeImport)

public:
  explicit TObjNFSEImport_NFSeBrasil(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

// NFSeGiap: an "nfe" element of one note or of "NotaFiscal" notes.
class TObjNFSeImport_NFSeGiap : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_NFSeGiap, TObjNFSeImport)

public:
  explicit TObjNFSeImport_NFSeGiap(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // The layout's amounts: blank 0; "1.234,56" and "1234.56" both 1234.56; anything else raises.
  static Currency fRetornaValor(const std::string& prTexto);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  void GetInformacoesArquivoXML(TXMLX_Node* prNota, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

// ARISS: "NOTA" elements of a "DADOS_EXPORTADOS" document, the contributor (provider) two levels up.
class TObjNFSeImport_ARISS : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_ARISS, TObjNFSeImport)

public:
  explicit TObjNFSeImport_ARISS(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

protected:
  void pAdicionaNotaXMLX(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                         TListaPessoasNFSe& prPessoas) override;
  bool GetIgnoreDecode() override { return true; }
};

// 4R Sistemas: one note per fixed-column line (positions from 1, amounts in cents).
class TObjNFSeImport_4RSistemas : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_4RSistemas, TObjNFSeImport)

public:
  explicit TObjNFSeImport_4RSistemas(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // Kept for the callers that set it; which side the company is comes from the company check.
  int TipoNota = 0;

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

// Jaraguá do Sul: one note per CSV line of at least 62 columns.
class TObjNFSEImport_JaraguaDoSul : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_JaraguaDoSul, TObjNFSeImport)

public:
  using TParcelamento = std::function<void(TNF_SERV& prNota, TCLIENTES_FORNECEDORES* prPessoa)>;
  explicit TObjNFSEImport_JaraguaDoSul(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  void SetParcelamento(TParcelamento prParcelamento) { FParcelamento = std::move(prParcelamento); }

  std::string Especie;
  bool GeraParcelaAuto = false;
  bool PodeGerarParcela = false;
  double AliqRedISS = 0;

protected:
  void pAdicionaNotaCSV(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  TParcelamento FParcelamento;
};

}  // namespace escrita
