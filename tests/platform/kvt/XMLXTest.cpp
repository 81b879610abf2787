#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/kvt/XMLX.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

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
  EXPECT_EQ(FDoc.FNode->FTagNameUpper, "NFEPROC");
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

TEST(XMLX, ExternalEntitiesNeverPullAFileIn) {
  const std::string cSegredo = "SEGREDO-NAO-PODE-APARECER";
  {
    TXMLX_Doc wDoc;
    wDoc.LoadFromFile(Fixture("entidade_externa.xml"));
    ASSERT_TRUE(wDoc.Active());
    VisitaValores(*wDoc.FNode, [&](const std::string& v) { EXPECT_EQ(v.find(cSegredo), std::string::npos) << v; });
    EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Str("obs"), "antes  depois");
    // Entities declared inside the document itself still give their text.
    EXPECT_EQ(wDoc.FNode->GetNodeValueByName_Str("xNome"), "Empresa Interna");
    EXPECT_EQ(wDoc.FNode->GetChildByName("inf")->AttributeByName("attr")->FValue, "Empresa Interna");
  }
  {
    // A parameter entity that would load a DTD defining the value: either refused or left out.
    TXMLX_Doc wDoc;
    try {
      wDoc.LoadFromFile(Fixture("entidade_parametro.xml"));
      VisitaValores(*wDoc.FNode, [&](const std::string& v) { EXPECT_EQ(v.find(cSegredo), std::string::npos) << v; });
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()).find(cSegredo), std::string::npos);
    }
  }
}
