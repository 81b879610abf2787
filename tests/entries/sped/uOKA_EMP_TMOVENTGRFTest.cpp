// Transport complement managers of incoming entries and exits: binding, screen and the kind
// prefix of their row checks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "support/BancoTeste.h"

using namespace escrita;

// Checks the two transport complement managers against a test database, with a recording handler
// in place of the real screen. Each Show that gets through adds one request to wPedidos, so the
// vector's size tells whether the screen was asked for. The incoming manager is tried first alone
// and then under a parent in insert state. Both managers then post a row with little more than its
// key, and the first finding must start with the kind and that key.
TEST(ComplementoTransporteKinds, ManagersBindTheirTablesOpenTheGrfScreenAndPrefixTheirChecks) {
  teste::TBancoTeste wBanco;
  auto wDono = std::make_unique<TComponent>(nullptr);
  wDono->SetName("frLancamento");
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TFrLancamentoGRF", [&](const TPedidoTela& p) { wPedidos.push_back(p); });

  auto* wEnt = escrita::TOKA_EMP_TMOVENTGRFMGR::CreateMgr(wDono.get(), true);
  auto* wSai = escrita::TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(wDono.get(), false, true, true);
  EXPECT_EQ(wEnt->GetTableName(), "OKA_EMP_TMOVENTGRF");
  EXPECT_EQ(wEnt->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(wSai->GetTableName(), "TMP_OKA_EMP_TMOVSAIGRF_TEMP");
  EXPECT_EQ(wSai->GetTypePost(), tpIntegracao);

  // The incoming complement opens only under an entry that is being edited; the exits' always.
  wEnt->Show(nullptr);
  EXPECT_TRUE(wPedidos.empty());
  // A second manager of the same class serves as the parent; Append alone puts it in an editing
  // state, with no Post needed.
  auto* wEntrada = escrita::TOKA_EMP_TMOVENTGRFMGR::CreateMgr(wDono.get(), true);
  wEntrada->AddAggregateDAO(wEnt);
  wEntrada->Append();
  wEnt->Show(nullptr);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos.front().FComponente, wEnt);
  wEntrada->Cancel();
  wEntrada->RemoveAggregateDAO(wEnt);
  wSai->Show(nullptr);
  EXPECT_EQ(wPedidos.size(), 2u);
  {
    TInconsistencias_KVT wListaSai(nullptr);
    wSai->Append();
    wSai->SetCODEMP(1);
    wSai->SetCHAVE(11);
    wSai->Post();
    wSai->GetInconsistenciaRegistroDAO(&wListaSai);
    ASSERT_GT(wListaSai.Count(), 0);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    EXPECT_EQ(wListaSai.Items(0).FMensagem.rfind("Lançamento GRF de saída - chave '11'", 0), 0u);
  }

  // The row check names the kind.
  wEnt->Append();
  wEnt->SetCODEMP(1);
  wEnt->SetCHAVE(10);
  wEnt->Post();
  TInconsistencias_KVT wLista(nullptr);
  wEnt->GetInconsistenciaRegistroDAO(&wLista);
  ASSERT_GT(wLista.Count(), 0);
  EXPECT_EQ(wLista.Items(0).FMensagem.rfind("Lançamento GRF de entrada - chave '10'", 0), 0u) << wLista.Items(0).FMensagem;
  // The handler captures the local wPedidos by reference, so it must not stay registered once the
  // test returns.
  TPackagesUtil::RegistraTela("TFrLancamentoGRF", nullptr);
}
