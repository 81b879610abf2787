#include "import/nfe/uConferenciaLeiauteNFe.h"

#include <array>
#include <cctype>
#include <iterator>
#include <string_view>
#include <tuple>

#include "core/uClasses_YK.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"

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

// The amounts and quantities of an item's prod group, after its CFOP: their places among the
// names looked for in the group (the CFOP's is 0).
constexpr const char* cValoresProd[] = {"qCom", "vUnCom", "vProd", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc", "vOutro"};
constexpr size_t cNomesProd = 1 + std::size(cValoresProd);

const TXMLX_NomesFilhos& NomesProd() {
  static const TXMLX_NomesFilhos w = [] {
    TXMLX_NomesFilhos n;
    n.Nome("CFOP");
    for (const char* t : cValoresProd) n.Nome(t);
    return n;
  }();
  return w;
}

// An item's groups read: "prod" and "imposto", in that place.
const TXMLX_NomesFilhos& NomesItem() {
  static const TXMLX_NomesFilhos w = [] {
    TXMLX_NomesFilhos n;
    n.Nome("prod");
    n.Nome("imposto");
    return n;
  }();
  return w;
}

std::string Valor(const std::string& prOnde, const std::string& prTag, const std::string& prValor) {
  return prOnde + prTag + " \"" + prValor + "\" fora do leiaute da NF-e (número decimal sem sinal)";
}

// The amounts below a tax group: every element without children whose name is "v" or "p" and a
// capital letter (vBC, pICMS, vICMSUFDest ...) is a decimal number of the layout.
template <class TOnde>
std::string ValoresImposto(const TXMLX_Node* prNode, const TOnde& prOnde) {
  for (const TXMLX_Node* c : prNode->Children()) {
    if (c->ChildCount() > 0) {
      if (std::string w = ValoresImposto(c, prOnde); !w.empty()) return w;
      continue;
    }
    const std::string& t = c->FTagName;
    if (t.size() >= 2 && (t[0] == 'v' || t[0] == 'p') && std::isupper(static_cast<unsigned char>(t[1])) &&
        !DecimalDoLeiaute(c->FValue))
      return Valor(prOnde(), t, c->FValue);
  }
  return {};
}

// The amount of a total's child (0 when absent or unreadable: the layout check above tells those).
Currency Total(const TXMLX_Node* prGrupo, const char* prTag) {
  const TXMLX_Node* n = prGrupo ? prGrupo->GetChildByName(prTag) : nullptr;
  Currency w;
  return n && Currency::TryParse(n->FValue, w) ? w : Currency();
}

}  // namespace uConferenciaLeiauteNFe_

using namespace uConferenciaLeiauteNFe_;

std::string ValorForaDoLeiauteNFe(const TXMLX_Node* prInfNFe) {
  if (!prInfNFe) return {};
  int wItem = 0;
  for (const TXMLX_Node* d : prInfNFe->Children()) {
    if (d->FTagName != "det") continue;
    ++wItem;
    // Where a value is out of the layout (told only then).
    auto Onde = [&] {
      const TXMLX_Node* a = d->AttributeByName("nItem");
      return "item " + (a && !a->FValue.empty() ? a->FValue : std::to_string(wItem)) + ": ";
    };
    std::array<const TXMLX_Node*, 2> wGrupos;
    NomesItem().Procura(*d, wGrupos);
    if (const TXMLX_Node* p = wGrupos[0]) {
      std::array<const TXMLX_Node*, cNomesProd> wAchados;
      NomesProd().Procura(*p, wAchados);
      if (const TXMLX_Node* c = wAchados[0]) {
        std::string wCFOP = c->FValue;
        while (!wCFOP.empty() && std::isspace(static_cast<unsigned char>(wCFOP.back()))) wCFOP.pop_back();
        while (!wCFOP.empty() && std::isspace(static_cast<unsigned char>(wCFOP.front()))) wCFOP.erase(0, 1);
        if (wCFOP.size() != 4 || std::string_view("123567").find(wCFOP[0]) == std::string_view::npos ||
            !std::isdigit(static_cast<unsigned char>(wCFOP[1])) || !std::isdigit(static_cast<unsigned char>(wCFOP[2])) ||
            !std::isdigit(static_cast<unsigned char>(wCFOP[3])))
          return Onde() + "CFOP \"" + wCFOP + "\" fora do leiaute da NF-e (quatro dígitos)";
      }
      // (each value checked where the note gives it)
      for (size_t k = 0; k < std::size(cValoresProd); ++k)
        if (const TXMLX_Node* v = wAchados[k + 1]; v && !DecimalDoLeiaute(v->FValue))
          return Valor(Onde(), cValoresProd[k], v->FValue);
    }
    if (const TXMLX_Node* i = wGrupos[1])
      if (std::string w = ValoresImposto(i, Onde); !w.empty()) return w;
  }
  if (const TXMLX_Node* t = prInfNFe->GetChildByName("total"))
    if (const TXMLX_Node* i = t->GetChildByName("ICMSTot"))
      for (const TXMLX_Node* c : i->Children())
        if (c->ChildCount() == 0 && !DecimalDoLeiaute(c->FValue)) return Valor("totais: ", c->FTagName, c->FValue);
  return {};
}

