// The Agill, Atibaia and eTax layouts over small files of each: Agill's notes all the company's,
// one without its service group taken as cancelled; Atibaia issued and taken, and a file without the
// cancelled flag; eTax with the service code or the activity, a taker of zeros replaced by the
// configured client, the federal taxes listed by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Agill_Atibaia_eTax.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace AgillAtibaiaETaxNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

TEST(AgillNFSe, NotesOfTheCompanyAndTheOneWithoutServiceCancelled) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Agill", {ArquivoNFSe("agill", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& n = r.Nota("3001");
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n.wVlrContabil, C("1000"));
  EXPECT_EQ(n.wValorISSQN, C("20"));
  EXPECT_EQ(n.wVlrCSLLRet, C("10"));
  EXPECT_EQ(n.wNomeCidNota, "Campinas");
  // Day first with slashes and year first with dashes give the same date.
  EXPECT_EQ(n.wDtEmissao, "20240315");
  EXPECT_EQ(r.Nota("3002").wDtEmissao, "20240315");
  // No "servico": no accounting value, so cancelled without values, ZerarCanc off as it is.
  const TNF_SERV& c = r.Nota("3002");
  EXPECT_EQ(c.wCondicao, "O");
  EXPECT_EQ(c.wSituacaoISS, "C");
  EXPECT_EQ(c.wVlrContabil, Currency());
  // The person of the first note stays as first read.
  ASSERT_EQ(r.Pessoas.Count(), 1);
  EXPECT_EQ(r.Pessoas.Item(0).bdNOME, "Cliente Tomador de Servicos SA");
  EXPECT_EQ(r.Pessoas.Item(0).bdENDERECO, "Rua A,10");
}

TEST(AtibaiaNFSe, IssuedAndTakenAndAFileWithoutTheCancelledFlag) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Atibaia", {ArquivoNFSe("atibaia", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& e = r.Nota("41");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wCodAtvSer, "1.07");
  EXPECT_EQ(e.wSitucaoSped, "00");
  EXPECT_EQ(e.wAliqIRRF, C("1.5"));
  EXPECT_EQ(e.wUFNota, "SP");
  const TNF_SERV& t = r.Nota("42");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wAliqIRRF, Currency());  // no value and no income tax: rate 0
  EXPECT_EQ(t.wCodAtvSer, "14.01");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdNOME, "Cliente Tomador SA");  // a person already in the list keeps its data
  // Without "notacancelada" every note is cancelled.
  const std::filesystem::path f = std::filesystem::temp_directory_path() / "atibaia-sem-cancelada.xml";
  std::ofstream(f, std::ios::binary) << StringReplace(ReadFileBytes(ArquivoNFSe("atibaia", "notas.xml")),
                                                      "<notacancelada>0</notacancelada>", "", {rfReplaceAll});
  TLeituraNFSe s;
  LeNFSe(s, "TObjNFSeImport_Atibaia", {f.string()});
  ASSERT_EQ(s.Notas.Count(), 2);
  for (int i = 0; i < s.Notas.Count(); ++i) EXPECT_EQ(s.Notas.Item(i).wSitucaoSped, "02");
  std::filesystem::remove(f);
}

TEST(ETaxNFSe, ServiceOrActivityCodeTheConfiguredClientAndTheFederalTaxes) {
  for (int wObter : {1, 0}) {
    SCOPED_TRACE(wObter);
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSeImport_eTax", {ArquivoNFSe("etax", "notas.xml")}, cCNPJEmpresaNFSe, [wObter](TObjNFSeImport& p) {
      auto& e = dynamic_cast<TObjNFSeImport_eTax&>(p);
      e.FObterAtividade = wObter;
      e.FCNPJCliente = "52998224725";
      e.FUFCliente = "MG";
    });
    ASSERT_EQ(r.Notas.Count(), 2);
    const TNF_SERV& n = r.Nota("77");
    EXPECT_EQ(n.wCodServ, wObter == 1 ? "1.07" : "620910");
    EXPECT_EQ(n.wTipoLancSP, "E");
    // A taker of zeros: the configured client and its state, no person.
    EXPECT_EQ(n.wIdCliente, "52998224725");
    EXPECT_EQ(n.wUFNota, "MG");
    EXPECT_EQ(r.Pessoas.Busca("00000000000000"), nullptr);
    EXPECT_EQ(n.wValorIRRF, C("7.5"));
    EXPECT_EQ(n.wAliqIRRF, C("1.5"));
    EXPECT_EQ(n.wVlrPISRet, C("3.25"));
    EXPECT_EQ(n.wDtEmissao, "20240315");
    const TNF_SERV& t = r.Nota("78");
    EXPECT_EQ(t.wTipoLancSP, "R");
    EXPECT_EQ(t.wFornecedor, cCNPJOutroNFSe);
    EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
    ASSERT_NE(r.Pessoas.Busca(cCNPJOutroNFSe), nullptr);
    EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHFORNECEDOR);
  }
  // Another company's file: silently nothing.
  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSeImport_eTax", {ArquivoNFSe("etax", "notas.xml")}, "44555666000181");
  EXPECT_EQ(o.Notas.Count(), 0);
}

TEST(AgillAtibaiaETaxNFSe, EachFileIsRecognisedByItsOwnLayoutOnly) {
  TComponent wDono(nullptr);
  const char* cClasses[] = {"TObjNFSeImport_Agill", "TObjNFSeImport_Atibaia", "TObjNFSeImport_eTax"};
  const char* cPastas[] = {"agill", "atibaia", "etax"};
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cClasses[i], &wDono));
    ASSERT_NE(p, nullptr) << cClasses[i];
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(p->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe(cPastas[k], "notas.xml"))))), i == k)
          << cClasses[i] << " " << cPastas[k];
  }
}

}  // namespace AgillAtibaiaETaxNFSeTest_
