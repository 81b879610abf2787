// What a matched plan row makes of a line's rates, values, bases, CSTs, natures and codes, on
// copies of the template database: plan rows stored as the plan screen stores them, loaded for a
// company by the plan manager and matched by its matcher, then resolved as an importer does, for a
// company that rounds and one that cuts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "plans/scripts/ValoresCalcBC.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"

namespace escrita {
namespace uPlanoTrocaResolvedoresTest {

using TAjuste = std::function<void(TOKA_BASE_TPLANOACOESTROCAMGR&)>;
using M = TOKA_BASE_TPLANOACOESTROCAMGR;

constexpr int cPlano = 7;

// Stores a plan row as the plan screen does; every row of these tests is told apart by its series.
void Linha(TComponent& prDono, int prChave, const TAjuste& prAjuste) {
  teste::GravaLinhaPlano(prDono, cPlano, prChave, std::to_string(prChave), prAjuste);
}

void Coluna(M& m, const char* prColuna, const Variant& prValor) { teste::ColunaPlano(m, prColuna, prValor); }

// The amounts a row adds to (prSoma) or subtracts from a composed base of one tax, as the plan
// screen's base dialog stores them.
void BaseComposta(TComponent& prDono, int prChave, TImpostoTroca prImposto, bool prSoma,
                  std::vector<const char*> prColunas) {
  teste::GravaBaseComposta(prDono, cPlano, prChave, prImposto, prSoma, prColunas);
}

std::string Txt(Currency v) { return v.ToFixed(4, '.'); }
std::string Txt(const Variant& v) { return v.IsNull() ? "null" : v.AsString(); }
std::string Txt(bool v) { return v ? "true" : "false"; }

// The key the matcher gives a line of series prChave (0 when no row fits).
int Casa(M& m, int prChave, TTipoLancTroca prTipo = tltEntradas,
         const std::function<void(TParametroFiltroTroca&)>& prLinha = {}) {
  TParametroFiltroTroca p;
  p.SetiTIPOLAN(prTipo);
  p.SetsSERIE(std::to_string(prChave));
  if (prLinha) prLinha(p);
  const int w = m.GetChaveAcoes(&p, cPlano);
  m.SetTipoLan(prTipo);
  return w;
}

// One database for the table: the rows, their composed bases, the registries they read and two
// companies, 1 rounding and 2 cutting plan amounts.
class Resolvedores : public ::testing::Test {
protected:
  void SetUp() override {
    auto& c = FBanco.Conexao();
    TAmbiente::SetReferenciaAtual(202402);
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 7, 202401, 1)");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (2, 7, 202401, 1)");
    // Company 2 cuts from a month before the workstation's; its later row says otherwise but is
    // not yet in force.
    c.ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDNAOARREDONDAVLRPLANO) values (2, 202312, 'TRUE')");
    c.ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDNAOARREDONDAVLRPLANO) values (2, 202406, 'FALSE')");
    c.ExecSQL(
        "insert into OKA_BASE_TNATREND (BDCODNATREND, BDDATAINI, BDDATAFIM) values (17001, '2020-01-01', '2023-12-31')");
  }
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
};

