// The SIGISS Web parser: the pipe-separated declaration and the three XML exports, each file in its
// own form.

#include <gtest/gtest.h>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_SIGISSWEB.h"

namespace escrita::teste {
namespace {

const TNF_SERV& NotaChave(const TLeituraNFSe& r, const std::string& prChave) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Chave(i) == prChave) return r.Notas.Item(i);
  throw std::runtime_error("sem a chave " + prChave);
}

TEST(SigissWebNFSe, DeclaracaoTextoComAEmpresaDoSeuLado) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SIGISSWEB_GLC", {ArquivoNFSe("sigissweb", "declaracao.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FUFEmpresa = "SP"; });
  ASSERT_EQ(r.Notas.Count(), 4) << (r.Incons.empty() ? "" : r.Incons[0]);
  // Field 22 of fourteen places beginning "000": the CPF, a natural person; the note taken from it.
  const TNF_SERV& t = NotaChave(r, "52998224725_1001");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, "52998224725");
  EXPECT_EQ(t.wVlrContabil, Currency(1000));
  EXPECT_EQ(t.wBaseISSQN, Currency(800));
  EXPECT_EQ(t.wAliqISSQN, Currency(5));
  EXPECT_EQ(t.wValorISSQN, Currency(40));
  EXPECT_EQ(t.wVlrOutras, Currency(200));
  EXPECT_EQ(t.wReducISSQN, Currency(20));
  EXPECT_EQ(t.wSitDocumento, "N");
  EXPECT_EQ(t.wCFOP, "0.000-000");
  EXPECT_EQ(t.wCodCidNota, "0000");
  EXPECT_EQ(t.wUFNota, "SP");
  EXPECT_EQ(t.wChaveNFSe, "CHV1001");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdTIPOPESSOA, 1);
  EXPECT_EQ(p->bdCNPJCPF, "52998224725");
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  // Field 3 "1": provided, whoever field 22 is.
  const TNF_SERV& e = NotaChave(r, std::string(cCNPJEmpresaNFSe) + "_1002");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wIdCliente, "12345678000195");
  EXPECT_EQ(e.wVlrISSRet, Currency(25));
  EXPECT_TRUE(r.Pessoas.Busca("12345678000195")->bdEHCLIENTE);
  // A cancelled line keeps its amounts without zeroing.
  const TNF_SERV& c = NotaChave(r, "98765432000198_1003");
  EXPECT_EQ(c.wSitDocumento, "C");
  EXPECT_EQ(c.wDtAnulacao, "20240312");
  EXPECT_EQ(c.wSitucaoSped, "00");
  EXPECT_EQ(c.wVlrContabil, Currency(1000));
  // One number from two providers: two notes.
  EXPECT_EQ(NotaChave(r, "98765432000198_1001").wVlrContabil, Currency(200));
}

TEST(SigissWebNFSe, ArquivoTextoDeOutraEmpresaOuPorInscricao) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SIGISSWEB_GLC",
         {ArquivoNFSe("sigissweb", "outra-empresa.txt"), ArquivoNFSe("sigissweb", "por-inscricao.txt"),
          ArquivoNFSe("sigissweb", "lote.xml")});
  // The text files are not the company's (no registration set); the XML file is read on its own.
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Incons.size(), 2u);
  EXPECT_EQ(r.Incons[0], "O arquivo outra-empresa.txt não pertence a empresa selecionada!");
  TLeituraNFSe i;
  LeNFSe(i, "TObjNFSeImport_SIGISSWEB_GLC", {ArquivoNFSe("sigissweb", "por-inscricao.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_SIGISSWEB_GLC&>(p).InscricaoMunicipal = "12.345-6"; });
  ASSERT_EQ(i.Notas.Count(), 1);
  const TNF_SERV& n = i.Notas.Item(0);
  // Declared by registration, a taken note still has the company as taker and the party as provider.
  EXPECT_EQ(n.wTipoLancSP, "R");
  EXPECT_EQ(n.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wFornecedor, "12345678000195");
  EXPECT_EQ(n.wInscMunicipio, "IM 12.345-6");
}

TEST(SigissWebNFSe, LancamentosIguaisSaoDuasNotas) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SIGISSWEB_GLC", {ArquivoNFSe("sigissweb", "lancamentos.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Notas.Item(0);
  const TNF_SERV& b = r.Notas.Item(1);
  for (const TNF_SERV* n : {&a, &b}) {
    EXPECT_EQ(n->wTipoLancSP, "R");
    EXPECT_EQ(n->wIdCliente, cCNPJEmpresaNFSe);
    EXPECT_EQ(n->wFornecedor, "98765432000198");
    EXPECT_EQ(n->wVlrContabil, Currency(1500));
    EXPECT_EQ(n->wBaseISSQN, Currency(1200));
    EXPECT_EQ(n->wValorISSQN, Currency(36));
    EXPECT_EQ(n->wVlrOutras, Currency(300));
    EXPECT_EQ(n->wDtEmissao, "20240305");
  }
  // "RETENCAO" beginning with "F" in either case withholds, "Não" does not.
  EXPECT_NE(a.wVlrISSRet.IsZero(), b.wVlrISSRet.IsZero());
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("98765432000198");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdCEP, "18035-000");
  EXPECT_EQ(p->bdNOMCID, "Sorocaba");
  EXPECT_TRUE(p->bdEHFORNECEDOR);
}

