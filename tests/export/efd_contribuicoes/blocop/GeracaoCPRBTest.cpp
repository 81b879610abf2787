// The attention a block P generation gives a company obliged to the EFD-Reinf.

#include <gtest/gtest.h>

#include <string>

#include "export/efd_contribuicoes/blocop/uGeracaoCPRB.h"

namespace escrita::contribuicoes {
namespace GeracaoCPRBTest_ {

TEST(ApurarCprbAviso, ACompanyObligedToTheReinfIsWarnedOnlyWhereItsObligationApplies) {
  struct {
    int Ref, Data;
    bool Avisa;
  } c[] = {{201807, 20180101, true},  {201806, 20180101, false}, {201901, 20190115, false},
           {201903, 20190301, false}, {201904, 20190301, true},  {202001, 20160101, false},
           {201807, 0, false},        {201807, 20180801, false}};
  for (const auto& x : c) {
    const std::string w = AvisoObrigadaReinf(5, x.Ref, x.Data);
    EXPECT_EQ(!w.empty(), x.Avisa) << x.Ref << " " << x.Data;
  }
  EXPECT_EQ(AvisoObrigadaReinf(5, 201807, 20180101),
            "Empresa: 5 referência: 07/2018. A empresa está obrigada a entrega da Reinf,\n portanto o cálculo da CPRB "
            "deve ser feito através do menu Relatórios/CPRB/Reinf...");
}

}  // namespace GeracaoCPRBTest_
}  // namespace escrita::contribuicoes
