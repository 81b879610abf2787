// The XMLX readers of NFS-e Brasil (item notes keyed by position, "R$" amounts, substitution as
// cancellation) and Florianópolis (structured notes with or without prefix, the flat export, one
// record per activity or per note), constructed by a host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraDireta.h"
#include "import/nfse/parsers/uObjNFSeImport_NFSeBrasilFloripaXMLX.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"

using namespace escrita;
using namespace escrita::teste;

namespace NFSeBrasilFloripaXmlxNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

bool TemMensagem(const std::vector<std::string>& l, const std::string& t) {
  for (const std::string& m : l)
    if (m.find(t) != std::string::npos) return true;
  return false;
}

// The written forms of NFS-e Brasil amounts (a currency sign with thousands points, or a decimal
// point alone) and of the flat Florianópolis item total (a decimal point or comma), through the
// field unit.
TEST(NFSeValores, AmountsOfNFSeBrasilAndOfTheFlatFlorianopolisItem) {
  const TFormaNumero cBrasilForma{.Decimal = mdQualquer, .Milhar = true, .Moeda = true};
  struct {
    const char* Texto;
    const char* Valor;  // nullptr: refused
  } const cBrasil[] = {{"R$ 1.234,56", "1234.56"}, {"1234.56", "1234.56"}, {"R$1.000.000,00", "1000000"},
                       {"", "0"},                  {"  ", "0"},            {"1.234,56", "1234.56"},
                       {"R$ abc", nullptr},        {"12", "12"},           {"R$ -5,00", nullptr}};
  for (const auto& c : cBrasil) {
    SCOPED_TRACE(c.Texto);
    if (c.Valor)
      EXPECT_EQ(LeValorCampo("valor_servico", c.Texto, cBrasilForma), C(c.Valor));
    else
      EXPECT_THROW(LeValorCampo("valor_servico", c.Texto, cBrasilForma), ECampoNFSe);
  }
  struct {
    const char* Texto;
    const char* Valor;
  } const cItem[] = {{"1500", "1500"}, {"1500.5", "1500.5"}, {"250.00", "250"}, {"", "0"}, {"cem", nullptr}};
  for (const auto& c : cItem) {
    SCOPED_TRACE(c.Texto);
    if (c.Valor)
      EXPECT_EQ(LeValorCampo("valorTotal", c.Texto, cNumeroQualquer), C(c.Valor));
    else
      EXPECT_THROW(LeValorCampo("valorTotal", c.Texto, cNumeroQualquer), ECampoNFSe);
  }
}

