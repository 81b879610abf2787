#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "platform/kvt/XMLX.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace {

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/kvt/" + prNome; }

class XMLXNFe : public ::testing::Test {
protected:
  void SetUp() override { FDoc.LoadFromFile(Fixture("nfe_iso88591.xml")); }
  TXMLX_Doc FDoc;
};

// Every value and attribute of the tree, to look for text that must never get in.
void VisitaValores(const TXMLX_Node& prNode, const std::function<void(const std::string&)>& prVisita) {
  prVisita(prNode.FValue);
  for (const auto& wAtributo : prNode.Attributes()) prVisita(wAtributo->FValue);
  for (const auto& wFilho : prNode.Children()) VisitaValores(*wFilho, prVisita);
}

}  // namespace

TEST_F(XMLXNFe, DeclaredLatin1IsReadAsUtf8AndNamespacesDoNotMatter) {
  ASSERT_TRUE(FDoc.Active());
  EXPECT_EQ(FDoc.FNode->FTagName, "nfeProc");
  EXPECT_EQ(FDoc.FNode->TagNameUpper(), "NFEPROC");
  TXMLX_Node* wEmit = FDoc.FNode->GetFirstNodeName("emit");
  ASSERT_NE(wEmit, nullptr);
  EXPECT_EQ(wEmit->GetNodeValueByName_Str("xNome"), "Indústria Ação & Cia Ltda");
  EXPECT_EQ(wEmit->GetNodeValueByName_Hierarquico_Str("enderEmit/xMun"), "São Paulo");
  EXPECT_EQ(FDoc.FNode->GetFirstNodeValueByName_Str("natOp"), "Venda de produção do estabelecimento");
  // A prefixed element is found by its local name, with or without the prefix.
  EXPECT_EQ(FDoc.FNode->GetFirstNodeValueByName_Str("SignatureValue"), "QUJD");
  EXPECT_NE(FDoc.FNode->GetFirstNodeName("ds:Signature"), nullptr);
}

TEST_F(XMLXNFe, ListsAreInDocumentOrderRootIncludedAndCaseFlagHonoured) {
  auto wDets = FDoc.GetListNodes("DET");
  ASSERT_EQ(wDets.size(), 2u);
  EXPECT_EQ(wDets[0]->AttributeByName("nItem")->FValue, "1");
  EXPECT_EQ(wDets[1]->AttributeByName("NITEM")->FValue, "2");
  EXPECT_EQ(FDoc.GetListNodes("nfeProc").size(), 1u);
  EXPECT_EQ(FDoc.GetListNodes("nfeProc").front(), FDoc.FNode);
  EXPECT_TRUE(FDoc.GetListNodes("DET", false).empty());
  EXPECT_EQ(FDoc.GetListNodes("det", false).size(), 2u);
  // The node's own list does not include the node itself.
  EXPECT_TRUE(wDets[0]->GetListNodes("det").empty());
  EXPECT_EQ(FDoc.FNode->GetListNodes("xProd").size(), 2u);
}

TEST_F(XMLXNFe, NavigationByPositionAndParent) {
  TXMLX_Node* wIde = FDoc.FNode->GetFirstNodeName("ide");
  ASSERT_NE(wIde, nullptr);
  EXPECT_EQ(wIde->ChildCount(), 2);
  EXPECT_EQ(wIde->GetChildById(1)->FTagName, "natOp");
  EXPECT_EQ(wIde->GetChildById(2), nullptr);
  EXPECT_EQ(wIde->GetChildById(-1), nullptr);
  ASSERT_NE(wIde->FParentNode, nullptr);
  EXPECT_EQ(wIde->FParentNode->FTagName, "infNFe");
  EXPECT_EQ(FDoc.FNode->FParentNode, nullptr);
  EXPECT_EQ(wIde->FParentNode->AttributeByName("Id")->FValue, "NFe35240112345678000195550010000012341000012345");
  EXPECT_EQ(wIde->FParentNode->AttributeByName("Id")->FParentNode, wIde->FParentNode);
  // An element with children has no text of its own (the indentation is not a value).
  EXPECT_EQ(wIde->FValue, "");
}

