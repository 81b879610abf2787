// ISS deductions of register B460 (the session table of an import, the listing from the table with
// the code texts) and the Sefin Net adjustments listing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxdata/iss/uOKA_EMP_TAJUISSB460.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ajustesissb460sefin_test {

// Runs the ISS deduction and Sefin Net adjustment managers against a test database seeded with
// plain SQL. The deduction test lists a stored row with its code texts, then stages a new row in
// the session table, runs the import check and confirms it into the final table. The adjustment
// test checks the listing's order, its joined descriptions and an extra filter. Both create their
// managers under the fixture's owner.
class AjustesISSB460Sefin : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco and therefore destroyed before it, so what the owner holds goes while
  // the database still exists.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(AjustesISSB460Sefin, StagedDeductionsListFromTheTableAndReachItOnConfirm) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TTAB_TIPOOCO_ISS (BDCODTIPOCOISS, BDCODTIPOEXP, BDDESCRICAO) "
            "values (1, '0', 'Compensação')");
  c.ExecSQL("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS) values (3, 'Processo 12')");
  // Process type 9 gets no row in a code table here, which is what makes its text come back null
  // in the listing below.
  c.ExecSQL("insert into OKA_EMP_TAJUISSB460 (BDCODEMP, BDCHAVE, BDREFERENCIA, BDCODTIPOCOISS, BDCODTIPOPROCISS, "
            "BDVALOR, BDCODOBS) values (1, 1, 202401, 1, 9, 150.25, 3)");
  // Same key and reference under company 2: GetConsulta(1) must leave it out, hence the single
  // record expected.
  c.ExecSQL("insert into OKA_EMP_TAJUISSB460 (BDCODEMP, BDCHAVE, BDREFERENCIA, BDVALOR) values (2, 1, 202401, 1)");

  auto* wImp = TOKA_EMP_TAJUISSB460MGR::CreateMgr(FDono.get(), true, true);
  EXPECT_NE(wImp->GetTableName(), "OKA_EMP_TAJUISSB460");
  EXPECT_GT(wImp->GetSessaoImp(), 0);
  EXPECT_EQ(wImp->GetDataSetName(), "tbOKA_EMP_TAJUISSB460");

  // The listing reads the table, whatever the manager is bound to.
  wImp->GetConsulta(1);
  ASSERT_EQ(wImp->RecordCount(), 1);
  // The text joins BDCODTIPOEXP and BDDESCRICAO, so it starts with '0' and not with the row's key
  // 1.
  EXPECT_EQ(wImp->FieldByName("BDCODTIPOCOISS").AsString(), "0 - Compensação");
  EXPECT_TRUE(wImp->FieldByName("BDCODTIPOPROCISS").IsNull());  // a code the table lacks: empty
  EXPECT_TRUE(wImp->FieldByName("BDCODTIPOPROCINDISS").IsNull());
  EXPECT_EQ(wImp->FieldByName("BDNOMEOBS").AsString(), "Processo 12");
  EXPECT_EQ(wImp->GetVALOR(), Currency::Parse("150.25"));

  // Staging a deduction, the import check, then the confirm.
  auto* wStage = TOKA_EMP_TAJUISSB460MGR::CreateMgr(FDono.get(), true, true);
  const int wChave = wStage->GetChaveServidor(1, 0, 1);
  EXPECT_GT(wChave, 1);  // above the stored key of the company
  wStage->Append();
  wStage->SetCODEMP(1);
  wStage->SetCHAVE(wChave);
  wStage->SetREFERENCIA(202402);
  wStage->SetVALOR(Currency::Parse("10.5"));
  wStage->Post();
  // The check leaves the dataset open but empty, while the posted row stays in the session table
  // for the confirm to copy.
  wStage->GetInconsistenciaHugeFile(nullptr);
  EXPECT_TRUE(wStage->Active());
  EXPECT_EQ(wStage->RecordCount(), 0);
  EXPECT_NE(wStage->FindField("BDSESSAO"), nullptr);  // the session table's structure
  EXPECT_EQ(wStage->GetSQLInconsistencias(), "");
  ASSERT_TRUE(wStage->GravaTemporarioNaBase());
  // One seeded row plus the staged one makes 2; the confirm also empties the session table.
  EXPECT_EQ(c.ValorSQL("select count(*) from OKA_EMP_TAJUISSB460 where BDCODEMP = 1").AsInteger(), 2);
  EXPECT_EQ(c.ValorSQL("select count(*) from TMP_OKA_EMP_TAJUISSB460_TEMP").AsInteger(), 0);

  // Created for the screen: bound to the table.
  EXPECT_EQ(TOKA_EMP_TAJUISSB460MGR::CreateMgr(FDono.get(), true, false)->GetTableName(), "OKA_EMP_TAJUISSB460");
}

TEST_F(AjustesISSB460Sefin, SefinNetListingOrderedByCompanyAndReference) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TCFPS (BDID, BDCODCFPS, BDDESCCFPS) values (1, 111, 'Prestação')");
  c.ExecSQL("insert into OKA_BASE_TCST (BDID, BDCODCST, BDDESCCST) values (2, 5, 'Retido')");
  struct Linha {
    int Empresa, Chave, Ref;
  };
  // Inserted out of order so that sorting shows: company 1 gives key 3 (202402) then key 2
  // (202403), and company 2 gives key 1. Ordering by reference first would give 1, 3, 2 instead.
  for (const Linha& l : {Linha{2, 1, 202401}, Linha{1, 2, 202403}, Linha{1, 3, 202402}}) {
    c.ExecSQL("insert into OKA_EMP_TMOVSER_AJISSFLO (BDCODEMP, BDCHAVEAJISSFLO, BDREFERENCIA, BDIDCFPS, BDIDCST, "
              "BDVLRRETFONTE) values (" +
              std::to_string(l.Empresa) + ", " + std::to_string(l.Chave) + ", " + std::to_string(l.Ref) +
              ", 1, 2, 12.5)");
  }
  auto* wDao = TOKA_EMP_TMOVSER_AJISSFLOMGR::CreateMgr(FDono.get(), false);
  wDao->GetConsulta();
  std::vector<int> wChaves;
  for (wDao->First(); !wDao->Eof(); wDao->Next()) wChaves.push_back(wDao->GetCHAVEAJISSFLO());
  EXPECT_EQ(wChaves, (std::vector<int>{3, 2, 1}));
  wDao->First();
  EXPECT_EQ(wDao->FieldByName("BDCODCFPS").AsInteger(), 111);
  EXPECT_EQ(wDao->FieldByName("BDDESCCST").AsString(), "Retido");
  EXPECT_DOUBLE_EQ(wDao->GetVLRRETFONTE(), 12.5);

  // The condition goes into the listing's own query, so its columns carry that query's alias m. Of
  // company 1's references 202402 and 202403 only the second passes, which leaves key 2.
  TTextoSQL wCond("m.BDCODEMP = ");
  wCond << 1 << " and m.BDREFERENCIA >= " << 202403;
  wDao->GetConsulta(wCond);
  ASSERT_EQ(wDao->RecordCount(), 1);
  EXPECT_EQ(wDao->GetCHAVEAJISSFLO(), 2);
}

}  // namespace ajustesissb460sefin_test
