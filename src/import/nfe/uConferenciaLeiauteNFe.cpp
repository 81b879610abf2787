#include "import/nfe/uConferenciaLeiauteNFe.h"

#include <cctype>
#include <string_view>

#include "platform/kvt/XMLX.h"

namespace escrita {
namespace uConferenciaLeiauteNFe_ {

// A decimal number of the layout: digits, at most one point with digits after it, no sign, no
// blank, no comma.
bool DecimalDoLeiaute(std::string_view v) {
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  if (v.empty()) return false;
  bool wPonto = false, wDigitoAntes = false, wDigitoDepois = false;
  for (char c : v) {
    if (c == '.') {
      if (wPonto || !wDigitoAntes) return false;
      wPonto = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      (wPonto ? wDigitoDepois : wDigitoAntes) = true;
    } else {
      return false;
    }
  }
  return !wPonto || wDigitoDepois;
}

// The amounts and quantities of an item's prod group.
constexpr const char* cValoresProd[] = {"qCom", "vUnCom", "vProd", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc", "vOutro"};

std::string Valor(const std::string& prOnde, const std::string& prTag, const std::string& prValor) {
  return prOnde + prTag + " \"" + prValor + "\" fora do leiaute da NF-e (número decimal sem sinal)";
}

// The amounts below a tax group: every element without children whose name is "v" or "p" and a
// capital letter (vBC, pICMS, vICMSUFDest ...) is a decimal number of the layout.
std::string ValoresImposto(const TXMLX_Node* prNode, const std::string& prOnde) {
  for (const TXMLX_Node* c : prNode->Children()) {
    if (c->ChildCount() > 0) {
      if (std::string w = ValoresImposto(c, prOnde); !w.empty()) return w;
      continue;
    }
    const std::string& t = c->FTagName;
    if (t.size() >= 2 && (t[0] == 'v' || t[0] == 'p') && std::isupper(static_cast<unsigned char>(t[1])) &&
        !DecimalDoLeiaute(c->FValue))
      return Valor(prOnde, t, c->FValue);
  }
  return {};
}

}  // namespace uConferenciaLeiauteNFe_

using namespace uConferenciaLeiauteNFe_;

std::string ValorForaDoLeiauteNFe(const TXMLX_Node* prInfNFe) {
  if (!prInfNFe) return {};
  int wItem = 0;
  for (const TXMLX_Node* d : prInfNFe->Children()) {
    if (d->FTagName != "det") continue;
    ++wItem;
    const TXMLX_Node* a = d->AttributeByName("nItem");
    const std::string wOnde = "item " + (a && !a->FValue.empty() ? a->FValue : std::to_string(wItem)) + ": ";
    if (const TXMLX_Node* p = d->GetChildByName("prod")) {
      if (const TXMLX_Node* c = p->GetChildByName("CFOP")) {
        std::string wCFOP = c->FValue;
        while (!wCFOP.empty() && std::isspace(static_cast<unsigned char>(wCFOP.back()))) wCFOP.pop_back();
        while (!wCFOP.empty() && std::isspace(static_cast<unsigned char>(wCFOP.front()))) wCFOP.erase(0, 1);
        if (wCFOP.size() != 4 || std::string_view("123567").find(wCFOP[0]) == std::string_view::npos ||
            !std::isdigit(static_cast<unsigned char>(wCFOP[1])) || !std::isdigit(static_cast<unsigned char>(wCFOP[2])) ||
            !std::isdigit(static_cast<unsigned char>(wCFOP[3])))
          return wOnde + "CFOP \"" + wCFOP + "\" fora do leiaute da NF-e (quatro dígitos)";
      }
      // (each value checked where the note gives it)
      for (const char* wTag : cValoresProd)
        if (const TXMLX_Node* v = p->GetChildByName(wTag); v && !DecimalDoLeiaute(v->FValue))
          return Valor(wOnde, wTag, v->FValue);
    }
    if (const TXMLX_Node* i = d->GetChildByName("imposto"))
      if (std::string w = ValoresImposto(i, wOnde); !w.empty()) return w;
  }
  if (const TXMLX_Node* t = prInfNFe->GetChildByName("total"))
    if (const TXMLX_Node* i = t->GetChildByName("ICMSTot"))
      for (const TXMLX_Node* c : i->Children())
        if (c->ChildCount() == 0 && !DecimalDoLeiaute(c->FValue)) return Valor("totais: ", c->FTagName, c->FValue);
  return {};
}

}  // namespace escrita
