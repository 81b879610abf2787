// The export parameters of the EFD Contribuições: the row in force at a competence, the SCPs of an
// ostensive company, the consultation with the criterion's caption and the text flags.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace ParametrosTest_ {

// Stores one parameter row through the editing manager, as the parameter screen does.
void Parametro(int prEmp, int prCodigo, int prRef, int prIncTrib, int prCrit, bool prPorSCP,
               const std::string& prSomenteP) {
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&wDono, true);
  m->getSelect_Edit(prEmp, prCodigo);
  m->Append();
  m->SetCODEMP(prEmp);
  m->SetCODIGO(prCodigo);
  m->SetREFERENCIA(prRef);
  m->SetINCTRIB(prIncTrib);
  m->SetCODCRIT(prCrit);
  m->SetEXPORTAPORSCP(prPorSCP);
  m->SetSOMENTEBLOCOP(prSomenteP);
  m->Post();
}

struct TLinhaParametros {
  int IncTrib;
  int Crit;
  std::string CritExp;
  bool PorSCP;
  int Referencia;
};

std::map<int, TLinhaParametros> Linhas(TOKA_INT_TSPED_PIS_COFINSMGR& m) {
  std::map<int, TLinhaParametros> w;
  for (m.First(); !m.Eof(); m.Next())
    w[m.FN("BDCODEMP").AsInteger()] = {m.FN("BDINCTRIB").AsInteger(), m.FN("BDCODCRIT").AsInteger(),
                                       m.FN("BDCODCRITEXP").AsString(), m.FN("BDEXPORTAPORSCP").AsBoolean(),
                                       m.FN("BDREFERENCIA").AsInteger()};
  return w;
}

class ParametrosEfdContribuicoes : public ::testing::Test {
protected:
  void SetUp() override {
    TConexaoBanco& c = FBanco.Conexao();
    c.ExecSQL("insert into OKA_BASE_TTABCRITESCRIT (BDCODCRIT, BDCODCRITEXP, BDDESCRICAO) values (1, '1', 'Caixa')");
    c.ExecSQL("insert into OKA_BASE_TTABCRITESCRIT (BDCODCRIT, BDCODCRITEXP, BDDESCRICAO) values (2, '2', 'Competência')");
    c.ExecSQL("insert into OKA_BASE_TTABCRITESCRIT (BDCODCRIT, BDCODCRITEXP, BDDESCRICAO) values (3, '9', 'Detalhada')");
    Parametro(1, 1, 202301, 0, 3, false, "true");
    Parametro(1, 2, 202405, 1, 3, false, "FALSE");
    // Company 2 files its SCPs apart: SCP 50 has no row of its own, SCP 60 has one.
    Parametro(2, 1, 202301, 2, 1, true, "FALSE");
    Parametro(60, 1, 202301, 1, 2, false, "FALSE");
    c.ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (2, 1, 202301, 50)");
    c.ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (2, 2, 202301, 60)");
  }
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
};

TEST_F(ParametrosEfdContribuicoes, LinhaEmVigorNaCompetencia) {
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, false);
  ASSERT_TRUE(m->GetDadosExportacao({1}, 202404, {}));
  EXPECT_EQ(Linhas(*m).at(1).Referencia, 202301);
  EXPECT_EQ(Linhas(*m).at(1).IncTrib, 0);
  EXPECT_TRUE(TOKA_INT_TSPED_PIS_COFINS::FlagTexto(m->FN("BDSOMENTEBLOCOP").AsString()));  // stored "true"
  ASSERT_TRUE(m->GetDadosExportacao({1}, 202405, {}));
  EXPECT_EQ(Linhas(*m).at(1).Referencia, 202405);
  EXPECT_EQ(Linhas(*m).at(1).IncTrib, 1);
  EXPECT_EQ(Linhas(*m).at(1).CritExp, "9");
  EXPECT_FALSE(m->GetDadosExportacao({1}, 202212, {}));
  // The single-company reading of the importers and plans sees the same row.
  ASSERT_TRUE(m->GetDadosExportacao(1, 202404));
  EXPECT_EQ(m->GetINCTRIB(), 0);
}

TEST_F(ParametrosEfdContribuicoes, SCPTomaIncidenciaECriterioDaPropriaLinhaOuDaOstensiva) {
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, false);
  ASSERT_TRUE(m->GetDadosExportacao({1, 2, 50, 60}, 202404, {50, 60}));
  const auto w = Linhas(*m);
  ASSERT_EQ(w.size(), 4u);
  // Without a row of its own: everything from the ostensive company.
  EXPECT_EQ(w.at(50).IncTrib, 2);
  EXPECT_EQ(w.at(50).Crit, 1);
  EXPECT_EQ(w.at(50).CritExp, "1");
  EXPECT_TRUE(w.at(50).PorSCP);
  // With its own row: incidence and criterion from it, the other columns from the ostensive company.
  EXPECT_EQ(w.at(60).IncTrib, 1);
  EXPECT_EQ(w.at(60).Crit, 2);
  EXPECT_EQ(w.at(60).CritExp, "2");
  EXPECT_TRUE(w.at(60).PorSCP);
  EXPECT_EQ(w.at(2).IncTrib, 2);
}

TEST_F(ParametrosEfdContribuicoes, ConsultaComLegendaDoCriterioEEdicao) {
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, false);
  m->getConsulta(1);
  EXPECT_EQ(m->RecordCount(), 2);
  EXPECT_EQ(m->FN("BDCODCRITDESC").AsString(), "9 - Detalhada");
  m->getConsulta(0);
  EXPECT_EQ(m->RecordCount(), 4);
  m->getSelect_Edit(1, 2);
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetREFERENCIA(), 202405);
  for (const char* t : {"TRUE", "true", "True", " TRUE "}) EXPECT_TRUE(TOKA_INT_TSPED_PIS_COFINS::FlagTexto(t)) << t;
  for (const char* t : {"FALSE", "", "1"}) EXPECT_FALSE(TOKA_INT_TSPED_PIS_COFINS::FlagTexto(t)) << t;
}

}  // namespace ParametrosTest_
}  // namespace escrita::contribuicoes