TEST_F(XMLXNFe, ValuesAsTextAmountAndInteger) {
  auto wProds = FDoc.GetListNodes("prod");
  ASSERT_EQ(wProds.size(), 2u);
  EXPECT_EQ(wProds[0]->GetNodeValueByName_Str("xProd"), "Café <torrado> 500g");  // CDATA
  EXPECT_EQ(wProds[0]->GetNodeValueByName_Num("vProd"), Currency::FromRaw(12345600));
  // Five decimals: rounded half to even at the fourth.
  EXPECT_EQ(wProds[0]->GetNodeValueByName_Num("qCom"), Currency::FromRaw(1234));
  EXPECT_EQ(FDoc.FNode->GetFirstNodeValueByName_Num("vNF"), Currency::FromRaw(12445600));
  EXPECT_EQ(FDoc.FNode->GetFirstNodeValueByName_Int("cUF"), 35);
  EXPECT_EQ(FDoc.FNode->GetFirstNodeName("ide")->GetNodeValueByName_Int("cUF"), 35);
  // A value that is present but is not a number is not taken as zero.
  EXPECT_THROW(wProds[1]->GetNodeValueByName_Num("qCom"), EConvertError);
  EXPECT_THROW(wProds[1]->GetNodeValueByName_Int("xProd"), EConvertError);
}

TEST_F(XMLXNFe, MissingElementsReadAsEmptyOrZero) {
  TXMLX_Node* wRaiz = FDoc.FNode;
  EXPECT_EQ(wRaiz->GetNodeValueByName_Str("naoExiste"), "");
  EXPECT_EQ(wRaiz->GetNodeValueByName_Num("naoExiste"), Currency());
  EXPECT_EQ(wRaiz->GetNodeValueByName_Int("naoExiste"), 0);
  EXPECT_EQ(wRaiz->GetFirstNodeValueByName_Str("naoExiste"), "");
  EXPECT_EQ(wRaiz->GetFirstNodeValueByName_Num("naoExiste"), Currency());
  EXPECT_EQ(wRaiz->GetFirstNodeValueByName_Int("naoExiste"), 0);
  EXPECT_EQ(wRaiz->GetNodeValueByName_Hierarquico_Str("NFe/infNFe/emit/naoExiste"), "");
  EXPECT_EQ(wRaiz->GetNodeValueByName_Hierarquico_Str("naoExiste/xMun"), "");
  EXPECT_EQ(wRaiz->GetChildByName("naoExiste"), nullptr);
  EXPECT_EQ(wRaiz->AttributeByName("naoExiste"), nullptr);
  // Empty element: empty text, zero amount.
  EXPECT_EQ(wRaiz->GetFirstNodeValueByName_Num("xFant"), Currency());
}

TEST(XMLX, UndeclaredPrefixIsReadAndFoundByLocalName) {
  TXMLX_Doc wDoc;
  wDoc.LoadFromText("<nfse:Lista><nfse:Nota nfse:Numero=\"7\"><nfse:Valor>10.50</nfse:Valor></nfse:Nota></nfse:Lista>");
  ASSERT_TRUE(wDoc.Active());
  EXPECT_EQ(wDoc.FNode->FTagName, "Lista");
  ASSERT_EQ(wDoc.GetListNodes("Nota").size(), 1u);
  TXMLX_Node* wNota = wDoc.GetListNodes("nfse:Nota").front();
  ASSERT_NE(wNota->AttributeByName("Numero"), nullptr);
  EXPECT_EQ(wNota->AttributeByName("Numero")->FValue, "7");
  EXPECT_EQ(wNota->GetNodeValueByName_Num("Valor"), Currency::FromRaw(105000));
  EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Hierarquico_Str("Nota/Valor"), "10.50");
}

