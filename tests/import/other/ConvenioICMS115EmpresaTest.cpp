// The company table of the Convênio ICMS 115 parameters: its rows written through the manager and
// read back by company, every company's with 0.

#include <gtest/gtest.h>

#include <memory>

#include "import/other/uOKA_INT_TCONVICMS115DBMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ConvenioICMS115EmpresaTest_ {

TEST(ConvenioICMS115Empresa, RowsAreReadByCompanyAndEveryCompanysWithZero) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TCONVICMS115MGR::CreateMgr(&wDono, true);
  m->GetConsulta(0);
  const int cLinhas[][4] = {{1, 1, 202401, 7}, {1, 2, 202402, 8}, {2, 1, 202403, 9}};
  for (const auto& l : cLinhas) {
    m->Append();
    m->SetCODEMP(l[0]);
    m->SetCODIGO(l[1]);
    m->SetREFERENCIA(l[2]);
    m->SetRESPONSAVEL(l[3]);
    m->Post();
  }
  auto* c = TOKA_INT_TCONVICMS115MGR::CreateMgr(&wDono, false);
  const struct {
    int Empresa;
    int Linhas;
  } cCasos[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}};
  for (const auto& k : cCasos) {
    c->GetConsulta(k.Empresa);
    int n = 0;
    for (c->First(); !c->Eof(); c->Next()) {
      ++n;
      if (k.Empresa > 0) EXPECT_EQ(c->GetCODEMP(), k.Empresa);
    }
    EXPECT_EQ(n, k.Linhas) << "empresa " << k.Empresa;
  }
  c->GetConsulta(2);
  c->First();
  EXPECT_EQ(c->GetREFERENCIA(), 202403);
  EXPECT_EQ(c->GetRESPONSAVEL(), 9);
}

}  // namespace ConvenioICMS115EmpresaTest_