TEST_F(Resolvedores, TabelaDeCasos) {
  TComponent& d = FDono;
  // Rows: one per series.
  Linha(d, 1, [](M& m) { m.SetVALORICMSACAO(2); });
  Linha(d, 2, [](M& m) { m.SetVALORICMSACAO(3); Coluna(m, "BDVALORICMSMONOFASICOACAO", 3); });
  Linha(d, 3, [](M& m) { m.SetALIQCOFINSACAO(5); m.SetALIQCOFINS(0.1234); m.SetVALORCOFINSACAO(2); });
  Linha(d, 4, [](M& m) { m.SetVALORPISACAO(2); });
  Linha(d, 5, [](M& m) { Coluna(m, "BDALIQISSACAO", 2); Coluna(m, "BDALIQISS", 5); });
  Linha(d, 6, [](M& m) { Coluna(m, "BDALIQISSACAO", 4); Coluna(m, "BDALIQISS", 5); Coluna(m, "BDVALORISSACAO", 2); });
  Linha(d, 7, [](M& m) { m.SetALIQREDBCICMS(10); });
  Linha(d, 8, [](M& m) { m.SetBCICMSACAO(2); });
  Linha(d, 9, [](M& m) { m.SetBCICMSACAO(3); });
  BaseComposta(d, 9, tiICMS, true, {"BDSOMANFPROD"});
  BaseComposta(d, 9, tiICMS, false, {"BDSUBDESC"});
  Linha(d, 10, [](M& m) { m.SetBCPISACAO(3); });
  BaseComposta(d, 10, tiPIS, true, {"BDSOMANFPROD", "BDSOMAFRETE", "BDSOMADESCONTO"});
  BaseComposta(d, 10, tiPIS, false, {"BDSUBIPI"});
  Linha(d, 11, [](M& m) { Coluna(m, "BDCODNATRENDPISACAO", 2); Coluna(m, "BDCODNATRENDPIS", 17001); });
  Linha(d, 12, [](M& m) { m.SetVALORICMSACAO(9); m.SetCSTICMSACAO(7); m.SetALIQICMSACAO(8); });
  Linha(d, 13, [](M& m) {
    m.SetCSTCOFINSACAO(4);
    m.SetCODCSTCOFENTACAO(50);
    m.SetCODCSTCOFSAIACAO(1);
    m.SetCSTICMSACAO(3);
  });
  Linha(d, 14, [](M& m) {
    m.SetNATCREPISACAO(2);
    Coluna(m, "BDCODNATBCPISACAO", 13);
    m.SetNATRECPISACAO(1);
  });
  Linha(d, 15, [](M& m) { m.SetBCICMSACAO(3); m.SetALIQREDBCICMS(10); });
  BaseComposta(d, 15, tiICMS, true, {"BDSOMANFPROD"});
  BaseComposta(d, 15, tiICMS, false, {"BDSUBREDBC"});

  using TResolve = std::function<std::string(M&, int)>;
  struct TCaso {
    const char* Nome;
    int Serie;
    TResolve Resolve;
    std::string Arredonda, Corta;  // company 1, company 2 (empty: as company 1)
  };
  TValoresCalcBC wValores;
  const TCaso cCasos[] = {
      {"value 2 with rate 0 gives 0, not the line's", 1,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(50), tiICMS, Currency(), Currency(1000))); }, "0.0000", ""},
      {"value 2 with a negative rate gives 0", 1,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(50), tiICMS, Currency(-1), Currency(1000))); }, "0.0000",
       ""},
      {"value 2 of an ICMS is base x rate / 100", 1,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(50), tiICMS, Currency(18), Currency(1000))); },
       "180.0000", ""},
      {"value 3 of ICMS is 0", 2,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(50), tiICMS, Currency(18), Currency(1000))); }, "0.0000",
       ""},
      {"value 3 of the monophasic ICMS is base x rate", 2,
       [](M& m, int k) {
         return Txt(m.GetValor(k, Currency(), tiICMSMonofasico, Currency(0.015), Currency::Parse("1000.55")));
       },
       "15.0100", "15.0000"},
      {"rate 5 takes the row's rate", 3,
       [](M& m, int k) {
         return Txt(m.GetAliquota(k, Currency(1.65), tiCofins, 0, "", false, nullptr, 0, 0, 0));
       },
       "0.1234", ""},
      {"rate 5 with value 2: per unit", 3,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(), tiCofins, Currency(0.1234), Currency(10000))); },
       "1234.0000", ""},
      {"rate 5 is taxation by quantity", 3,
       [](M& m, int k) { return Txt(m.GetImpPorQuantidade(k, tiCofins, nullptr)); }, "true", ""},
      {"1000.55 at 1.5 %", 4,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(), tiPIS, Currency(1.5), Currency::Parse("1000.55"))); },
       "15.0100", "15.0000"},
      {"ISS stored 2 is zero", 5,
       [](M& m, int k) { return Txt(m.GetAliquota(k, Currency(2), tiISS, 0, "", false, nullptr, 0, 0, 0)); },
       "0.0000", ""},
      {"ISS stored 2 is mode 3", 5, [](M& m, int) { return std::to_string(m.GetAcaoAliquota(tiISS)); }, "3", ""},
      {"ISS stored 4 is the row's rate", 6,
       [](M& m, int k) { return Txt(m.GetAliquota(k, Currency(2), tiISS, 0, "", false, nullptr, 0, 0, 0)); },
       "5.0000", ""},
      {"ISS stored 4 is per unit for the rate", 6,
       [](M& m, int k) { return Txt(m.GetImpPorQuantidade(k, tiISS, nullptr)); }, "true", ""},
      {"ISS stored 4: the value still divides by 100", 6,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(), tiISS, Currency(5), Currency(1000))); }, "50.0000",
       ""},
      {"reduction 10 % of a kept base", 7,
       [&](M& m, int k) {
         return Txt(m.GetBaseCalc(k, Currency(200), tiICMS, &wValores, Currency(18), Currency(36), nullptr, Currency(),
                                  Currency(), tltEntradas));
       },
       "180.0000", ""},
      {"reduction of an odd base", 7,
       [&](M& m, int k) {
         return Txt(m.GetBaseCalc(k, Currency::Parse("100.05"), tiICMS, nullptr, Currency(18), Currency(), nullptr,
                                  Currency(), Currency(), tltEntradas));
       },
       "90.0500", "90.0400"},  // 90.045
      {"base 2 derived back from the value", 8,
       [](M& m, int k) {
         return Txt(m.GetBaseCalc(k, Currency(7), tiICMS, nullptr, Currency(18), Currency(18), nullptr, Currency(),
                                  Currency(), tltEntradas));
       },
       "100.0000", ""},
      {"base 2 with rate 0 is 0", 8,
       [](M& m, int k) {
         return Txt(m.GetBaseCalc(k, Currency(7), tiICMS, nullptr, Currency(), Currency(18), nullptr, Currency(),
                                  Currency(), tltEntradas));
       },
       "0.0000", ""},
      {"a composed base below 0 is 0", 9,
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Currency(100);
         v.VlrDESC = Currency(150);
         return Txt(m.GetBaseCalc(k, Currency(77), tiICMS, &v, Currency(18), Currency(), nullptr, Currency(),
                                  Currency(), tltEntradas));
       },
       "0.0000", ""},
      {"a composed base: sums, the discount flag, subtractions, amounts not given", 10,
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Currency(100);
         v.VlrFRETE = Currency(TValoresCalcBC::NaoInformado);
         v.VlrDESC = Currency(5);
         v.VlrIPI = Currency(10);
         return Txt(m.GetBaseCalc(k, Currency(77), tiPIS, &v, Currency(1.65), Currency(), nullptr, Currency(),
                                  Currency(), tltEntradas));
       },
       "95.0000", ""},
      {"a composed base of another tax has no rows: 0", 10,
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Currency(100);
         return Txt(m.GetBaseCalc(k, Currency(77), tiCofins, &v, Currency(7.6), Currency(), nullptr, Currency(),
                                  Currency(), tltEntradas));
       },
       "77.0000", ""},  // the COFINS base mode of the row is 0: kept
      {"reduction applied inside a composed base and again after it", 15,
       [](M& m, int k) {
         TValoresCalcBC v;
         v.VlrNFPROD = Currency(1000);
         v.VlrREDBC = Currency();
         return Txt(m.GetBaseCalc(k, Currency(1), tiICMS, &v, Currency(18), Currency(), nullptr, Currency(),
                                  Currency(), tltEntradas));
       },
       "810.0000", ""},
      {"nature of income inside its window", 11,
       [](M& m, int k) { return Txt(m.GetCodNatRend(k, 15001, tiPIS, EncodeDate(2023, 6, 1))); }, "17001", ""},
      {"nature of income after BDDATAFIM keeps", 11,
       [](M& m, int k) { return Txt(m.GetCodNatRend(k, 15001, tiPIS, EncodeDate(2024, 1, 15))); }, "15001", ""},
      {"nature of income with date 0: no window", 11,
       [](M& m, int k) { return Txt(m.GetCodNatRend(k, 15001, tiPIS, TDateTime())); }, "17001", ""},
      {"nature of income before BDDATAINI keeps", 11,
       [](M& m, int k) { return Txt(m.GetCodNatRend(k, 0, tiPIS, EncodeDate(2019, 12, 31))); }, "null", ""},
      {"a value mode it does not know keeps", 12,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(50), tiICMS, Currency(18), Currency(1000))); }, "50.0000",
       ""},
      {"a CST mode it does not know keeps", 12,
       [](M& m, int k) { return Txt(m.GetCST(k, 20, tiICMS, tltEntradas, 0, "", false, nullptr, 0, 0)); }, "20", ""},
      {"a rate mode it does not know keeps", 12,
       [](M& m, int k) { return Txt(m.GetAliquota(k, Currency(12), tiICMS, 0, "", false, nullptr, 0, 0, 0)); },
       "12.0000", ""},
      {"CST 4 of an entry", 13,
       [](M& m, int k) { return Txt(m.GetCST(k, 70, tiCofins, tltEntradas, 0, "", false, nullptr, 0, 0)); }, "50",
       ""},
      {"CST 4 of an exit", 13,
       [](M& m, int k) { return Txt(m.GetCST(k, 70, tiCofins, tltSaidas, 0, "", false, nullptr, 0, 0)); }, "1", ""},
      {"CST 4 of a received service", 13,
       [](M& m, int k) { return Txt(m.GetCST(k, 70, tiCofins, tltServicos, 0, "", false, nullptr, 0, 1)); }, "50",
       ""},
      {"CST 4 of a kind without side keeps", 13,
       [](M& m, int k) { return Txt(m.GetCST(k, 70, tiCofins, tltAmbos, 0, "", false, nullptr, 0, 0)); }, "70", ""},
      {"CST 3 clears", 13,
       [](M& m, int k) { return Txt(m.GetCST(k, 20, tiICMS, tltEntradas, 0, "", false, nullptr, 0, 0)); }, "null",
       ""},
      {"CST of ICMS-ST is the line's, 0 is null", 13,
       [](M& m, int k) { return Txt(m.GetCST(k, 0, tiICMSST, tltEntradas, 0, "", false, nullptr, 0, 0)); }, "null",
       ""},
      {"credit nature from the row", 14,
       [](M& m, int k) { return Txt(m.GetNatureza(k, 4, " c ", tiPIS)); }, "13", ""},
      {"revenue nature cleared", 14, [](M& m, int k) { return Txt(m.GetNatureza(k, 4, "D", tiPIS)); }, "null", ""},
      {"natures only for PIS and COFINS", 14,
       [](M& m, int k) { return Txt(m.GetNatureza(k, 4, "C", tiICMS)); }, "4", ""},
      {"no row: the line's value", 0,
       [](M& m, int k) { return Txt(m.GetValor(k, Currency(50), tiICMS, Currency(18), Currency(1000))); }, "50.0000",
       ""},
      {"no row: a code 0 is null", 0, [](M& m, int k) { return Txt(m.GetCodNatLANCACAO(k, 0)); }, "null", ""},
  };

  for (int wEmpresa : {1, 2}) {
    TComponent wRun(nullptr);
    auto* m = M::CreateMgr(&wRun, false, false);
    m->SetDAOAcoesExistentes(wEmpresa, 202402, 0, nullptr, tltEntradas, 0);
    m->SetCodPlaTroca(cPlano);  // as the appliers do for each plan in turn
    for (const auto& c : cCasos) {
      const int k = c.Serie == 0 ? 0 : Casa(*m, c.Serie);
      ASSERT_EQ(k, c.Serie) << c.Nome;
      const std::string wEsperado = wEmpresa == 2 && !c.Corta.empty() ? c.Corta : c.Arredonda;
      EXPECT_EQ(c.Resolve(*m, k), wEsperado) << c.Nome << " (empresa " << wEmpresa << ")";
    }
  }
  // The reduction went into the amounts handed over, once per call (two companies, one call each).
  EXPECT_EQ(wValores.VlrREDBC, Currency(20));
}

