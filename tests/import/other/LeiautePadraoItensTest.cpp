// What a goods item line of the standard entry layout keeps beside the item: its cost-centre pairs
// (a row only for a company with a cost-centre plan and a pair with a percentage above 0, on exits
// and on incoming entries) and the double-base rate differential of an incoming item (an item whose
// ICMS base is 0 is taken at its accounting value, as bought from a Simples Nacional supplier).
// Confirmed unattended, again, and in a company without a plan; ledger and orphan checks after each.

#include "import/other/LeiautePadraoTeste.h"
#include "import/other/uImportacaoLancamentoEntradaMGR.h"
#include "import/other/uImportacaoLancamentoSaidaMGR.h"

using namespace escrita;

namespace LeiautePadraoItensTest_ {

// An item of a sale: customer, date, number, species, series, CFOP, value, ICMS (base, rate,
// value), payment, model, the company's CNPJ and the note's access key.
std::map<int, std::string> ItemVenda(const std::string& prNumero, const std::string& prValor, const char* prEmpresa) {
  return {{2, teste::cCNPJClienteLeiaute}, {3, "SP"},   {4, "20240305"}, {5, prNumero}, {7, "NFE"},   {8, "1"},
          {9, "5102"},                     {10, prValor}, {14, prValor}, {15, "18"},   {16, "0"},     {62, "P"},
          {67, "55"},                      {152, prEmpresa}, {185, teste::ChaveLeiaute("55", prNumero)}};
}

// An item of a purchase: supplier, entry and issue dates, number, species, series, CFOP, value,
// ICMS (base, rate, value), payment, model, the company's CNPJ and the note's access key.
std::map<int, std::string> ItemCompra(const std::string& prNumero, const std::string& prValor) {
  return {{2, "98.765.432/0001-98"}, {3, "SP"},   {4, "20240306"}, {5, "20240304"}, {6, prNumero}, {7, "NFE"},
          {8, "1"},                  {9, "1102"}, {10, prValor},   {14, prValor},   {15, "12"},    {16, "0"},
          {58, "V"},                 {61, "55"},  {134, teste::cCNPJEmpresaLeiaute},
          {171, teste::ChaveLeiaute("55", prNumero)}};
}

class LeiautePadraoItens : public teste::TLeiautePadraoTeste {
protected:
  void SetUp() override {
    TLeiautePadraoTeste::SetUp();
    // Company 1 keeps cost-centre plan 7 from January; company 2 has none.
    SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) VALUES (1, 202401, 7)");
    SQL("INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) VALUES (7, 11, 'VENDAS', 1)");
    SQL("INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) VALUES (7, 12, 'ADMINISTRATIVO', 1)");
  }
  // The pairs of an item from the position of its first account name.
  static void Pares(std::map<int, std::string>& prItem, int prPrimeiro,
                    const std::vector<std::pair<std::string, std::string>>& prPares) {
    for (size_t n = 0; n < prPares.size(); ++n) {
      prItem[prPrimeiro + 2 * static_cast<int>(n)] = prPares[n].first;
      prItem[prPrimeiro + 1 + 2 * static_cast<int>(n)] = prPares[n].second;
    }
  }
};

constexpr int cPrimeiroCentroSaida = 69;
constexpr int cPrimeiroCentroEntrada = 63;

// An exit of two items: the first splits 60/40 over two accounts; the second has a pair with 0 %,
// one without an account and one of 100 %: only the last is kept. The same file again replaces the
// entry without doubling its rows; a company without a plan keeps none.
TEST_F(LeiautePadraoItens, CostCentrePairsOfExitsOnlyWithAPlanAndAPercentageAboveZero) {
  const std::string wSQL =
      "select c.BDCODEMP, s.BDNUMDOCINI, c.BDORDEM, c.BDORDEMCC, c.BDCODCENTRO, c.BDCODTPCC, c.BDPERCENTUAL, c.BDVALOR "
      "from OKA_EMP_TMOVCCSAI c join OKA_EMP_TMOVSAI s on s.BDCODEMP = c.BDCODEMP and s.BDCHAVE = c.BDCHAVE "
      "order by 1, 2, 3, 4";
  for (int e : {1, 2}) {
    const char* wCNPJ = e == 1 ? teste::cCNPJEmpresaLeiaute : teste::cCNPJOutraLeiaute;
    auto a = ItemVenda("401", "1000.00", wCNPJ);
    Pares(a, cPrimeiroCentroSaida, {{"VENDAS", "60"}, {"ADMINISTRATIVO", "40"}});
    auto b = ItemVenda("401", "1234.56", wCNPJ);
    b[9] = "5353";
    Pares(b, cPrimeiroCentroSaida, {{"VENDAS", "0"}, {"", "100"}, {"ADMINISTRATIVO", "100"}});
    Arquivo({teste::LinhaLeiaute(a, 273), teste::LinhaLeiaute(b, 273)});
    for (int r = 0; r < (e == 1 ? 2 : 1); ++r) {
      auto* m = TLeiautePadraoTeste::Executa<TImportacaoLancamentoSaidaMGR>(e);
      EXPECT_TRUE(m->GetConfirmado()) << Todas();
      Confere();
      EXPECT_EQ(Linhas(wSQL), (std::vector<std::string>{"1|401|1|1|7|11|60,00|600,00", "1|401|1|2|7|12|40,00|400,00",
                                                        "1|401|2|1|7|12|100,00|1234,56"}))
          << "company " << e << ", run " << r + 1;
    }
  }
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI"), (std::vector<std::string>{"2"}));
}

