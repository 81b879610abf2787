// The Prime, eNota, Janela Única and Quality Sistemas parsers: direction and both sides of each
// note, items added up, the state and CFOP of a note, cancellation, and one record per note.

#include <gtest/gtest.h>

#include <memory>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_JanelaUnica.h"

namespace escrita::teste {
namespace PrimeENotaJanelaQualityNFSeTest_ {

const TNF_SERV& NotaDe(const TLeituraNFSe& r, const std::string& prNumero, const std::string& prPrestador) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Item(i).wNrDocInicial == prNumero && r.Notas.Item(i).wFornecedor == prPrestador) return r.Notas.Item(i);
  throw std::runtime_error("nota " + prNumero + " de " + prPrestador + " não lida");
}

TEST(PrimeNFSe, ItensEstadoECFOP) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Prime", {ArquivoNFSe("prime", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FUFEmpresa = "SC"; });
  // Neither emitter nor taker the company: nothing, and no message.
  ASSERT_EQ(r.Notas.Count(), 4);
  EXPECT_TRUE(r.Incons.empty()) << r.Incons[0];
  // Items 10 and 30 of ISS: the second's description and code (a later equal one does not win).
  const TNF_SERV& e = r.Nota("1");
  EXPECT_EQ(e.wDescServico, "Segundo");
  EXPECT_EQ(e.wCodServ, "1401");
  EXPECT_EQ(e.wVlrContabil, Currency(450));
  EXPECT_EQ(e.wValorISSQN, Currency(70));
  EXPECT_EQ(e.wVlrMateriais, Currency(12.5));
  EXPECT_EQ(e.wUFNota, "PR");
  EXPECT_EQ(e.wCFOP, "6.124-999");
  EXPECT_EQ(e.wChaveNFSe, "4224031");
  EXPECT_EQ(e.wDtEmissao, "20240305");
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  // Issued without "dest": no taker (never the company as its own), the company's state.
  const TNF_SERV& s = r.Nota("2");
  EXPECT_EQ(s.wIdCliente, "");
  EXPECT_EQ(s.wUFNota, "SC");
  EXPECT_EQ(s.wCFOP, "5.124-999");
  // "SPDM": the company's state.
  EXPECT_EQ(r.Nota("3").wUFNota, "SC");
  EXPECT_EQ(r.Nota("3").wCFOP, "5.124-999");
  // Taken: the emitter a supplier.
  const TNF_SERV& t = r.Nota("5");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wFornecedor, "45997418000153");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_TRUE(r.Pessoas.Busca("45997418000153")->bdEHFORNECEDOR);
  // The same file twice: the same notes.
  TLeituraNFSe d;
  LeNFSe(d, "TObjNFSeImport_Prime", {ArquivoNFSe("prime", "notas.xml"), ArquivoNFSe("prime", "notas.xml")});
  EXPECT_EQ(d.Notas.Count(), 4);
}

