// The XML writer: what it escapes, drops and replaces in texts and attribute values, how it declares
// namespaces and writes empty elements, the names it refuses, and that what it writes reads back
// through the framework's reader with the same texts and namespaces.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/kvt/XMLEscrita.h"
#include "platform/kvt/XMLX.h"

namespace escrita {
namespace XMLEscritaTest_ {

TEST(XMLEscrita, EscapaNamespacesEVazios) {
  TXMLDocumentoEscrita d;
  EXPECT_EQ(d.Texto(), "");
  auto& r = d.NovaRaiz("lote").Namespace("", "http://exemplo/dir").Namespace("ds", "http://www.w3.org/2000/09/xmldsig#");
  r.Atributo("obs", "a\"b<c>&\td");
  r.Folha("nome", "Ana D'Ávila & Cia <ME>\x01\x7F").Folha("vazio", "");
  r.Filho("ds:Signature").Folha("x", std::string("bad\xC3(\xFF", 6));
  EXPECT_EQ(d.Texto(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<lote xmlns=\"http://exemplo/dir\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" obs=\"a&quot;b&lt;c&gt;&amp;&#9;d\">\n"
            "  <nome>Ana D'Ávila &amp; Cia &lt;ME&gt;</nome>\n"
            "  <vazio/>\n"
            "  <ds:Signature>\n"
            "    <x>bad\xEF\xBF\xBD(\xEF\xBF\xBD</x>\n"
            "  </ds:Signature>\n"
            "</lote>\n");
  // What it writes reads back: the elements in the declared namespace, the texts as given.
  TXMLX_Doc x;
  x.LoadFromText(d.Texto());
  ASSERT_TRUE(x.Active());
  EXPECT_EQ(x.FNode->GetChildByName("nome")->FNamespaceURI, "http://exemplo/dir");
  EXPECT_EQ(x.FNode->GetChildByName("nome")->FValue, "Ana D'Ávila & Cia <ME>");
  EXPECT_EQ(x.FNode->AttributeByName("obs")->FValue, "a\"b<c>&\td");
  for (const char* n : {"", "1a", "a b", "a:b:c", "x<"}) EXPECT_THROW(TXMLElementoEscrita{n}, std::invalid_argument) << n;
}

}  // namespace XMLEscritaTest_
}  // namespace escrita
