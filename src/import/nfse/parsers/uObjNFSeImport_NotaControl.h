#pragma once
// The NotaControl parser (the ISSWEB layout): "NOTA_FISCAL" XML notes with one "ITENS" per service
// line, the Abrasf notes of a file without them (read by the shared Abrasf reader under this
// parser's settings), and the ";" report of the services the company took. Its twin ISSNet takes
// part only in the recognition of layouts. Both register by class name.

#include <string>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

// The settings both parsers carry, also read by the shared Abrasf reader.
struct TAjustesNotaControl {
  virtual ~TAjustesNotaControl() = default;
  // The issue date from the competence instead of the note's issue date.
  bool wDataFixa = false;
  // A fixed competence (yyyymm): with wDataFixa the issue date of every "NOTA_FISCAL" note; the
  // extraction also dates by it the notes of that competence.
  std::string DtCompetencia;
  // The element of the activity code of Abrasf files, and whether its code is normalised.
  std::string wTagAtividade;
  int wTpTagAtividade = 0;
  // Stored for the callers that set it; the city look-ups are the base's FOnTrataCidade.
  TOnTrataCidade wOnTrataCidade;

  // 0 or a non-number: "CodigoTributacaoMunicipio" as written; any other integer:
  // "ItemListaServico" normalised.
  void SetTagAtividade(const std::string& prValor);
  void SetOnTrataCidade(TOnTrataCidade prEvento) { wOnTrataCidade = std::move(prEvento); }
  // The CPF or CNPJ after the first "CPF/CNPJ:" (else "CPF/CNPJ") of the text, without
  // punctuation; empty when neither occurs.
  static std::string GetCPFCNPJ(const std::string& prTexto);
};

class TObjNFSeImport_NotaControl : public TObjNFSeImportXMLX, public TAjustesNotaControl {
  KVT_CLASS(TObjNFSeImport_NotaControl, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_NotaControl(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"3301702", "3530607", "3551009"}; }
  bool fValidaArquivo() override { return true; }
  bool GetNotaPorItem() const override { return true; }
  // The XMLX base's extraction, then the notes of the fixed competence dated by it.
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
  // The index of the report's first data line (after the main element and, with prCabecalho, the
  // title lines); the last index when every line is one of them, 0 for no line.
  static int fLinhaInicial(const std::vector<std::string>& prLinhas, bool prCabecalho);

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
  void pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSeImport_ISSNet : public TObjNFSeImportXMLX, public TAjustesNotaControl {
  KVT_CLASS(TObjNFSeImport_ISSNet, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_ISSNet(TComponent* prOwner);
  // A text (not XML) that holds "municipal", "inicial" and "final".
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"3301702"}; }
};

}  // namespace escrita