// The one-walk lookup answers for each name what the one-name search answers: the first in
// document order at any depth (a deeper one before a later shallower one), the root itself left
// out, names matched ignoring case and prefix, and nothing for an absent name.
TEST(XMLX, FirstNodesByNamesInOneWalkAreTheOnesTheSearchByNameFinds) {
  TXMLX_Doc wDoc;
  wDoc.LoadFromText(
      "<infNFe><ide><total id=\"fundo\"/></ide><det><prod><vProd>1</vProd></prod></det>"
      "<total id=\"raso\"><ICMSTot/></total><TRANSP id=\"t\"/><infNFe id=\"dentro\"/><pag><detPag/></pag>"
      "<" + std::string(70, 'g') + "/></infNFe>");
  ASSERT_TRUE(wDoc.Active());
  // Names alike in length, a name asked twice (in another case), names longer than most tags.
  const std::string wLongo(70, 'G'), wAusente(65, 'h');
  const std::string_view cNomes[] = {"total", "transp", "cobr", "ICMSTot", "nfe:pag", "infNFe", "detpag",
                                     "vProd", "ide",    "det",  "TOTAL",   "pag",     wLongo,   wAusente};
  TXMLX_Node* wAchados[std::size(cNomes)];
  wDoc.FNode->GetFirstNodesByNames(cNomes, wAchados);
  for (size_t i = 0; i < std::size(cNomes); ++i) {
    EXPECT_EQ(wAchados[i], wDoc.FNode->GetFirstNodeName(cNomes[i])) << cNomes[i];
  }
  ASSERT_NE(wAchados[0], nullptr);
  EXPECT_EQ(wAchados[0]->AttributeByName("id")->FValue, "fundo");
  EXPECT_EQ(wAchados[2], nullptr);
  ASSERT_NE(wAchados[5], nullptr);
  EXPECT_EQ(wAchados[5]->AttributeByName("id")->FValue, "dentro");
  EXPECT_EQ(wAchados[10], wAchados[0]);
  EXPECT_NE(wAchados[12], nullptr);
  EXPECT_EQ(wAchados[13], nullptr);
  // Without the long names (every name found by its length) the answers stay the same.
  TXMLX_Node* wCurtos[12];
  wDoc.FNode->GetFirstNodesByNames(std::span<const std::string_view>(cNomes, 12), wCurtos);
  for (size_t i = 0; i < std::size(wCurtos); ++i) {
    EXPECT_EQ(wCurtos[i], wAchados[i]) << cNomes[i];
  }
  // Places beyond the names are left empty; a node without children finds nothing.
  TXMLX_Node* wMais[2] = {wDoc.FNode, wDoc.FNode};
  wAchados[5]->GetFirstNodesByNames(std::span<const std::string_view>(cNomes, 1), wMais);
  EXPECT_EQ(wMais[0], nullptr);
  EXPECT_EQ(wMais[1], nullptr);
}

// Names prepared once find among an element's children, in one walk, what the search by name finds
// one name at a time: the first child of the name (not a grandchild), names matched ignoring case and
// prefix, a name given twice in another case keeping its first place, nothing for an absent name;
// with long names or more than 64 names the same answers.
TEST(XMLX, ChildrenOfPreparedNamesAreTheOnesTheSearchByNameFinds) {
  TXMLX_Doc wDoc;
  wDoc.LoadFromText(
      "<ICMS00 xmlns:n=\"urn:x\"><orig>0</orig><CST>00</CST><vBC>1.00</vBC><n:vBC>2.00</n:vBC><pICMS>18</pICMS>"
      "<g><vICMS>9</vICMS></g><vICMS>3</vICMS><" + std::string(40, 'q') + ">4</" + std::string(40, 'q') + "></ICMS00>");
  ASSERT_TRUE(wDoc.Active());
  const std::string wLongo(40, 'Q');
  const std::vector<std::string_view> cNomes = {"VBC", "cst", "nfe:pICMS", "vICMS", "ORIG", "vBCST", "g", "picms"};
  for (bool wLongos : {false, true}) {
    for (bool wMuitos : {false, true}) {
      std::vector<std::string_view> wNomes = cNomes;
      if (wLongos) wNomes.push_back(wLongo);
      std::vector<std::string> wMais;
      for (int k = 0; wMuitos && k < 70; ++k) wMais.push_back("x" + std::to_string(k));
      for (const std::string& m : wMais) wNomes.push_back(m);
      TXMLX_NomesFilhos n;
      std::vector<size_t> wLugares;
      for (std::string_view w : wNomes) wLugares.push_back(n.Nome(w));
      EXPECT_EQ(wLugares[7], wLugares[2]);
      std::vector<const TXMLX_Node*> wAchados(n.size(), wDoc.FNode);
      n.Procura(*wDoc.FNode, wAchados);
      for (size_t i = 0; i < wNomes.size(); ++i)
        EXPECT_EQ(wAchados[wLugares[i]], wDoc.FNode->GetChildByName(wNomes[i])) << wNomes[i] << " " << wLongos << wMuitos;
      EXPECT_EQ(wAchados[wLugares[0]]->FValue, "1.00");
      EXPECT_EQ(wAchados[wLugares[3]]->FValue, "3");
      EXPECT_EQ(wAchados[wLugares[5]], nullptr);
      if (wLongos) {
        EXPECT_EQ(wAchados[wLugares[8]]->FValue, "4");
      }
    }
  }
  // An element without children finds nothing.
  TXMLX_NomesFilhos n;
  n.Nome("orig");
  const TXMLX_Node* wFolha[1] = {wDoc.FNode};
  n.Procura(*wDoc.FNode->GetChildByName("orig"), wFolha);
  EXPECT_EQ(wFolha[0], nullptr);
}

