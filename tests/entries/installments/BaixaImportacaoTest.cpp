// Settlement postings of import sessions: provisional keys and transactions per entry, withheld
// taxes added to the nature side, and the confirmation that gives keys per company and transaction
// numbers from the head office.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_importacao_test {

// Each test drives one import-mode settlement manager against its own test database. Baixa posts a
// settlement row and leaves it current, then the staging calls build postings from that row, so a
// staging call has to come after the Baixa it belongs to. Staged data is read back through
// GetDAOOnline: 0 holds the postings, 1 their links to settlements, 2 the account updates. Keys
// and transaction numbers in them stay provisional until SetChaveLancamentoOnLineImportacao
// renumbers them.
class BaixaImportacao_BIM : public ::testing::Test {
protected:
  // Declaration order matters: c binds to a connection of FBanco, and FDono, which owns the
  // manager, is destroyed before the database.
  teste::TBancoTeste FBanco;
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};
  TMovParPgtoEntMGR* B = nullptr;

  void SetUp() override {
    for (int e : {1, 2})
      c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (" + std::to_string(e) + ", 'Empresa')");
    // The last two flags are memory and import. Import mode takes effect only with memory false;
    // with both true the manager ends up in memory mode, as BindingsOfMemoryAndImportModes checks.
    B = TMovParPgtoEntMGR::CreateMgr(&FDono, true, false, true);
    B->SetDescricaoTreeViewImportacao("Pagamento de entrada");
  }
  // Installment and settlement kind are fixed at 1, so tests vary only company, entry key,
  // settlement number and amount. The fixed date, 10 March 2026, has to stay inside the March lock
  // that LockedPeriodWritesNothing inserts.
  void Baixa(int prEmp, int prChave, int prCod, const char* prValor = "100") {
    B->Append();
    B->SetCODEMP(prEmp);
    B->SetCHAVE(prChave);
    B->SetORDEMPAR(1);
    B->SetCODPGTOPAR(prCod);
    B->SetVALORPGTOPAR(Currency::Parse(prValor));
    B->SetDATAPGTOPAR(EncodeDate(2026, 3, 10));
    B->SetCODTIPOBAIXA(1);
    B->Post();
  }
  static TConf_Online_Lista Contas() {
    TConf_Online_Lista l;
    l.wDebitoPgto = 11;   // nature
    l.wCreditoPgto = 22;  // bank
    return l;
  }
  // Both sides of the current settlement.
  void Lanca() {
    // The nature side passes true as fifth argument and comes out increased by the taxes withheld
    // before it; the bank side passes false and keeps the amount paid. The last argument is an
    // amount for withheld taxes only, hence empty here.
    B->SetDAOOnLineImportacao(TDC::D, Contas(), ttoBaixaParEnt, thvNenhum, true, false, Currency());
    B->SetDAOOnLineImportacao(TDC::C, Contas(), ttoBaixaParEnt, thvNenhum, false, false, Currency());
  }
  // Needs at least one staged posting, since GetDAOOnline(0) is null until then. An account column
  // left null is returned as 0, which tells debit rows from credit rows. Rows come in dataset
  // order, and the tests index them by that order.
  std::vector<std::vector<int>> Lancamentos() {  // company, key, transaction, debit, credit
    std::vector<std::vector<int>> r;
    TDAOFactory* l = B->GetDAOOnline(0);
    for (l->First(); !l->Eof(); l->Next())
      r.push_back({l->FN("BDCODEMP").AsInteger(), l->FN("BDCHAVE").AsInteger(), l->FN("BDTRANSACAO").AsInteger(),
                   l->FN("BDDEBITO").IsNull() ? 0 : l->FN("BDDEBITO").AsInteger(),
                   l->FN("BDCREDITO").IsNull() ? 0 : l->FN("BDCREDITO").AsInteger()});
    return r;
  }
};

}  // namespace baixa_importacao_test

