// A party named by two notes of one run, one giving its address and a later one (another file of the
// run) naming it without: the parser keeps one record of the party in the run's list, and that record
// keeps the address the fuller note gave, in either order of the files. Each layout with its own
// fixture and a second note of the same provider and taker that leaves the address out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraDireta.h"
#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_ISISSCosmopolisGenerativa.h"
#include "import/nfse/parsers/uObjNFSeImport_NFSeBrasilFloripaXMLX.h"
#include "import/nfse/parsers/uObjNFSeImport_PontaGrossaVitoria.h"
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
  TObjNFSeImport* (*Cria)(TComponent*) = nullptr;  // a reader the host constructs itself
};

template <class T>
TObjNFSeImport* CriaLeitor(TComponent* prDono) {
  return new T(prDono);
}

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
    // 10 with its taker's address and contact, 19 of another file without either.
    {"TObjNFSEImport_NFSeBrasil", "nfsebrasil", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Paulista,200", "Bela Vista", "01310-100", "", "3550308", "SP"},
    // 77 with its taker's street, district and CEP, 78 of another file naming its city alone.
    {"TObjNFSeImport_SIGP", "sigp", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe, "Rua XV, 100",
     "Centro", "80000000", "Curitiba", "", "PR"},
    // 55 with its taker's address, 58 of another file without it.
    {"TObjNFSeImport_Prescon", "prescon", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Av. Norte, 1", "Cambuí", "13025000", "Campinas", "", "SP"},
    // 1 with its taker's street, city and CEP, 9 of another file without them.
    {"TObjNFSeImport_QualitySistemas", "qualitysistemas", "emitida.xml", "emitida-tomador-sem-endereco.xml",
     cCNPJOutroNFSe, "Rua Q", "", "90000000", "Porto Alegre", "", ""},
    // Taken 7 with its provider's street and state, 17 of another file without them.
    {"TObjNFSEImport_ISS_eNOTA", "iss_enota", "notas.xml", "notas-prestador-sem-endereco.xml", "12.345.678/0001-95",
     "Rua A, 5", "", "", "", "", "SC"},
    // 501 with its taker's address group and e-mail, 509 of another file whose group names the city alone.
    {"TObjNFSEImport_Blumenau", "blumenau", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "R XV DE NOVEMBRO 42", "CENTRO", "89010000", "", "4202404", "SC"},
    // 510 of another file naming the taker with an empty address group: its city comes as code "0"
    // (none), which must not take the place of the code the first note gave.
    {"TObjNFSEImport_Blumenau", "blumenau", "notas.xml", "notas-tomador-sem-cidade.xml", cCNPJOutroNFSe,
     "R XV DE NOVEMBRO 42", "CENTRO", "89010000", "", "4202404", "SC"},
    // 101 with its taker's street, city and CEP, 109 of another file with its state alone.
    {"TObjNFSEImport_SMART4SIS", "smart4sis", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua das Flores, 10", "", "89201000", "Joinville", "", "SC"},
    // 21 with its taker's address group, 29 of another file without it.
    {"TObjNFSEImport_TRIBUTOSMUNICIPAIS", "tributosmunicipais", "notas.xml", "notas-tomador-sem-endereco.xml",
     cCNPJOutroNFSe, "Rua B, 7", "", "", "Joinville", "", "SC"},
    // 31 with its taker's address (32 and 33 of its file without), 39 of another file without.
    {"TObjNFSeImport_Jales", "jales", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe, "Rua Sete, 70",
     "Centro", "15700000", "Jales", "", "SP"},
    // 31 with its taker's address group, 39 of another file with the group empty.
    {"TObjNFSEImport_ISS_EL", "issel", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe, "Rua C, 3", "",
     "", "Vila Velha", "", "ES"},
    // 41 with its taker's address group, 49 of another file with the group empty.
    {"TObjNFSEImport_METROPOLISWEB", "metropolis", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua D, 9", "", "", "", "", "SP"},
    // 111 with its taker's address group, 119 of another file without it.
    {"TObjNFSEImport_BelemPA", "belem", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe, "Rua G", "",
     "", "Belem", "1501402", "PA"},
    // 30 with its taker's address and contact, 39 of another file without them.
    {"TObjNFSeImport_ARISS", "ariss", "emitida.xml", "emitida-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Paulista, 200", "Bela Vista", "01310100", "São Paulo", "", "SP"},
    // 4001 with its taker's address group, 4009 of another file without it.
    {"TObjNFSeImport_SimpleSystem", "simplesystem", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua Dez, 5", "Cambuí", "13025000", "Campinas", "", "SP"},
    // Readers the host constructs: 501 with its taker's address and contact, 509 with the address group
    // empty and no contact.
    {"TObjNFSEImport_PontaGrossaPR", "pontagrossa", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua Balduíno,45", "Centro", "84010000", "", "", "PR", nullptr, CriaLeitor<TObjNFSEImport_PontaGrossaPR>},
    // 10 with its taker's address and contact, 19 with the address group empty and no contact.
    {"TObjNFSEImport_NFSeBrasil_XMLX", "nfsebrasil_xmlx", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Paulista,200", "Bela Vista", "01310-100", "", "3550308", "SP", nullptr,
     CriaLeitor<TObjNFSEImport_NFSeBrasil_XMLX>},
    // 801 with its taker's address, 809 of another file without it.
    {"TObjNFSEImport_Cosmopolis", "cosmopolis", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua Sete,77", "Centro", "13150000", "Cosmópolis", "", "SP", nullptr, CriaLeitor<TObjNFSEImport_Cosmopolis>},
    // Florianópolis: 500 with its taker's address, municipality, CEP and contact, 509 of another file
    // without them; by the layout's parser and by the reader the host constructs.
    {"TObjNFSeImport_ISSFloripa", "florianopolis", "ns.xml", "ns-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Rua Felipe", "Centro", "88010000", "", "4205407", "SC"},
    {"TObjNFSEImport_Floripa_XMLX", "florianopolis_xmlx", "estruturada.xml", "estruturada-tomador-sem-endereco.xml",
     cCNPJOutroNFSe, "Rua Felipe Schmidt", "Centro", "88010000", "", "4205407", "SC", nullptr,
     CriaLeitor<TObjNFSEImport_Floripa_XMLX>},
    // NotaControl's own export: 501 with its customer's address, 509 of another file without it.
    {"TObjNFSeImport_NotaControl", "notacontrol", "notas.xml", "notas-tomador-sem-endereco.xml", cCNPJOutroNFSe,
     "Avenida Brasil,200", "Centro", "13201000", "Jundiaí", "", "SP"},
    // The city's export: issued 50 with its taker's address columns, 59 of another file with them empty.
    {"TObjNFSEImport_JaraguaDoSul", "jaraguadosul", "emitida.csv", "emitida-tomador-sem-endereco.csv", cCNPJOutroNFSe,
     "Rua das Flores, 200", "Centro", "89251000", "São Paulo", "3550308", "SP"},
    // Fixed-width records: 101 with its taker's address fields, 109 of another file with them blank.
    {"TObjNFSEImport_TIPLAN", "tiplan", "emitida.txt", "emitida-tomador-sem-endereco.txt", cCNPJOutroNFSe,
     "AV ATLANTICA, 1500", "COPACABANA", "22021000", "RIO DE JANEIRO", "", "RJ"},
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
      TLeituraHost h;
      TComponent wDono(nullptr);
      if (k.Cria) {
        h.Le(*k.Cria(&wDono), wArquivos);
        ASSERT_TRUE(h.Valido);
      } else {
        LeNFSe(r, k.Classe, wArquivos, cCNPJEmpresaNFSe, [&k](TObjNFSeImport& o) {
          if (k.Ajusta) k.Ajusta(o);
        });
        EXPECT_TRUE(r.Incons.empty()) << r.Incons[0];
      }
      const TCLIENTES_FORNECEDORES* p = (k.Cria ? h.Pessoas : r.Pessoas).Busca(k.Chave);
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
