// The postings an incoming item makes: the accounting value with the discount and withholdings,
// the taxes by the company's integration kinds, and their re-accounting variant.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/items/uLancamentoItemEntradaOnline.h"
#include "support/Valores.h"

using namespace escrita;

namespace LancamentosItemEntradaTest_ {

using teste::Moeda;

// "D 110.00 ENT" for each posting, SCP flag as "*".
std::vector<std::string> Texto(const std::vector<TLancamentoOnlineItemEntrada>& prLanc) {
  std::vector<std::string> w;
  for (const auto& l : prLanc)
    w.push_back(std::string(1, l.Lado) + " " + l.Valor.ToFixed(2, '.') + " " +
                (l.Formula.empty() ? "#" + std::to_string(static_cast<int>(l.Tipo)) : l.Formula) + (l.SCP ? "*" : ""));
  return w;
}

TDadosLancamentoItemEntrada Item(const char* prValor, const char* prDesconto) {
  TDadosLancamentoItemEntrada d;
  d.Valor = Moeda(prValor);
  d.Desconto = Moeda(prDesconto);
  d.ContabilizaDesconto = true;
  return d;
}

}  // namespace LancamentosItemEntradaTest_

using namespace LancamentosItemEntradaTest_;

TEST(LancamentosItemEntrada, ValueDiscountAndWithholdingsOfAnItem) {
  using V = std::vector<std::string>;
  // No withholdings: the discount between debit and credit.
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(Item("100", "10"))), (V{"D 110.00 ENT*", "C 100.00 ENT*", "C 10.00 ENTDESC*"}));
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(Item("100", "0"))), (V{"T 100.00 ENT*"}));
  // PIS withheld 0.65: the credit less the withholdings, then each withholding.
  auto d = Item("100", "10");
  d.Retencoes.FRETPIS = Moeda("0.65");
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)),
            (V{"D 110.00 ENT*", "C 99.35 ENT*", "C 10.00 ENTDESC*", "C 0.65 ENTRETPIS*"}));
  // Re-accounting: the same postings, by the partnership company as on a save.
  d.Recontabilizacao = true;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)),
            (V{"D 110.00 ENT*", "C 99.35 ENT*", "C 10.00 ENTDESC*", "C 0.65 ENTRETPIS*"}));
  // INSS withheld without discount; the discount of an item that does not carry it is not posted.
  auto i = Item("100", "10");
  i.ContabilizaDesconto = false;
  i.Retencoes.FRETINSS = Moeda("11");
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(i)), (V{"D 100.00 ENT*", "C 89.00 ENT*", "C 11.00 ENTRETINSS"}));
  // Discount by nature: the list of the payment condition; a list without a credit account posts none.
  auto n = Item("100", "10");
  n.TipoDesconto = tiNotaCFOPDesc;
  n.CondPgto = 1;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(n)), (V{"D 110.00 ENT*", "C 100.00 ENT*", "C 10.00 NATPDESC*"}));
  n.DescontoTemCredito = false;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(n)), (V{"T 100.00 ENT*"}));
  // Through the apportionment: taxes only.
  auto r = Item("100", "10");
  r.PorRateio = true;
  r.ICMS = Moeda("12");
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(r)), (V{"T 12.00 #1"}));
}

TEST(LancamentosItemEntrada, TaxesByTheCompanysIntegrationKinds) {
  using V = std::vector<std::string>;
  TDadosLancamentoItemEntrada d;
  d.ICMS = Moeda("18");
  d.ST = Moeda("5");
  d.FCPST = Moeda("1");
  d.FCP = Moeda("2");
  d.IVAMVA = Moeda("3");
  // Simples Nacional ICMS without the guide: ST, FCP-ST and FCP, never the ICMS nor the IVA-MVA.
  d.TipoICMS = cTipoIntICMSSimplesNacional;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)), (V{"T 5.00 #5", "T 1.00 #26", "T 2.00 #43"}));
  d.GuiaSNICMS = true;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)), (V{"T 5.00 #5", "T 1.00 #26", "T 2.00 #43", "T 18.00 #1"}));
  d.TipoICMS = cTipoIntICMSNotaNota;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)),
            (V{"T 5.00 #5", "T 1.00 #26", "T 2.00 #43", "T 3.00 #44", "T 18.00 #1"}));
  // Re-accounting: ICMS and ST only.
  d.Recontabilizacao = true;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)), (V{"T 18.00 #1", "T 5.00 #5"}));
}

TEST(LancamentosItemEntrada, PisAndCofinsOfTaxationForm1AndEnrolment3GoOnlyWithReturns) {
  // The company's form 1 and enrolment 3: only natures flagged as returns.
  EXPECT_TRUE(PermitePisCofinsEntrada(0, 3, 0));
  EXPECT_TRUE(PermitePisCofinsEntrada(1, 2, 0));
  EXPECT_FALSE(PermitePisCofinsEntrada(1, 3, 0));
  EXPECT_TRUE(PermitePisCofinsEntrada(1, 3, 1));
  EXPECT_TRUE(PermitePisCofinsEntrada(1, 3, -1));
  TDadosLancamentoItemEntrada d;
  d.PIS = Moeda("1.65");
  d.COFINS = Moeda("7.6");
  d.PisCofinsPermitido = PermitePisCofinsEntrada(1, 3, 0);
  EXPECT_TRUE(PlanoLancamentosItemEntrada(d).empty());
  d.Recontabilizacao = true;  // re-accounting posts them regardless
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)), (std::vector<std::string>{"T 1.65 #2*", "T 7.60 #4*"}));
  d.EscolhaCofins = false;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)), (std::vector<std::string>{"T 1.65 #2*"}));
}

TEST(LancamentosItemEntrada, DifferentialAnticipationAndDestinationDifal) {
  using V = std::vector<std::string>;
  TDadosLancamentoItemEntrada d;
  d.Diferencial = Moeda("4");
  d.Antecipacao = Moeda("6");
  d.FCPDest = Moeda("1");
  d.DifalDest = Moeda("2");
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)), (V{"T 4.00 #19", "T 6.00 #34", "T 1.00 #21", "T 2.00 #22"}));
  d.DifalJaLancado = true;
  d.PodeAntecipacao = false;
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(d)), (V{"T 4.00 #19"}));
  // The Simples Nacional guide that posts the differential leaves it out.
  d.TipoICMS = cTipoIntICMSSimplesNacional;
  d.GuiaSNDifal = true;
  EXPECT_TRUE(PlanoLancamentosItemEntrada(d).empty());
  // Re-accounting: no anticipation.
  TDadosLancamentoItemEntrada r;
  r.Recontabilizacao = true;
  r.Diferencial = Moeda("4");
  r.Antecipacao = Moeda("6");
  EXPECT_EQ(Texto(PlanoLancamentosItemEntrada(r)), (V{"T 4.00 #19"}));
}
