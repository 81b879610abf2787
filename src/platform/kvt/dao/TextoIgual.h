#pragma once
// A text column of a data-access object's current row compared in place with a short text.

#include <string_view>

#include "platform/rtl/NomeFixo.h"

namespace escrita {

class TDAOFactory;

// Whether the column's text, trimmed, is prTexto regardless of ASCII case (a flag's "TRUE", a state's
// abbreviation): what SameText(Trim(TDAOFactory::CampoTexto(prDAO, prColuna)), prTexto) answers, the
// cell read where it is and no text made. An absent object or column reads as the empty text. The
// writers of the imports ask it of the company's columns for every line.
bool CampoTextoIgual(TDAOFactory* prDAO, const cds::TColunaFixa<TDAOFactory>& prColuna, std::string_view prTexto);

}  // namespace escrita
