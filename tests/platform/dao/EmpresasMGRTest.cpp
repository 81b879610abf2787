// The company registry as the exports and imports read it: a company's head office and branches,
// and the city registry with each city's state.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace EmpresasMGRTest {

TEST(EmpresasMGR, MatrizEFiliais) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // 10 head office of 12 and 11; 20 alone; 21 a branch whose head office field is 0.
  for (const char* v : {"(10, 'Matriz', null)", "(12, 'Filial B', 10)", "(11, 'Filial A', 10)", "(20, 'Sozinha', null)",
                        "(21, 'Zero', 0)"}) {
    c.ExecSQL(std::string("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values ") + v);
  }
  struct TCaso {
    int Emp;
    std::vector<int> Lista;
  };
  for (const TCaso& k : {TCaso{10, {10, 11, 12}}, TCaso{12, {10, 11, 12}}, TCaso{20, {20}}, TCaso{21, {21}},
                         TCaso{99, {}}}) {
    EXPECT_EQ(TEmpresasMGR::GetListaEmpresaMatrizFilial(nullptr, k.Emp), k.Lista) << k.Emp;
  }
  TComponent wDono(nullptr);
  auto* e = TEmpresasMGR::CreateMgr(&wDono, false);
  e->CommandText("select * from TEMPRESAS where BDCODEMP = 12");
  EXPECT_EQ(e->GetCODEMP(), 12);
}

TEST(CidadeMGR, CidadesComOEstado) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9001, 'Cidade', "
                           "(select first 1 BDCODUF from TUF where BDSIGLAUF = 'SP'), 3550308)");
  TComponent wDono(nullptr);
  auto* m = TCidadeMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(m->GetDataModuleName(), "dmKVTConsulta");
  m->CommandText("select c.*, u.bdsiglauf from tcidade c, tuf u where c.bdcoduf = u.bdcoduf and c.bdcodcid = 9001");
  ASSERT_EQ(m->RecordCount(), 1);
  EXPECT_EQ(m->FN("BDSIGLAUF").AsString(), "SP");
  EXPECT_EQ(m->FN("BDCODIBGE").AsInteger(), 3550308);
}

}  // namespace EmpresasMGRTest
}  // namespace escrita
