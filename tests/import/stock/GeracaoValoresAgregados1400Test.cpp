// The generation of a month's values added per municipality (register 1400) from entries and exits
// saved through the entry managers, on a copy of the template database: the configuration walked in
// its order, the kinds of added value (rural purchases per product or not, outgoing goods under the
// company's nature indicator, the GIA-SP register-30 values and their closing row), an unknown kind
// reported, the month's own rows replaced under server keys while the rows of the assessment's
// generation (origin 141) and another company's rows stay.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "DocumentosProdutoTeste.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "import/stock/uOKA_EMP_TMOVVALAGRE1400DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace GeracaoValoresAgregados1400Test_ {

constexpr int cSaoPaulo = 3550308;
constexpr int cCampinas = 3509502;
constexpr int cRio = 3304557;

class GeracaoValoresAgregados1400 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  int FChave = 200;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3509502, 'Campinas', 26, 3509502)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3304557, 'Rio de Janeiro', 19, 3304557)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDINDNATPJ) VALUES (" + std::to_string(e) +
          ", 'Empresa', 3550308, 1)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDPRURALTER) VALUES (45, 'Produtor', "
        "'123.456.789-09', 3509502, 'TRUE')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDPRURALTER) VALUES (46, 'Cliente', "
        "'12.345.678/0001-90', 3509502, 'FALSE')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDPRURALTER) VALUES (47, 'Cliente RJ', "
        "'11.222.333/0001-81', 3304557, 'FALSE')");
    SQL("INSERT INTO OKA_BASE_TDIPAMSP (BDDIPAMSP, BDCODDIPAM, BDDESCRICAO) VALUES (1, '2.2', 'Vendas')");
    SQL("INSERT INTO OKA_BASE_TDIPAMSP (BDDIPAMSP, BDCODDIPAM, BDDESCRICAO) VALUES (5, '1.1', 'Produtor rural')");
    Natureza(1101000, 5);
    Natureza(5102000, 1);
    for (int e : {1, 2})
      SQL("INSERT INTO OKA_INT_TSPEDICMS (BDCODEMP, BDREFERENCIA, BDCODIGO) VALUES (" + std::to_string(e) +
          ", 202401, 3)");
  }

  void Natureza(int prCodNat, int prDipam) {
    auto* t = TNaturezaOperacaoMGR::CreateMGR(FDono.get(), true);
    t->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
    t->Append();
    t->SetCODNAT(prCodNat);
    t->FN("BDDIPAMSP").SetAsInteger(prDipam);
    t->Post();
  }

  // An incoming entry of a rural producer: one item (ICMS base, exempt) with product lines.
  void Entrada(int prEmp, int prDia, const char* prBase, const char* prIsentas, const std::vector<int>& prProdutos) {
    teste::TDocProduto d;
    d.Emp = prEmp;
    d.Chave = ++FChave;
    d.Dia = prDia;
    d.Ter = 45;
    teste::TLinhaDocProduto i;
    i.Natureza = 1101000;
    i.Base = prBase;
    i.Isentas = prIsentas;
    i.Valor = "0";
    for (int p : prProdutos) i.Produtos.push_back({p, "1"});
    d.Itens.push_back(i);
    teste::GravaEntradaDocProduto(*FDono, d);
  }

  // An exit of goods (nature 5102000, DIPAM 2.2) to participant prTer of accounting value and ICMS
  // base prValor.
  void Saida(int prEmp, int prTer, const char* prValor) {
    teste::TDocProduto d;
    d.Emp = prEmp;
    d.Chave = ++FChave;
    d.Dia = 10;
    d.Ter = prTer;
    teste::TLinhaDocProduto i;
    i.Natureza = 5102000;
    i.Valor = prValor;
    i.Base = prValor;
    d.Itens.push_back(i);
    teste::GravaSaidaDocProduto(*FDono, d);
  }

  // The configuration rows of the company's parameter set 3, typed on its screen: (type, item or
  // 0 for none, product or 0 for none).
  void Configura(int prEmp, const std::vector<std::array<int, 3>>& prLinhas) {
    SQL("DELETE FROM OKA_INT_TSPEDICMSCONF1400 WHERE BDCODEMP = " + std::to_string(prEmp));
    auto* c = TOKA_INT_TSPEDICMSCONF1400MGR::CreateMgr(FDono.get(), true, false, tpTable);
    c->CommandText("select * from OKA_INT_TSPEDICMSCONF1400 where 1 = 0");
    int wOrdem = 0;
    for (const auto& l : prLinhas) {
      c->Append();
      c->SetCODEMP(prEmp);
      c->SetCODIGO(3);
      c->SetORDEMCONF1400(++wOrdem);
      c->SetCODTIPOVALAGRE(l[0]);
      c->SetORDEMITEM1400(l[1] ? Variant(l[1]) : Variant());
      c->SetCODPROD(l[2] ? Variant(l[2]) : Variant());
      c->Post();
    }
  }

  // A row of the assessment's generation (origin 141) of the month, written through the manager.
  void Linha141(int prEmp) {
    auto* m = TOKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_EMP_TMOVVALAGRE1400 where 1 = 0");
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(TOKA_EMP_TMOVVALAGRE1400MGR::getChaveServidor(prEmp));
    m->SetCODCID(cCampinas);
    m->SetCODTIPO(Variant(141));
    m->SetCODTIPOVALAGRE(0);
    m->SetREFLAN(202403);
    m->SetVALOR(Currency::Parse("9"));
    m->Post();
  }

  bool Gera(int prEmp) {
    std::unique_ptr<TOKA_EMP_TMOVVALAGRE1400MGR> m(TOKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(nullptr, true));
    return m->LancarApartirNotas(prEmp, 3, 2024);
  }

  // "city type item product value [origin]" of the company's rows of March 2024.
  std::vector<std::string> Linhas(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(
             "select BDCODCID, BDCODTIPOVALAGRE, BDORDEMITEM1400, BDCODPROD, BDVALOR, BDCODTIPO from "
             "OKA_EMP_TMOVVALAGRE1400 where BDREFLAN = 202403 and BDCODEMP = " +
             std::to_string(prEmp) + " order by BDCODTIPO nulls first, BDCODTIPOVALAGRE, BDORDEMITEM1400, BDCODCID, "
                                     "BDCODPROD"))
      w.push_back(l[0].AsStringDef() + " " + l[1].AsStringDef() + " " + l[2].AsStringDef() + " " +
                  l[3].AsStringDef() + " " + l[4].AsCurrency().ToString('.') +
                  (l[5].IsNull() ? std::string() : " " + l[5].AsStringDef()));
    return w;
  }

  std::string UltimaMensagem() const { return FRoteiro.Dialogos().empty() ? "" : FRoteiro.Dialogos().back().FMensagem; }

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(GeracaoValoresAgregados1400, TheWalkTotalsIntoTheClosingRowAndARerunReplacesOnlyItsOwnRows) {
  Entrada(1, 5, "80", "20", {9});
  Saida(1, 46, "50");
  Saida(1, 47, "70");  // another state: no row for types 1 to 6; the register-30 values keep its city
  Saida(2, 46, "33");
  Linha141(1);
  Configura(1, {{1, 3, 9}, {8, 4, 0}});
  ASSERT_TRUE(Gera(1));
  EXPECT_EQ(UltimaMensagem(), "Valores agregados lançados com sucesso!");
  const std::vector<std::string> wEsperadas = {
      "3509502 1 3 9 100", "3304557 8 4 0 70", "3509502 8 4 0 50",
      // The closing row: company's city, item 15, the whole walk's total.
      "3550308 8 15 0 220", "3509502 0   9 141"};
  EXPECT_EQ(Linhas(1), wEsperadas);
  const int64_t wChaves = Valor("select count(distinct BDCHAVE) from OKA_EMP_TMOVVALAGRE1400 where BDCODEMP = 1");
  EXPECT_EQ(wChaves, 5);

  // Company 2 has no configuration: told so, and its month is left as it was.
  Linha141(2);
  EXPECT_FALSE(Gera(2));
  EXPECT_EQ(UltimaMensagem().rfind("Empresa sem configuração de valores agregados - 1400!", 0), 0u);
  EXPECT_EQ(Linhas(2).size(), 1u);

  // Run again: the same rows under new keys, the origin-141 row untouched.
  const int64_t wMaior = Valor("select max(BDCHAVE) from OKA_EMP_TMOVVALAGRE1400 where BDCODEMP = 1");
  ASSERT_TRUE(Gera(1));
  EXPECT_EQ(Linhas(1), wEsperadas);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVVALAGRE1400 where BDCODEMP = 1 and BDCODTIPO is null and "
                  "BDCHAVE <= " + std::to_string(wMaior)),
            0);
  EXPECT_EQ(Linhas(2).size(), 1u);
  Confere();

  // The consultation names the city and the kind of each row.
  std::unique_ptr<TOKA_EMP_TMOVVALAGRE1400MGR> c(TOKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(nullptr, false));
  c->getConsulta(1);
  ASSERT_EQ(c->RecordCount(), 5);
  ASSERT_TRUE(c->SearchKey("BDCODTIPOVALAGRE", {Variant(1)}));
  EXPECT_EQ(c->FieldByName("bddescvalagre").AsString(), "1 - Aquisições de produtor rural");
  EXPECT_EQ(c->FieldByName("bdnomcid").AsString(), "Campinas");
}

