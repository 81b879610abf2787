#include "platform/kvt/XMLX.h"

#include "platform/rtl/Encoding.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <charconv>
#include <fstream>
#include <sstream>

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
  return prIgnoraCase ? SameText(prNode.FTagName, prName) : prNode.FTagName == prName;
}

// Local name of a qualified name: "ns:infNFe" -> "infNFe" (names given by callers may carry a prefix).
std::string_view NomeLocal(std::string_view prName) {
  size_t wPos = prName.rfind(':');
  return wPos == std::string_view::npos ? prName : prName.substr(wPos + 1);
}

void Coleta(const TXMLX_Node& prNode, std::string_view prName, bool prIgnoraCase, std::vector<TXMLX_Node*>& prLista) {
  for (const auto& wFilho : prNode.Children()) {
    if (MesmoNome(*wFilho, prName, prIgnoraCase)) prLista.push_back(wFilho.get());
    Coleta(*wFilho, prName, prIgnoraCase, prLista);
  }
}

TXMLX_Node* Primeiro(const TXMLX_Node& prNode, std::string_view prName) {
  for (const auto& wFilho : prNode.Children()) {
    if (MesmoNome(*wFilho, prName, true)) return wFilho.get();
    if (TXMLX_Node* wAchou = Primeiro(*wFilho, prName)) return wAchou;
  }
  return nullptr;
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

void AoErro(void* prDados, xmlErrorPtr prErro) {
  auto* wCtxt = static_cast<xmlParserCtxtPtr>(prDados);
  if (!wCtxt || !wCtxt->_private || !prErro || prErro->level < XML_ERR_ERROR) return;
  auto* wErro = static_cast<TErroLeitura*>(wCtxt->_private);
  if (prErro->level == XML_ERR_FATAL) Guarda(wErro->FFatal, *prErro);
  Guarda(wErro->FQualquer, *prErro);
}

// Text of an element: its own text and CDATA children; internal entities give their literal text,
// external ones nothing (they are never loaded).
std::string TextoProprio(xmlDocPtr prDoc, xmlNodePtr prElemento, bool& prTemFilhos) {
  std::string wTexto;
  prTemFilhos = false;
  for (xmlNodePtr wFilho = prElemento->children; wFilho; wFilho = wFilho->next) {
    switch (wFilho->type) {
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        wTexto += Texto(wFilho->content);
        break;
      case XML_ENTITY_REF_NODE: {
        xmlEntityPtr wEnt = xmlGetDocEntity(prDoc, wFilho->name);
        if (wEnt && (wEnt->etype == XML_INTERNAL_GENERAL_ENTITY || wEnt->etype == XML_INTERNAL_PREDEFINED_ENTITY))
          wTexto += Texto(wEnt->content);
        break;
      }
      case XML_ELEMENT_NODE:
        prTemFilhos = true;
        break;
      default:
        break;
    }
  }
  return wTexto;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TXMLX_Node

TXMLX_Node* TXMLX_Node::GetChildById(int prIndex) const {
  if (prIndex < 0 || prIndex >= ChildCount()) return nullptr;
  return FChildren[static_cast<size_t>(prIndex)].get();
}

TXMLX_Node* TXMLX_Node::GetChildByName(std::string_view prName) const {
  std::string_view wNome = NomeLocal(prName);
  for (const auto& wFilho : FChildren)
    if (MesmoNome(*wFilho, wNome, true)) return wFilho.get();
  return nullptr;
}

TXMLX_Node* TXMLX_Node::GetFirstNodeName(std::string_view prName) const { return Primeiro(*this, NomeLocal(prName)); }

std::vector<TXMLX_Node*> TXMLX_Node::GetListNodes(std::string_view prName, bool prIgnoraCase) const {
  std::vector<TXMLX_Node*> wLista;
  Coleta(*this, NomeLocal(prName), prIgnoraCase, wLista);
  return wLista;
}

TXMLX_Node* TXMLX_Node::AttributeByName(std::string_view prName) const {
  std::string_view wNome = NomeLocal(prName);
  for (const auto& wAtributo : FAttributes)
    if (MesmoNome(*wAtributo, wNome, true)) return wAtributo.get();
  return nullptr;
}

std::string TXMLX_Node::GetNodeValueByName_Str(std::string_view prName) const {
  TXMLX_Node* wNode = GetChildByName(prName);
  return wNode ? wNode->FValue : std::string();
}

Currency TXMLX_Node::GetNodeValueByName_Num(std::string_view prName) const { return LeValor(GetChildByName(prName)); }

int64_t TXMLX_Node::GetNodeValueByName_Int(std::string_view prName) const { return LeInteiro(GetChildByName(prName)); }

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
    size_t wFim = prPath.find('/', wInicio);
    if (wFim == std::string_view::npos) wFim = prPath.size();
    std::string_view wParte = prPath.substr(wInicio, wFim - wInicio);
    if (!wParte.empty()) wAtual = wAtual->GetChildByName(wParte);
    wInicio = wFim + 1;
  }
  return (wAtual && wAtual != this) ? wAtual->FValue : std::string();
}

// ---------------------------------------------------------------------------------------------
// TXMLX_Doc

// Builds the tree of nodes from the parsed document.
struct TXMLX_Construtor {
  static std::unique_ptr<TXMLX_Node> Constroi(xmlDocPtr prDoc, xmlNodePtr prElemento, TXMLX_Node* prPai);
};

