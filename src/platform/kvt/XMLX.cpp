#include "platform/kvt/XMLX.h"

#include "platform/rtl/Encoding.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/dict.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

std::string AsciiUpper(std::string_view prText) {
  std::string wResult(prText);
  for (char& c : wResult)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return wResult;
}

bool MesmoNome(const TXMLX_Node& prNode, std::string_view prName, bool prIgnoraCase) {
  // Most names differ in length: the letters are compared only when they can match.
  if (prNode.FTagName.size() != prName.size()) return false;
  return prIgnoraCase ? SameText(prNode.FTagName, prName) : prNode.FTagName == prName;
}

// Local name of a qualified name: "ns:infNFe" -> "infNFe" (names given by callers may carry a prefix).
std::string_view NomeLocal(std::string_view prName) {
  size_t wPos = prName.rfind(':');
  return wPos == std::string_view::npos ? prName : prName.substr(wPos + 1);
}

// The descendants of prNode in document order, walked with a stack of their own (no recursion,
// however deep a tree is).
template <class TVisita>
bool PercorreDescendentes(const TXMLX_Node& prNode, TVisita prVisita) {
  struct TNivel {
    std::span<TXMLX_Node* const> Filhos;
    size_t Proximo;
  };
  std::vector<TNivel> wPilha{{prNode.Children(), 0}};
  while (!wPilha.empty()) {
    TNivel& wNivel = wPilha.back();
    if (wNivel.Proximo == wNivel.Filhos.size()) {
      wPilha.pop_back();
      continue;
    }
    TXMLX_Node* wFilho = wNivel.Filhos[wNivel.Proximo++];
    if (!prVisita(wFilho)) return false;
    if (wFilho->ChildCount() > 0) wPilha.push_back({wFilho->Children(), 0});
  }
  return true;
}

void Coleta(const TXMLX_Node& prNode, std::string_view prName, bool prIgnoraCase, std::vector<TXMLX_Node*>& prLista) {
  PercorreDescendentes(prNode, [&](TXMLX_Node* wFilho) {
    if (MesmoNome(*wFilho, prName, prIgnoraCase)) prLista.push_back(wFilho);
    return true;
  });
}

TXMLX_Node* Primeiro(const TXMLX_Node& prNode, std::string_view prName) {
  TXMLX_Node* wAchou = nullptr;
  PercorreDescendentes(prNode, [&](TXMLX_Node* wFilho) {
    if (MesmoNome(*wFilho, prName, true)) wAchou = wFilho;
    return wAchou == nullptr;
  });
  return wAchou;
}

