#include <gtest/gtest.h>

#include <csignal>

#include "platform/kvt/StatusProcesso.h"

using namespace escrita;

namespace {

class StatusProcesso : public ::testing::Test {
protected:
  void SetUp() override { FAnterior = TfrStatusProcesso::SetSaidaPadrao(&FSaida); }
  void TearDown() override { TfrStatusProcesso::SetSaidaPadrao(FAnterior); }
  TSaidaStatusGravadora FSaida;
  TSaidaStatus* FAnterior = nullptr;
};

}  // namespace

TEST_F(StatusProcesso, RecordsWhatWasShown) {
  TComponent wDono(nullptr);
  TfrStatusProcesso* wStatus = TfrStatusProcesso::createStatusProcess(&wDono, tspDoubleProgressCancel);
  EXPECT_EQ(wStatus->Owner(), &wDono);
  wStatus->setProcessCaption("Carregando notas, aguarde...");
  wStatus->setPrimaryMaxProgress(2);
  wStatus->setSecondaryMaxProgress(3);
  for (int e = 1; e <= 2; ++e) {
    wStatus->setPrimaryStatusLabel("Empresa: " + std::to_string(e));
    wStatus->setPrimaryStatusProgress(e);
    for (int m = 1; m <= 3; ++m) wStatus->setSecondaryStatusProgress(m);
  }
  wStatus->setThirdStatusLabel("Lançamento 1 de 9");
  wStatus->SetVisibleSecondaryProgressBar(false);
  EXPECT_EQ(wStatus->getPrimaryMaxProgress(), 2);
  EXPECT_EQ(wStatus->getPrimaryStatusProgress(), 2);
  EXPECT_EQ(wStatus->getSecondaryStatusProgress(), 3);
  EXPECT_FALSE(wStatus->getFinalized());
  wStatus->Finalize();
  EXPECT_TRUE(wStatus->getFinalized());
  EXPECT_FALSE(wStatus->getCancel());
  wStatus->setPrimaryStatusLabel("depois do fim");  // ignored

  EXPECT_EQ(FSaida.TextosMostrados(-1), std::vector<std::string>{"Carregando notas, aguarde..."});
  EXPECT_EQ(FSaida.TextosMostrados(0), (std::vector<std::string>{"Empresa: 1", "Empresa: 2"}));
  EXPECT_EQ(FSaida.TextosMostrados(2), std::vector<std::string>{"Lançamento 1 de 9"});
  EXPECT_EQ(FSaida.Encerramentos(), 1);
  const TEstadoStatus& wUltimo = FSaida.Estados().back();
  EXPECT_TRUE(wUltimo.FFinalizado);
  EXPECT_FALSE(wUltimo.FVisiveis[1]);
  EXPECT_TRUE(wUltimo.FVisiveis[2]);
  EXPECT_EQ(wUltimo.FRotulos[0], "Empresa: 2");
}

TEST_F(StatusProcesso, KindDecidesWhetherTheSecondaryBarStartsVisible) {
  TfrStatusProcesso wSimples(nullptr, tspSingleProgressCancel);
  TfrStatusProcesso wDupla(nullptr, tspDoubleProgressCancel, 1);
  EXPECT_FALSE(wSimples.Estado().FVisiveis[1]);
  EXPECT_TRUE(wDupla.Estado().FVisiveis[1]);
  EXPECT_EQ(wDupla.GetOpcao(), 1);
}

TEST_F(StatusProcesso, CancelButtonStopsTheLoop) {
  TfrStatusProcesso wStatus(nullptr);
  int wFeitos = 0;
  for (int i = 0; i < 100 && !wStatus.getCancel(); ++i) {
    ++wFeitos;
    if (i == 4) wStatus.Cancela();
  }
  EXPECT_EQ(wFeitos, 5);
  EXPECT_TRUE(wStatus.getFinalized());
  EXPECT_TRUE(FSaida.Estados().back().FCancelado);
}

TEST_F(StatusProcesso, CtrlCCancelsTheFrameInUseOnTheTerminal) {
  TSaidaStatusTerminal wTerminal;  // installs the Ctrl-C handler (draws only on a terminal)
  TfrStatusProcesso::SetSaidaPadrao(&wTerminal);
  TfrStatusProcesso wStatus(nullptr);
  wStatus.setPrimaryStatusLabel("Empresa: 1");
  std::raise(SIGINT);
  EXPECT_TRUE(wStatus.getCancel());
  EXPECT_TRUE(wStatus.getFinalized());
  wStatus.Finalize();
  TfrStatusProcesso::SetSaidaPadrao(&FSaida);
}
