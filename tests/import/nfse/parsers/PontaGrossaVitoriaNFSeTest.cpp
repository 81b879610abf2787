// The readers a host constructs itself: Ponta Grossa (services summed, the rate of mixed services,
// the base from the tax, the cancellation group) and Vitória ("T2" lines, the rate asked of the
// host, the participant of diverse clients). Neither is found by name nor recognises files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_PontaGrossaVitoria.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace PontaGrossaVitoriaNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

// A parser run as the import run drives one: company, files, extraction.
struct TLeituraDireta {
  TListaNotasNFSe Notas;
  TListaPessoasNFSe Pessoas;
  TListaNotasNFSe Canceladas;
  TListaArquivosNFSe Arquivos;
  const TNF_SERV& Nota(const std::string& prNumero) const {
    for (int i = 0; i < Notas.Count(); ++i)
      if (Trim(Notas.Item(i).wNrDocInicial) == prNumero) return Notas.Item(i);
    throw std::runtime_error("nota " + prNumero + " não lida");
  }
  void Le(TObjNFSeImport& p, const std::string& prArquivo) {
    Arquivos = {{prArquivo, 0}};
    p.FListArqs = &Arquivos;
    p.pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "", 0);
    if (p.fValidaArquivo()) p.ExtrairDados(Notas, Pessoas, Canceladas);
  }
};

TEST(NFSePontaGrossa, ServicesSummedMixedRatesBaseFromTaxAndCancellationWithoutConfirmation) {
  TComponent d(nullptr);
  auto* p = new TObjNFSEImport_PontaGrossaPR(&d);
  TLeituraDireta r;
  r.Le(*p, ArquivoNFSe("pontagrossa", "notas.xml"));
  ASSERT_EQ(r.Notas.Count(), 3) << (p->FListaIncons.empty() ? "" : p->FListaIncons[0]);
  const TNF_SERV& a = r.Nota("501");
  EXPECT_EQ(a.wVlrContabil, C("1000"));
  EXPECT_EQ(a.wValorISSQN, C("32"));
  EXPECT_EQ(a.wBaseISSQN, C("900"));
  EXPECT_TRUE(a.wAliqISSQN.IsZero());  // rates 2 and 5
  EXPECT_EQ(a.wVlrISSRet, C("12"));   // the service withheld
  EXPECT_EQ(a.wTipoLancISSQN, "A");   // the last service decides
  EXPECT_EQ(a.wVlrOutras, C("100"));
  EXPECT_EQ(a.wReducISSQN, C("10"));
  EXPECT_EQ(a.wSerie, "RPS1");
  EXPECT_EQ(a.wValorIRRF, C("15"));
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wUFNota, "PR");
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->bdEHCLIENTE);
  EXPECT_EQ(c->bdNOME, "CLIENTE PONTA GROSSA ACUCAR");
  EXPECT_EQ(c->bdENDERECO, "Rua Balduíno,45");
  EXPECT_EQ(c->bdEMAIL, "pg@example.com");
  // ISS 20 at 2 % without a base: base 1000; a taken note, its provider's address.
  const TNF_SERV& b = r.Nota("502");
  EXPECT_EQ(b.wBaseISSQN, C("1000"));
  EXPECT_EQ(b.wTipoLancSP, "R");
  EXPECT_EQ(b.wFornecedor, "52998224725");
  EXPECT_EQ(b.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(b.wUFNota, "PR");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_EQ(f->bdENDERECO, "Rua do Prestador");
  // A cancellation group without its confirmation: the values as read, no side.
  const TNF_SERV& x = r.Nota("503");
  EXPECT_EQ(x.wVlrContabil, C("50"));
  EXPECT_TRUE(x.wTipoLancSP.empty());
  EXPECT_TRUE(x.wFornecedor.empty());
}