// The FCP and ICMS flags: raised by the resolvers that change the ICMS rate, CST or value or the FCP,
// never lowered by them.
TEST_F(Resolvedores, FCPEMarcasDoICMS) {
  Linha(FDono, 1, [](M& m) {
    m.SetALIQICMSACAO(4);
    m.SetALIQICMS(12);
    m.SetALIQICMSFIL(Currency(18));
    m.SetVALORICMSACAO(2);
    m.SetBCICMSACAO(1);
  });
  Linha(FDono, 2, [](M& m) { m.SetCSTICMSACAO(4); m.SetCODCSTICMSENTACAO(60); m.SetCODCSTICMSENTFIL(0); });
  auto* m = M::CreateMgr(&FDono, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltEntradas, cPlano);
  const int k1 = Casa(*m, 1, tltEntradas, [](TParametroFiltroTroca& p) { p.SetcALIQICMSFIL(Currency(18)); });
  ASSERT_EQ(k1, 1);
  // The rate filter is 18: a line at 7 % keeps the FCP even though the rate changes.
  EXPECT_EQ(m->GetAliquota(k1, Currency(7), tiICMS, 0, "", false, nullptr, 0, 0, 0), Currency(12));
  EXPECT_TRUE(m->AplicouAcaoAliqICMS());
  EXPECT_FALSE(m->GetZerarFCP());
  // At 18 % the change zeroes the FCP.
  EXPECT_EQ(m->GetAliquota(k1, Currency(18), tiICMS, 0, "", false, nullptr, 0, 0, 0), Currency(12));
  EXPECT_TRUE(m->GetZerarFCP());
  // Once raised, a resolver that changes nothing does not lower it.
  EXPECT_EQ(m->GetAliquota(k1, Currency(12), tiICMS, 0, "", false, nullptr, 0, 0, 0), Currency(12));
  EXPECT_TRUE(m->GetZerarFCP());
  EXPECT_FALSE(m->AplicouAcaoValorICMS());
  EXPECT_EQ(m->GetValor(k1, Currency(10), tiICMS, Currency(12), Currency(100)), Currency(12));
  EXPECT_TRUE(m->AplicouAcaoValorICMS());
  EXPECT_EQ(m->GetBaseCalc(k1, Currency(100), tiICMS, nullptr, Currency(12), Currency(12), nullptr, Currency(),
                           Currency(), tltEntradas),
            Currency());
  EXPECT_TRUE(m->AplicouAcaoBaseICMS());

  // The CST of another row, without a filter: a change raises the flag once lowered by the applier.
  m->SetZerarFCP(false);
  const int k2 = Casa(*m, 2);
  EXPECT_EQ(Txt(m->GetCST(k2, 60, tiICMS, tltEntradas, 0, "", false, nullptr, 0, 0)), "60");
  EXPECT_FALSE(m->GetZerarFCP());
  EXPECT_EQ(Txt(m->GetCST(k2, 0, tiICMS, tltEntradas, 0, "", false, nullptr, 0, 0)), "60");
  EXPECT_TRUE(m->GetZerarFCP());
}