bool SoEspacos(std::string_view prText) {
  for (char c : prText)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

std::string_view SemEspacos(std::string_view prText) {
  size_t wIni = 0, wFim = prText.size();
  while (wIni < wFim && (prText[wIni] == ' ' || prText[wIni] == '\t' || prText[wIni] == '\r' || prText[wIni] == '\n')) ++wIni;
  while (wFim > wIni && (prText[wFim - 1] == ' ' || prText[wFim - 1] == '\t' || prText[wFim - 1] == '\r' || prText[wFim - 1] == '\n')) --wFim;
  return prText.substr(wIni, wFim - wIni);
}

Currency LeValor(const TXMLX_Node* prNode) {
  if (!prNode) return Currency();
  std::string_view wTexto = SemEspacos(prNode->FValue);
  if (wTexto.empty()) return Currency();
  Currency wValor;
  if (!Currency::TryParse(wTexto, wValor))
    throw EConvertError("Valor numérico inválido no elemento " + prNode->FTagName + ": '" + std::string(wTexto) + "'");
  return wValor;
}

int64_t LeInteiro(const TXMLX_Node* prNode) {
  if (!prNode) return 0;
  std::string_view wTexto = SemEspacos(prNode->FValue);
  if (wTexto.empty()) return 0;
  if (wTexto.front() == '+') wTexto.remove_prefix(1);
  int64_t wValor = 0;
  auto [wFim, wErro] = std::from_chars(wTexto.data(), wTexto.data() + wTexto.size(), wValor);
  if (wErro != std::errc() || wFim != wTexto.data() + wTexto.size())
    throw EConvertError("Número inteiro inválido no elemento " + prNode->FTagName + ": '" + std::string(wTexto) + "'");
  return wValor;
}

std::string Texto(const xmlChar* prText) {
  return prText ? NormalizaTexto(reinterpret_cast<const char*>(prText)) : std::string();
}

// The local part of a name the parser hands, normalised (copied twice) only when that can change it.
void AtribuiNome(std::string& prDestino, const xmlChar* prNome) {
  std::string_view wNome = prNome ? std::string_view(reinterpret_cast<const char*>(prNome)) : std::string_view();
  if (PodeMudarAoNormalizar(wNome))
    prDestino = std::string(NomeLocal(NormalizaTexto(wNome)));
  else
    prDestino.assign(NomeLocal(wNome));
}

// The first error that breaks the document (later ones are usually consequences of it), and the
// first error of any kind, for the message.
struct TErroLeitura {
  struct TErro {
    bool FHouve = false;
    int FLinha = 0;
    std::string FMensagem;
  };
  TErro FFatal;
  TErro FQualquer;
};

void Guarda(TErroLeitura::TErro& prDestino, const xmlError& prErro) {
  if (prDestino.FHouve) return;
  prDestino.FHouve = true;
  prDestino.FLinha = prErro.line;
  prDestino.FMensagem = prErro.message ? std::string(SemEspacos(prErro.message)) : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TXMLX_Node

std::string TXMLX_Node::TagNameUpper() const { return AsciiUpper(FTagName); }

TXMLX_Node* TXMLX_Node::GetChildById(int prIndex) const {
  if (prIndex < 0 || prIndex >= ChildCount()) return nullptr;
  return FChildren[static_cast<size_t>(prIndex)];
}

TXMLX_Node* TXMLX_Node::GetChildByName(std::string_view prName) const {
  std::string_view wNome = NomeLocal(prName);
  for (TXMLX_Node* wFilho : FChildren)
    if (MesmoNome(*wFilho, wNome, true)) return wFilho;
  return nullptr;
}

TXMLX_Node* TXMLX_Node::GetFirstNodeName(std::string_view prName) const { return Primeiro(*this, NomeLocal(prName)); }

void TXMLX_Node::GetFirstNodesByNames(std::span<const std::string_view> prNames, std::span<TXMLX_Node*> prAchados) const {
  const size_t wQtd = std::min(prNames.size(), prAchados.size());
  std::fill(prAchados.begin(), prAchados.end(), nullptr);
  if (wQtd == 0) return;
  // The local names once, not per node, kept by their length: a node is compared only with the
  // names of its own length not found yet (most nodes differ from every name in length alone).
  constexpr size_t cTamanhos = 64;
  std::array<uint64_t, cTamanhos> wPorTamanho{};
  std::vector<std::string_view> wNomes(wQtd);
  bool wPorMascara = wQtd <= 64;
  for (size_t i = 0; i < wQtd; ++i) {
    wNomes[i] = NomeLocal(prNames[i]);
    if (wNomes[i].size() >= cTamanhos) wPorMascara = false;
    else if (wPorMascara) wPorTamanho[wNomes[i].size()] |= uint64_t{1} << i;
  }
  size_t wFaltam = wQtd;
  if (!wPorMascara) {
    PercorreDescendentes(*this, [&](TXMLX_Node* wFilho) {
      for (size_t i = 0; i < wQtd; ++i)
        if (!prAchados[i] && MesmoNome(*wFilho, wNomes[i], true)) {
          prAchados[i] = wFilho;
          --wFaltam;
        }
      return wFaltam > 0;
    });
    return;
  }
  PercorreDescendentes(*this, [&](TXMLX_Node* wFilho) {
    const size_t n = wFilho->FTagName.size();
    if (n >= cTamanhos) return true;
    for (uint64_t m = wPorTamanho[n]; m != 0; m &= m - 1) {
      const int i = std::countr_zero(m);
      if (SameText(wFilho->FTagName, wNomes[static_cast<size_t>(i)])) {
        prAchados[static_cast<size_t>(i)] = wFilho;
        wPorTamanho[n] &= ~(uint64_t{1} << i);
        --wFaltam;
      }
    }
    return wFaltam > 0;
  });
}

std::vector<TXMLX_Node*> TXMLX_Node::GetListNodes(std::string_view prName, bool prIgnoraCase) const {
  std::vector<TXMLX_Node*> wLista;
  Coleta(*this, NomeLocal(prName), prIgnoraCase, wLista);
  return wLista;
}

TXMLX_Node* TXMLX_Node::AttributeByName(std::string_view prName) const {
  std::string_view wNome = NomeLocal(prName);
  for (TXMLX_Node* wAtributo : FAttributes)
    if (MesmoNome(*wAtributo, wNome, true)) return wAtributo;
  return nullptr;
}

std::string TXMLX_Node::GetNodeValueByName_Str(std::string_view prName) const {
  TXMLX_Node* wNode = GetChildByName(prName);
  return wNode ? wNode->FValue : std::string();
}

Currency TXMLX_Node::GetNodeValueByName_Num(std::string_view prName) const { return LeValor(GetChildByName(prName)); }

std::string TextoFilhoXML(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? Trim(prNode->GetNodeValueByName_Str(prNome)) : std::string();
}

int64_t TXMLX_Node::GetNodeValueByName_Int(std::string_view prName) const { return LeInteiro(GetChildByName(prName)); }

size_t TXMLX_NomesFilhos::Nome(std::string_view prNome) {
  const std::string_view wNome = NomeLocal(prNome);
  for (size_t i = 0; i < FNomes.size(); ++i)
    if (SameText(FNomes[i], wNome)) return i;
  const size_t i = FNomes.size();
  FNomes.push_back(wNome);
  if (i >= 64 || wNome.size() >= cTamanhos) FUmaPassada = false;
  else FPorTamanho[wNome.size()] |= uint64_t{1} << i;
  return i;
}

void TXMLX_NomesFilhos::Procura(const TXMLX_Node& prNode, std::span<const TXMLX_Node*> prAchados) const {
  const size_t n = std::min(FNomes.size(), prAchados.size());
  std::fill(prAchados.begin(), prAchados.end(), nullptr);
  if (!FUmaPassada) {
    for (size_t i = 0; i < n; ++i) prAchados[i] = prNode.GetChildByName(FNomes[i]);
    return;
  }
  uint64_t wAchados = 0;
  for (const TXMLX_Node* f : prNode.Children()) {
    const size_t t = f->FTagName.size();
    if (t >= cTamanhos) continue;
    for (uint64_t m = FPorTamanho[t] & ~wAchados; m != 0; m &= m - 1) {
      const size_t i = static_cast<size_t>(std::countr_zero(m));
      if (SameText(f->FTagName, FNomes[i])) {
        if (i < n) prAchados[i] = f;
        wAchados |= uint64_t{1} << i;
        break;
      }
    }
  }
}

Currency ValorNumXML(const TXMLX_Node* prNode) { return LeValor(prNode); }

int64_t ValorInteiroXML(const TXMLX_Node* prNode) { return LeInteiro(prNode); }

std::string TXMLX_Node::GetFirstNodeValueByName_Str(std::string_view prName) const {
  TXMLX_Node* wNode = GetFirstNodeName(prName);
  return wNode ? wNode->FValue : std::string();
}

Currency TXMLX_Node::GetFirstNodeValueByName_Num(std::string_view prName) const { return LeValor(GetFirstNodeName(prName)); }

int64_t TXMLX_Node::GetFirstNodeValueByName_Int(std::string_view prName) const { return LeInteiro(GetFirstNodeName(prName)); }

std::string TXMLX_Node::GetFirstNotNullNodeValueByName_Str(const std::vector<std::string>& prNames) const {
  for (const std::string& wNome : prNames) {
    for (TXMLX_Node* wNode : GetListNodes(wNome))
      if (!SemEspacos(wNode->FValue).empty()) return wNode->FValue;
  }
  return std::string();
}

std::string TXMLX_Node::GetNodeValueByName_Hierarquico_Str(std::string_view prPath) const {
  const TXMLX_Node* wAtual = this;
  size_t wInicio = 0;
  while (wAtual && wInicio <= prPath.size()) {
    size_t wFim = prPath.find_first_of("/.", wInicio);
    if (wFim == std::string_view::npos) wFim = prPath.size();
    std::string_view wParte = prPath.substr(wInicio, wFim - wInicio);
    if (!wParte.empty()) wAtual = wAtual->GetChildByName(wParte);
    wInicio = wFim + 1;
  }
  return (wAtual && wAtual != this) ? wAtual->FValue : std::string();
}

// ---------------------------------------------------------------------------------------------
// TXMLX_Doc

namespace xmlx {

// Most attributes one element may carry. Fiscal documents use a handful; the parser compares each
// attribute of an element with all the earlier ones, so the limit keeps reading linear in size.
constexpr int cMaxAtributos = 64;
// Deepest nesting of elements a document may have. Fiscal documents go a dozen levels deep, a
// batch or a signed envelope a few more; past this the document is refused before its tree grows.
constexpr size_t cMaxProfundidade = 200;
// Bytes handed to the parser at a time (a file is never held whole in memory).
constexpr size_t cBloco = 1 << 16;

// Reads the start of a document the way the parser will: the width and order of its code units
// (UTF-8 and 8-bit encodings 1, UTF-16 2, UTF-32 4) from the byte-order mark or the first "<".
struct TUnidades {
  int Largura = 1;
  bool BigEndian = false;
  size_t Bom = 0;           // bytes of the byte-order mark
  const char* NomeBom = "";  // "UTF-8", "UTF-16LE", ... when there is a mark
};

TUnidades DetectaUnidades(std::string_view prInicio) {
  auto b = [&](size_t i) { return i < prInicio.size() ? static_cast<unsigned char>(prInicio[i]) : 0x100u; };
  TUnidades w;
  if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
    w.Bom = 3;
    w.NomeBom = "UTF-8";
  } else if (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0 && b(3) == 0) {
    w = {4, false, 4, "UTF-32LE"};
  } else if (b(0) == 0 && b(1) == 0 && b(2) == 0xFE && b(3) == 0xFF) {
    w = {4, true, 4, "UTF-32BE"};
  } else if (b(0) == 0xFF && b(1) == 0xFE) {
    w = {2, false, 2, "UTF-16LE"};
  } else if (b(0) == 0xFE && b(1) == 0xFF) {
    w = {2, true, 2, "UTF-16BE"};
  } else if (b(0) == '<' && b(1) == 0 && b(2) == 0 && b(3) == 0) {
    w = {4, false, 0, ""};
  } else if (b(0) == 0 && b(1) == 0 && b(2) == 0 && b(3) == '<') {
    w = {4, true, 0, ""};
  } else if (b(0) == '<' && b(1) == 0) {
    w = {2, false, 0, ""};
  } else if (b(0) == 0 && b(1) == '<') {
    w = {2, true, 0, ""};
  }
  return w;
}

// The encoding named by the XML declaration at the start (after the mark), or "" when none.
std::string CodificacaoDeclarada(std::string_view prInicio, const TUnidades& prU) {
  std::string wAscii;  // the declaration's characters (they are all ASCII)
  for (size_t i = prU.Bom; i + prU.Largura <= prInicio.size() && wAscii.size() < 512; i += prU.Largura) {
    uint32_t c = 0;
    for (int k = 0; k < prU.Largura; ++k) {
      int wByte = prU.BigEndian ? k : prU.Largura - 1 - k;
      c = (c << 8) | static_cast<unsigned char>(prInicio[i + wByte]);
    }
    if (c >= 0x80) break;
    wAscii.push_back(static_cast<char>(c));
    if (c == '>') break;
  }
  if (wAscii.rfind("<?xml", 0) != 0) return std::string();
  size_t p = wAscii.find("encoding");
  if (p == std::string::npos) return std::string();
  p = wAscii.find('=', p);
  if (p == std::string::npos) return std::string();
  p = wAscii.find_first_of("\"'", p);
  if (p == std::string::npos) return std::string();
  size_t q = wAscii.find(wAscii[p], p + 1);
  return q == std::string::npos ? std::string() : wAscii.substr(p + 1, q - p - 1);
}

// A byte-order mark that says one encoding while the declaration names another is an error: read
// either way, the text would come out garbled. A text load is UTF-8 whatever it declares, so only
// a UTF-8 mark fits it.
void VerificaMarca(std::string_view prInicio, const std::string& prOrigem, bool prTextoUtf8) {
  TUnidades wU = DetectaUnidades(prInicio);
  if (wU.Bom == 0) return;
  std::string wMarca = wU.NomeBom;
  std::string wDeclarada = AsciiUpper(CodificacaoDeclarada(prInicio, wU));
  bool wCombina;
  if (prTextoUtf8) {
    wCombina = wMarca == "UTF-8";
    if (!wCombina)
      throw Exception("Texto XML com marca de ordem de bytes " + wMarca + ", mas o texto é UTF-8: " + prOrigem);
    return;
  }
  if (wDeclarada.empty()) return;
  if (wMarca == "UTF-8") {
    wCombina = wDeclarada == "UTF-8" || wDeclarada == "UTF8";
  } else {
    std::string wFamilia = wMarca.substr(0, 6);  // "UTF-16" or "UTF-32"
    std::string wSemHifen = "UTF" + wMarca.substr(4, 2);
    wCombina = wDeclarada == wFamilia || wDeclarada == wMarca || wDeclarada == wSemHifen ||
               (wFamilia == "UTF-32" && (wDeclarada == "UCS-4" || wDeclarada == "UCS4"));
  }
  if (!wCombina)
    throw Exception("Arquivo XML com marca de ordem de bytes " + wMarca + " que contradiz a codificação declarada \"" +
                    CodificacaoDeclarada(prInicio, wU) + "\": " + prOrigem);
}

// Runs ahead of the parser over the same bytes: refuses a document type declaration and an
// element with too many attributes before the parser spends time on them. Only ASCII code units
// matter; markup that spans two blocks is followed across them.
class TVarredura {
public:
  TVarredura(const TUnidades& prU, std::string prOrigem) : FU(prU), FOrigem(std::move(prOrigem)) {}

  void Alimenta(std::string_view prBytes) {
    size_t i = 0;
    if (FPulaBom > 0) {
      size_t n = std::min(FPulaBom, prBytes.size());
      FPulaBom -= n;
      i = n;
    }
    if (FU.Largura == 1) {
      AlimentaBytes(prBytes.substr(i));
      return;
    }
    // Wider units: the lines are counted as they come.
    for (; i < prBytes.size(); ++i) {
      FUnidade = (FUnidade << 8) | static_cast<unsigned char>(prBytes[i]);
      if (++FBytes < FU.Largura) continue;
      uint32_t c = FUnidade;
      if (!FU.BigEndian && FU.Largura > 1) {
        uint32_t r = 0;
        for (int k = 0; k < FU.Largura; ++k) r = (r << 8) | ((c >> (8 * k)) & 0xFF);
        c = r;
      }
      FUnidade = 0;
      FBytes = 0;
      if (c == '\n') ++FLinha;
      Unidade(c);
    }
  }

private:
  // One-byte code units: text, quoted values, closing tags and the names inside a tag, where only
  // a few bytes can change the state, are passed over at once, and the moves between those states
  // are made here as Unidade makes them; the rest (comments, CDATA, instructions, declarations)
  // goes unit by unit. The lines are counted once per block, and up to the unit at hand only
  // when a message needs them.
  void AlimentaBytes(std::string_view prBytes) {
    const char* p = prBytes.data();
    const char* const wFim = p + prBytes.size();
    FBloco = p;
    while (p < wFim) {
      const char* q = p;
      switch (FEstado) {
        case esTexto:
          q = Proximo(p, wFim, '<');
          break;
        case esAspas:
          q = Proximo(p, wFim, static_cast<char>(FAspas));
          break;
        case esFim:
          q = Proximo(p, wFim, '>');
          break;
        case esTag:
          while (q < wFim && !MudaTag(*q)) ++q;
          break;
        case esMenor:
          // The start of an element or of a closing tag; the last units are looked at only in the
          // states entered from here by Unidade.
          if (*p == '/') {
            FEstado = esFim;
            ++p;
            continue;
          }
          if (*p != '!' && *p != '?') {
            FEstado = esTag;
            FAtributos = 0;
            ++p;
            continue;
          }
          [[fallthrough]];
        default:
          FAqui = p;
          Unidade(static_cast<unsigned char>(*p++));
          continue;
      }
      p = q;
      if (p == wFim) break;
      // The byte that ended the run.
      const char c = *p++;
      if (FEstado == esTexto) {
        FEstado = esMenor;
      } else if (FEstado == esAspas) {
        FEstado = esTag;
      } else if (c == '>') {
        FEstado = esTexto;
      } else if (c == '=') {
        FAqui = p - 1;
        ContaAtributo();
      } else {
        FAspas = static_cast<unsigned char>(c);
        FEstado = esAspas;
      }
    }
    FLinha += ContaLinhas(FBloco, wFim);
    FBloco = FAqui = nullptr;
  }

  static int ContaLinhas(const char* p, const char* prFim) {
    int n = 0;
    while (p < prFim && (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(prFim - p))))) {
      ++n;
      ++p;
    }
    return n;
  }

  // The line of the unit at hand, for the messages.
  int Linha() const { return FLinha + (FBloco ? ContaLinhas(FBloco, FAqui) : 0); }

  static const char* Proximo(const char* p, const char* prFim, char prAlvo) {
    const char* q = static_cast<const char*>(std::memchr(p, prAlvo, static_cast<size_t>(prFim - p)));
    return q ? q : prFim;
  }

  // The bytes that change the state inside a tag (see esTag in Unidade).
  static bool MudaTag(char c) { return c == '"' || c == '\'' || c == '=' || c == '>'; }

  void ContaAtributo() {
    if (++FAtributos > cMaxAtributos)
      throw Exception("Arquivo XML com um elemento de mais de " + std::to_string(cMaxAtributos) + " atributos: " + FOrigem +
                      " (linha " + std::to_string(Linha()) + ")");
  }

  enum TEstado { esTexto, esMenor, esExclamacao, esTag, esAspas, esComentario, esCData, esInstrucao, esFim, esParado };

  void Unidade(uint32_t c) {
    switch (FEstado) {
      case esTexto:
        if (c == '<') FEstado = esMenor;
        break;
      case esMenor:
        if (c == '!') {
          FEstado = esExclamacao;
          FMarca.clear();
        } else if (c == '?') {
          FEstado = esInstrucao;
        } else if (c == '/') {
          FEstado = esFim;
        } else {
          FEstado = esTag;
          FAtributos = 0;
        }
        FAnterior = 0;
        FAnterior2 = 0;
        break;
      case esExclamacao:
        FMarca.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        if (FMarca == "--") {
          FEstado = esComentario;
        } else if (FMarca == "[CDATA[") {
          FEstado = esCData;
        } else if (AsciiUpper(FMarca) == "DOCTYPE") {
          throw Exception("Arquivo XML com declaração de tipo de documento (DOCTYPE), que os documentos fiscais não têm: " +
                          FOrigem + " (linha " + std::to_string(Linha()) + ")");
        } else if (std::string_view("--").substr(0, FMarca.size()) != FMarca &&
                   std::string_view("[CDATA[").substr(0, FMarca.size()) != FMarca &&
                   std::string_view("DOCTYPE").substr(0, FMarca.size()) != AsciiUpper(FMarca)) {
          FEstado = esParado;  // not well-formed: the parser says where
        }
        break;
      case esTag:
        if (c == '"' || c == '\'') {
          FAspas = c;
          FEstado = esAspas;
        } else if (c == '=') {
          ContaAtributo();
        } else if (c == '>') {
          FEstado = esTexto;
        }
        break;
      case esAspas:
        if (c == FAspas) FEstado = esTag;
        break;
      case esComentario:
        if (c == '>' && FAnterior == '-' && FAnterior2 == '-') FEstado = esTexto;
        break;
      case esCData:
        if (c == '>' && FAnterior == ']' && FAnterior2 == ']') FEstado = esTexto;
        break;
      case esInstrucao:
        if (c == '>' && FAnterior == '?') FEstado = esTexto;
        break;
      case esFim:
        if (c == '>') FEstado = esTexto;
        break;
      case esParado:
        break;
    }
    FAnterior2 = FAnterior;
    FAnterior = c;
  }

  TUnidades FU;
  std::string FOrigem;
  size_t FPulaBom = FU.Bom;
  uint32_t FUnidade = 0;
  int FBytes = 0;
  TEstado FEstado = esTexto;
  std::string FMarca;
  uint32_t FAspas = 0, FAnterior = 0, FAnterior2 = 0;
  int FAtributos = 0;
  int FLinha = 1;  // the line the block at hand starts on (wider units: the line at hand)
  const char* FBloco = nullptr;  // one-byte units: the block at hand, and the unit at hand in it
  const char* FAqui = nullptr;
};

