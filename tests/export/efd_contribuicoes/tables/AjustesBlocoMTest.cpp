// The block M values typed by the user: a credit adjustment saved with its details and checked
// against them, removed with them; the indicator of a base adjustment seen through its accessor and
// its consultation; what is left of a deferred contribution; the keys of the server per company;
// and the consultations restricted by company and reference.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/tables/uAjustesBlocoMDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Currency.h"
#include "support/BancoTeste.h"
#include "support/OrfaosDocumentos.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita::contribuicoes {
namespace AjustesBlocoMTest_ {

class AjustesBlocoM : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  double Valor(const std::string& s) {
    const Variant v = Con().ValorSQL(s);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }
  void SetUp() override {
    for (int e : {1, 2})
      Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (" + std::to_string(e) +
                    ", 'Empresa', '11.222.333/0001-81')");
    Con().ExecSQL("insert into OKA_BASE_TTABCODAJUEFDC (BDCODAJUEFDC, BDCODAJUEXP, BDDESCAJUEFDC) values (3, '01', "
                  "'Ajuste oriundo de ação judicial')");
    Con().ExecSQL("insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE, BDDESCRICAO) values (1, '101', "
                  "'Crédito vinculado à receita tributada no mercado interno')");
    Con().ExecSQL("insert into OKA_BASE_TTABAJU_4_3_18 (BDCOD_AJ_BC, BDCOD_AJ_BC_EXP, BDDESCRICAO) values (5, '05', "
                  "'Outras exclusões')");
  }
  void TearDown() override {
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // A credit adjustment of prPIS / prCOFINS with one detail per pair, saved as the screen saves it.
  int GravaAjuste(TOKA_EMP_TCREDAJU_M110_M510MGR& m, int prEmp, int prRef, const char* prPIS, const char* prCOFINS,
                  const std::vector<std::pair<const char*, const char*>>& prDetalhes) {
    const int wChave = m.GetChaveServidor(prEmp, 0, 1);
    m.Append();
    m.SetCODEMP(prEmp);
    m.SetCHAVE(wChave);
    m.SetREFERENCIA(prRef);
    m.SetCODCRE_4_3_6(1);
    m.SetCODAJUEFDC(3);
    m.SetTIPOAJUSTE(1);
    m.SetVLRAJUPIS(Currency::Parse(prPIS));
    m.SetVLRAJUCOFINS(Currency::Parse(prCOFINS));
    m.SetDESCRICAO("Crédito de ação judicial");
    TOKA_EMP_TDETAJU_M115_M515MGR* d = m.GetOKA_EMP_TDETAJU_M115_M515MGR();
    for (const auto& [p, c] : prDetalhes) {
      d->Append();
      d->SetCODEMP(prEmp);
      d->SetCHAVE(wChave);
      d->SetVALORPIS(Currency::Parse(p));
      d->SetVALORCOFINS(Currency::Parse(c));
      d->Post();
    }
    m.Post();
    return wChave;
  }
};

TEST_F(AjustesBlocoM, ACreditAdjustmentIsSavedWithItsDetailsValidatedInCentsAndRemovedWithThem) {
  auto* m = TOKA_EMP_TCREDAJU_M110_M510MGR::CreateMgr(&FDono, true);
  m->GetConsulta({1});
  TOKA_EMP_TDETAJU_M115_M515MGR* d = m->GetOKA_EMP_TDETAJU_M115_M515MGR();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetTypePost(), tpMemory);
  const int wChave = GravaAjuste(*m, 1, 202403, "10.00", "46.00", {{"4.00", "18.40"}, {"6.00", "27.60"}});
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCREDAJU_M110_M510 where BDCODEMP = 1 and BDCHAVE = " +
                  std::to_string(wChave)),
            1);
  EXPECT_EQ(Con().ValorSQL("select list(BDORDEM || ':' || cast(BDVALORCOFINS as numeric(18,2)), ' ') from "
                           "(select BDORDEM, BDVALORCOFINS from OKA_EMP_TDETAJU_M115_M515 where BDCODEMP = 1 and "
                           "BDCHAVE = " +
                           std::to_string(wChave) + " order by BDORDEM)")
                .AsStringDef(),
            "1:18.40 2:27.60");

  // The screen's check: exact to the cent, and an adjustment without detail only when it is zero.
  struct TCaso {
    const char* PIS;
    const char* COFINS;
    std::vector<std::pair<const char*, const char*>> Detalhes;
    bool Valido;
  };
  const std::vector<TCaso> wCasos = {
      {"10.00", "46.00", {{"4.00", "18.40"}, {"6.00", "27.60"}}, true},
      {"10.00", "46.00", {{"4.00", "18.40"}, {"6.01", "27.60"}}, false},
      {"10.00", "46.00", {{"4.00", "18.41"}, {"6.00", "27.60"}}, false},
      {"0", "0", {}, true},
      {"10.00", "46.00", {}, false},
  };
  for (const TCaso& c : wCasos) {
    auto* v = TOKA_EMP_TDETAJU_M115_M515MGR::CreateMgr(&FDono, false);
    v->CommandText("select * from OKA_EMP_TDETAJU_M115_M515 where 1 = 0");
    for (const auto& [p, q] : c.Detalhes) {
      v->Append();
      v->SetCODEMP(2);
      v->SetCHAVE(1);
      v->SetVALORPIS(Currency::Parse(p));
      v->SetVALORCOFINS(Currency::Parse(q));
      v->Post();
    }
    v->SetValorM110(Currency::Parse(c.PIS));
    v->SetValorM510(Currency::Parse(c.COFINS));
    EXPECT_EQ(v->ValidaValor(), c.Valido) << c.PIS << "/" << c.COFINS << " com " << c.Detalhes.size() << " detalhe(s)";
  }

  // Deleting the adjustment takes its details (the orphan check of TearDown confirms it).
  auto* x = TOKA_EMP_TCREDAJU_M110_M510MGR::CreateMgr(&FDono, true);
  x->GetConsulta({1});
  ASSERT_FALSE(x->IsEmpty());
  x->Delete();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCREDAJU_M110_M510"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TDETAJU_M115_M515"), 0);
}

