// The Infisc, Bauhaus and Florianópolis readers over fixtures written as their files come: several
// items of one note, withholdings, cancelled notes, a foreign party, a taken note, a broken file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace InfiscBauhausFlorianopolisNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

bool Contem(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
  for (const auto& l : prLinhas)
    if (l.find(prTrecho) != std::string::npos) return true;
  return false;
}

const TNF_SERV& Chave(const TLeituraNFSe& r, const std::string& prChave) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Chave(i) == prChave) return r.Notas.Item(i);
  throw std::runtime_error("chave " + prChave + " não lida");
}

void EmpresaRS(TObjNFSeImport& o) { o.FUFEmpresa = "RS"; }

// ---- Infisc

TEST(InfiscNFSe, OneRecordPerServiceCodeSummedWithTheLastRateAndTheValueAboveTheBaseOnce) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_Infisc", {ArquivoNFSe("infisc", "emitida.xml")}, cCNPJEmpresaNFSe, EmpresaRS);
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& a = Chave(r, "REF1001-0107");
  const TNF_SERV& b = Chave(r, "REF1001-1401");
  for (const TNF_SERV* n : {&a, &b}) {
    EXPECT_EQ(n->wNrDocInicial, "1001");
    EXPECT_EQ(n->wFornecedor, cCNPJEmpresaNFSe);
    EXPECT_EQ(n->wIdCliente, cCNPJOutroNFSe);
    EXPECT_EQ(n->wTipoLancSP, "E");
    EXPECT_EQ(n->wDtEmissao, "20240305");
    EXPECT_EQ(n->wCFOP, "6.124-999");
    EXPECT_EQ(n->wSitucaoSped, "00");
  }
  // The ISO-8859-1 file keeps its accents.
  EXPECT_EQ(a.wObservacao, "Manutenção mensal");
  EXPECT_EQ(a.wVlrContabil, C("1500"));
  EXPECT_EQ(a.wBaseISSQN, C("1500"));
  EXPECT_EQ(a.wValorISSQN, C("65"));
  EXPECT_EQ(a.wAliqISSQN, C("3"));
  EXPECT_EQ(a.wValorIRRF, C("15"));
  EXPECT_EQ(a.wBaseIRRF, C("1000"));
  EXPECT_EQ(a.wCodAtvSer, "1.07");
  EXPECT_EQ(a.wVlrOutras, Currency());
  // 300 of base for 400 of value: 100 above the base once (not once per item), 25 % of reduction.
  EXPECT_EQ(b.wVlrContabil, C("400"));
  EXPECT_EQ(b.wBaseISSQN, C("300"));
  EXPECT_EQ(b.wVlrOutras, C("100"));
  EXPECT_EQ(b.wReducISSQN, C("25"));
  EXPECT_EQ(b.wVlrINSS, C("33"));
  // One person for both records, named by its first 20 characters.
  ASSERT_NE(r.Pessoas.Busca(cCNPJOutroNFSe), nullptr);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdAPELIDO, "Tomador Servicos Ltd");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdENDERECO, "Av B,200");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdTIPOPESSOA, 0);
  EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHCLIENTE);
  // The cancelled note keeps its values and markers; its CPF taker is a natural person.
  const TNF_SERV& c = Chave(r, "REF1002-0107");
  EXPECT_EQ(c.wSitTrib, "C");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wTipoNFGISS, "2");
  EXPECT_EQ(c.wVlrContabil, C("800"));
  EXPECT_EQ(c.wIdCliente, "12345678909");
  EXPECT_EQ(r.Pessoas.Busca("12345678909")->bdTIPOPESSOA, 1);
  EXPECT_EQ(c.wCFOP, "5.124-999");
}

TEST(InfiscNFSe, CancelledWithZeroingForeignTakerWithheldBySubstitutionAndABrokenFile) {
  TLeituraNFSe z;
  LeNFSe(z, "TObjNFSEImport_Infisc",
         {ArquivoNFSe("infisc", "emitida.xml"), ArquivoNFSe("infisc", "quebrado.xml"),
          ArquivoNFSe("infisc", "exterior.xml")},
         cCNPJEmpresaNFSe, [](TObjNFSeImport& o) {
           EmpresaRS(o);
           o.FZerarCanc = true;
         });
  const TNF_SERV& c = Chave(z, "REF1002-0107");
  EXPECT_EQ(c.wMotivoCancel, "Erro de digitação");
  EXPECT_EQ(c.wVlrContabil, Currency());
  EXPECT_EQ(c.wSitTrib, "C");
  EXPECT_EQ(Chave(z, "REF1001-0107").wVlrContabil, C("1500"));
  // The broken file gives its line and the next file is read.
  EXPECT_TRUE(Contem(z.Incons, "Ocorreu erro")) << (z.Incons.empty() ? "" : z.Incons[0]);
  EXPECT_TRUE(Contem(z.Incons, "quebrado.xml"));
  // Withheld by substitution without an ISS base: ISS, base and rate of "ISSST"; a foreign taker.
  const TNF_SERV& e = Chave(z, "REF1003-1701");
  EXPECT_EQ(e.wVlrISSRet, C("50"));
  EXPECT_EQ(e.wValorISSQN, C("50"));
  EXPECT_EQ(e.wBaseISSQN, C("2000"));
  EXPECT_EQ(e.wAliqISSQN, C("2.5"));
  EXPECT_EQ(e.wVlrOutras, Currency());
  EXPECT_EQ(e.wCFOP, "7.124-999");
  const TCLIENTES_FORNECEDORES* p = z.Pessoas.Busca("");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdTIPOPESSOA, 2);
}

