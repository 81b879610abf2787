// The per-product satellites the incoming and outgoing product line managers create: which, in
// which order, with which flags, owned by the manager and never registered as aggregates.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TNATBCPISCOFINSDBMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TMOVSTC176DBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace SatelitesProdutosTest_ {

// The class names of the owned components that are data-access objects, in creation order.
std::vector<std::string> SatelitesDe(TComponent* prDono) {
  std::vector<std::string> w;
  for (int i = 0; i < prDono->ComponentCount(); ++i)
    if (dynamic_cast<TDAOFactory*>(prDono->Components(i))) w.emplace_back(prDono->Components(i)->ClassName());
  return w;
}

}  // namespace SatelitesProdutosTest_

using namespace SatelitesProdutosTest_;

TEST(SatelitesProdutos_3154, TheIncomingManagerCreatesItsEightSatellitesInOrder) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* p = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&wDono, true, false, true);
  EXPECT_EQ(SatelitesDe(p), (std::vector<std::string>{"TOKA_EMP_TOPMEDENTMGR", "TOKA_EMP_TMOVPROENTGRFMGR",
                                                      "TOKA_EMP_TMOVENTVINCBEMMGR", "TOKA_EMP_TC171ENTMGR",
                                                      "TOKA_BASE_TNATBCPISCOFINSMGR", "TOKA_EMP_TMOVPROENTC177MGR",
                                                      "TOKA_EMP_TMOVC180_1250MGR", "TOKA_EMP_TMOVC181_1250MGR"}));
  EXPECT_TRUE(p->GetAggregates().empty());
  EXPECT_EQ(reinterpret_cast<TComponent*>(p->GetDAOOperacoesMedicamentos()), p->Components(0));
  EXPECT_EQ(reinterpret_cast<TComponent*>(p->GetDAOC181()), p->Components(7));
  EXPECT_EQ(p->GetDAONatBCPISCofins()->Owner(), p);
  // Import flags passed on: the C180 manager stages its rows (post mode 1), editing module.
  auto* c180 = reinterpret_cast<TDAOFactory*>(p->GetDAOC180());
  EXPECT_EQ(c180->GetTypePost(), tpIntegracao);
  EXPECT_EQ(c180->GetDataModuleName(), "dmYKEmpresaCadastro");
  // Freed with the manager.
  delete p;
  EXPECT_EQ(wDono.ComponentCount(), 0);
}

TEST(SatelitesProdutos_3154, TheOutgoingManagerCreatesItsElevenSatellitesWithItsFlags) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* p = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, false, true, true);
  EXPECT_EQ(SatelitesDe(p),
            (std::vector<std::string>{"TOKA_EMP_TOPMEDSAIMGR", "TOKA_EMP_TMOVPROSAIGRFMGR", "TOKA_EMP_TMOVSAIVINCBEMMGR",
                                      "TOKA_EMP_TC510MGR", "TOKA_EMP_TD510MGR", "TOKA_EMP_TMOVSTC176MGR",
                                      "TOKA_EMP_TMOVPROSAIC177MGR", "TOKA_EMP_TMOVPROSAIC178MGR",
                                      "TOKA_EMP_TMOVC185_1250MGR", "TOKA_EMP_TMOVC380_1250MGR",
                                      "TOKA_EMP_TMOVC186_1250MGR"}));
  EXPECT_TRUE(p->GetAggregates().empty());
  // The bulk flag reaches the satellites that stage in session tables.
  for (int i : {0, 3, 4, 5, 6, 7, 8, 9, 10}) {
    auto* s = dynamic_cast<TDAOFactory*>(p->Components(i));
    SCOPED_TRACE(std::string(s->ClassName()));
    EXPECT_TRUE(s->GetHugeFileForTpIntegracao());
  }
  EXPECT_EQ(reinterpret_cast<TComponent*>(p->GetDAOC176()), p->Components(5));
  // In memory on a screen: C176 is numbered in memory.
  auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&wDono, true, true, false, false);
  EXPECT_EQ(reinterpret_cast<TDAOFactory*>(m->GetDAOC176())->GetTypePost(), tpMemory);
  delete p;
  delete m;
  EXPECT_EQ(wDono.ComponentCount(), 0);
}
