#pragma once
// Pública: an Abrasf-family reader, and the complements that give a note its payment condition from
// its installments and Itajaí's fixed values, number and cancellation. The Abrasf readers of the
// DEISS system and of Belo Horizonte, which only carry settings of their own, live here too.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_Publica : public TObjNFSEImport_Abrasf {
  KVT_CLASS(TObjNFSeImport_Publica, TObjNFSEImport_Abrasf)

public:
  // The Abrasf reader, whose notes may also come in "CompDir" or "Dir" elements.
  explicit TObjNFSeImport_Publica(TComponent* prOwner);
  // A file of the provider names its domain (the processing service's signature of the layout):
  // an Abrasf file of anyone else is left to the Abrasf reader.
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"4204202"}; }
  // With the note-complement event's arguments: the first "Parcelas" of the note's "InfNfse" (the
  // element itself when it is one) decides the condition, "P" for its "Condicao" 3 and "V" for any
  // other; without "Parcelas" (or "InfNfse") the note is left as it is.
  void pComplementaPublica(TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas, TNF_SERV& prNota,
                           TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas);
  // Itajaí: the fixed values (normal note, item "N", taxation "0", wNatOp as the operation), the
  // last 9 characters of the number, series "A1", the ISS withheld of "IssRetido" 1, the nature as
  // the CST and the cancellation date of the "CompNfse"'s confirmed cancellation.
  void pComplementaItajai(TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas, TNF_SERV& prNota,
                          TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas);

  std::string wNatOp;     // the nature of operation the caller gives every Itajaí note
  bool FDataRPS = false;  // the issue date is the RPS date
};

// DEISS's Abrasf files: every note gets the species, type and kind of ISS collection given.
class TObjNFSeImport_DeissAbrasf : public TObjNFSEImport_Abrasf {
  KVT_CLASS(TObjNFSeImport_DeissAbrasf, TObjNFSEImport_Abrasf)

public:
  using TObjNFSEImport_Abrasf::TObjNFSEImport_Abrasf;
  // Reads nothing of the file: the three settings, also when empty.
  void pComplementaDeiss(TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas, TNF_SERV& prNota,
                         TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas);
  std::string wEspecie;
  std::string wTipo;
  std::string wTipoRecolhimento;
};

// Belo Horizonte: read as the Abrasf parser reads; the kind and description of deduction are kept
// for the caller.
class TObjNFSeImport_BH : public TObjNFSEImport_Abrasf {
  KVT_CLASS(TObjNFSeImport_BH, TObjNFSEImport_Abrasf)

public:
  using TObjNFSEImport_Abrasf::TObjNFSEImport_Abrasf;
  int wTipoDeducao = 0;
  std::string wDescDeducao;
};

}  // namespace escrita
