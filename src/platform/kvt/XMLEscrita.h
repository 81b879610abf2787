#pragma once
// Writing of XML documents (XML 1.0, UTF-8, no document type declaration): a tree of elements with
// attributes, text and namespace declarations, serialised with a two-space indent and LF line ends.
//
// Names are the program's own and are checked (a name that is not an XML name raises). Texts and
// attribute values come from the data: "&", "<", ">" and the quote are written as references, the
// characters XML 1.0 cannot carry (control characters other than tab, line feed and carriage
// return) are dropped, and bytes that are not valid UTF-8 are written as U+FFFD, so a saved
// document always reads back.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace escrita {

class TXMLElementoEscrita {
public:
  explicit TXMLElementoEscrita(std::string prNome);
  TXMLElementoEscrita(const TXMLElementoEscrita&) = delete;
  TXMLElementoEscrita& operator=(const TXMLElementoEscrita&) = delete;

  // A new child element at the end; answers the child.
  TXMLElementoEscrita& Filho(const std::string& prNome);
  // A new child element holding the text; answers this element (for chains of leaves).
  TXMLElementoEscrita& Folha(const std::string& prNome, const std::string& prTexto);
  // An attribute (replaces one of the same name); answers this element.
  TXMLElementoEscrita& Atributo(const std::string& prNome, const std::string& prValor);
  // Declares a namespace on this element: the default one with an empty prefix ("xmlns", an empty
  // URI undeclaring it), or "xmlns:<prefix>".
  TXMLElementoEscrita& Namespace(const std::string& prPrefixo, const std::string& prURI);
  // The element's own text (written before its children).
  TXMLElementoEscrita& Texto(const std::string& prTexto);

  const std::string& Nome() const { return FNome; }
  int QtdFilhos() const { return static_cast<int>(FFilhos.size()); }
  void Escreve(std::string& prSaida, int prNivel) const;

private:
  std::string FNome;
  std::string FTexto;
  std::vector<std::pair<std::string, std::string>> FAtributos;
  std::vector<std::unique_ptr<TXMLElementoEscrita>> FFilhos;
};

class TXMLDocumentoEscrita {
public:
  // Starts the document again with a new root.
  TXMLElementoEscrita& NovaRaiz(const std::string& prNome);
  TXMLElementoEscrita* Raiz() const { return FRaiz.get(); }
  void Limpa() { FRaiz.reset(); }
  bool Vazio() const { return !FRaiz; }
  // <?xml version="1.0" encoding="UTF-8"?>, then the tree; empty text without a root.
  std::string Texto() const;

private:
  std::unique_ptr<TXMLElementoEscrita> FRaiz;
};

// The text made fit for XML content or an attribute value (prAtributo also escapes the quote and
// writes tab, line feed and carriage return as references, so they survive normalisation).
std::string EscapaTextoXML(const std::string& prTexto, bool prAtributo = false);

}  // namespace escrita
