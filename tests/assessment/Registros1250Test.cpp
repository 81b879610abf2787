// Registers 1250 and 1255 on copies of the template database: the shared plans with their rows and
// links and their consultations, the company's configuration stored and loaded through the screen's
// controls, the plan applied to the records of real documents (exits and their product lines saved
// through their managers, the C185 records written by the import's writer), again, for another
// company, without plan and without recalculation, and the report's data sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assessment/subassessment/uOKA_BASE_TPLACONF1250DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPED1250DBMGR.h"
#include "assessment/subassessment/uOKA_INT_TSPEDICMSCONF1250DBMGR.h"
#include "assessment/subassessment/uSQLRelSTRS1250.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uImportacaoLancamento1250.h"
#include "entries/sped/uOKA_EMP_TMOVC180_C380_1250DBMGR.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace Registros1250Test_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;
constexpr int cRef = 202403;
constexpr int cMotivo = 57;      // table 5.7 code the plan gives
constexpr int cMotivoProprio = 58;  // a code a record carries itself
constexpr int cCSTST = 60;       // the CST of the lines the plan covers
constexpr int cCSTOutro = 0;

// One C185 record of a product line: item, product order, product, CST of the line, quantity, unit
// ICMS-ST to reimburse, FCP-ST to reimburse, ICMS-ST to complement and the motive's text ("" none).
struct TRegistroC185 {
  int Ordem, OrdemPro, Produto, CST;
  double Qtd, Rest, FCPRest, Compl;
  const char* Motivo;
};

