// The AgiliBLUE and Assessor Público parsers: the check of each file of the list, the person of the
// other party, the situation codes, the generic client and the IR base from the company's rate.

#include <gtest/gtest.h>

#include "NFSeLeituraTeste.h"

namespace escrita::teste {
namespace AgiliBlueAssessorPublicoNFSeTest_ {

constexpr const char* cAgili = "TObjNFSeImport_AgiliBLUE";
constexpr const char* cAssessor = "TObjNFSEImport_AssessorPublico";

const TNF_SERV& NotaDoPrestador(const TLeituraNFSe& r, const std::string& prNumero, const std::string& prPrestador) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Item(i).wNrDocInicial == prNumero && r.Notas.Item(i).wFornecedor == prPrestador) return r.Notas.Item(i);
  throw std::runtime_error("nota " + prNumero + " de " + prPrestador + " não lida");
}

TEST(AgiliBlueNFSe, PessoaUnicaClienteGenericoESituacao) {
  TLeituraNFSe r;
  LeNFSe(r, cAgili, {ArquivoNFSe("agiliblue", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 4) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& n1 = r.Nota("1");
  EXPECT_EQ(n1.wTipoLancSP, "E");
  EXPECT_EQ(n1.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n1.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n1.wVlrContabil, Currency(1000));
  EXPECT_EQ(n1.wVlrISSRet, Currency(20));  // ISSQNRetido 1
  EXPECT_EQ(n1.wSitucaoSped, "00");        // code 8
  EXPECT_EQ(n1.wDtEmissao, "20240301");
  EXPECT_EQ(n1.wCodServ, "14.01");
  // Two notes of one taker: one person, both notes with its state and registration.
  EXPECT_EQ(n1.wUFNota, "SC");
  EXPECT_EQ(r.Nota("2").wUFNota, "SC");
  EXPECT_EQ(r.Nota("2").wInscEstadual, "257000111");
  EXPECT_TRUE(r.Nota("2").wVlrISSRet.IsZero());
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->bdEHCLIENTE);
  EXPECT_EQ(c->bdENDERECO, "Rua Dois, 20");
  EXPECT_EQ(c->bdNOMCID, "Gaspar");
  // An all-zero taker: no person; the note goes to the layout's generic client (none set here).
  EXPECT_EQ(r.Nota("3").wIdCliente, "");
  // Code 1: "02" though not cancelled in its situation.
  EXPECT_EQ(r.Nota("3").wSitucaoSped, "02");
  EXPECT_EQ(r.Nota("3").wSitTrib, "");
  // Code 2: cancelled with its date; taken, the provider a supplier.
  const TNF_SERV& t = r.Nota("4");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wFornecedor, "45997418000153");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wSitTrib, "C");
  EXPECT_EQ(t.wDtAnulacao, "20240320");
  EXPECT_EQ(t.wTipoNFGISS, "2");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("45997418000153");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdNOME, "FORNECEDOR AGILI ME");
  EXPECT_EQ(f->bdIE, "ISENTO");
  EXPECT_EQ(r.Pessoas.Count(), 2);
}