TEST_F(XMLXNFe, PathsAndFirstNotNull) {
  EXPECT_EQ(FDoc.FNode->GetNodeValueByName_Hierarquico_Str("NFe/infNFe/emit/enderEmit/xLgr"), "Rua São João");
  // xFant is empty: the next name gives the value.
  EXPECT_EQ(FDoc.FNode->GetFirstNotNullNodeValueByName_Str({"naoExiste", "xFant", "xNome"}), "Indústria Ação & Cia Ltda");
  EXPECT_EQ(FDoc.FNode->GetFirstNotNullNodeValueByName_Str({"naoExiste", "xFant"}), "");
}

TEST(XMLX, TextIsUtf8WhateverItDeclares) {
  TXMLX_Doc wDoc;
  wDoc.LoadFromFile("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><b>São João</b></a>", true);
  EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Str("b"), "São João");
  // Decomposed accents in a UTF-8 document come out composed.
  TXMLX_Doc wDecomposto;
  wDecomposto.LoadFromFile("<a x=\"Jose\u0301\"><b>Sa\u0303o Joa\u0303o</b></a>", true);
  EXPECT_EQ(wDecomposto.FNode->GetNodeValueByName_Str("b"), "São João");
  EXPECT_EQ(wDecomposto.FNode->AttributeByName("x")->FValue, "José");

  TStringList wLinhas;
  wLinhas.Add("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
  wLinhas.Add("<a>");
  wLinhas.Add("  <b>Conceição</b>");
  wLinhas.Add("</a>");
  wDoc.LoadFromStringList(wLinhas);
  EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Str("B"), "Conceição");
}

TEST(XMLX, MalformedFileNamesFileAndLine) {
  TXMLX_Doc wDoc;
  const std::string wArquivo = Fixture("malformado.xml");
  try {
    wDoc.LoadFromFile(wArquivo);
    FAIL() << "um XML malformado foi aceito";
  } catch (const Exception& e) {
    std::string wMensagem = e.what();
    EXPECT_NE(wMensagem.find(wArquivo), std::string::npos) << wMensagem;
    EXPECT_NE(wMensagem.find("linha 7"), std::string::npos) << wMensagem;
  }
  EXPECT_FALSE(wDoc.Active());
  EXPECT_TRUE(wDoc.GetListNodes("ide").empty());
}

TEST(XMLX, MissingFileAndFailedReloadLeaveNoOldTree) {
  TXMLX_Doc wDoc;
  wDoc.LoadFromText("<a><b>1</b></a>");
  ASSERT_TRUE(wDoc.Active());
  EXPECT_THROW(wDoc.LoadFromFile(Fixture("nao_existe.xml")), Exception);
  EXPECT_FALSE(wDoc.Active());
  EXPECT_THROW(wDoc.LoadFromText("<a><b>1</a>"), Exception);
  EXPECT_THROW(wDoc.LoadFromText(""), Exception);
  EXPECT_FALSE(wDoc.Active());
}

namespace {

// Writes a generated document to a file of the test's temporary folder and answers its path.
std::string XMLXGravaTemporario(const std::string& prNome, const std::string& prBytes) {
  // The process's own folder: shards and other builds' runs write their files side by side.
  std::string wCaminho = (escrita::teste::PastaDoProcesso() / ("xmlx-" + prNome)).string();
  std::ofstream(wCaminho, std::ios::binary) << prBytes;
  return wCaminho;
}

// UTF-16LE bytes of an ASCII/Latin-1 text given as UTF-8 (enough for the tests' texts).
std::string XMLXUtf16LE(const std::string& prUtf8) {
  std::string w;
  for (size_t i = 0; i < prUtf8.size(); ++i) {
    unsigned c = static_cast<unsigned char>(prUtf8[i]);
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(prUtf8[++i]) & 0x3F);
    w.push_back(static_cast<char>(c & 0xFF));
    w.push_back(static_cast<char>(c >> 8));
  }
  return w;
}

// Loads the file and answers the error's text ("" when it loaded).
std::string XMLXErroAoCarregar(const std::string& prCaminho) {
  TXMLX_Doc wDoc;
  try {
    wDoc.LoadFromFile(prCaminho);
  } catch (const Exception& e) {
    EXPECT_FALSE(wDoc.Active());
    return e.what();
  }
  return std::string();
}