class Registros1250 : public ::testing::Test {
 protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TSaidaStatusGravadora FSaida;
  TSaidaStatus* FSaidaAnterior = TfrStatusProcesso::SetSaidaPadrao(&FSaida);
  ~Registros1250() override { TfrStatusProcesso::SetSaidaPadrao(FSaidaAnterior); }

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& s) { Con().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    Exec("insert into OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR) values (57, 'RS100001')");
    Exec("insert into OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR) values (58, 'RS100002')");
  }

  // An exit of company prEmp (the scenario's sale, saved on the screen), its product lines saved
  // through the exit lines' manager and its C185 records written by the import's writer.
  void Saida(teste::TCenarioLivros& prCenario, const teste::TDocumentoCenario& prDoc, int prEmp,
             const std::vector<TRegistroC185>& prRegistros) {
    prCenario.Grava(prDoc);
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    for (const auto& r : prRegistros) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(prEmp);
      m->FN("BDCHAVE").SetAsInteger(prDoc.Chave);
      m->FN("BDORDEM").SetAsInteger(r.Ordem);
      m->FN("BDORDEMPRO").SetAsInteger(r.OrdemPro);
      m->FN("BDCODPROD").SetAsInteger(r.Produto);
      m->FN("BDQTDITEM").SetAsFloat(r.Qtd);
      m->FN("BDVLRITEM").SetAsCurrency(Currency(100));
      m->FN("BDCODCSTICMS").SetAsInteger(r.CST);
      m->Post();
    }
    auto* c185 = TOKA_EMP_TMOVC185_1250MGR::CreateMgr(&wDono, true, true, false);
    TImportacaoLancamentoC185 w(&wDono);
    w.SetDaoMov1250(c185);
    for (const auto& r : prRegistros) {
      w.InicializaVariaveis();
      w.SetCodEmpLay(prEmp);
      w.SetChaveLay(prDoc.Chave);
      w.SetOrdemLay(r.Ordem);
      w.SetOrdemProLay(r.OrdemPro);
      w.SetCodProdLay(r.Produto);
      w.SetQtdConvertida(r.Qtd);
      if (r.Rest > 0) w.SetVlrUnitICMSSTRestit(r.Rest);
      if (r.FCPRest > 0) w.SetVlrUnitFCPSTRestit(r.FCPRest);
      if (r.Compl > 0) w.SetVlrUnitICMSSTCompl(r.Compl);
      if (*r.Motivo) w.SetCodMotivoLay(r.Motivo);
      w.SetRegistro();
    }
    c185->CommitRetanning();
  }

  // A plan of state 23 made through the plan managers with the keys of the server: one row for
  // model prModelo (0: any) going to code cMotivo, covering CST cCSTST of any nature.
  int Plano(int prModelo = 0) {
    auto* p = TOKA_BASE_TPLACONF1250MGR::CreateMgr(FDono.get(), true);
    p->CommandText("select * from OKA_BASE_TPLACONF1250 where 1 = 0");
    const int wPlano = p->GetChaveServidor(0, 1);
    p->Append();
    p->SetCODPLANCONF1200(wPlano);
    p->SetDESCRICAO("Plano RS");
    p->SetTIPOEMP(1);
    p->SetREADONLY_Bool(false);
    p->FN("BDCODUF").SetAsInteger(23);
    p->Post();
    auto* l = TOKA_BASE_TPLANOACOESCONF1250MGR::CreateMgr(FDono.get(), true);
    l->CommandText("select * from OKA_BASE_TPLANOACOESCONF1250 where 1 = 0");
    const int wChave = l->GetChaveServidor(0, wPlano, 1);
    l->Append();
    l->SetCODPLANCONF1200(wPlano);
    l->SetCHAVE(wChave);
    if (prModelo > 0) l->SetMODELO(prModelo);
    l->SetTABELA57(cMotivo);
    l->SetREADONLY_Bool(false);
    l->Post();
    auto* v = l->GetFDAOVincDados();
    v->CommandText("select * from OKA_BASE_TVINCCODPLANO1250 where 1 = 0");
    v->Append();
    v->SetCODPLANCONF1200(wPlano);
    v->SetCHAVE(wChave);
    v->SetORDEM(1);
    v->SetCODCSTICMS(cCSTST);
    v->Post();
    return wPlano;
  }

  // The configuration screen's controls over a configuration manager of the company's rows.
  struct TTela {
    TEdit_Codigo_Search_KVT* Emp;
    TEdit_Codigo_Search_KVT* Codigo;
    TEdit_Codigo_Search_KVT* Plano;
    TCheckBox_Padrao_KVT* NaoRecalc;
    TCheckBox_Padrao_KVT* GerarAju;
    TRadioButton_Padrao_KVT* E110;
    TRadioButton_Padrao_KVT* E220;
    TOKA_INT_TSPEDICMSCONF1250MGR* M;
  };
  TTela Tela(int prEmp) {
    TTela t{new TEdit_Codigo_Search_KVT(FDono.get()), new TEdit_Codigo_Search_KVT(FDono.get()),
            new TEdit_Codigo_Search_KVT(FDono.get()), new TCheckBox_Padrao_KVT(FDono.get()),
            new TCheckBox_Padrao_KVT(FDono.get()),  new TRadioButton_Padrao_KVT(FDono.get()),
            new TRadioButton_Padrao_KVT(FDono.get()), TOKA_INT_TSPEDICMSCONF1250MGR::CreateMgr(FDono.get(), true)};
    TTextoSQL w("select * from OKA_INT_TSPEDICMSCONF1250 where BDCODEMP = ");
    w << prEmp;
    t.M->CommandText(w.Texto());
    t.M->SetEditCodEmp(t.Emp);
    t.M->SetEditCodigo(t.Codigo);
    t.M->SetEditPlano(t.Plano);
    t.M->SetCkNaoEfetuaRecalc(t.NaoRecalc);
    t.M->SetCkGerarAjuE220E111(t.GerarAju);
    t.M->SetRbE110(t.E110);
    t.M->SetRbE220(t.E220);
    t.Emp->SetValor(prEmp);
    t.Codigo->SetValor(1);
    return t;
  }
  // The company's configuration saved on the screen with plan prPlano (0: the edit left empty).
  void Configura(int prEmp, int prPlano, bool prNaoRecalc = false) {
    TTela t = Tela(prEmp);
    t.M->CarregarDados();
    if (prPlano > 0)
      t.Plano->SetValor(prPlano);
    else
      t.Plano->Clear();
    t.NaoRecalc->SetChecked(prNaoRecalc);
    t.M->SetDados();
  }

  void Aplica(int prEmp) {
    auto* m = TOKA_EMP_TICMSSPED1250MGR::CreateMgr(FDono.get(), true);
    m->CalculaCompletaCalculo(0, prEmp, cRef, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), "", false);
  }

  // The company's rows of the reference: "1250 field value", "1255 motive field value", "PROD product".
  std::vector<std::string> Resultado(int prEmp) {
    std::vector<std::string> w;
    auto Linhas = [&](TTextoSQL s) {
      s << prEmp;
      for (const auto& l : Con().ConsultaSQL(s.Texto())) {
        std::string t;
        for (const auto& c : l) t += (t.empty() ? "" : " ") + c.AsString();
        w.push_back(t);
      }
    };
    Linhas(TTextoSQL(
        "select '1250', BDNUMCAMPO, BDDESCCAMPO, cast(BDVALOR as numeric(18,2)) from OKA_EMP_TICMSSPED1250 "
        "where BDCODPERIODO = 7 and BDREFERENCIA = 202403 and BDCODEMP = "));
    Linhas(TTextoSQL(
        "select '1255', BDCODMOTIVO, BDNUMCAMPO, cast(BDVALOR as numeric(18,2)) from OKA_EMP_TICMSSPED1255 "
        "where BDCODPERIODO = 7 and BDREFERENCIA = 202403 and BDCODEMP = "));
    Linhas(TTextoSQL(
        "select 'PROD', BDCODPROD, coalesce(BDDESCPROD, '-') from OKA_EMP_TICMSSPED1250_PROD "
        "where BDCODPERIODO = 7 and BDREFERENCIA = 202403 and BDCODEMP = "));
    std::sort(w.begin(), w.end());
    return w;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto wOrfaos = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
  }
};

