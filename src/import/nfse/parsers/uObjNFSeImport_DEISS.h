#pragma once
// DEISS: the system's fixed-column TXT exports (a detailed and a short record, every note one the
// company provided), the own XML of Santana de Parnaíba and Abrasf XML, read by the Abrasf parser
// it derives from. Each file is read in its own format: a ".TXT" file as text, any other as XML.

#include <string>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_DEISS : public TObjNFSEImport_Abrasf {
  KVT_CLASS(TObjNFSeImport_DEISS, TObjNFSEImport_Abrasf)

public:
  explicit TObjNFSeImport_DEISS(TComponent* prOwner);
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // Whether a note element is a Santana de Parnaíba note: a provider or taker, a signature, and the
  // city written exactly "Santana de Parnaíba" for the taker ("municipio") or the provider ("Municipio").
  static bool fValidaSantanaParnaiba(const TXMLX_Node* prNota);

  std::string wEspecie;           // species of the TXT notes
  std::string wTipo;              // wTipoJoinv of the detailed records
  std::string wTipoRecolhimento;  // kind of ISS collection of the detailed records
  bool wEhSantanaDeParnaiba = false;  // the last XML note element was Santana de Parnaíba's

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  std::string fConversaoEncoding(const std::string& prTexto) override;
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  void RegistroDetalhado(const std::string& L, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void RegistroCurto(const std::string& L, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void GetInformacoesArquivoXML(TXMLX_Node* prNota, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  // Refuses, each with its line, the lines held in FLinhasSemRegistro, and forgets them.
  void RecusaLinhasSemRegistro();

  int FLinhaNoArquivo = 0;                // lines of the text file being read, so far
  std::vector<int> FLinhasSemRegistro;  // its lines that are no record, not yet told
};

}  // namespace escrita