TEST(InfiscNFSe, TakenNoteOfAnEmitProviderAndAFileOfAnotherCompany) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_Infisc", {ArquivoNFSe("infisc", "tomada.xml")}, cCNPJEmpresaNFSe, EmpresaRS);
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Notas.Item(0).wTipoLancSP, "R");
  EXPECT_EQ(r.Notas.Item(0).wFornecedor, cCNPJOutroNFSe);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  // A short name "0" gives way to the name.
  EXPECT_EQ(p->bdAPELIDO, "Fornecedor de Serviç");
  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSEImport_Infisc", {ArquivoNFSe("infisc", "emitida.xml")}, "44555666000181");
  EXPECT_EQ(o.Notas.Count(), 0);
  EXPECT_TRUE(Contem(o.Incons, "não pertence a esta empresa!"));
}

// ---- Bauhaus

TEST(BauhausNFSe, BatchParticipantsOfTheFileOrOfTheNoteWithheldAndCancelledByTheirWords) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Bauhaus", {ArquivoNFSe("bauhaus", "lote.xml")});
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 4);
  // The file's provider serves notes 1 to 3, each with its own taker.
  const TNF_SERV& n1 = r.Nota("1");
  EXPECT_EQ(n1.wTipoLancSP, "E");
  EXPECT_EQ(n1.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n1.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n1.wDtEmissao, "20240305");
  EXPECT_EQ(n1.wSerie, "A");
  EXPECT_EQ(n1.wUFNota, "SP");
  EXPECT_EQ(n1.wVlrISSRet, C("50"));  // "retida" in lower case
  EXPECT_EQ(n1.wCodAtvSer, "6201501");
  EXPECT_EQ(n1.wCodServ, "1.07");
  EXPECT_EQ(n1.wSitTrib, "N");
  EXPECT_EQ(r.Nota("2").wIdCliente, "12345678909");
  EXPECT_EQ(r.Nota("2").wSitTrib, "N");  // "cancelada" in lower case is not a cancellation
  EXPECT_EQ(r.Nota("2").wCodCidNota, "4314902");
  EXPECT_EQ(r.Nota("3").wSitTrib, "C");
  EXPECT_EQ(r.Nota("3").wSitucaoSped, "02");
  EXPECT_EQ(r.Nota("3").wVlrContabil, C("300"));
  // A note with its own provider takes the file's taker: the company took it.
  const TNF_SERV& n4 = r.Nota("4");
  EXPECT_EQ(n4.wTipoLancSP, "R");
  EXPECT_EQ(n4.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(n4.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(n4.wUFNota, "SP");
  // The person of note 1 is not changed by note 4.
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_FALSE(p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdAPELIDO, "Tomador");
  EXPECT_EQ(p->bdTIPOPESSOA, 0);
  EXPECT_EQ(r.Pessoas.Busca("12345678909")->bdTIPOPESSOA, 1);

  TLeituraNFSe z;
  LeNFSe(z, "TObjNFSeImport_Bauhaus", {ArquivoNFSe("bauhaus", "lote.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) { o.FZerarCanc = true; });
  EXPECT_EQ(z.Nota("3").wVlrContabil, Currency());
  EXPECT_EQ(z.Nota("1").wVlrContabil, C("1000"));
}

TEST(BauhausNFSe, AbrasfLikeCancellationCancelsTheNoteItNamesAndTheListAloneIsRead) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Bauhaus", {ArquivoNFSe("bauhaus", "emitida.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("21");
  EXPECT_EQ(a.wSitTrib, "N");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wSerie, "R1");
  EXPECT_EQ(a.wVlrISSRet, C("50"));
  EXPECT_EQ(a.wVlrPISRet, C("6.5"));
  EXPECT_EQ(a.wCodCidNota, "4314902");
  EXPECT_EQ(a.wCodAtvSer, "62.01-5/01");
  const TNF_SERV& b = r.Nota("22");
  EXPECT_EQ(b.wSitTrib, "C");
  EXPECT_EQ(b.wSitucaoSped, "02");
  EXPECT_EQ(b.wAliqISSQN, C("2"));
  EXPECT_EQ(b.wCodAtvSer, "62.01-/");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdENDERECO, "Av Paulista, 200");

  EXPECT_EQ(TObjNFSeImport_Bauhaus::getCnaeFormatado("6201501"), "62.01-5/01");
  EXPECT_EQ(TObjNFSeImport_Bauhaus::getCnaeFormatado("6201"), "62.01-/");

  // An empty list reads nothing, though the path names a file.
  TLeituraNFSe v;
  LeNFSe(v, "TObjNFSeImport_Bauhaus", {}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& o) { o.SetCaminho(ArquivoNFSe("bauhaus", "emitida.xml")); });
  EXPECT_EQ(v.Notas.Count(), 0);
  // A file that does not load gives its line, where it used to be dropped without a word.
  TLeituraNFSe q;
  LeNFSe(q, "TObjNFSeImport_Bauhaus", {ArquivoNFSe("infisc", "quebrado.xml"), ArquivoNFSe("bauhaus", "emitida.xml")});
  EXPECT_TRUE(Contem(q.Incons, "Ocorreu erro"));
  EXPECT_EQ(q.Notas.Count(), 2);
}

