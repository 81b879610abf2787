// The products-posted builder on the scenario company of the books, documents saved through the
// managers as the host saves them (their product lines and C100 data as the entry screen's tabs
// save them): the situation and final-consumer conditions, the members of each kind, the freight of
// a note shared by its lines, model 1's rows per product line and per fiscal line of a document
// without products, model 2's lines whose totals differ, the unified PIS/COFINS totals; ledger and
// orphan checks after each.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/conference/uSQLProdLancadosMGR.h"
#include "reports/conference/uSQLRelConfValores.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace SQLProdLancadosTest_ {

using teste::TCenarioLivros;
using teste::TDocumentoCenario;

// The host's screen of the report: its controls handed to the manager's settings, every kind
// checked.
class TTelaProdLancados {
public:
  TComponent Dono{nullptr};
  std::unique_ptr<TSQLProdLancadosMGR> M;
  TComboBox* TipLan;

  explicit TTelaProdLancados(std::vector<int> prEmpresas = {TCenarioLivros::cEmpresa}) {
    M.reset(TSQLProdLancadosMGR::CreateMgr(nullptr));
    TSQLRelConfValores* d = M->GetDadosRelatorio();
    auto* e = new TEdit_Codigo_Search_KVT(&Dono);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(std::move(prEmpresas));
    d->SetEditCodEmp(e);
    auto* i = new TEdit_Date_Padrao_KVT(&Dono);
    i->SetData(EncodeDate(2024, 3, 1));
    auto* f = new TEdit_Date_Padrao_KVT(&Dono);
    f->SetData(EncodeDate(2024, 3, 31));
    d->SetDataIni(i);
    d->SetDataFim(f);
    TipLan = new TComboBox(&Dono);
    for (const char* x : {"Ambos", "Emitidos", "Recebidos"}) TipLan->AddItem(x, nullptr);
    TipLan->SetItemIndex(0);
    d->SetTipLan(TipLan);
    Tipos(true, true, true, true);
  }
  void Tipos(bool prEnt, bool prSai, bool prRedZ, bool prSer) {
    TSQLRelConfValores* d = M->GetDadosRelatorio();
    d->SetEntrada(Caixa(prEnt));
    d->SetSaida(Caixa(prSai));
    d->SetReducaoZ(Caixa(prRedZ));
    d->SetServico(Caixa(prSer));
  }
  TCheckBox_Padrao_KVT* Caixa(bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&Dono);
    c->SetChecked(prMarcada);
    return c;
  }
  // The rows of the manager's dataset: the named columns joined by "|", sorted.
  std::vector<std::string> Linhas(const std::vector<std::string>& prColunas) {
    std::vector<std::string> w;
    for (M->First(); !M->Eof(); M->Next()) {
      std::string l;
      for (size_t i = 0; i < prColunas.size(); ++i)
        l += (i ? "|" : "") + (M->FN(prColunas[i]).IsNull() ? std::string("-") : M->FN(prColunas[i]).AsString());
      w.push_back(l);
    }
    std::sort(w.begin(), w.end());
    return w;
  }
};

class ProdutosLancados : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // A row of a table as its screen tab saves it.
  void Grava(const std::string& prTabela, const std::map<std::string, Variant>& prCampos) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + prTabela, prTabela, 0, tpTable, "");
    d->CommandText("select * from " + prTabela + " where 1 = 0");
    d->Append();
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
    d->Post();
  }
  void Frete(int prChave, const char* prValor) {
    Grava("OKA_EMP_TC100ENT", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", prChave},
                               {"BDVLRFRETE", Currency::Parse(prValor)}});
  }
  void Produto(int prChave, int prOrdem, int prOrdemPro, int prProduto, const char* prValor) {
    Grava("OKA_EMP_TMOVPROENT", {{"BDCODEMP", TCenarioLivros::cEmpresa},
                                 {"BDCHAVE", prChave},
                                 {"BDORDEM", prOrdem},
                                 {"BDORDEMPRO", prOrdemPro},
                                 {"BDCODPROD", prProduto},
                                 {"BDVLRITEM", Currency::Parse(prValor)},
                                 {"BDQTDITEM", Currency(2)},
                                 {"BDBCPIS", Currency::Parse(prValor)},
                                 {"BDVLRPIS", Currency::Parse(prValor) * Currency::Parse("0.0165")},
                                 {"BDALIQPIS", Currency::Parse("1.65")}});
  }
  static TDocumentoCenario Nota(int prChave, std::vector<const char*> prItens, int prModelo = 55) {
    TDocumentoCenario d = TCenarioLivros::DocumentoPadrao();
    d.Chave = prChave;
    d.Numero = std::to_string(prChave);
    d.Modelo = prModelo;
    d.Itens.clear();
    int o = 0;
    for (const char* v : prItens) d.Itens.push_back({++o, TCenarioLivros::cNatureza, v});
    return d;
  }
};

