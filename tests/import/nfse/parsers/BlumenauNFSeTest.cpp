// The Blumenau parser: the fixed-column text export and the XML export, each file in its own form,
// the direction of each note and the person of its other party.

#include <gtest/gtest.h>

#include <memory>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Blumenau.h"

namespace escrita::teste {
namespace BlumenauNFSeTest_ {

constexpr const char* cBlumenau = "TObjNFSEImport_Blumenau";

TEST(BlumenauNFSe, TextoEmitidasTomadasECanceladas) {
  TLeituraNFSe r;
  LeNFSe(r, cBlumenau, {ArquivoNFSe("blumenau", "notas.txt")});
  // Header and trailer add nothing: five detail lines, five notes.
  ASSERT_EQ(r.Notas.Count(), 5) << (r.Incons.empty() ? "" : r.Incons[0]);
  EXPECT_TRUE(r.Incons.empty()) << r.Incons[0];

  const TNF_SERV& e = r.Nota("000000101");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wDtEmissao, "20240305");
  EXPECT_EQ(e.wVlrContabil, Currency(1000));
  EXPECT_EQ(e.wBaseISSQN, Currency(1000));
  EXPECT_EQ(e.wAliqISSQN, Currency(5));  // 00500
  EXPECT_EQ(e.wValorISSQN, Currency(50));
  EXPECT_EQ(e.wVlrISSRet, Currency(50));  // position 704 "1"
  EXPECT_EQ(e.wVlrCofinsRet, Currency(3));
  EXPECT_EQ(e.wVlrCSLLRet, Currency(10));
  EXPECT_EQ(e.wValorIRRF, Currency(15));
  EXPECT_EQ(e.wVlrPISRet, Currency(6.5));
  EXPECT_EQ(e.wCodServ, "7.02");
  EXPECT_EQ(e.wSituacaoISS, "N");
  EXPECT_EQ(e.wSitucaoSped, "00");
  EXPECT_EQ(e.wESpecie, "NFSe");
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->bdEHCLIENTE);
  EXPECT_EQ(c->bdNOME, "CLIENTE JURIDICO SA");
  EXPECT_EQ(c->bdIE, "ISENTO");  // all zeros
  EXPECT_EQ(c->bdNOMCID, "BLUMENAU");
  EXPECT_EQ(c->bdTIPOPESSOA, 0);

  // Cancelled: kept with its situation, no value read, code still read.
  const TNF_SERV& k = r.Nota("000000102");
  EXPECT_EQ(k.wSituacaoISS, "C");
  EXPECT_EQ(k.wSitucaoSped, "02");
  EXPECT_EQ(k.wTipoNFGISS, "2");
  EXPECT_TRUE(k.wVlrContabil.IsZero());
  EXPECT_TRUE(k.wValorISSQN.IsZero());
  EXPECT_EQ(k.wCodServ, "14.01");

  // Taker of kind 4: no document, no person.
  EXPECT_EQ(r.Nota("000000103").wIdCliente, "");

  // A taken note from a CPF provider: the second date, the provider as supplier; no city, state or
  // code but an address makes the person unidentified (type 2).
  const TNF_SERV& t = r.Nota("000000104");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, "52998224725");
  EXPECT_EQ(t.wDtEmissao, "20240309");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_FALSE(f->bdEHCLIENTE);
  EXPECT_EQ(f->bdTIPOPESSOA, 2);
  EXPECT_EQ(f->bdNOME, "JOÃO DA SILVA AUTÔNOMO");

  // A CPF taker (kind 1): its eleven digits; its city cleaned of accents.
  EXPECT_EQ(r.Nota("000000105").wIdCliente, "11144477735");
  EXPECT_EQ(r.Nota("000000105").wUFNota, "SP");
  EXPECT_EQ(r.Pessoas.Busca("11144477735")->bdNOMCID, "SAO PAULO");
  EXPECT_EQ(r.Pessoas.Busca("11144477735")->bdTIPOPESSOA, 1);
  EXPECT_EQ(r.Pessoas.Count(), 3);
}

