#include "import/nfse/XMLImportISS.h"

#include <algorithm>
#include <vector>

#include "import/framework/uLeituraCampoArquivo.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace XMLImportISS_ {

char MaiusculaASCII(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Names compared as the document's searches compare them: letters without regard to case (ASCII).
struct THashNome {
  size_t operator()(std::string_view s) const {
    size_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(MaiusculaASCII(c))) * 1099511628211ull;
    return h;
  }
};
struct TIgualNome {
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (MaiusculaASCII(a[i]) != MaiusculaASCII(b[i])) return false;
    return true;
  }
};

// The local name of a name given with a prefix ("tc:Numero"), as the document's searches take it.
std::string_view NomeLocalISS(std::string_view prNome) {
  const size_t p = prNome.rfind(':');
  return p == std::string_view::npos ? prNome : prNome.substr(p + 1);
}

}  // namespace XMLImportISS_

using namespace XMLImportISS_;

// The elements in document order (the root first): each element knows its place and the place of
// its last descendant, each name (by its hash, without regard to case) the places of its elements,
// in order. The first element of a name inside an element is then the first place of the name after
// the element's own, when it is not past its last descendant. Kept in flat lists whose room stays
// from one document to the next (a run indexes thousands of one-note files).
struct TXMLImportISS::TIndiceNomes {
  const TXMLX_Node* Raiz = nullptr;  // nullptr: no document indexed
  std::vector<TXMLX_Node*> Ordem;
  std::vector<uint32_t> Fim;                                  // by place: the place of the last descendant
  std::vector<std::pair<const TXMLX_Node*, uint32_t>> PorNo;  // by element's address
  std::vector<std::pair<size_t, uint32_t>> PorNome;           // by the name's hash, then place
  struct TNivel {
    TXMLX_Node* No;
    uint32_t Lugar;
    size_t Proximo;
  };
  std::vector<TNivel> Pilha;
  // The element of the last search and its place: a note's values are asked of a few elements in
  // turn, each many times over.
  mutable const TXMLX_Node* UltimoNo = nullptr;
  mutable uint32_t UltimoLugar = 0;

  void Monta(TXMLX_Node* prRaiz) {
    UltimoNo = nullptr;
    Ordem.clear();
    Fim.clear();
    PorNo.clear();
    PorNome.clear();
    Pilha.clear();
    const THashNome wHash;
    auto Entra = [&](TXMLX_Node* n) {
      const uint32_t p = static_cast<uint32_t>(Ordem.size());
      Ordem.push_back(n);
      Fim.push_back(p);
      PorNo.emplace_back(n, p);
      PorNome.emplace_back(wHash(n->FTagName), p);
      Pilha.push_back({n, p, 0});
    };
    Entra(prRaiz);
    while (!Pilha.empty()) {
      TNivel& t = Pilha.back();
      const auto wFilhos = t.No->Children();
      if (t.Proximo == wFilhos.size()) {
        Fim[t.Lugar] = static_cast<uint32_t>(Ordem.size() - 1);
        Pilha.pop_back();
        continue;
      }
      Entra(wFilhos[t.Proximo++]);
    }
    std::sort(PorNo.begin(), PorNo.end());
    std::sort(PorNome.begin(), PorNome.end());
    Raiz = prRaiz;
  }

  // Whether the element is one of the index; then prAchado is the first element of the name inside
  // it (nullptr: none). prComEle: the element itself counts.
  bool Procura(const TXMLX_Node* prNode, std::string_view prNome, bool prComEle, TXMLX_Node*& prAchado) const {
    if (!Raiz) return false;
    if (prNode != UltimoNo) {
      const auto f = std::lower_bound(PorNo.begin(), PorNo.end(), std::pair<const TXMLX_Node*, uint32_t>(prNode, 0));
      if (f == PorNo.end() || f->first != prNode) return false;
      UltimoNo = prNode;
      UltimoLugar = f->second;
    }
    prAchado = nullptr;
    const std::string_view wNome = NomeLocalISS(prNome);
    const size_t h = THashNome()(wNome);
    const uint32_t wIni = UltimoLugar + (prComEle ? 0 : 1), wFim = Fim[UltimoLugar];
    for (auto it = std::lower_bound(PorNome.begin(), PorNome.end(), std::pair<size_t, uint32_t>(h, wIni));
         it != PorNome.end() && it->first == h && it->second <= wFim; ++it)
      if (TIgualNome()(Ordem[it->second]->FTagName, wNome)) {
        prAchado = Ordem[it->second];
        break;
      }
    return true;
  }
};

TXMLImportISS::TXMLImportISS(TComponent* prOwner) : TXMLXImport(prOwner) {}

TXMLImportISS::~TXMLImportISS() = default;

