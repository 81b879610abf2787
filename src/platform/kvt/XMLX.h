#pragma once
// Read-only XML documents (NF-e, CT-e, NFS-e, events) as a tree of element nodes.
//
// Names are matched on the local name: a namespace prefix or a default namespace never gets in the
// way. Lookups ignore letter case (ASCII), except GetListNodes with prIgnoraCase false. A missing
// element or attribute reads as empty text or zero and never fails; a value that is present but
// is not a number raises EConvertError from the numeric readers.
//
// Documents come from outside: a document type declaration (DOCTYPE, which fiscal documents never
// carry) is refused, so no entity is ever declared or expanded and no other file can get into a
// value; nothing is fetched from the network. Reading takes time and memory in proportion to the
// document: it is read in blocks, an element may carry at most 64 attributes, and a byte-order
// mark that contradicts the declared encoding is refused rather than read as garbled text.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"

namespace escrita {

class TStrings;
struct TXMLX_Memoria;

// A node of a loaded document. Nodes are owned by their document (TXMLX_Doc) and live until it is
// destroyed or loads again.
class TXMLX_Node {
public:
  TXMLX_Node() = default;
  TXMLX_Node(const TXMLX_Node&) = delete;
  TXMLX_Node& operator=(const TXMLX_Node&) = delete;

  std::string FTagName;  // local name, as written
  // The name in upper case (ASCII), made on demand: a large document holds millions of nodes.
  std::string TagNameUpper() const;
  // Text of the element (its own text and CDATA, as written; empty for an element whose own text
  // is only the indentation around its children) or the attribute's value. UTF-8.
  std::string FValue;
  TXMLX_Node* FParentNode = nullptr;  // the element this node belongs to; nullptr for the root
  // The namespace the element is in, as declared (empty: none; attributes: empty). The text is
  // held once per document, which owns it with the nodes.
  std::string_view FNamespaceURI;
  // The prefix the element is written with ("tc" of "tc:Numero"; empty: none), held like the
  // namespace text; and the name as written, prefix included.
  std::string_view FPrefixo;
  std::string NomeQualificado() const {
    return FPrefixo.empty() ? FTagName : std::string(FPrefixo) + ":" + FTagName;
  }

  int ChildCount() const { return static_cast<int>(FChildren.size()); }
  // The child element at a position (0-based); nullptr outside the range.
  TXMLX_Node* GetChildById(int prIndex) const;
  // The child elements and the attributes, in document order: for (TXMLX_Node* c : n->Children()).
  std::span<TXMLX_Node* const> Children() const { return FChildren; }
  std::span<TXMLX_Node* const> Attributes() const { return FAttributes; }

  // The first direct child of that name, or nullptr.
  TXMLX_Node* GetChildByName(std::string_view prName) const;
  // The first element of that name below this one at any depth (document order), or nullptr.
  TXMLX_Node* GetFirstNodeName(std::string_view prName) const;
  // The first element of each of those names below this one, as GetFirstNodeName finds it one name
  // at a time, all in one walk (for a document asked the same groups again and again); nullptr where
  // a name is not found. prAchados holds one place per name.
  void GetFirstNodesByNames(std::span<const std::string_view> prNames, std::span<TXMLX_Node*> prAchados) const;
  // The elements of that name below this one, in document order.
  std::vector<TXMLX_Node*> GetListNodes(std::string_view prName, bool prIgnoraCase = true) const;
  // The attribute of that name (its text in FValue), or nullptr.
  TXMLX_Node* AttributeByName(std::string_view prName) const;