// The exit of the scenario with three lines: two of CST 60 (one without a motive of its own, one
// with the code 58), one of CST 00 the plan does not cover.
const std::vector<TRegistroC185> cRegistros = {
    {1, 1, 2, cCSTST, 3, 0.3333, 0.0101, 0, ""},
    {1, 2, 3, cCSTST, 1, 0.3333, 0, 1.255, ""},
    {2, 1, 4, cCSTST, 2, 1.5, 0, 0, "RS100002"},
    {2, 2, 5, cCSTOutro, 7, 9.99, 0, 0, ""},
};

TEST_F(Registros1250, PlansRowsAndLinksAreKeyedByTheServerAndListedByTypedFilters) {
  const int wPlano = Plano();
  const int wOutro = Plano(55);
  EXPECT_GT(wOutro, wPlano);
  Exec("update OKA_BASE_TPLACONF1250 set BDCODUF = 26 where BDCODPLANCONF1200 = " + std::to_string(wOutro));
  auto* p = TOKA_BASE_TPLACONF1250MGR::CreateMgr(FDono.get(), false);
  p->GetConsulta(23);
  ASSERT_EQ(p->RecordCount(), 1);
  EXPECT_EQ(p->CampoInteiro("BDCODPLANCONF1200"), wPlano);
  EXPECT_EQ(p->CampoTexto("BDSIGLAUF"), "RS");
  EXPECT_EQ(p->CampoTexto("BDREADONLY"), "FALSE");
  p->GetConsulta(0);
  EXPECT_EQ(p->RecordCount(), 2);

  Exec("update or insert into OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) values (55, '55')");
  auto* l = TOKA_BASE_TPLANOACOESCONF1250MGR::CreateMgr(FDono.get(), false);
  l->getConsulta(wOutro);
  ASSERT_EQ(l->RecordCount(), 1);
  EXPECT_EQ(l->CampoTexto("BDMODELO"), "55");
  EXPECT_EQ(l->CampoTexto("BDCODAJUR"), "RS100001");
  l->getConsulta(0);
  EXPECT_EQ(l->RecordCount(), 2);
  auto* v = TOKA_BASE_TVINCCODPLANO1250MGR::CreateMgr(FDono.get(), false);
  v->GetConsultaCST(l->CampoInteiro("BDCHAVE"), l->CampoInteiro("BDCODPLANCONF1200"));
  ASSERT_EQ(v->RecordCount(), 1);
  EXPECT_EQ(v->CampoInteiro("BDCODCSTICMS"), cCSTST);
  // Structure-only managers hold no rows.
  EXPECT_EQ(TOKA_BASE_TPLANOACOESCONF1250MGR::CreateMgrFirst0(FDono.get(), false)->GetFDAOVincDados(), nullptr);
}