// The value of an attribute as the parser hands it: every reference is already replaced except an
// ampersand, which it keeps as "&#38;" (no other '&' can be left in a well-formed value).
std::string ValorAtributo(std::string_view prBruto) {
  if (prBruto.find('&') == std::string_view::npos) return NormalizaTexto(prBruto);
  std::string w;
  w.reserve(prBruto.size());
  for (size_t i = 0; i < prBruto.size(); ++i) {
    if (prBruto.compare(i, 5, "&#38;") == 0) {
      w.push_back('&');
      i += 4;
    } else {
      w.push_back(prBruto[i]);
    }
  }
  return NormalizaTexto(w);
}

}  // namespace xmlx

// The storage of one document: its nodes, the lists of children and attributes that point at
// them and the namespace texts, taken from blocks that grow with the document (a note of a few
// hundred nodes takes a handful of blocks instead of an allocation per node and per list) and
// freed all at once with it.
struct TXMLX_Memoria {
  TXMLX_Memoria() = default;
  TXMLX_Memoria(const TXMLX_Memoria&) = delete;
  TXMLX_Memoria& operator=(const TXMLX_Memoria&) = delete;
  ~TXMLX_Memoria() {
    for (TBlocoNodes& b : FBlocosNodes) {
      for (size_t i = 0; i < b.Usados; ++i) b.Nodes[i].~TXMLX_Node();
      ::operator delete(b.Nodes);
    }
  }

