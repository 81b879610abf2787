// Product links of the C197 adjustments and the removal of the automatic rate-differential
// observations of an entry under import review.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace VinculosC197Test_ {

class VinculosFixture_C197 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  int Inteiro(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL(s).AsInt64Def()); }

  // One observation of entry prChave with one adjustment (order 1), a product link of that
  // adjustment and a differential link of each kind.
  static void Observacao(TOKA_EMP_TC195ENTMGR* c, int prChave, int prOrdemObs, int prTipo) {
    c->Append();
    c->SetCODEMP(1);
    c->SetCHAVE(prChave);
    c->SetORDEMOBS(prOrdemObs);
    c->SetCODOBS(9);
    c->SetCODTIPO(prTipo);
    c->Post();
    auto* a = c->GetDAOOutrasObrigacoesTributaveis();
    a->Append();
    a->SetCODEMP(1);
    a->SetCHAVE(prChave);
    a->SetORDEMOBS(prOrdemObs);
    a->SetORDEMOUTOBR(1);
    a->Post();
    auto* v = dynamic_cast<TOKA_EMP_TMOVENTVINCC197*>(c->GetDAOVINCC197());
    v->Append();
    v->SetCODEMP(1);
    v->SetCHAVE(prChave);
    v->SetORDEM(1);
    v->SetORDEMPRO(prOrdemObs);
    v->SetORDEMOBS(prOrdemObs);
    v->SetORDEMOUTOBR(1);
    v->Post();
    for (TDAOFactory* f : {c->GetTOL_OKA_EMP_TC195(), c->GetTOL_OKA_EMP_TC195PR()}) {
      auto* t = dynamic_cast<TTOL_OKA_EMP_TC195PADRAO*>(f);
      t->Append();
      t->SetCODEMP(1);
      t->SetCHAVE(prChave);
      t->SetORDEMOBS(prOrdemObs);
      t->SetORDEM(1);
      t->SetORDEMDIF(prOrdemObs);
      t->Post();
    }
  }

  // (key, observation order) of every row the object holds, whatever row its parent is on.
  static std::set<std::tuple<int, int>> Linhas(TDAOFactory* f) {
    if (f->GetParent()) f->GetParent()->RemoveAggregateDAO(f);
    std::set<std::tuple<int, int>> w;
    for (f->First(); !f->Eof() && f->RecordCount() > 0; f->Next())
      w.emplace(f->FieldByName("BDCHAVE").AsInteger(), f->FieldByName("BDORDEMOBS").AsInteger());
    return w;
  }
};

}  // namespace VinculosC197Test_

using namespace VinculosC197Test_;

TEST_F(VinculosFixture_C197, BindingsOfTheProductLinks) {
  // Outgoing, bulk session: every level stages in the session tables (the links under the shortened
  // name), no link members.
  auto* s = TOKA_EMP_TC195SAIMGR::CreateMGR(FDono.get(), true, true, true);
  EXPECT_EQ(s->GetTableName(), "TMP_OKA_EMP_TC195SAI_TEMP");
  auto* sv = s->GetDAOVINCC197();
  ASSERT_NE(sv, nullptr);
  EXPECT_EQ(NomeFisico(sv->GetTableName()), "TMP_OKA_EMP_TMSVINCC197_TEMP");
  // The session table exists and the exits commit copies it.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_EMP_TMSVINCC197_TEMP"), 0);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TCOMMIT_IMP_SAIDA_TABELAS WHERE BDTABELA = 'OKA_EMP_TMOVSAIVINCC197' "
                    "AND BDTABELASESSAO = 'TMP_OKA_EMP_TMSVINCC197_TEMP'"),
            1);
  EXPECT_TRUE(sv->GetHugeFileForTpIntegracao());
  EXPECT_EQ(sv->GetParent(), s->GetDAOOutrasObrigacoesTributaveis());
  EXPECT_EQ(sv->Owner(), s);
  EXPECT_EQ(s->GetTOL_OKA_EMP_TC195(), nullptr);
  EXPECT_EQ(s->GetTOL_OKA_EMP_TC195PR(), nullptr);
  EXPECT_EQ(s->GetTOL_OKA_EMP_TC195IVASP(), nullptr);
  EXPECT_TRUE(sv->GravaTemporarioNaBase());
  EXPECT_EQ(sv->GetDeleteHugeFileForTpIntegracao(), "");

  // Without a bulk session the physical tables; incoming links under the adjustment binding.
  auto* s2 = TOKA_EMP_TC195SAIMGR::CreateMGR(FDono.get(), true, true, false);
  EXPECT_EQ(s2->GetDAOVINCC197()->GetTableName(), "OKA_EMP_TMOVSAIVINCC197");
  auto* e = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  ASSERT_NE(e->GetDAOVINCC197(), nullptr);
  EXPECT_EQ(e->GetDAOVINCC197()->GetTableName(), "OKA_EMP_TMOVENTVINCC197");
  EXPECT_EQ(e->GetDAOVINCC197()->GetParent(), e->GetDAOOutrasObrigacoesTributaveis());

  // Outside import mode a link is written to its table at once.
  auto* v = TOKA_EMP_TMOVENTVINCC197MGR::CreateMgr(FDono.get(), true, false);
  v->Append();
  v->SetCODEMP(1);
  v->SetCHAVE(15);
  v->SetORDEM(2);
  v->SetORDEMPRO(3);
  v->SetORDEMOBS(1);
  v->SetORDEMOUTOBR(4);
  v->Post();
  EXPECT_EQ(Inteiro("SELECT BDORDEMPRO FROM OKA_EMP_TMOVENTVINCC197 WHERE BDCODEMP = 1 AND BDCHAVE = 15 "
                    "AND BDORDEM = 2 AND BDORDEMOBS = 1 AND BDORDEMOUTOBR = 4"),
            3);
}

