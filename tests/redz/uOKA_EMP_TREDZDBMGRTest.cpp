// Readings of ECF machines: the header columns, the child-key base, the manager's modes and lookups
// (next date, next CRZ, first coupon, duplicate key, server key blocks, totals by nature).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/DateTime.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class ReducaoZCabecalho : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Leitura(int prChave, int prMaq, const char* prData, int prCRO, int prCRZ, int prCupFin) {
    FBanco.Conexao().ExecSQL(
        "INSERT INTO OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ, BDPOSCRO, BDPOSCRZ, BDNUMCUPFIN) "
        "VALUES (1, " + std::to_string(prChave) + ", " + std::to_string(prMaq) + ", '" + prData + "', " +
        std::to_string(prCRO) + ", " + std::to_string(prCRZ) + ", " + std::to_string(prCupFin) + ")");
  }
};

TEST_F(ReducaoZCabecalho, NullColumnsReadAsZeroAndTheTimeOfChangeAsNull) {
  Leitura(10, 1, "2024-03-05", 1, 7, 120);
  auto* m = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, false, false);
  m->Open();
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->GetVALGTFINAL(), Currency(0));
  EXPECT_EQ(m->GetNUMCOO(), 0);
  EXPECT_TRUE(m->GetHORALAN().IsNull());
  EXPECT_EQ(m->GetDATAREDZ(), EncodeDate(2024, 3, 5));
  // A value set reads back before and after the post.
  m->Edit();
  m->SetVALVENBRU(Currency::Parse("1234,56"));
  EXPECT_EQ(m->GetVALVENBRU(), Currency::Parse("1234,56"));
  m->Post();
  EXPECT_EQ(m->GetVALVENBRU(), Currency::Parse("1234,56"));
}

TEST_F(ReducaoZCabecalho, ModesBindModuleTableAndImportShape) {
  auto* c = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, false, false);
  EXPECT_EQ(c->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(c->GetTypePost(), tpTable);
  EXPECT_EQ(c->GetDataSetName(), "TBOKA_EMP_TREDZ");
  EXPECT_EQ(c->GetDescricaoTreeViewImportacao(), "MRC");
  EXPECT_EQ(c->GetProcessoBloqueioLanc(), "frLancamentoReducaoZ");
  auto* q = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), false, true, false);
  EXPECT_EQ(q->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(q->GetTypePost(), tpIntegracao);
  EXPECT_NE(q->FindField("BDNRMAQ"), nullptr);
  EXPECT_NE(q->FindField("BDSERIEMAQ"), nullptr);
  EXPECT_NE(q->FindField("BDVALGTINI"), nullptr);
  EXPECT_NE(q->FindField("BDALTORDEMMAQ"), nullptr);
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  EXPECT_EQ(h->GetTableName(), "TMP_OKA_EMP_TREDZ_TEMP");
  EXPECT_GT(h->GetSessaoImp(), 0);
  EXPECT_EQ(h->GetPacketRecords(), 2000);
}

TEST_F(ReducaoZCabecalho, ChildBaseInicializaClearsEditsAndCoupons) {
  auto* w = TOKA_EMP_TREDZC490MGR::CreateMGR(FDono.get(), true, false, false);
  TCustomEdit wMaq(nullptr), wData(nullptr);
  w->setEditORDEMMAQ(&wMaq);
  w->setEditDATAREDZ(&wData);
  EXPECT_EQ(w->getEditORDEMMAQ(), &wMaq);
  w->SetNUMCUPINI(5);
  w->SetNUMCUPFIN(9);
  w->Inicializa();
  EXPECT_EQ(w->getEditORDEMMAQ(), nullptr);
  EXPECT_EQ(w->getEditDATAREDZ(), nullptr);
  EXPECT_EQ(w->GetNUMCUPINIRedZ(), 0);
  EXPECT_EQ(w->GetNUMCUPFINRedZ(), 0);
}

TEST_F(ReducaoZCabecalho, MachineWithoutReadings) {
  auto* m = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), false, false, false);
  EXPECT_EQ(m->ProximaDataRedZ(1, 3), TDateTime());
  EXPECT_EQ(TOKA_EMP_TREDZMGR::GetProximoCRZ(FDono.get(), 1, 3), 0);
  EXPECT_EQ(m->GetCupomInicial(1, 3, Variant()), 1);
}

TEST_F(ReducaoZCabecalho, LookupsOfAMachineWithReadings) {
  Leitura(10, 1, "2024-03-05", 2, 7, 120);
  Leitura(11, 1, "2024-03-06", 2, 8, 180);
  Leitura(12, 2, "2024-03-09", 1, 1, 999);
  auto* m = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), false, false, false);
  EXPECT_EQ(m->ProximaDataRedZ(1, 1), EncodeDate(2024, 3, 7));
  EXPECT_EQ(TOKA_EMP_TREDZMGR::GetProximoCRZ(FDono.get(), 1, 1), 9);
  EXPECT_EQ(m->GetCupomInicial(1, 1, Variant()), 181);
  // The reading being edited is left out.
  EXPECT_EQ(m->GetCupomInicial(1, 1, Variant(11)), 121);
}

