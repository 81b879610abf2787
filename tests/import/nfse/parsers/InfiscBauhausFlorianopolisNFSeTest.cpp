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

}  // namespace InfiscBauhausFlorianopolisNFSeTest_