// No situation and no final consumer: no condition; given: both in every note header; only
// Redução Z: its members alone, the first without "union all".
TEST_F(ProdutosLancados, ConditionsOnlyWhenGivenAndOnlyTheCheckedKindsMembers) {
  TTelaProdLancados t;
  const std::string s = t.M->GetSQLMod1(false);
  EXPECT_EQ(s.find("BDCODSITNF in"), std::string::npos);
  EXPECT_EQ(s.find("BDCONSUFINAL = 1"), std::string::npos);
  t.M->SetSituacaoNota({0, 8});
  t.M->SetSituacaoNotaSer({0});
  t.M->SetConsuFinal(true);
  const std::string c = t.M->GetSQLMod1(false);
  EXPECT_NE(c.find("aux.BDCODSITNF in (0, 8)"), std::string::npos);
  EXPECT_NE(c.find("aux.BDCODSITNF in (0)"), std::string::npos);
  EXPECT_NE(c.find("and AUX.BDCONSUFINAL = 1"), std::string::npos);
  t.M->SetSQLMod1(false);  // the statement runs
  EXPECT_EQ(t.M->FieldCount(), 47);
  t.Tipos(false, false, true, false);
  for (const std::string& r : {t.M->GetSQLMod1(false), t.M->GetSQLMod2({}, {})}) {
    EXPECT_NE(r.rfind("union all", 0), 0u);
    EXPECT_EQ(r.find("OKA_EMP_TMOVENT "), std::string::npos);
    EXPECT_NE(r.find("OKA_EMP_TREDZ "), std::string::npos);
  }
  const std::string u = t.M->GetSQLModeloUnificado({}, {}, 0);
  int wUnioes = 0;
  for (size_t p = u.find("UNION ALL"); p != std::string::npos; p = u.find("UNION ALL", p + 1)) ++wUnioes;
  EXPECT_EQ(wUnioes, 3);  // four members
  EXPECT_EQ(u.find("UNION ALL"), u.find("UNION ALL", u.find("'Saída/Redução Z'")));
  t.M->CommandText(u);
  EXPECT_TRUE(t.M->IsEmpty());
  EXPECT_EQ(TSQLProdLancadosMGR::GetDescMOVSERVICO(-1), " 'Serviço' BDMOVIMENTO ");
  t.TipLan->SetItemIndex(2);
  EXPECT_EQ(t.M->GetTipoLancamento(), " and (aux.BDTIPLAN = 1)");
}

// The freight of a note of 300.00 in three lines of 100.00: 3.33, 3.33 and 3.34 on the highest
// order; a note of no value: the whole freight on its last line only.
TEST_F(ProdutosLancados, FreightSharedByTheLinesRemainderOnTheLast) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(Nota(15, {"100", "100", "100"}));
  Frete(15, "10");
  c.Grava(Nota(16, {"0", "0"}));
  Frete(16, "10");
  ConfereLivros();
  TTelaProdLancados t;
  t.Tipos(true, false, false, false);
  t.M->SetSQLMod1(false);
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDVLRCONTAB", "BDFRETEMOV"}),
            (std::vector<std::string>{"15|100|3,33", "15|100|3,33", "15|100|3,34", "16|0|0", "16|0|10"}));
  ConfereLivros();
}

// Model 1: a note of model 55 with three product lines gives three rows; a note of model 6 one
// row per fiscal line, without product, quantity 1 and the note's value.
TEST_F(ProdutosLancados, Model1RowsPerProductLineAndPerFiscalLineOfDocumentsWithoutProducts) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(Nota(15, {"1000", "500"}));
  Produto(15, 1, 1, 101, "600");
  Produto(15, 1, 2, 102, "400");
  Produto(15, 2, 1, 103, "500");
  c.Grava(Nota(16, {"70", "30"}, 6));
  for (int p : {101, 102, 103})
    Grava("TCADPRO_VINC", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCODPROD", p}, {"BDDESCPROD", "Peça"}});
  ConfereLivros();
  TTelaProdLancados t;
  t.M->SetSQLMod1(false);
  EXPECT_EQ(t.M->FieldCount(), 47);
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDVLRCONTAB", "BDUNICOD", "BDVLRITEM", "BDQTDITEM", "BDMOVIMENTO"}),
            (std::vector<std::string>{"15|1000|101|600|2|Entrada", "15|1000|102|400|2|Entrada",
                                      "15|500|103|500|2|Entrada", "16|30|-|100|1|Entrada", "16|70|-|100|1|Entrada"}));
  t.M->First();
  EXPECT_EQ(t.M->GetQuantidadeProdutosSQLMod1(false, 0), 5);
  EXPECT_EQ(t.M->GetQuantidadeProdutosSQLMod1(false, TCenarioLivros::cEmpresaDestino), 0);
  t.M->SetSQLMod1(true);  // the export form lists the same rows
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDVLRCONTAB", "BDUNICOD", "BDVLRITEM", "BDQTDITEM", "BDMOVIMENTO"}),
            (std::vector<std::string>{"15|1000|101|600|2|Entrada", "15|1000|102|400|2|Entrada",
                                      "15|500|103|500|2|Entrada", "16|30|-|100|1|Entrada", "16|70|-|100|1|Entrada"}));
  ConfereLivros();
}

// Model 1: an outgoing fiscal line without product lines takes its value and PIS/COFINS from its
// F500 row (cash-basis revenue); a line with product lines never repeats by its F500 rows.
TEST_F(ProdutosLancados, Model1ExitLineWithoutProductsTakesItsF500Revenue) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::SaidaPadrao());
  for (int o : {1, 2})
    Grava("OKA_EMP_TF500SAI", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 25}, {"BDORDEM", o}, {"BDORDEMF500", 1},
                               {"BDVLRREC", Currency(o == 1 ? 1000 : 500)}, {"BDBASEPIS", Currency(o == 1 ? 1000 : 500)},
                               {"BDVLRPIS", Currency::Parse(o == 1 ? "6.5" : "3.25")}});
  Grava("OKA_EMP_TMOVPROSAI", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 25}, {"BDORDEM", 2}, {"BDORDEMPRO", 1},
                               {"BDCODPROD", 101}, {"BDVLRITEM", Currency(480)}});
  ConfereLivros();
  TTelaProdLancados t;
  t.Tipos(false, true, false, false);
  t.M->SetSQLMod1(false);
  EXPECT_EQ(t.Linhas({"BDVLRCONTAB", "BDVLRITEM", "BDMOVIMENTO"}),
            (std::vector<std::string>{"1000|1000|Saída", "500|480|Saída"}));
  t.M->SetSQLMod3(false);
  EXPECT_EQ(t.Linhas({"BDVLRPROD", "BDVLRPIS"}), (std::vector<std::string>{"1000|6,5", "480|0"}));
  ConfereLivros();
}

