// The company filters written into SQL, and the working record of block D's grouping.

#include <gtest/gtest.h>

#include <string>

#include "export/efd_contribuicoes/uFiltroEmpresas.h"
#include "export/efd_contribuicoes/uRegistrosBlocoC.h"
#include "export/efd_contribuicoes/uRegistrosBlocoD.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"

namespace escrita::contribuicoes {
namespace RegistrosTest_ {

TEST(ContribuicoesFiltroEmpresas, CondicaoPorModoEApelido) {
  struct TCaso {
    TFiltroEmpresas Filtro;
    const char* Apelido;
    const char* Esperado;
  };
  for (const TCaso& c : {
           TCaso{TFiltroEmpresas::Empresas({1, 10}), "", "(BDCODEMP in (1, 10))"},
           TCaso{TFiltroEmpresas::Empresas({1}), "tbem", "(tbem.BDCODEMP in (1))"},
           TCaso{TFiltroEmpresas::SCP({501}), "d", "(d.BDCODEMPSCP in (501))"},
           TCaso{TFiltroEmpresas::SemSCP({2}), "",
                 "(BDCODEMP in (2) AND (BDCODEMPSCP = 0 or BDCODEMPSCP IS NULL))"},
           TCaso{TFiltroEmpresas::Temporaria(), "PRO",
                 "(PRO.BDCODEMP IN (SELECT t.bdCODEMP FROM TMP_EMPRESAS_SELECT t))"},
           TCaso{TFiltroEmpresas::Empresas({}), "x", ""},
       })
    EXPECT_EQ(c.Filtro.Condicao(c.Apelido), c.Esperado) << c.Esperado;
  EXPECT_EQ(TFiltroEmpresas::SCP({501, 502}).Lista(), "501, 502");
  EXPECT_THROW(TFiltroEmpresas::Empresas({1}).Condicao("a;drop"), Exception);
}

TEST(ContribuicoesRegistros, PrimeiraLinhaSempreDifereDoRegistroInicializado) {
  TD201D205 wGuardado;
  wGuardado.Inicializa();
  EXPECT_EQ(wGuardado.FCSTPISD200, "#");
  EXPECT_EQ(wGuardado.FCHAVE, -1);
  EXPECT_EQ(wGuardado.FALIQ_COFD200, Currency(-1));
  TD201D205 wLinha;  // a real row: empty texts and zero amounts are still different
  EXPECT_FALSE(wLinha == wGuardado);

  // Holders start empty, except the establishment of block C, whose company is -1 until set.
  TBlocoC_RegC010 wC010;
  EXPECT_EQ(wC010.CodEmp, -1);
  TBlocoC_RegC100 wC100;
  EXPECT_EQ(wC100.FTotC175, nullptr);
  // A holder frees its children with itself (its lists own them).
  TBlocoM_RegM400 wM400;
  EXPECT_EQ(wM400.REG_M410.AddObject("001", std::make_unique<TBlocoM_RegM410>()), nullptr);
  EXPECT_EQ(wM400.REG_M410.Count(), 1);
}

}  // namespace RegistrosTest_
}  // namespace escrita::contribuicoes
