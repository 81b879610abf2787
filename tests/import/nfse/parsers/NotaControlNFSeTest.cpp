// The NotaControl parser: "NOTA_FISCAL" notes by activity, the Abrasf fallback, the report of
// services taken; and its twin ISSNet, which only recognises.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "support/PastaTemporaria.h"
#include "import/nfse/parsers/uObjNFSeImport_NotaControl.h"

namespace escrita::teste {
namespace {

const TNF_SERV& NotaDaChave(const TLeituraNFSe& r, const std::string& prChave) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Chave(i) == prChave) return r.Notas.Item(i);
  throw std::runtime_error("sem a chave " + prChave);
}

TEST(NotaControlNFSe, UmRegistroPorAtividadeComAsRetencoesNoPrimeiro) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_NotaControl", {ArquivoNFSe("notacontrol", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& a = NotaDaChave(r, "501-1401");
  const TNF_SERV& b = NotaDaChave(r, "501-702");
  EXPECT_EQ(a.wCodAtvSer, "14.01");
  EXPECT_EQ(a.wCodAtvUnico, "14.01");
  EXPECT_EQ(b.wCodAtvSer, "7.02");
  EXPECT_EQ(b.wCodAtvUnico, "07.02");
  // The note's federal withholdings once, on its first record.
  EXPECT_EQ(a.wValorIRRF, Currency(15));
  EXPECT_EQ(a.wVlrCofinsRet, Currency(30));
  EXPECT_EQ(a.wVlrINSS, Currency(11));
  EXPECT_EQ(a.wVlrCSLLRet, Currency(10));
  EXPECT_EQ(a.wVlrPISRet, Currency(6.5));
  for (Currency v : {b.wValorIRRF, b.wVlrCofinsRet, b.wVlrINSS, b.wVlrCSLLRet, b.wVlrPISRet}) EXPECT_TRUE(v.IsZero());
  // "ISSQNSemRetencao" 0: the whole ISS is withheld.
  EXPECT_EQ(a.wValorISSQN, Currency(12));
  EXPECT_EQ(a.wVlrISSRet, Currency(12));
  EXPECT_EQ(b.wValorISSQN, Currency(20));
  EXPECT_EQ(b.wVlrISSRet, Currency(20));
  EXPECT_EQ(a.wIdCliente, "12345678000195");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wDtEmissao, "20240315");
  EXPECT_EQ(a.wTipoNFGISS, "1");
  // Two items of one activity: one record, sums, the last rate, ISS on the summed base; not withheld.
  const TNF_SERV& c = NotaDaChave(r, "502-1401");
  EXPECT_EQ(c.wVlrContabil, Currency(150));
  EXPECT_EQ(c.wBaseISSQN, Currency(150));
  EXPECT_EQ(c.wAliqISSQN, Currency(3));
  EXPECT_EQ(c.wValorISSQN, Currency(4.5));
  EXPECT_TRUE(c.wVlrISSRet.IsZero());
  // The persons: a company and a person, each the client of its note.
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("12345678000195");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_EQ(p->bdTIPOPESSOA, 0);
  EXPECT_EQ(p->bdIM, "4455");
  EXPECT_EQ(p->bdIE, "111222333444");
  EXPECT_EQ(p->bdENDERECO, "Avenida Brasil,200");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_EQ(f->bdIE, "ISENTO");
}

// The ISS of a note is its base at the rate in cents, a half cent away from zero: note 502's items
// summed to 21.000,50 at 5 % give 1.050,025, kept as 1.050,03 (not 1.050,025 for a later rounding
// to take down).
TEST(NotaControlNFSe, OIssDaBaseEAliquotaArredondaOMeioCentavoParaCima) {
  std::ifstream f(ArquivoNFSe("notacontrol", "notas.xml"), std::ios::binary);
  std::string x((std::istreambuf_iterator<char>(f)), {});
  size_t i = x.find("<NumeroNota>502</NumeroNota>");
  ASSERT_NE(i, std::string::npos);
  for (const auto& [wDe, wPara] : std::vector<std::pair<std::string, std::string>>{
           {"<ValorTotal>100.00</ValorTotal>", "<ValorTotal>20950.50</ValorTotal>"},
           {"<BaseCalculo>100.00</BaseCalculo>", "<BaseCalculo>20950.50</BaseCalculo>"},
           {"<Aliquota>3.00</Aliquota>", "<Aliquota>5.00</Aliquota>"}}) {
    const size_t k = x.find(wDe, i);
    ASSERT_NE(k, std::string::npos) << wDe;
    x.replace(k, wDe.size(), wPara);
  }
  const std::string a = (PastaDoProcesso() / "notacontrol-meio-centavo.xml").string();
  std::ofstream(a, std::ios::binary) << x;
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_NotaControl", {a});
  const TNF_SERV& c = NotaDaChave(r, "502-1401");
  EXPECT_EQ(c.wBaseISSQN, Currency::FromRaw(210005000));
  EXPECT_EQ(c.wValorISSQN.ToFixed(4, '.'), "1050.0300");
}

TEST(NotaControlNFSe, NotaRepetidaEmOutroArquivoDeixaMensagemENaoRegistro) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_NotaControl",
         {ArquivoNFSe("notacontrol", "notas.xml"), ArquivoNFSe("notacontrol", "repetida.xml")});
  EXPECT_EQ(r.Notas.Count(), 3);
  EXPECT_EQ(NotaDaChave(r, "501-1401").wVlrContabil, Currency(600));
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_EQ(r.Incons[0], "Arquivo repetida.xml - Nota de número 501 está duplicada no(s) arquivo(s)!");
}

