// The configurable annual consultation as the host's report screen runs it: a plan's formula lines
// evaluated per company and month of a year or a range of months, each parent company with its
// branches, the question before a large run on the billing report, the replacement of an earlier
// run's rows, and a run without a period refused before anything is removed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/config/uOKA_REL_CONS_ANUAL_CONFDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ConsultaAnualConfiguravelTest_ {

// The host's billing report screen, which owns the manager.
class TfrRelatorioConfiguravelFaturamento : public TComponent {
  // An instance is passed to Consulta as prTela and becomes the manager's owner. The owner decides
  // whether a large run is questioned: 501 companies are asked about under this screen and not
  // under a plain TComponent.
  KVT_CLASS(TfrRelatorioConfiguravelFaturamento, TComponent)

public:
  using TComponent::TComponent;
};

}  // namespace ConsultaAnualConfiguravelTest_

using namespace ConsultaAnualConfiguravelTest_;

// GoogleTest builds a new fixture for each test, so each starts from its own FBanco and the rows
// of SetUp. Members are destroyed in reverse order: FInst goes before the FResp it was given, and
// FDono frees the components it owns while the database still exists.
class ConsultaAnualConfiguravel : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    // Company 60 is a parent, 61 its branch through BDCODMATRIZ, and 62 stands alone, so its rows
    // name itself as parent ("62/62").
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (60, 'Matriz')");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (61, 'Filial', 60)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (62, 'Outra')");
    SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO) values (60, 202401, 3)");
    SQL("insert into TCONFCONSFORM (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDORDEM, BDDESCRICAO, BDFORMULA) "
        "values (3, 1, 1, 1, 'Receita', '10')");
    SQL("insert into TCONFCONSFORM (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDORDEM, BDDESCRICAO, BDFORMULA) "
        "values (3, 1, 2, 2, 'Impostos', '10 + 2.5')");
    // Shares plan 1 with the two lines above but belongs to system 9. Were it picked up, a month
    // would give three rows instead of two, and a year 36 instead of the expected 24.
    SQL("insert into TCONFCONSFORM (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDORDEM, BDDESCRICAO, BDFORMULA) "
        "values (9, 1, 1, 3, 'Outro sistema', '1')");
  }

  // The manager as the report screen hands it its edits: companies, plan 1, year or months.
  TOKA_REL_CONS_ANUAL_CONFMGR* Consulta(std::vector<int> prEmpresas, const std::string& prAno, int prRefIni = 0,
                                        int prRefFim = 0, TComponent* prTela = nullptr) {
    auto* w = TOKA_REL_CONS_ANUAL_CONFMGR::CreateMgr(prTela ? prTela : FDono.get(), true);
    auto* e = new TEdit_Codigo_Search_KVT(FDono.get());
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    w->SetEmpresa(e);
    auto* p = new TEdit_Codigo_Search_KVT(FDono.get());
    p->SetText("1");
    w->SetPlanoConfiguracao(p);
    auto* a = new TEdit(FDono.get());
    a->SetText(prAno);
    w->SetAno(a);
    auto* i = new TEdit_Date_Padrao_KVT(FDono.get());
    // The edit holds a yyyymm reference here. The default 0 stands for a month that was not filled
    // in, which the refusal test relies on.
    i->SetReferencia(true);
    i->SetData_AnoMesBD(prRefIni);
    w->SetRefInicial(i);
    auto* f = new TEdit_Date_Padrao_KVT(FDono.get());
    f->SetReferencia(true);
    f->SetData_AnoMesBD(prRefFim);
    w->SetRefFinal(f);
    return w;
  }
  std::vector<std::string> Linhas(const std::string& prOnde = "1 = 1") {
    // prOnde goes into the statement as a raw SQL condition. An entry reads company/parent, month,
    // line order and value, such as "62/62 202407 2=12.5"; the fixed sort lets the tests compare
    // whole lists.
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL("select BDCODEMP, BDCODMATRIZ, BDREF, BDORDEM, BDVALOR from "
                                           "OKA_REL_CONS_ANUAL_CONF where " +
                                           prOnde + " order by BDCODEMP, BDREF, BDORDEM"))
      w.push_back(l[0].AsStringDef() + "/" + l[1].AsStringDef() + " " + l[2].AsStringDef() + " " +
                  l[3].AsStringDef() + "=" + Currency(l[4].AsFloat()).ToString('.'));
    return w;
  }
};

TEST_F(ConsultaAnualConfiguravel, AYearGivesTwelveMonthsFromJanuaryWhateverTheMonthEditsHold) {
  // The year wins over the months 202405 to 202406: 12 months with 2 formula lines give 24 rows.
  Consulta({62}, "2024", 202405, 202406)->Execute(FDono.get());
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF"), 24);
  // Checks both ends of the range in one number: 202401 * 1000000 + 202412 = 202401202412, which
  // needs the long long of Num.
  EXPECT_EQ(Num("select min(BDREF) * 1000000 + max(BDREF) from OKA_REL_CONS_ANUAL_CONF"), 202401202412LL);
  EXPECT_EQ(Linhas("BDREF = 202407"), (std::vector<std::string>{"62/62 202407 1=10", "62/62 202407 2=12.5"}));
  // Months alone: the range.
  Consulta({62}, "", 202405, 202406)->Execute(FDono.get());
  // The rows the year run left for these two months are replaced, not doubled: 2 months by 2 lines
  // is 4, where leftovers would give 8.
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF where BDREF between 202405 and 202406"), 4);
}