TEST_F(GeracaoValoresAgregados1400, TheItemCodesAreListedPerState) {
  auto* i = TOKA_BASE_TTABCODITEM1400MGR::CreateMgr(FDono.get(), true);
  i->CommandText("select * from OKA_BASE_TTABCODITEM1400 where 1 = 0");
  for (auto [ordem, uf, codigo] : std::vector<std::tuple<int, int, const char*>>{{3, 26, "SP000203"}, {4, 19, "RJ000001"}}) {
    i->Append();
    i->SetORDEMITEM1400(ordem);
    i->SetCODUF(uf);
    i->SetCODEXPITEM1400(codigo);
    i->SetDATAINI(EncodeDate(2020, 1, 1));
    i->Post();
  }
  std::unique_ptr<TOKA_BASE_TTABCODITEM1400MGR> c(TOKA_BASE_TTABCODITEM1400MGR::CreateMgr(nullptr, false));
  c->getConsulta(26);
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->FieldByName("BDCODEXPITEM1400").AsString(), "SP000203");
  EXPECT_EQ(c->FieldByName("BDSIGLAUF").AsString(), "SP");
}

TEST_F(GeracaoValoresAgregados1400, KindsFollowTheirRulesAndAnUnknownKindEndsTheWalkReported) {
  Entrada(1, 5, "80", "20", {9, 12});
  Saida(1, 46, "50");
  // Type 2 with the company's nature indicator other than 1 writes nothing; type 7 ends the walk.
  SQL("UPDATE TEMPRESAS SET BDINDNATPJ = 2 WHERE BDCODEMP = 1");
  Configura(1, {{2, 5, 0}, {1, 0, 0}, {7, 0, 0}, {8, 4, 0}});
  FRoteiro.AddResposta(mrNo);
  ASSERT_TRUE(Gera(1));
  // Type 1 without product, answered No: product 0 (and an item left empty is 0); the two product
  // lines of the item do not double it.
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"3509502 1 0 0 100"}));
  EXPECT_EQ(FRoteiro.Dialogos().back().FTipo, mtWarning);
  EXPECT_NE(UltimaMensagem().find("7"), std::string::npos);

  // Indicator 1: type 2 writes per city of the state; answered Yes: one row per city and product.
  SQL("UPDATE TEMPRESAS SET BDINDNATPJ = 1 WHERE BDCODEMP = 1");
  Configura(1, {{2, 5, 0}, {1, 0, 0}});
  FRoteiro.AddResposta(mrYes);
  ASSERT_TRUE(Gera(1));
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"3509502 1 0 9 100", "3509502 1 0 12 100", "3509502 2 5 0 50"}));
  EXPECT_EQ(FRoteiro.RespostasPendentes(), 0);
  Confere();
}

