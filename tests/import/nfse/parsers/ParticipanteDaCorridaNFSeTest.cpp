// A party named by two notes of one run, one giving its address and a later one (another file of the
// run) naming it without: the parser keeps one record of the party in the run's list, and that record
// keeps the address the fuller note gave, in either order of the files. Each layout with its own
// fixture and a second note of the same provider and taker that leaves the address out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_DSFNET.h"

using namespace escrita;
using namespace escrita::teste;

namespace ParticipanteDaCorridaNFSeTest_ {

struct TCasoPessoaNFSe {
  const char* Classe;
  const char* Pasta;
  const char* Completo;  // the fixture, naming the party with its address
  const char* Pobre;     // another note of the same party, without address
  const char* Chave;     // the party's key in the run's list
  const char* Endereco;
  const char* Bairro;
  const char* CEP;
  const char* Cidade;     // by name
  const char* CodCidade;  // by code
  const char* UF;
  void (*Ajusta)(TObjNFSeImport&) = nullptr;  // the layout's own settings
};

// The DSF layout reads the company's notes by its municipal registration.
void InscricaoDSF(TObjNFSeImport& p) {
  dynamic_cast<TObjNFSeImport_DSFNET&>(p).InscricaoMunicipal = "123456";
  p.pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "123456", 0);
}

const TCasoPessoaNFSe cCasos[] = {
    // Issued 101 with its taker's address (then 102 and 103 without), 104 of another file without.
    {"TObjNFSEImport_Abrasf", "abrasf", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Paulista ", " Bela Vista,200", "01310100", "", "3550308", "SP"},
    // The party the fixture names with its address, then 131 issued to it without address or contact.
    {"TObjNFSEImport_Fly_Betha", "betha", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua das Palmeiras 12", "Centro", "89010000", "", "4202404", "SC"},
    // The declaration names the taker's city and state; a later line without them.
    {"TObjNFSeImport_SIGISSWEB_GLC", "sigissweb", "declaracao.txt", "declaracao-tomador-sem-cidade.txt",
     cCNPJOutroNFSe, "", "", "", "Sorocaba", "0000", "SP"},
    // Layouts that read their notes through the Abrasf reading, over the same files.
    {"TObjNFSeImport_NotaControl", "abrasf", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Paulista ", " Bela Vista,200", "01310100", "", "3550308", "SP"},
    {"TObjNFSeImport_Publica", "abrasf", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Paulista ", " Bela Vista,200", "01310100", "", "3550308", "SP"},
    {"TObjNFSeImport_DEISS", "abrasf", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Paulista ", " Bela Vista,200", "01310100", "", "3550308", "SP"},
    // Issued 20 to 22 with the taker's address; 23 with its address fields left empty.
    {"TObjNFSeImport_NFSeGiap", "nfsegiap", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Paulista, 200", "Bela Vista", "01310100", "São Paulo", "", "SP"},
    // Layout A: 123 with the taker's address, 131 of another file with its address elements empty.
    {"TObjNFSeImport_DSFNET", "dsf", "leiaute-a.xml", "leiaute-a-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua Barao de Jaguara, 42", "", "13015000", "Campinas", "6291", "", InscricaoDSF},
    // 1501 with the taker's address, 1509 of another file without it.
    {"TObjNFSEImport_Thema", "thema", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua Independencia, 900", "Centro", "93010000", "Sao Leopoldo", "4318705", "RS"},
};

TEST(ParticipanteDaCorridaNFSe, APartyNamedAgainWithoutAddressKeepsTheAddressAnEarlierNoteGave) {
  for (const TCasoPessoaNFSe& k : cCasos) {
    const std::string wCompleto = ArquivoNFSe(k.Pasta, k.Completo), wPobre = ArquivoNFSe(k.Pasta, k.Pobre);
    for (const std::vector<std::string>& wArquivos :
         {std::vector<std::string>{wCompleto, wPobre}, std::vector<std::string>{wPobre, wCompleto}}) {
      SCOPED_TRACE(std::string(k.Classe) + ": " + wArquivos[0] + " then " + wArquivos[1]);
      TLeituraNFSe r;
      LeNFSe(r, k.Classe, wArquivos, cCNPJEmpresaNFSe, [&k](TObjNFSeImport& o) {
        if (k.Ajusta) k.Ajusta(o);
      });
      EXPECT_TRUE(r.Incons.empty()) << r.Incons[0];
      const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(k.Chave);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->bdENDERECO, k.Endereco);
      EXPECT_EQ(p->bdBAIRRO, k.Bairro);
      EXPECT_EQ(p->bdCEP, k.CEP);
      EXPECT_EQ(p->bdNOMCID, k.Cidade);
      EXPECT_EQ(p->bdCODCID, k.CodCidade);
      EXPECT_EQ(p->bdUF, k.UF);
    }
  }
}

}  // namespace ParticipanteDaCorridaNFSeTest_