// Rates and CSTs from the company's product registry and from the NCM table, entry side included.
TEST_F(Resolvedores, RegistroDoProdutoENCM) {
  auto& c = FBanco.Conexao();
  c.ExecSQL(
      "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDALIQPIS, BDALIQPISENT, BDALIQICMS, BDCODCSTICMS, "
      "BDCODCSTPISENT, BDCODCSTPISSAI) values (1, '501', 0.65, 1.65, 17, 10, 50, 1)");
  c.ExecSQL(
      "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDALIQPIS, BDALIQPISENT) values (2, '501', 3, 4)");
  auto* n = TNCMMGR::CreateMgr(&FDono, true);
  n->CommandText("select * from TNCM where 1 = 0");
  n->Append();
  n->SetNCMPROD(22030000);
  n->SetCLASSIFICACAO("2203.00.00");
  n->FieldByName("BDALIQPISLR").SetAsCurrency(Currency(1.65));
  n->FieldByName("BDALIQPISLP").SetAsCurrency(Currency(0.65));
  n->FieldByName("BDCODCSTPISSAI").SetAsInteger(4);
  n->Post();
  Linha(FDono, 1, [](M& m) { m.SetALIQPISACAO(1); m.SetALIQICMSACAO(1); m.SetCSTPISACAO(1); m.SetCSTICMSACAO(1); });
  Linha(FDono, 2, [](M& m) { m.SetALIQPISACAO(2); m.SetCSTPISACAO(2); });

  for (int wEmpresa : {1, 2}) {
    TComponent wRun(nullptr);
    auto* m = M::CreateMgr(&wRun, false, false);
    m->SetDAOAcoesExistentes(wEmpresa, 202402, 0, nullptr, tltAmbos, cPlano);
    const int k1 = Casa(*m, 1, tltEntradas);
    const int k2 = Casa(*m, 2, tltSaidas);
    m->SetTipoLan(tltEntradas);
    const Currency wPISEnt = m->GetAliquota(k1, Currency(9), tiPIS, 501, "", false, nullptr, 0, 0, 0);
    m->SetTipoLan(tltSaidas);
    const Currency wPISSai = m->GetAliquota(k1, Currency(9), tiPIS, 501, "", false, nullptr, 0, 0, 0);
    if (wEmpresa == 1) {
      EXPECT_EQ(wPISEnt, Currency(1.65));
      EXPECT_EQ(wPISSai, Currency(0.65));
      EXPECT_EQ(m->GetAliquota(k1, Currency(9), tiICMS, 501, "", false, nullptr, 0, 0, 0), Currency(17));
      EXPECT_EQ(Txt(m->GetCST(k1, 99, tiPIS, tltEntradas, 501, "", false, nullptr, 0, 0)), "50");
      EXPECT_EQ(Txt(m->GetCST(k1, 99, tiICMS, tltAmbos, 501, "", false, nullptr, 0, 0)), "10");
    } else {
      EXPECT_EQ(wPISEnt, Currency(4));  // the company's own registry
      EXPECT_EQ(wPISSai, Currency(3));
    }
    // A product not registered, and no product: the line's rate.
    EXPECT_EQ(m->GetAliquota(k1, Currency(9), tiPIS, 777, "", false, nullptr, 0, 0, 0), Currency(9));
    EXPECT_EQ(m->GetAliquota(k1, Currency(9), tiPIS, 0, "", false, nullptr, 0, 0, 0), Currency(9));
    // A linked product without the registry object: the line's rate.
    EXPECT_EQ(m->GetAliquota(k1, Currency(9), tiPIS, 0, "501", true, nullptr, 0, 0, 0), Currency(9));
    // NCM: real profit or presumed; an NCM not registered keeps.
    EXPECT_EQ(m->GetAliquota(k2, Currency(9), tiPIS, 0, "", false, nullptr, 22030000, 2, 0), Currency(1.65));
    EXPECT_EQ(m->GetAliquota(k2, Currency(9), tiPIS, 0, "", false, nullptr, 22030000, 1, 0), Currency(0.65));
    EXPECT_EQ(m->GetAliquota(k2, Currency(9), tiPIS, 0, "", false, nullptr, 99999999, 2, 0), Currency(9));
    EXPECT_EQ(Txt(m->GetCST(k2, 99, tiPIS, tltSaidas, 0, "", false, nullptr, 22030000, 0)), "4");
  }
}

