#include "platform/kvt/XMLEscrita.h"

#include <stdexcept>

#include "platform/rtl/Encoding.h"

namespace escrita {

namespace XMLEscrita_ {

bool InicioNome(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool ParteNome(unsigned char c) { return InicioNome(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// An XML name, optionally with one prefix ("ds:Signature").
void ConfereNome(const std::string& prNome) {
  bool wOk = !prNome.empty();
  bool wInicio = true;
  int wDoisPontos = 0;
  for (unsigned char c : prNome) {
    if (c == ':') {
      wOk = wOk && !wInicio && ++wDoisPontos == 1;
      wInicio = true;
      continue;
    }
    wOk = wOk && (wInicio ? InicioNome(c) : ParteNome(c));
    wInicio = false;
  }
  if (!wOk || wInicio) throw std::invalid_argument("Nome XML inválido: \"" + prNome + "\"");
}

}  // namespace XMLEscrita_

using namespace XMLEscrita_;

std::string EscapaTextoXML(const std::string& prTexto, bool prAtributo) {
  std::string w;
  w.reserve(prTexto.size());
  for (size_t p = 0; p < prTexto.size();) {
    const char32_t c = NextUtf8Char(prTexto, p);
    switch (c) {
      case '&': w += "&amp;"; break;
      case '<': w += "&lt;"; break;
      case '>': w += "&gt;"; break;
      case '"': w += prAtributo ? "&quot;" : "\""; break;
      case '\t': w += prAtributo ? "&#9;" : "\t"; break;
      case '\n': w += prAtributo ? "&#10;" : "\n"; break;
      case '\r': w += "&#13;"; break;
      default:
        // Characters XML 1.0 cannot carry are dropped.
        if (c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) break;
        AppendUtf8(w, c);
    }
  }
  return w;
}

TXMLElementoEscrita::TXMLElementoEscrita(std::string prNome) : FNome(std::move(prNome)) { ConfereNome(FNome); }

TXMLElementoEscrita& TXMLElementoEscrita::Filho(const std::string& prNome) {
  FFilhos.push_back(std::make_unique<TXMLElementoEscrita>(prNome));
  return *FFilhos.back();
}

TXMLElementoEscrita& TXMLElementoEscrita::Folha(const std::string& prNome, const std::string& prTexto) {
  Filho(prNome).Texto(prTexto);
  return *this;
}

TXMLElementoEscrita& TXMLElementoEscrita::Atributo(const std::string& prNome, const std::string& prValor) {
  ConfereNome(prNome);
  for (auto& [n, v] : FAtributos)
    if (n == prNome) {
      v = prValor;
      return *this;
    }
  FAtributos.emplace_back(prNome, prValor);
  return *this;
}

TXMLElementoEscrita& TXMLElementoEscrita::Namespace(const std::string& prPrefixo, const std::string& prURI) {
  return Atributo(prPrefixo.empty() ? std::string("xmlns") : "xmlns:" + prPrefixo, prURI);
}

TXMLElementoEscrita& TXMLElementoEscrita::Texto(const std::string& prTexto) {
  FTexto = prTexto;
  return *this;
}

void TXMLElementoEscrita::Escreve(std::string& prSaida, int prNivel) const {
  const std::string wRecuo(2 * prNivel, ' ');
  prSaida += wRecuo + "<" + FNome;
  for (const auto& [n, v] : FAtributos) prSaida += " " + n + "=\"" + EscapaTextoXML(v, true) + "\"";
  if (FTexto.empty() && FFilhos.empty()) {
    prSaida += "/>\n";
    return;
  }
  prSaida += ">" + EscapaTextoXML(FTexto);
  if (FFilhos.empty()) {
    prSaida += "</" + FNome + ">\n";
    return;
  }
  prSaida += "\n";
  for (const auto& f : FFilhos) f->Escreve(prSaida, prNivel + 1);
  prSaida += wRecuo + "</" + FNome + ">\n";
}

TXMLElementoEscrita& TXMLDocumentoEscrita::NovaRaiz(const std::string& prNome) {
  FRaiz = std::make_unique<TXMLElementoEscrita>(prNome);
  return *FRaiz;
}

std::string TXMLDocumentoEscrita::Texto() const {
  if (!FRaiz) return {};
  std::string w = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  FRaiz->Escreve(w, 0);
  return w;
}

}  // namespace escrita
