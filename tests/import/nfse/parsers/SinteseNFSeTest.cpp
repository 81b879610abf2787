// The Síntese parser: the direction of each note, its items added up, the taxes given by base and
// rate, the discount against the base, the status and the city of the note.

#include <gtest/gtest.h>

#include <memory>

#include "NFSeLeituraTeste.h"

namespace escrita::teste {
namespace SinteseNFSeTest_ {

constexpr const char* cSintese = "TObjNFSeImport_Sintese";

const TNF_SERV& NotaDe(const TLeituraNFSe& r, const std::string& prNumero, const std::string& prPrestador) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Item(i).wNrDocInicial == prNumero && r.Notas.Item(i).wFornecedor == prPrestador) return r.Notas.Item(i);
  throw std::runtime_error("nota " + prNumero + " de " + prPrestador + " não lida");
}

TEST(SinteseNFSe, ItensSomadosDirecaoEStatus) {
  TLeituraNFSe r;
  LeNFSe(r, cSintese, {ArquivoNFSe("sintese", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 6);

  // Three items: 600,00 in all, the last item's rate and code; the withholdings of each item.
  const TNF_SERV& e = NotaDe(r, "10", cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wVlrContabil, Currency(600));
  EXPECT_EQ(e.wBaseISSQN, Currency(600));
  EXPECT_EQ(e.wValorISSQN, Currency(15));
  EXPECT_EQ(e.wAliqISSQN, Currency(3));
  EXPECT_EQ(e.wCodServ, "7.02");
  EXPECT_EQ(e.wValorIRRF, Currency(1.5));
  EXPECT_EQ(e.wVlrPISRet, Currency(1.3));
  EXPECT_EQ(e.wVlrISSRet, Currency(9));
  EXPECT_EQ(e.wDtEmissao, "20240305");
  EXPECT_EQ(e.wNomeCidNota, "Palhoça");  // the place of provision
  EXPECT_EQ(e.wSitucaoSped, "00");
  EXPECT_EQ(e.wInscEstadual, "123456789");
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bdNOMCID, "Florianópolis");
  EXPECT_EQ(c->bdUF, "SC");
  EXPECT_EQ(c->bdPAIS, "Brasil");
  EXPECT_EQ(c->bdIM, "");  // "null"

  // ISS 0 on the items: base 1.000,00 at 2 % gives 20,00. "Cancelada" cancels; an empty
  // "municipioUf" makes the taker foreign, and the note takes its city from the person.
  const TNF_SERV& k = NotaDe(r, "11", cCNPJEmpresaNFSe);
  EXPECT_EQ(k.wValorISSQN, Currency(20));
  EXPECT_EQ(k.wSitucaoSped, "02");
  EXPECT_EQ(k.wSitTrib, "C");
  EXPECT_EQ(k.wTipoNFGISS, "2");
  EXPECT_EQ(k.wUFNota, "EX");
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdUF, "EX");
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdPAIS, "");

  // 1.100,00 against a base of 1.000,00 with a discount of 100,00: the value is 1.000,00, nothing
  // to other amounts. "CANCELADA": "02" only.
  const TNF_SERV& d = NotaDe(r, "12", cCNPJEmpresaNFSe);
  EXPECT_EQ(d.wVlrContabil, Currency(1000));
  EXPECT_TRUE(d.wVlrOutras.IsZero());
  EXPECT_EQ(d.wSitucaoSped, "02");
  EXPECT_EQ(d.wSitTrib, "");
  EXPECT_EQ(d.wTipoNFGISS, "1");
  // A discount of 50,00: the value stays, 100,00 to other amounts. "Calculada" is normal.
  const TNF_SERV& o = NotaDe(r, "13", cCNPJEmpresaNFSe);
  EXPECT_EQ(o.wVlrContabil, Currency(1100));
  EXPECT_EQ(o.wVlrOutras, Currency(100));
  EXPECT_EQ(o.wSitucaoSped, "00");

  // Both sides the company: taken.
  EXPECT_EQ(NotaDe(r, "14", cCNPJEmpresaNFSe).wTipoLancSP, "R");
  // Note 10 of another provider stays a note of its own, taken, the provider a supplier.
  const TNF_SERV& t = NotaDe(r, "10", "45997418000153");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wVlrContabil, Currency(70));
  EXPECT_TRUE(r.Pessoas.Busca("45997418000153")->bdEHFORNECEDOR);

  // Each note of another company is told, with its taker "CFP/CNPJ" as written.
  ASSERT_EQ(r.Incons.size(), 2u);
  EXPECT_NE(r.Incons[0].find("CFP/CNPJ do tomador no arquivo: '12.345.678/0001-95'"), std::string::npos) << r.Incons[0];
  EXPECT_EQ(r.Incons[0], r.Incons[1]);

  TLeituraNFSe z;
  LeNFSe(z, cSintese, {ArquivoNFSe("sintese", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; p.FLancarIsentas = true; });
  EXPECT_TRUE(NotaDe(z, "11", cCNPJEmpresaNFSe).wVlrContabil.IsZero());
  EXPECT_TRUE(NotaDe(z, "12", cCNPJEmpresaNFSe).wVlrContabil.IsZero());
  EXPECT_EQ(NotaDe(z, "13", cCNPJEmpresaNFSe).wVlrIsentas, Currency(100));
}

TEST(SinteseNFSe, NuncaReconhece) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cSintese, nullptr));
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->fReconheceArquivo("<nfse><prestadorservico/><tomadorservico/><servicos/></nfse>"));
}

}  // namespace SinteseNFSeTest_
}  // namespace escrita::teste