TEST(NFSeBrasilXMLX, ItemsKeyedByPositionAmountsSubstitutionWithheldAndTheLaterNoteOfANumber) {
  TComponent d(nullptr);
  auto* p = new TObjNFSEImport_NFSeBrasil_XMLX(&d);
  p->FProduto = "SERV";
  TLeituraHost r;
  r.Le(*p, {ArquivoNFSe("nfsebrasil_xmlx", "notas.xml")});
  // Three items of one "notas", one number twice without id, one note refused for its amount.
  ASSERT_EQ(r.Notas.Count(), 4);
  std::vector<std::string> wChaves;
  for (int i = 0; i < r.Notas.Count(); ++i) wChaves.push_back(r.Notas.Chave(i));
  EXPECT_EQ(wChaves, (std::vector<std::string>{"20 - 0", "501 - 10 - 0", "502 - 11 - 1", "503 - 12 - 2"}));
  ASSERT_EQ(p->FListaIncons.size(), 1u);
  EXPECT_NE(p->FListaIncons[0].find("valor_servico"), std::string::npos) << p->FListaIncons[0];
  EXPECT_NE(p->FListaIncons[0].find("nota 21"), std::string::npos) << p->FListaIncons[0];

  const TNF_SERV& a = r.Nota("10");
  EXPECT_EQ(a.wVlrContabil, C("1234.56"));
  EXPECT_EQ(a.wBaseISSQN, C("1000"));
  EXPECT_EQ(a.wVlrDeducoes, C("234.56"));
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wValorISSQN, C("50"));
  EXPECT_EQ(a.wVlrOutras, C("234.56"));
  EXPECT_EQ(a.wValorIRRF, C("15"));
  EXPECT_TRUE(a.wVlrINSS.IsZero());  // an empty amount
  EXPECT_EQ(a.wVlrPISRet, C("6.5"));
  EXPECT_EQ(a.wVlrCofinsRet, C("30"));
  EXPECT_EQ(a.wVlrCSLLRet, C("10"));
  EXPECT_TRUE(a.wVlrISSRet.IsZero());
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wCodAtvSer, "14.01");
  EXPECT_EQ(a.wCodAtv, "6201501");
  EXPECT_EQ(a.wObservacao, "Manutencao & suporte");
  EXPECT_EQ(a.wCFOP, "5.124-999");
  EXPECT_EQ(a.wNatOPSer, 5124999);
  EXPECT_EQ(a.wCodCidNota, "3550308");
  EXPECT_EQ(a.wUFNota, "SP");
  EXPECT_EQ(a.wProduto, "SERV");
  // nfs_substituida "123": cancelled, its values kept without ZerarCanc.
  const TNF_SERV& b = r.Nota("11");
  EXPECT_EQ(b.wSitucaoSped, "02");
  EXPECT_EQ(b.wSitTrib, "C");
  EXPECT_EQ(b.wTipoNFGISS, "2");
  EXPECT_EQ(b.wValorISSQN, C("10"));
  EXPECT_EQ(b.wCodAtvSer, "7.01");
  // ISS withheld: the ISS is the withheld value, whatever the rate.
  const TNF_SERV& c = r.Nota("12");
  EXPECT_EQ(c.wVlrISSRet, C("30"));
  EXPECT_EQ(c.wValorISSQN, C("30"));
  EXPECT_EQ(c.wIdCliente, "52998224725");
  // Two single notes of one number without id: the later one holds; a taken note.
  const TNF_SERV& t = r.Nota("20");
  EXPECT_EQ(t.wVlrContabil, C("350"));
  EXPECT_EQ(t.wSitucaoSped, "00");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wFornecedor, "98765432000198");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wUFNota, "PR");

  ASSERT_EQ(r.Pessoas.Count(), 3);  // the refused note left no person
  const TCLIENTES_FORNECEDORES* k = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(k);
  EXPECT_TRUE(k->bdEHCLIENTE);
  EXPECT_EQ(k->bdTIPOPESSOA, 0);
  EXPECT_EQ(k->bdAPELIDO, "Tomador Servicos de ");
  EXPECT_EQ(k->bdENDERECO, "Avenida Paulista,200");  // the misspelt street element
  EXPECT_EQ(k->bdIM, "999");
  EXPECT_EQ(k->bdCEP, "01310-100");
  EXPECT_EQ(k->bdEMAIL, "tomador@exemplo.com.br");
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdTIPOPESSOA, 1);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("98765432000198");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_FALSE(f->bdEHCLIENTE);

  // ZerarCanc: the cancelled note without amounts.
  auto* z = new TObjNFSEImport_NFSeBrasil_XMLX(&d);
  z->FZerarCanc = true;
  TLeituraHost s;
  s.Le(*z, {ArquivoNFSe("nfsebrasil_xmlx", "notas.xml")});
  EXPECT_TRUE(s.Nota("11").wVlrContabil.IsZero());
  EXPECT_TRUE(s.Nota("11").wValorISSQN.IsZero());
  EXPECT_EQ(s.Nota("10").wVlrContabil, C("1234.56"));
}