// Transport documents: a transport exit's freight is its D130 data's, its toll the D130 data's, else
// its transport data's; a transport entry of the same key keeps its own C100 freight (the D130 data
// belong to exits), shared by its lines, and shows no toll.
TEST_F(ProdutosLancados, Model1TransportFreightAndTollsOfTheirD130Data) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(Nota(25, {"100", "200"}, 57));  // an entry of the key of an exit below
  Frete(25, "99");
  for (const int k : {25, 26}) {
    TDocumentoCenario d = TCenarioLivros::SaidaPadrao();
    d.Chave = k;
    d.Numero = std::to_string(k);
    d.Modelo = 57;
    d.Itens.resize(1);
    c.Grava(d);
  }
  Grava("OKA_EMP_TD130COMPCON", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 25}, {"BDORDEM", 1},
                                 {"BDVLRTOTALFRETE", Currency(40)}, {"BDVLRPEDAGIO", Currency::Parse("7.5")}});
  for (const int k : {25, 26})
    Grava("OKA_EMP_TMOVSAICTR", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", k}, {"BDVLRPEDAGIO", Currency(4)}});
  ConfereLivros();
  TTelaProdLancados t;
  t.Tipos(true, true, false, false);
  for (const bool wExportacao : {false, true}) {
    t.M->SetSQLMod1(wExportacao);
    EXPECT_EQ(t.Linhas({"BDMOVIMENTO", "BDNUMDOCINI", "BDVLRCONTAB", "BDFRETEMOV", "BDVLRICMS_UF_DEST", "BDVLRPEDAGIO"}),
              (std::vector<std::string>{"Entrada|25|100|33|0|0", "Entrada|25|200|66|0|0", "Saída|25|1000|40|0|7,5",
                                        "Saída|26|1000|0|0|4"}));
  }
  ConfereLivros();
}

// A Redução Z reading's rows carry the third party, city and state of the third party of its first
// CFOP line as registered for the reading's reference; a reading without CFOP lines has none. In the
// export a totaliser's number is its first coupon and its order, its COFINS the totaliser's.
TEST_F(ProdutosLancados, Model1ReducaoZCityAndStateOfTheReadingsThirdParty) {
  const std::vector<std::string> wUf =
      teste::LinhasTextoColunas(FBanco.Conexao(), "select first 1 BDCODUF, BDSIGLAUF from TUF order by BDCODUF");
  ASSERT_EQ(wUf.size(), 1u);
  const std::string wCod = "9001";
  const std::string wNomeUf = "Itabuna|" + wUf[0].substr(wUf[0].find('|') + 1);
  Grava("TCIDADE", {{"BDCODCID", 9001}, {"BDNOMCID", "Itabuna"}, {"BDCODUF", std::stoi(wUf[0].substr(0, wUf[0].find('|')))}});
  Grava("TTERCEIRO", {{"BDCODTER", 46}, {"BDNOMETER", "Consumidor"}, {"BDCODCID", std::stoi(wCod)}});
  for (const int k : {31, 32}) {
    Grava("OKA_EMP_TREDZ", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", k}, {"BDDATAREDZ", EncodeDate(2024, 3, 10)},
                            {"BDREFLAN", 202403}, {"BDNUMCUPINI", k * 10}});
    Grava("OKA_EMP_TREDZC425", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", k}, {"BDORDEMTOT", 1},
                                {"BDORDEMC425", 1}, {"BDCODPROD", 101}, {"BDVLRACU", 250.0}, {"BDVL_BC_COFINS", 250.0},
                                {"BDVLRCOFINS", 19.0}, {"BDALIQ_COFINS", 7.6}});
  }
  for (const int o : {2, 1})
    Grava("OKA_EMP_TREDZVARCFOP", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 31}, {"BDORDEMVARCFOP", o},
                                   {"BDCODNAT", 5102000}, {"BDCODTER", o == 1 ? 46 : TCenarioLivros::cParticipante}});
  Grava("TCADPRO_VINC", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCODPROD", 101}, {"BDDESCPROD", "Pão"}});
  TTelaProdLancados t;
  t.Tipos(false, false, true, false);
  t.M->SetSQLMod1(false);
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDVLRITEM", "BDNOMCID", "BDSIGLAUF", "BDMOVIMENTO"}),
            (std::vector<std::string>{"310|250|" + wNomeUf + "|Saída/Redução Z", "320|250|-|-|Saída/Redução Z"}));
  t.M->SetSQLMod1(true);
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDCODTER", "BDNOME", "BDNOMCID", "BDBCCOFINS", "BDALIQCOFINS", "BDVLRCOFINS"}),
            (std::vector<std::string>{"310&1|46|Consumidor|" + wNomeUf.substr(0, wNomeUf.find('|')) + "|250|7,6|19",
                                      "320&1|-|-|-|250|7,6|19"}));
  ConfereLivros();
}

// Model 2: with a note total and a product total only the lines whose totals differ; without a
// note total, 0 and no having; a service line without service lines (A170) is not listed; a name
// outside the menus is refused.
TEST_F(ProdutosLancados, Model2OnlyTheLinesWhoseTotalsDiffer) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(Nota(15, {"1000", "500"}));
  Produto(15, 1, 1, 101, "600");
  Produto(15, 1, 2, 102, "400");
  Produto(15, 2, 1, 103, "450");
  c.Grava(TCenarioLivros::ServicoTomadoPadrao());
  ConfereLivros();
  TTelaProdLancados t;
  const std::string s = t.M->GetSQLMod2({"BDVLRCONTAB"}, {"BDVLRITEMPRO"});
  EXPECT_NE(s.find(" having "), std::string::npos);
  t.M->SetSQLMod2({"BDVLRCONTAB"}, {"BDVLRITEMPRO"});
  EXPECT_EQ(t.Linhas({"BDCHAVE", "BDORDEM", "BDTOTALNOTAS", "BDTOTALPRODUTOS"}), std::vector<std::string>{"15|2|500|450"});
  const std::string n = t.M->GetSQLMod2({}, {"BDVLRITEMPRO"});
  EXPECT_EQ(n.find(" having "), std::string::npos);
  t.M->SetSQLMod2({}, {"BDVLRITEMPRO"});
  EXPECT_EQ(t.Linhas({"BDMOVIMENTO", "BDCHAVE", "BDORDEM", "BDTOTALNOTAS", "BDVLRITEMPRO"}),
            (std::vector<std::string>{"Entrada|15|1|0|1000", "Entrada|15|2|0|450"}));
  EXPECT_THROW(t.M->GetSQLMod2({"BDVLRCONTAB); delete from TEMPRESAS; --"}, {}), Exception);
  ConfereLivros();
}