TEST_F(Registros1250, TheScreenStoresOneRowPerCompanyAnEmptyPlanEmptyAndLoadsItBack) {
  // An empty plan edit stores an empty plan; the flags as checked.
  {
    TTela t = Tela(cEmp);
    t.GerarAju->SetChecked(true);
    t.E220->SetChecked(true);
    t.M->SetDados();
  }
  EXPECT_EQ(Inteiro("select count(*) from OKA_INT_TSPEDICMSCONF1250 where BDCODEMP = 7 and BDPLANCONF1200 is null"), 1);
  EXPECT_EQ(Con().ValorSQL("select BDGERARAJUE220E111 || BDE220 || BDE110 || BDNAOEFETUARECALC from "
                           "OKA_INT_TSPEDICMSCONF1250 where BDCODEMP = 7").AsString(),
            "TRUETRUEFALSEFALSE");
  // Loading it leaves the plan edit as it was and sets the boxes.
  {
    TTela t = Tela(cEmp);
    t.Plano->SetText("12");
    t.M->CarregarDados();
    EXPECT_EQ(t.Plano->Text(), "12");
    EXPECT_TRUE(t.GerarAju->Checked());
    EXPECT_TRUE(t.E220->Checked());
    EXPECT_FALSE(t.E110->Checked());
  }
  // Saved again with a plan: the stored row is edited, not doubled; a plan of 0 empties it again.
  const int wPlano = Plano();
  Configura(cEmp, wPlano);
  EXPECT_EQ(Inteiro("select count(*) from OKA_INT_TSPEDICMSCONF1250 where BDCODEMP = 7"), 1);
  EXPECT_EQ(Inteiro("select BDPLANCONF1200 from OKA_INT_TSPEDICMSCONF1250 where BDCODEMP = 7"), wPlano);
  {
    TTela t = Tela(cEmp);
    t.M->CarregarDados();
    EXPECT_EQ(t.Plano->GetCodigo(), wPlano);
    EXPECT_TRUE(t.GerarAju->Checked());  // loaded and saved again as it stood
  }
  // Another company's manager holding every row: company 9 gets a row of its own, company 7's is
  // left as it was.
  {
    auto* m = TOKA_INT_TSPEDICMSCONF1250MGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_INT_TSPEDICMSCONF1250");
    auto* e = new TEdit_Codigo_Search_KVT(FDono.get());
    auto* c = new TEdit_Codigo_Search_KVT(FDono.get());
    m->SetEditCodEmp(e);
    m->SetEditCodigo(c);
    e->SetValor(cOutra);
    c->SetValor(1);
    m->SetDados();
    // Without company the screen's save is refused.
    e->Clear();
    EXPECT_THROW(m->SetDados(), Exception);
  }
  EXPECT_EQ(Inteiro("select count(*) from OKA_INT_TSPEDICMSCONF1250"), 2);
  EXPECT_EQ(Inteiro("select BDPLANCONF1200 from OKA_INT_TSPEDICMSCONF1250 where BDCODEMP = 7"), wPlano);
  EXPECT_EQ(Con().ValorSQL("select BDE110 from OKA_INT_TSPEDICMSCONF1250 where BDCODEMP = 9").AsString(), "FALSE");
}

TEST_F(Registros1250, ThePlanGivesThe1255ValuesPerMotiveThe1250SumsAndTheProductsAgainAndAgain) {
  teste::TCenarioLivros c(Con());
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA) values (7, '2', 'Produto 2', 'P2')");
  Saida(c, teste::TCenarioLivros::SaidaPadrao(), cEmp, cRegistros);
  ASSERT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVC185_1250 where BDCODEMP = 7"), 4);
  ConfereLivros();
  Configura(cEmp, Plano());
  Aplica(cEmp);
  // Motive 57: 3 x 0.3333 + 1 x 0.3333 = 1.3332 -> 1.33 to reimburse, 3 x 0.0101 = 0.0303 -> 0.03 of
  // FCP, 1 x 1.255 = 1.255 -> 1.26 to complement; motive 58: 2 x 1.5; CST 00 not covered.
  const std::vector<std::string> wEsperado = {
      "1250 2 VL_CREDITO_ICMS_OP 0", "1250 3 VL_ICMS_ST_REST 4,33", "1250 4 VL_FCP_ST_REST 0,03",
      "1250 5 VL_ICMS_ST_COMPL 1,26", "1250 6 VL_FCP_ST_COMPL 0",    "1255 57 3 0",
      "1255 57 4 1,33",               "1255 57 5 0,03",              "1255 57 6 1,26",
      "1255 57 7 0",                  "1255 58 3 0",                 "1255 58 4 3",
      "1255 58 5 0",                  "1255 58 6 0",                 "1255 58 7 0",
      "PROD 2 Produto 2",               "PROD 3 -",                    "PROD 4 -",
  };
  EXPECT_EQ(Resultado(cEmp), wEsperado);
  EXPECT_TRUE(Resultado(cOutra).empty());
  // The status frame told the user and was closed.
  EXPECT_EQ(FSaida.Encerramentos(), 1);
  ASSERT_FALSE(FSaida.TextosMostrados(1).empty());
  EXPECT_EQ(FSaida.TextosMostrados(1).back(),
            "os registros e poderá demorar de acordo com a movimentação da empresa, aguarde uns instantes...");
  // A second run gives the same rows.
  Aplica(cEmp);
  EXPECT_EQ(Resultado(cEmp), wEsperado);
  // Another company of the same plan, with rows of its own: a run of company 7 leaves them, a run of
  // company 9 without records of its own removes them.
  Exec("insert into OKA_EMP_TICMSSPED1250 (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDNUMCAMPO, BDVALOR) "
       "values (9, 7, 202403, 3, 5)");
  Configura(cOutra, Inteiro("select BDPLANCONF1200 from OKA_INT_TSPEDICMSCONF1250 where BDCODEMP = 7"));
  Aplica(cEmp);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TICMSSPED1250 where BDCODEMP = 9"), 1);
  Aplica(cOutra);
  EXPECT_TRUE(Resultado(cOutra).empty());
  EXPECT_EQ(Resultado(cEmp), wEsperado);
  ConfereLivros();
}