TEST(NFSeFloripaXMLX, OneRecordPerActivityWithOrWithoutPrefixCancelledTakenAndNoteWithoutItems) {
  for (const char* wArquivo : {"estruturada.xml", "sem-prefixo.xml"}) {
    SCOPED_TRACE(wArquivo);
    TComponent d(nullptr);
    auto* p = new TObjNFSEImport_Floripa_XMLX(&d);
    p->FSerie = "U";
    TLeituraHost r;
    r.Le(*p, {ArquivoNFSe("florianopolis_xmlx", wArquivo)});
    for (const std::string& m : p->FListaIncons) ADD_FAILURE() << m;
    // Activities 111 (twice) and 222 of note 500, activity 333 of 501; 502 has no item.
    ASSERT_EQ(r.Notas.Count(), 3);
    const TNF_SERV* a = r.Notas.Busca("NF500 - 111");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->wVlrContabil, C("1500"));
    EXPECT_EQ(a->wAliqISSQN, C("5"));
    EXPECT_EQ(a->wBaseISSQN, C("1500"));  // recomputed with the sum
    EXPECT_EQ(a->wValorISSQN, C("75"));
    EXPECT_EQ(a->wCodAtv, "111");
    EXPECT_EQ(a->wCodAtvUnico, "6201501");
    EXPECT_EQ(a->wCST, "1");
    EXPECT_EQ(a->wDtEmissao, "20240305");
    EXPECT_EQ(a->wCFPS, "9201");
    EXPECT_EQ(a->wChaveNFSe, "ABC500");
    EXPECT_EQ(a->wSerie, "U");
    EXPECT_EQ(a->wIndicador, "PJ");
    EXPECT_EQ(a->wCodCidNota, "4205407");
    EXPECT_EQ(a->wSitucaoSped, "00");
    EXPECT_EQ(a->wSituacaoISS, "E");
    EXPECT_EQ(a->wTipoLancSP, "E");
    EXPECT_EQ(a->wFornecedor, cCNPJEmpresaNFSe);
    EXPECT_EQ(a->wIdCliente, cCNPJOutroNFSe);
    const TNF_SERV* b = r.Notas.Busca("NF500 - 222");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->wVlrContabil, C("1500.5"));
    EXPECT_EQ(b->wValorISSQN, C("30.01"));
    const TNF_SERV* x = r.Notas.Busca("NF501 - 333");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->wSitucaoSped, "02");
    EXPECT_EQ(x->wSITDOCSPED, 2);
    EXPECT_EQ(x->wSitDocumento, "C");
    EXPECT_EQ(x->wDtAnulacao, "20240309");
    EXPECT_EQ(x->wVlrContabil, C("400"));
    EXPECT_EQ(x->wTipoLancSP, "R");
    EXPECT_EQ(x->wFornecedor, "52998224725");
    const TCLIENTES_FORNECEDORES* t = r.Pessoas.Busca(cCNPJOutroNFSe);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->bdEHCLIENTE);
    EXPECT_EQ(t->bdAPELIDO, "Tomador Servicos Ltd");
    EXPECT_EQ(t->bdENDERECO, "Rua Felipe Schmidt");
    EXPECT_EQ(t->bdCODCID, "4205407");
    EXPECT_EQ(t->bdCEP, "88010000");
    EXPECT_EQ(t->bdFONE, "4833330000");
    const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->bdEHFORNECEDOR);
    EXPECT_EQ(f->bdTIPOPESSOA, 1);
  }
}