double XMLXSegundos(const std::function<void()>& prTrabalho) {
  auto wInicio = std::chrono::steady_clock::now();
  prTrabalho();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - wInicio).count();
}

}  // namespace

TEST(XMLX, AnyDoctypeIsRefusedNamingTheFileAndNoEntityIsExpanded) {
  const std::string cSegredo = "SEGREDO-NAO-PODE-APARECER";
  // One 50,000-character internal entity repeated in an element and in an attribute: refused
  // before anything is expanded.
  std::string wBomba = "<?xml version=\"1.0\"?>\n<!DOCTYPE n [<!ENTITY e \"" + std::string(50000, 'x') + "\">]>\n<n a=\"";
  for (int i = 0; i < 3000; ++i) wBomba += "&e;";
  wBomba += "\">";
  for (int i = 0; i < 3000; ++i) wBomba += "&e;";
  wBomba += "</n>";
  const std::vector<std::string> wArquivos = {
      Fixture("entidade_externa.xml"), Fixture("entidade_parametro.xml"), XMLXGravaTemporario("bomba.xml", wBomba),
      XMLXGravaTemporario("doctype-simples.xml", "<!DOCTYPE nfeProc SYSTEM \"nfe.dtd\"><nfeProc/>"),
      XMLXGravaTemporario("doctype-utf16.xml", "\xFF\xFE" + XMLXUtf16LE("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"))};
  for (const std::string& wArquivo : wArquivos) {
    std::string wErro;
    double wTempo = XMLXSegundos([&]() { wErro = XMLXErroAoCarregar(wArquivo); });
    EXPECT_NE(wErro.find("DOCTYPE"), std::string::npos) << wArquivo << ": " << wErro;
    EXPECT_NE(wErro.find(wArquivo), std::string::npos) << wErro;
    EXPECT_EQ(wErro.find(cSegredo), std::string::npos);
    EXPECT_LT(wTempo, 2.0) << wArquivo;
  }
  // The same text inside a comment or a CDATA section is only text.
  TXMLX_Doc wDoc;
  wDoc.LoadFromText("<!-- <!DOCTYPE x> --><a><![CDATA[<!DOCTYPE y>]]></a>");
  EXPECT_EQ(wDoc.FNode->FValue, "<!DOCTYPE y>");
  // With no DOCTYPE, an entity reference is not well-formed.
  EXPECT_THROW(wDoc.LoadFromText("<a>&nome;</a>"), Exception);
  wDoc.LoadFromText("<a b=\"&lt;&#233;&amp;\">&lt;&#xE9;&gt;</a>");
  EXPECT_EQ(wDoc.FNode->FValue, "<é>");
  EXPECT_EQ(wDoc.FNode->AttributeByName("b")->FValue, "<é&");
}

TEST(XMLX, AttributesAreReadInLinearTimeAndAnElementWithTooManyIsRefused) {
  auto wElemento = [](int prAtributos) {
    std::string w = "<a";
    for (int i = 0; i < prAtributos; ++i) w += " a" + std::to_string(i) + "=\"v>" + std::to_string(i) + "\"";
    return w + "/>";
  };
  TXMLX_Doc wDoc;
  wDoc.LoadFromText(wElemento(64));
  ASSERT_EQ(wDoc.FNode->Attributes().size(), 64u);
  EXPECT_EQ(wDoc.FNode->AttributeByName("a63")->FValue, "v>63");

  for (int wQtd : {65, 40000, 200000}) {
    std::string wArquivo = XMLXGravaTemporario("atributos.xml", "<?xml version=\"1.0\"?>\n<r>\n" + wElemento(wQtd) + "</r>");
    std::string wErro;
    double wTempo = XMLXSegundos([&]() { wErro = XMLXErroAoCarregar(wArquivo); });
    EXPECT_NE(wErro.find("atributos"), std::string::npos) << wErro;
    EXPECT_NE(wErro.find(wArquivo + " (linha 3)"), std::string::npos) << wErro;
    EXPECT_LT(wTempo, 2.0) << wQtd;
  }

  // Many elements with a few attributes each are read whole, across many blocks.
  std::string wMuitos = "<r>";
  for (int i = 0; i < 20000; ++i) wMuitos += "<i n=\"" + std::to_string(i) + "\" t='x' u=\"y\"/>\n";
  wMuitos += "</r>";
  std::string wArquivo = XMLXGravaTemporario("muitos.xml", wMuitos);
  wDoc.LoadFromFile(wArquivo);
  ASSERT_EQ(wDoc.FNode->ChildCount(), 20000);
  EXPECT_EQ(wDoc.FNode->GetChildById(19999)->AttributeByName("n")->FValue, "19999");
}

