// The DSF parser: the "Nota" layout (direction by municipal registration, items summed), the
// upper-case "NOTA_FISCAL" layout and the camel-case "NOTA_FISCAL" one.

#include <gtest/gtest.h>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_DSFNET.h"

namespace escrita::teste {
namespace {

void Inscricao(TObjNFSeImport& p) {
  dynamic_cast<TObjNFSeImport_DSFNET&>(p).InscricaoMunicipal = "123456";
  p.pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "123456", 0);
}

TEST(DsfNFSe, ValidacaoPeloSegundoArquivoComAMensagemDoPrimeiro) {
  TObjNFSeImport_DSFNET p(nullptr);
  TListaArquivosNFSe wArqs{{ArquivoNFSe("dsf", "outra-inscricao.xml"), 0}, {ArquivoNFSe("dsf", "leiaute-a.xml"), 0}};
  p.FListArqs = &wArqs;
  p.InscricaoMunicipal = "123456";
  std::vector<std::string> wMensagens;
  p.FMensagens = &wMensagens;
  EXPECT_TRUE(p.fValidaArquivo());
  ASSERT_EQ(wMensagens.size(), 1u);
  EXPECT_EQ(wMensagens[0], "O arquivo " + ArquivoNFSe("dsf", "outra-inscricao.xml") +
                              " não pertence a esta empresa: nenhuma nota cita a sua inscrição municipal 123456 no "
                              "prestador nem no tomador.");
}

// The registration is compared by its digits, leading zeros aside; a company without one has no
// file of its own (an empty registration once matched the closing tag of every file).
TEST(DsfNFSe, AInscricaoConfereOsDigitosEUmaEmpresaSemInscricaoNaoTemArquivo) {
  const struct {
    const char* Inscricao;
    bool Aceita;
  } cCasos[] = {{"123456", true}, {"0123456", true}, {"123.456", true}, {"", false}, {"12345", false}};
  for (const auto& k : cCasos) {
    TObjNFSeImport_DSFNET p(nullptr);
    TListaArquivosNFSe wArqs{{ArquivoNFSe("dsf", "leiaute-a.xml"), 0}};
    p.FListArqs = &wArqs;
    p.InscricaoMunicipal = k.Inscricao;
    p.pSetEmpresa(3, 0, cCNPJEmpresaNFSe, Currency(), k.Inscricao, 0);
    std::vector<std::string> wMensagens;
    p.FMensagens = &wMensagens;
    EXPECT_EQ(p.fValidaArquivo(), k.Aceita) << k.Inscricao;
    EXPECT_EQ(wMensagens.empty(), k.Aceita) << k.Inscricao;
    if (!wMensagens.empty()) {
      EXPECT_NE(wMensagens[0].find("não pertence a esta empresa (CNPJ "), std::string::npos) << wMensagens[0];
      if (!*k.Inscricao) EXPECT_NE(wMensagens[0].find("escrita empresa alterar --codigo 3 --im"), std::string::npos);
    }
  }
}

TEST(DsfNFSe, LeiauteASomaOsItensPelaInscricao) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_DSFNET", {ArquivoNFSe("dsf", "leiaute-a.xml")}, cCNPJEmpresaNFSe, Inscricao);
  // 126 names neither registration of the company: skipped without a message.
  ASSERT_EQ(r.Notas.Count(), 3);
  EXPECT_TRUE(r.Incons.empty());
  const TNF_SERV& n = r.Nota("123");
  EXPECT_EQ(n.wVlrContabil, Currency(600.5));
  EXPECT_EQ(n.wBaseISSQN, Currency(600.5));
  EXPECT_EQ(n.wAliqISSQN, Currency(2));
  EXPECT_EQ(n.wValorISSQN, Currency(12.01));
  EXPECT_EQ(n.wValorIRRF, Currency(9.0075));
  EXPECT_EQ(n.wVlrCofinsRet, Currency(18.015));
  EXPECT_EQ(n.wOperacaoNF, "A");
  EXPECT_EQ(n.wDtEmissao, "20240305");
  EXPECT_EQ(n.wTipoLancSP, "E");
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wIdCliente, "12345678000195");
  EXPECT_EQ(n.wCodAtvUnico, "14.01");
  // Cancelled: the cancellation date from day/month/year, nothing added.
  const TNF_SERV& c = r.Nota("124");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wDtAnulacao, "20240312");
  EXPECT_TRUE(c.wVlrContabil.IsZero());
  // Taken by the company's registration as taker: the provider is its supplier.
  const TNF_SERV& t = r.Nota("125");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, "98765432000198");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("98765432000198");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdNOME, "Prestador Campinas SA");
  const TCLIENTES_FORNECEDORES* k = r.Pessoas.Busca("12345678000195");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->bdENDERECO, "Rua Barao de Jaguara, 42");
}

