// The GeisWeb parser: amounts with a decimal comma, the ISS taken from the withheld amount, the
// note element's case, and the markers it shares with other providers.

#include <gtest/gtest.h>

#include <memory>

#include "NFSeLeituraTeste.h"

namespace escrita::teste {
namespace GeisWebNFSeTest_ {

constexpr const char* cGeisWeb = "TObjNFSeImport_GeisWeb";

TEST(GeisWebNFSe, ValoresComVirgulaEElementoComCaixa) {
  TLeituraNFSe r;
  LeNFSe(r, cGeisWeb, {ArquivoNFSe("geisweb", "notas.xml")});
  // "NFSE" is not a note of this layout.
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& e = r.Nota("100");
  EXPECT_EQ(e.wVlrContabil, Currency(1234.56));
  EXPECT_EQ(e.wBaseISSQN, Currency(1234.56));
  EXPECT_EQ(e.wValorISSQN, Currency(24.69));
  EXPECT_EQ(e.wAliqISSQN, Currency(2));
  EXPECT_EQ(e.wDtEmissao, "20240305");  // the date of a date-time
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wCodAtvUnico, "14.01");
  EXPECT_EQ(e.wVlrPISRet, Currency(6.5));
  EXPECT_EQ(e.wValorIRRF, Currency(15));
  EXPECT_EQ(e.wNomeCidNota, "Sorocaba");
  // ISS 0: the withheld amount.
  EXPECT_EQ(r.Nota("101").wValorISSQN, Currency(10));
  EXPECT_EQ(r.Nota("101").wVlrISSRet, Currency(10));
  // A decimal point alone reads as the decimal mark: "10.50" is 10,50 (it read 1050).
  EXPECT_EQ(r.Nota("103").wVlrContabil, Currency(10.5));
  EXPECT_EQ(r.Nota("103").wFornecedor, "45997418000153");
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bdENDERECO, "Av B, 200");
  EXPECT_EQ(c->bdCEP, "18110000");
  EXPECT_EQ(c->bdEMAIL, "t@ex.com.br");
  EXPECT_EQ(r.Pessoas.Busca("45997418000153")->bdNOME, "FORNECEDOR GEIS ME");

  TLeituraNFSe o;
  LeNFSe(o, cGeisWeb, {ArquivoNFSe("geisweb", "notas.xml")}, "99888777000166");
  EXPECT_EQ(o.Notas.Count(), 0);
  EXPECT_FALSE(o.Incons.empty());
}

TEST(GeisWebNFSe, ReconhecimentoSemOutrosProvedores) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cGeisWeb, nullptr));
  ASSERT_NE(p, nullptr);
  const std::string t = "<codigotributacaomunicipio/><discriminacao/><municipioprestacaoservico/><orgaogerador/>";
  EXPECT_TRUE(p->fReconheceArquivo(t));
  EXPECT_FALSE(p->fReconheceArquivo("<x xmlns=\"http://www.ginfes.com.br/servico\"/>" + t));
  EXPECT_FALSE(p->fReconheceArquivo("<x xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd\"/>" + t));
  EXPECT_FALSE(p->fReconheceArquivo("<discriminacao/><municipioprestacaoservico/><orgaogerador/>"));
}

}  // namespace GeisWebNFSeTest_
}  // namespace escrita::teste