TEST_F(VinculosFixture_C197, AutomaticObservationsGoWithTheirAdjustmentsAndLinks) {
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  Observacao(c, 15, 1, 142);
  Observacao(c, 15, 2, 163);
  Observacao(c, 15, 3, 142);
  Observacao(c, 16, 1, 142);  // another entry
  auto* wItem = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  wItem->Append();
  wItem->SetCODEMP(1);
  wItem->SetCHAVE(15);
  wItem->SetORDEMOBS(1);
  wItem->Post();

  TOKA_EMP_TC195ENTMGR::DeleteLancamentoAutomaticoImp(nullptr, wItem);  // no binding: nothing
  TOKA_EMP_TC195ENTMGR::DeleteLancamentoAutomaticoImp(c, wItem);

  // A new automatic observation taking order 1 again finds no product link of the removed one.
  Observacao(c, 15, 1, 142);
  auto* a = c->GetDAOOutrasObrigacoesTributaveis();
  auto* v = c->GetDAOVINCC197();
  ASSERT_TRUE(c->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(1), Variant(15), Variant(1)}));
  EXPECT_EQ(a->RecordCount(), 1);
  EXPECT_EQ(v->RecordCount(), 1);

  const std::set<std::tuple<int, int>> wFicam{{15, 1}, {15, 2}, {16, 1}};
  EXPECT_EQ(Linhas(c->GetTOL_OKA_EMP_TC195()), wFicam);
  EXPECT_EQ(Linhas(c->GetTOL_OKA_EMP_TC195PR()), wFicam);
  EXPECT_EQ(Linhas(v), wFicam);
  EXPECT_EQ(Linhas(a), wFicam);
  EXPECT_EQ(Linhas(c), wFicam);
}

TEST_F(VinculosFixture_C197, WithoutAutomaticObservationsNothingIsRemoved) {
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  Observacao(c, 15, 1, 163);
  Observacao(c, 15, 2, 100);
  auto* wItem = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, true);
  wItem->Append();
  wItem->SetCODEMP(1);
  wItem->SetCHAVE(15);
  wItem->Post();
  TOKA_EMP_TC195ENTMGR::DeleteLancamentoAutomaticoImp(c, wItem);
  const std::set<std::tuple<int, int>> wTodas{{15, 1}, {15, 2}};
  EXPECT_EQ(Linhas(c->GetDAOVINCC197()), wTodas);
  EXPECT_EQ(Linhas(c->GetDAOOutrasObrigacoesTributaveis()), wTodas);
  EXPECT_EQ(Linhas(c->GetTOL_OKA_EMP_TC195()), wTodas);
  EXPECT_EQ(Linhas(c), wTodas);
}

TEST_F(VinculosFixture_C197, ReviewQueriesOfStagedExitsTakeTheirOwnTypes) {
  auto* s = TOKA_EMP_TC195SAIMGR::CreateMGR(FDono.get(), true, true, true);
  const std::string wObs = s->GetSQLInconsistencias();
  const std::string wAju = s->GetDAOOutrasObrigacoesTributaveis()->GetSQLInconsistencias();
  EXPECT_NE(wObs.find("I.BDTIPOINCON = 8"), std::string::npos);
  EXPECT_NE(wObs.find("('C195 - Chave'||I.BDCHAVE||', ordem '||I.BDORDEMOBS||': '||INCO.BDDESCRICAO) BDDESCRICAO"),
            std::string::npos);
  EXPECT_NE(wAju.find("I.BDTIPOINCON = 9"), std::string::npos);
  EXPECT_NE(wAju.find("I.BDORDEMOUTOBR, ('C197 - Chave '"), std::string::npos);
  // Both run on the database (no rows for a session without findings).
  for (const std::string& q : {wObs, wAju})
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM (" + q + ")"), 0) << q;
}
