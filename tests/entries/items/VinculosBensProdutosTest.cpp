// Goods links of product lines on copies of the template database: names of registered goods,
// another entry linking a good, the goods of a participant's document, the link numbering and
// the links screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TMOV_PADRAO_VINCBEMDB.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace VinculosBensProdutosTest_ {

// The goods differ from good 10 of company 1 by one trait each: 11 by document number, 12 by
// participant, and good 10 of company 2 by company. A lookup that drops one of these conditions
// returns an extra row.
class VinculosBensFixture_VB : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    // Name and participant are stored in this table and the document number in OKA_EMP_TBEM, so
    // finding the goods of a participant's document takes both, matched by company and good.
    Exec("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDCODTER) values (1, 10, 'Empilhadeira', 5)");
    Exec("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDCODTER) values (1, 11, 'Torno', 5)");
    Exec("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDCODTER) values (1, 12, 'Prensa', 6)");
    Exec("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDCODTER) values (2, 10, 'Outra', 5)");
    Exec("insert into OKA_EMP_TBEM (BDCODEMP, BDCODBEM, BDNRDOCBEM) values (1, 10, '123')");
    // Doubled quotes are SQL escapes: the stored number is the text 123' or '1'='1, which a later
    // search has to match literally.
    Exec("insert into OKA_EMP_TBEM (BDCODEMP, BDCODBEM, BDNRDOCBEM) values (1, 11, '123'' or ''1''=''1')");
    Exec("insert into OKA_EMP_TBEM (BDCODEMP, BDCODBEM, BDNRDOCBEM) values (1, 12, '123')");
    Exec("insert into OKA_EMP_TBEM (BDCODEMP, BDCODBEM, BDNRDOCBEM) values (2, 10, '123')");
  }
};

}  // namespace VinculosBensProdutosTest_

using namespace VinculosBensProdutosTest_;

// Good 10 exists in companies 1 and 2 under different names, so the company is part of the lookup.
// An unknown good and an unknown company both give empty text, not an error.
TEST_F(VinculosBensFixture_VB, NameOfARegisteredGoodAndEmptyForAnUnknownOne) {
  auto* v = TOKA_EMP_TMOVENTVINCBEMMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(v->GetNOMBEM(1, 11), "Torno");
  EXPECT_EQ(v->GetNOMBEM(2, 10), "Outra");
  EXPECT_EQ(v->GetNOMBEM(1, 99), "");
  EXPECT_EQ(v->GetNOMBEM(3, 10), "");
}

// The arguments are the side, the company, the good and the entry to leave out. The result is the
// key of another entry linking the good, or -1 when there is none. The side picks the table: this
// exit manager also answers for entries.
TEST_F(VinculosBensFixture_VB, AnotherEntryLinkingTheGoodIsFoundAndTheGivenEntryIgnored) {
  auto* v = TOKA_EMP_TMOVSAIVINCBEMMGR::CreateMgr(FDono.get(), true);
  Exec("insert into OKA_EMP_TMOVENTVINCBEM (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDVINC, BDCODBEM) "
       "values (1, 15, 1, 1, 1, 10)");
  EXPECT_EQ(v->fRetornaChaveLancamentoExistente("ent", 1, 10, 15), -1);  // only the entry itself
  EXPECT_EQ(v->fRetornaChaveLancamentoExistente("ent", 1, 10, 16), 15);
  EXPECT_EQ(v->fRetornaChaveLancamentoExistente("sai", 1, 10, 16), -1);  // the other side's table
  EXPECT_EQ(v->fRetornaChaveLancamentoExistente("ent", 2, 10, 16), -1);  // another company
  Exec("insert into OKA_EMP_TMOVENTVINCBEM (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDVINC, BDCODBEM) "
       "values (1, 20, 1, 1, 1, 10)");
  // Entries 15 and 20 now both link good 10. Leaving out 15 gives 20, where the same call gave -1
  // before the second insert.
  EXPECT_EQ(v->fRetornaChaveLancamentoExistente("ent", 1, 10, 15), 20);
  // Only the two sides complete the table name.
  EXPECT_EQ(v->fRetornaChaveLancamentoExistente("entvincbem where 1=1 --", 1, 10, 16), -1);
}

