#include "platform/kvt/XMLDocumento_KVT.h"

#include <exception>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace XMLDocumento_KVT_ {

bool MesmoNome(const TXMLX_Node* prNode, std::string_view prNome, bool prCaso) {
  const size_t wTamanho = (prNode->FPrefixo.empty() ? 0 : prNode->FPrefixo.size() + 1) + prNode->FTagName.size();
  if (wTamanho != prNome.size()) return false;
  const std::string w = prNode->NomeQualificado();
  return prCaso ? w == prNome : SameText(w, prNome);
}

// Visits the elements below prNode depth-first, in document order, without recursion (documents
// can nest deeply), until prVisita answers true; answers that element, or nullptr.
template <class F>
TXMLX_Node* Percorre(const TXMLX_Node* prNode, F prVisita) {
  if (!prNode) return nullptr;
  std::vector<std::pair<const TXMLX_Node*, size_t>> wPilha{{prNode, 0}};
  while (!wPilha.empty()) {
    auto& [n, i] = wPilha.back();
    if (i >= static_cast<size_t>(n->ChildCount())) {
      wPilha.pop_back();
      continue;
    }
    TXMLX_Node* c = n->GetChildById(static_cast<int>(i++));
    if (prVisita(c)) return c;
    wPilha.emplace_back(c, 0);
  }
  return nullptr;
}

TXMLX_Node* Primeiro(const TXMLX_Node* prNode, std::string_view prNome, bool prCaso) {
  return Percorre(prNode, [&](const TXMLX_Node* c) { return MesmoNome(c, prNome, prCaso); });
}

std::string Nome(std::string_view prNome, std::string_view prPrefixo) {
  return std::string(prPrefixo) + std::string(prNome);
}

}  // namespace XMLDocumento_KVT_

using namespace XMLDocumento_KVT_;

bool pCarregaArquivoXML(TXMLX_Doc& prDoc, const std::string& prArquivoOuTexto, bool prConteudo, std::string* prMotivo) {
  try {
    prDoc.LoadFromFile(prArquivoOuTexto, prConteudo);
  } catch (const std::exception& e) {
    if (prMotivo) *prMotivo = e.what();
    return false;
  }
  if (!prDoc.Active() && prMotivo) *prMotivo = "documento vazio";
  return prDoc.Active();
}

void pListaNodes(const TXMLX_Node* prNode, std::string_view prNome, std::vector<TXMLX_Node*>& prLista) {
  Percorre(prNode, [&](TXMLX_Node* c) {
    if (MesmoNome(c, prNome, false)) prLista.push_back(c);
    return false;
  });
}

std::vector<TXMLX_Node*> pListaNodes(const TXMLX_Node* prNode, std::string_view prNome) {
  std::vector<TXMLX_Node*> w;
  pListaNodes(prNode, prNome, w);
  return w;
}

TXMLX_Node* fCataNode(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo) {
  return Primeiro(prNode, Nome(prNome, prPrefixo), false);
}

TXMLX_Node* fCataNode_CaseSensitive(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo) {
  return Primeiro(prNode, Nome(prNome, prPrefixo), true);
}

std::string fStringXML(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo) {
  const TXMLX_Node* n = fCataNode(prNode, prNome, prPrefixo);
  return n ? n->FValue : std::string();
}

Currency fExtendedXML(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo) {
  Currency w;
  return LeValorArquivo(fStringXML(prNode, prNome, prPrefixo), w) == lvValido ? w : Currency();
}

int fIntegerXML(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo) {
  int w = 0;
  return LeInteiroArquivo(fStringXML(prNode, prNome, prPrefixo), w) == lvValido ? w : 0;
}

}  // namespace escrita