TEST(XMLX, ByteOrderMarkMustAgreeWithTheDeclaredEncoding) {
  const std::string cBom8 = "\xEF\xBB\xBF";
  const std::string cBom16 = "\xFF\xFE";
  struct TCaso {
    std::string Nome;
    std::string Bytes;
    bool Aceito;
  };
  const std::vector<TCaso> wCasos = {
      {"bom8-latin1.xml", cBom8 + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xC3\xA3o</a>", false},
      {"bom8-win1252.xml", cBom8 + "<?xml version='1.0' encoding='windows-1252'?><a>S\xC3\xA3o</a>", false},
      {"bom8-utf16.xml", cBom8 + "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>S\xC3\xA3o</a>", false},
      {"bom8-utf8.xml", cBom8 + "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>S\xC3\xA3o</a>", true},
      {"bom8-sem-declaracao.xml", cBom8 + "<a>S\xC3\xA3o</a>", true},
      {"bom16-utf16.xml", cBom16 + XMLXUtf16LE("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>São</a>"), true},
      {"bom16-latin1.xml", cBom16 + XMLXUtf16LE("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>São</a>"), false},
      {"sem-bom-latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o</a>", true},
  };
  for (const TCaso& c : wCasos) {
    std::string wArquivo = XMLXGravaTemporario(c.Nome, c.Bytes);
    TXMLX_Doc wDoc;
    if (c.Aceito) {
      ASSERT_NO_THROW(wDoc.LoadFromFile(wArquivo)) << c.Nome;
      EXPECT_EQ(wDoc.FNode->FValue, "São") << c.Nome;
    } else {
      std::string wErro = XMLXErroAoCarregar(wArquivo);
      EXPECT_NE(wErro.find("marca de ordem de bytes"), std::string::npos) << c.Nome << ": " << wErro;
      EXPECT_NE(wErro.find(wArquivo), std::string::npos) << wErro;
    }
  }
  // A text is UTF-8: a UTF-8 mark fits it whatever it declares, a UTF-16 one does not.
  TXMLX_Doc wDoc;
  wDoc.LoadFromText(cBom8 + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xC3\xA3o</a>");
  EXPECT_EQ(wDoc.FNode->FValue, "São");
  EXPECT_THROW(wDoc.LoadFromText(cBom16 + XMLXUtf16LE("<a>x</a>")), Exception);
}

TEST(XMLX, TextSplitAcrossReadBlocksKeepsItsValueAndOwnTextRules) {
  // A value that spans the blocks of the reader, with a decomposed accent on a block boundary.
  std::string wLongo(65536 - 6, 'a');
  std::string wDoc8 = "<r><v>" + wLongo + "Jose\u0301" + std::string(70000, 'b') + "</v><w> </w><x>\n  <y/>\n</x>"
                      "<z>\n  <y/>\n  texto\n</z></r>";
  std::string wArquivo = XMLXGravaTemporario("blocos.xml", wDoc8);
  TXMLX_Doc wDoc;
  wDoc.LoadFromFile(wArquivo);
  EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Str("v"), wLongo + "José" + std::string(70000, 'b'));
  // Own text as written; only the indentation around children is dropped.
  EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Str("w"), " ");
  EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Str("x"), "");
  EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Str("z"), "\n  \n  texto\n");
  EXPECT_EQ(wDoc.FNode->FValue, "");
}

