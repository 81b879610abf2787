#pragma once
// The framework's document-object routines over the XMLX reader (no second XML parser): a
// document loaded from a file or a text, the elements of a name below a node, the first one at any
// depth and its text, decimal or whole number. Names are compared as written, prefix included:
// "tc:Numero" finds <tc:Numero>, "Numero" does not. Letter case is ignored, except by
// fCataNode_CaseSensitive.

#include <string>
#include <string_view>
#include <vector>

#include "platform/kvt/XMLX.h"

namespace escrita {

// Loads the document from the file (or from the text itself with prConteudo); true when it loaded.
// A document that does not load is left empty and prMotivo (when given) gets the reason.
bool pCarregaArquivoXML(TXMLX_Doc& prDoc, const std::string& prArquivoOuTexto, bool prConteudo,
                        std::string* prMotivo = nullptr);

// Every element of that name below prNode (not prNode itself), in document order, appended to prLista.
void pListaNodes(const TXMLX_Node* prNode, std::string_view prNome, std::vector<TXMLX_Node*>& prLista);
std::vector<TXMLX_Node*> pListaNodes(const TXMLX_Node* prNode, std::string_view prNome);

// The first element named prPrefixo + prNome below prNode at any depth, or nullptr (also without node).
TXMLX_Node* fCataNode(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo = "");
TXMLX_Node* fCataNode_CaseSensitive(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo = "");

// That element's text (empty when missing), decimal (a "." or "," decimal mark; 0 when missing or
// not a number) or whole number (0 when missing or not a number).
std::string fStringXML(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo = "");
Currency fExtendedXML(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo = "");
int fIntegerXML(const TXMLX_Node* prNode, std::string_view prNome, std::string_view prPrefixo = "");

}  // namespace escrita