  TXMLX_Node* NovoNode() {
    if (FBlocosNodes.empty() || FBlocosNodes.back().Usados == FBlocosNodes.back().Capacidade) {
      const size_t wCapacidade = FBlocosNodes.empty() ? cPrimeiroBlocoNodes
                                                      : std::min(2 * FBlocosNodes.back().Capacidade, cMaiorBlocoNodes);
      if (FBlocosNodes.size() == FBlocosNodes.capacity()) FBlocosNodes.reserve(std::max<size_t>(8, 2 * FBlocosNodes.size()));
      TBlocoNodes wBloco;
      wBloco.Nodes = static_cast<TXMLX_Node*>(::operator new(wCapacidade * sizeof(TXMLX_Node)));
      wBloco.Capacidade = wCapacidade;
      FBlocosNodes.push_back(wBloco);
    }
    TBlocoNodes& b = FBlocosNodes.back();
    TXMLX_Node* wNode = new (b.Nodes + b.Usados) TXMLX_Node();
    ++b.Usados;
    return wNode;
  }

  // Room for a list of prQtd node pointers (contents to be written by the caller).
  std::span<TXMLX_Node*> NovaLista(size_t prQtd) {
    if (prQtd == 0) return {};
    if (prQtd > FLivres) {
      FTamanhoListas = std::min(2 * FTamanhoListas, cMaiorBlocoListas);
      const size_t wTamanho = std::max(prQtd, FTamanhoListas);
      FBlocosListas.push_back(std::make_unique_for_overwrite<TXMLX_Node*[]>(wTamanho));
      FProxima = FBlocosListas.back().get();
      FLivres = wTamanho;
    }
    std::span<TXMLX_Node*> wLista(FProxima, prQtd);
    FProxima += prQtd;
    FLivres -= prQtd;
    return wLista;
  }