TEST_F(GeracaoValoresAgregados1400, AMonthWithoutDocumentsEndsEmptyWithItsWarning) {
  Configura(1, {{1, 3, 9}, {8, 4, 0}});
  Entrada(1, 5, "80", "20", {9});
  ASSERT_TRUE(Gera(1));
  // The type-1 row and the closing row of type 8, which carries it although the procedure gave nothing.
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"3509502 1 3 9 100", "3550308 8 15 0 100"}));
  // The entry becomes cancelled: nothing of the month is left, and no closing row.
  SQL("UPDATE OKA_EMP_TMOVENT SET BDCODSITNF = 2 WHERE BDCODEMP = 1");
  ASSERT_TRUE(Gera(1));
  EXPECT_TRUE(Linhas(1).empty());
  EXPECT_EQ(UltimaMensagem(), "Não foram encontrados lançamentos para gerar os registros de valores agregados!");
  Confere();
}

TEST_F(GeracaoValoresAgregados1400, ARefusedWriteLeavesTheMonthAsItWas) {
  Configura(1, {{1, 3, 9}, {8, 4, 0}});
  Entrada(1, 5, "80", "20", {9});
  ASSERT_TRUE(Gera(1));
  const auto wAntes = Linhas(1);
  ASSERT_EQ(wAntes.size(), 2u);
  // The database refuses the closing row: the deletion and the other rows are undone with it.
  SQL("CREATE EXCEPTION E_TESTE_1400 'recusado'");
  SQL("CREATE TRIGGER T_TESTE_1400 FOR OKA_EMP_TMOVVALAGRE1400 BEFORE INSERT AS BEGIN "
      "IF (NEW.BDORDEMITEM1400 = 15) THEN EXCEPTION E_TESTE_1400; END");
  Entrada(1, 6, "5", "0", {9});
  EXPECT_FALSE(Gera(1));
  EXPECT_EQ(FRoteiro.Dialogos().back().FTipo, mtError);
  EXPECT_EQ(Linhas(1), wAntes);
  Confere();
}

