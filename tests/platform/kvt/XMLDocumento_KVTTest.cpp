// The document-object routines over the XMLX reader: names as written, prefix included.

#include <gtest/gtest.h>

#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"

using namespace escrita;

namespace XMLDocumento_KVTTest_ {

TEST(XMLDocumentoKVT, NamesMatchAsWrittenWithTheirPrefix) {
  TXMLX_Doc d;
  ASSERT_TRUE(pCarregaArquivoXML(
      d, "<x xmlns:tc=\"urn:t\"><tc:Numero>12</tc:Numero><a><Numero>7</Numero><Valor>1,5</Valor></a></x>", true));
  EXPECT_EQ(fStringXML(d.FNode, "Numero", "tc:"), "12");
  EXPECT_EQ(fStringXML(d.FNode, "numero"), "7");
  EXPECT_EQ(pListaNodes(d.FNode, "Numero").size(), 1u);
  EXPECT_EQ(pListaNodes(d.FNode, "tc:numero").size(), 1u);
  EXPECT_EQ(fCataNode_CaseSensitive(d.FNode, "numero"), nullptr);
  EXPECT_EQ(fExtendedXML(d.FNode, "Valor"), Currency::Parse("1.5"));
  EXPECT_EQ(fIntegerXML(d.FNode, "Numero"), 7);
  EXPECT_EQ(fIntegerXML(d.FNode, "Valor"), 0);
  EXPECT_EQ(fStringXML(nullptr, "Valor"), "");
  EXPECT_EQ(d.FNode->GetNodeValueByName_Hierarquico_Str("a.Numero"), "7");
  EXPECT_EQ(d.FNode->GetNodeValueByName_Hierarquico_Str("a/Numero"), "7");
}

TEST(XMLDocumentoKVT, ADocumentThatDoesNotLoadGivesItsReason) {
  TXMLX_Doc d;
  std::string m;
  EXPECT_FALSE(pCarregaArquivoXML(d, "<x><y></x>", true, &m));
  EXPECT_FALSE(m.empty());
  EXPECT_FALSE(pCarregaArquivoXML(d, "<!DOCTYPE x [<!ENTITY e \"z\">]><x>&e;</x>", true, &m));
  EXPECT_FALSE(d.Active());
}

}  // namespace XMLDocumento_KVTTest_
