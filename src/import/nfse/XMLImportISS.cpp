#include "import/nfse/XMLImportISS.h"

#include <algorithm>
#include <array>
#include <vector>

#include "import/framework/uLeituraCampoArquivo.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace XMLImportISS_ {

// Letters without regard to case (ASCII), as the document's searches compare names: a table read
// in place, since the index folds every character of every name it hashes or compares.
constexpr std::array<unsigned char, 256> cMaiusculas = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return t;
}();

constexpr size_t cSementeHash = 1469598103934665603ull;

// The hash of an element's name as it stands.
inline size_t HashNome(std::string_view s) {
  size_t h = cSementeHash;
  for (const char c : s) h = (h ^ cMaiusculas[static_cast<unsigned char>(c)]) * 1099511628211ull;
  return h;
}

// The hash of the local name of a name asked for ("tc:Numero" is asked as "Numero", as the
// document's searches take it), and that local name, in one pass over the name.
inline size_t HashLocal(std::string_view prNome, std::string_view& prLocal) {
  size_t h = cSementeHash, wInicio = 0;
  for (size_t i = 0; i < prNome.size(); ++i) {
    const char c = prNome[i];
    if (c == ':') {
      h = cSementeHash;
      wInicio = i + 1;
      continue;
    }
    h = (h ^ cMaiusculas[static_cast<unsigned char>(c)]) * 1099511628211ull;
  }
  prLocal = std::string_view(prNome.data() + wInicio, prNome.size() - wInicio);
  return h;
}