using namespace baixa_importacao_test;

// Three settlements with a debit and a credit each give six postings. Both settlements of entry 10
// fall in transaction 1, and the change to entry 20 opens transaction 2.
TEST_F(BaixaImportacao_BIM, SettlementsOfOneEntryShareATransaction) {
  Baixa(1, 10, 1);
  Lanca();
  Baixa(1, 10, 2);
  Lanca();
  Baixa(1, 20, 1);
  Lanca();
  const auto l = Lancamentos();
  ASSERT_EQ(l.size(), 6u);
  const std::vector<int> wTrans{l[0][2], l[1][2], l[2][2], l[3][2], l[4][2], l[5][2]};
  EXPECT_EQ(wTrans, (std::vector<int>{1, 1, 1, 1, 2, 2}));
  // Provisional keys simply count the postings from 1, across settlements and entries.
  for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i][1], static_cast<int>(i) + 1);
  EXPECT_EQ(B->GetQtdTransacoes(), 2);
  // Each posting has its link to the settlement and its account update.
  TDAOFactory* v = B->GetDAOOnline(1);
  ASSERT_EQ(v->RecordCount(), 6);
  // The last link belongs to the credit of the third settlement: posting 6, entry 20, settlement
  // 1. In this dataset BDCHAVELAN is the entry's key, while in the account updates the same column
  // name holds the posting's key.
  v->Last();
  EXPECT_EQ(v->FN("BDCHAVE").AsInteger(), 6);
  EXPECT_EQ(v->FN("BDCHAVELAN").AsInteger(), 20);
  EXPECT_EQ(v->FN("BDCODPGTOPAR").AsInteger(), 1);
  EXPECT_EQ(B->GetDAOOnline(2)->RecordCount(), 6);
}

// The withheld taxes are staged before the two sides, because the nature's amount depends on them:
// 100 + 10 + 5 = 115. Credits of 10, 5 and 100 then match the single debit of 115.
TEST_F(BaixaImportacao_BIM, WithheldTaxesGoToTheNatureSide) {
  Baixa(1, 10, 1);
  TConf_Online_Lista r;
  r.wDebitoProv = 33;
  r.wCreditoProv = 44;
  // Both provision accounts are filled in, and TDC::C makes the posting take the credit one, 44.
  B->SetDAOOnLineImportacao(TDC::C, r, ttoBaixaParEnt, thvNenhum, false, true, Currency::Parse("10"));
  B->SetDAOOnLineImportacao(TDC::C, r, ttoBaixaParEnt, thvNenhum, false, true, Currency::Parse("5"));
  B->SetDAOOnLineImportacao(TDC::C, r, ttoBaixaParEnt, thvNenhum, false, true, Currency());  // no value: nothing
  Lanca();
  TDAOFactory* l = B->GetDAOOnline(0);
  // Two withheld taxes plus the two sides; the call without value adds no row.
  ASSERT_EQ(l->RecordCount(), 4);
  std::vector<std::string> wValores;
  for (l->First(); !l->Eof(); l->Next()) wValores.push_back(l->FN("BDVALOR").AsCurrency().ToString());
  EXPECT_EQ(wValores, (std::vector<std::string>{Currency::Parse("10").ToString(), Currency::Parse("5").ToString(),
                                                Currency::Parse("115").ToString(), Currency::Parse("100").ToString()}));
  const auto p = Lancamentos();
  EXPECT_EQ(p[0][4], 44);
  EXPECT_EQ(p[2][3], 11);  // debit 115.00 on the nature
  EXPECT_EQ(p[3][4], 22);  // credit 100.00 on the bank
}

TEST_F(BaixaImportacao_BIM, LockedPeriodWritesNothing) {
  // The lock names no process and covers company 1 for all of March, so it includes the
  // settlement's date.
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) "
            "VALUES (1, 1, 3, '2026-03-01', '2026-03-31')");
  Baixa(1, 10, 1);
  Lanca();
  // Nothing was staged, so the dataset does not even exist; calling Lancamentos here would
  // dereference null.
  EXPECT_EQ(B->GetDAOOnline(0), nullptr);
}