// Codes, conditions and adjustment-record columns of a row; returns by nature.
TEST_F(Resolvedores, CodigosAjustesEDevolucoes) {
  auto* nat = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
  nat->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
  for (int wCod : {220301, 530101}) {
    nat->Append();
    nat->SetCODNAT(wCod);
    nat->SetTIPONAT(1);
    nat->SetCLASSIFICACAO(wCod == 220301 ? "2.203" : "5.301");
    nat->FieldByName("BDDEVOL").SetAsString("TRUE");
    nat->Post();
  }
  Linha(FDono, 1, [](M& m) {
    m.SetCODNATLANCACAO(510201);
    m.SetCODNATFLANCACAO(135301);
    m.SetSERIELANCACAO("9");
    m.SetORDEMFRETELANCACAO(2);
    m.SetCONDPGTOACAO(0);
    m.SetZERARVLR("true");
    m.SetCODAJUC197(55);
    m.SetDESCCOMPLC197("Ajuste d'água");
    m.SetDESCCOMPLC597("Outro");
    m.SetCODAJUD197(8);
    m.SetBENEFICIO(true);
    Coluna(m, "BDCODRECRETIRRFACAO", 2);
    Coluna(m, "BDCODRECRETIRRF", 1708);
    Coluna(m, "BDRETCODIND_NAT_RET", 3);
    Coluna(m, "BDRETTIPONATREC", 2);
  });
  Linha(FDono, 2, [](M& m) { m.SetCONDPGTOACAO(1); Coluna(m, "BDRETTIPONATREC", 1); });
  auto* m = M::CreateMgr(&FDono, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltEntradas, cPlano);
  const int k1 = Casa(*m, 1), k2 = Casa(*m, 2);
  EXPECT_EQ(Txt(m->GetCodNatLANCACAO(k1, 110201)), "510201");
  EXPECT_EQ(Txt(m->GetCodNatLANCACAO(k2, 110201)), "110201");
  EXPECT_EQ(m->GetCodNatFrete(k1, 5), 135301);
  EXPECT_EQ(m->GetCodNatFrete(k2, 5), 5);
  EXPECT_EQ(m->GetSerie(k1, "1"), "9");
  EXPECT_EQ(m->GetSerie(k2, "1"), "1");
  EXPECT_EQ(m->GetIndicadorFrete(k1, 1), 2);
  EXPECT_EQ(m->GetIndicadorFreteC100(k1, 1), 1);
  EXPECT_EQ(m->GetCondPgto(k1, 1), 0);   // 0 is a condition
  EXPECT_EQ(m->GetCondPgto(k2, 0), 1);
  EXPECT_TRUE(m->GetZerar(k1));
  EXPECT_FALSE(m->GetZerar(k2));
  EXPECT_FALSE(m->GetZerar(0));
  EXPECT_EQ(Txt(m->GetCodReceita(k1, 5952, tiRETIRRF)), "1708");
  EXPECT_EQ(Txt(m->GetCodReceita(k2, 5952, tiRETIRRF)), "5952");
  EXPECT_EQ(m->GetCampoRet(k1, "BDRETCODIND_NAT_RET", 9), 3);
  EXPECT_EQ(m->GetCampoRet(k2, "BDRETCODIND_NAT_RET", 9), 9);  // not set
  EXPECT_EQ(m->GetCampoRet(k1, "BDRETTIPONATREC", 9), 1);
  EXPECT_EQ(m->GetCampoRet(k2, "BDRETTIPONATREC", 9), 0);
  // Adjustment records: texts for a statement with quotes doubled.
  EXPECT_EQ(m->GetCODAJUC197(k1), "55");
  EXPECT_EQ(m->GetCODAJUC197(k1, true), "cast(55 as integer)");
  EXPECT_EQ(m->GetCODOBSC195(k1, true), "cast(null as integer)");
  EXPECT_EQ(m->GetCODOBSC195(k1), "");
  EXPECT_EQ(m->GetDESCCOMPLC197(k1), "'Ajuste d''água'");
  EXPECT_EQ(m->GetDESCCOMPLC197(k2, true), "cast(null as VARCHAR(255))");
  EXPECT_EQ(m->GetDESCCOMPLC597(k1), "Outro");
  EXPECT_EQ(m->GetDESCCOMPLC597(k1, true), "cast('Outro' as VARCHAR(255))");
  EXPECT_EQ(m->GetCODAJUD197(k1), 8);
  EXPECT_EQ(m->GetCODOBSD195(k1), 0);
  EXPECT_TRUE(m->GetBENEFICIO(k1));
  EXPECT_FALSE(m->GetBENEFICIOD197(k1));
  EXPECT_EQ(m->GetCODAJUC197(0, true), "");
  // Returns: 2203 is in the list and read; 5301 is not, whatever its registry says.
  EXPECT_TRUE(m->GetNaturezaDevolucao(220301));
  EXPECT_FALSE(m->GetNaturezaDevolucao(530101));
  EXPECT_FALSE(m->GetNaturezaDevolucao(120201));  // in the list, not registered
}