TEST(AgiliBlueNFSe, GenericoDescontoZeradasEArquivoEstranho) {
  // Zeroing of code 1, and a foreign file first in the list.
  TLeituraNFSe r;
  LeNFSe(r, cAgili, {ArquivoNFSe("agiliblue", "outra_empresa.xml"), ArquivoNFSe("agiliblue", "notas.xml")},
         cCNPJEmpresaNFSe, [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  // The foreign file leaves the list with its message; the other is read.
  ASSERT_EQ(r.Notas.Count(), 4);
  ASSERT_FALSE(r.Incons.empty());
  EXPECT_EQ(r.Incons[0], "Arquivo " + ArquivoNFSe("agiliblue", "outra_empresa.xml") + ": Arquivo não pertence a empresa.");
  EXPECT_TRUE(r.Nota("3").wVlrContabil.IsZero());  // code 1 with zeroing
  EXPECT_FALSE(r.Nota("1").wVlrContabil.IsZero());
  EXPECT_EQ(r.Arquivos.size(), 1u);

  // Only foreign files: nothing valid.
  TLeituraNFSe o;
  LeNFSe(o, cAgili, {ArquivoNFSe("agiliblue", "outra_empresa.xml")});
  EXPECT_EQ(o.Notas.Count(), 0);
  EXPECT_EQ(o.Incons.size(), 1u);
}

TEST(AssessorPublicoNFSe, ValoresSituacaoEBaseDoIR) {
  TLeituraNFSe r;
  LeNFSe(r, cAssessor, {ArquivoNFSe("assessorpublico", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FPercIR = Currency(1.5); });
  ASSERT_EQ(r.Notas.Count(), 4) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& e = NotaDoPrestador(r, "10", cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wBaseISSQN, Currency(1000));
  EXPECT_EQ(e.wValorISSQN, Currency(20));
  EXPECT_EQ(e.wVlrISSRet, Currency(20));
  EXPECT_TRUE(e.wVlrPISRet.IsZero());  // RETPIS N
  // IR 15,20 on 1.000,00 at 1,5 %: not its share, the base the IR gives.
  EXPECT_EQ(e.wBaseIRRF, Currency::Parse("1013,3333"));
  EXPECT_EQ(e.wAliqIRRF, Currency(1.5));
  EXPECT_EQ(e.wCodAtvSer, "14.01");
  EXPECT_EQ(e.wSerie, "U");
  EXPECT_EQ(e.wDtEmissao, "20240305");
  // IR 15,00: the accounting value is the base.
  EXPECT_EQ(NotaDoPrestador(r, "12", cCNPJEmpresaNFSe).wBaseIRRF, Currency(1000));
  EXPECT_EQ(NotaDoPrestador(r, "12", cCNPJEmpresaNFSe).wVlrPISRet, Currency(6.5));
  // Rate 0: no ISS, the base to other amounts. "C..." with code 3: "C", "2", but "00".
  const TNF_SERV& z = NotaDoPrestador(r, "11", cCNPJEmpresaNFSe);
  EXPECT_TRUE(z.wBaseISSQN.IsZero());
  EXPECT_TRUE(z.wValorISSQN.IsZero());
  EXPECT_EQ(z.wVlrOutras, Currency(1000));
  EXPECT_EQ(z.wSitTrib, "C");
  EXPECT_EQ(z.wTipoNFGISS, "2");
  EXPECT_EQ(z.wSitucaoSped, "00");
  // The same number from another provider: a taken note of its own.
  const TNF_SERV& t = NotaDoPrestador(r, "10", "45997418000153");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("45997418000153");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdENDERECO, "RUA DAS PALMEIRAS,50");
  // Three notes to one taker: one person.
  EXPECT_EQ(r.Pessoas.Count(), 2);
  EXPECT_EQ(e.wUFNota, "SC");
}

TEST(AssessorPublicoNFSe, ArquivoEstranhoSaiDaLista) {
  TLeituraNFSe r;
  LeNFSe(r, cAssessor,
         {ArquivoNFSe("assessorpublico", "notas.xml"), ArquivoNFSe("assessorpublico", "outra_empresa.xml")});
  EXPECT_EQ(r.Notas.Count(), 4);  // the last file's answer no longer decides for all
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("outra_empresa.xml: Arquivo não pertence a empresa."), std::string::npos);
  // Issued only: a file that only holds the company as taker leaves with the issued message.
  TLeituraNFSe e;
  LeNFSe(e, cAssessor, {ArquivoNFSe("assessorpublico", "outra_empresa.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FTipoServico = 1; });
  ASSERT_EQ(e.Incons.size(), 1u);
  EXPECT_NE(e.Incons[0].find("Arquivo de serviços emitidos não pertence a empresa."), std::string::npos);
}

}  // namespace AgiliBlueAssessorPublicoNFSeTest_
}  // namespace escrita::teste