TEST_F(Registros1250, AReturnReceivedCountsUnderItsOwnMotiveByTheEntryDate) {
  // The exit of the scenario and an entry (a return of a sale, C181) of the same month: the entry's
  // product line saved through the entry lines' manager, its C181 record by the import's writer.
  teste::TCenarioLivros c(Con());
  Saida(c, teste::TCenarioLivros::SaidaPadrao(), cEmp, {cRegistros[2]});
  const auto wEntrada = teste::TCenarioLivros::DocumentoPadrao();
  c.Grava(wEntrada);
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(cEmp);
    m->FN("BDCHAVE").SetAsInteger(wEntrada.Chave);
    m->FN("BDORDEM").SetAsInteger(1);
    m->FN("BDORDEMPRO").SetAsInteger(1);
    m->FN("BDCODPROD").SetAsInteger(4);
    m->FN("BDQTDITEM").SetAsFloat(1);
    m->FN("BDVLRITEM").SetAsCurrency(Currency(100));
    m->FN("BDCODCSTICMS").SetAsInteger(cCSTST);
    m->Post();
    auto* c181 = TOKA_EMP_TMOVC181_1250MGR::CreateMgr(&wDono, true, true);
    TImportacaoLancamentoC181 w(&wDono);
    w.SetDaoMov1250(c181);
    w.InicializaVariaveis();
    w.SetCodEmpLay(cEmp);
    w.SetChaveLay(wEntrada.Chave);
    w.SetOrdemLay(1);
    w.SetOrdemProLay(1);
    w.SetCodProdLay(4);
    w.SetQtdConvertida(1);
    w.SetVlrUnitICMSSTCompl(0.75);
    w.SetCodMotivoLay("RS100002");
    w.SetRegistro();
    c181->CommitRetanning();
  }
  ASSERT_EQ(Inteiro("select count(*) from OKA_EMP_TICMSSPED_1250_C181 where BDCODEMP = 7 and BDREFERENCIA = 202403"),
            1);
  Configura(cEmp, Plano());
  Aplica(cEmp);
  EXPECT_EQ(Resultado(cEmp),
            (std::vector<std::string>{"1250 2 VL_CREDITO_ICMS_OP 0", "1250 3 VL_ICMS_ST_REST 3",
                                      "1250 4 VL_FCP_ST_REST 0", "1250 5 VL_ICMS_ST_COMPL 0,75",
                                      "1250 6 VL_FCP_ST_COMPL 0", "1255 58 3 0", "1255 58 4 3", "1255 58 5 0",
                                      "1255 58 6 0,75", "1255 58 7 0", "PROD 4 -"}));
  ConfereLivros();
}

