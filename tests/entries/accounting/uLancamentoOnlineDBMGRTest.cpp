// Posting managers of each kind of entry and the link managers of settlements, Redução Z lines and
// real-estate operations: every column they write exists in the database, rows are staged.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace lancamento_online_dbmgr_test {

// Takes dataset managers through one cycle of Open, Append, setters and Post, then checks what
// they hold. The managers are created with FDono as owner, and the tests never delete them. FBanco
// is declared first, so it outlives FDono. The posting test uses Valor to look past the dataset
// into the database table, while the link test relies on Post not throwing and on the row counts.
class LancamentoOnlineDBMGR_C : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int64_t Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
};

TEST_F(LancamentoOnlineDBMGR_C, PostingManagersStageTheirRowsUnderTheirKindsDataset) {
  // The service manager is created with false where the other two get true, yet the same posting
  // type and the same staging are expected of it.
  TLancamentoOnlineMGR* wKinds[] = {TLancamentoOnlineEntradaMGR::CreateMgr(FDono.get(), true),
                                    TLancamentoOnlineSaidaMGR::CreateMgr(FDono.get(), true),
                                    TLancamentoOnlineServicoMGR::CreateMgr(FDono.get(), false)};
  const char* wNomes[] = {"TBLancamentoOnlineENT", "TBLancamentoOnlineSAI", "TBLancamentoOnlineSER"};
  for (int i = 0; i < 3; ++i) {
    TLancamentoOnlineMGR* m = wKinds[i];
    SCOPED_TRACE(wNomes[i]);
    EXPECT_EQ(m->GetDataSetName(), wNomes[i]);
    EXPECT_EQ(m->GetTypePost(), tpIntegracao);
    m->Open();
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(i + 1);
    m->SetCREDITO(20);  // a credit-side posting leaves the debit empty
    m->SetVALOR(12.5);
    m->SetDATA(EncodeDate(2024, 3, 10));
    m->SetTIPOLAN(100);
    m->SetTRANSACAO(1);
    m->SetTRANFECHADA("FALSE");
    m->Post();
    EXPECT_EQ(m->RecordCount(), 1);
    // SetDEBITO was not called, so the column has to stay null; a stored 0 would fail here.
    EXPECT_TRUE(m->FN("BDDEBITO").IsNull());
    EXPECT_EQ(m->GetCREDITO(), 20);
  }
  // Three rows were posted, yet the table holds none: with tpIntegracao, Post stops at the dataset
  // and inserts nothing.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
}

TEST_F(LancamentoOnlineDBMGR_C, LinkManagersWriteTheColumnsOfTheirTables) {
  TTOL_OKA_EMP_TMOVPADRAOPARPGTOMGR* wBaixas[] = {
      TTOL_OKA_EMP_TMOVENTPARPGTOMGR::CreateMgr(FDono.get(), true),
      TTOL_OKA_EMP_TMOVSAIPARPGTOMGR::CreateMgr(FDono.get(), true),
      TTOL_OKA_EMP_TMOVSERPARPGTOMGR::CreateMgr(FDono.get(), true),
      TTOL_OKA_EMP_TMOVDEMDOCPARPGTOMGR::CreateMgr(FDono.get(), true)};
  for (auto* b : wBaixas) {
    SCOPED_TRACE(b->GetDataSetName());
    b->Open();
    b->Append();
    b->SetCODEMP(1);
    b->SetCODEMPNAB(1);
    b->SetCHAVE(7);
    b->SetCHAVELAN(9);
    b->SetORDEM(1);
    b->SetORDEMPAR(2);
    b->SetCODPGTOPAR(3);
    b->Post();
    EXPECT_EQ(b->RecordCount(), 1);
  }
  // Index 3 is the DEMDOC manager, whose dataset name says F100 instead, so this check depends on
  // the order of the array.
  EXPECT_EQ(wBaixas[3]->GetDataSetName(), "TBTOL_OKA_EMP_TMOVF100PARPGTO");

  auto* r = TTOL_OKA_EMP_TREDZVARCFOPMGR::CreateMgr(FDono.get(), true, false);
  // This manager is of type tpTable, unlike the posting managers. No row count is checked after
  // its Post; only an exception would fail that part.
  EXPECT_EQ(r->GetTypePost(), tpTable);
  r->Open();
  r->Append();
  r->SetCHAVECFOP(4);
  r->SetORDEMVARCFOP(1);
  r->SetCODEMP(1);
  r->SetCHAVE(7);
  r->SetFORMULA("NATVICMS");
  r->FN("BDCODEMPNAB").SetAsInteger(1);
  r->Post();

  auto* o = TTOL_OKA_EMP_TMOVOPIMOB_F200MGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(o->GetDataSetName(), "tbTOL_OKA_EMP_TMOVOPIMOB_F200");
  o->Open();
  o->Append();
  o->SetCHAVE(8);
  o->SetCODEMP(1);
  o->SetCHAVELAN(5);
  o->SetCODEMPNAB(1);
  o->Post();
  EXPECT_EQ(o->RecordCount(), 1);
}

}  // namespace lancamento_online_dbmgr_test
}  // namespace escrita