// The settings are read for the company in hand: a manager reused for another company, and the
// earliest reference after the workstation's when none is before it.
TEST_F(Resolvedores, ConfiguracaoDaEmpresa) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDNAOARREDONDAVLRPLANO) values (3, 202409, 'true')");
  auto* m = M::CreateMgr(&FDono, false, false);
  m->SetCodEmp(1);
  EXPECT_TRUE(m->GetConfiguracaoEmpresa("BDNAOARREDONDAVLRPLANO").IsNull());
  EXPECT_FALSE(m->GetConfiguracaoEmpresaBool("BDNAOARREDONDAVLRPLANO"));
  m->SetCodEmp(2);
  EXPECT_TRUE(m->GetConfiguracaoEmpresaBool("BDNAOARREDONDAVLRPLANO"));
  EXPECT_EQ(m->GetConfiguracaoEmpresa("BDREFEMP").AsInteger(), 202312);
  EXPECT_TRUE(m->GetConfiguracaoEmpresa("BDNAOEXISTE").IsNull());
  m->SetCodEmp(3);
  EXPECT_TRUE(m->GetConfiguracaoEmpresaBool("BDNAOARREDONDAVLRPLANO"));
  EXPECT_EQ(m->GetDescImposto(tiCofins), "Cofins");
  EXPECT_EQ(m->GetDescImposto(tiICMSSTRetido), "ICMSSTRet");
  EXPECT_EQ(m->GetDescImposto(static_cast<TImpostoTroca>(0)), "");
}

// Rural-producer contributions of an exit being imported: only a company of tax class 6, 7, 21 or
// 22 takes them; a second pass edits the same row.
TEST_F(Resolvedores, FunruralDaSaidaPelaClasseDaEmpresa) {
  Linha(FDono, 1, [](M& m) {
    m.SetALIQFUNRURAL(2);
    m.SetALIQFUNRURALACAO(Currency(1.5));
    m.SetALIQFPAS(2);
    m.SetALIQFPASACAO(Currency(0.2));
    m.SetALIQGILRAT(1);
    m.SetORDEMINDCOM(3);
  });
  struct TCaso {
    int Classe;  // -1: not set
    bool Recebe;
  };
  const TCaso cCasos[] = {{-1, false}, {5, false}, {6, true}, {7, true}, {8, false},
                          {21, true},  {22, true}, {23, false}};
  int wEmpresa = 20;
  for (const auto& c : cCasos) {
    ++wEmpresa;
    FBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCLATRI) values (" +
                             std::to_string(wEmpresa) + ", 'Empresa', " +
                             (c.Classe < 0 ? std::string("null") : std::to_string(c.Classe)) + ")");
    TComponent wRun(nullptr);
    auto* m = M::CreateMgr(&wRun, false, false);
    m->SetDAOAcoesExistentes(wEmpresa, 202402, 0, nullptr, tltSaidas, cPlano);
    const int k = Casa(*m, 1, tltSaidas);
    ASSERT_EQ(k, 1);
    auto* S = TLancamentoSaidaMGR::CreateMgr(&wRun, false, true);
    S->Append();
    S->SetCODEMP(wEmpresa);
    S->SetCHAVE(900);
    S->SetVALORNOTA(Currency::Parse("1000.55"));
    S->Post();
    auto* R = S->GetImportacaoOKA_EMP_TMOVSAIFUNRURAL()->GetDAOOKA_EMP_TMOVSAIFUNRURAL();
    for (int wVez = 0; wVez < 2; ++wVez) m->SetDadosFunRural(S, nullptr, k);
    int wLinhas = 0;
    for (R->First(); !R->Eof(); R->Next()) ++wLinhas;
    EXPECT_EQ(wLinhas, c.Recebe ? 1 : 0) << "classe " << c.Classe;
    if (!c.Recebe) continue;
    ASSERT_TRUE(R->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmpresa), Variant(900)}));
    EXPECT_EQ(Txt(R->FieldByName("BDVLRFUNRURAL").AsCurrency()), "15.0000");  // 15.00825 cut
    EXPECT_EQ(Txt(R->FieldByName("BDALIQFUNRURAL").AsCurrency()), "1.5000");
    EXPECT_EQ(Txt(R->FieldByName("BDVLRSENAR").AsCurrency()), "2.0000");
    EXPECT_EQ(Txt(R->FieldByName("BDALIQSENAR").AsCurrency()), "0.2000");
    EXPECT_EQ(Txt(R->FieldByName("BDVLRGILRAT").AsCurrency()), "0.0000");
    EXPECT_EQ(R->FieldByName("BDORDEMINDCOM").AsInteger(), 3);
  }
}

