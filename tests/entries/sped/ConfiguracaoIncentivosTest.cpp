// The fiscal-incentive configurations 1960, 1970 and 1980 on copies of the template database: rows
// written through their managers under orders of the server, the order kept equal to the key, the
// dictionary of parameter set and sub-assessment, and the collision checks of the screens
// (overlapping and open-ended ranges, the row being edited, 1980 keyed on sub-assessment 2, another
// company).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_INT_TSPEDICMSCONF1960DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ConfiguracaoIncentivosTest_ {

class ConfiguracaoIncentivos : public ::testing::Test {
 protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  // A row of the company's parameter set 1 written as the screen writes it: appended under an
  // order of the server, posted, the manager's rows committed.
  template <class M>
  int Linha(M* prM, int prEmp, int prSubApu, int prIni, int prFim) {
    prM->Append();
    prM->SetCODEMP(prEmp);
    prM->SetCODIGO(1);
    const int wOrdem = prM->GetChaveServidor(prEmp, 1, 0, 1);
    prM->FieldByName(prM->GetOrderField()).SetAsInteger(wOrdem);
    prM->SetCODSUBAPU(prSubApu);
    prM->SetVIGINICIAL(prIni);
    prM->SetVIGFINAL(prFim);
    prM->Post();
    prM->CommitRetanning();
    return wOrdem;
  }
};

TEST_F(ConfiguracaoIncentivos, RowsTakeServerOrdersKeptAsTheirKeysPerCompany) {
  auto* m = TOKA_INT_TSPEDICMSCONF1960MGR::CreateMgr(FDono.get(), true);
  const int a = Linha(m, 7, 1, 202001, 0);
  const int b = Linha(m, 7, 2, 202001, 0);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(Inteiro("select count(*) from OKA_INT_TSPEDICMSCONF1960 where BDCODEMP = 7 and BDCHAVE = BDORDEMCONF1960"),
            2);
  // A row written by its key alone (as the older screens and imports do) takes it as its order.
  FBanco.Conexao().ExecSQL(
      "insert into OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODIGO, BDCODSUBAPU) values (7, 40, 1, 3)");
  EXPECT_EQ(Inteiro("select BDORDEMCONF1970 from OKA_INT_TSPEDICMSCONF1970 where BDCODEMP = 7"), 40);
  auto* n = TOKA_INT_TSPEDICMSCONF1970MGR::CreateMgr(FDono.get(), true);
  EXPECT_GT(Linha(n, 7, 4, 202001, 0), 40);
  // Another company numbers its rows above every stored one as well, never with a stored key.
  auto* o = TOKA_INT_TSPEDICMSCONF1980MGR::CreateMgr(FDono.get(), true);
  const int c = Linha(o, 9, 2, 202001, 0);
  EXPECT_EQ(Inteiro("select count(*) from OKA_INT_TSPEDICMSCONF1980 where BDCODEMP = 9 and BDCHAVE = " +
                    std::to_string(c)),
            1);
}

TEST_F(ConfiguracaoIncentivos, RangesCollideWhenTheyOverlapAndOpenEndedOnesByTheirStart) {
  auto* m = TOKA_INT_TSPEDICMSCONF1960MGR::CreateMgr(FDono.get(), true);
  m->CommandText("select * from OKA_INT_TSPEDICMSCONF1960 where BDCODEMP = 7");
  Linha(m, 7, 1, 202101, 202112);  // closed
  Linha(m, 7, 5, 202201, 0);       // open-ended
  Linha(m, 7, 1, 202401, 202412);  // a second closed row of sub-assessment 1
  m->CommandText("select * from OKA_INT_TSPEDICMSCONF1960 where BDCODEMP = 7 order by BDCHAVE");
  m->AtualizaExistentes();
  ASSERT_EQ(m->GetListaConsulta().size(), 2u);
  m->Append();  // the row being typed
  struct TCaso {
    int SubApu, Ini, Fim;
    bool Colide;
  } cCasos[] = {
      {1, 202001, 0, true},        // open-ended from before the closed row: it covers it
      {1, 202201, 0, true},        // open-ended after 2021, but the 2024 row ends after its start
      {1, 202501, 0, false},       // open-ended after every closed row
      {1, 202106, 202206, true},   // overlaps the end of 2021
      {1, 202201, 202212, false},  // between the two
      {1, 202001, 202012, false},  // before
      {1, 202001, -1, false},      // a negative end never collides
      {5, 202001, 202112, true},   // the stored open-ended row refuses even a range ending before it
      {5, 199001, 199012, true},
      {3, 202001, 202012, false},  // a sub-assessment without rows
  };
  for (const auto& c : cCasos)
    EXPECT_EQ(m->Get1960Existente(7, 1, c.SubApu, c.Ini, c.Fim), c.Colide) << c.SubApu << " " << c.Ini << " " << c.Fim;
  m->Cancel();
  // Standing on the 2024 row: the dictionary holds the 2021 row for the key (the first wins), so
  // the table is read, without the row being edited itself: its own range is free, one reaching
  // into 2021 is not.
  m->Last();
  EXPECT_FALSE(m->Get1960Existente(7, 1, 1, 202401, 202412));
  EXPECT_TRUE(m->Get1960Existente(7, 1, 1, 202106, 202412));
  // Standing on the row the dictionary holds for the key: no collision, no reading.
  m->First();
  EXPECT_FALSE(m->Get1960Existente(7, 1, 1, 202101, 202112));
  // Another company's ranges are not compared.
  EXPECT_FALSE(m->Get1960Existente(8, 1, 5, 202001, 202112));
}

TEST_F(ConfiguracaoIncentivos, The1980CheckKeysOnSubAssessmentTwoAndComparesEveryRowOfTheSet) {
  auto* m = TOKA_INT_TSPEDICMSCONF1980MGR::CreateMgr(FDono.get(), true);
  Linha(m, 7, 3, 202101, 202112);
  m->CommandText("select * from OKA_INT_TSPEDICMSCONF1980 where BDCODEMP = 7");
  m->AtualizaExistentes();
  // Only sub-assessment 3 loaded: no key "1|2", no collision.
  EXPECT_FALSE(m->Get1980Existente(7, 1, 202106, 202112));
  Linha(m, 7, 2, 202301, 202312);
  m->CommandText("select * from OKA_INT_TSPEDICMSCONF1980 where BDCODEMP = 7 order by BDCHAVE");
  m->First();
  m->AtualizaExistentes();
  EXPECT_EQ(m->GetOrdemExistente("1|2"), m->FieldByName("BDORDEMCONF1980").AsInteger() + 1);
  // Standing on the sub-assessment 3 row, the range of 2021 collides with that very row's stored
  // copy only when it is another row: here it is the current one, so only 2023 counts.
  EXPECT_FALSE(m->Get1980Existente(7, 1, 202106, 202112));
  EXPECT_TRUE(m->Get1980Existente(7, 1, 202306, 202406));
  auto* n = TOKA_INT_TSPEDICMSCONF1970MGR::CreateMgr(FDono.get(), true);
  Linha(n, 7, 2, 202301, 202312);
  n->CommandText("select * from OKA_INT_TSPEDICMSCONF1970 where BDCODEMP = 7");
  n->Append();
  n->AtualizaExistentes();
  EXPECT_TRUE(n->Get1970Existente(7, 1, 2, 202306, 202406));
  EXPECT_FALSE(n->Get1970Existente(7, 1, 4, 202306, 202406));
}

}  // namespace ConfiguracaoIncentivosTest_
