#pragma once
// The Barueri layout: the city's fixed-column text file of issued notes (record 1 the header with
// the issuer's municipal registration, 2 the note and its taker, 3 a service line, 4 further
// values, 9 the trailer) and its XML file of notes issued and taken ("InfNfeServPrestado"). Each
// file of a list is read in its own form: a name with ".TXT" (any case) is text, any other XML.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_Barueri : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_Barueri, TObjNFSeImport)

public:
  explicit TObjNFSEImport_Barueri(TComponent* prOwner);
  // The run imports the company's clients: the header's registration is not compared.
  void SetImportacaoClientes(bool prValor) { FImportacaoClientes = prValor; }
  bool GetImportacaoClientes() const { return FImportacaoClientes; }
  // The company's municipal registration (the company's BDIMEMP), compared with each file's header.
  void SetInscMun(const std::string& prIM) { FInscMun = prIM; }
  const std::string& GetInscMun() const { return FInscMun; }
  // Kept for the caller; the company of the checks is the one of pSetEmpresa.
  void SetCNPJEmp(const std::string& prCNPJ) { FCNPJEmp = prCNPJ; }
  const std::string& GetCNPJEmp() const { return FCNPJEmp; }

  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // One record per service line: each keeps its own ISS withheld.
  bool GetNotaPorItem() const override { return true; }

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  bool GetDecodificaArquivo() override { return true; }

private:
  void pRegistro1(const std::string& prLinha);
  void pRegistro2(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pRegistro3(const std::string& prLinha, TListaNotasNFSe& prNotas);
  void pRegistro4(const std::string& prLinha, TListaNotasNFSe& prNotas);

  bool FImportacaoClientes = false;
  std::string FInscMun;
  std::string FCNPJEmp;
  // State of the text file being read: the header's registration (a foreign one ignores the rest
  // of its file), the key prefix of the current note and the order of its next service line.
  std::string FInscMunArq;
  bool FArquivoAlheio = false;
  std::string FChaveNFSe;
  int FOrdem = 1;
  bool FNotaRecusada = false;  // a line of the current note did not convert
};

}  // namespace escrita