TEST_F(ReducaoZCabecalho, ExisteChaveUnicaComparesCRZAlwaysAndCROWhenGiven) {
  Leitura(10, 1, "2024-03-05", 2, 7, 120);
  auto* m = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), false, false, false);
  const TDateTime d = EncodeDate(2024, 3, 5);
  EXPECT_EQ(m->ExisteChaveUnica(1, 1, Variant(0), d, -1, 7), 10);  // CRO ignored, key 0 sees every reading
  EXPECT_EQ(m->ExisteChaveUnica(1, 1, Variant(0), d, -1, 8), 0);   // CRZ still compared
  EXPECT_EQ(m->ExisteChaveUnica(1, 1, Variant(0), d, 3, 7), 0);    // CRO compared when given
  EXPECT_EQ(m->ExisteChaveUnica(1, 1, Variant(0), d, 2, 7), 10);
  EXPECT_EQ(m->ExisteChaveUnica(1, 1, Variant(10), d, 2, 7), 0);   // the edited reading is left out
  EXPECT_EQ(m->ExisteChaveUnica(1, 1, Variant(), d, 2, 7), 10);
  EXPECT_EQ(m->ExisteChaveUnica(1, 1, Variant(0), EncodeDate(2024, 3, 6), 2, 7), 0);
}

TEST_F(ReducaoZCabecalho, KeyBlocksOfAnImportNeverOverlap) {
  auto* m = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), false, false, false);
  const int a = m->GetChaveRedZ_Integracao(1, 5);
  const int b = m->GetChaveRedZ_Integracao(1, 5);
  EXPECT_GT(a, 0);
  EXPECT_TRUE(b >= a + 5 || b + 5 <= a) << a << " " << b;
  EXPECT_EQ(m->GetChaveRedZ_Integracao(1, 0), 0);
  // A single key lies outside both blocks and above the stored keys.
  Leitura(500, 1, "2024-03-05", 1, 1, 1);
  const int c = m->GetChaveRedZ(1, 0);
  EXPECT_GT(c, 500);
  EXPECT_TRUE(c < a || c >= a + 5);
  EXPECT_TRUE(c < b || c >= b + 5);
}

TEST_F(ReducaoZCabecalho, TotalsByNatureSQL) {
  auto* m = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), false, false, false);
  const TTextoSQL wEmp("r.bdcodemp = 1");
  std::string w = m->GetConsultaTotalLanNatureza(wEmp, 0, 2024, TTextoSQL());
  EXPECT_NE(w.find(" (r.bdreflan >= 202401 and r.bdreflan <= 202412)"), std::string::npos) << w;
  EXPECT_NE(w.find(" from OKA_EMP_TREDZ r"), std::string::npos);
  w = m->GetConsultaTotalLanNatureza(wEmp, 3, 2024, TTextoSQL());
  EXPECT_NE(w.find(" (r.bdreflan = 202403) "), std::string::npos) << w;
  EXPECT_THROW(m->GetConsultaTotalLanNatureza(wEmp, 13, 2024, TTextoSQL()), Exception);
  EXPECT_EQ(TOKA_EMP_TREDZMGR::GetSubSelect(TTextoSQL("select first 99 * from OKA_EMP_TREDZ")),
            "(select  * from OKA_EMP_TREDZ)");
  EXPECT_EQ(TOKA_EMP_TREDZMGR::GetSubSelect(TTextoSQL()), "OKA_EMP_TREDZ");
}

TEST_F(ReducaoZCabecalho, ConsultationJoinsTheMachineAndGetDAORedZIsShared) {
  FBanco.Conexao().ExecSQL(
      "INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (1, 1, 42, 'BE0101')");
  Leitura(10, 1, "2024-03-05", 2, 7, 120);
  Leitura(11, 1, "2024-03-06", 2, 8, 180);
  auto* m = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), false, false, false);
  m->GetConsulta(TTextoSQL(" where BDCHAVE = 10"));
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->FieldByName("BDNRMAQ").AsInteger(), 42);
  EXPECT_EQ(m->FieldByName("BDSERIEMAQ").AsString(), "BE0101");

  TObjListaDAOConsulta wLista(nullptr);
  EXPECT_EQ(TOKA_EMP_TREDZMGR::GetDAORedZ(FDono.get(), nullptr, Variant(1)), nullptr);
  auto* a = TOKA_EMP_TREDZMGR::GetDAORedZ(FDono.get(), &wLista, Variant(1));
  auto* b = TOKA_EMP_TREDZMGR::GetDAORedZ(FDono.get(), &wLista, Variant(1));
  EXPECT_EQ(a, b);
  ASSERT_NE(a->GetDAOMaqMRC(), nullptr);
  EXPECT_EQ(a->GetDAOMaqMRC()->GetDAOMaqMRCExistentes()->RecordCount(), 1);
}

}  // namespace