// The installment plan of an entry paid in installments: the row's plan deletes that entry's
// staged installments, another entry's stay; a row that keeps installments keeps the entry's plan.
TEST_F(Resolvedores, PlanoDeParcelasDaEntrada) {
  Linha(FDono, 1, [](M& m) { m.SetCODIGOPLAACAO(4); });
  Linha(FDono, 2, [](M& m) { m.SetCODIGOPLAACAO(4); m.SetMANTERPARCELASACAO(true); });
  auto* m = M::CreateMgr(&FDono, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltEntradas, cPlano);
  const int k1 = Casa(*m, 1), k2 = Casa(*m, 2);
  TComponent wRun(nullptr);
  auto* E = TLancamentoEntradaMGR::CreateMgr(&wRun, false, true);
  auto* P = TMovParEntMGR::CreateMgr(E, false, false, true);
  P->SetPostAggregate(false);
  E->AddAggregateDAO(P);
  for (int wChaveDoc : {300, 301}) {
    E->Append();
    E->SetCODEMP(1);
    E->SetCHAVE(wChaveDoc);
    E->Post();
    for (int wOrdem : {1, 2}) {
      P->Append();
      P->FieldByName("BDCODEMP").SetAsInteger(1);
      P->FieldByName("BDCHAVE").SetAsInteger(wChaveDoc);
      P->FieldByName("BDORDEMPAR").SetAsInteger(wOrdem);
      P->FieldByName("BDVALORPAR").SetAsCurrency(Currency(10));
      P->Post();
    }
  }
  // The installments of the entry the header stands on.
  auto wParcelas = [&](int prChaveDoc) {
    EXPECT_TRUE(E->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(prChaveDoc)}));
    std::string w;
    for (P->First(); !P->Eof(); P->Next())
      if (P->FieldByName("BDCHAVE").AsInteger() == prChaveDoc)
        w += std::to_string(P->FieldByName("BDORDEMPAR").AsInteger()) + " ";
    return w;
  };
  EXPECT_EQ(wParcelas(301), "1 2 ");
  EXPECT_EQ(m->GetCODIGOPLA(k2, 0, E), 0);  // keeps the installments and so the entry's plan
  EXPECT_EQ(wParcelas(301), "1 2 ");
  EXPECT_EQ(m->GetCODIGOPLA(k1, 0, E), 4);
  EXPECT_EQ(wParcelas(301), "");
  EXPECT_EQ(wParcelas(300), "1 2 ");
  // Again on the entry without installments: the row's plan; the same plan as the line's keeps it.
  wParcelas(301);
  EXPECT_EQ(m->GetCODIGOPLA(k2, 0, E), 4);
  EXPECT_EQ(m->GetCODIGOPLA(k1, 4, E), 4);
  EXPECT_EQ(m->GetCODIGOPLA(0, 2, E), 2);
  EXPECT_EQ(wParcelas(300), "1 2 ");
}

// A product line being imported: the base reduction goes into its reduction, its quantity into a
// composed base of an entry (never of an exit), and its quantity flag stays without a rate mode.
TEST_F(Resolvedores, LinhaDeProduto) {
  Linha(FDono, 1, [](M& m) { m.SetBCICMSACAO(3); m.SetALIQREDBCICMS(10); });
  BaseComposta(FDono, 1, tiICMS, true, {"BDSOMANFPROD", "BDSOMAQTD"});
  auto* m = M::CreateMgr(&FDono, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltAmbos, cPlano);
  for (TTipoLancTroca wTipo : {tltEntradas, tltSaidas}) {
    const int k = Casa(*m, 1, wTipo);
    ASSERT_EQ(k, 1);
    TComponent wRun(nullptr);
    auto* p = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&wRun, false, true);
    p->Append();
    p->FieldByName("BDCODEMP").SetAsInteger(1);
    p->FieldByName("BDCHAVE").SetAsInteger(40);
    p->FieldByName("BDQTDITEM").SetAsFloat(3);
    p->FieldByName("BDREDBCICMS").SetAsCurrency(Currency(5));
    p->FieldByName("BDPISCOFQTD").SetAsString("TRUE");
    TValoresCalcBC v;
    v.VlrNFPROD = Currency(100);
    const Currency wBase =
        m->GetBaseCalc(k, Currency(50), tiICMS, &v, Currency(18), Currency(), p, Currency(), Currency(), wTipo);
    EXPECT_EQ(Txt(wBase), wTipo == tltEntradas ? "92.7000" : "90.0000");  // (100 + 3) less 10 %
    EXPECT_EQ(Txt(p->FieldByName("BDREDBCICMS").AsCurrency()), "15.0000");
    EXPECT_EQ(Txt(v.VlrREDBC), "10.0000");
    EXPECT_TRUE(m->GetImpPorQuantidade(k, tiPIS, p));
    EXPECT_FALSE(m->GetImpPorQuantidade(0, tiPIS, nullptr));
  }
}

// Retained ICMS of an exit line: a row whose ICMS-ST value mode is 3 clears both amounts; another
// mode, or a screen whose ICMS-ST box is not ticked, leaves them.
TEST_F(Resolvedores, ICMSRetidoDaLinha) {
  Linha(FDono, 1, [](M& m) { m.SetVALORICMSSTACAO(3); });
  Linha(FDono, 2, [](M& m) { m.SetVALORICMSSTACAO(2); });
  auto* m = M::CreateMgr(&FDono, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltSaidas, cPlano);
  TFiltrosTelaTroca wTela(&FDono);
  TCheckBox_Padrao_KVT wICMSST(&FDono);
  wTela.SetEditckICMSST(&wICMSST);
  struct TCaso {
    int Serie;
    bool Tela, Marcada;
    const char* Restam;
  };
  const TCaso cCasos[] = {{1, false, false, "0.0000 0.0000"},
                          {2, false, false, "5.0000 7.0000"},
                          {1, true, false, "5.0000 7.0000"},
                          {1, true, true, "0.0000 0.0000"}};
  for (const auto& c : cCasos) {
    TComponent wRun(nullptr);
    auto* p = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&wRun, false, true);
    auto* r = TOKA_EMP_TMOVSAIIMPRETSPMGR::CreateMgr(p, true, true);
    p->AddAggregateDAO(r);
    p->Append();
    p->FieldByName("BDCODEMP").SetAsInteger(1);
    p->FieldByName("BDCHAVE").SetAsInteger(60);
    r->Append();
    r->FieldByName("BDCODEMP").SetAsInteger(1);
    r->FieldByName("BDCHAVE").SetAsInteger(60);
    r->FieldByName("BDIMPSUBSTITUTO").SetAsCurrency(Currency(5));
    r->FieldByName("BDIMPSUBSTITUIDO").SetAsCurrency(Currency(7));
    r->Post();
    wICMSST.SetChecked(c.Marcada);
    m->SetFiltrosTelaTroca(c.Tela ? &wTela : nullptr);
    m->SetDadosImpSP(p, Casa(*m, c.Serie, tltSaidas));
    EXPECT_EQ(Txt(r->FieldByName("BDIMPSUBSTITUTO").AsCurrency()) + " " +
                  Txt(r->FieldByName("BDIMPSUBSTITUIDO").AsCurrency()),
              c.Restam)
        << c.Serie << " " << c.Tela << c.Marcada;
  }
}

