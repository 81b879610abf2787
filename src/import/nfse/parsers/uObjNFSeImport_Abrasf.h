#pragma once
// The Abrasf note reader shared by the Abrasf family, the XMLX fallback and the processing
// service, and the city complements and cancelled-note checks of the Abrasf parser, published by
// name for the import managers to attach.

#include <string>
#include <string_view>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

// A date of an Abrasf note that does not convert: the note is refused (prNumero names it).
class ECampoNFSeAbrasf : public ECampoNFSe {
public:
  ECampoNFSeAbrasf(std::string prCampo, std::string prTexto, const std::string& prMotivo, std::string prNumero)
      : ECampoNFSe(std::move(prCampo), std::move(prTexto), prMotivo), FNumero(std::move(prNumero)) {}
  std::string FNumero;
};

// Reads one note element ("CompNfse", "Nfse" or "InfNfse") into a note and the other party's
// person, when the company is its provider (keyed "_" + number, "E") or its taker (provider
// document + "_" + number, "R"); a note of another company adds its message to prListaIncons.
// Without a sender the sender's settings are skipped. prChave counts the notes added.
void pAdicionaNotaAbrasf_XMLX(TObjNFSeImportXMLX* prSender, TXMLX_Node* prNFSe, int& prChave,
                              TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas,
                              bool prCancelada, int prNotaSubst, bool prValoresNotaCancelada,
                              const std::string& prCNPJEmp, std::vector<std::string>* prListaIncons,
                              const std::string& prDocAuxiliar);

// The rate as a percentage: 500 -> 5, 0.05 -> 5, 5 -> 5; a rate above 100 % otherwise refuses the
// note (ECampoNFSe).
Currency fRetornaAliqAbrasf(Currency prAliquota);

// The city complement of that name ("Maringa", "VitoriaAbrasf", "PontaGrossa", "StoAntonioPlatina",
// "Contagem", "Niteroi", "NotaControl", "BeloHorizonte", "Tiplan", "JoaoPessoa",
// "BalnearioCamboriu", "Elotech"; the "pComplementa" prefix may be given), working on prParser's
// settings, ready for FOnComplementoNF; empty for an unknown name.
decltype(TObjNFSeImport::FOnComplementoNF) fComplementoAbrasf(TObjNFSEImport_Abrasf& prParser,
                                                              std::string_view prNome);
// The cancelled-note check of that name ("IpatingaMG", "PortoVelhoRO", "SooretamaES"; the
// "fVerificaNotaCancelada" prefix may be given), ready for FOnVerificaNotaCanc; empty when unknown.
TObjNFSEImport_Abrasf::TVerificaCancelamentoXMLX fVerificaCancelamentoAbrasf(TObjNFSEImport_Abrasf& prParser,
                                                                             std::string_view prNome);

}  // namespace escrita