// Two names equal without regard to case (ASCII).
inline bool MesmoNomeISS(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (size_t i = 0; i < a.size(); ++i)
    if (cMaiusculas[static_cast<unsigned char>(a[i])] != cMaiusculas[static_cast<unsigned char>(b[i])]) return false;
  return true;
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
  // Each name's run of PorNome by its hash (open addressing; Fim 0: a free slot).
  struct TRunNome {
    size_t Hash;
    uint32_t Ini, Fim;
  };
  std::vector<TRunNome> Runs;
  // The places of the elements searched last, by their address: a note's values are asked of a
  // few elements in turn, each many times over.
  static constexpr size_t cLugaresGuardados = 32;
  mutable std::array<std::pair<const TXMLX_Node*, uint32_t>, cLugaresGuardados> Guardados{};

  void Monta(TXMLX_Node* prRaiz) {
    Guardados.fill({nullptr, 0});
    Ordem.clear();
    Fim.clear();
    PorNo.clear();
    PorNome.clear();
    Pilha.clear();
    auto Entra = [&](TXMLX_Node* n) {
      const uint32_t p = static_cast<uint32_t>(Ordem.size());
      Ordem.push_back(n);
      Fim.push_back(p);
      PorNo.emplace_back(n, p);
      PorNome.emplace_back(HashNome(n->FTagName), p);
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
    size_t wTamanho = 16;
    while (wTamanho < 2 * PorNome.size()) wTamanho *= 2;
    Runs.assign(wTamanho, TRunNome{0, 0, 0});
    for (size_t i = 0; i < PorNome.size();) {
      size_t j = i + 1;
      while (j < PorNome.size() && PorNome[j].first == PorNome[i].first) ++j;
      size_t k = PorNome[i].first & (wTamanho - 1);
      while (Runs[k].Fim != 0) k = (k + 1) & (wTamanho - 1);
      Runs[k] = {PorNome[i].first, static_cast<uint32_t>(i), static_cast<uint32_t>(j)};
      i = j;
    }
    Raiz = prRaiz;
  }

  // The first position of the name's run (by its hash) whose place is not below prLugar, and the
  // run's end; an absent name gives an empty range.
  void Entradas(size_t prHash, uint32_t prLugar, size_t& prIni, size_t& prFim) const {
    prIni = prFim = 0;
    const size_t m = Runs.size() - 1;
    for (size_t k = prHash & m; Runs[k].Fim != 0; k = (k + 1) & m) {
      if (Runs[k].Hash != prHash) continue;
      size_t a = Runs[k].Ini, n = Runs[k].Fim - Runs[k].Ini;
      while (n > 0) {
        const size_t h = n / 2;
        if (PorNome[a + h].second < prLugar) {
          a += h + 1;
          n -= h + 1;
        } else {
          n = h;
        }
      }
      prIni = a;
      prFim = Runs[k].Fim;
      return;
    }
  }

  // The first position of PorNo whose element's address is not below prNode.
  size_t PosicaoDoNo(const TXMLX_Node* prNode) const {
    size_t wIni = 0, wQtd = PorNo.size();
    while (wQtd > 0) {
      const size_t m = wIni + wQtd / 2;
      if (PorNo[m].first < prNode) {
        wIni = m + 1;
        wQtd -= wQtd / 2 + 1;
      } else {
        wQtd /= 2;
      }
    }
    return wIni;
  }

  // Whether the element is one of the index; then the name's entries from prIni to prFimRun begin
  // with the first that may lie inside it, and prFim is the place of its last descendant.
  // prComEle: the element itself counts.
  bool Faixa(const TXMLX_Node* prNode, size_t prHash, bool prComEle, size_t& prIni, size_t& prFimRun, uint32_t& prFim) const {
    if (!Raiz || !prNode) return false;
    auto& g = Guardados[(reinterpret_cast<uintptr_t>(prNode) >> 4) % cLugaresGuardados];
    if (g.first != prNode) {
      const size_t f = PosicaoDoNo(prNode);
      if (f == PorNo.size() || PorNo[f].first != prNode) return false;
      g = PorNo[f];
    }
    Entradas(prHash, g.second + (prComEle ? 0 : 1), prIni, prFimRun);
    prFim = Fim[g.second];
    return true;
  }

  // Whether the element is one of the index; then prAchado is the first element of the name inside
  // it (nullptr: none).
  bool Procura(const TXMLX_Node* prNode, std::string_view prNome, bool prComEle, TXMLX_Node*& prAchado) const {
    std::string_view wNome;
    const size_t h = HashLocal(prNome, wNome);
    size_t i = 0, wFimRun = 0;
    uint32_t wFim = 0;
    if (!Faixa(prNode, h, prComEle, i, wFimRun, wFim)) return false;
    prAchado = nullptr;
    for (; i < wFimRun && PorNome[i].second <= wFim; ++i)
      if (MesmoNomeISS(Ordem[PorNome[i].second]->FTagName, wNome)) {
        prAchado = Ordem[PorNome[i].second];
        break;
      }
    return true;
  }

  // Whether the element is one of the index; then prLista holds every element of the name inside
  // it, in document order.
  bool Lista(const TXMLX_Node* prNode, std::string_view prNome, bool prComEle, std::vector<TXMLX_Node*>& prLista) const {
    std::string_view wNome;
    const size_t h = HashLocal(prNome, wNome);
    size_t i = 0, wFimRun = 0;
    uint32_t wFim = 0;
    if (!Faixa(prNode, h, prComEle, i, wFimRun, wFim)) return false;
    prLista.clear();
    for (; i < wFimRun && PorNome[i].second <= wFim; ++i)
      if (MesmoNomeISS(Ordem[PorNome[i].second]->FTagName, wNome)) prLista.push_back(Ordem[PorNome[i].second]);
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

std::vector<TXMLX_Node*> TXMLImportISS::ListaNodes(std::string_view prNome, const TXMLX_Node* prNode) {
  std::vector<TXMLX_Node*> w;
  if (prNode) {
    if (!FIndice || !FIndice->Lista(prNode, prNome, false, w)) w = prNode->GetListNodes(prNome);
    return w;
  }
  TXMLX_Node* r = Raiz();
  if (!r) return w;
  if (!FIndice || !FIndice->Lista(r, prNome, true, w)) w = Documento().GetListNodes(prNome);
  return w;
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