TEST(ENotaNFSe, BaseContraValorEBaseDoIR) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_ENota", {ArquivoNFSe("enota", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FPercIR = Currency(1.5); });
  ASSERT_EQ(r.Notas.Count(), 5);
  EXPECT_EQ(r.Nota("1").wVlrContabil, Currency(1000));  // 950 + 50 withheld
  EXPECT_EQ(r.Nota("2").wVlrContabil, Currency(800));
  EXPECT_EQ(r.Nota("3").wVlrContabil, Currency(1000));
  EXPECT_EQ(r.Nota("3").wBaseISSQN, Currency(1200));
  // Rate 0: no ISS, the base to other amounts.
  EXPECT_TRUE(r.Nota("4").wValorISSQN.IsZero());
  EXPECT_TRUE(r.Nota("4").wBaseISSQN.IsZero());
  EXPECT_EQ(r.Nota("4").wVlrOutras, Currency(1000));
  // IR 15 on 1.000 at 1,5 %: the base is the value.
  EXPECT_EQ(r.Nota("4").wBaseIRRF, Currency(1000));
  const TNF_SERV& k = r.Nota("5");
  EXPECT_EQ(k.wSitucaoSped, "02");
  EXPECT_EQ(k.wCodServ, "");  // no "servicos"
  EXPECT_EQ(r.Nota("1").wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(r.Nota("1").wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(r.Nota("1").wUFNota, "SP");
  EXPECT_EQ(r.Pessoas.Count(), 1);

  // A company without IR rate: no IR base (and no division by zero).
  TLeituraNFSe z;
  LeNFSe(z, "TObjNFSeImport_ENota", {ArquivoNFSe("enota", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  ASSERT_EQ(z.Notas.Count(), 5);
  EXPECT_TRUE(z.Nota("1").wBaseIRRF.IsZero());
  EXPECT_TRUE(z.Nota("5").wVlrContabil.IsZero());
}

TEST(JanelaUnicaNFSe, LadosZeradaECidadeDoServico) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_JanelaUnica", {ArquivoNFSe("janelaunica", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_JanelaUnica&>(p).ObterCidadeNota = true; });
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& e = NotaDe(r, "1", cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wVlrContabil, Currency(1000));
  EXPECT_EQ(e.wVlrISSRet, Currency(20));  // "Sim"
  EXPECT_EQ(e.wValorIRRF, Currency(15));
  EXPECT_EQ(e.wCodCidNota, "4205407");
  EXPECT_EQ(e.wUFNota, "SC");
  EXPECT_EQ(e.wDtEmissao, "20240229");  // no date tag chosen: the competence
  // "zerada" in any case cancels, even without zeroing.
  EXPECT_TRUE(NotaDe(r, "2", cCNPJEmpresaNFSe).wVlrContabil.IsZero());
  // Number 1 of another provider (under "Prestador"): taken, both sides filled, its trade name.
  const TNF_SERV& t = NotaDe(r, "1", "45997418000153");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("45997418000153");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->bdNOME, "FANTASIA JU");
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOME, "TOMADOR JU SA");

  // The issue date tag; without the option the note's place is the person's.
  TLeituraNFSe d;
  LeNFSe(d, "TObjNFSeImport_JanelaUnica", {ArquivoNFSe("janelaunica", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_JanelaUnica&>(p).SetTagDataNF("0"); });
  EXPECT_EQ(NotaDe(d, "1", cCNPJEmpresaNFSe).wDtEmissao, "20240301");
  EXPECT_EQ(NotaDe(d, "1", cCNPJEmpresaNFSe).wUFNota, "PR");
  EXPECT_EQ(NotaDe(d, "1", cCNPJEmpresaNFSe).wCodCidNota, "4106902");
}

TEST(QualitySistemasNFSe, ItensRetencaoEUmaNotaEmDoisArquivos) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_QualitySistemas",
         {ArquivoNFSe("qualitysistemas", "notas.xml"), ArquivoNFSe("qualitysistemas", "mesma_nota.xml")},
         cCNPJEmpresaNFSe, [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  // Note 4's ISS does not convert: refused. The same note 1 in the second file: one record.
  ASSERT_EQ(r.Notas.Count(), 3);
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("nota 4"), std::string::npos) << r.Incons[0];
  const TNF_SERV& e = r.Nota("1");
  EXPECT_EQ(e.wVlrContabil, Currency(350.5));  // 100,00 + 200,00 + 50,50
  EXPECT_EQ(e.wBaseISSQN, Currency(1000));
  EXPECT_EQ(e.wValorISSQN, Currency(30));
  EXPECT_EQ(e.wVlrISSRet, Currency(30));  // withheld, "ISS" 0
  EXPECT_EQ(e.wUFNota, "RS");             // the taker's, withheld
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wAliqISSQN, Currency(3));
  const TNF_SERV& k = r.Nota("2");
  EXPECT_EQ(k.wSitTrib, "C");
  EXPECT_TRUE(k.wVlrContabil.IsZero());
  const TNF_SERV& t = r.Nota("3");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wFornecedor, "45997418000153");
  EXPECT_EQ(t.wAliqISSQN, Currency(2.5));  // the accented name
  EXPECT_EQ(t.wUFNota, "SC");              // the provider's, not withheld
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bdNOMCID, "Porto Alegre");
  EXPECT_EQ(c->bdCEP, "90000000");
  EXPECT_EQ(c->bdAPELIDO, "TOMADOR Q");
}

TEST(PrimeENotaJanelaQualityNFSe, Reconhecimento) {
  struct {
    const char* Classe;
    const char* Texto;
  } const cCasos[] = {
      {"TObjNFSeImport_Prime", "<ide><nnf/><dhemi/><natop/></ide><cprod/><xdet/>"},
      {"TObjNFSeImport_ENota", "<datahoraemissao/><valortotal/><codverificacao/><tomador_municipio/>"},
      {"TObjNFSeImport_JanelaUnica", "<statusnfse/><competencia/><codigoverificacao/><dataemissaonfse/><valoresnfse/>"},
      {"TObjNFSeImport_QualitySistemas",
       "<data_emissao/><tipo_recolhimento/><descricao/><valor_total/><razao_social/><inscricao_municipal/>"},
  };
  for (const auto& c : cCasos) {
    std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(c.Classe, nullptr));
    ASSERT_NE(p, nullptr) << c.Classe;
    EXPECT_TRUE(p->fReconheceArquivo(c.Texto)) << c.Classe;
    EXPECT_FALSE(p->fReconheceArquivo(std::string(c.Texto).substr(8))) << c.Classe;
  }
}

}  // namespace PrimeENotaJanelaQualityNFSeTest_
}  // namespace escrita::teste
