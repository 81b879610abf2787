// EFD-Contribuições code tables: natures of revenue by the CSTs of the screen and the credit-base
// natures limited by the asking screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/uOKA_BASE_TAB_BC_CREDDBMGR.h"
#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class TfrDadosSpedC500 : public TComponent {
  KVT_CLASS(TfrDadosSpedC500, TComponent)
public:
  using TComponent::TComponent;
};

class TabelasEFDContribuicoes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
};

}  // namespace

TEST_F(TabelasEFDContribuicoes, NaturesOfRevenueFollowTheCstsOfTheMasters) {
  Exec("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (1, 101, '04')");
  Exec("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (2, 201, '06')");
  Exec("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) VALUES (3, 301, '05')");
  auto* m = TOKA_BASE_TTAB_NATRECMGR::CreateMgr(FDono.get(), false);
  TComponent wTela(nullptr);
  auto* wEdit = new TEdit_Codigo_Search_KVT(&wTela);
  auto* wCst1 = new TEdit(&wTela);
  auto* wCst2 = new TEdit(&wTela);
  wEdit->AddMasterControl(wCst1);
  wEdit->AddMasterControl(wCst2);
  struct TCaso { const char* C1; const char* C2; int Linhas; };
  for (TCaso c : {TCaso{"04", "04", 1}, TCaso{"", "06", 1}, TCaso{"", "", 3}, TCaso{"04", "06", 2}, TCaso{"0' or '1'='1", "", 0}}) {
    wCst1->SetText(c.C1);
    wCst2->SetText(c.C2);
    m->GetConsulta(wEdit);
    EXPECT_EQ(m->RecordCount(), c.Linhas) << c.C1 << "/" << c.C2;
  }
}

TEST_F(TabelasEFDContribuicoes, CreditBaseNaturesNeedThreeOwnerLevels) {
  for (int i = 1; i <= 14; ++i)
    Exec("INSERT INTO OKA_BASE_TAB_BC_CRED VALUES (" + std::to_string(i) + ", 'N', " + std::to_string(i) + ")");
  TfrDadosSpedC500 wTela(nullptr);
  TComponent wFrame(&wTela);
  TComponent wDono(&wFrame);
  auto* wCurto = TOKA_BASE_TAB_BC_CREDMGR::CreateMgr(&wFrame, false);
  wCurto->GetConsulta();
  EXPECT_EQ(wCurto->RecordCount(), 14);
  auto* w = TOKA_BASE_TAB_BC_CREDMGR::CreateMgr(&wDono, false);
  w->GetConsulta();
  EXPECT_EQ(w->RecordCount(), 4);  // 01, 02, 04, 13 on the C500 screen

  // The lookup child is owned by the manager: the screen is two levels above the manager.
  TObjListaDAOConsulta wLista(nullptr);
  auto* wLookup = TOKA_BASE_TAB_BC_CREDMGR::GetDAOTAB_BC_CRED(&wFrame, &wLista);
  ASSERT_NE(wLookup, nullptr);
  EXPECT_EQ(wLookup->GetDAOTAB_BC_CREDExistentes()->RecordCount(), 4);
}