TEST(BlumenauNFSe, TextoCanceladaZeradaECampoInvalidoRecusaALinha) {
  TLeituraNFSe z;
  LeNFSe(z, cBlumenau, {ArquivoNFSe("blumenau", "notas.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  EXPECT_EQ(z.Nota("000000102").wSituacaoISS, "C");
  EXPECT_TRUE(z.Nota("000000102").wVlrContabil.IsZero());

  // A blank value field or a code that is not a number refuses that line; the others are read.
  TLeituraNFSe r;
  LeNFSe(r, cBlumenau, {ArquivoNFSe("blumenau", "campos_invalidos.txt")});
  ASSERT_EQ(r.Notas.Count(), 2);
  EXPECT_EQ(r.Nota("000000201").wVlrContabil, Currency(1000));
  EXPECT_EQ(r.Nota("000000204").wVlrContabil, Currency(1000));
  ASSERT_EQ(r.Incons.size(), 2u);
  EXPECT_NE(r.Incons[0].find("(nota 000000202)"), std::string::npos) << r.Incons[0];
  EXPECT_NE(r.Incons[1].find("código do serviço"), std::string::npos) << r.Incons[1];
}

TEST(BlumenauNFSe, XMLSituacaoValoresECodigo) {
  TLeituraNFSe r;
  LeNFSe(r, cBlumenau, {ArquivoNFSe("blumenau", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 4) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& e = r.Nota("501");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wDtEmissao, "20240305");  // day-first, reordered
  EXPECT_EQ(e.wSerie, "A");
  EXPECT_EQ(e.wChaveNFSe, "AB12CD34");
  EXPECT_EQ(e.wVlrContabil, Currency(1000));  // "1.000,00"
  EXPECT_EQ(e.wVlrDeducoes, Currency(100));
  EXPECT_EQ(e.wBaseISSQN, Currency(900));
  EXPECT_EQ(e.wValorISSQN, Currency(45));
  EXPECT_EQ(e.wAliqISSQN, Currency(5));  // 0.05
  EXPECT_EQ(e.wCodServ, "2.919");        // 02919
  EXPECT_EQ(e.wTipoNFGISS, "1");         // ISSRetido false
  EXPECT_EQ(e.wSitucaoSped, "00");
  EXPECT_EQ(e.wTipoRecolhimento, "P - PRÓPRIO");
  EXPECT_EQ(e.wCodCidNota, "4202404");
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bdENDERECO, "R XV DE NOVEMBRO 42");
  EXPECT_EQ(c->bdIM, "998877");
  EXPECT_EQ(c->bdAPELIDO, "CLIENTE JURIDICO SOC");

  // "C" cancels: no value.
  const TNF_SERV& k = r.Nota("502");
  EXPECT_EQ(k.wSitucaoSped, "02");
  EXPECT_EQ(k.wTipoNFGISS, "2");
  EXPECT_TRUE(k.wVlrContabil.IsZero());

  // A lower-case "n" is not a normal note, yet not cancelled: its values are read. No ISSRetido
  // counts as withheld; a rate of 0.1 stays; a code with its point unchanged.
  const TNF_SERV& n = r.Nota("503");
  EXPECT_EQ(n.wSitucaoSped, "02");
  EXPECT_EQ(n.wTipoNFGISS, "2");
  EXPECT_EQ(n.wVlrContabil, Currency(300));
  EXPECT_EQ(n.wAliqISSQN, Currency(0.1));
  EXPECT_EQ(n.wCodServ, "7.02");
  EXPECT_EQ(n.wIdCliente, "52998224725");

  // A taken note keeps the company as the taker (not the provider as both).
  const TNF_SERV& t = r.Nota("504");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, "45997418000153");
  EXPECT_EQ(t.wVlrContabil, Currency(2000));
  EXPECT_EQ(t.wCodServ, "14.01");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("45997418000153");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdNOMCID, "Joinville");
  EXPECT_EQ(t.wCodCidNota, "0");
}

TEST(BlumenauNFSe, XMLSemISSRetidoEFragmentoDeVariasNotas) {
  // Without a declaration the whole file is one fragment: both of its notes are read.
  TLeituraNFSe r;
  LeNFSe(r, cBlumenau, {ArquivoNFSe("blumenau", "fragmento.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSEImport_Blumenau&>(p).FEhPulvo = true; });
  ASSERT_EQ(r.Notas.Count(), 2) << (r.Incons.empty() ? "" : r.Incons[0]);
  EXPECT_EQ(r.Nota("601").wVlrContabil, Currency(1200.5));
  EXPECT_EQ(r.Nota("601").wVlrISSRet, Currency(24.01));  // "TRUE" with the option
  EXPECT_EQ(r.Nota("601").wTipoNFGISS, "5");
  EXPECT_EQ(r.Nota("601").wDtEmissao, "20240402");
  EXPECT_EQ(r.Nota("602").wTipoNFGISS, "5");  // no ISSRetido: withheld
  EXPECT_TRUE(r.Nota("602").wVlrISSRet.IsZero());
  // A file read by the import (not the capture service): "TRUE" withholds the ISS just the same.
  TLeituraNFSe a;
  LeNFSe(a, cBlumenau, {ArquivoNFSe("blumenau", "fragmento.xml")});
  ASSERT_EQ(a.Notas.Count(), 2) << (a.Incons.empty() ? "" : a.Incons[0]);
  EXPECT_EQ(a.Nota("601").wVlrISSRet, Currency(24.01));
}

TEST(BlumenauNFSe, CadaArquivoNaSuaFormaEOutraEmpresa) {
  // A text file first and an XML file after it: each in its own form.
  TLeituraNFSe r;
  LeNFSe(r, cBlumenau, {ArquivoNFSe("blumenau", "notas.txt"), ArquivoNFSe("blumenau", "notas.xml")});
  EXPECT_EQ(r.Notas.Count(), 9);
  EXPECT_EQ(r.Nota("501").wVlrContabil, Currency(1000));
  EXPECT_EQ(r.Nota("000000101").wVlrContabil, Currency(1000));
  // And the other way round.
  TLeituraNFSe x;
  LeNFSe(x, cBlumenau, {ArquivoNFSe("blumenau", "notas.xml"), ArquivoNFSe("blumenau", "notas.txt")});
  EXPECT_EQ(x.Notas.Count(), 9);

  // For a third company nothing is read, and the file is named once.
  TLeituraNFSe o;
  LeNFSe(o, cBlumenau, {ArquivoNFSe("blumenau", "notas.xml")}, "99888777000166");
  EXPECT_EQ(o.Notas.Count(), 0);
  ASSERT_FALSE(o.Incons.empty());
  EXPECT_NE(o.Incons[0].find("não pertence a esta empresa"), std::string::npos);
}

TEST(BlumenauNFSe, Reconhecimento) {
  auto* p = CriaObjNFSeImport(cBlumenau, nullptr);
  ASSERT_NE(p, nullptr);
  std::unique_ptr<TObjNFSeImport> d(p);
  EXPECT_TRUE(p->fReconheceArquivo("1002000000000 cab\r\n2      000000101"));
  EXPECT_FALSE(p->fReconheceArquivo("1002000000000 cab"));
  EXPECT_FALSE(p->fReconheceArquivo("1002000000001 cab\n2"));
  EXPECT_TRUE(p->fReconheceArquivo("<nota><razaosocialprestador/><dataemissaonfe/><valorservicos/>"
                                   "<tributacaonfe/><statusnfe/></nota>"));
  EXPECT_FALSE(p->fReconheceArquivo("<nota><razaosocialprestador/><dataemissaonfe/><valorservicos/>"));
}

}  // namespace BlumenauNFSeTest_
}  // namespace escrita::teste