  std::deque<std::string> Namespaces;  // the texts the nodes' FNamespaceURI show

private:
  static constexpr size_t cPrimeiroBlocoNodes = 64;
  static constexpr size_t cMaiorBlocoNodes = 4096;
  static constexpr size_t cMaiorBlocoListas = 16384;

  struct TBlocoNodes {
    TXMLX_Node* Nodes = nullptr;  // the first Usados are built
    size_t Capacidade = 0;
    size_t Usados = 0;
  };
  std::vector<TBlocoNodes> FBlocosNodes;
  std::vector<std::unique_ptr<TXMLX_Node*[]>> FBlocosListas;
  TXMLX_Node** FProxima = nullptr;
  size_t FLivres = 0;
  size_t FTamanhoListas = 128;
};

// Builds the tree of nodes straight from the parser's events (no tree of the parser's own is
// made, so memory stays close to the size of the values read).
struct TXMLX_Construtor {
  struct TAberto {
    TXMLX_Node* Node;
    size_t PrimeiroFilho;  // where the element's children start in Filhos
    std::string Espacos;   // white space of the element not yet known to be part of its text
    bool TemFilhos = false;
    bool TemTexto = false;
  };

  std::unique_ptr<TXMLX_Memoria> Memoria = std::make_unique<TXMLX_Memoria>();
  TXMLX_Node* Raiz = nullptr;
  std::vector<TAberto> Abertos;
  // The children of the open elements, each element's after its parent's: an element's list is
  // known whole when it ends, and is then copied to the document's storage.
  std::vector<TXMLX_Node*> Filhos;
  // Each namespace's text once: the parser hands namespace names from its dictionary, the same
  // pointer for the same name while the document is read, and most documents use one or two
  // namespaces throughout. A name outside the dictionary is kept by its text, uncached.
  std::unordered_map<const xmlChar*, std::string_view> NamespacePorPonteiro;
  const xmlChar* UltimoNamespace = nullptr;
  std::string_view UltimoNamespaceTexto;

