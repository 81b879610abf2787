// The Conam parser: text records "20" and "30" and the XML export; which files are the company's,
// both sides of each note, and the keys of notes of the same number from two providers.

#include <gtest/gtest.h>

#include <memory>

#include "NFSeLeituraTeste.h"

namespace escrita::teste {
namespace ConamNFSeTest_ {

constexpr const char* cConam = "TObjNFSEImport_Conam";

TEST(ConamNFSe, TextoEmitidasComRetencoes) {
  TLeituraNFSe r;
  LeNFSe(r, cConam, {ArquivoNFSe("conam", "emitidas.txt")});
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& e = r.Nota("10");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);  // the provider's side is filled too
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wDtEmissao, "20240305");
  EXPECT_EQ(e.wVlrContabil, Currency(1000));
  EXPECT_EQ(e.wAliqISSQN, Currency(2));
  EXPECT_EQ(e.wValorISSQN, Currency(20));
  EXPECT_EQ(e.wSitucaoSped, "00");
  // Two "PIS" keep the second; the "PIS" before any "20" and an unknown tax change nothing.
  EXPECT_EQ(e.wVlrPISRet, Currency(7));
  EXPECT_EQ(e.wValorIRRF, Currency(15));
  // Field 25 other than "1": cancelled in the books.
  EXPECT_EQ(r.Nota("11").wSitucaoSped, "02");
  EXPECT_EQ(r.Nota("11").wVlrCofinsRet, Currency(15));
  // A foreign taker without document: keyed by its name.
  const TNF_SERV& x = r.Nota("12");
  EXPECT_EQ(x.wIdCliente, "FOREIGN CLIENT CORPO");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("FOREIGN CLIENT CORPO");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->bdUF, "EX");
  EXPECT_TRUE(f->bdEHCLIENTE);
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bdENDERECO, "Av Tomador,200");
  EXPECT_EQ(c->bdIE, "ISENTO");
  EXPECT_EQ(r.Pessoas.Count(), 2);

  // Zeroing: the cancelled note stays zeroed after its "30".
  TLeituraNFSe z;
  LeNFSe(z, cConam, {ArquivoNFSe("conam", "emitidas.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  EXPECT_TRUE(z.Nota("11").wVlrContabil.IsZero());
  EXPECT_TRUE(z.Nota("11").wVlrCofinsRet.IsZero());
  EXPECT_EQ(z.Nota("10").wVlrPISRet, Currency(7));
}

TEST(ConamNFSe, TextoTomadasDeDoisPrestadoresEValorInvalido) {
  // Valid by the first "20", whose taker is the company.
  TLeituraNFSe r;
  LeNFSe(r, cConam, {ArquivoNFSe("conam", "tomadas.txt")});
  ASSERT_EQ(r.Notas.Count(), 2) << (r.Incons.empty() ? "" : r.Incons[0]);
  for (int i = 0; i < r.Notas.Count(); ++i) {
    const TNF_SERV& n = r.Notas.Item(i);
    EXPECT_EQ(n.wNrDocInicial, "10");
    EXPECT_EQ(n.wTipoLancSP, "R");
    EXPECT_EQ(n.wIdCliente, cCNPJEmpresaNFSe);
    EXPECT_EQ(n.wVlrContabil, n.wFornecedor == cCNPJOutroNFSe ? Currency(300) : Currency(400));
  }
  EXPECT_TRUE(r.Pessoas.Busca("45997418000153")->bdEHFORNECEDOR);
  // The record whose amount does not convert is refused alone.
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("nota 13"), std::string::npos) << r.Incons[0];

  TLeituraNFSe o;
  LeNFSe(o, cConam, {ArquivoNFSe("conam", "outra_empresa.txt"), ArquivoNFSe("conam", "emitidas.txt")});
  EXPECT_EQ(o.Notas.Count(), 3);  // the foreign file leaves, the other is read
  ASSERT_FALSE(o.Incons.empty());
  EXPECT_NE(o.Incons[0].find("outra_empresa.txt' não pertence a esta empresa"), std::string::npos) << o.Incons[0];
}

// A record "20" refused (a negative amount) takes its records "30" with it: they never reach the note
// read before it. Amounts with the thousands point read; the description is the service's (field
// 47), not the deductions' (field 50).
TEST(ConamNFSe, RegistroRecusadoNaoPassaSeusRegistros30ANotaAnterior) {
  TLeituraNFSe r;
  LeNFSe(r, cConam, {ArquivoNFSe("conam", "recusada.txt")});
  ASSERT_EQ(r.Notas.Count(), 2) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& a = r.Nota("40");
  EXPECT_EQ(a.wVlrContabil, Currency::Parse("10228.96"));
  EXPECT_EQ(a.wBaseISSQN, Currency::Parse("10228.96"));
  EXPECT_EQ(a.wAliqISSQN, Currency(2));
  EXPECT_EQ(a.wValorISSQN, Currency::Parse("204.58"));
  EXPECT_EQ(a.wVlrISSRet, Currency::Parse("204.58"));
  EXPECT_EQ(a.wValorIRRF, Currency::Parse("153.43"));
  EXPECT_TRUE(a.wVlrPISRet.IsZero());
  EXPECT_EQ(a.wDescServico, "Consultoria tributaria");
  const TNF_SERV& c = r.Nota("42");
  EXPECT_EQ(c.wVlrContabil, Currency(1500));
  EXPECT_TRUE(c.wValorIRRF.IsZero());
  EXPECT_TRUE(c.wVlrPISRet.IsZero());
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("Valor negativo no campo valor da nota: -150,00 - linha 4 (nota 41)"), std::string::npos)
      << r.Incons[0];
}

