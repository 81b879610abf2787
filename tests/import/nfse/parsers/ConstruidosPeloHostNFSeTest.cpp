// The parser contract over the readers a host constructs (none is found by name): every note read
// from their files names the company on its own side, as the NFS-e writer takes a note as issued
// when the company stands in wFornecedor and as taken when it stands in wIdCliente (and skips it
// otherwise); the other side is another party, filed as a person unless it is the participant of
// diverse clients; the kind agrees with the side.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NFSeLeituraDireta.h"
#include "import/nfse/parsers/uObjNFSeImport_ISISSCosmopolisGenerativa.h"
#include "import/nfse/parsers/uObjNFSeImport_NFSeBrasilFloripaXMLX.h"
#include "import/nfse/parsers/uObjNFSeImport_PontaGrossaVitoria.h"
#include "import/nfse/parsers/uObjNFSeImport_Tinus.h"

using namespace escrita;
using namespace escrita::teste;

namespace ConstruidosPeloHostNFSeTest_ {

constexpr const char* cDiversos = "99999999999999";

struct TCasoHost {
  const char* Nome;
  std::function<TObjNFSeImport*(TComponent*)> Cria;
  const char* Pasta;
  const char* Arquivo;
};

template <class T>
std::function<TObjNFSeImport*(TComponent*)> Fabrica() {
  return [](TComponent* d) { return new T(d); };
}

TEST(NFSeContratoHost, EveryNoteNamesTheCompanyOnItsSideAndTheOtherPartyAsAPerson) {
  const TCasoHost cCasos[] = {
      {"NFS-e Brasil", Fabrica<TObjNFSEImport_NFSeBrasil_XMLX>(), "nfsebrasil_xmlx", "notas.xml"},
      {"Florianópolis", Fabrica<TObjNFSEImport_Floripa_XMLX>(), "florianopolis_xmlx", "estruturada.xml"},
      {"Florianópolis sem prefixo", Fabrica<TObjNFSEImport_Floripa_XMLX>(), "florianopolis_xmlx", "sem-prefixo.xml"},
      {"Florianópolis plano", Fabrica<TObjNFSEImport_Floripa_XMLX>(), "florianopolis_xmlx", "plano.xml"},
      {"ISISS", Fabrica<TObjNFSEImport_ISISS>(), "isiss", "notas.txt"},
      {"Cosmópolis", Fabrica<TObjNFSEImport_Cosmopolis>(), "cosmopolis", "notas.xml"},
      {"Generativa", Fabrica<TObjNFSEImport_Generativa>(), "generativa", "notas.txt"},
      {"Tinus",
       [](TComponent* d) {
         auto* p = new TObjNFSETinus(d);
         p->SetFormatoImp(tfTXT);
         return p;
       },
       "tinus", "notas.txt"},
      {"Ponta Grossa", Fabrica<TObjNFSEImport_PontaGrossaPR>(), "pontagrossa", "notas.xml"},
      {"Vitória", Fabrica<TObjNFSEImport_VitoriaES>(), "vitoria", "notas.txt"},
  };
  for (const TCasoHost& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    TComponent d(nullptr);
    TObjNFSeImport* p = c.Cria(&d);
    p->FCliDiversosCNPJ = cDiversos;
    p->FCliDiversosUF = "SP";
    TLeituraHost r;
    r.Le(*p, {ArquivoNFSe(c.Pasta, c.Arquivo)});
    ASSERT_TRUE(r.Valido);
    ASSERT_GT(r.Notas.Count(), 0);
    for (int i = 0; i < r.Notas.Count(); ++i) {
      const TNF_SERV& n = r.Notas.Item(i);
      SCOPED_TRACE("nota " + n.wNrDocInicial);
      // A note the reader left without its side (Ponta Grossa's cancellation without confirmation)
      // is skipped by the writer: no side at all, not a wrong one.
      if (n.wTipoLancSP.empty() && n.wFornecedor.empty() && n.wIdCliente.empty()) continue;
      const bool wEmitida = SoNumeros(n.wFornecedor) == cCNPJEmpresaNFSe;
      const bool wTomada = SoNumeros(n.wIdCliente) == cCNPJEmpresaNFSe;
      ASSERT_NE(wEmitida, wTomada) << n.wFornecedor << " / " << n.wIdCliente;
      EXPECT_EQ(n.wTipoLancSP, wEmitida ? "E" : "R");
      const std::string wOutro = wEmitida ? n.wIdCliente : n.wFornecedor;
      EXPECT_FALSE(Trim(wOutro).empty());
      if (wOutro == cDiversos) continue;
      const TCLIENTES_FORNECEDORES* o = r.Pessoas.Busca(Trim(wOutro));
      ASSERT_TRUE(o) << wOutro;
      EXPECT_TRUE(wEmitida ? o->bdEHCLIENTE : o->bdEHFORNECEDOR) << wOutro;
      EXPECT_NE(SoNumeros(o->bdCNPJCPF), cCNPJEmpresaNFSe);
    }
  }
}

}  // namespace ConstruidosPeloHostNFSeTest_
