#pragma once
// The value routines the note readers of the layouts share: the written form of a municipal
// activity code, three readers of a numeric element (a rate flag takes a number without a point as
// hundredths) and the text of an element with its escaped ampersand restored. Decimal commas are a
// fixed rule; a text that is not a number reads 0.

#include <string>
#include <string_view>

#include "import/nfse/uObjNFSeImport.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TXMLX_Node;

// The code in the form of the mask: tmX_XX 1401 -> 14.01, 107 -> 1.07, 0107 -> 1.07 (with the point
// put in; 107 without), 01.07 -> 1.07; tmXX_XX 107 -> 01.07, 1.07 -> 01.07, 14.01 unchanged.
std::string fTrataCodAtv(const std::string& prCodAtv, TMaskCodAtvMun prMask, bool prColocarPonto);

// On the document-object routines (names as written, any depth): "." read as the decimal comma.
Currency fExtendedXMLAbrasf(const TXMLX_Node* prNode, std::string_view prNome, bool prAliquota);
// The same conversion of a text already read (the document reader of Abrasf notes reads children).
Currency fExtendedTextoAbrasf(const std::string& prTexto, bool prAliquota);
// As fExtendedXMLAbrasf for a rate; an amount drops its first three characters (a currency sign and
// its blank) and its thousands points: "R$ 1.234,56" -> 1234.56.
Currency fExtendedXMLNFSeBrasil(const TXMLX_Node* prNode, std::string_view prNome, bool prAliquota);
// On a child element of the XMLX reader: "1.234,56" -> 1234.56, "1234.56" -> 1234.56.
Currency fExtendedXMLXAbrasf(const TXMLX_Node* prNode, std::string_view prNome, bool prAliquota);
// An amount as the XML layouts write it ("1234.56"; a decimal comma also reads): blank is 0, any
// other text that is no number, or a negative amount, raises ECampoNFSe naming prCampo (the note is
// refused, the rest read).
Currency fValorTextoNFSe(const std::string& prCampo, const std::string& prTexto);
// The same over an element of the XMLX reader: the first one of the name below prNode (prFilho: its
// direct child); a missing element is 0.
Currency fValorXMLXNFSe(const TXMLX_Node* prNode, std::string_view prNome, bool prFilho = false);
// The element's text with "@@e@@" back as "&".
std::string fStringXML_NSFE(const TXMLX_Node* prNode, std::string_view prNome);

// An amount written with a thousands point and a decimal comma, or with either mark alone
// ("1.234,56", "1234,56", "1234.56" are 1234.56): blank is 0, any other text or a negative amount
// raises ECampoNFSe naming prCampo.
Currency fValorMilharNFSe(const std::string& prCampo, const std::string& prTexto);
// The amount of a field's text: blank 0, a number with "." or "," as decimal mark; any other text
// or a negative amount refuses the note (ECampoNFSe naming the field).
Currency fValorCampoNFSe(const std::string& prCampo, const std::string& prTexto);
// The situation fields of a note: regular (0, "N", "00", "N", "1") or cancelled (2, "C", "02", "C",
// "2") in wSITDOCSPED, wSitTrib, wSitucaoSped, wSitDocumento, wTipoNFGISS.
void pSituacaoNFSe(TNF_SERV& prNota, bool prCancelada);
// The balance of base and accounting value: (with prCortaBase) a base above the value is cut to
// it; then a positive value that differs from the base puts the difference into the exempt
// amount (prLancarIsentas) or the other amount, and the reduction becomes difference x 100 / value.
void pSaldoBaseNFSe(TNF_SERV& prNota, bool prLancarIsentas, bool prCortaBase);
// Dates to eight digits: written year first ("2024-03-05..." -> characters 1-4, 6-7, 9-10), and the
// digits of the first ten characters read day first ("05/03/2024" -> "20240305"; "" when not a date).
std::string fDataAnoPrimeiroNFSe(const std::string& prTexto);
std::string fDataDiaPrimeiroNFSe(const std::string& prTexto);
// A text whose characters are the bytes of UTF-8 text read one byte per character (a file written
// twice encoded): that UTF-8 text; any other text unchanged.
std::string fDecodificaUtf8NFSe(const std::string& prTexto);

// NFS-e Brasil amounts: a text with "R$" drops every "R$" and every "." (thousands points), one
// without has its points read as the decimal comma: "R$ 1.234,56" and "1234.56" are 1234.56,
// "1.234,56" without "R$" is no number. Blank is 0; text that is no number refuses the note
// (ECampoNFSe naming prCampo).
Currency fValorNFSeBrasil(const std::string& prCampo, const std::string& prTexto);
// A service item's total of the flat Florianópolis export: a point is the decimal mark ("1500.5"
// is 1500.50), a comma too. Blank is 0; text that is no number refuses the note.
Currency fValorItemFloripa(const std::string& prCampo, const std::string& prTexto);

}  // namespace escrita
