#pragma once
// The IPM layout: XML files of "nfse" notes (one record per service item, one per installment) and
// fixed-column TXT files of records 10 (the note), 20 (a service line adding ISS amounts) and 30
// (the counterpart). The kind of each file comes from its name: ".TXT" in any case is text.

#include <map>
#include <string>
#include <utility>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSEImport_IPM : public TObjNFSeImport {
  KVT_CLASS(TObjNFSEImport_IPM, TObjNFSeImport)

public:
  explicit TObjNFSEImport_IPM(TComponent* prOwner);
  // 0 (or a non-number) dates an XML note by its taxable event, another value by "data_nfse".
  void SetTagData(const std::string& prValor);
  const std::string& GetTagData() const { return FTagData; }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // One record per service item: the note's withholdings on its first record, each item's ISS
  // withheld on its own.
  bool GetNotaPorItem() const override { return true; }
  // The TXT layout's amounts: trimmed, "." read as the decimal comma; a blank or anything else that
  // is not a number raises ECampoNFSe naming prCampo.
  static Currency fValor(const std::string& prCampo, const std::string& prTexto);

  // Which notes of a TXT file are kept: "E" provided, "R" taken, empty both.
  std::string TP_Lan;
  // The taker put into a TXT note whose taker has no document.
  std::string ID_Cliente;
  // 1: XML notes are marked "N - NF".
  int LayoutISS = 0;
  // Keep the service code as the XML file writes it (no point put in).
  bool CodSerIgualArq = false;

private:
  // The text notes of the run from the record counter prPrimeira on: a note and its cancelled copy
  // made one note, cancelled.
  void JuntaCanceladasTXT(TListaNotasNFSe& prNotas, int prPrimeira);
  void pAdicionaNotas_XML(TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pAdicionaNotas_TXT(const std::string& prEntrada, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void pTrataRegistro10(std::string prLinha, TListaNotasNFSe& prNotas, bool& prValido, int prIndice);
  void pTrataRegistro20(std::string prLinha, TListaNotasNFSe& prNotas);
  void pTrataRegistro30(std::string prLinha, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);

  std::string FEspecie;
  std::string FTagData = "DataNFSe";
  int wChaveTXT = 0;
  // The first and last item records of each XML note read in the run, by its duplicate identifier.
  std::map<std::string, std::pair<int, int>> FItensXML;
  bool wEhNotaCancelada = false;
  // The XML file being read: whether a note of it names the company, and the parties of its first
  // note that names neither side (told for the file when no note names the company).
  bool FDaEmpresaNoArquivo = false;
  std::string FPrestadorOutro, FTomadorOutro;
  // After a file: the file is the company's when any of its notes names it; otherwise it is told
  // once, by the parties of its first note.
  void AvisaArquivoOutraEmpresa();
};

}  // namespace escrita