TEST(NotaControlNFSe, DocumentoDoTimbre) {
  EXPECT_EQ(TAjustesNotaControl::GetCPFCNPJ("Rua X, 1 - CPF/CNPJ: 12.345.678/0001-90"), "12345678000190");
  EXPECT_EQ(TAjustesNotaControl::GetCPFCNPJ("CPF/CNPJ 529.982.247-25"), "52998224725");
  EXPECT_EQ(TAjustesNotaControl::GetCPFCNPJ("sem documento"), "");
}

TEST(NotaControlNFSe, SemNotaFiscalLeAsNotasAbrasf) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_NotaControl", {ArquivoNFSe("abrasf", "emitida.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_NotaControl&>(p).SetTagAtividade("1"); });
  ASSERT_EQ(r.Notas.Count(), 3);
  EXPECT_EQ(r.Nota("101").wCodAtvSer, "14.01");
  EXPECT_EQ(r.Nota("101").wIdCliente, "12345678000195");
}

// A taken note's provider comes from the issuer's letterhead, not from the customer block (which
// is the company itself).
TEST(NotaControlNFSe, PrestadorDaNotaTomadaPeloTimbre) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_NotaControl", {ArquivoNFSe("notacontrol", "tomada-timbre.xml")});
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Notas.Item(0).wTipoLancSP, "R");
  EXPECT_EQ(r.Notas.Item(0).wFornecedor, "98765432000198");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("98765432000198");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdNOME, "Fornecedor Timbre Ltda");
  EXPECT_EQ(p->bdENDERECO, "Rua do Fornecedor, 77");
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);
}

TEST(NotaControlNFSe, RelatorioDeServicosTomados) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_NotaControl", {ArquivoNFSe("notacontrol", "relatorio.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.SetFormatoImp(tfTXT); });
  // The header lines give no note; the line whose value is not written with a decimal comma is refused.
  ASSERT_EQ(r.Notas.Count(), 3);
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("Valor não numérico no campo valor: 1.000,00"), std::string::npos) << r.Incons[0];
  EXPECT_NE(r.Incons[0].find("linha 6 (nota 125)"), std::string::npos) << r.Incons[0];
  const TNF_SERV& n = NotaDaChave(r, "12.345.678/0001-90_123");
  EXPECT_EQ(n.wVlrContabil, Currency(1000));
  EXPECT_EQ(n.wBaseISSQN, Currency(800));
  EXPECT_EQ(n.wAliqISSQN, Currency(5));
  EXPECT_EQ(n.wValorISSQN, Currency(40));
  EXPECT_EQ(n.wVlrISSRet, Currency(40));
  EXPECT_EQ(n.wVlrOutras, Currency(200));
  EXPECT_EQ(n.wReducISSQN, Currency(20));
  EXPECT_EQ(n.wDtEmissao, "20240315");
  EXPECT_EQ(n.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wFornecedor, "12.345.678/0001-90");
  EXPECT_EQ(n.wCodAtv, "14.01 ");
  // Field 9 empty: the rate is the next number, withheld only after "Sim".
  const TNF_SERV& m = NotaDaChave(r, "529.982.247-25_124");
  EXPECT_EQ(m.wVlrContabil, Currency(300.5));
  EXPECT_EQ(m.wAliqISSQN, Currency(2));
  EXPECT_TRUE(m.wVlrISSRet.IsZero());
  EXPECT_TRUE(m.wReducISSQN.IsZero());
  // One number from two providers: two notes.
  EXPECT_EQ(NotaDaChave(r, "98.765.432/0001-98_123").wVlrContabil, Currency(200));
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("12.345.678/0001-90");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdTIPOPESSOA, 0);
  EXPECT_EQ(r.Pessoas.Busca("529.982.247-25")->bdTIPOPESSOA, 1);
  // Isentas instead of Outras when the company posts them so.
  TLeituraNFSe i;
  LeNFSe(i, "TObjNFSeImport_NotaControl", {ArquivoNFSe("notacontrol", "relatorio.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) {
           p.SetFormatoImp(tfTXT);
           p.FLancarIsentas = true;
         });
  EXPECT_EQ(NotaDaChave(i, "12.345.678/0001-90_123").wVlrIsentas, Currency(200));
  EXPECT_TRUE(NotaDaChave(i, "12.345.678/0001-90_123").wVlrOutras.IsZero());
}

TEST(NotaControlNFSe, ReconhecimentoDosGemeos) {
  TObjNFSeImport_NotaControl nc(nullptr);
  TObjNFSeImport_ISSNet is(nullptr);
  EXPECT_TRUE(nc.fReconheceArquivo("<nota_fiscal><timbrecontribuintelinha4/><numeronota/><situacaonf/><codigoserie/>"
                                   "<issqnsemretencao/></nota_fiscal>"));
  EXPECT_FALSE(nc.fReconheceArquivo("<nfdok><timbrecontribuintelinha4/><numeronota/><situacaonf/><codigoserie/>"
                                    "<issqnsemretencao/></nfdok>"));
  EXPECT_TRUE(nc.fReconheceArquivo("<tbnfd><newdataset/><issqncliente/><issqnsemretencao/><issqntotal/></tbnfd>"));
  EXPECT_TRUE(is.fReconheceArquivo("relatorio municipal - periodo inicial 01/03 final 31/03"));
  // XML of other layouts holds the three words too.
  EXPECT_FALSE(is.fReconheceArquivo("<?xml version=\"1.0\"?><a><inscricaomunicipal/><datainicial/><datafinal/></a>"));
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_ISSNet", {ArquivoNFSe("notacontrol", "relatorio.txt")});
  EXPECT_EQ(r.Notas.Count(), 0);
}

}  // namespace
}  // namespace escrita::teste