  std::string_view Namespace(const xmlChar* prURI) {
    if (prURI == UltimoNamespace) return UltimoNamespaceTexto;
    if (!Ctxt || !Ctxt->dict || xmlDictOwns(Ctxt->dict, prURI) != 1) return Memoria->Namespaces.emplace_back(Texto(prURI));
    auto [wPos, wNovo] = NamespacePorPonteiro.try_emplace(prURI);
    if (wNovo) wPos->second = Memoria->Namespaces.emplace_back(Texto(prURI));
    UltimoNamespace = prURI;
    UltimoNamespaceTexto = wPos->second;
    return UltimoNamespaceTexto;
  }

  TErroLeitura Erro;
  bool Doctype = false;
  bool Profundo = false;  // an element nested past cMaxProfundidade was met (the line in LinhaProfunda)
  int LinhaProfunda = 0;
  xmlParserCtxtPtr Ctxt = nullptr;

  static void Inicio(void* prDados, const xmlChar* prLocal, const xmlChar* prPrefixo, const xmlChar* prURI, int, const xmlChar**,
                     int prQtdAtributos, int, const xmlChar** prAtributos) {
    auto* w = static_cast<TXMLX_Construtor*>(prDados);
    if (w->Profundo) return;
    if (w->Abertos.size() >= xmlx::cMaxProfundidade) {
      w->Profundo = true;
      w->LinhaProfunda = w->Ctxt ? xmlSAX2GetLineNumber(w->Ctxt) : 0;
      xmlStopParser(w->Ctxt);
      return;
    }
    TXMLX_Node* wNode = w->Memoria->NovoNode();
    AtribuiNome(wNode->FTagName, prLocal);
    if (prURI) wNode->FNamespaceURI = w->Namespace(prURI);
    if (prPrefixo) wNode->FPrefixo = w->Namespace(prPrefixo);
    std::span<TXMLX_Node*> wAtributos = w->Memoria->NovaLista(static_cast<size_t>(prQtdAtributos));
    for (int i = 0; i < prQtdAtributos; ++i) {
      const xmlChar* const* a = prAtributos + 5 * i;
      TXMLX_Node* wAtributo = w->Memoria->NovoNode();
      AtribuiNome(wAtributo->FTagName, a[0]);
      wAtributo->FParentNode = wNode;
      wAtributo->FValue = xmlx::ValorAtributo(std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3])));
      wAtributos[static_cast<size_t>(i)] = wAtributo;
    }
    wNode->FAttributes = wAtributos;
    if (w->Abertos.empty()) {
      w->Raiz = wNode;
    } else {
      TAberto& wPai = w->Abertos.back();
      wPai.TemFilhos = true;
      wNode->FParentNode = wPai.Node;
      w->Filhos.push_back(wNode);
    }
    w->Abertos.push_back({wNode, w->Filhos.size(), std::string()});
  }

  static void Fim(void* prDados, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* w = static_cast<TXMLX_Construtor*>(prDados);
    if (w->Abertos.empty()) return;
    TAberto& a = w->Abertos.back();
    // An element's own text as written; only the indentation around its children is dropped.
    if (!a.TemTexto && !a.TemFilhos && !a.Espacos.empty()) a.Node->FValue = std::move(a.Espacos);
    if (PodeMudarAoNormalizar(a.Node->FValue)) a.Node->FValue = NormalizaTexto(a.Node->FValue);
    std::span<TXMLX_Node*> wLista = w->Memoria->NovaLista(w->Filhos.size() - a.PrimeiroFilho);
    std::copy(w->Filhos.begin() + static_cast<std::ptrdiff_t>(a.PrimeiroFilho), w->Filhos.end(), wLista.begin());
    a.Node->FChildren = wLista;
    w->Filhos.resize(a.PrimeiroFilho);
    w->Abertos.pop_back();
  }

  static void Caracteres(void* prDados, const xmlChar* prTexto, int prTamanho) {
    auto* w = static_cast<TXMLX_Construtor*>(prDados);
    if (w->Abertos.empty() || prTamanho <= 0) return;
    TAberto& a = w->Abertos.back();
    std::string_view wTrecho(reinterpret_cast<const char*>(prTexto), static_cast<size_t>(prTamanho));
    if (!a.TemTexto && SoEspacos(wTrecho)) {
      a.Espacos.append(wTrecho);
      return;
    }
    if (!a.TemTexto) {
      if (!a.Espacos.empty()) {
        a.Node->FValue = std::move(a.Espacos);
        a.Espacos = std::string();
      }
      a.TemTexto = true;
    }
    a.Node->FValue.append(wTrecho);
  }

  static void SubconjuntoInterno(void* prDados, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* w = static_cast<TXMLX_Construtor*>(prDados);
    w->Doctype = true;
    xmlStopParser(w->Ctxt);
  }

  static void AoErro(void* prDados, xmlErrorPtr prErro) {
    auto* w = static_cast<TXMLX_Construtor*>(prDados);
    if (!w || !prErro || prErro->level < XML_ERR_ERROR) return;
    if (prErro->level == XML_ERR_FATAL) Guarda(w->Erro.FFatal, *prErro);
    Guarda(w->Erro.FQualquer, *prErro);
  }
};