// An incoming item keeps its pair in the incoming cost-centre table.
TEST_F(LeiautePadraoItens, CostCentrePairOfAnIncomingItem) {
  auto a = ItemCompra("402", "800.00");
  Pares(a, cPrimeiroCentroEntrada, {{"ADMINISTRATIVO", "25"}, {"VENDAS", "-5"}});
  Arquivo({teste::LinhaLeiaute(a, 254)});
  auto* m = TLeiautePadraoTeste::Executa<TImportacaoLancamentoEntradaMGR>(1);
  EXPECT_TRUE(m->GetConfirmado()) << Todas();
  Confere();
  EXPECT_EQ(Linhas("select c.BDORDEM, c.BDORDEMCC, c.BDCODCENTRO, c.BDCODTPCC, c.BDPERCENTUAL, c.BDVALOR from "
                   "OKA_EMP_TMOVCCENT c join OKA_EMP_TMOVENT e on e.BDCODEMP = c.BDCODEMP and e.BDCHAVE = c.BDCHAVE"),
            (std::vector<std::string>{"1|1|7|12|25,00|200,00"}));
}

// A company of PR (double-base differential) buys from SP: an item without ICMS (base, rate and
// value 0) is taken at its accounting value, at the supplier state's rate (12 %), as from a Simples
// Nacional supplier; an item with its ICMS keeps its base and its ICMS; an item of a nature that
// posts no differential has none. A run of the module's own layout keeps the differential the line
// gives instead.
TEST_F(LeiautePadraoItens, DoubleBaseItemWithoutICMSBaseTakesTheAccountingValue) {
  SQL("UPDATE OR INSERT INTO TUF (BDCODUF, BDSIGLAUF, BDALIQINT, BDDIFALIQPOR) VALUES (18, 'PR', 18, 0) MATCHING (BDCODUF)");
  SQL("UPDATE OR INSERT INTO TUF (BDCODUF, BDSIGLAUF, BDALIQINT, BDDIFALIQPOR) VALUES (26, 'SP', 18, 1) MATCHING (BDCODUF)");
  SQL("UPDATE OR INSERT INTO TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) VALUES (18, 26, 12) "
      "MATCHING (BDCODUF, BDCODUFDEST)");
  SQL("UPDATE TEMPRESAS SET BDCODUF = 18 WHERE BDCODEMP = 1");
  SQL("UPDATE OKA_BASE_TNATOP SET BDLANDIFALIQNAT = 'True' WHERE BDCODNAT = 1102000");
  auto a = ItemCompra("403", "1000.00");
  a[14] = "0";
  a[15] = "0";
  a[106] = "60.00";
  auto b = ItemCompra("404", "800.00");
  b[16] = "96.00";
  b[106] = "48.00";
  auto c = ItemCompra("405", "500.00");  // a nature that posts no differential: no row
  c[9] = "1353";
  c[14] = "0";
  c[15] = "0";
  c[106] = "30.00";
  Arquivo({teste::LinhaLeiaute(a, 254), teste::LinhaLeiaute(b, 254), teste::LinhaLeiaute(c, 254)});
  const std::string wSQL = "select e.BDNUMDOCINI, d.BDBASECALCULO, d.BDICMSORIGEM, d.BDPRECINTRA, d.BDALIQINTERNA, "
                           "d.BDIMPRECOLHER from OKA_EMP_TMOVENTDIFPR d join OKA_EMP_TMOVENT e on e.BDCODEMP = "
                           "d.BDCODEMP and e.BDCHAVE = d.BDCHAVE order by 1";
  for (const bool wLeiauteProprio : {false, true}) {
    auto* m = TImportacaoLancamentoEntradaMGR::CreateMgr(FDono.get());
    m->SetArquivo(FArquivo);
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
    m->SetImpPadraoKVT(wLeiauteProprio);
    m->Execute();
    EXPECT_TRUE(m->GetConfirmado());
    EXPECT_EQ(m->GetDifAliqPor(), 0);
    Confere();
    if (!wLeiauteProprio)
      EXPECT_EQ(Linhas(wSQL), (std::vector<std::string>{"403|1000,00|120,00|12,00|18,00|73,17", "404|800,00|96,00|12,00|18,00|58,54"}));
    else
      EXPECT_EQ(Linhas(wSQL), (std::vector<std::string>{"403|-|-|-|-|60,00", "404|-|-|-|-|48,00"}));
  }
}

}  // namespace LeiautePadraoItensTest_
