#pragma once
// The Camboriú parser: the XML file of notes ("NFSe" under "NFSE-ROOT") and the ";"-separated text
// file of issued notes (its name begins with "C"), with the service data of each note in the
// companion "D" file of the same folder. Each file of the list is checked and read in its own form.
// Registered by class name.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_CamboriuSC : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_CamboriuSC, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_CamboriuSC(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // Each file: an XML file of the company's contributor, or a text file of the company whose name
  // begins with "C" (its D file looked for). The reasons go to the user; true when any is valid.
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // The D file of the text file being read exists.
  bool wExisteD = false;
  // Fills the note from the first line of the D file of that contributor and number.
  void pExtrairDadosArqD(TNF_SERV& prNota, const std::string& prArquivoD, const std::string& prNumero,
                         const std::string& prContribuinte);

protected:
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  void Avisa(const std::string& prMensagem);
  void RateioBase(TNF_SERV& prNota) const;
  struct TEntradaCamboriu {
    std::string Caminho;
    bool XML = false;
    bool ExisteD = false;
  };
  std::vector<TEntradaCamboriu> FValidos;
  bool FValidado = false;
  // The D file loaded once per text file: its lines by contributor and note number.
  std::string FArquivoDCarregado;
  std::map<std::pair<std::string, long long>, std::string> FLinhasD;
};

}  // namespace escrita