// Rural-producer contributions of an entry: its row is edited (unless the row says the document's
// own amounts stay), never appended for a participant that is not a rural producer.
TEST_F(Resolvedores, FunruralDaEntrada) {
  Linha(FDono, 1, [](M& m) {
    m.SetALIQFUNRURAL(2);
    m.SetALIQFUNRURALACAO(Currency(1.2));
    m.SetALIQGILRAT(2);
    m.SetALIQGILRATACAO(Currency(0.1));
    m.SetCODAQUIRURACAO(0);
  });
  Linha(FDono, 2, [](M& m) {
    m.SetALIQFUNRURAL(2);
    m.SetALIQFUNRURALACAO(Currency(1.2));
    m.SetATLNFCOMFUNRURACAO("TRUE");
  });
  auto* m = M::CreateMgr(&FDono, false, false);
  m->SetDAOAcoesExistentes(1, 202402, 0, nullptr, tltEntradas, cPlano);
  const int k1 = Casa(*m, 1), k2 = Casa(*m, 2);
  auto* E = TLancamentoEntradaMGR::CreateMgr(&FDono, true);
  E->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
  E->Append();
  E->SetCODEMP(1);
  E->SetCHAVE(80);
  E->SetVALORNOTA(Currency::Parse("333.33"));
  auto* R = E->GetOKA_EMP_TMOVENTFUNRURAL();
  ASSERT_NE(R, nullptr);
  m->SetDadosFunRural(E, nullptr, k1);
  EXPECT_FALSE(R->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(80)}));
  R->Append();
  R->SetCODEMP(1);
  R->SetCHAVE(80);
  R->SetVLRFUNRURAL(Currency(9));
  R->SetCODAQUIRUR(2);
  R->Post();
  m->SetDadosFunRural(E, nullptr, k2);  // the document's amounts stay
  EXPECT_EQ(Txt(R->GetVLRFUNRURAL()), "9.0000");
  m->SetDadosFunRural(E, nullptr, k1);
  ASSERT_TRUE(R->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(80)}));
  EXPECT_EQ(Txt(R->GetVLRFUNRURAL()), "3.9900");  // 3.99996 cut
  EXPECT_EQ(Txt(R->GetALIQFUNRURAL()), "1.2000");
  EXPECT_EQ(Txt(R->GetVLRGILRAT()), "0.3300");
  EXPECT_EQ(R->GetCODAQUIRUR(), 0);
}

// The rows a company's load brings: those of its plans in force in the month, at the edges of the
// plan's months too, and none for a company whose plans are out of force or that has none; loads in
// turn on one manager (another company, then the first again) bring each its own.
TEST_F(Resolvedores, CargaSoComPlanoEmVigorNoMes) {
  auto& c = FBanco.Conexao();
  // Company 3's plan ended the month before; company 4's is in force in that one month only;
  // company 5's starts the month after; company 6 has none.
  c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDREFFIM, BDORDEM) "
            "values (3, 7, 202312, 202401, 1)");
  c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDREFFIM, BDORDEM) "
            "values (4, 7, 202402, 202402, 1)");
  c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (5, 7, 202403, 1)");
  if (c.InTransaction()) c.Commit();
  Linha(FDono, 1, [](M& m) { m.SetVALORICMSACAO(2); });
  Linha(FDono, 2, [](M& m) { m.SetVALORPISACAO(2); });
  struct TCaso {
    int Empresa, Referencia;
    std::string Chaves;
  };
  const std::vector<TCaso> cCasos = {
      {1, 202402, "7.2 7.1 "}, {3, 202402, ""}, {3, 202401, "7.2 7.1 "}, {4, 202402, "7.2 7.1 "},
      {4, 202403, ""},         {5, 202402, ""}, {6, 202402, ""},          {1, 202402, "7.2 7.1 "},
  };
  TComponent wRun(nullptr);
  auto* m = M::CreateMgr(&wRun, false, false);
  for (const auto& k : cCasos) {
    m->SetDAOAcoesExistentes(k.Empresa, k.Referencia, 0, nullptr, tltEntradas, 0);
    std::string wChaves;
    M* a = m->GetDAOAcoesExistentes();
    for (a->First(); !a->Eof(); a->Next())
      wChaves += std::to_string(a->GetCODPLATROCA()) + "." + std::to_string(a->GetCHAVE()) + " ";
    EXPECT_EQ(wChaves, k.Chaves) << "empresa " << k.Empresa << ", " << k.Referencia;
    EXPECT_EQ(m->GetListaPlaTrocas()->Count(), k.Chaves.empty() ? 0 : 1) << "empresa " << k.Empresa;
    // A line of series 1 finds its row only where the rows came.
    EXPECT_EQ(Casa(*m, 1), k.Chaves.empty() ? 0 : 1) << "empresa " << k.Empresa << ", " << k.Referencia;
  }
}

}  // namespace uPlanoTrocaResolvedoresTest
}  // namespace escrita
