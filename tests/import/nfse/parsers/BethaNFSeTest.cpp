// The Betha layout over a file of "ComplNfse" elements (a note issued with its values and the
// file's rate written as a fraction, one taken with its ISS withheld, one cancelled by its request):
// numbers kept or shortened, the rates of the two value groups, the cancelled note without values,
// the parties of both sides, another company's file, and the recognition's texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Fly_Betha.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace BethaNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

TEST(BethaNFSe, NotesOfBothSidesWithTheirValuesAndTheCancelledOneWithout) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_Fly_Betha", {ArquivoNFSe("betha", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSEImport_Fly_Betha&>(p).FEmp_AliqIR = C("1.5"); });
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  EXPECT_TRUE(r.Incons.empty());
  const TNF_SERV& e = r.Nota("00000000123");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wDtEmissao, "20240315");
  EXPECT_EQ(e.wSerie, "E");
  EXPECT_EQ(e.wChaveNFSe, "AB12CD34");
  EXPECT_EQ(e.wVlrContabil, C("900"));
  EXPECT_EQ(e.wVlrPISRet, C("6.5"));
  EXPECT_EQ(e.wValorIRRF, C("15"));
  EXPECT_EQ(e.wBaseIRRF, C("1000"));
  EXPECT_EQ(e.wAliqIRRF, C("1.5"));
  // The rate of "ValoresNfse" replaces the one of "Valores" as written (no fraction rule there).
  EXPECT_EQ(e.wAliqISSQN, C("0.02"));
  EXPECT_EQ(e.wValorISSQN, C("18"));
  EXPECT_EQ(e.wCodServ, "01.07");
  EXPECT_EQ(e.wCodAtvSer, "107");
  EXPECT_EQ(e.wSitucaoSped, "00");
  EXPECT_EQ(e.wTipoNFGISS, "1");
  const TNF_SERV& t = r.Nota("000000456");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  // Only "Valores": the fraction 0.02 is 2 %.
  EXPECT_EQ(t.wAliqISSQN, C("2"));
  EXPECT_EQ(t.wVlrISSRet, C("6"));
  EXPECT_EQ(t.wTipoNFGISS, "5");
  EXPECT_EQ(t.wCodServ, "14.01");
  const TNF_SERV& c = r.Nota("202400789");
  EXPECT_EQ(c.wSitDocumento, "C");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wSITDOCSPED, 2);
  EXPECT_EQ(c.wIdCliente, "52998224725");
  EXPECT_EQ(c.wVlrContabil, Currency());
  EXPECT_EQ(c.wValorISSQN, Currency());
  EXPECT_EQ(c.wDtEmissao, "20240320");
  // The other parties: the issued notes' takers as clients, the taken note's provider as supplier.
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  // One party on both sides: the later note (the taken one) fills it last.
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdNOME, "Fornecedor de Manutencao Ltda");
  const TCLIENTES_FORNECEDORES* m = r.Pessoas.Busca("52998224725");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->bdNOME, "Maria Souza");
  EXPECT_EQ(m->bdTIPOPESSOA, 1);
}

TEST(BethaNFSe, TheNumberKeptOrShortenedByItsLength) {
  const struct {
    bool Manter;
    std::vector<const char*> Numeros;  // the notes of 15, 9 and 12 digits
  } wCasos[] = {{true, {"202400000000123", "00456", "00789"}}, {false, {"00000000123", "000000456", "202400789"}}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Manter ? "ManterNRDocOriginal" : "sem ManterNRDocOriginal");
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSEImport_Fly_Betha", {ArquivoNFSe("betha", "notas.xml")}, cCNPJEmpresaNFSe,
           [&k](TObjNFSeImport& p) { p.SetManterNRDocOriginal(k.Manter); });
    ASSERT_EQ(r.Notas.Count(), 3);
    for (const char* n : k.Numeros) EXPECT_NO_THROW(r.Nota(n)) << n;
  }
}

TEST(BethaNFSe, ZerarCancOffKeepsTheCancelledValuesAndAnotherCompanysFileGivesNothing) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_Fly_Betha", {ArquivoNFSe("betha", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = false; });
  ASSERT_EQ(r.Notas.Count(), 3);
  EXPECT_EQ(r.Nota("202400789").wVlrContabil, C("250"));
  EXPECT_EQ(r.Nota("202400789").wSitucaoSped, "02");
  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSEImport_Fly_Betha", {ArquivoNFSe("betha", "notas.xml")}, "44555666000181");
  EXPECT_EQ(o.Notas.Count(), 0);
  ASSERT_FALSE(o.Incons.empty());
  EXPECT_NE(o.Incons[0].find("não pertence a esta empresa!"), std::string::npos);
}

TEST(BethaNFSe, RecognisedOnlyWithTheLayoutsFourTexts) {
  TComponent wDono(nullptr);
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport("tobjnfseimport_fly_betha", &wDono));
  ASSERT_NE(p, nullptr);
  const std::string t = LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("betha", "notas.xml"))));
  EXPECT_TRUE(p->fReconheceArquivo(t));
  // The real tag's spelling ("substituicao") is not the layout's text.
  EXPECT_FALSE(p->fReconheceArquivo(StringReplace(t, "nfsesubtituicao", "nfsesubstituicao", {rfReplaceAll})));
  EXPECT_FALSE(p->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("abrasf", "emitida.xml"))))));
}

}  // namespace BethaNFSeTest_