TEST_F(AjustesBlocoM, TheConsultationsListTheCompaniesAndReferencesAskedWithTheirDescriptions) {
  auto* m = TOKA_EMP_TCREDAJU_M110_M510MGR::CreateMgr(&FDono, true);
  m->GetConsulta({});
  const int k1 = GravaAjuste(*m, 1, 202403, "1.00", "4.60", {});
  const int k2 = GravaAjuste(*m, 2, 202404, "2.00", "9.20", {});
  const int k3 = GravaAjuste(*m, 1, 202405, "3.00", "13.80", {});
  // Keys from the server, never repeated.
  EXPECT_LT(k1, k3);
  EXPECT_NE(k2, k1);
  EXPECT_NE(k2, k3);
  m->GetConsulta({});
  EXPECT_EQ(m->RecordCount(), 3);
  m->GetConsulta({1});
  EXPECT_EQ(m->RecordCount(), 2);
  EXPECT_EQ(m->FN("BDDESCRICAOCRED").AsString(), "101 - Crédito vinculado à receita tributada no mercado interno");
  EXPECT_EQ(m->FN("BDDESCAJU").AsString(), "01 - Ajuste oriundo de ação judicial");

  // The base adjustment's indicator: one column for the accessor and the consultation's caption.
  auto* b = TOKA_EMP_TLANAJUM215_M615MGR::CreateMgr(&FDono, true);
  b->GetConsulta({{1}, 202403, 202403});
  for (int wInd : {0, 1}) {
    auto* g = TOKA_EMP_TLANAJUM215_M615MGR::CreateMgr(&FDono, true);
    g->CommandText("select * from OKA_EMP_TLANAJUM215_M615 where 1 = 0");
    g->Append();
    g->SetCODEMP(1);
    g->SetCHAVE(g->GetChaveServidor(1, 0, 1));
    g->SetREFERENCIA(202403 + wInd);
    g->SetCOD_AJ_BC(5);
    g->SetIND_AJ_BC_(wInd);
    g->SetVL_AJ_BC_PIS(Currency::Parse("100.00"));
    g->Post();
  }
  EXPECT_EQ(Valor("select sum(BDIND_AJ_BC) from OKA_EMP_TLANAJUM215_M615"), 1);
  b->GetConsulta({{1}, 202403, 202403});
  ASSERT_EQ(b->RecordCount(), 1);
  EXPECT_EQ(b->FN("BDIND_AJ_BC").AsString(), "0 - Ajuste de redução");
  EXPECT_EQ(b->FN("BDDESCAJUBC").AsString(), "05 - Outras exclusões");
  b->GetConsulta({{1}, 202404, 0});
  ASSERT_EQ(b->RecordCount(), 1);
  EXPECT_EQ(b->FN("BDIND_AJ_BC").AsString(), "1 - Ajuste de acréscimo");
  b->GetConsulta({{2}, 0, 0});
  EXPECT_TRUE(b->IsEmpty());

  // What is left of a deferred contribution: 50.00 less 20.00 deducted.
  auto* d = TOKA_EMP_TINFADIDEFM300M700MGR::CreateMgr(&FDono, true);
  d->CommandText("select * from OKA_EMP_TINFADIDEFM300M700 where 1 = 0");
  d->Append();
  d->SetCODEMP(1);
  d->SetCHAVE(d->GetChaveServidor(1, 0, 1));
  d->SetREFERENCIA(202403);
  d->SetVLRCONTRIPIS(Currency::Parse("50.00"));
  d->SetVLRCREPIS(Currency::Parse("20.00"));
  d->Post();
  d->GetConsulta({{1}, 0, 0});
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->FN("BDContriRecPis").AsCurrency(), Currency::Parse("30.00"));
}

TEST_F(AjustesBlocoM, TheDetailScreenIsOpenedWithItsManagerForTheAdjustmentsScreen) {
  TComponent wTela(nullptr);
  auto* wDono = new TComponent(&wTela);
  auto* m = TOKA_EMP_TCREDAJU_M110_M510MGR::CreateMgr(wDono, true);
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrLancamentoDetAjusteM115M515", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  m->GetOKA_EMP_TDETAJU_M115_M515MGR()->Show();
  TPackagesUtil::RegistraTela("TfrLancamentoDetAjusteM115M515", nullptr);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FSender, wDono);
  EXPECT_EQ(wPedidos[0].FObjetos.front().FComponente, m->GetOKA_EMP_TDETAJU_M115_M515MGR());
}

}  // namespace AjustesBlocoMTest_
}  // namespace escrita::contribuicoes