void TXMLImportISS::IndexaDocumento() {
  TXMLX_Node* r = Raiz();
  if (!r) {
    LiberaIndice();
    return;
  }
  if (!FIndice) FIndice = std::make_unique<TIndiceNomes>();
  FIndice->Monta(r);
}

void TXMLImportISS::LiberaIndice() {
  if (FIndice) FIndice->Raiz = nullptr;
}

TXMLX_Node* TXMLImportISS::Primeiro(const TXMLX_Node* prNode, std::string_view prNome) const {
  if (!prNode) return nullptr;
  TXMLX_Node* w = nullptr;
  if (FIndice && FIndice->Procura(prNode, prNome, false, w)) return w;
  return prNode->GetFirstNodeName(prNome);
}

std::string TXMLImportISS::GetTratamentoCodATV(const std::string& prCodAtv) {
  const std::string& c = prCodAtv;
  if (c.find('.') != std::string::npos) return c;
  switch (c.size()) {
    case 3:
      return "0" + c.substr(0, 1) + "." + c.substr(1, 2);
    case 4:
      return c.substr(0, 2) + "." + c.substr(2, 2);
    case 5:
      return c.substr(0, 2) + "." + c.substr(2, 3);
    case 6:
      return c.substr(0, 2) + "." + c.substr(2, 2) + "." + c.substr(4, 2);
    default:
      return c;
  }
}

TDateTime TXMLImportISS::GetTratamentoData(const std::string& prData) {
  const std::string t = Trim(prData);
  if (t.empty()) return TDateTime();
  int a = 0, m = 0, d = 0;
  TDateTime w;
  const std::string s = t.substr(0, 10);
  if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !TryStrToInt(s.substr(0, 4), a) || !TryStrToInt(s.substr(5, 2), m) ||
      !TryStrToInt(s.substr(8, 2), d) || !TryEncodeDate(a, m, d, w))
    throw ECampoArquivo("data", t, "Data inválida: '" + t + "'");
  return w;
}

Currency TXMLImportISS::GetTratamentoValor(const std::string& prValor) {
  return LeValorCampo("valor", prValor, TFormaNumero{mdPonto, true});
}

void TXMLImportISS::CarregaTexto(const std::string& prTexto) {
  LiberaIndice();
  Documento().LoadFromText(prTexto);
}

void TXMLImportISS::CarregaArquivo(const std::string& prArquivo) {
  LiberaIndice();
  try {
    Documento().LoadFromFile(prArquivo);
  } catch (const std::exception& e) {
    if (SemMarcacaoXML(prArquivo)) throw ESemMarcacaoXML(e.what());
    throw;
  }
}

TXMLX_Node* TXMLImportISS::Raiz() { return Documento().FNode; }

TXMLX_Node* TXMLImportISS::PesquisaNode(std::string_view prNome, const TXMLX_Node* prNode) {
  if (prNode) return Primeiro(prNode, prNome);
  TXMLX_Node* r = Raiz();
  if (!r) return nullptr;
  if (SameText(r->FTagName, prNome)) return r;
  return Primeiro(r, prNome);
}

std::string TXMLImportISS::GetStringXML(std::string_view prNome, const TXMLX_Node* prNode) {
  const TXMLX_Node* n = Primeiro(prNode, prNome);
  return n ? n->FValue : std::string();
}

int64_t TXMLImportISS::GetIntegerXML(std::string_view prNome, const TXMLX_Node* prNode) {
  const TXMLX_Node* n = Primeiro(prNode, prNome);
  const std::string t = n ? Trim(n->FValue) : std::string();
  if (t.empty()) return 0;
  int64_t v = 0;
  if (!TryStrToInt64(t, v))
    throw ECampoArquivo(std::string(prNome), t, "Valor não numérico no campo " + std::string(prNome) + ": " + t);
  return v;
}

Currency TXMLImportISS::GetCurrencyXML(std::string_view prNome, const TXMLX_Node* prNode) {
  const TXMLX_Node* n = Primeiro(prNode, prNome);
  return LeValorCampo(prNome, n ? n->FValue : std::string(), cNumeroQualquer);
}

TDateTime TXMLImportISS::GetDataXML(std::string_view prNome, const TXMLX_Node* prNode) {
  const TXMLX_Node* n = Primeiro(prNode, prNome);
  const std::string t = n ? Trim(n->FValue) : std::string();
  if (t.empty()) return TDateTime();
  try {
    return GetTratamentoData(t);
  } catch (const ECampoArquivo&) {
    throw ECampoArquivo(std::string(prNome), t, "Data inválida no elemento " + std::string(prNome) + ": '" + t + "'");
  }
}

std::string TXMLImportISSGovDigital::GetTratamentoCodATV(const std::string& prCodAtv) {
  const std::string w = TXMLImportISS::GetTratamentoCodATV(prCodAtv);
  return w.size() > 5 ? w.substr(w.size() - 5) : w;
}

}  // namespace escrita
