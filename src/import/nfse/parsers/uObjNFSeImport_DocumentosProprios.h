#pragma once
// Parsers of provider layouts that run their own loop over the files: Infisc, Bauhaus,
// Florianópolis, Fintel ISS, Siap, GovDigital, Equiplano, EL, Awatar, Sete Lagoas and Tecnos. Each
// file is opened through TObjNFSeImportDocumentos::LeDocumentos and read on its own: a file that
// fails gives its "Ocorreu erro" line and the next one is read. Each class is registered by its
// class name ("TObjNFSEImport_" + layout name, found without regard to case). wIdCliente holds the
// taker's document and wFornecedor the provider's in every one.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"
#include "platform/rtl/Encoding.h"

namespace escrita {

class TXMLX_Doc;

// The loop these layouts share: the entries of the file list (FCaminho is not consulted unless a
// layout says so), each loaded as a document in its declared encoding (the layout's own when it
// declares none; a delivered content is UTF-8 already).
class TObjNFSeImportDocumentos : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImportDocumentos, TObjNFSeImport)

public:
  using TObjNFSeImport::TObjNFSeImport;

protected:
  using TLeDocumento = std::function<void(TXMLX_Doc& prDoc, const std::string& prEntrada)>;
  // The entries of the file list only.
  std::vector<std::string> EntradasLista() const;
  // Reads each entry: prLe gets its loaded document. A file above the size limit, one that does not
  // load or one that fails while read adds its "Ocorreu erro" line.
  void LeDocumentos(const std::vector<std::string>& prEntradas, TTextEncoding prEncoding, const TLeDocumento& prLe);
  // Loads one entry into prDoc (see above); raises when it does not load.
  void CarregaDocumento(TXMLX_Doc& prDoc, const std::string& prEntrada, TTextEncoding prEncoding) const;
  // The line of a file that names another company, once per file.
  void AddArquivoOutraEmpresa(const std::string& prEntrada);
  // The text between the first prAbre and the first prFecha after it (the "<" of prFecha
  // included, as the file checks of these layouts cut it); empty when either is missing.
  static std::string TrechoEntre(const std::string& prTexto, const std::string& prAbre, const std::string& prFecha);
};

// Infisc: "NFS-e" documents, one note per service code of their "det" items.
class TObjNFSEImport_Infisc : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSEImport_Infisc, TObjNFSeImportDocumentos)

public:
  using TObjNFSeImportDocumentos::TObjNFSeImportDocumentos;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // One record per service code, each with its own withholdings.
  bool GetNotaPorItem() const override { return true; }

  std::string Especie;          // species of every note
  bool FLevaCodServ = false;    // the activity is the item's "cServ" instead of its "cLCServ"
  bool FLevaVlrIsentas = false;  // the value above the ISS base goes to the exempt amount

private:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

// Bauhaus: batch files of "nota" elements and Abrasf-like files of "InfNfse" notes.
class TObjNFSeImport_Bauhaus : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSeImport_Bauhaus, TObjNFSeImportDocumentos)

public:
  explicit TObjNFSeImport_Bauhaus(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // The digits of a CNAE code as 99.99-9/99 (missing digits leave their places empty).
  static std::string getCnaeFormatado(const std::string& prTexto);

private:
  void LeLote(TXMLX_Node* prNota, TXMLX_Node* prPrestador, TXMLX_Node* prTomador, TListaNotasNFSe& prNotas,
              TListaPessoasNFSe& prPessoas);
  void LeAbrasf(TXMLX_Node* prNota, TXMLX_Node* prRaiz, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

// Florianópolis: "ns2:InfNFPSe" notes or plain "xmlNfpse" notes, one record per CNAE of their items.
class TObjNFSeImport_ISSFloripa : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSeImport_ISSFloripa, TObjNFSeImportDocumentos)

public:
  explicit TObjNFSeImport_ISSFloripa(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

// Fintel ISS: "NFSE" elements whose service items carry the values.
class TObjNFSeImport_FintelISS : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSeImport_FintelISS, TObjNFSeImportDocumentos)

public:
  using TObjNFSeImportDocumentos::TObjNFSeImportDocumentos;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // True when every file names the company in its provider or taker block.
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

private:
  void pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

// Siap: "nf" notes of flat "p_" / "t_" elements, amounts in cents; files of services provided ("P")
// or taken ("T").
class TObjNFSeImport_Siap : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSeImport_Siap, TObjNFSeImportDocumentos)

