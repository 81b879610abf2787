// IVA rows of incoming items: the totals of the screen and the C195/C197 statements run after posting.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVENT_IVA.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace IVASPTest_ {

class IVAFixture_V111 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // Appends and posts one row, leaving it current for the LancarC197 call that follows. The item
  // order is always 1 and the base is 1.5 times the product value. A prCodProd of 0 leaves the
  // product unset, which decides whether the statement names that column.
  void Linha(TOKA_EMP_TMOVENT_IVAMGR* v, int prChave, int prOrdemIVA, double prProd, double prRecolher,
             int prCodProd = 0) {
    v->Append();
    v->SetCODEMP(12);
    v->SetCHAVE(prChave);
    v->SetORDEM(1);
    v->SetORDEMIVA(prOrdemIVA);
    v->SetVALPROD(prProd);
    v->SetBASECALC(prProd * 1.5);
    v->SetICMSRECOLHER(prRecolher);
    if (prCodProd) v->FieldByName("BDCODPROD").SetAsInteger(prCodProd);
    v->Post();
  }
};

}  // namespace IVASPTest_

using namespace IVASPTest_;

TEST_F(IVAFixture_V111, TwoAdjustmentsMakeOneObservationAndRunAfterPosting) {
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) VALUES (9901, 'SP10090000')");
  auto* v = TOKA_EMP_TMOVENT_IVAMGR::CreateMgr(FDono.get(), true);
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  TStringList wScripts;
  // A statement with another marker, placed at index 0. The checks below start at index 1, and the
  // cleanup must leave this one in the list.
  wScripts.Add("INSERT INTO X VALUES (1); /*InsDifAliq*/");
  v->SetDAOC195(c);
  v->SetScriptsAuxiliaresAfterPost(&wScripts);
  v->SetOrdemC195(3);
  // The adjustment order is raised before use: starting from 0, the two adjustments are numbered 1
  // and 2.
  v->SetOrdemC197(0);
  Linha(v, 500, 1, 100, 10.005);
  // Must follow its own Linha, because the ICMS value and the product are taken from the current
  // IVA row and not from the arguments.
  v->LancarC197("SP10090000", 143, 150.004, 0, 18);
  Linha(v, 500, 2, 200, 20, 77);
  v->LancarC197("SP10090000", 143, 300, 1.5, 12.5);
  // One statement was already there; the first call adds the observation, its trace and an
  // adjustment, and the second adds just an adjustment, as the observation is shared: 1 + 3 + 1 =
  // 5.
  ASSERT_EQ(wScripts.Count(), 5);
  for (int i = 1; i < wScripts.Count(); ++i) EXPECT_TRUE(EndsText("/*InsIVASP*/", wScripts[i])) << wScripts[i];
  EXPECT_EQ(Pos("UPDATE OR INSERT INTO OKA_EMP_TC195ENT ", wScripts[1]), 1);
  EXPECT_EQ(Pos("UPDATE OR INSERT INTO TOL_OKA_EMP_TC195IVASP ", wScripts[2]), 1);
  // The first row has no product, so its adjustment leaves the column out; the second has product
  // 77 and includes it.
  EXPECT_EQ(Pos("bdCODPROD", wScripts[3]), 0);
  EXPECT_GT(Pos("bdCODPROD", wScripts[4]), 0);

  // The statements are valid and write one observation, its trace and two adjustments in order.
  for (int i = 1; i < wScripts.Count(); ++i) FBanco.Conexao().ExecSQL(wScripts[i]);
  auto wN = [&](const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); };
  EXPECT_EQ(wN("SELECT COUNT(*) FROM OKA_EMP_TC195ENT WHERE BDCODEMP = 12 AND BDCHAVE = 500 AND BDORDEMOBS = 3 "
               "AND BDCODTIPO = 143"), 1);
  EXPECT_EQ(wN("SELECT COUNT(*) FROM TOL_OKA_EMP_TC195IVASP WHERE BDCHAVE = 500"), 1);
  // Packs both ends into one number: lowest order 1 * 10 + highest order 2 = 12.
  EXPECT_EQ(wN("SELECT MIN(BDORDEMOUTOBR) * 10 + MAX(BDORDEMOUTOBR) FROM OKA_EMP_TC197ENT WHERE BDCHAVE = 500"), 12);
  // The row's 10.005 is stored rounded as 10.01, which times 100 gives 1001.
  EXPECT_EQ(wN("SELECT CAST(BDVLRICMS * 100 AS INTEGER) FROM OKA_EMP_TC197ENT WHERE BDORDEMOUTOBR = 1"), 1001);
  EXPECT_EQ(wN("SELECT CAST(BDALIQICMS * 10 AS INTEGER) FROM OKA_EMP_TC197ENT WHERE BDORDEMOUTOBR = 2"), 125);
  EXPECT_EQ(wN("SELECT BDCODPROD FROM OKA_EMP_TC197ENT WHERE BDORDEMOUTOBR = 2"), 77);

  // Removes statements by their end marker, so those queued by other calculations stay.
  v->LimpaScriptsAuxiliaresAfterPost("/*InsIVASP*/");
  ASSERT_EQ(wScripts.Count(), 1);
  EXPECT_EQ(wScripts[0], "INSERT INTO X VALUES (1); /*InsDifAliq*/");

  // Totals: all rows, or the rows of the other IVA orders.
  EXPECT_EQ(v->GetTotValProd(2), Currency(100));
  EXPECT_EQ(v->GetTotValProd(0), Currency(300));
  // 10.005 counts as 10.01, and with the second row's 20 makes 30.01.
  EXPECT_EQ(v->GetTotICMSRecolher(), Currency::Parse("30.01"));
  EXPECT_EQ(v->GetValorProduto(18, Currency(55)), Currency(55));
}

