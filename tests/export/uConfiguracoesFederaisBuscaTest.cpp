// The federal declarations' registries the code-search edit reads: DACON configurations and the
// quadros of form 1424, PER requests, CPRB plans, EFD-Reinf codes and the DACON and DCTF parameters.

#include <gtest/gtest.h>

#include "export/federal/uOKA_BASE_TCONFDACONDBMGR.h"
#include "export/federal/uOKA_BASE_TPLANOCPRBREINFDBMGR.h"
#include "export/federal/uOKA_EMP_TMOVPERDBMGR.h"
#include "export/federal/uOKA_INT_TDACONDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uConfiguracoesFederaisBuscaTest {

TEST(ConfiguracoesFederais, DaconEQuadrosDaFicha1424) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  auto* d = TOKA_BASE_TCONFDACONMGR::CreateMgr(&wDono, true);
  EXPECT_EQ(d->GetDataModuleName(), "dmKVT");
  d->CommandText("select * from OKA_BASE_TCONFDACON where 1 = 0");
  d->Append();
  d->SetCODCONFDACON(3);
  d->SetDESCDACON("Lucro real");
  d->SetTIPOCONFDACON(1);
  d->Post();
  auto* q = TOKA_BASE_TCONFDACONMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(q->GetDataModuleName(), "dmKVTConsulta");
  q->getSelect_Edit(3);
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->GetDESCDACON(), "Lucro real");
  q->getSelect_Edit(4);
  EXPECT_TRUE(q->IsEmpty());

  c.ExecSQL("insert into OKA_BASE_TCONFFEFTIPOQUADRO (BDCODTIPO, BDDESCCONFTIPO) values (36, 'Ficha 14')");
  c.ExecSQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDDESCQDACON, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, BDCODCONFDACON) "
            "values (1, 'Crédito', '01', 1, 36, 3)");
  c.ExecSQL("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDDESCQDACON, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, BDCODCONFDACON) "
            "values (2, 'Outro tipo', '02', 1, 40, 3)");
  auto* f = TOKA_BASE_TCONFDACONF1424MGR::CreateMgr(&wDono, false);
  f->GetSelect_Edit(TTextoSQL());
  ASSERT_EQ(f->RecordCount(), 1);
  EXPECT_EQ(f->FieldByName("BDDESCCONFTIPO").AsString(), "Ficha 14");
  f->GetSelect_Edit(TTextoSQL("q.BDCODCONFDACON = 9"));
  EXPECT_TRUE(f->IsEmpty());
}

TEST(ConfiguracoesFederais, PedidosPEREParametrosPorEmpresa) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* p = TOKA_EMP_TMOVPERMGR::CreateMgr(&wDono, true);
  p->CommandText("select * from OKA_EMP_TMOVPER where 1 = 0");
  for (int e : {1, 2}) {
    p->Append();
    p->SetCODEMP(e);
    p->SetCHAVE(7);
    p->SetVALOR(Currency::Parse(e == 1 ? "100,00" : "200,00"));
    p->SetCANCELADA(e == 2);
    p->Post();
  }
  auto* c = TOKA_EMP_TMOVPERMGR::CreateMgr(&wDono, false);
  c->SelectConsulta(2, 7);
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetVALOR(), Currency::Parse("200,00"));
  EXPECT_TRUE(c->GetCANCELADA());
  EXPECT_EQ(c->FieldByName("BDCANCELADA").AsString(), "TRUE");

  auto* dacon = TOKA_INT_TDACONMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(dacon->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(dacon->GetTableName(), "OKA_INT_TDACON");
  auto* dctf = TOKA_INT_TDCTFMGR::CreateMgr(&wDono, true);
  EXPECT_EQ(dctf->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(dctf->GetTableName(), "OKA_INT_TDCTF");
}

TEST(ConfiguracoesFederais, PlanosCPRBECodigosReinf) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* r = TOKA_REINF_INFO_BENEFIC_REND_EXTMGR::CreateMgr(&wDono, true);
  EXPECT_EQ(r->GetDataModuleName(), "dmKVT");
  r->CommandText("select * from OKA_REINF_INFO_BENEFIC_REND_EXT where 1 = 0");
  r->Append();
  r->SetCHAVE(500);
  r->SetDESC("Beneficiário com NIF");
  r->Post();
  auto* l = TOKA_REINF_INFO_BENEFIC_REND_EXTMGR::CreateMgr(&wDono, false);
  l->GetConsulta();
  ASSERT_EQ(l->RecordCount(), 1);
  EXPECT_EQ(l->GetDESC(), "Beneficiário com NIF");
  auto* t = TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR::CreateMgr(&wDono, false);
  t->GetConsulta();
  EXPECT_TRUE(t->IsEmpty());
  EXPECT_EQ(TOKA_BASE_TPLANOCPRBREINFMGR::CreateMgr(&wDono, false)->GetDataSetName(), "tbOKA_BASE_TPLANOCPRBREINF");
  EXPECT_EQ(TOKA_BASE_TCONFAJUCPRBREINFMGR::CreateMgr(&wDono, true)->GetDataModuleName(), "dmYKCadastro");
}

}  // namespace uConfiguracoesFederaisBuscaTest
}  // namespace escrita