// Unified: PIS totals per company, movement and company product code; a product without a link of
// the company is not listed; the CFOP shown with its mask.
TEST_F(ProdutosLancados, UnifiedTotalsPerLinkedProduct) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(Nota(15, {"1000", "500"}));
  Produto(15, 1, 1, 101, "600");
  Produto(15, 1, 2, 101, "400");
  Produto(15, 2, 1, 103, "500");
  Grava("TCADPRO", {{"BDCODPROD", 101}, {"BDDESCRICAOUNICA", "Parafuso"}});
  Grava("TCADPRO_VINC", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCODPROD", 101}, {"BDCODSAIDA", "P-101"},
                         {"BDDESCPROD", "Parafuso"}});
  ConfereLivros();
  TTelaProdLancados t;
  t.M->CommandText(t.M->GetSQLModeloUnificado({"CFOP", "alíquota pis"}, {"VALOR PIS", "VALOR DO PRODUTO"}, 0));
  EXPECT_EQ(t.Linhas({"BDMOVIMENTO", "BDCODPROD", "BDDESCRICAO", "BDVLRPIS", "BDVLRITEM", "BDALIQPIS", "BDCODNAT"}),
            std::vector<std::string>{"Entrada|P-101|Parafuso|16,5|1000|1,65|1.102-000"});
  t.M->CommandText(t.M->GetSQLModeloUnificado({}, {}, 103));
  EXPECT_TRUE(t.M->IsEmpty());
  ConfereLivros();
}

// Model 3: a goods line of item 100.00, freight 10.00, IPI 5.00 and discount 2.00 is a product of
// 113.00, its freight the product line's; a document without products shows 0 where model 1 marks
// a value it does not carry.
TEST_F(ProdutosLancados, Model3ProductValueWithFreightIpiLessDiscount) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(Nota(15, {"113"}));
  Grava("OKA_EMP_TMOVPROENT", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 1},
                               {"BDORDEMPRO", 1}, {"BDCODPROD", 101}, {"BDVLRITEM", Currency(100)},
                               {"BDVLRFRETE", Currency(10)}, {"BDVLRIPI", Currency(5)}, {"BDVLRDESC", Currency(2)}});
  c.Grava(Nota(16, {"70"}, 6));
  ConfereLivros();
  TTelaProdLancados t;
  t.M->SetSQLMod3(false);
  EXPECT_EQ(t.M->FieldCount(), 18);
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDVLRPROD", "BDFRETE", "BDVLRIPI", "BDDESCONTO", "BDBCICMS", "BDMOVIMENTO"}),
            (std::vector<std::string>{"15|113|10|5|2|-|Entrada", "16|70|0|0|-|0|Entrada"}));
  ConfereLivros();
}

// Model 3's export form: 49 columns; the account of the note's accounting entry (the debit of an
// incoming note), the cost centre of its highest line, the four CFOP digits, the product order (1
// where the row has none); person or company by the 11 or 14 digits of the third party's CPF/CNPJ,
// formatted or not, else the note's direction.
TEST_F(ProdutosLancados, Model3ExportAccountCostCentreAndPersonOrCompany) {
  Grava("TTERCEIRO", {{"BDCODTER", 46}, {"BDNOMETER", "Maria"}, {"BDCGCTER", "12345678909"}});
  Grava("TTERCEIRO", {{"BDCODTER", 47}, {"BDNOMETER", "Estrangeiro"}, {"BDCGCTER", "X-99"}});
  TCenarioLivros c(FBanco.Conexao());
  int k = 14;
  for (const int wTer : {TCenarioLivros::cParticipante, 46, 47}) {
    TDocumentoCenario n = Nota(++k, {"700", "300"});
    n.Participante = wTer;
    c.Grava(n);
  }
  Grava("OKA_EMP_TMOVPROENT", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 1}, {"BDORDEMPRO", 2},
                               {"BDCODPROD", 101}, {"BDVLRITEM", Currency(700)}, {"BDCODCSTPIS", 50}});
  Grava("CENTROS_TPCC", {{"BDCODCENTRO", 3}, {"BDCODTPCC", 1}, {"BDNOMCTA", "Vendas"}});
  Grava("OKA_EMP_TMOVCCENT", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 2}, {"BDORDEMCC", 1},
                              {"BDCODCENTRO", 3}, {"BDCODTPCC", 1}, {"BDVALOR", Currency(1000)}});
  ConfereLivros();
  TTelaProdLancados t;
  t.Tipos(true, false, false, false);
  t.M->SetSQLMod3(true);
  EXPECT_EQ(t.M->FieldCount(), 49);
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDPFPJ", "bdcfopreduzida", "BDVLRPROD", "BDORDEMPRO", "BDCSTPIS", "BDCODTPLA",
                      "BDNOMCC"}),
            (std::vector<std::string>{"15|PJ|1102|0|1|-|1101|Vendas", "15|PJ|1102|700|2|50|1101|Vendas",
                                      "16|PF|1102|0|1|-|1101|-", "16|PF|1102|0|1|-|1101|-",
                                      "17|EXP|1102|0|1|-|1101|-", "17|EXP|1102|0|1|-|1101|-"}));
  t.M->First();
  EXPECT_EQ(t.M->FN("BDNUMDOCINI").AsString(), "15");  // the fixed order: company, movement, number
  EXPECT_EQ(t.M->FN("BDNOME").AsString(), "Fornecedor");
  EXPECT_EQ(t.M->GetQuantidadeProdutosSQLMod3(true, 0), 6);
  EXPECT_EQ(t.M->GetQuantidadeProdutosSQLMod3(true, TCenarioLivros::cEmpresaDestino), 0);
  t.Tipos(true, true, true, true);  // every kind's members in one statement
  EXPECT_EQ(t.M->GetQuantidadeProdutosSQLMod3(true, 0), 6);
  ConfereLivros();
}

