// The e-ISS (CEBI) layout over a file of four notes: issued ones whose base comes from the rate and
// the ISS (within two cents of the accounting value, or not), a taken one from a provider known by
// its CPF, a cancelled one whose taker has no document; amounts with a decimal comma or point; the
// processing service reading the same file for the company of its city.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_eISSCebiInfo.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace EissCebiNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

TEST(EissCebiNFSe, BaseFromRateAndIssOtherAmountPartiesAndSituation) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_eISSCebiInfo", {ArquivoNFSe("cebi", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 4) << (r.Incons.empty() ? "" : r.Incons[0]);
  const struct {
    const char* Numero;
    const char* Base;
    const char* Outras;
    const char* Tipo;
    const char* CFOP;
    const char* Servico;
  } wCasos[] = {
      {"1", "1000", "0", "E", "5.124-999", "14.01"},      // rate 2, ISS 20.00: 1000.00
      {"2", "1000", "0.05", "E", "6.124-999", "34567"},   // 1000.05: five cents are other amount
      {"3", "1000.01", "0", "R", "2.126-999", "1.07"},    // 1000.01: within two cents, the base is it
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Numero);
    const TNF_SERV& n = r.Nota(k.Numero);
    EXPECT_EQ(n.wBaseISSQN, C(k.Base));
    EXPECT_EQ(n.wVlrOutras, C(k.Outras));
    EXPECT_EQ(n.wTipoLancSP, k.Tipo);
    EXPECT_EQ(n.wCFOP, k.CFOP);
    EXPECT_EQ(n.wCodAtvSer, k.Servico);
    EXPECT_EQ(n.wSitucaoSped, "00");
    EXPECT_EQ(n.wDtEmissao, "20240315");
    EXPECT_EQ(n.wSerie, "A1");
  }
  EXPECT_EQ(r.Nota("2").wVlrContabil, C("1000.05"));
  EXPECT_EQ(r.Nota("1").wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(r.Nota("1").wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(r.Nota("3").wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(r.Nota("3").wFornecedor, "52998224725");
  EXPECT_EQ(r.Nota("3").wVlrISSRet, C("20"));
  // EMISSAO empty: cancelled; its taker without document is known by its name.
  const TNF_SERV& c = r.Nota("4");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wSitDocumento, "C");
  EXPECT_EQ(c.wObservacao, "Nota Fiscal Cancelada");
  EXPECT_EQ(c.wIdCliente, "Consumidor sem documento");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("Consumidor sem documento");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdTIPOPESSOA, 2);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdIM, "4455");
  // The first note's taker is kept as first read.
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOMCID, "Campinas");
  EXPECT_EQ(r.Nota("2").wNomeCidNota, "Campinas");
}

TEST(EissCebiNFSe, AnAmountThatIsNoNumberRefusesItsNoteAndZerarCancEmptiesTheCancelled) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_eISSCebiInfo", {ArquivoNFSe("cebi", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  ASSERT_EQ(r.Notas.Count(), 4);
  EXPECT_EQ(r.Nota("4").wVlrContabil, Currency());
  EXPECT_EQ(r.Nota("4").wValorISSQN, Currency());
  EXPECT_EQ(TObjNFSeImport_eISSCebiInfo::GetRetornaValor("v", "1.234,56"), C("1234.56"));
  EXPECT_EQ(TObjNFSeImport_eISSCebiInfo::GetRetornaValor("v", ""), Currency());
  EXPECT_THROW(TObjNFSeImport_eISSCebiInfo::GetRetornaValor("v", "12a"), ECampoNFSe);
  // Another company: nothing, and no message (the layout gives none).
  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSeImport_eISSCebiInfo", {ArquivoNFSe("cebi", "notas.xml")}, "44555666000181");
  EXPECT_EQ(o.Notas.Count(), 0);
}

TEST(EissCebiNFSe, TheProcessingServiceReadsTheFileWithTheLayoutsReader) {
  TProcessaNFSe s;
  s.FCNPJ_Empresa = cCNPJEmpresaNFSe;
  s.FCodIBGE = 3527306;
  EXPECT_TRUE(s.fProcessaNFSe(ArquivoNFSe("cebi", "notas.xml"), "c"));
  EXPECT_EQ(s.FTipoLayout, tnfse_eISSCebiInfo);
  EXPECT_EQ(s.GetCountNFSe(), 4);
  const auto j = nlohmann::json::parse(s.pGetObjetosSerializados());
  EXPECT_FALSE(j.contains("NFSe_NProc"));
  TComponent wDono(nullptr);
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport("TObjNFSeImport_eISSCebiInfo", &wDono));
  EXPECT_TRUE(p->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("cebi", "notas.xml"))))));
  EXPECT_TRUE(p->fCodIBGEISSLegalOK(3527306));
  EXPECT_FALSE(p->fCodIBGEISSLegalOK(3550308));
}

}  // namespace EissCebiNFSeTest_
