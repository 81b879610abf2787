#pragma once
// Betha: Abrasf-style "CompNfse" notes, each optionally inside a "ComplNfse" element that also holds
// its cancellation; cancelled notes taken without values unless ZerarCanc is switched off.

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_Fly_Betha : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_Fly_Betha, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_Fly_Betha(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  // The company's income-tax rate in percent (the IR base of a note is its IR over this rate).
  Currency FEmp_AliqIR;
  // The note number as the layout keeps it: with prManter a 15-character number whole and any
  // other its last 5; without, a 15-character number without its year (first 4), one longer than
  // 9 its first 4 and last 5, a shorter one whole.
  static std::string NumeroBetha(const std::string& prNumero, bool prManter);
  // A service item without its dot gets it: 107 -> 01.07, 1401 -> 14.01, 14012 -> 14.012; one with a
  // dot, or of another length, stays as written.
  static std::string fCodServicoComPonto(const std::string& prCodigo);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

}  // namespace escrita
