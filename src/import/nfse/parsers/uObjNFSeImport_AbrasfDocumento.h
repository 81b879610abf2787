#pragma once
// The older Abrasf note reader, on the document routines: element names as written, every name
// looked up as a child with the caller's prefix ("tc:" + "Numero"). The parser base's document loop
// reads with it the "CompNfse" elements of a file that holds none of the parser's own notes, and
// the Thema parser its Abrasf files. Also the caller's city look-up by mode, shared by the Abrasf
// readers.

#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

// What the caller of pAdicionaNotaAbrasf gives besides the element and the lists.
struct TOpcoesAbrasfDocumento {
  TComplementoAbrasf Complemento;               // called with the "InfNfse" element and the note
  std::string BuscaAtivMun = "ItemListaServico";  // element of the activity code
  std::string CampoEmissao = "DataEmissao";       // element of the issue date
  std::string Produto;
  std::string NameSpace;   // put before every name looked up as a child ("tc:"; may be empty)
  std::string CNPJEmpresa;  // digits
  std::string Serie;        // when the RPS gives none
  bool Cancelada = false;
  int Cliente = 0;  // above 0: a party without identification becomes the sender's generic client
  bool ManterValorISS = false;
  bool ManterNRDocOriginal = false;
};

// Reads one note element (a "CompNfse", or anything at or above an "Nfse") into a note and the
// other party's person, when the company is its provider ("E", keyed "_" + number) or its taker
// ("R", keyed provider document + "_" + number). A note of another company leaves both lists as
// they were, without a message. prChave counts every element that holds an "Nfse".
void pAdicionaNotaAbrasf(TObjNFSeImport& prSender, TXMLX_Node* prNFSe, int& prChave, TListaNotasNFSe& prNotas,
                         TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas,
                         const TOpcoesAbrasfDocumento& prOpcoes);

// The caller's city look-up (FOnTrataCidade) in one of its modes, the mode's digit in prRetorno: 0
// the note's city code for an IBGE code, 1 the IBGE code of a city name in a state, 2 the city name
// of an IBGE code, 3 the state of an IBGE code. Empty without a look-up.
enum TModoCidadeNFSe : int { mcCodigoNota = 0, mcIBGEPorNome = 1, mcNomePorIBGE = 2, mcUFPorIBGE = 3 };
std::string fConsultaCidadeNFSe(const TObjNFSeImport& prParser, TModoCidadeNFSe prModo, const std::string& prCidade,
                                const std::string& prUF, const std::string& prIBGE);

// The city registry's name of an IBGE code (TCIDADE), read once per parser object and kept with
// it; empty when the code is not there or no database answers.
std::string fNomeCidadeRegistroNFSe(TObjNFSeImport& prParser, long long prCodIBGE);

}  // namespace escrita
