// Child tables of other-document entries: referenced processes numbered within the entry, the
// status history and the accounting link manager.

#include <gtest/gtest.h>

#include <memory>

#include "entries/headers/uOKA_EMP_TF100STATUS.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/headers/uOKA_EMP_TMOVF111.h"
#include "support/BancoTeste.h"

using namespace escrita;

TEST(FilhosDemaisDocumentos, PostModesOfTheChildManagers) {
  teste::TBancoTeste wBanco;
  auto wDono = std::make_unique<TComponent>(nullptr);
  EXPECT_EQ(TOKA_EMP_TMOVF111MGR::CreateMgr(wDono.get(), true, true)->GetTypePost(), tpMemory);
  EXPECT_EQ(TOKA_EMP_TMOVF111MGR::CreateMgr(wDono.get(), true, false)->GetTypePost(), tpTable);
  EXPECT_EQ(TOKA_EMP_TF100STATUSMGR::CreateMgr(wDono.get(), true, true)->GetTypePost(), tpMemory);
  EXPECT_EQ(TOKA_EMP_TF100STATUSMGR::CreateMgr(wDono.get(), false)->GetTypePost(), tpTable);
  // The link rows are staged even by a manager made for editing.
  EXPECT_EQ(TTOL_OKA_EMP_TMOVDEMAISDOCMGR::CreateMgr(wDono.get(), true)->GetTypePost(), tpIntegracao);
}

TEST(FilhosDemaisDocumentos, ProcessesAreStoredWithTheirNumberWithinTheEntry) {
  teste::TBancoTeste wBanco;
  auto wDono = std::make_unique<TComponent>(nullptr);
  auto* P = TOKA_EMP_TMOVF111MGR::CreateMgr(wDono.get(), true, false);
  P->Open();
  for (int i : {1, 2}) {
    P->Append();
    P->SetCODEMP(1);
    P->SetCHAVE(10);
    P->SetCODPROREF(i);
    P->SetNUMPROC("0001234-56.2024." + std::to_string(i));
    P->SetINDPROC(1);
    P->Post();
  }
  auto* L = TOKA_EMP_TMOVF111MGR::CreateMgr(wDono.get(), false, false);
  L->CommandText("select * from OKA_EMP_TMOVF111 order by BDCODPROREF");
  ASSERT_EQ(L->RecordCount(), 2);
  L->Last();
  EXPECT_EQ(L->GetNUMPROC(), "0001234-56.2024.2");
}

TEST(FilhosDemaisDocumentos, TheEntryManagerSavesItsProcessesWithTheEntryAndNumbersThem) {
  teste::TBancoTeste wBanco;
  auto wDono = std::make_unique<TComponent>(nullptr);
  auto* M = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(wDono.get(), true);
  ASSERT_TRUE(M->GetOKA_EMP_TMOVF111());
  EXPECT_EQ(M->GetOKA_EMP_TMOVF111()->GetTypePost(), tpMemory);
  EXPECT_EQ(M->GetOKA_EMP_TMOVF111()->GetParent(), M);
  M->Open();
  M->Append();
  M->SetCODEMP(1);
  M->SetCHAVE(10);
  M->SetIND_OPER(2);
  M->SetDT_OPER(EncodeDate(2024, 3, 10));
  TOKA_EMP_TMOVF111MGR* P = M->GetOKA_EMP_TMOVF111();
  for (const char* wNumero : {"0001234-56.2024", "0009999-00.2023"}) {
    P->Append();
    P->SetNUMPROC(wNumero);
    P->SetINDPROC(1);
    P->Post();
  }
  M->Post();
  auto* L = TOKA_EMP_TMOVF111MGR::CreateMgr(wDono.get(), false, false);
  L->CommandText("select * from OKA_EMP_TMOVF111 where BDCODEMP = 1 and BDCHAVE = 10 order by BDCODPROREF");
  ASSERT_EQ(L->RecordCount(), 2);
  L->First();
  EXPECT_EQ(L->GetCODPROREF(), 1);
  L->Last();
  EXPECT_EQ(L->GetCODPROREF(), 2);
  EXPECT_EQ(L->GetNUMPROC(), "0009999-00.2023");
  // An import manager has no such children.
  EXPECT_FALSE(TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(wDono.get(), true, true)->GetOKA_EMP_TMOVF111());
}