TEST(XMLX, TheRefusedElementIsNamedByItsLineWhateverTextQuotesAndBlocksComeBefore) {
  auto wDemais = [] {
    std::string w = "<a";
    for (int i = 0; i < 65; ++i) w += " a" + std::to_string(i) + "='x'";
    return w + "/>";
  };
  // Each prefix ends on line 4; an '=' or a quote inside text, a value, a comment or a CDATA
  // section is not an attribute and opens nothing.
  struct TCaso {
    std::string Nome;
    std::string Antes;
  };
  const std::vector<TCaso> wCasos = {
      {"texto", "<r>\nx = \"y\n'z\n"},
      {"valor com linhas e sinais", "<r v=\"1\n=2\n='\n\">"},
      {"comentario e cdata", "<r><!-- a=\"b\n --><![CDATA[c='d\n]]>\n"},
      {"apos um bloco", "<r>" + std::string(70000, ' ') + "\n<b c=\"" + std::string(70000, '=') + "\n\"/>\n"},
  };
  for (const TCaso& c : wCasos) {
    std::string wArquivo = XMLXGravaTemporario("linha.xml", c.Antes + wDemais() + "</r>");
    std::string wErro = XMLXErroAoCarregar(wArquivo);
    EXPECT_NE(wErro.find(wArquivo + " (linha 4)"), std::string::npos) << c.Nome << ": " << wErro;
    // Without the crowded element the same text reads.
    TXMLX_Doc wDoc;
    EXPECT_NO_THROW(wDoc.LoadFromText(c.Antes + "<a b='1'/></r>")) << c.Nome;
  }
}

TEST(XMLX, EachElementKeepsItsOwnNamespaceAcrossLoadsOfTheSameDocumentObject) {
  const std::string cNFe = "http://www.portalfiscal.inf.br/nfe", cAss = "http://www.w3.org/2000/09/xmldsig#";
  TXMLX_Doc wDoc;
  wDoc.LoadFromText("<n xmlns=\"" + cNFe + "\"><a/><s xmlns=\"" + cAss + "\"><b/></s><c/><p:d xmlns:p=\"urn:x\"/>"
                    "<e xmlns=\"\"/></n>");
  const std::vector<std::pair<std::string, std::string>> wEsperados = {
      {"n", cNFe}, {"a", cNFe}, {"s", cAss}, {"b", cAss}, {"c", cNFe}, {"d", "urn:x"}, {"e", ""}};
  for (const auto& [wNome, wURI] : wEsperados) {
    auto wLista = wDoc.GetListNodes(wNome);
    ASSERT_EQ(wLista.size(), 1u) << wNome;
    EXPECT_EQ(wLista[0]->FNamespaceURI, wURI) << wNome;
  }
  // Another document in the same object shows its own namespaces, not the earlier one's.
  wDoc.LoadFromText("<m xmlns=\"urn:outro\"><a/></m>");
  EXPECT_EQ(wDoc.FNode->FNamespaceURI, "urn:outro");
  EXPECT_EQ(wDoc.FNode->GetChildById(0)->FNamespaceURI, "urn:outro");
  EXPECT_THROW(wDoc.LoadFromText("<m xmlns=\"urn:x\"><a></m>"), Exception);
  EXPECT_FALSE(wDoc.Active());
}

namespace {

// A document of many elements of varied shape (children at several depths, attributes, values),
// written the way XMLXReescreve writes a tree back: no white space, every element closed by name.
std::string XMLXArvoreVariada(int prItens) {
  std::string w = "<raiz><muitos";
  for (int a = 0; a < 64; ++a) w += " a" + std::to_string(a) + "=\"v" + std::to_string(a) + "\"";
  w += ">m</muitos>";
  uint32_t wSemente = 12345;
  auto Proximo = [&wSemente](uint32_t prMax) {
    wSemente = wSemente * 1103515245u + 12345u;
    return (wSemente >> 16) % prMax;
  };
  std::function<void(int, int)> Elemento = [&](int prNivel, int prNumero) {
    const std::string wNome = "e" + std::to_string(prNivel);
    w += "<" + wNome + " n=\"" + std::to_string(prNumero) + "\"";
    if (Proximo(3) == 0) w += " x=\"Descrição de um item com mais de quinze letras " + std::to_string(prNumero) + "\"";
    w += ">";
    const uint32_t wFilhos = prNivel < 3 ? Proximo(4) : 0;
    if (wFilhos == 0) w += "valor " + std::to_string(prNumero * 7);
    for (uint32_t f = 0; f < wFilhos; ++f) Elemento(prNivel + 1, static_cast<int>(f));
    w += "</" + wNome + ">";
  };
  for (int i = 0; i < prItens; ++i) Elemento(1, i);
  return w + "</raiz>";
}

// The tree written back as text; prSemPai counts the nodes whose parent is not the node above them.
void XMLXReescreve(const TXMLX_Node& prNode, std::string& prTexto, int& prSemPai) {
  prTexto += "<" + prNode.FTagName;
  for (const TXMLX_Node* a : prNode.Attributes()) {
    if (a->FParentNode != &prNode) ++prSemPai;
    prTexto += " " + a->FTagName + "=\"" + a->FValue + "\"";
  }
  prTexto += ">";
  if (prNode.ChildCount() == 0) prTexto += prNode.FValue;
  for (const TXMLX_Node* c : prNode.Children()) {
    if (c->FParentNode != &prNode) ++prSemPai;
    XMLXReescreve(*c, prTexto, prSemPai);
  }
  prTexto += "</" + prNode.FTagName + ">";
}

}  // namespace