TEST(NFSeVitoria, T2LinesRateFromTheHostDiverseClientsAndCancelled) {
  TComponent d(nullptr);
  auto* p = new TObjNFSEImport_VitoriaES(&d);
  p->FZerarCanc = true;
  p->FCliDiversosCNPJ = "99999999999999";
  p->FCliDiversosUF = "ES";
  p->FCodATV = "0107";
  std::vector<std::string> wPedidos;
  p->FOnBuscaAliquotaISS = [&wPedidos](const std::string& prAtv, const std::string& prData) {
    wPedidos.push_back(prAtv + "|" + prData);
    return Currency(2);
  };
  TLeituraDireta r;
  r.Le(*p, ArquivoNFSe("vitoria", "notas.txt"));
  // T1 and T9 are no notes; the line whose value is not a number is refused on its own.
  ASSERT_EQ(r.Notas.Count(), 4);
  ASSERT_EQ(p->FListaIncons.size(), 1u);
  EXPECT_NE(p->FListaIncons[0].find("cem - linha 6 (nota 1005)"), std::string::npos) << p->FListaIncons[0];
  const TNF_SERV& a = r.Nota("1001");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);  // every note is the company's
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wVlrContabil, C("1000"));
  EXPECT_EQ(a.wBaseISSQN, C("800"));
  EXPECT_EQ(a.wAliqISSQN, C("2"));
  EXPECT_EQ(a.wValorISSQN, C("16"));
  EXPECT_EQ(a.wVlrOutras, C("200"));
  EXPECT_EQ(a.wReducISSQN, C("20"));
  EXPECT_EQ(a.wCodAtvSer, "0107");
  EXPECT_EQ(a.wChaveNFSe, "VERIF1");
  EXPECT_EQ(a.wUFNota, "ES");
  EXPECT_EQ(wPedidos.front(), "0107|20240305");
  // Cancelled with ZerarCanc: its value fields are not read.
  const TNF_SERV& c = r.Nota("1002");
  EXPECT_EQ(c.wSitDocumento, "1");
  EXPECT_EQ(c.wSITDOCSPED, 2);
  EXPECT_TRUE(c.wVlrContabil.IsZero());
  // No taker kind: the participant of diverse clients, no person; the date from field 3.
  const TNF_SERV& v = r.Nota("1003");
  EXPECT_EQ(v.wIdCliente, "99999999999999");
  EXPECT_EQ(v.wUFNota, "ES");
  EXPECT_EQ(v.wDtEmissao, "20240307");
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdTIPOPESSOA, 0);
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdIE, "ISENTO");

  // Without the rate callback: rate and ISS 0, the base still reconciled.
  auto* s = new TObjNFSEImport_VitoriaES(&d);
  TLeituraDireta t;
  t.Le(*s, ArquivoNFSe("vitoria", "notas.txt"));
  const TNF_SERV& b = t.Nota("1001");
  EXPECT_TRUE(b.wAliqISSQN.IsZero());
  EXPECT_TRUE(b.wValorISSQN.IsZero());
  EXPECT_EQ(b.wVlrOutras, C("200"));
}

TEST(NFSePeriferia, NotFoundByNameAndRecognitionRaisesTheBaseMessage) {
  TComponent d(nullptr);
  for (const char* n : {"TObjNFSEImport_PontaGrossaPR", "TObjNFSEImport_VitoriaES"})
    EXPECT_EQ(CriaObjNFSeImport(n, &d), nullptr) << n;
  auto* a = new TObjNFSEImport_PontaGrossaPR(&d);
  auto* b = new TObjNFSEImport_VitoriaES(&d);
  for (TObjNFSeImport* p : {static_cast<TObjNFSeImport*>(a), static_cast<TObjNFSeImport*>(b)}) {
    try {
      p->fReconheceArquivo("<nfse>");
      ADD_FAILURE() << p->ClassName();
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Função fReconheceArquivo não foi implementada " + std::string(p->ClassName()));
    }
  }
}

}  // namespace PontaGrossaVitoriaNFSeTest_