// The declaration as the city publishes it: one DECLARANTE above its entries, the side by "T" or "P".
TEST(SigissWebNFSe, DeclaranteAcimaDosLancamentos) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SIGISSWEB_GLC", {ArquivoNFSe("sigissweb", "declaracao-publica.xml")});
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& t = r.Nota("410");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, "98765432000198");
  EXPECT_EQ(t.wVlrContabil, Currency::Parse("10228.96"));
  EXPECT_EQ(t.wValorISSQN, Currency::Parse("204.58"));
  EXPECT_EQ(t.wVlrISSRet, Currency::Parse("204.58"));
  const TNF_SERV& p = r.Nota("411");
  EXPECT_EQ(p.wTipoLancSP, "E");
  EXPECT_EQ(p.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(p.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(p.wVlrContabil, Currency(1000));
  EXPECT_TRUE(p.wVlrISSRet.IsZero());
}

TEST(SigissWebNFSe, NotaFiscalEFormaPlana) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SIGISSWEB_GLC", {ArquivoNFSe("sigissweb", "notas.xml"), ArquivoNFSe("sigissweb", "lote.xml")});
  // 8802's ISS is not a number: that note is refused, the others are read.
  ASSERT_EQ(r.Notas.Count(), 2);
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("valor_iss: dez reais"), std::string::npos) << r.Incons[0];
  const TNF_SERV& n = r.Nota("8801");
  EXPECT_EQ(n.wVlrContabil, Currency(1234.56));
  EXPECT_EQ(n.wBaseISSQN, Currency(1234.56));
  EXPECT_EQ(n.wValorISSQN, Currency(24.69));
  EXPECT_EQ(n.wVlrISSRet, Currency(24.69));  // no "ISS_retido": withheld
  EXPECT_EQ(n.wValorIRRF, Currency(18.52));
  EXPECT_EQ(n.wCondicao, "P");
  EXPECT_EQ(n.wDtEmissao, "20240312");
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wIdCliente, "12345678000195");
  EXPECT_EQ(n.wUFNota, "SP");
  const TNF_SERV& l = r.Nota("45");
  EXPECT_EQ(l.wTipoLancSP, "R");
  EXPECT_EQ(l.wSitTrib, "C");
  EXPECT_EQ(l.wSitucaoSped, "02");
  EXPECT_TRUE(l.wVlrISSRet.IsZero());  // "ISS_retido" N
  EXPECT_EQ(r.Pessoas.Busca("98765432000198")->bdCEP, "01310-100");
}

// The written forms of the two XML shapes through the field unit: the notes' "10.50" is 10,50 (its
// point is no thousands mark; it read 1050 before).
TEST(SigissWebNFSe, LeitoresDeValor) {
  const TFormaNumero& wNotas = TObjNFSeImport_SIGISSWEB_GLC::cNumeroNotas;
  const TFormaNumero& wLancamento = TObjNFSeImport_SIGISSWEB_GLC::cNumeroLancamento;
  const struct {
    const char* Texto;
    double Curr, CurrL;
  } c[] = {{"", 0, 0},           {"R$ 1.234,56", 1234.56, -1}, {"1.234,56", 1234.56, 1234.56},
           {"10.50", 10.5, 10.5}, {"10,5", 10.5, 10.5},         {"7", 7, 7}};
  for (const auto& x : c) {
    SCOPED_TRACE(x.Texto);
    EXPECT_EQ(LeValorCampo("valor", x.Texto, wNotas), Currency(x.Curr));
    if (x.CurrL >= 0) {
      EXPECT_EQ(LeValorCampo("valor", x.Texto, wLancamento), Currency(x.CurrL));
    }
  }
  EXPECT_THROW(LeValorCampo("valor", "R$ 10,00", wLancamento), ECampoNFSe);
  EXPECT_THROW(LeValorCampo("valor", "abc", wNotas), ECampoNFSe);
}

}  // namespace
}  // namespace escrita::teste