TEST_F(Registros1250, WithoutPlanNothingStaysAndWithoutRecalculationTheStoredRowsStay) {
  teste::TCenarioLivros c(Con());
  Saida(c, teste::TCenarioLivros::SaidaPadrao(), cEmp, cRegistros);
  const int wPlano = Plano();
  // No configuration at all: nothing.
  Aplica(cEmp);
  EXPECT_TRUE(Resultado(cEmp).empty());
  Configura(cEmp, wPlano);
  Aplica(cEmp);
  const auto wPrimeiro = Resultado(cEmp);
  ASSERT_FALSE(wPrimeiro.empty());
  // Kept without recalculation, even when a record changes.
  Configura(cEmp, wPlano, true);
  Exec("update OKA_EMP_TMOVC185_1250 set BDQTDCONVERTIDA = 100 where BDCODEMP = 7");
  Aplica(cEmp);
  EXPECT_EQ(Resultado(cEmp), wPrimeiro);
  // The plan taken away: the rows go.
  Configura(cEmp, 0);
  Aplica(cEmp);
  EXPECT_TRUE(Resultado(cEmp).empty());
  // A plan of model 55 covers nothing of the model-0 exit.
  Configura(cEmp, Plano(55));
  Aplica(cEmp);
  EXPECT_TRUE(Resultado(cEmp).empty());
  ConfereLivros();
}

TEST_F(Registros1250, AFailingProcedureReachesTheCallerWithTheFrameClosed) {
  auto* m = TOKA_EMP_TICMSSPED1250MGR::CreateMgr(FDono.get(), true);
  Exec("create or alter procedure SP_APLICA_PLANO_1250 (PSESSAO integer, PEMPRESA integer, PREFERENCIA integer) "
       "as declare variable x integer; begin x = 1 / 0; end");
  EXPECT_ANY_THROW(m->CalculaCompletaCalculo(0, cEmp, cRef, TDateTime(), TDateTime(), "", false));
  EXPECT_EQ(FSaida.Encerramentos(), 1);
  // The pooled manager came back: a second run takes one again.
  EXPECT_ANY_THROW(m->CalculaCompletaCalculo(0, cEmp, cRef, TDateTime(), TDateTime(), "", false));
  EXPECT_EQ(FSaida.Encerramentos(), 2);
}

// The report's controls over the scenario's company and March 2024.
struct TRelatorio {
  TSQLRelSTRS1250* R;
  TEdit_Codigo_Search_KVT *Emp, *Produto, *NCM, *Motivo;
  TEdit_Date_Padrao_KVT *Ini, *Fim;
  TCheckBox_Padrao_KVT *C180, *C181, *C185, *C186, *C380, *C480, *PorMotivo;
};

TRelatorio Relatorio(TComponent* prDono) {
  auto E = [&]() { return new TEdit_Codigo_Search_KVT(prDono); };
  auto D = [&]() { return new TEdit_Date_Padrao_KVT(prDono); };
  auto C = [&]() { return new TCheckBox_Padrao_KVT(prDono); };
  TRelatorio r{new TSQLRelSTRS1250(prDono), E(), E(), E(), E(), D(), D(), C(), C(), C(), C(), C(), C(), C()};
  r.R->SetCodEmp(r.Emp);
  r.R->setCodProduto(r.Produto);
  r.R->setNCMPROD(r.NCM);
  r.R->SetMotivo(r.Motivo);
  r.R->SetDataIni(r.Ini);
  r.R->SetDataFim(r.Fim);
  r.R->SetC180(r.C180);
  r.R->SetC181(r.C181);
  r.R->SetC185(r.C185);
  r.R->SetC186(r.C186);
  r.R->SetC380(r.C380);
  r.R->SetC480(r.C480);
  r.R->SetCODMOTIVO(r.PorMotivo);
  r.Emp->SetValor(cEmp);
  r.Ini->SetData(EncodeDate(2024, 3, 1));
  r.Fim->SetData(EncodeDate(2024, 3, 31));
  return r;
}

int Linhas(TSQLMGR* prDao) { return prDao->Active() ? prDao->RecordCount() : 0; }