public:
  explicit TObjNFSeImport_Siap(TComponent* prOwner);
  void SetInscMun(const std::string& prIM) { FInscMun = prIM; }
  const std::string& GetInscMun() const { return FInscMun; }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // Takes the files of other companies out of the file list; true when one is left.
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  void AddIncons(const std::string& prMensagem);
  std::string FInscMun;
};

// GovDigital: "nf-e" notes of the "emissao" element of a "GovDigital" document.
class TObjNFSEImport_GovDigital : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSEImport_GovDigital, TObjNFSeImportDocumentos)

public:
  using TObjNFSeImportDocumentos::TObjNFSeImportDocumentos;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // Takes the files that do not name the company out of the file list; true when one is left.
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  std::string LocalPrestacao;  // put in wTipoItem of every note
  std::string CNPJ;            // document of a taker without one

private:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prNotas);
  // The parser's messages go to the list the caller set (FMensagens), else to FListaIncons.
  void AddMensagem(const std::string& prMensagem);
};

// Equiplano: "nfs" notes, one record per service item.
class TObjNFSeImport_Equiplano : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSeImport_Equiplano, TObjNFSeImportDocumentos)

public:
  using TObjNFSeImportDocumentos::TObjNFSeImportDocumentos;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // One record per item: the note's ISS value and withholdings stay on its first one.
  bool GetNotaPorItem() const override { return true; }

private:
  std::vector<std::string> Entradas();
  void pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

// EL: "Nfse" notes with identification, provider, taker, services and values blocks.
class TObjNFSeImport_EL : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSeImport_EL, TObjNFSeImportDocumentos)

public:
  using TObjNFSeImportDocumentos::TObjNFSeImportDocumentos;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // Prepares the lists and reads with the service type of FTipoServico.
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // prTipoServico: 0 both directions, 1 only notes the company issued, 2 only those it took.
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas,
                    int prTipoServico);

private:
  void pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, int prTipoServico);
};

// Awatar: "TbNotasFiscais" notes of a "DSExportarNotaFiscal" document, amounts in cents.
class TObjNFSeImport_Awatar : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSeImport_Awatar, TObjNFSeImportDocumentos)

public:
  using TObjNFSeImportDocumentos::TObjNFSeImportDocumentos;
  using TVerificaMunicipio = std::function<void(TNF_SERV& prNota, TCLIENTES_FORNECEDORES* prPessoa)>;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // True when a file names the company as provider (types 0, 1) or taker (types 0, 2).
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  std::string Especie;
  std::string CodCidCli;  // city, state and document of a client without a valid document
  std::string UfCli;
  std::string CnpjCli;
  TVerificaMunicipio ProcessoVerificaMunicipio;  // called after each note

private:
  void pAdicionaNotasXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

// Sete Lagoas and Tecnos: exports of notes the company issued.
class TObjNFSEImport_SeteLagoas : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSEImport_SeteLagoas, TObjNFSeImportDocumentos)

public:
  using TObjNFSeImportDocumentos::TObjNFSeImportDocumentos;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

private:
  void pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

class TObjNFSEImport_Tecnos : public TObjNFSeImportDocumentos {
  KVT_CLASS(TObjNFSEImport_Tecnos, TObjNFSeImportDocumentos)

public:
  using TObjNFSeImportDocumentos::TObjNFSeImportDocumentos;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

private:
  void pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

}  // namespace escrita