TEST(NFSeFloripaXMLX, ImportaTotalOneRecordPerNoteFromItsTotalsAndZerarCanc) {
  TComponent d(nullptr);
  auto* p = new TObjNFSEImport_Floripa_XMLX(&d);
  p->SetImportaTotal(true);
  p->FZerarCanc = true;
  TLeituraHost r;
  r.Le(*p, {ArquivoNFSe("florianopolis_xmlx", "estruturada.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);  // the note without items is read once, without item
  const TNF_SERV& a = r.Nota("500");
  EXPECT_EQ(a.wVlrContabil, C("3000.5"));
  EXPECT_EQ(a.wBaseISSQN, C("3000.5"));
  EXPECT_EQ(a.wValorISSQN, C("105.01"));
  EXPECT_EQ(a.wCodAtv, "6201501");
  const TNF_SERV& x = r.Nota("501");
  EXPECT_EQ(x.wSitucaoSped, "02");
  EXPECT_TRUE(x.wVlrContabil.IsZero());
  EXPECT_TRUE(x.wAliqISSQN.IsZero());
  EXPECT_TRUE(r.Nota("502").wVlrContabil.IsZero());
}

TEST(NFSeFloripaXMLX, FlatExportTakerAbroadKeyedByNameSummedItemsAndARefusedTotal) {
  TComponent d(nullptr);
  auto* p = new TObjNFSEImport_Floripa_XMLX(&d);
  TLeituraHost r;
  r.Le(*p, {ArquivoNFSe("florianopolis_xmlx", "plano.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  ASSERT_EQ(p->FListaIncons.size(), 1u);
  EXPECT_NE(p->FListaIncons[0].find("valorTotal"), std::string::npos) << p->FListaIncons[0];
  const TNF_SERV& e = r.Nota("700");
  EXPECT_EQ(e.wIdCliente, "Buyer Abroad Company");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wVlrContabil, C("250.5"));
  EXPECT_EQ(e.wValorISSQN, C("5.01"));
  const TCLIENTES_FORNECEDORES* x = r.Pessoas.Busca("Buyer Abroad Company");
  ASSERT_TRUE(x);
  EXPECT_EQ(x->bdTIPOPESSOA, 2);
  EXPECT_EQ(x->bdCODCID, "9999999");
  EXPECT_EQ(x->bdUF, "EX");
  EXPECT_EQ(x->bdCNPJCPF, "00000000000000");
  // Two items of one activity: one record, the sum; no rate: the whole value is other.
  const TNF_SERV& s = r.Nota("701");
  EXPECT_EQ(s.wVlrContabil, C("150.25"));
  EXPECT_TRUE(s.wBaseISSQN.IsZero());
  EXPECT_EQ(s.wVlrOutras, C("150.25"));
  EXPECT_EQ(s.wReducISSQN, C("100"));
  EXPECT_EQ(s.wCodCidNota, "4205407");
  EXPECT_EQ(s.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdUF, "SC");
}

TEST(NFSeBrasilFloripaXMLX, AnotherCompanysFileNotFoundByNameAndNoRecognition) {
  TComponent d(nullptr);
  for (const char* n : {"TObjNFSEImport_NFSeBrasil_XMLX", "TObjNFSEImport_Floripa_XMLX"})
    EXPECT_EQ(CriaObjNFSeImport(n, &d), nullptr) << n;
  struct {
    TObjNFSeImport* Parser;
    const char* Pasta;
    const char* Arquivo;
  } const cCasos[] = {{new TObjNFSEImport_NFSeBrasil_XMLX(&d), "nfsebrasil_xmlx", "notas.xml"},
                      {new TObjNFSEImport_Floripa_XMLX(&d), "florianopolis_xmlx", "estruturada.xml"},
                      {new TObjNFSEImport_Floripa_XMLX(&d), "florianopolis_xmlx", "plano.xml"}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Arquivo);
    TLeituraHost r;
    r.Le(*c.Parser, {ArquivoNFSe(c.Pasta, c.Arquivo)}, "44555666000181");
    EXPECT_EQ(r.Notas.Count(), 0);
    EXPECT_EQ(r.Pessoas.Count(), 0);
    EXPECT_TRUE(TemMensagem(c.Parser->FListaIncons, "não pertence a esta empresa!"));
    EXPECT_THROW(c.Parser->fReconheceArquivo("<notas>"), Exception);
  }
}

}  // namespace NFSeBrasilFloripaXmlxNFSeTest_
