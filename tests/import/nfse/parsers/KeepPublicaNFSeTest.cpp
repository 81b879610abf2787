// The Keep Informática layout (an "NFSE" element whose second note is another company's: the
// reading of the element stops there) and the Pública complement of the payment condition.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Publica.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace KeepPublicaNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

TEST(KeepNFSe, AnotherCompanysNoteEndsTheReadingOfItsElement) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_KeepInformatica", {ArquivoNFSe("keep", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Notas.Chave(0), "901-12345678000195-1.07");
  const TNF_SERV& n = r.Notas.Item(0);
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n.wDtEmissao, "20240315");
  EXPECT_EQ(n.wValorISSQN, C("2"));  // ISS 0: the withheld ISS
  EXPECT_EQ(n.wValorIRRF, C("1.5"));
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("não pertence a esta empresa!"), std::string::npos);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdCEP, "13480000");
  EXPECT_EQ(p->bdENDERECO, "Rua Tom, 5");
  EXPECT_TRUE(p->bdEHCLIENTE);
}

TEST(PublicaNFSe, TheInstallmentsConditionGivesThePaymentCondition) {
  const struct {
    const char* Xml;
    const char* Condicao;
  } wCasos[] = {{"<Nfse><InfNfse><Parcelas><Condicao>3</Condicao></Parcelas></InfNfse></Nfse>", "P"},
                {"<Nfse><InfNfse><Parcelas><Condicao>1</Condicao></Parcelas></InfNfse></Nfse>", "V"},
                {"<InfNfse><Parcelas><Condicao>3</Condicao></Parcelas></InfNfse>", "P"},
                {"<Nfse><InfNfse><Numero>1</Numero></InfNfse></Nfse>", "X"}};
  TObjNFSeImport_Publica p(nullptr);
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Xml);
    TXMLX_Doc d;
    d.LoadFromText(k.Xml);
    TListaNotasNFSe wNotas, wCanc;
    TListaPessoasNFSe wPessoas;
    TNF_SERV n;
    n.wCondicao = "X";
    p.pComplementaPublica(d.FNode, wNotas, n, wCanc, wPessoas);
    EXPECT_EQ(n.wCondicao, k.Condicao);
  }
}

// Registered by name, the Pública reader takes the provider's files and leaves the other Abrasf
// files to the Abrasf reader, which comes after it in the identification's rotation.
TEST(PublicaNFSe, RecognisedByTheProvidersDomainWithoutTakingAbrasfFiles) {
  const struct {
    const char* Pasta;
    const char* Arquivo;
    TNFSeProvedores Leiaute;
  } wCasos[] = {{"publica", "notas.xml", tnfse_Publica},
                {"abrasf", "emitida.xml", tnfse_Abrasf},
                {"abrasf", "tomada.xml", tnfse_Abrasf},
                {"abrasf", "compnfse-raiz.xml", tnfse_Abrasf}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Pasta) + "/" + k.Arquivo);
    TProcessaNFSe s;
    s.fProcessaNFSeIA(ArquivoNFSe(k.Pasta, k.Arquivo));
    EXPECT_EQ(NomeNFSeProvedor(s.FTipoLayout), NomeNFSeProvedor(k.Leiaute));
  }
  TComponent wDono(nullptr);
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport("tobjnfseimport_publica", &wDono));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->fCodIBGEISSLegalOK(4204202));
  EXPECT_FALSE(p->fCodIBGEISSLegalOK(4205407));

  // Its notes, read as Abrasf notes, with the installments' condition when the caller attaches it.
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Publica", {ArquivoNFSe("publica", "notas.xml")}, cCNPJEmpresaNFSe, [](TObjNFSeImport& q) {
    auto* u = dynamic_cast<TObjNFSeImport_Publica*>(&q);
    ASSERT_NE(u, nullptr);
    u->FOnComplementoNF = [u](TXMLX_Node* n, TListaNotasNFSe& a, TNF_SERV& b, TListaNotasNFSe& c, TListaPessoasNFSe& d) {
      u->pComplementaPublica(n, a, b, c, d);
    };
  });
  for (const std::string& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 2);
  EXPECT_EQ(r.Nota("7001").wCondicao, "P");
  EXPECT_EQ(r.Nota("7002").wCondicao, "V");
  EXPECT_EQ(r.Nota("7001").wVlrContabil, C("3000"));
  EXPECT_EQ(r.Nota("7001").wIdCliente, cCNPJOutroNFSe);
}

}  // namespace KeepPublicaNFSeTest_