TEST(ConamNFSe, XMLSituacoesCidadeERetencoes) {
  TLeituraNFSe r;
  LeNFSe(r, cConam, {ArquivoNFSe("conam", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& e = r.Nota("301");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wVlrContabil, Currency(1500));
  EXPECT_EQ(e.wVlrPISRet, Currency(9.75));
  EXPECT_EQ(e.wVlrCSLLRet, Currency(15));
  EXPECT_EQ(e.wCodServ, "17.01");
  EXPECT_EQ(e.wNomeCidNota, "Campinas");
  EXPECT_EQ(e.wSitucaoSped, "00");
  EXPECT_EQ(e.wTipoNFGISS, "1");
  // "SitNf" 2: cancelled with its date.
  const TNF_SERV& k = r.Nota("302");
  EXPECT_EQ(k.wSitTrib, "C");
  EXPECT_EQ(k.wDtAnulacao, "20240310");
  EXPECT_EQ(k.wTipoNFGISS, "2");
  EXPECT_EQ(k.wSitucaoSped, "02");
  EXPECT_EQ(k.wCodServ, "7.02");
  // "SitNf" 3: "02" with the normal kind; no "MunLocPre": the provider's city.
  const TNF_SERV& t = r.Nota("303");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, "45997418000153");
  EXPECT_EQ(t.wSitucaoSped, "02");
  EXPECT_EQ(t.wTipoNFGISS, "1");
  EXPECT_EQ(t.wNomeCidNota, "Jundiai");
  EXPECT_EQ(t.wUFNota, "SP");
  EXPECT_TRUE(r.Pessoas.Busca("45997418000153")->bdEHFORNECEDOR);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdENDERECO, "Av Paulista,1000");
}

TEST(ConamNFSe, Reconhecimento) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cConam, nullptr));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->fReconheceArquivo("<dteminf/><cpfcnpjpre/><razsocpre/><codvernf/><discrsrv/>"));
  EXPECT_FALSE(p->fReconheceArquivo("<dteminf/><cpfcnpjpre/><razsocpre/><codvernf/>"));
}

}  // namespace ConamNFSeTest_
}  // namespace escrita::teste