std::unique_ptr<TXMLX_Node> TXMLX_Construtor::Constroi(xmlDocPtr prDoc, xmlNodePtr prElemento, TXMLX_Node* prPai) {
  auto wNode = std::make_unique<TXMLX_Node>();
  // An element whose prefix was never declared keeps "prefix:name" as its name in the parser
  // (the document is still read); the tree holds the local name, as for declared prefixes.
  wNode->FTagName = std::string(NomeLocal(Texto(prElemento->name)));
  wNode->FTagNameUpper = AsciiUpper(wNode->FTagName);
  wNode->FParentNode = prPai;
  for (xmlAttrPtr wAttr = prElemento->properties; wAttr; wAttr = wAttr->next) {
    auto wAtributo = std::make_unique<TXMLX_Node>();
    wAtributo->FTagName = std::string(NomeLocal(Texto(wAttr->name)));
    wAtributo->FTagNameUpper = AsciiUpper(wAtributo->FTagName);
    wAtributo->FParentNode = wNode.get();
    xmlChar* wValor = xmlNodeListGetString(prDoc, wAttr->children, 1);
    wAtributo->FValue = Texto(wValor);
    xmlFree(wValor);
    wNode->FAttributes.push_back(std::move(wAtributo));
  }
  bool wTemFilhos = false;
  wNode->FValue = TextoProprio(prDoc, prElemento, wTemFilhos);
  if (wTemFilhos && SoEspacos(wNode->FValue)) wNode->FValue.clear();
  for (xmlNodePtr wFilho = prElemento->children; wFilho; wFilho = wFilho->next)
    if (wFilho->type == XML_ELEMENT_NODE) wNode->FChildren.push_back(Constroi(prDoc, wFilho, wNode.get()));
  return wNode;
}

namespace {

struct TLiberaCtxt {
  void operator()(xmlParserCtxtPtr p) const { xmlFreeParserCtxt(p); }
};
struct TLiberaDoc {
  void operator()(xmlDocPtr p) const { xmlFreeDoc(p); }
};

}  // namespace

TXMLX_Doc::TXMLX_Doc() = default;
TXMLX_Doc::~TXMLX_Doc() = default;

void TXMLX_Doc::LoadFromFile(const std::string& prArquivoOuTexto, bool prConteudo) {
  if (prConteudo) {
    LoadFromText(prArquivoOuTexto);
    return;
  }
  FRaiz.reset();
  FNode = nullptr;
  std::ifstream wArquivo(prArquivoOuTexto, std::ios::binary);
  if (!wArquivo) throw Exception("Não foi possível abrir o arquivo XML " + prArquivoOuTexto);
  std::ostringstream wBytes;
  wBytes << wArquivo.rdbuf();
  if (wArquivo.bad()) throw Exception("Não foi possível ler o arquivo XML " + prArquivoOuTexto);
  Carrega(wBytes.str(), prArquivoOuTexto, false);
}

void TXMLX_Doc::LoadFromText(std::string_view prTexto) { Carrega(prTexto, "(texto)", true); }

void TXMLX_Doc::LoadFromStringList(const TStrings& prLinhas) { Carrega(prLinhas.Text(), "(lista de linhas)", true); }

std::vector<TXMLX_Node*> TXMLX_Doc::GetListNodes(std::string_view prName, bool prIgnoraCase) const {
  std::vector<TXMLX_Node*> wLista;
  if (!FNode) return wLista;
  std::string_view wNome = NomeLocal(prName);
  if (MesmoNome(*FNode, wNome, prIgnoraCase)) wLista.push_back(FNode);
  Coleta(*FNode, wNome, prIgnoraCase, wLista);
  return wLista;
}

void TXMLX_Doc::Carrega(std::string_view prBytes, const std::string& prOrigem, bool prTextoUtf8) {
  FRaiz.reset();
  FNode = nullptr;
  if (prBytes.size() > static_cast<size_t>(INT32_MAX)) throw Exception("Arquivo XML grande demais: " + prOrigem);

  std::unique_ptr<xmlParserCtxt, TLiberaCtxt> wCtxt(xmlNewParserCtxt());
  if (!wCtxt) throw Exception("Sem memória para ler o XML " + prOrigem);
  TErroLeitura wErro;
  wCtxt->_private = &wErro;
  wCtxt->sax->serror = AoErro;
  // No entity substitution, no DTD loading, no network; errors go to AoErro, never to the terminal.
  const int wOpcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
  std::unique_ptr<xmlDoc, TLiberaDoc> wDoc(xmlCtxtReadMemory(wCtxt.get(), prBytes.data(), static_cast<int>(prBytes.size()),
                                                             nullptr, prTextoUtf8 ? "UTF-8" : nullptr, wOpcoes));
  // Only a document that is not well-formed is refused; a namespace slip of the issuer is not.
  if (!wDoc || !wCtxt->wellFormed) {
    const TErroLeitura::TErro& wMotivo = wErro.FFatal.FHouve ? wErro.FFatal : wErro.FQualquer;
    std::string wMensagem = "Arquivo XML inválido: " + prOrigem;
    if (wMotivo.FHouve) {
      wMensagem += " (linha " + std::to_string(wMotivo.FLinha) + ")";
      if (!wMotivo.FMensagem.empty()) wMensagem += ": " + wMotivo.FMensagem;
    }
    throw Exception(wMensagem);
  }
  xmlNodePtr wRaiz = xmlDocGetRootElement(wDoc.get());
  if (!wRaiz) throw Exception("Arquivo XML sem elemento raiz: " + prOrigem);
  FRaiz = TXMLX_Construtor::Constroi(wDoc.get(), wRaiz, nullptr);
  FNode = FRaiz.get();
}

}  // namespace escrita