TEST_F(BaixaImportacao_BIM, ConfirmationKeysPerCompanyAndTransactionsFromTheHeadOffice) {
  // Company 2 gets company 1 as head office, so both draw transaction numbers from one sequence,
  // while posting keys remain separate per company. The stored posting 500 makes company 2's key
  // range recognisable.
  c.ExecSQL("UPDATE TEMPRESAS SET BDCODMATRIZ = 1 WHERE BDCODEMP = 2");
  c.ExecSQL("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (2, 500, 1)");
  Baixa(1, 10, 1);
  B->SetDAOOnLineImportacao(TDC::D, Contas(), ttoBaixaParEnt, thvNenhum, false, false, Currency());
  Baixa(1, 10, 2);
  B->SetDAOOnLineImportacao(TDC::D, Contas(), ttoBaixaParEnt, thvNenhum, false, false, Currency());
  Baixa(2, 20, 1);
  B->SetDAOOnLineImportacao(TDC::D, Contas(), ttoBaixaParEnt, thvNenhum, false, false, Currency());
  EXPECT_EQ(Lancamentos()[2][2], 2);

  // Renumbers the staged rows in place, so the list has to be read again afterwards.
  TMovParPgtoMGR::SetChaveLancamentoOnLineImportacao(&FDono, {B});
  const auto l = Lancamentos();
  ASSERT_EQ(l.size(), 3u);
  // Company 2's key comes from its own block, above its stored posting.
  EXPECT_GT(l[2][1], 500);
  EXPECT_LT(l[0][1], 500);
  EXPECT_EQ(l[1][1], l[0][1] + 1);
  // Transactions 1, 1, 2 of one head office: L-1, L-1, L.
  const int wSeguinte = B->Criar_Contabilizacao(100)->GetChaveTransacao(1, 1);
  // The next number is asked for after the confirmation, so it is one above L. If it came back as
  // 8, L would be 7 and the three postings would carry 6, 6 and 7.
  EXPECT_EQ(l[0][2], wSeguinte - 2);
  EXPECT_EQ(l[1][2], wSeguinte - 2);
  EXPECT_EQ(l[2][2], wSeguinte - 1);
  TDAOFactory* f = B->GetDAOOnline(0);
  for (f->First(); !f->Eof(); f->Next()) EXPECT_EQ(f->FN("BDTRANFECHADA").AsString(), "TRUE");
  // Links and account updates follow their postings.
  std::set<int> wChaves{l[0][1], l[1][1], l[2][1]};
  for (int i : {1, 2}) {
    TDAOFactory* d = B->GetDAOOnline(i);
    const char* wCampo = i == 1 ? "BDCHAVE" : "BDCHAVELAN";
    std::set<int> s;
    // The posting's key is in BDCHAVE for links and in BDCHAVELAN for account updates. Comparing
    // sets checks that no key is stale or absent, whatever the row order.
    for (d->First(); !d->Eof(); d->Next()) s.insert(d->FN(wCampo).AsInteger());
    EXPECT_EQ(s, wChaves);
  }
}

TEST(BaixaClassesRegistradas_BIM, HostCreatesSettlementManagersByClassName) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  // The second name is all lower case: look-up by name ignores case, while ClassName still returns
  // the declared spelling.
  for (const char* wNome : {"TMovParPgtoMGR", "tmovparpgtosermgr"}) {
    SCOPED_TRACE(wNome);
    TComponent* w = TClassRegistry::CreateByName(wNome, &wDono);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->InheritsFrom("TMovParPgtoMGR"));
    EXPECT_EQ(w->Owner(), &wDono);
  }
  auto* s = static_cast<TMovParPgtoMGR*>(TClassRegistry::CreateByName("TMovParPgtoSerMGR", &wDono));
  EXPECT_EQ(s->ClassName(), "TMovParPgtoSerMGR");
  EXPECT_EQ(s->GetTabelas().Pagamento, "OKA_EMP_TMOVSERPARPGTO");
  // The incoming-entry manager is not in the registry, so a host cannot create it by name; the
  // tests use CreateMgr for it.
  EXPECT_FALSE(TClassRegistry::IsRegistered("TMovParPgtoEntMGR"));
}