// Model 1's export form: 162 columns (165 with head offices); a goods line's values, CST codes and
// tax-reform values are its product line's (null where the line has none; the fiscal line's
// tax-reform row where the product line has no such value), its third party's CPF/CNPJ and name the
// registry's; a document without products shows 0 where the screen marks -1. With head offices a branch's lines are listed when its head
// office is chosen, after the head office's columns.
TEST_F(ProdutosLancados, Model1ExportColumnsAndValuesOfTheProductLines) {
  TCenarioLivros c(FBanco.Conexao());
  TDocumentoCenario n = Nota(15, {"1000", "500"});
  n.Participante = TCenarioLivros::cParticipante;
  c.Grava(n);
  Grava("OKA_EMP_TMOVPROENT", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 1}, {"BDORDEMPRO", 1},
                               {"BDCODPROD", 101}, {"BDVLRITEM", Currency::Parse("1000")}, {"BDVLRCOFINS", Currency::Parse("76")},
                               {"BDBCCOFINS", Currency::Parse("1000")}, {"BDCODCSTPIS", 50}, {"BDCODCSTCOF", 50},
                               {"BDIBS_CBS_CST", 200}, {"BDIBS_CBS_BASE", Currency::Parse("1000")},
                               {"BDVLRSEGURO", Currency::Parse("12.5")}});
  Grava("OKA_EMP_TMOVPROENT", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 2}, {"BDORDEMPRO", 1},
                               {"BDCODPROD", 102}, {"BDVLRITEM", Currency::Parse("500")}});
  Grava("OKA_EMP_TMOVENT_IBSCBS", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 2}, {"BDORDEMLAN", 1},
                                   {"BDCST", 0}, {"BDBASECALCULO", Currency::Parse("500")},
                                   {"BDCBS_VALOR", Currency::Parse("4.5")}});
  c.Grava(Nota(16, {"70"}, 6));
  for (int p : {101, 102})
    Grava("TCADPRO_VINC", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCODPROD", p}, {"BDDESCPROD", "Peça"}});
  ConfereLivros();
  TTelaProdLancados t;
  t.Tipos(true, false, false, false);
  t.M->SetSQLMod1(true);
  EXPECT_EQ(t.M->FieldCount(), 162);
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDCGCTER", "BDVLRITEM", "BDVLRSEGURO", "BDBCCOFINS", "BDVLRCOFINS", "BDCSTCOF",
                      "BDIBS_CBS_CST", "BDIBS_CBS_BASE", "BDIBS_CBS_VALOR_CBS", "BDBCICMS", "BDTIPOPROD"}),
            (std::vector<std::string>{"15|11.222.333/0001-81|1000|12,5|1000|76|50|200|1000|-|-|Não informado",
                                      "15|11.222.333/0001-81|500|-|-|-|-|000|500|4,5|-|Não informado",
                                      "16|-|70|0|0|0|-|-|-|-|0|Não informado"}));
  // The fixed order: company, movement, number.
  t.M->First();
  EXPECT_EQ(t.M->FN("BDNUMDOCINI").AsString(), "15");
  EXPECT_EQ(t.M->FN("BDCODTER").AsInteger(), TCenarioLivros::cParticipante);
  EXPECT_EQ(t.M->FN("BDNOME").AsString(), "Fornecedor");

  // The company a branch of company cEmpresaDestino, only the head office chosen.
  {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tbTEMPRESAS", "TEMPRESAS", 0, tpTable, "");
    d->CommandText("select * from TEMPRESAS where BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa));
    d->Edit();
    d->FieldByName("BDCODMATRIZ").SetAsInteger(TCenarioLivros::cEmpresaDestino);
    d->Post();
  }
  TTelaProdLancados h({TCenarioLivros::cEmpresaDestino});
  h.Tipos(true, false, false, false);
  h.M->SetSQLMod1(true);
  EXPECT_TRUE(h.M->IsEmpty());
  h.M->SetMatrizFilial(true);
  h.M->SetSQLMod1(false);  // the screen form is never widened
  EXPECT_TRUE(h.M->IsEmpty());
  h.M->SetSQLMod1(true);
  EXPECT_EQ(h.M->FieldCount(), 165);
  EXPECT_EQ(h.Linhas({"BDCODEMP", "BDCODMATRIZ", "BDORD1", "BDORD2", "BDVLRITEM"}),
            (std::vector<std::string>{"7|9|9|1|1000", "7|9|9|1|500", "7|9|9|1|70"}));
  EXPECT_EQ(h.M->GetQuantidadeProdutosSQLMod1(true, TCenarioLivros::cEmpresaDestino), 3);
  EXPECT_EQ(h.M->GetQuantidadeProdutosSQLMod1(true, TCenarioLivros::cEmpresa), 3);
  EXPECT_EQ(h.M->GetQuantidadeProdutosSQLMod1(true, 99), 0);
  ConfereLivros();
}


// The stored code of an official situation code (ICMS '000', PIS '50'...).
template <class TCon>
int CodigoCst(TCon& prCon, const std::string& prTabela, const std::string& prCst) {
  const std::string c = prTabela == "ICMS" ? "BDCSTICMS" : "BDCSTPIS";
  const auto w = teste::LinhasTextoColunas(prCon, "select BDCOD" + c.substr(2) + " from OKA_BASE_TTABCST" + prTabela +
                                                      " where " + c + " = '" + prCst + "'");
  return w.empty() ? -1 : std::stoi(w[0]);
}

