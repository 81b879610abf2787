// What a block P generation run stores: one value per field, quadro and configuration, rounded to
// four places; the revenue lines keep their four decimals.

#include <gtest/gtest.h>

#include <string>

#include "export/efd_contribuicoes/blocop/uOKA_EMP_TBLOCOPGERDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace BlocoPGeradoTest_ {

std::string Valores(TConexaoBanco& c) {
  std::string w;
  for (auto& l : c.ConsultaSQL("select BDNUMCAMPO, BDCODQBLOCOP, BDVALOR from OKA_EMP_TBLOCOPGERREG "
                               "order by BDNUMCAMPO, BDCODQBLOCOP"))
    w += l[0].AsString() + "/" + l[1].AsString() + "=" + l[2].AsCurrency().ToFixed(4) + ";";
  return w;
}

TEST(ContribuicoesBlocoPGerado, GravarRegSubstituiOValorDoCampoEArredondaAQuatroCasas) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TBLOCOPGERREGMGR::CreateMgr(&wDono, true);
  // The formula rows the run stands on: field 3 of quadro 71, field 3 of quadro 72.
  TSQLMGR* f = TSQLMGR::CreateMgr(&wDono);
  f->CommandText("select 3 BDNUMCAMPOBLOCOP, 71 BDCODQBLOCOP from rdb$database union all "
                 "select 3, 72 from rdb$database");
  f->First();
  m->GravarReg(1, 202403, 1, 9, *f, 1.23456, 9);
  m->GravarReg(1, 202403, 1, 9, *f, 2.5, 9);  // the same field again: edited, not added
  f->Next();
  m->GravarReg(1, 202403, 1, 9, *f, 7, 9);
  EXPECT_EQ(Valores(c), "3/71=2,5000;3/72=7,0000;");

  // Another manager (a later run of the same period) finds the stored row.
  f->First();
  auto* m2 = TOKA_EMP_TBLOCOPGERREGMGR::CreateMgr(&wDono, true);
  m2->GravarReg(1, 202403, 1, 9, *f, 1.23456, 9);
  EXPECT_EQ(Valores(c), "3/71=1,2346;3/72=7,0000;");
  auto l = c.ConsultaSQL("select count(*), min(BDCODCONFBLOCOP), min(BDCODPERIODO) from OKA_EMP_TBLOCOPGERREG");
  EXPECT_EQ(l[0][0].AsInteger(), 2);
  EXPECT_EQ(l[0][1].AsInteger(), 9);
  EXPECT_EQ(l[0][2].AsInteger(), 1);
}

TEST(ContribuicoesBlocoPGerado, LinhasPorNaturezaENcmGuardamQuatroCasas) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TBLOCOPGER_CFOPMGR::CreateMgr(&wDono, true);
  m->CommandText("select * from OKA_EMP_TBLOCOPGER_CFOP where 1 = 0");
  m->Append();
  m->SetCODEMP(2);
  m->SetCODMATRIZ(1);
  m->SetCODPERIODO(1);
  m->SetREFERENCIA(202403);
  m->SetORDEM(1);
  m->SetNCM("84713012");
  m->SetVALOR01(Currency::FromRaw(12345678));  // 1234.5678
  m->SetALIQ(Currency::FromRaw(25000));        // 2.5
  m->Post();
  auto* l = TOKA_EMP_TBLOCOPGER_CFOPMGR::CreateMgr(&wDono, false);
  l->CommandText("select * from OKA_EMP_TBLOCOPGER_CFOP");
  ASSERT_FALSE(l->IsEmpty());
  EXPECT_EQ(l->GetVALOR01().ToFixed(4), "1234,5678");
  EXPECT_EQ(l->GetALIQ().ToFixed(4), "2,5000");
  EXPECT_TRUE(l->GetCODNAT().IsNull());  // the extra line of the 95 % rule has no nature
}

}  // namespace BlocoPGeradoTest_
}  // namespace escrita::contribuicoes
