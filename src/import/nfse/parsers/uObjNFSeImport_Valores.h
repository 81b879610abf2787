#pragma once
// The value routines the note readers of the layouts share: the written form of a municipal
// activity code, the amount and rate of a note element read by the field unit
// (import/framework/uLeituraCampoArquivo) in the written form the layout states, and the text of an
// element with its escaped ampersand restored. A text that does not read refuses the note.

#include <string>
#include <string_view>

#include "import/nfse/uObjNFSeImport.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TXMLX_Node;

// The code in the form of the mask: tmX_XX 1401 -> 14.01, 107 -> 1.07, 0107 -> 1.07 (with the point
// put in; 107 without), 01.07 -> 1.07; tmXX_XX 107 -> 01.07, 1.07 -> 01.07, 14.01 unchanged.
std::string fTrataCodAtv(const std::string& prCodAtv, TMaskCodAtvMun prMask, bool prColocarPonto);

// How an element of a note is found below its node: the first of the local name at any depth (a
// prefix of the name ignored), the direct child of that name, or the first of the name as written
// (prefix included) at any depth, as fStringXML finds it.
enum TBuscaElemento : int { beNomeLocal, beFilho, beNomeCompleto };
// An amount of an element of the note in the layout's written form (LeValorCampo, the field named
// after the element); a missing element or node reads blank.
Currency fValorElementoNFSe(const TXMLX_Node* prNode, std::string_view prNome, const TFormaNumero& prForma,
                            TBuscaElemento prBusca = beNomeLocal);
// A rate element: its number in the written form, then as a percentage by prAliquota.
Currency fAliquotaElementoNFSe(const TXMLX_Node* prNode, std::string_view prNome, const TFormaNumero& prForma,
                               TFormaAliquota prAliquota, TBuscaElemento prBusca = beNomeLocal);
// The element's text with "@@e@@" back as "&".
std::string fStringXML_NSFE(const TXMLX_Node* prNode, std::string_view prNome);

// The situation fields of a note: regular (0, "N", "00", "N", "1") or cancelled (2, "C", "02", "C",
// "2") in wSITDOCSPED, wSitTrib, wSitucaoSped, wSitDocumento, wTipoNFGISS.
void pSituacaoNFSe(TNF_SERV& prNota, bool prCancelada);
// The balance of base and accounting value: (with prCortaBase) a base above the value is cut to
// it; then a positive value that differs from the base puts the difference into the exempt
// amount (prLancarIsentas) or the other amount, and the reduction becomes difference x 100 / value.
void pSaldoBaseNFSe(TNF_SERV& prNota, bool prLancarIsentas, bool prCortaBase);
// A text whose characters are the bytes of UTF-8 text read one byte per character (a file written
// twice encoded): that UTF-8 text; any other text unchanged.
std::string fDecodificaUtf8NFSe(const std::string& prTexto);

}  // namespace escrita
