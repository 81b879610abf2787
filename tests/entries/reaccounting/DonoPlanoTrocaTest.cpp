// The owner of a re-accounting told apart by its class name: the period run of an exchange plan is
// recognised without being seen from here.

#include <gtest/gtest.h>

#include <string_view>

#include "entries/reaccounting/DonoPlanoTroca.h"
#include "platform/rtl/Component.h"

using namespace escrita;

namespace {

class TDonoNomeado_DPT : public TComponent {
public:
  explicit TDonoNomeado_DPT(std::string_view prNome) : TComponent(nullptr), FNome(prNome) {}
  std::string_view ClassName() const override { return FNome; }

private:
  std::string_view FNome;
};

TEST(DonoPlanoTroca, ReconhecidoPeloNomeDaClasse) {
  const struct {
    std::string_view Nome;
    bool Dono;
  } cCasos[] = {
      {"TPlanoTrocaLancamentosMGR", true},
      {"tplanotrocalancamentosmgr", false},  // the name as the class declares it, letter case included
      {"TPlanoTrocaLancamentosMGRX", false},
      {"TComponent", false},
  };
  for (const auto& c : cCasos) {
    TDonoNomeado_DPT wDono(c.Nome);
    EXPECT_EQ(EhDonoPlanoTroca(&wDono), c.Dono) << c.Nome;
  }
  EXPECT_FALSE(EhDonoPlanoTroca(nullptr));
}

}  // namespace