void EditaEmpresa(const std::map<std::string, Variant>& prCampos) {
  TComponent wDono(nullptr);
  TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tbTEMPRESAS", "TEMPRESAS", 0, tpTable, "");
  d->CommandText("select * from TEMPRESAS where BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa));
  d->Edit();
  for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
  d->Post();
}

// A field of a "a|b|c" line.
std::string Parte(const std::string& prLinha, int prIndice) {
  std::string w = prLinha;
  for (int n = 0; n < prIndice; ++n) w = w.substr(w.find('|') + 1);
  return w.substr(0, w.find('|'));
}

// The export form of documents without products (each line's item value the note's, as the screen
// shows it): a utility note's lines take their C590 totals (a
// line's two totals summed into its one row, the situation and rate of its first), a communication
// note its D590 totals, a transport entry its fiscal line's ICMS and ST; each document's PIS/COFINS
// (kept once per document) on its last line only, so that the file's sums equal the document's.
TEST_F(ProdutosLancados, Model1ExportDocumentsWithoutProductsTakeTheirTotalsAndPisCofinsOnce) {
  auto& k = FBanco.Conexao();
  const int c000 = CodigoCst(k, "ICMS", "000"), c040 = CodigoCst(k, "ICMS", "040"), c010 = CodigoCst(k, "ICMS", "010");
  const int p50 = CodigoCst(k, "PIS", "50");
  ASSERT_GT(c000, 0);
  ASSERT_GT(c040, 0);
  ASSERT_GT(c010, 0);
  ASSERT_GT(p50, 0);
  TCenarioLivros c(k);
  c.Grava(Nota(16, {"1200", "800"}, 6));
  c.Grava(Nota(17, {"300"}, 21));
  c.Grava(Nota(18, {"1500"}, 57));
  auto Total = [&](const char* prTabela, int prChave, int prOrdem, int prTot, int prCst, double prAliq, double prBase,
                   double prIcms, double prBaseSt, double prSt) {
    std::map<std::string, Variant> r{{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", prChave}, {"BDORDEM", prOrdem},
                                     {"BDORDEMTOT", prTot}, {"BDCODCSTICMS", prCst}, {"BDALIQICMS", prAliq},
                                     {"BDBCICMS", prBase}, {"BDVLRICMS", prIcms}};
    if (std::string(prTabela) == "OKA_EMP_TC590TOTENT") {
      r["BDBCICMSST"] = prBaseSt;
      r["BDVLRICMSST"] = prSt;
    }
    Grava(prTabela, r);
  };
  Total("OKA_EMP_TC590TOTENT", 16, 1, 1, c000, 18, 1000, 180, 0, 0);
  Total("OKA_EMP_TC590TOTENT", 16, 1, 2, c040, 0, 0, 0, 0, 0);
  Total("OKA_EMP_TC590TOTENT", 16, 2, 1, c010, 12, 800, 96, 150, 18);
  Total("OKA_EMP_TD590TOTENT", 17, 1, 1, c000, 25, 300, 75, 0, 0);
  for (const auto& [wTabela, wChave] : std::vector<std::pair<const char*, int>>{
           {"OKA_EMP_TC500ENT", 16}, {"OKA_EMP_TD500ENT", 17}, {"OKA_EMP_TD100ENT", 18}})
    Grava(wTabela, {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", wChave}, {"BDCODCSTPIS", p50},
                    {"BDCODCSTCOF", p50}, {"BDVL_BC_PIS", Currency::Parse("2000")}, {"BDALIQ_PIS", Currency::Parse("1.65")},
                    {"BDVLRPIS", Currency::Parse("33")}, {"BDVL_BC_COF", Currency::Parse("2000")},
                    {"BDALIQ_COF", Currency::Parse("7.6")}, {"BDVLRCOFINS", Currency::Parse("152")}});
  {
    // The transport entry's ICMS as its item tab saves it.
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tbItens", "OKA_EMP_TMOVENTITENS", 0, tpTable, "");
    d->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa) +
                   " and BDCHAVE = 18");
    d->Edit();
    d->FieldByName("BDCODCSTICMS").SetAsInteger(c000);
    d->FieldByName("BDBASEICMS").SetAsVariant(Currency::Parse("1500"));
    d->FieldByName("BDALIQICMS").SetAsVariant(Currency::Parse("12"));
    d->FieldByName("BDVLRICMS").SetAsVariant(Currency::Parse("180"));
    d->Post();
  }
  ConfereLivros();
  TTelaProdLancados t;
  t.Tipos(true, false, false, false);
  t.M->SetSQLMod1(true);
  const std::vector<std::string> wCols{"BDNUMDOCINI", "BDVLRITEM", "BDCSTICMS", "BDBCICMS", "BDALIQICMS", "BDVLRICMS",
                                       "BDBCST", "BDVLRST", "BDCSTPIS", "BDBCPIS", "BDVLRPIS", "BDVLRCOFINS"};
  EXPECT_EQ(t.Linhas(wCols), (std::vector<std::string>{"16|2000|000|1000|18|180|0|0|50|0|0|0",
                                                       "16|2000|010|800|12|96|150|18|50|2000|33|152",
                                                       "17|300|000|300|25|75|0|0|50|2000|33|152",
                                                       "18|1500|000|1500|12|180|0|0|50|2000|33|152"}));
  // The screen form keeps its markers of values the source does not carry.
  t.M->SetSQLMod1(false);
  EXPECT_EQ(t.Linhas({"BDNUMDOCINI", "BDBCICMS", "BDVLRST"}),
            (std::vector<std::string>{"16|-1|-1", "16|-1|-1", "17|-1|-1", "18|-1|-1"}));
  ConfereLivros();
}