std::string DivergenciaNotaPropria(const TXMLX_Node* prInfNFe, const std::string& prCNPJEmpresa) {
  if (!prInfNFe || prCNPJEmpresa.size() != 14) return {};
  const TXMLX_Node* wEmit = prInfNFe->GetChildByName("emit");
  const TXMLX_Node* wCnpj = wEmit ? wEmit->GetChildByName("CNPJ") : nullptr;
  if (!wCnpj || TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(wCnpj->FValue) != prCNPJEmpresa) return {};
  // The key (the root's Id, "NFe" and 44 digits) carries the issuer's CNPJ in its digits 7 to 20.
  if (const TXMLX_Node* a = prInfNFe->AttributeByName("Id")) {
    const std::string wChave = TChaveNFE::DoId(a->FValue);
    if (wChave.size() == 44 && wChave.compare(6, 14, prCNPJEmpresa) != 0)
      return "a chave de acesso traz o CNPJ " + wChave.substr(6, 14) + ", não o do emitente " + prCNPJEmpresa;
  }
  const TXMLX_Node* t = prInfNFe->GetChildByName("total");
  const TXMLX_Node* i = t ? t->GetChildByName("ICMSTot") : nullptr;
  // (a total group without vProd, which the layout requires, is no total to check)
  if (!i || !i->GetChildByName("vNF") || !i->GetChildByName("vProd")) return {};
  Currency wSoma = Total(i, "vProd") - Total(i, "vDesc");
  for (const char* c : {"vST", "vFCPST", "vFrete", "vSeg", "vOutro", "vII", "vIPI", "vIPIDevol"}) wSoma += Total(i, c);
  wSoma += Total(t->GetChildByName("ISSQNtot"), "vServ");
  // The PIS and COFINS withheld by substitution that the issuer adds to the note (indSoma... 1).
  for (const TXMLX_Node* d : prInfNFe->Children()) {
    if (d->FTagName != "det") continue;
    const TXMLX_Node* wImposto = d->GetChildByName("imposto");
    if (!wImposto) continue;
    for (const auto& [wGrupo, wInd, wValor] : {std::tuple{"PISST", "indSomaPISST", "vPIS"},
                                              std::tuple{"COFINSST", "indSomaCOFINSST", "vCOFINS"}})
      if (const TXMLX_Node* g = wImposto->GetChildByName(wGrupo))
        if (const TXMLX_Node* ind = g->GetChildByName(wInd); ind && ind->FValue == "1") wSoma += Total(g, wValor);
  }
  const Currency wNF = Total(i, "vNF"), wDeson = Total(i, "vICMSDeson");
  // A cent apart is rounding; the relieved ICMS may or may not be deducted (indDeduzDeson).
  auto Perto = [&](Currency prSoma) {
    const Currency d = wNF - prSoma;
    return d <= Currency(0.01) && d >= Currency(-0.01);
  };
  if (Perto(wSoma) || (wDeson > Currency() && Perto(wSoma - wDeson))) return {};
  return "o total da nota (vNF " + FormatFloat("#,##0.00", wNF) + ") difere da soma dos seus valores (" +
         FormatFloat("#,##0.00", wSoma) + ")";
}

}  // namespace escrita