TEST_F(GeracaoValoresAgregados1400, TransportServicesTakeTheirOriginCityAndTheClosingRowSumsTheWholeWalk) {
  // A transport service (CT-e, model 57) under a nature of DIPAM 2.1, its complement saved as its
  // screen saves it (origin city in the company's state), and a sale of goods (DIPAM 2.2).
  SQL("INSERT INTO OKA_BASE_TDIPAMSP (BDDIPAMSP, BDCODDIPAM, BDDESCRICAO) VALUES (2, '2.1', 'Transporte')");
  Natureza(5353000, 2);
  teste::TDocProduto d;
  d.Emp = 1;
  d.Chave = ++FChave;
  d.Dia = 12;
  d.Ter = 47;  // the taker's state does not matter: the city is the origin's
  d.Modelo = 57;
  teste::TLinhaDocProduto i;
  i.Natureza = 5353000;
  i.Valor = "100";
  i.Base = "100";
  d.Itens.push_back(i);
  teste::GravaSaidaDocProduto(*FDono, d);
  {
    auto* m = TOKA_EMP_TD100SAIMGR::CreateMgr(FDono.get(), true);
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(d.Chave);
    m->SetTIPOCTE(0);
    m->SetINDFRETE(Variant(0));
    m->SetCIDORIGEM(Variant(cCampinas));
    m->SetCIDDEST(Variant(cRio));
    m->Post();
  }
  Saida(1, 46, "50");
  Configura(1, {{3, 6, 0}, {8, 4, 0}});
  ASSERT_TRUE(Gera(1));
  // Type 3 of 100 in the origin city, type 8 of 50 (the goods of DIPAM 2.2), and the closing row in
  // the company's city with the walk's 150.
  EXPECT_EQ(Linhas(1), (std::vector<std::string>{"3509502 3 6 0 100", "3509502 8 4 0 50", "3550308 8 15 0 150"}));
  // Company 2 gets nothing of company 1's documents.
  EXPECT_TRUE(Linhas(2).empty());
  Confere();
}

}  // namespace GeracaoValoresAgregados1400Test_
}  // namespace escrita
