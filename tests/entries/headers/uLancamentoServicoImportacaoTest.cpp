// The service entry manager asks how its owning import was started through the answer the import
// area installs; the entries area alone installs none.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "entries/headers/uLancamentoServicoDB.h"
#include "platform/rtl/Component.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace {

TEST(ServicoConsultaImportacao, TheInstalledAnswerIsAskedForTheManagersOwnerAndWithoutOneNoImportIsACapture) {
  teste::TBancoTeste wBanco;
  TComponent wCaptura(nullptr), wOutro(nullptr);
  auto* wMgrCaptura = TLancamentoServicoMGR::CreateMgr(&wCaptura, true, true);
  auto* wMgrOutro = TLancamentoServicoMGR::CreateMgr(&wOutro, true, true);
  ASSERT_FALSE(TLancamentoServicoMGR::TemConsultaImportacao());
  EXPECT_FALSE(wMgrCaptura->GetImportacaoCaptura());

  std::vector<const TComponent*> wPerguntados;
  TLancamentoServicoMGR::SetConsultaImportacao([&](const TComponent* prOwner) {
    wPerguntados.push_back(prOwner);
    return prOwner == &wCaptura ? tiaCapturaDocumentos : tiaNenhuma;
  });
  EXPECT_TRUE(wMgrCaptura->GetImportacaoCaptura());
  EXPECT_FALSE(wMgrOutro->GetImportacaoCaptura());
  EXPECT_EQ(wPerguntados, (std::vector<const TComponent*>{&wCaptura, &wOutro}));

  TLancamentoServicoMGR::SetConsultaImportacao({});
  EXPECT_FALSE(TLancamentoServicoMGR::TemConsultaImportacao());
  EXPECT_FALSE(wMgrCaptura->GetImportacaoCaptura());
}

}  // namespace
}  // namespace escrita