TEST(BaixaClassesRegistradas_BIM, BindingsOfMemoryAndImportModes) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  struct TCaso_BIM {
    TMovParPgtoMGR* Mgr;
    TTypePost Tipo;
    bool Estrutura;  // the import columns (account alias ...)
  };
  // The managers live side by side under one owner, so a mode set on one must not leak into
  // another.
  const TCaso_BIM wCasos[] = {
      {TMovParPgtoEntMGR::CreateMgr(&wDono, true, true, true), tpMemory, false},  // memory wins
      {TMovParPgtoSaiMGR::CreateMgr(&wDono, true, false, true), tpIntegracao, true},
      {TMovParPgtoSerMGR::CreateMgr(&wDono, true, false, true), tpIntegracao, true},
      {TMovParPgtoDemDocMGR::CreateMgr(&wDono, true, false, true), tpIntegracao, true},
      {TMovParPgtoEntMGR::CreateMgr(&wDono, false), tpTable, false},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Mgr->ClassName());
    EXPECT_EQ(k.Mgr->GetTypePost(), k.Tipo);
    // Memory and import datasets are ordered by settlement number; a table-bound manager has no
    // order field.
    EXPECT_EQ(k.Mgr->GetOrderField(), k.Tipo == tpTable ? "" : "bdCODPGTOPAR");
    EXPECT_EQ(k.Mgr->FindField("BDAPELIDOCONTA") != nullptr, k.Estrutura);
    if (k.Estrutura) {
      EXPECT_EQ(k.Mgr->RecordCount(), 0);
      EXPECT_NE(k.Mgr->FindField("BDNOMETER"), nullptr);
    }
    EXPECT_EQ(k.Mgr->GetDAOOnline(0), nullptr);  // no posting staged yet
  }
  // The service structure reads the entry's direction (0: issued).
  EXPECT_NE(wCasos[2].Mgr->FindField("BDTIPLAN"), nullptr);
}

TEST(BaixaClassesRegistradas_BIM, NewSettlementNumbersComeFromTheKindsCounter) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // Each manager asks for its kind's code (other documents 3, services 2, incoming 0, outgoing 1):
  // the next number of that counter is the one after the manager's.
  const int wDem = TMovParPgtoDemDocMGR::GetNovoCodigoPagamento(1, 90, 1);
  const int wSer = TMovParPgtoSerMGR::GetNovoCodigoPagamento(1, 90, 1);
  const int wEnt = TMovParPgtoEntMGR::GetNovoCodigoPagamento(1, 90, 1);
  const int wSai = TMovParPgtoSaiMGR::GetNovoCodigoPagamento(1, 90, 1);
  // The four managers used the same company, entry and installment, so only the kind code
  // separates their counters. If services wrongly drew from code 3, that counter would have moved
  // twice and this would return wDem + 2.
  EXPECT_EQ(wCliente->GetCodigoPagamentoParcela(3, 1, 90, 1), wDem + 1);
  EXPECT_EQ(wCliente->GetCodigoPagamentoParcela(2, 1, 90, 1), wSer + 1);
  EXPECT_EQ(wCliente->GetCodigoPagamentoParcela(0, 1, 90, 1), wEnt + 1);
  EXPECT_EQ(wCliente->GetCodigoPagamentoParcela(1, 1, 90, 1), wSai + 1);
}
