#pragma once
// TXMLImportISS: the XML reader of the NFS-e layout managers that read their files themselves. On the
// framework's XMLX import base it keeps the loaded document and reads values of named elements under
// a given element (an absent element, or none given, reads as empty text, 0 or the zero date), and
// normalises what municipal files write: activity codes, ISO dates and amounts with thousands
// separators. One subclass per layout, created by its manager (GovDigital keeps only the last five
// characters of an activity code).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kvt/XMLXImport.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TXMLImportISS : public TXMLXImport {
  KVT_CLASS(TXMLImportISS, TXMLXImport)

public:
  explicit TXMLImportISS(TComponent* prOwner);
  ~TXMLImportISS() override;

  // "101" -> "01.01", "0101" -> "01.01", "01015" -> "01.015", "010101" -> "01.01.01"; a code with a
  // dot, or of another length, as it stands.
  virtual std::string GetTratamentoCodATV(const std::string& prCodAtv);
  // The date of the first ten characters of an ISO 8601 text (year, month, day; any time part
  // ignored); the zero date for an empty text. A text that is no date refuses the note
  // (ECampoArquivo).
  static TDateTime GetTratamentoData(const std::string& prData);
  // "1,234.56" -> 1234.56 (commas are thousands separators, the point the decimal one); "" -> 0.
  // A text that is no number, and a negative amount, refuse the note (ECampoArquivo).
  virtual Currency GetTratamentoValor(const std::string& prValor);

  // The document of the file being read.
  TXMLX_Doc& Documento() { return *XMLDoc(); }
  // Loads the XML text itself (the note contents of capture-service runs) or the file (the index
  // of the names, when there was one, goes with the document it was made of); a file without XML
  // markup raises ESemMarcacaoXML.
  void CarregaTexto(const std::string& prTexto);
  void CarregaArquivo(const std::string& prArquivo);
  // The root element (nullptr before a load).
  TXMLX_Node* Raiz();

  // The elements of the loaded document indexed by name, for a manager that asks one document for
  // a hundred values (a note's file): each search below is then a look in the index instead of a
  // walk of the element's descendants, with the same answer. Made after the document is loaded
  // (IndexaDocumento); a manager that loads another document into the reader by other means drops it
  // first (LiberaIndice). Without an index, or for an element the index does not hold, the search
  // walks the element.
  void IndexaDocumento();
  void LiberaIndice();

  // The first element of that name inside prNode at any depth; with prNode nullptr, in the whole
  // document (the root included).
  TXMLX_Node* PesquisaNode(std::string_view prNome, const TXMLX_Node* prNode);
  // Every element of that name inside prNode at any depth, in document order; with prNode nullptr,
  // in the whole document (the root included), as the document's own lists give them.
  std::vector<TXMLX_Node*> ListaNodes(std::string_view prNome, const TXMLX_Node* prNode);
  // Values of the first element of that name inside prNode (nullptr: nothing, empty or zero).
  std::string GetStringXML(std::string_view prNome, const TXMLX_Node* prNode);
  // A whole number (empty: 0); a text that is none refuses the note with the element named.
  int64_t GetIntegerXML(std::string_view prNome, const TXMLX_Node* prNode);
  // An amount "1234.56" or "1234,56" (no grouping), read by the field unit: anything else, and a
  // negative amount, refuse the note with the element named.
  Currency GetCurrencyXML(std::string_view prNome, const TXMLX_Node* prNode);
  // A date year first (GetTratamentoData); a text that is no date refuses the note (ECampoArquivo).
  TDateTime GetDataXML(std::string_view prNome, const TXMLX_Node* prNode);

private:
  struct TIndiceNomes;
  // The first element of that name inside prNode (prNode itself excluded).
  TXMLX_Node* Primeiro(const TXMLX_Node* prNode, std::string_view prNome) const;
  std::unique_ptr<TIndiceNomes> FIndice;
};

class TXMLImportISSAbrasf : public TXMLImportISS {
  KVT_CLASS(TXMLImportISSAbrasf, TXMLImportISS)
public:
  using TXMLImportISS::TXMLImportISS;
};

class TXMLImportISSBetha : public TXMLImportISS {
  KVT_CLASS(TXMLImportISSBetha, TXMLImportISS)
public:
  using TXMLImportISS::TXMLImportISS;
};

class TXMLImportISSGinfes : public TXMLImportISS {
  KVT_CLASS(TXMLImportISSGinfes, TXMLImportISS)
public:
  using TXMLImportISS::TXMLImportISS;
};

class TXMLImportISSJoinville : public TXMLImportISS {
  KVT_CLASS(TXMLImportISSJoinville, TXMLImportISS)
public:
  using TXMLImportISS::TXMLImportISS;
};

class TXMLImportISSGovDigital : public TXMLImportISS {
  KVT_CLASS(TXMLImportISSGovDigital, TXMLImportISS)
public:
  using TXMLImportISS::TXMLImportISS;
  // The base's treatment, then its last five characters ("140102" -> "01.02").
  std::string GetTratamentoCodATV(const std::string& prCodAtv) override;
};

}  // namespace escrita