namespace {

struct TLiberaCtxt {
  void operator()(xmlParserCtxtPtr p) const { xmlFreeParserCtxt(p); }
};

}  // namespace

void IniciaLeitorXML() {
  // The library builds its tables (encodings, the dictionaries' lock, the error defaults) on first
  // use without a lock of its own: two threads reading their first documents at once would race.
  static std::once_flag wUmaVez;
  std::call_once(wUmaVez, [] { xmlInitParser(); });
}

TXMLX_Doc::TXMLX_Doc() = default;
TXMLX_Doc::~TXMLX_Doc() = default;

void TXMLX_Doc::TrocaConteudo(TXMLX_Doc& prOutro) noexcept {
  std::swap(FNode, prOutro.FNode);
  std::swap(FMemoria, prOutro.FMemoria);
}

void TXMLX_Doc::LoadFromFile(const std::string& prArquivoOuTexto, bool prConteudo) {
  if (prConteudo) {
    LoadFromText(prArquivoOuTexto);
    return;
  }
  FNode = nullptr;
  FMemoria.reset();
  std::ifstream wArquivo(prArquivoOuTexto, std::ios::binary);
  if (!wArquivo) throw Exception("Não foi possível abrir o arquivo XML " + prArquivoOuTexto);
  CarregaArquivoAberto(wArquivo, prArquivoOuTexto);
}

bool TXMLX_Doc::LoadFromFileSeAbrir(const std::string& prArquivo) {
  std::ifstream wArquivo(prArquivo, std::ios::binary);
  if (!wArquivo || std::filesystem::is_directory(prArquivo)) return false;
  FNode = nullptr;
  FMemoria.reset();
  CarregaArquivoAberto(wArquivo, prArquivo);
  return true;
}

void TXMLX_Doc::CarregaArquivoAberto(std::istream& prArquivo, const std::string& prNome) {
  // Each read writes the block before it is looked at (only the bytes read are handed on), so it is
  // not cleared first: a note is a few kilobytes, and clearing the whole block cost more than reading it.
  const std::unique_ptr<char[]> wBloco = std::make_unique_for_overwrite<char[]>(xmlx::cBloco);
  Carrega(
      [&]() -> std::string_view {
        prArquivo.read(wBloco.get(), static_cast<std::streamsize>(xmlx::cBloco));
        if (prArquivo.bad()) throw Exception("Não foi possível ler o arquivo XML " + prNome);
        return std::string_view(wBloco.get(), static_cast<size_t>(prArquivo.gcount()));
      },
      prNome, false);
}

void TXMLX_Doc::LoadFromText(std::string_view prTexto) {
  size_t wPos = 0;
  Carrega(
      [&]() -> std::string_view {
        std::string_view w = prTexto.substr(wPos, xmlx::cBloco);
        wPos += w.size();
        return w;
      },
      "(texto)", true);
}