// The export form of a reading's rows by the company's settings: with the C490 data the stored
// situations and values; without, for the EFD profile 1, a totaliser's situation told by its order
// (model 3 writing "Substituição tributária"), an ICMS or ISS rate row's rate where the situation
// would be and its tax computed from the accumulated value; a totaliser's value summed over its
// reading's rows of the same order.
TEST_F(ProdutosLancados, Model1ExportReadingRowsBySettings) {
  auto& k = FBanco.Conexao();
  const int c060 = CodigoCst(k, "ICMS", "060"), c040 = CodigoCst(k, "ICMS", "040"), c041 = CodigoCst(k, "ICMS", "041"),
            c000 = CodigoCst(k, "ICMS", "000"), p01 = CodigoCst(k, "PIS", "01");
  ASSERT_GT(c060, 0);
  ASSERT_GT(c041, 0);
  ASSERT_GT(p01, 0);
  TCenarioLivros c(k);
  Grava("OKA_EMP_TREDZ", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 31}, {"BDDATAREDZ", EncodeDate(2024, 3, 10)},
                          {"BDREFLAN", 202403}, {"BDNUMCUPINI", 310}});
  // Totalisers 5 (two rows), 6 and 7.
  int o = 0;
  for (const auto& [wTot, wValor, wCst] : std::vector<std::tuple<int, double, int>>{
           {5, 1000.0, c060}, {5, 234.56, c060}, {6, 400.0, c040}, {7, 100.0, c041}})
    Grava("OKA_EMP_TREDZC425", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 31}, {"BDORDEMTOT", wTot},
                                {"BDORDEMC425", ++o}, {"BDCODPROD", 101}, {"BDVLRACU", wValor}, {"BDCODCSTICMS", wCst},
                                {"BDBASEICMS", wTot == 5 ? wValor : 0.0}, {"BDALIQTOT", wTot == 5 ? 18.0 : 0.0},
                                {"BDVLRICMS", wTot == 5 ? wValor * 0.18 : 0.0}});
  Grava("OKA_EMP_TREDZVARALIQ", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 31}, {"BDORDEMICMS", 1},
                                 {"BDALIQICMS", 18.0}, {"BDBASEICMS", 1234.57}});
  Grava("OKA_EMP_TREDZC425ALIQ", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 31}, {"BDORDEMICMS", 1},
                                  {"BDORDEMTOT", 1}, {"BDORDEMC425", 1}, {"BDCODPROD", 101}, {"BDVLRACU", 1234.57},
                                  {"BDCODCSTICMS", c000}, {"BDBASEICMS", 1000.0}, {"BDALIQTOT", 17.0}, {"BDVLRICMS", 170.0}});
  Grava("OKA_EMP_TREDZVARALIQISS", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 31}, {"BDORDEMISS", 1},
                                    {"BDALIQISS", 5.0}, {"BDBASEISS", 333.33}});
  Grava("OKA_EMP_TREDZC425ALIQISS", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 31}, {"BDORDEMISS", 1},
                                     {"BDORDEMTOT", 1}, {"BDORDEMC425", 1}, {"BDCODPROD", 101}, {"BDVLRACU", 333.33},
                                     {"BDCODCSTPIS", p01}, {"BDBASEISS", 300.0}, {"BDALIQTOT", 2.0}, {"BDVLRISS", 6.0}});
  Grava("TCADPRO_VINC", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCODPROD", 101}, {"BDDESCPROD", "Pão"}});
  const std::vector<std::string> wCols{"BDNUMDOCINI", "BDVLRCONTAB", "BDCSTICMS", "BDBCICMS", "BDALIQICMS", "BDVLRICMS",
                                       "BDBCST", "BDALIQST", "BDVLRST"};
  struct TCaso {
    const char* Gera;
    int Perfil;
    std::vector<std::string> Linhas;
  };
  for (const TCaso& x : std::vector<TCaso>{
           {"TRUE", 1,
            {"310&1|1234,57|000|1000|17|170|0|0|0", "310&1|333,33|01|300|2|6|0|0|0",
             "310&5|1234,56|060|0|0|0|1000|18|180", "310&5|1234,56|060|0|0|0|234,56|18|42,22",
             "310&6|400|040|0|0|0|0|0|0", "310&7|100|041|0|0|0|0|0|0"}},
           {"FALSE", 1,
            {"310&1|1234,57|18.00|1234,57|18|222,22|0|0|0", "310&1|333,33|5.00|333,33|5|16,67|0|0|0",
             "310&5|1234,56|substituição tributária|0|0|0|0|0|0",
             "310&5|1234,56|substituição tributária|0|0|0|0|0|0", "310&6|400|Isenta|0|0|0|0|0|0",
             "310&7|100|Não incidência|0|0|0|0|0|0"}},
           {"FALSE", 2,
            {"310&1|1234,57|18.00|1234,57|18|222,22|0|0|0", "310&1|333,33|5.00|333,33|5|16,67|0|0|0",
             "310&5|1234,56|-|0|0|0|0|0|0", "310&5|1234,56|-|0|0|0|0|0|0", "310&6|400|-|0|0|0|0|0|0",
             "310&7|100|-|0|0|0|0|0|0"}}}) {
    SCOPED_TRACE(std::string(x.Gera) + " " + std::to_string(x.Perfil));
    EditaEmpresa({{"BDGERAC490", x.Gera}, {"BDPERFILSPED", x.Perfil}});
    TTelaProdLancados t;
    t.Tipos(false, false, true, false);
    t.M->SetSQLMod1(true);
    EXPECT_EQ(t.Linhas(wCols), x.Linhas);
  }
  // Model 3 writes the same situations, the substituted one with its capital.
  EditaEmpresa({{"BDGERAC490", "FALSE"}, {"BDPERFILSPED", 1}});
  TTelaProdLancados t3;
  t3.Tipos(false, false, true, false);
  t3.M->CommandText(t3.M->GetSQLMod3(true));
  const auto w3 = t3.Linhas({"BDCSTICMS"});
  EXPECT_EQ(std::count(w3.begin(), w3.end(), "Substituição tributária"), 2) << ::testing::PrintToString(w3);
  EXPECT_EQ(std::count(w3.begin(), w3.end(), "Isenta"), 1) << ::testing::PrintToString(w3);
  ConfereLivros();
}