TEST_F(Registros1250, TheReportListsTheCheckedKindsTheirProductsAndTheMotiveSummary) {
  teste::TCenarioLivros c(Con());
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDNCMPROD) "
       "values (7, '2', 'Produto 2', 'P2', '22030000')");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDNCMPROD) "
       "values (7, '4', 'Produto 4', 'P4', '22040000')");
  Saida(c, teste::TCenarioLivros::SaidaPadrao(), cEmp, cRegistros);
  TRelatorio r = Relatorio(FDono.get());
  auto Todos = [&]() {
    return std::vector<int>{Linhas(r.R->GetDaoC180()),   Linhas(r.R->GetDaoC181()),    Linhas(r.R->GetDaoC185()),
                            Linhas(r.R->GetDaoC186()),   Linhas(r.R->GetDaoC380()),    Linhas(r.R->GetDaoC480()),
                            Linhas(r.R->GetDaoMotivo()), Linhas(r.R->GetDAOProduto()), Linhas(r.R->GetDAOProdutoDados())};
  };
  // Nothing checked: every data set empty.
  r.PorMotivo->SetChecked(true);
  r.R->Execute();
  EXPECT_EQ(Todos(), std::vector<int>(9, 0));

  // C185 and C186 with the summary: the summary sums C185 only, per motive (the records without a
  // motive of their own under an empty one).
  r.C185->SetChecked(true);
  r.C186->SetChecked(true);
  r.R->Execute();
  EXPECT_EQ(Linhas(r.R->GetDaoC185()), 4);
  EXPECT_EQ(Linhas(r.R->GetDaoC186()), 0);
  ASSERT_EQ(Linhas(r.R->GetDaoMotivo()), 2);
  double wRest = 0;
  for (r.R->GetDaoMotivo()->First(); !r.R->GetDaoMotivo()->Eof(); r.R->GetDaoMotivo()->Next())
    wRest += r.R->GetDaoMotivo()->FieldByName("BDVLRRESTITUIRTOTAL").AsFloat();
  EXPECT_NEAR(wRest, 3 * 0.3333 + 0.3333 + 3.0 + 7 * 9.99, 1e-9);
  // Products of the period that have a registry row, and the company/reference list linked.
  EXPECT_EQ(Linhas(r.R->GetDAOProduto()), 2);
  ASSERT_EQ(Linhas(r.R->GetDAOProdutoDados()), 1);
  EXPECT_EQ(r.R->GetDAOProdutoDados()->CampoInteiro("BDREFERENCIA"), cRef);
  EXPECT_EQ(r.R->GetDAOProdutoDados()->GetMasterFields(), "BDCODEMP;BDREFERENCIA");
  EXPECT_EQ(r.R->GetDAOProdutoDados()->GetIndexFieldNamesProperty(), "BDCODEMP;BDREFERENCIA");

  // The motive filter: only the 58 record; a motive typed as text that is not a code matches none.
  r.Motivo->SetValor(cMotivoProprio);
  r.R->Execute();
  EXPECT_EQ(Linhas(r.R->GetDaoC185()), 1);
  EXPECT_EQ(r.R->GetDaoC185()->CampoTexto("BDCODAJUR"), "RS100002");
  EXPECT_EQ(Linhas(r.R->GetDaoMotivo()), 1);
  r.Motivo->SetText("58' or '1'='1");
  r.R->Execute();
  EXPECT_EQ(Linhas(r.R->GetDaoC185()), 0);
  r.Motivo->Clear();

  // An NCM no record has: no C185 record, yet the period's company/reference still listed; the
  // product list filtered by that NCM is empty.
  r.NCM->SetText("9999'9999");
  r.R->Execute();
  EXPECT_EQ(Linhas(r.R->GetDaoC185()), 0);
  EXPECT_EQ(Linhas(r.R->GetDAOProdutoDados()), 1);
  EXPECT_EQ(Linhas(r.R->GetDAOProduto()), 0);
  r.NCM->Clear();

  // A product with a registry row lists its output code; one without lists nothing.
  r.Produto->SetValor(4);
  r.R->Execute();
  EXPECT_EQ(Linhas(r.R->GetDaoC185()), 1);
  ASSERT_EQ(Linhas(r.R->GetDAOProduto()), 1);
  EXPECT_EQ(r.R->GetDAOProduto()->CampoTexto("BDCODPROD"), "P4");
  r.Produto->SetValor(3);
  r.R->Execute();
  EXPECT_EQ(Linhas(r.R->GetDaoC185()), 1);
  EXPECT_EQ(Linhas(r.R->GetDAOProduto()), 0);

  // Another company sees none of company 7's records.
  r.Produto->Clear();
  r.Emp->SetValor(cOutra);
  r.R->Execute();
  EXPECT_EQ(Linhas(r.R->GetDaoC185()), 0);
  EXPECT_EQ(Linhas(r.R->GetDAOProdutoDados()), 0);
}

}  // namespace Registros1250Test_