void TXMLX_Doc::LoadFromStringList(const TStrings& prLinhas) {
  std::string wTexto = prLinhas.Text();
  size_t wPos = 0;
  std::string_view wVista(wTexto);
  Carrega(
      [&]() -> std::string_view {
        std::string_view w = wVista.substr(wPos, xmlx::cBloco);
        wPos += w.size();
        return w;
      },
      "(lista de linhas)", true);
}

std::vector<TXMLX_Node*> TXMLX_Doc::GetListNodes(std::string_view prName, bool prIgnoraCase) const {
  std::vector<TXMLX_Node*> wLista;
  if (!FNode) return wLista;
  std::string_view wNome = NomeLocal(prName);
  if (MesmoNome(*FNode, wNome, prIgnoraCase)) wLista.push_back(FNode);
  Coleta(*FNode, wNome, prIgnoraCase, wLista);
  return wLista;
}

void TXMLX_Doc::Carrega(const std::function<std::string_view()>& prProximoBloco, const std::string& prOrigem,
                        bool prTextoUtf8) {
  FNode = nullptr;
  FMemoria.reset();
  IniciaLeitorXML();

  std::string_view wPrimeiro = prProximoBloco();
  xmlx::VerificaMarca(wPrimeiro, prOrigem, prTextoUtf8);
  xmlx::TVarredura wVarredura(xmlx::DetectaUnidades(wPrimeiro), prOrigem);

  xmlSAXHandler wSax;
  std::memset(&wSax, 0, sizeof(wSax));
  wSax.initialized = XML_SAX2_MAGIC;
  wSax.startElementNs = TXMLX_Construtor::Inicio;
  wSax.endElementNs = TXMLX_Construtor::Fim;
  wSax.characters = TXMLX_Construtor::Caracteres;
  wSax.cdataBlock = TXMLX_Construtor::Caracteres;
  wSax.internalSubset = TXMLX_Construtor::SubconjuntoInterno;
  wSax.serror = TXMLX_Construtor::AoErro;

  TXMLX_Construtor wConstrutor;
  const size_t wInicial = std::min<size_t>(4, wPrimeiro.size());
  std::unique_ptr<xmlParserCtxt, TLiberaCtxt> wCtxt(
      xmlCreatePushParserCtxt(&wSax, &wConstrutor, wPrimeiro.data(), static_cast<int>(wInicial), prOrigem.c_str()));
  if (!wCtxt) throw Exception("Sem memória para ler o XML " + prOrigem);
  wConstrutor.Ctxt = wCtxt.get();
  // Nothing is fetched, no DTD is loaded, entities are never substituted, the parser's size limits
  // stay on (no XML_PARSE_HUGE), and errors go to AoErro, never to the terminal. A text is UTF-8
  // whatever it declares.
  int wOpcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  if (prTextoUtf8) wOpcoes |= XML_PARSE_IGNORE_ENC;
  xmlCtxtUseOptions(wCtxt.get(), wOpcoes);

  wVarredura.Alimenta(wPrimeiro);
  std::string_view wResto = wPrimeiro.substr(wInicial);
  bool wVazio = wPrimeiro.empty();
  for (;;) {
    if (!wResto.empty()) xmlParseChunk(wCtxt.get(), wResto.data(), static_cast<int>(wResto.size()), 0);
    if (wConstrutor.Doctype || wConstrutor.Profundo || wCtxt->instate == XML_PARSER_EOF || wConstrutor.Erro.FFatal.FHouve) break;
    wResto = prProximoBloco();
    if (wResto.empty()) {
      xmlParseChunk(wCtxt.get(), nullptr, 0, 1);
      break;
    }
    wVarredura.Alimenta(wResto);
  }

  if (wConstrutor.Doctype)
    throw Exception("Arquivo XML com declaração de tipo de documento (DOCTYPE), que os documentos fiscais não têm: " + prOrigem);
  if (wConstrutor.Profundo)
    throw Exception("Arquivo XML com elementos aninhados em mais de " + std::to_string(xmlx::cMaxProfundidade) +
                    " níveis, que os documentos fiscais não têm: " + prOrigem + " (linha " +
                    std::to_string(wConstrutor.LinhaProfunda) + ")");
  // An empty file is told as such (the parser would speak of content at the end of the document).
  if (wVazio) throw Exception("Arquivo XML vazio (0 bytes): " + prOrigem);
  // Only a document that is not well-formed is refused; a namespace slip of the issuer is not.
  if (wVazio || !wCtxt->wellFormed || !wConstrutor.Raiz || !wConstrutor.Abertos.empty()) {
    const TErroLeitura::TErro& wMotivo = wConstrutor.Erro.FFatal.FHouve ? wConstrutor.Erro.FFatal : wConstrutor.Erro.FQualquer;
    if (!wMotivo.FHouve && !wConstrutor.Raiz) throw Exception("Arquivo XML sem elemento raiz: " + prOrigem);
    std::string wMensagem = "Arquivo XML inválido: " + prOrigem;
    if (wMotivo.FHouve) {
      wMensagem += " (linha " + std::to_string(wMotivo.FLinha) + ")";
      if (!wMotivo.FMensagem.empty()) wMensagem += ": " + wMotivo.FMensagem;
    }
    throw Exception(wMensagem);
  }
  FMemoria = std::move(wConstrutor.Memoria);
  FNode = wConstrutor.Raiz;
}

}  // namespace escrita
