// A fuel station's equipment registries read as the code-search edit reads a typed code, the values
// added per municipality with their server keys, and the daily movement summaries, on a copy of the
// template database.

#include <gtest/gtest.h>

#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "import/stock/uOKA_EMP_TMOVVALAGRE1400DBMGR.h"
#include "import/writers/uOKA_EMP_TRESMOVDIARIODBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uCadastrosCombustivel1400Test {

// Rows go in through managers created with true, which report the module dmYKEmpresaCadastro, and
// come back through separate managers created with false, which report dmYKEmpresaConsulta. The
// lookups therefore run on what was stored, not on the rows the writing manager still holds.
TEST(CadastrosCombustivel, TanqueBombaEBicoPelaEmpresaEPelosCodigos) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* t = TOKA_EMP_TCADTANQUEMGR::CreateMgr(&wDono, true);
  EXPECT_EQ(t->GetDataModuleName(), "dmYKEmpresaCadastro");
  // The false condition opens the table with its columns but no rows, so Append has fields to fill
  // and nothing already stored is loaded.
  t->CommandText("select * from OKA_EMP_TCADTANQUE where 1 = 0");
  // Both companies get tank code 3, with numbers 31 and 32 and the names T03 and X03. A lookup
  // that ignored the company would return two rows instead of one.
  for (int e : {1, 2}) {
    t->Append();
    t->SetCODEMP(e);
    t->SetCODTANQUE(3);
    t->SetNUMERO(30 + e);
    t->SetAPELIDO(e == 1 ? "T03" : "X03");
    t->Post();
  }
  auto* b = TOKA_EMP_TCADBOMBAMGR::CreateMgr(&wDono, true);
  b->CommandText("select * from OKA_EMP_TCADBOMBA where 1 = 0");
  for (int p : {7, 8}) {
    b->Append();
    b->SetCODEMP(1);
    b->SetCODBOMBA(p);
    b->SetSERIE("S" + std::to_string(p));
    b->SetFABRICANTE("Fabricante");
    b->Post();
  }
  auto* n = TOKA_EMP_TCADBICOMGR::CreateMgr(&wDono, true);
  n->CommandText("select * from OKA_EMP_TCADBICO where 1 = 0");
  // Both nozzles share company 1, tank 3 and code 1, so the pump alone tells them apart; their
  // numbers are 70 and 80.
  for (int p : {7, 8}) {
    n->Append();
    n->SetCODEMP(1);
    n->SetCODTANQUE(3);
    n->SetCODBOMBA(p);
    n->SetCODBICO(1);
    n->SetNUMERO(p * 10);
    n->SetAPELIDO("B" + std::to_string(p));
    n->Post();
  }

  auto* tq = TOKA_EMP_TCADTANQUEMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(tq->GetDataModuleName(), "dmYKEmpresaConsulta");
  tq->getSelect_Edit(2, 3);
  ASSERT_EQ(tq->RecordCount(), 1);
  EXPECT_EQ(tq->GetAPELIDO(), "X03");
  // The same manager is used again: company 3 has no tank, so the X03 row of the previous lookup
  // must be gone.
  tq->getSelect_Edit(3, 3);
  EXPECT_TRUE(tq->IsEmpty());

  auto* bq = TOKA_EMP_TCADBOMBAMGR::CreateMgr(&wDono, false);
  bq->getSelect_Edit(1, 8);
  ASSERT_EQ(bq->RecordCount(), 1);
  EXPECT_EQ(bq->GetSERIE(), "S8");

  // A nozzle code of a tank is on two pumps: without a pump both, with one only its own.
  auto* nq = TOKA_EMP_TCADBICOMGR::CreateMgr(&wDono, false);
  nq->getSelect_Edit(1, 3, 1, 0);
  EXPECT_EQ(nq->RecordCount(), 2);
  nq->getSelect_Edit(1, 3, 1, 8);
  ASSERT_EQ(nq->RecordCount(), 1);
  EXPECT_EQ(nq->GetNUMERO(), 80);
}

TEST(ValoresAgregados1400, ChavesDoServidorPorEmpresaELinhaGravada) {
  teste::TBancoTeste wBanco;
  // Nothing is stored between the two requests, so the second key can be larger only if the
  // request itself uses up a key. A key asked for and dropped leaves a gap.
  const int a1 = TOKA_EMP_TMOVVALAGRE1400MGR::getChaveServidor(1);
  const int a2 = TOKA_EMP_TMOVVALAGRE1400MGR::getChaveServidor(1);
  EXPECT_GT(a2, a1);
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(&wDono, true);
  EXPECT_EQ(m->GetDataSetName(), "tbOKA_EMP_TMOVVALAGRE1400");
  m->CommandText("select * from OKA_EMP_TMOVVALAGRE1400 where 1 = 0");
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(TOKA_EMP_TMOVVALAGRE1400MGR::getChaveServidor(1));
  m->SetCODCID(4205407);
  // The item order and the type are optional values passed as Variant. The product is not set at
  // all and must be read back as null, not as 0.
  m->SetORDEMITEM1400(Variant(12));
  m->SetCODTIPO(Variant(141));
  m->SetREFLAN(202405);
  m->SetVALOR(Currency::Parse("1234,56"));
  m->Post();
  // The next key never repeats a stored one.
  EXPECT_GT(TOKA_EMP_TMOVVALAGRE1400MGR::getChaveServidor(1), m->GetCHAVE());
  auto* c = TOKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(&wDono, false);
  c->CommandText("select * from OKA_EMP_TMOVVALAGRE1400 where BDCODEMP = 1");
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetVALOR(), Currency::Parse("1234,56"));
  EXPECT_EQ(c->GetCODTIPO().AsInteger(), 141);
  EXPECT_TRUE(c->GetCODPROD().IsNull());
}

TEST(ResumoMovimentoDiario, GerenteDaEmpresaComSerieEAtividade) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(&wDono, true, false, 0);
  EXPECT_EQ(m->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(m->GetDataSetName(), "tbOKA_EMP_TRESMOVDIARIO");
  EXPECT_EQ(m->GetTableName(), "OKA_EMP_TRESMOVDIARIO");
  m->CommandText("select * from OKA_EMP_TRESMOVDIARIO where 1 = 0");
  m->Append();
  m->SetCODEMP(1);
  m->SetCODIGO(4);
  m->SetSERIE("1");
  m->SetNUMERO("889");
  m->SetDATAATIVINI(EncodeDate(2024, 1, 1));
  m->Post();
  auto* c = TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(&wDono, false);
  // The query has no filter, so the count of 1 relies on the template copy bringing no rows of its
  // own for this table.
  c->CommandText("select * from OKA_EMP_TRESMOVDIARIO");
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetNUMERO(), "889");
  EXPECT_EQ(c->GetDATAATIVINI(), EncodeDate(2024, 1, 1));
}

}  // namespace uCadastrosCombustivel1400Test
}  // namespace escrita