  // Value of a direct child: text, amount ("1234.56", four decimals, half to even), whole number.
  std::string GetNodeValueByName_Str(std::string_view prName) const;
  Currency GetNodeValueByName_Num(std::string_view prName) const;
  int64_t GetNodeValueByName_Int(std::string_view prName) const;
  // Value of the first element of that name at any depth below this one.
  std::string GetFirstNodeValueByName_Str(std::string_view prName) const;
  Currency GetFirstNodeValueByName_Num(std::string_view prName) const;
  int64_t GetFirstNodeValueByName_Int(std::string_view prName) const;
  // The first non-empty text among the elements of those names (each searched at any depth, in
  // the order given).
  std::string GetFirstNotNullNodeValueByName_Str(const std::vector<std::string>& prNames) const;
  // Text at a path of child names separated by "/" or ".", from this element: "emit/enderEmit/xMun".
  std::string GetNodeValueByName_Hierarquico_Str(std::string_view prPath) const;

private:
  friend struct TXMLX_Construtor;
  // Lists held in the document's storage, written once when the element is read.
  std::span<TXMLX_Node* const> FChildren;
  std::span<TXMLX_Node* const> FAttributes;
};

// Names looked for among the children of many elements, prepared once: Procura finds, in one walk
// over an element's children, the first child of each name, as GetChildByName finds it one name at
// a time (prefix dropped, letter case aside). The texts of the names must outlive the object.
class TXMLX_NomesFilhos {
public:
  // The place of the name (a name already given, letter case aside, keeps its place).
  size_t Nome(std::string_view prNome);
  size_t size() const { return FNomes.size(); }
  // prAchados holds a place per name: the child found, nullptr where there is none.
  void Procura(const TXMLX_Node& prNode, std::span<const TXMLX_Node*> prAchados) const;

private:
  // Names shorter than this, at most 64 of them, are told apart by their length in the walk (bit i
  // of FPorTamanho[n]: the name i has n characters); other lists search each name by itself.
  static constexpr size_t cTamanhos = 32;
  std::vector<std::string_view> FNomes;
  uint64_t FPorTamanho[cTamanhos] = {};
  bool FUmaPassada = true;
};

// The trimmed text of prNode's direct child of that name; empty without node or child.
std::string TextoFilhoXML(const TXMLX_Node* prNode, std::string_view prNome);
// A node's value read as the ByName_Num and ByName_Int readers read their element's (zero without
// node), for a caller that found the element itself.
Currency ValorNumXML(const TXMLX_Node* prNode);
int64_t ValorInteiroXML(const TXMLX_Node* prNode);

// Sets up the XML library's process-wide tables, once for the process (every load calls it). A
// thread that starts another to read documents beside it calls it first.
void IniciaLeitorXML();

class TXMLX_Doc {
public:
  TXMLX_Doc();
  ~TXMLX_Doc();
  TXMLX_Doc(const TXMLX_Doc&) = delete;
  TXMLX_Doc& operator=(const TXMLX_Doc&) = delete;

  // Loads a file (prConteudo false) or the XML text itself (prConteudo true). A file is read in
  // its declared encoding (UTF-8 when none is declared); a text is already UTF-8, whatever it
  // declares. A file that cannot be read, is not well-formed, carries a DOCTYPE, an element with
  // too many attributes or a byte-order mark against its declaration raises Exception naming the
  // file (and the line); the document is then empty.
  void LoadFromFile(const std::string& prArquivoOuTexto, bool prConteudo = false);
  // The file loaded as LoadFromFile does, opened once: false (nothing raised, the document as it
  // was) when it cannot be opened or is a folder, for callers that tell a missing file apart from
  // a malformed one.
  bool LoadFromFileSeAbrir(const std::string& prArquivo);
  void LoadFromText(std::string_view prTexto);
  void LoadFromStringList(const TStrings& prLinhas);

  // The decoding switch of the loaders. Loading always honours the declared encoding; the switch
  // is kept for the callers that set it.
  void SetIgnoreDecode(bool prIgnora) { FIgnoreDecode = prIgnora; }
  bool GetIgnoreDecode() const { return FIgnoreDecode; }

  // Exchanges what the two documents hold (root and nodes; not the decoding switch): a document
  // read elsewhere becomes this one, every node of it still valid, and this one's goes to prOutro.
  void TrocaConteudo(TXMLX_Doc& prOutro) noexcept;

  bool Active() const { return FNode != nullptr; }
  // The elements of that name in document order, the root included.
  std::vector<TXMLX_Node*> GetListNodes(std::string_view prName, bool prIgnoraCase = true) const;

  // The root element (nullptr before a successful load). The document owns every node.
  TXMLX_Node* FNode = nullptr;

private:
  // Reads the document from the blocks prProximoBloco hands out (an empty block ends it).
  void Carrega(const std::function<std::string_view()>& prProximoBloco, const std::string& prOrigem, bool prTextoUtf8);
  void CarregaArquivoAberto(std::istream& prArquivo, const std::string& prNome);

  // The nodes, their lists and the namespace texts of the loaded document, freed together.
  std::unique_ptr<TXMLX_Memoria> FMemoria;
  bool FIgnoreDecode = false;
};

}  // namespace escrita