TEST(DsfNFSe, LeiauteBContaAsRubricasUmaVez) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_DSFNET", {ArquivoNFSe("dsf", "leiaute-b.xml"), ArquivoNFSe("dsf", "leiaute-b.xml")},
         cCNPJEmpresaNFSe, Inscricao);
  ASSERT_EQ(r.Notas.Count(), 2);
  // Two "ITENS" and the same file twice: the note's amounts once.
  const TNF_SERV& n = r.Nota("777");
  EXPECT_EQ(n.wVlrContabil, Currency(1000));
  EXPECT_EQ(n.wValorISSQN, Currency(50));
  EXPECT_EQ(n.wBaseISSQN, Currency(1000));
  EXPECT_EQ(n.wValorIRRF, Currency(15));
  EXPECT_EQ(n.wOperacaoNF, "T");
  EXPECT_EQ(n.wDtEmissao, "20240307");
  EXPECT_EQ(n.wCodAtv, "0105");
  EXPECT_EQ(n.wCodAtvUnico, "01.05");
  EXPECT_EQ(n.wSitucaoSped, "00");
  // Substituted, in any case: cancelled.
  const TNF_SERV& s = r.Nota("778");
  EXPECT_EQ(s.wSitTrib, "CANCELADA");
  EXPECT_EQ(s.wSitucaoSped, "02");
  EXPECT_EQ(s.wDtAnulacao, "20240309");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("12345678000195");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdTIPOPESSOA, 0);
  EXPECT_TRUE(p->bdEHCLIENTE);
  // Dated by the competence: its month and year with the day of the RPS.
  TLeituraNFSe c;
  LeNFSe(c, "TObjNFSeImport_DSFNET", {ArquivoNFSe("dsf", "leiaute-b.xml")}, cCNPJEmpresaNFSe, [](TObjNFSeImport& p) {
    Inscricao(p);
    dynamic_cast<TObjNFSeImport_DSFNET&>(p).SetTagData("1");
  });
  EXPECT_EQ(c.Nota("777").wDtEmissao, "20240306");
}

TEST(DsfNFSe, LeiauteCAliquotaEAtividade) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_DSFNET", {ArquivoNFSe("dsf", "leiaute-c.xml")}, cCNPJEmpresaNFSe, Inscricao);
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("51");
  EXPECT_EQ(a.wAliqISSQN, Currency(5));
  EXPECT_EQ(a.wCodServ, "7.01");
  EXPECT_EQ(a.wBaseISSQN, Currency(1000));
  EXPECT_EQ(a.wValorISSQN, Currency(50));
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, "12345678000195");
  EXPECT_EQ(r.Nota("52").wCodServ, "14.01");
  EXPECT_EQ(r.Nota("52").wValorISSQN, Currency(4));
}

TEST(DsfNFSe, Reconhecimento) {
  TObjNFSeImport_DSFNET p(nullptr);
  EXPECT_TRUE(p.fReconheceArquivo("<mes_competencia/><data_hora_cancelamento/><usuario_razao_social/><id_nota_fiscal/>"));
  EXPECT_TRUE(p.fReconheceArquivo("mes_competencia data_hora_cancelamento usuario_razao_social enquadramento_atividade "
                                  "local_incidencia_atividade"));
  EXPECT_FALSE(p.fReconheceArquivo("mes_competencia data_hora_cancelamento usuario_razao_social enquadramento_atividade"));
  std::unique_ptr<TObjNFSeImport> c(CriaObjNFSeImport(NomeClasseObjNFSeImport(tnfse_DSFNET), nullptr));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ClassName(), "TObjNFSeImport_DSFNET");
}

}  // namespace
}  // namespace escrita::teste