TEST_F(VinculosBensFixture_VB, GoodsOfTheParticipantsDocumentAndTheSessionList) {
  auto* v = TOKA_EMP_TMOVENTVINCBEMMGR::CreateMgr(FDono.get(), true);
  auto* wTer = new TEdit_Codigo_Search_KVT(FDono.get());
  auto* wDoc = new TEdit_Codigo_Search_KVT(FDono.get());
  // The participant and the document number are read from these two edits at each call. Changing
  // the text further down is enough for the next search, without setting the edit again.
  wTer->SetValor(5);
  wDoc->SetText("123");
  v->SetEditCodTer(wTer);
  v->SetEditNRDOC(wDoc);
  TStringList* l = v->GetListaBensVinc(1);
  // For company 1, participant 5 and document 123 just good 10 is left: 11 has another number, 12
  // another participant, and the remaining 123 belongs to company 2.
  ASSERT_EQ(l->Count(), 1);
  EXPECT_EQ(l->Strings(0), "10");
  // A document number with quotes is a value, never SQL.
  wDoc->SetText("123' or '1'='1");
  l = v->GetListaBensVinc(1);
  ASSERT_EQ(l->Count(), 1);
  EXPECT_EQ(l->Strings(0), "11");

  // Each entry is the two numbers written one after the other with no separator: 1 and 10 give
  // 110, 12 and 3 give 123. The list is emptied by the same method before and after use.
  v->pInicializaLista();
  v->pInserirLancamentoLista(1, 10);
  v->pInserirLancamentoLista(12, 3);
  ASSERT_EQ(v->GetListaBensLancadosMEM()->Count(), 2);
  EXPECT_EQ(v->GetListaBensLancadosMEM()->Strings(0), "110");
  EXPECT_EQ(v->GetListaBensLancadosMEM()->Strings(1), "123");
  v->pInicializaLista();
  EXPECT_EQ(v->GetListaBensLancadosMEM()->Count(), 0);
}

TEST_F(VinculosBensFixture_VB, LinksAreNumberedPerProductLineAndTheScreenNeedsAParent) {
  auto* v = TOKA_EMP_TMOVSAIVINCBEMMGR::CreateMgr(FDono.get(), true);
  // The condition selects rows without a company, and the links saved here have company 1. The
  // query therefore serves to open the columns for appending.
  v->CommandText("select * from OKA_EMP_TMOVSAIVINCBEM where BDCODEMP is null");
  for (int wBem : {10, 11}) {
    v->Append();
    v->SetCODEMP(1);
    v->SetCHAVE(15);
    v->SetORDEM(1);
    v->SetORDEMPRO(2);
    v->SetCODBEM(wBem);
    v->Post();
    // The test never sets the link number; it is assigned on the save. Good 10 gets 10 - 9 = 1 and
    // good 11 gets 2, counted within the same company, key, item and product line.
    EXPECT_EQ(v->GetORDVINC(), wBem - 9);
  }
  std::vector<std::string> wTelas;
  for (const char* t : {"TfrLancamentoBemVinculoNotaFiscalEntrada", "TfrLancamentoBemVinculoNotaFiscalSaida"})
    TPackagesUtil::RegistraTela(t, [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  v->Show(nullptr);  // no parent: nothing opens
  EXPECT_TRUE(wTelas.empty());
  auto* e = TOKA_EMP_TMOVENTVINCBEMMGR::CreateMgr(FDono.get(), true);
  auto* wPai = TOKA_EMP_TMOVSAIVINCBEMMGR::CreateMgr(FDono.get(), true);
  wPai->CommandText("select * from OKA_EMP_TMOVSAIVINCBEM where BDCODEMP is null");
  // The parent holds a row still being inserted, which is enough for the child's screen to open.
  // Cancel further down drops that row, so it is not stored.
  wPai->Append();
  wPai->AddAggregateDAO(e);
  // The parent is an exit manager but the screen opened is the entry one: the choice follows the
  // link manager being shown, not its parent.
  e->Show(nullptr);
  EXPECT_EQ(wTelas, (std::vector<std::string>{"TfrLancamentoBemVinculoNotaFiscalEntrada"}));
  wPai->Cancel();
  // The handlers refer to the local wTelas. Replacing them with null before the test returns keeps
  // a later request from reaching a vector that no longer exists.
  for (const char* t : {"TfrLancamentoBemVinculoNotaFiscalEntrada", "TfrLancamentoBemVinculoNotaFiscalSaida"})
    TPackagesUtil::RegistraTela(t, nullptr);
}