TEST_F(IVAFixture_V111, ANewEntryTakesTheParentsKey) {
  auto* wItem = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbItemIVA", "OKA_EMP_TMOVENT_IVA", 0,
                                    tpMemory, "");
  // "first 0" returns no rows, so the query only gives the in-memory parent its three integer
  // columns.
  wItem->CommandText("select first 0 cast(null as integer) as BDCODEMP, cast(null as integer) as BDCHAVE, "
                     "cast(null as integer) as BDORDEM from RDB$DATABASE");
  wItem->Append();
  wItem->FieldByName("BDCODEMP").SetAsInteger(12);
  wItem->FieldByName("BDCHAVE").SetAsInteger(901);
  wItem->FieldByName("BDORDEM").SetAsInteger(4);
  wItem->Post();
  auto* v = TOKA_EMP_TMOVENT_IVAMGR::CreateMgr(FDono.get(), true);
  wItem->AddAggregateDAO(v);
  // Only the company is linked to the parent, so the child's own key and item order can stay at 0
  // while the parent holds 901 and 4.
  v->SetMasterFields("BDCODEMP");
  auto* c = TOKA_EMP_TC195ENTMGR::CreateMGR(FDono.get(), true, false);
  TStringList wScripts;
  v->SetDAOC195(c);
  v->SetScriptsAuxiliaresAfterPost(&wScripts);
  v->SetOrdemC195(1);
  Linha(v, 0, 1, 100, 10);
  // Linha always writes item order 1, so the row is reopened to set it to 0, the state of an entry
  // without its final key.
  v->Edit();
  v->FieldByName("BDORDEM").SetAsInteger(0);
  v->Post();
  v->LancarC197("", 143, 1, 0, 18);
  // This list started empty, so it holds just the observation, its trace and the adjustment.
  ASSERT_EQ(wScripts.Count(), 3);
  // The key is 901, from the parent, although the IVA row itself holds 0.
  EXPECT_GT(Pos("VALUES (12, 901, 1, ", wScripts[0]), 0) << wScripts[0];
  // The trace likewise ends with the parent's item order 4 in place of the row's 0.
  EXPECT_GT(Pos(", 1, 4) MATCHING", wScripts[1]), 0) << wScripts[1];
}