TEST(XMLX, ALargeDocumentReadsBackNodeForNodeAndAReloadReplacesItWhole) {
  // Tens of thousands of nodes over many read blocks; the root alone has more children than a
  // block of the document's lists holds.
  const std::string wTexto = XMLXArvoreVariada(20000);
  ASSERT_GT(wTexto.size(), 3u * 65536u);
  const std::string wArquivo = XMLXGravaTemporario("grande.xml", wTexto);
  TXMLX_Doc wDoc;
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez == 0 ? "arquivo" : "texto, no mesmo objeto");
    if (wVez == 0)
      wDoc.LoadFromFile(wArquivo);
    else
      wDoc.LoadFromText(wTexto);
    ASSERT_TRUE(wDoc.Active());
    EXPECT_EQ(wDoc.FNode->FParentNode, nullptr);
    EXPECT_EQ(wDoc.FNode->ChildCount(), 20001);
    std::string wRelido;
    int wSemPai = 0;
    XMLXReescreve(*wDoc.FNode, wRelido, wSemPai);
    EXPECT_EQ(wSemPai, 0);
    if (wRelido != wTexto)
      ADD_FAILURE() << "the tree differs from the text at byte "
                    << std::mismatch(wRelido.begin(), wRelido.end(), wTexto.begin(), wTexto.end()).first - wRelido.begin();
    const std::vector<TXMLX_Node*> wItens = wDoc.GetListNodes("e1");
    ASSERT_EQ(wItens.size(), 20000u);
    EXPECT_EQ(wDoc.FNode->GetChildById(20000), wItens.back());
    EXPECT_EQ(wItens.back()->AttributeByName("n")->FValue, "19999");
  }
  // A small document after the large one, and a failed load after that, in the same object.
  wDoc.LoadFromText("<a x=\"1\"><b>2</b><c><d>3</d></c></a>");
  std::string wPequeno;
  int wSemPai = 0;
  XMLXReescreve(*wDoc.FNode, wPequeno, wSemPai);
  EXPECT_EQ(wSemPai, 0);
  EXPECT_EQ(wPequeno, "<a x=\"1\"><b>2</b><c><d>3</d></c></a>");
  EXPECT_TRUE(wDoc.GetListNodes("e1").empty());
  EXPECT_THROW(wDoc.LoadFromText(wTexto.substr(0, wTexto.size() / 2)), Exception);
  EXPECT_FALSE(wDoc.Active());
  wDoc.LoadFromFile(wArquivo);
  EXPECT_EQ(wDoc.GetListNodes("e1").size(), 20000u);
  std::remove(wArquivo.c_str());
}

// A document nested deeper than any fiscal one is refused by its line, however deep (the parser's
// own limit and the walks of the tree would otherwise meet it), while the deepest one allowed reads
// whole and is searched to its bottom.
TEST(XMLX, NestingPastTheLimitIsRefusedAndTheDeepestAllowedIsSearchedToItsBottom) {
  auto wAninhado = [](int prNiveis) {
    std::string w = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < prNiveis; ++i) w += "<n>";
    w += "<fundo>x</fundo>";
    for (int i = 0; i < prNiveis; ++i) w += "</n>";
    return w;
  };
  TXMLX_Doc wDoc;
  wDoc.LoadFromText(wAninhado(199));
  ASSERT_NE(wDoc.FNode->GetFirstNodeName("fundo"), nullptr);
  EXPECT_EQ(wDoc.FNode->GetFirstNodeValueByName_Str("fundo"), "x");
  EXPECT_EQ(wDoc.GetListNodes("n").size(), 199u);

  for (int wNiveis : {200, 100000, 200000}) {
    std::string wArquivo = XMLXGravaTemporario("fundo.xml", wAninhado(wNiveis));
    std::string wErro = XMLXErroAoCarregar(wArquivo);
    EXPECT_NE(wErro.find("aninhados em mais de 200 níveis"), std::string::npos) << wNiveis << ": " << wErro;
    EXPECT_NE(wErro.find(wArquivo + " (linha 2)"), std::string::npos) << wErro;
  }
}
