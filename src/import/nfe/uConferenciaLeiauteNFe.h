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

// What makes a note the company issued (its emit CNPJ is prCNPJEmpresa, without punctuation, the
// letters of a CNPJ of letters and digits upper-case) one the tax authority could not have
// authorised, as one line: its access key carrying another CNPJ, or its vNF other than what its totals sum to (Σ vProd − vDesc + vST + vFCPST + vFrete + vSeg + vOutro +
// vII + vIPI + vIPIDevol, plus the services of a note that has them and the PIS and COFINS withheld
// by substitution its items add to it, less the relieved ICMS where the note deducts it). Empty for a sound note and for a note of another issuer.
std::string DivergenciaNotaPropria(const TXMLX_Node* prInfNFe, const std::string& prCNPJEmpresa);

}  // namespace escrita