TEST_F(ConsultaAnualConfiguravel, WithTheSumEachParentRunsWithItsBranchesAndASelectedBranchHasNoRowsOfItsOwn) {
  // Branch 61 is selected next to its parent 60. It comes out once, in the row "61/60" that names
  // 60 as parent; a "61/61" row would mean it had also been run by itself.
  auto* c = Consulta({61, 60, 62}, "", 202403, 202403);
  auto* s = new TCheckBox(FDono.get());
  s->SetChecked(true);
  c->SetSomaMatrizFilial(s);
  c->Execute(FDono.get());
  EXPECT_EQ(Linhas("BDORDEM = 1"), (std::vector<std::string>{"60/60 202403 1=10", "61/60 202403 1=10",
                                                             "62/62 202403 1=10"}));
}

TEST_F(ConsultaAnualConfiguravel, ASecondRunReplacesTheFirstsRowsOfThePlanWhateverQuadroTheyCameFrom) {
  Consulta({60, 62}, "2024")->Execute(FDono.get());
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF"), 48);
  // A row of plan 2 for a company and month that the next run covers. It must survive, since the
  // removal goes by plan.
  SQL("insert into OKA_REL_CONS_ANUAL_CONF (BDCODEMP, BDCODPLACONSCONF, BDREF) values (62, 2, 202403)");
  auto* c = Consulta({60, 62}, "2024");
  auto* q = new TEdit_Codigo_Search_KVT(FDono.get());
  q->SetText("1");
  c->SetQuadro(q);
  c->Execute(FDono.get());
  // Quadro 1 has one formula line: 2 companies by 12 months by 1 line is 24. The 24 rows of quadro
  // 2 from the first run are gone although this run did not recalculate them.
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF where BDCODPLACONSCONF = 1"), 24);
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF where BDCODQPLACONSCONF = 2"), 0);
  // Another plan's rows stay; a plan without lines clears its rows and writes nothing.
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF where BDCODPLACONSCONF = 2"), 1);
  SQL("delete from TCONFCONSFORM");
  Consulta({60, 62}, "2024")->Execute(FDono.get());
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF"), 1);
}

TEST_F(ConsultaAnualConfiguravel, ARunWithoutAYearOrBothMonthsIsRefusedAndRemovesNothing) {
  // One month by two lines leaves 2 rows behind, which gives the refused runs something they could
  // wrongly remove.
  Consulta({62}, "", 202401, 202401)->Execute(FDono.get());
  ASSERT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF"), 2);
  // 0 leaves the final month empty; 202312 lies before the initial 202401. Both abort with a
  // dialog, and the message checked below is the one for the empty month.
  for (int wFim : {0, 202312}) {
    auto* c = Consulta({62}, "", 202401, wFim);
    c->Execute(FDono.get());
    EXPECT_TRUE(c->GetApuracaoAbortada());
  }
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF"), 2);
  ASSERT_EQ(FResp.Dialogos().size(), 2u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem,
            "Período da consulta não informado: informe o ano ou as referências inicial e final.");
}

TEST_F(ConsultaAnualConfiguravel, OnTheBillingReportMoreThanFiveHundredCompaniesOrAllActiveOnesAreAskedFirst) {
  std::vector<int> w;
  for (int e = 1000; e < 1501; ++e) {
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + std::to_string(e) + ", 'E')");
    w.push_back(e);
  }
  // One formula line remains, so a one-month run writes one row per company and row counts equal
  // company counts.
  SQL("delete from TCONFCONSFORM where BDORDEM = 2");
  Consulta({62}, "", 202401, 202401)->Execute(FDono.get());
  auto* wTela = new TfrRelatorioConfiguravelFaturamento(FDono.get());
  // 501: asked; "Não" removes and evaluates nothing.
  FResp.AddResposta(mrNo);
  auto* c = Consulta(w, "", 202401, 202401, wTela);
  c->Execute(FDono.get());
  EXPECT_TRUE(c->GetApuracaoAbortada());
  ASSERT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem,
            "A emissão deste relatório selecionando uma grande quantidade de empresas pode causa demora no "
            "processo!\rDeseja continuar ?");
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF"), 1);
  // 500: not asked.
  w.pop_back();
  // Dropping company 1500 brings the selection to exactly 500, which runs unasked: 500 new rows
  // plus the one of company 62 give 501.
  Consulta(w, "", 202401, 202401, wTela)->Execute(FDono.get());
  EXPECT_EQ(FResp.Dialogos().size(), 1u);
  EXPECT_EQ(Num("select count(*) from OKA_REL_CONS_ANUAL_CONF"), 501);
  // Two companies with the panel reading "Todas as empresas ativas": asked; on another screen, never.
  FResp.AddResposta(mrYes);
  // Two companies are far below the limit, so here it is the panel's caption that brings up the
  // question.
  auto* t = Consulta({60, 62}, "", 202401, 202401, wTela);
  auto* wPainel = new TPanel_Padrao_KVT(FDono.get());
  wPainel->SetCaption("Todas as empresas ativas");
  t->SetPainelEmpresa(wPainel);
  t->Execute(FDono.get());
  EXPECT_EQ(FResp.Dialogos().size(), 2u);
  w.push_back(1500);
  Consulta(w, "", 202401, 202401)->Execute(FDono.get());
  EXPECT_EQ(FResp.Dialogos().size(), 2u);
}