// ---- Florianópolis

TEST(FlorianopolisNFSe, NamespacedItemsByCnaeRateAsFractionCancellationAndTotalsWithAPoint) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_ISSFloripa", {ArquivoNFSe("florianopolis", "ns.xml")});
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  ASSERT_EQ(r.Notas.Count(), 4);
  const TNF_SERV& a = Chave(r, "NF500 - 111");
  EXPECT_EQ(a.wVlrContabil, C("1500"));
  EXPECT_EQ(a.wAliqISSQN, C("3"));
  EXPECT_EQ(a.wBaseISSQN, C("1500"));
  EXPECT_EQ(a.wValorISSQN, C("45"));
  EXPECT_EQ(a.wCodAtvUnico, "6201501");
  EXPECT_EQ(a.wCFPS, "9201");
  EXPECT_EQ(a.wTipoLancSP, "");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wCodCidNota, "4205407");
  EXPECT_EQ(a.wSitTrib, "E");
  EXPECT_EQ(a.wSitucaoSped, "0");
  const TNF_SERV& b = Chave(r, "NF500 - 222");
  EXPECT_EQ(b.wNrDocInicial, "500");
  EXPECT_EQ(b.wChaveNFSe, a.wChaveNFSe);
  EXPECT_EQ(b.wVlrContabil, C("1500.50"));
  const TNF_SERV& c = Chave(r, "NF501 - 333");
  EXPECT_EQ(c.wAliqISSQN, C("5"));
  EXPECT_EQ(c.wBaseISSQN, C("1000"));
  EXPECT_EQ(c.wValorISSQN, C("50"));
  EXPECT_EQ(c.wSitTrib, "C");
  EXPECT_EQ(c.wSitDocumento, "C");
  EXPECT_EQ(c.wTipoNFGISS, "2");
  EXPECT_EQ(c.wSitucaoSped, "1");
  EXPECT_EQ(c.wDtAnulacao, "20240309");
  // An empty namespaced total reads 0; rate 0 gives no base.
  EXPECT_EQ(Chave(r, "NF501 - 444").wVlrContabil, Currency());
  EXPECT_EQ(Chave(r, "NF501 - 444").wBaseISSQN, Currency());
  // The person carries no direction; the later note fills it again.
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->bdEHCLIENTE || p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdNOME, "Tomador Servicos Ltda");
  EXPECT_EQ(p->bdTIPOPESSOA, 0);
}

// A plain item without its total refuses its note with the field named (it stopped the whole file).
TEST(FlorianopolisNFSe, PlainForeignTakerAndAPlainItemWithoutTotalRefusesItsNote) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_ISSFloripa",
         {ArquivoNFSe("florianopolis", "plano-sem-total.xml"), ArquivoNFSe("florianopolis", "plano.xml")});
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_TRUE(Contem(r.Incons, "campo valorTotal - nota 701")) << (r.Incons.empty() ? "" : r.Incons[0]);
  EXPECT_TRUE(Contem(r.Incons, "plano-sem-total.xml"));
  const TNF_SERV& n = Chave(r, "V700 - 700 - 900");
  EXPECT_EQ(n.wVlrContabil, C("250"));
  EXPECT_EQ(n.wAliqISSQN, C("2"));
  EXPECT_EQ(n.wIdCliente, "Buyer Abroad Company");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("Buyer Abroad Company");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdCNPJCPF, "00000000000000");
  EXPECT_EQ(p->bdTIPOPESSOA, 2);
  EXPECT_EQ(p->bdCODCID, "9999999");
  EXPECT_EQ(p->bdUF, "EX");
  EXPECT_EQ(p->bdENDERECO, "Main Street");
}

}  // namespace InfiscBauhausFlorianopolisNFSeTest_
