#pragma once
// What the NF-e layout allows of the values an import reads from a note (NF-e and NFC-e): each
// item's CFOP of four digits, amounts and quantities that are decimal numbers of no sign. A note
// with any value outside is refused whole before anything of it is written. (Texts longer than
// their columns are cut to them where they are written.)

#include <string>

namespace escrita {

class TXMLX_Node;

// The first value of the note (its infNFe element) outside the layout, as one line that names the
// item, the tag and the value ("item 2: CFOP \"51x2\" fora do leiaute da NF-e (quatro dígitos)");
// empty when every value it checks is within the layout.
std::string ValorForaDoLeiauteNFe(const TXMLX_Node* prInfNFe);

}  // namespace escrita
