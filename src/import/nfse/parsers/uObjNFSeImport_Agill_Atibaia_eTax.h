#pragma once
// Three small XML layouts read one note element at a time: Agill ("nota", every note issued by the
// company), Atibaia ("NotaFiscal", issued or taken) and eTax ("nfse", issued or taken, with the
// federal taxes listed one by one).

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_Agill : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Agill, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_Agill(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSeImport_Atibaia : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Atibaia, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_Atibaia(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::string wCliente;  // the taker's document when the file has none
  std::string wEspecie;  // the species stored instead of "NFS-e"

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSeImport_eTax : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_eTax, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_eTax(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  int FObterAtividade = 0;    // 1: the service code, else the activity code
  std::string FCNPJCliente;   // the client of an issued note whose taker document is missing or invalid
  std::string FUFCliente;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