// The export form of a goods line: its C177 complement (information code, presumed-credit rate, the
// incentive flags as "Sim"/"Não", nulls as 0), its benefit and exemption-reason codes, the ICMS of
// its original lines by either link (line and history order, or origin order: two CFOPs stay one
// row), and its product's service type (the link's, else the registry's) and social-security
// activity (the first of the product's).
TEST_F(ProdutosLancados, Model1ExportGoodsLineComplementBenefitOriginAndServiceType) {
  auto& k = FBanco.Conexao();
  TCenarioLivros c(k);
  c.Grava(Nota(15, {"1000", "500"}));
  auto Primeira = [&](const std::string& prSQL) {
    const auto w = teste::LinhasTextoColunas(k, prSQL);
    return w.empty() ? std::string() : w[0];
  };
  if (Primeira("select BDORDEM52 from OKA_BASE_TTABINFAD52").empty())
    Grava("OKA_BASE_TTABINFAD52", {{"BDORDEM52", 1}, {"BDCODINFAD52", "PR800001"}});
  if (Primeira("select BDCODMOTDES from OKA_BASE_TTABMOTDESONERACAO").empty())
    Grava("OKA_BASE_TTABMOTDESONERACAO", {{"BDCODMOTDES", 9}, {"BDDESCMOTDES", "Outros"}});
  if (Primeira("select BDORDEM56 from OKA_BASE_TTABINFAD56").empty())
    Grava("OKA_BASE_TTABINFAD56", {{"BDORDEM56", 1}, {"BDCODINFAD56", "PE000001"}});
  if (teste::LinhasTextoColunas(k, "select BDORDENATVPREV from OKA_BASE_TTABATVCONPREV").size() < 2) {
    Grava("OKA_BASE_TTABATVCONPREV", {{"BDORDENATVPREV", 801}, {"BDCODIGOATVPREV", "00000001"}});
    Grava("OKA_BASE_TTABATVCONPREV", {{"BDORDENATVPREV", 802}, {"BDCODIGOATVPREV", "00000002"}});
  }
  const std::string i52 = Primeira("select first 1 BDORDEM52, BDCODINFAD52 from OKA_BASE_TTABINFAD52 order by 1");
  const std::string m = Primeira("select first 1 BDCODMOTDES, BDDESCMOTDES from OKA_BASE_TTABMOTDESONERACAO order by 1");
  const std::string i56 = Primeira("select first 1 BDORDEM56, BDCODINFAD56 from OKA_BASE_TTABINFAD56 order by 1");
  const auto a = teste::LinhasTextoColunas(
      k, "select first 2 BDORDENATVPREV, BDCODIGOATVPREV from OKA_BASE_TTABATVCONPREV order by BDORDENATVPREV");
  const auto wTipos = teste::LinhasTextoColunas(k, "select first 2 BDTIPOSER, BDDESCSER from TTIPO_SERVICO order by 1");
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(wTipos.size(), 2u);
  Grava("OKA_EMP_TMOVPROENT", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 1}, {"BDORDEMPRO", 1},
                               {"BDCODPROD", 101}, {"BDVLRITEM", Currency::Parse("1000")},
                               {"BDCBNEF", std::stoi(Parte(i52, 0))}, {"BDMOTDESONERACAO", std::stoi(Parte(m, 0))}});
  Grava("OKA_EMP_TMOVPROENT", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 2}, {"BDORDEMPRO", 1},
                               {"BDCODPROD", 102}, {"BDVLRITEM", Currency::Parse("500")}, {"BDORDEMPROORIG", 7}});
  Grava("OKA_EMP_TMOVPROENTC177", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", 1},
                                   {"BDORDEMPRO", 1}, {"BDCODINFAD", std::stoi(Parte(i56, 0))},
                                   {"BDPERCREDPRESUMIDO", 3.0}, {"BDOPEDIFIMPORTACAO", "TRUE"}, {"BDVLRDIFERIDO", 45.5}});
  // Line 1's original by its line and history order; line 2's by its origin order, in two CFOPs; a
  // row of neither link left out.
  for (const auto& [wOrdem, wHist, wOrig, wCfop, wIcms] : std::vector<std::tuple<int, int, int, int, const char*>>{
           {1, 1, 0, 5101, "60"}, {2, 5, 7, 5101, "12.50"}, {2, 6, 7, 5102, "30.25"}, {2, 8, 0, 5101, "99"}}) {
    std::map<std::string, Variant> r{{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCHAVE", 15}, {"BDORDEM", wOrdem},
                                     {"BDORDEMHIST", wHist}, {"BDCODPROD", wOrdem == 1 ? "101" : "102"},
                                     {"BDCODNAT", wCfop}, {"BDVLRICMS", Currency::Parse(wIcms)}};
    if (wOrig) r["BDORDEMPROORIG"] = wOrig;
    Grava("OKA_EMP_TMOVPROENTIMPORI", r);
  }
  for (const int p : {101, 102})
    Grava("TCADPRO", {{"BDCODPROD", p}, {"BDDESCRICAOUNICA", "Peça"}, {"BDCODTIPOSER", std::stoi(Parte(wTipos[0], 0))}});
  Grava("TCADPRO_VINC", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCODPROD", 101}, {"BDDESCPROD", "Parafuso"}});
  Grava("TCADPRO_VINC", {{"BDCODEMP", TCenarioLivros::cEmpresa}, {"BDCODPROD", 102}, {"BDDESCPROD", "Porca"},
                         {"BDCODTIPOSER", std::stoi(Parte(wTipos[1], 0))}});
  for (const auto& l : {a[1], a[0]})
    Grava("TCADPRO_ATVCONPREV", {{"BDCODPROD", 101}, {"BDORDENATVPREV", std::stoi(Parte(l, 0))}});
  ConfereLivros();
  TTelaProdLancados t;
  t.Tipos(true, false, false, false);
  t.M->SetSQLMod1(true);
  EXPECT_EQ(t.Linhas({"BDVLRITEM", "BDCODINFAD56", "BDPERCREDPRESUMIDO", "BDOPEDIFIMPORTACAO", "BDVLRDIFERIDO", "BDCBNEF",
                      "BDMOTDESONERACAO", "BDVLRICMSORI", "BDCODTIPOSER", "BDDESCSER", "BDCODIGOATVPREV"}),
            (std::vector<std::string>{"1000|" + Parte(i56, 1) + "|3|Sim|45,5|" + Parte(i52, 1) + "|" + Parte(m, 1) +
                                          "|60|" + Parte(wTipos[0], 0) + "|" + Parte(wTipos[0], 1) + "|" + Parte(a[0], 1),
                                      "500|-|-|Não|0|-|-|42,75|" + Parte(wTipos[1], 0) + "|" + Parte(wTipos[1], 1) + "|-"}));
  ConfereLivros();
}

}  // namespace SQLProdLancadosTest_
}  // namespace escrita
