// The user's confirmation of a process that cannot be undone: asked through the run's responder,
// refused when no one can answer.

#include <gtest/gtest.h>

#include <optional>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/UsuarioMGR.h"

namespace escrita {
namespace UsuarioMGRTest {

class SegurancaProcesso : public ::testing::Test {
protected:
  void SetUp() override {
    SetRespondedorDialogo(nullptr);
    TAmbiente::SetDesassistido(false);
  }
  void TearDown() override {
    SetRespondedorDialogo(nullptr);
    TAmbiente::SetDesassistido(false);
  }
};

TEST_F(SegurancaProcesso, ConfirmadaSoPeloSim) {
  struct Caso {
    const char* Nome;
    bool Desassistido;
    bool Responde;  // a responder installed
    std::optional<TModalResult> Resposta;
    bool Esperado;
    size_t Perguntas;
  };
  const Caso wCasos[] = {
      {"the user says yes", false, true, mrYes, true, 1},
      {"the user says no", false, true, mrNo, false, 1},
      {"unattended run: refused without asking", true, true, std::nullopt, false, 0},
      {"no responder installed: refused, nothing raised", false, false, std::nullopt, false, 0},
  };
  for (const auto& k : wCasos) {
    TAmbiente::SetDesassistido(k.Desassistido);
    TRespondedorRoteiro wRoteiro;
    if (k.Resposta) wRoteiro.AddResposta(*k.Resposta);
    if (k.Responde) SetRespondedorDialogo(&wRoteiro);
    EXPECT_EQ(TUsuarioMGR::ShowSegurancaProcesso(), k.Esperado) << k.Nome;
    ASSERT_EQ(wRoteiro.Dialogos().size(), k.Perguntas) << k.Nome;
    if (k.Perguntas) {
      const auto& d = wRoteiro.Dialogos()[0];
      EXPECT_EQ(d.FMensagem, TUsuarioMGR::cPerguntaSegurancaProcesso);
      EXPECT_TRUE(d.FBotoes.Contains(mbYes) && d.FBotoes.Contains(mbNo)) << k.Nome;
    }
    SetRespondedorDialogo(nullptr);
    TAmbiente::SetDesassistido(false);
  }
}

}  // namespace UsuarioMGRTest
}  // namespace escrita
