// On-line accounting of item lines on a copy of the template database: the accounts of each
// posting kind, the pass over an entry's items, one posting through the engine or staged by an
// import, the history complements and the Simples Nacional rows and guide.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

namespace escrita {
namespace item_online_test {

// Incoming item manager that records the configurations asked and the items posted.
class ItemOnlineRegistra_P103 : public TLancamentoItemEntradaMGR {
  // Sits between the tests and the real incoming manager: both overrides call the base, so
  // accounts and postings are still worked out by the real code while the requests are recorded.
  KVT_CLASS(ItemOnlineRegistra_P103, TLancamentoItemEntradaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntradaMGR)
  std::vector<std::pair<std::string, int>> FPedidos;
  std::vector<std::pair<int, bool>> FPostados;  // item order, discount and withholdings allowed

  // Records the formula and search code in the order asked and then lets the base answer from
  // TCONF_CONTAS_ONLINE. Requests without a configuration are recorded too.
  TConf_Online_Lista getConfiguracao(const std::string& prFormula, int prCodigoBusca, TDateTime prData) override {
    FPedidos.emplace_back(prFormula, prCodigoBusca);
    return TLancamentoItemEntradaMGR::getConfiguracao(prFormula, prCodigoBusca, prData);
  }
  // Sets the flag after every item, whatever accounts the base found, so a pass allows discount
  // and withholdings on the first item and refuses them on the next. Items whose nature has no
  // configuration can then be used to test the rule.
  void GetInsertsOnline(TDAOFactory* prItem, bool prDescRet, bool prDifal) override {
    TLancamentoItemEntradaMGR::GetInsertsOnline(prItem, prDescRet, prDifal);
    FPostados.emplace_back(prItem->FieldByName("BDORDEM").AsInteger(), prDescRet);
    // The first item's nature is accounted: discount and withholdings go with it only.
    FContabilizaCFOP = true;
  }
  using TLancamentoItemPadraoMGR::FContabilizaCFOP;
};

// The tests use company 7 and mostly entry 15. Rows written by SQL in the helpers bypass the
// managers, so they exist without postings until a manager saves or runs a pass.
class ItemOnline : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  // The company's settings start at reference 202401 while most postings are dated March 2024, so
  // the row in force is one from an earlier reference. Plan 1 has accounts for one formula: 10
  // debit and 20 credit for nature 5102000 at sight.
  void SetUp() override {
    Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (7, 'Empresa')");
    Con().ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (7, 202401, 1)");
    Con().ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (7, 202401, 3, 4)");
    Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (5102000, '01')");
    Conf(1, "NATVLAN(5102000)", 10, 20);
  }
  // The configuration always goes to plan 1, the one the company uses. Each call needs its own
  // key; SetUp has taken 1, so tests go on from 2.
  void Conf(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    Con().ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                  "BDCONTACREDPROV) values (" +
                  std::to_string(prChave) + ", 1, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
                  std::to_string(prCred) + ")");
  }
  // One item line per nature of operation.
  void Item(int prOrdem, const char* prValor, const char* prNat = "5102000") {
    Con().ExecSQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (7, 15, " +
                  std::to_string(prOrdem) + ", '" + prNat + "', " + prValor + ")");
  }
  // Without integration the manager opens the stored items of entry 15 by item order, which
  // decides which one counts as the first. With integration it opens empty and keeps the rows in
  // memory.
  ItemOnlineRegistra_P103* Mgr(bool prIntegracao = false) {
    auto* m = CriaMgrTabela<ItemOnlineRegistra_P103>(
        FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, prIntegracao, false, "", "tbMovimentoEntradaItens"));
    m->Inicializa();
    m->SetDataLan(EncodeDate(2024, 3, 5));
    if (prIntegracao)
      m->CommandText("select first 0 * from OKA_EMP_TMOVENTITENS");
    else
      m->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
    m->CarregaTipoIntImp(7, EncodeDate(2024, 3, 5));
    return m;
  }
  // Leaves the row unposted on purpose: a test can post it, change a field first, or run the pass
  // with the row still being inserted.
  static void NovaLinha(TDAOFactory* m, int prOrdem, const char* prValor, const char* prNat = "5102000") {
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(7);
    m->FN("BDCHAVE").SetAsInteger(15);
    m->FN("BDORDEM").SetAsInteger(prOrdem);
    m->FN("BDCODNAT").SetAsString(prNat);
    m->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(prValor));
  }
};

// ---- accounts --------------------------------------------------------------------------------

TEST_F(ItemOnline, NatureAccountsAtSightAskTheNatureFormulaWithSearchCode3) {
  Item(1, "100");
  auto* m = Mgr();
  const auto c = m->GetContas("", ttoLan, false, false, EncodeDate(2024, 3, 5), nullptr);
  ASSERT_TRUE(c.has_value());
  ASSERT_EQ(m->FPedidos.size(), 1u);
  // With no formula given, it is built from the payment condition, the kind and the nature: NATV
  // at sight, LAN for the entry itself, then the nature in brackets.
  EXPECT_EQ(m->FPedidos[0], std::make_pair(std::string("NATVLAN(5102000)"), 3));
  EXPECT_EQ(c->wDebitoProv, 10);
  EXPECT_EQ(c->wCreditoProv, 20);
  EXPECT_EQ(c->wFormulaBusca, "NATVLAN(5102000)");
  // At term: NATP.
  m->SetCondPgto(1);
  // There are no accounts for this formula, so the result is ignored; the request alone shows the
  // prefix NATP and the kind ICMS.
  m->GetContas("", ttoICMS, false, false, EncodeDate(2024, 3, 5), nullptr);
  EXPECT_EQ(m->FPedidos.back().first, "NATPICMS(5102000)");
}

// The stored item has nature 5102000 and the edit 6.102-000, so the formula asked tells which of
// the two was used.
TEST_F(ItemOnline, WhileValidatingTheNatureComesFromTheScreen) {
  Item(1, "100");
  auto* m = Mgr();
  m->First();
  m->SetValidarLancamento(true);
  // Without a nature on the screen there is no answer.
  EXPECT_FALSE(m->GetContasNatureza(nullptr, ttoLan, false, EncodeDate(2024, 3, 5)).has_value());
  // The request list is empty too: without a nature on the screen the search ends before any
  // configuration is asked, and the item's own nature is not used in its place.
  EXPECT_TRUE(m->FPedidos.empty());
  TEdit wNat(nullptr);
  // The mask has to come off before the formula is built: 6.102-000 becomes 6102000.
  wNat.SetText("6.102-000");
  m->SetEditCFOP(&wNat);
  m->GetContasNatureza(nullptr, ttoLan, false, EncodeDate(2024, 3, 5));
  EXPECT_EQ(m->FPedidos.back().first, "NATVLAN(6102000)");
  // Outside validation the item's own nature.
  m->SetValidarLancamento(false);
  m->GetContasNatureza(nullptr, ttoLan, false, EncodeDate(2024, 3, 5));
  EXPECT_EQ(m->FPedidos.back().first, "NATVLAN(5102000)");
  // The edit is a local that ends with the test, while the manager belongs to FDono and lives
  // longer, so its pointer is cleared here.
  m->SetEditCFOP(nullptr);
}

TEST_F(ItemOnline, ChangedItemLosesOnlyItsOwnLinks) {
  Item(1, "100");
  for (int o : {1, 2})
    Con().ExecSQL("insert into TOL_OKA_EMP_TMOVENT (BDCHAVE, BDCODEMP, BDCHAVEENT, BDORDEM) values (" +
                  std::to_string(90 + o) + ", 7, 15, " + std::to_string(o) + ")");
  auto* m = Mgr();
  // Makes item 1 the current row, whose order limits the deletion. The two links, keys 91 and 92,
  // differ just in key and item.
  m->First();
  m->DeleteOnlineAlteracao("TOL_OKA_EMP_TMOVENT", "", "ENT", "", false);
  // The count is read without running the accounting queue first, so this deletion acts on the
  // table at once.
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT where BDORDEM = 1"), 0);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT where BDORDEM = 2"), 1);
}

TEST_F(ItemOnline, MissingAccountsAreReportedAndGiveNoList) {
  Item(1, "100");
  auto* m = Mgr();
  // No NATVICMS configuration: an accounting error with the kind's words, and nothing to post.
  EXPECT_FALSE(m->GetContas("", ttoICMS, false, false, EncodeDate(2024, 3, 5), nullptr).has_value());
  // A missing account is reported in the manager's own list and not raised as an exception. The
  // caller gets an empty result and can go on to the next kind.
  ASSERT_EQ(m->GetInconsistencias()->CountErrosContabeis(), 1);
  EXPECT_EQ(m->GetInconsistencias()->Items(0).FMensagem,
            "Lançamento de Entrada. Conta(s) do \"ICMS\" não informada(s) para configuração do plano de "
            "contabilização da empresa (Plano 1)");
  // A discount without accounts is not reported.
  m->GetContas("ENTDESC", ttoDESC, false, false, EncodeDate(2024, 3, 5), nullptr);
  // The count is still 1 after a second search without accounts, so the discount added no error of
  // its own.
  EXPECT_EQ(m->GetInconsistencias()->CountErrosContabeis(), 1);
}

TEST_F(ItemOnline, RevenueCodeFormulaOnlyWhenConfigured) {
  Item(1, "100");
  // Just the plain formula exists at first. The form with the revenue code is configured later,
  // which lets one manager show both answers.
  Conf(2, "ENTRETIR", 30, 40);
  auto* m = Mgr();
  // The entry's withholding row with the IR revenue code.
  auto wRet = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  // rdb$database is Firebird's one-row system table. Selecting constants from it gives the manager
  // a withholding row without storing one.
  wRet->CommandText("select '1708' as BDCODRECIR from rdb$database");
  m->SetRetencaoPadraoMGR(wRet.get());
  m->GetContasRetencao(ttoRETIR, "ENTRETIR", EncodeDate(2024, 3, 5));
  EXPECT_EQ(m->FPedidos.back(), std::make_pair(std::string("ENTRETIR"), 24));
  Conf(3, "ENTRETIR(1708)", 31, 41);
  // The configuration added between the two calls is seen by the same manager. Now the formula
  // with the code wins: debit 31 instead of the 30 of the plain one.
  const auto c = m->GetContasRetencao(ttoRETIR, "ENTRETIR", EncodeDate(2024, 3, 5));
  EXPECT_EQ(m->FPedidos.back(), std::make_pair(std::string("ENTRETIR(1708)"), 24));
  EXPECT_EQ(c.wDebitoProv, 31);
}

TEST_F(ItemOnline, RelatedNaturesAreAddedOnce) {
  auto* m = Mgr();
  m->AddContaCFOP(5102000);
  m->AddContaCFOP(5102000);
  const auto& l = m->GetListaContaCFOP();
  // Six first digits (1, 2, 3, 5, 6 and 7) times three different values, the nature and its
  // roundings down. For digit 5 these are 5102000, 5100000 and 5000000, so 18 in all, and adding
  // the nature twice changes nothing.
  EXPECT_EQ(l.size(), 18u);
  for (int n : {1102000, 1100000, 1000000, 7102000, 7100000, 7000000}) EXPECT_EQ(l.count(n), 1u) << n;
  EXPECT_EQ(TLancamentoItemPadraoMGR::FormataCFOP(5102000), "5.102-000");
  // Natures added in turn (an item's lines alternating between natures, the same nature with
  // another first digit, one that is another's rounding down, back to the first one): the list
  // holds each one's related natures.
  for (int n : {6403123, 5102000, 1102000, 6403123, 5403000, 2949999, 7000000, 6949990, 5102000}) m->AddContaCFOP(n);
  // Built independently of the manager: each nature takes the six first digits and is rounded down
  // by each divisor. 6403123 with digit 1 gives 1403123, 1403000, 1400000 and 1000000. 1102000 is
  // left out because it yields the same set as 5102000.
  std::set<int> wEsperado;
  for (int n : {5102000, 6403123, 5403000, 2949999, 7000000, 6949990})
    for (int d : {1, 2, 3, 5, 6, 7})
      for (int wDivisor : {1, 1000, 10000, 100000, 1000000}) wEsperado.insert((d * 1000000 + n % 1000000) / wDivisor * wDivisor);
  EXPECT_EQ(l, wEsperado);
}

// ---- the pass --------------------------------------------------------------------------------

TEST_F(ItemOnline, StoredItemsThenTheNewOneDiscountAndWithholdingsWithTheFirst) {
  // The two extra natures are registered but have no accounts in the plan. The recorder marks each
  // item as accounted all the same.
  Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT) values (5405000)");
  Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT) values (6102000)");
  Item(1, "100");
  Item(2, "50", "5405000");
  auto* m = Mgr();
  // Item 3 exists only as the row being inserted, so the pass has to join it to the two items read
  // from the table.
  NovaLinha(m, 3, "25", "6102000");
  ASSERT_TRUE(m->OnLine());
  // Item order, then whether discount and withholdings are allowed: true for item 1 and false for
  // the other two, so the entry's totals are not posted three times.
  const std::vector<std::pair<int, bool>> wEsperado = {{1, true}, {2, false}, {3, false}};
  EXPECT_EQ(m->FPostados, wEsperado);
  // The previous postings of the entry are removed first, with the save.
  const auto& wFila = m->GetContabilizacao()->GetInsert_Adicional();
  // The deletion must stand first in the queue. After the inserts it would remove the links just
  // made, since they carry the same company and entry.
  ASSERT_FALSE(wFila.empty());
  EXPECT_EQ(wFila[0], "delete from TOL_OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVEENT = 15");
  // The pass's stored items are released.
  EXPECT_EQ(m->GetDaoNotasOnline(), nullptr);
}

TEST_F(ItemOnline, SavingAnItemRepostsTheEntryInOneTransaction) {
  Con().ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT) values (5405000)");
  Conf(2, "NATVLAN(5405000)", 11, 21);
  Item(1, "100");
  // The real manager is used here and not the recorder, because the result is read from the
  // accounting tables. The accounting manager is created before the save, which runs its queue.
  auto* m = CriaMgrTabela<TLancamentoItemEntradaMGR>(
      FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
  m->Inicializa();
  m->SetDataLan(EncodeDate(2024, 3, 5));
  m->Criar_Contabilizacao(100);
  m->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
  auto wPostagens = [&] { return Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 7"); };
  NovaLinha(m, 2, "40", "5405000");
  // Item 1 was written by SQL and has no posting yet. Two postings after saving item 2 show that
  // the save accounts the entire entry, not just the row saved.
  m->Post();
  // Both items of the entry are posted with the save, in one transaction, each with its link.
  EXPECT_EQ(wPostagens(), 2);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVEENT = 15"), 2);
  EXPECT_EQ(Valor("select count(distinct BDTRANSACAO) from QNAB_EMPRESAS_TLAN where BDCODEMP = 7"), 1);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDDEBITO = 11 and BDVALOR = 40"), 1);
  // Saving again replaces the entry's postings instead of adding to them.
  m->Edit();
  // The value goes from 40 to 45. The number of postings and links must stay at 2, with the new
  // value in place of the old one.
  m->FN("BDVLRCONTAB").SetAsCurrency(Currency(45));
  m->Post();
  EXPECT_EQ(wPostagens(), 2);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDDEBITO = 11 and BDVALOR = 45"), 1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVEENT = 15"), 2);
}

// The row being inserted is kept and accounted, not cancelled. The entry's discount and
// withholdings go with its first accounted row only, as on a save, and again with the first row of
// the next entry held.
TEST_F(ItemOnline, InMemoryImportPostsEveryRowDiscountAndWithholdingsWithEachEntrysFirst) {
  // In memory there are no stored rows to read first, so the pass goes over the manager's own
  // rows, including the one still being inserted.
  auto* m = Mgr(true);
  NovaLinha(m, 1, "100");
  m->Post();
  NovaLinha(m, 2, "50", "5405000");
  m->Post();
  NovaLinha(m, 1, "30");
  // Changing the key from 15 to 16 before posting makes this row the first of another entry. It
  // stays in insertion while the pass runs.
  m->FN("BDCHAVE").SetAsInteger(16);
  ASSERT_TRUE(m->OnLine());
  // The permission returns with the new key: true for item 1 of entry 15, false for its item 2,
  // and true again for item 1 of entry 16.
  const std::vector<std::pair<int, bool>> wEsperado = {{1, true}, {2, false}, {1, true}};
  EXPECT_EQ(m->FPostados, wEsperado);
  EXPECT_EQ(m->RecordCount(), 3);
}

TEST_F(ItemOnline, PostingAndItsLinkEndUnderOneKey) {
  Item(1, "100");
  auto* m = Mgr();
  m->First();
  // The optional is dereferenced without a check because SetUp configures the accounts of this
  // nature.
  auto c = *m->GetContas("", ttoLan, false, false, EncodeDate(2024, 3, 5), nullptr);
  // <GetChave> stands in the text until the posting has its key. The other values are company,
  // entry, item, formula and the company whose books receive the posting, here the same 7.
  EXPECT_EQ(m->GetInsertLanTabIntermediariaOnline("TOL_OKA_EMP_TMOVENT", 0, false, c, nullptr),
            "Insert into TOL_OKA_EMP_TMOVENT values (<GetChave>,7,15,1,'NATVLAN(5102000)',7);");
  ASSERT_TRUE(m->ADDOnlineMov(TDC::T, &c, Currency(100), EncodeDate(2024, 3, 5), "", nullptr, thvNenhum, false));
  // The key is already known at this point, although posting and link are still in the queue and
  // reach the tables in the transaction below.
  const int wChave = m->GetChaveContabilidade();
  ASSERT_GT(wChave, 0);
  {
    TEscopoTransacao t(Con());
    m->GetContabilizacao()->ExecutaInsert_Adicional();
    t.Commit();
  }
  // Looked up by the key read above, so posting and link must share it. Accounts 10 and 20 come
  // from the plan, and the 3 in BDCODPLAPADRAO from the company's reference row.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 7 and BDCHAVE = " + std::to_string(wChave) +
                  " and BDDEBITO = 10 and BDCREDITO = 20 and BDVALOR = 100 and BDCODPLAPADRAO = 3"),
            1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT where BDCHAVE = " + std::to_string(wChave) +
                  " and BDCODEMP = 7 and BDCHAVEENT = 15 and BDORDEM = 1 and BDFORMULA = 'NATVLAN(5102000)' and "
                  "BDCODEMPNAB = 7"),
            1);
}

TEST_F(ItemOnline, PostingBySCPGoesToThePartnershipsCompany) {
  // Written directly because Item has no partnership column. SCP 3 of company 7 is mapped on the
  // next line to company 8 from reference 202401 on.
  Con().ExecSQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP) values "
                "(7, 15, 1, '5102000', 100, 3)");
  Con().ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (7, 3, 202401, 8)");
  auto* m = Mgr();
  m->First();
  m->SetEmpreendimento(5);
  auto c = *m->GetContas("", ttoLan, false, false, EncodeDate(2024, 3, 5), nullptr);
  c.wContaEmpreendimentoD = 1;
  // An unregistered development doesn't stop the posting: the call still answers true, and the
  // reason goes to the list as information, not as an error.
  ASSERT_TRUE(m->ADDOnlineMov(TDC::T, &c, Currency(100), EncodeDate(2024, 3, 5), "", nullptr, thvNenhum, true));
  // The development is not registered with the partnership's company: said, and left out.
  ASSERT_EQ(m->GetInconsistencias()->CountInformativo(), 1);
  EXPECT_EQ(m->GetInconsistencias()->Items(0).FMensagem, "Empreendimento não cadastrado na empresa SCP!");
  {
    TEscopoTransacao t(Con());
    m->GetContabilizacao()->ExecutaInsert_Adicional();
    t.Commit();
  }
  const int wChave = m->GetChaveContabilidade();
  // Posting and link end in different companies: the posting is in the books of 8, while the link
  // stays under 7, the entry's company, and names 8 in BDCODEMPNAB.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 8 and BDCHAVE = " + std::to_string(wChave)),
            1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCODEMPNAB = 8 and BDCHAVE = " +
                  std::to_string(wChave)),
            1);
}

// An item of company 7 accounted by its SCP (company 8), imported, confirmed and written as the review
// writes it, then saved on the screen. The import stages the posting in the SCP's books, its link
// naming them and its account update there; the confirmation keys the posting in the SCP's books,
// above a posting written there by other means; the save replaces that posting instead of adding one.
TEST_F(ItemOnline, AnImportedSCPItemConfirmedAndSavedKeepsOnePostingInTheSCPsBooks) {
  Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Con().ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (7, 3, 202401, 8)");
  // gen_id with step 0 reads the generator without moving it. Adding 1000 puts this key well above
  // what the generator would give next, so a key taken just from the generator would show up as
  // lower.
  const int64_t wLonge = Valor("select gen_id(GEN_CHAVE_LANCAMENTOCONTABIL, 0) from rdb$database") + 1000;
  Con().ExecSQL("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDATA, BDVALOR) values (8, " +
                std::to_string(wLonge) + ", '2024-01-01', 1)");
  // Makes the manager for both roles: in memory for the import and on the table for the save. Each
  // call returns a separate one, so the save shares no rows with the import.
  auto wItens = [&](bool prIntegracao) {
    auto* m = CriaMgrTabela<TLancamentoItemEntradaMGR>(
        FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, prIntegracao, false, "", "tbMovimentoEntradaItens"));
    m->Inicializa();
    m->SetDataLan(EncodeDate(2024, 3, 5));
    m->Criar_Contabilizacao(100);
    return m;
  };
  // The import.
  auto* I = wItens(true);
  I->CommandText("select first 0 * from OKA_EMP_TMOVENTITENS");
  NovaLinha(I, 1, "100");
  I->FN("BDCODSCP").SetAsInteger(3);
  I->Post();
  ASSERT_TRUE(I->OnLine());
  // The staged lists have fixed places: 0 postings, 1 links and 2 account updates. Calling at()
  // raises an exception if the pass has staged nothing.
  TDAOFactory* L = I->FListaDAOOnLine.at(0);
  TDAOFactory* V = I->FListaDAOOnLine.at(1);
  TDAOFactory* U = I->FListaDAOOnLine.at(2);
  ASSERT_EQ(L->RecordCount(), 1);
  ASSERT_EQ(V->RecordCount(), 1);
  ASSERT_EQ(U->RecordCount(), 1);
  // Three company columns to tell apart: the posting and its account update belong to 8, while the
  // link belongs to 7 and names 8 as the books.
  EXPECT_EQ(L->FN("BDCODEMP").AsInteger(), 8);
  EXPECT_EQ(V->FN("BDCODEMP").AsInteger(), 7);
  EXPECT_EQ(V->FN("BDCODEMPNAB").AsInteger(), 8);
  EXPECT_EQ(U->FN("BDCODEMP").AsInteger(), 8);
  // The review confirms the entry (its key stays 15) and writes what was staged.
  TDAOFactory* wCab = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT",
                                          0, tpIntegracao, "");
  // The null BDALTCODTER is added to the select because a plain m.* doesn't bring a column of that
  // name.
  wCab->CommandText("select first 0 m.*, cast(null as integer) as BDALTCODTER from OKA_EMP_TMOVENT m");
  wCab->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
  wCab->Append();
  wCab->FN("BDCODEMP").SetAsInteger(7);
  wCab->FN("BDCHAVE").SetAsInteger(15);
  wCab->Post();
  // The item manager has to hang from the header before the next call, which receives just the
  // header and reaches the staged rows from there.
  wCab->AddAggregateDAO(I);
  // Replaces the provisional keys of the staged rows with final ones. It has to come before the
  // rows are written below, while posting, link and update can still be changed together.
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {wCab});
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(I), L, V, U}) d->CommitRetanning();
  // The posting written by other means has served its purpose: the books hold the import's alone.
  Con().ExecSQL("delete from QNAB_EMPRESAS_TLAN where BDCHAVE = " + std::to_string(wLonge));
  EXPECT_TRUE(teste::LivrosConferem(Con()));
  // "books|value|above the far posting" of the item's postings through their links; the rows without
  // a counterpart.
  auto wLivros = [&] {
    // The books of a link are BDCODEMPNAB or, when that is null or 0, the entry's own company. The
    // join uses that company along with the key, since the key alone doesn't say whose books it
    // belongs to.
    std::vector<std::string> w;
    for (const auto& r : Con().ConsultaSQL(
             "select l.BDCODEMP, l.BDVALOR, l.BDCHAVE from TOL_OKA_EMP_TMOVENT t join QNAB_EMPRESAS_TLAN l on "
             "(l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where "
             "t.BDCODEMP = 7 and t.BDCHAVEENT = 15 order by l.BDCHAVE"))
      w.push_back(r[0].AsStringDef() + "|" + r[1].AsCurrency().ToFixed(2, '.') + "|" +
                  (r[2].AsInt64Def() > wLonge ? "acima" : "abaixo"));
    // Counts postings that no link reaches, leaving out the far one. A save that added a posting
    // and forgot the old one would make this 1.
    w.push_back("sem vínculo " + std::to_string(Valor(
                                     "select count(*) from QNAB_EMPRESAS_TLAN l where l.BDCHAVE <> " +
                                     std::to_string(wLonge) +
                                     " and not exists (select 1 from TOL_OKA_EMP_TMOVENT t where "
                                     "coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) = l.BDCODEMP and t.BDCHAVE = "
                                     "l.BDCHAVE)")));
    // The same check for account updates: each must have its posting in the same books, or it
    // would stand for a value that is gone.
    w.push_back("atualização sem lançamento " +
                std::to_string(Valor("select count(*) from TOL_UPDATE_CONTA u where not exists (select 1 from "
                                     "QNAB_EMPRESAS_TLAN l where l.BDCODEMP = u.BDCODEMP and l.BDCHAVE = "
                                     "u.BDCHAVELAN)")));
    return w;
  };
  // "acima" means a key above the far posting's. That posting is deleted by now, but it was there
  // when the confirmation chose the key.
  EXPECT_EQ(wLivros(), (std::vector<std::string>{"8|100.00|acima", "sem vínculo 0", "atualização sem lançamento 0"}));
  EXPECT_EQ(Valor("select count(*) from TOL_UPDATE_CONTA where BDCODEMP = 8"), 1);
  // Saved on the screen, twice.
  auto* S = wItens(false);
  S->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
  ASSERT_EQ(S->RecordCount(), 1);
  // Two saves, because the second has to replace a posting made by a save and not by the import.
  // The value follows, 120.00 and then 130.00, with a single line in the books.
  for (const char* wValor : {"120", "130"}) {
    S->Edit();
    S->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(wValor));
    S->Post();
    EXPECT_EQ(wLivros(), (std::vector<std::string>{std::string("8|") + wValor + ".00|acima", "sem vínculo 0",
                                                    "atualização sem lançamento 0"}));
    EXPECT_TRUE(teste::LivrosConferem(Con())) << wValor;
  }
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 7"), 0);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 8"), 1);
}

// Entry 15 of company 7 with two items accounted by its SCP (company 8): item 1 through the
// apportionment lines saved for it, item 2 per line. A save of the entry posts the lines again in the
// SCP's books, where item 2's posting goes, in one transaction, and leaves item 1 without postings of
// its own; saved again, the books are the same.
TEST_F(ItemOnline, ApportionmentLinesOfAnSCPItemArePostedOnSaveInTheSCPsBooksWithTheItemsPerLine) {
  Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Con().ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (7, 3, 202401, 8)");
  auto* S = CriaMgrTabela<TLancamentoItemEntradaMGR>(
      FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
  S->Inicializa();
  S->SetDataLan(EncodeDate(2024, 3, 5));
  TContabilizacaoMGR* C = S->Criar_Contabilizacao(100);
  auto* R = TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), Con());
  // With the apportionment manager attached, the item save can find the lines of the entry. It has
  // to be set before the saves that depend on it.
  S->SetOKA_EMP_TMOVRATPADRAO(R);
  S->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
  // Both items are saved while no apportionment line exists yet. The lines for item 1 come
  // afterwards, so a later save has to move it from its own posting to the lines.
  for (int wOrdem : {1, 2}) {
    NovaLinha(S, wOrdem, wOrdem == 1 ? "100" : "50");
    S->FN("BDCODSCP").SetAsInteger(3);
    S->Post();
  }
  // The apportionment of item 1, saved as its screen saves it: a debit and a credit of 100.00.
  R->SetEntrada(7, 15, 1, 5102000, 0);
  // Each pair is debit and credit: account 10 with no credit, then no debit with account 20. Both
  // carry 100.00, so the two one-sided postings balance each other.
  for (const auto& [wDeb, wCred] : {std::pair{10, 0}, std::pair{0, 20}}) {
    TOKA_EMP_TMOVRATPADRAO& l = R->AdicionaLinha();
    l.BDCODPLANOONLINE = 1;
    l.BDCHAVEONLINE = 1;
    l.bddeb = wDeb;
    l.BDCRED = wCred;
    l.BDVALOR = Currency(100);
  }
  // The lines are handed to the accounting manager and counted just after Contabilizar has run,
  // because that step writes them.
  R->GravaLinhas(*C);
  C->Contabilizar({});
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATENT where BDCODEMP = 7 and BDCHAVE = 15 and BDORDEM = 1"), 2);
  // "link table order.line|books|debit|credit|value" of the entry's postings through their links.
  auto wLivros = [&] {
    // Item postings and apportionment postings come from different link tables, joined here in one
    // list. Ordering by text and then value gives a fixed order for the comparison.
    std::vector<std::string> w;
    for (const auto& r : Con().ConsultaSQL(
             "select 'item ' || t.BDORDEM, l.BDCODEMP, coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), l.BDVALOR "
             "from TOL_OKA_EMP_TMOVENT t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, "
             "0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = 7 and t.BDCHAVEENT = 15 union all "
             "select 'rateio ' || t.BDORDEM || '.' || t.BDORDEMRAT, l.BDCODEMP, coalesce(l.BDDEBITO, 0), "
             "coalesce(l.BDCREDITO, 0), l.BDVALOR from TOL_OKA_EMP_TMOVRATENT t join QNAB_EMPRESAS_TLAN l on "
             "(l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where "
             "t.BDCODEMP = 7 and t.BDCHAVELAN = 15 order by 1, 5"))
      w.push_back(r[0].AsStringDef() + "|" + r[1].AsStringDef() + "|" + r[2].AsStringDef() + "|" +
                  r[3].AsStringDef() + "|" + r[4].AsCurrency().ToFixed(2, '.'));
    return w;
  };
  const std::vector<std::string> wEsperado{"item 2|8|10|20|50.00", "rateio 1.1|8|10|0|100.00",
                                           "rateio 1.2|8|0|20|100.00"};
  // The second round starts from books already in their final form and has to leave them equal,
  // which a save that only added postings would not do.
  for (int i = 0; i < 2; ++i) {
    // Edit acts on the current row, so item 1 is located by its full key before the change.
    ASSERT_TRUE(S->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(7), Variant(15), Variant(1)}));
    S->Edit();
    // Just the note text changes, differently in each round. The row is really saved, while the
    // values and therefore the expected books stay the same.
    S->FN("BDOBSERVACAO").SetAsString("Gravado " + std::to_string(i));
    S->Post();
    EXPECT_EQ(wLivros(), wEsperado) << i;
    // Three postings in all companies: two lines of item 1 and one of item 2. The count uses no
    // link, so a leftover posting would be noticed.
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 3) << i;
    EXPECT_EQ(Valor("select count(distinct BDTRANSACAO) from QNAB_EMPRESAS_TLAN"), 1) << i;
    EXPECT_TRUE(teste::LivrosConferem(Con())) << i;
  }
}

// Lines typed in the apportionment screen are stored with the item they belong to when it is saved,
// and posted; another item's stored lines stay. A later save on a fresh screen finds them stored and
// posts the same.
TEST_F(ItemOnline, LinesTypedInTheScreenAreStoredWithTheirItemAndPostedAgainLater) {
  Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (8, 'SCP')");
  Con().ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (7, 3, 202401, 8)");
  // The item screen with its apportionment manager.
  auto wTela = [&] {
    // Each call builds a new item manager with a new apportionment manager. Lines typed on an
    // earlier screen are unknown to it unless they were stored.
    auto* S = CriaMgrTabela<TLancamentoItemEntradaMGR>(
        FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTITENS", true, false, false, "", "tbMovimentoEntradaItens"));
    S->Inicializa();
    S->SetDataLan(EncodeDate(2024, 3, 5));
    S->Criar_Contabilizacao(100);
    S->SetOKA_EMP_TMOVRATPADRAO(TOKA_EMP_TMOVRATENTMGR::CreateMgr(FDono.get(), Con()));
    S->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
    return S;
  };
  auto* S = wTela();
  for (int wOrdem : {1, 2}) {
    NovaLinha(S, wOrdem, wOrdem == 1 ? "100" : "50");
    S->FN("BDCODSCP").SetAsInteger(3);
    S->Post();
  }
  // The screen of an item: its lines, a debit and a credit of the item's value; the item saved.
  auto wDigita = [&](TLancamentoItemPadraoMGR* prTela, int prOrdem, int prValor) {
    // Unlike a direct GravaLinhas, this only fills the lines in memory and marks the screen as
    // opened. Storing them is left to the save of the item.
    TOKA_EMP_TMOVRATPADRAOMGR* R = prTela->GetOKA_EMP_TMOVRATPADRAO();
    R->SetEntrada(7, 15, prOrdem, 5102000, 0);
    for (const auto& [wDeb, wCred] : {std::pair{10, 0}, std::pair{0, 20}}) {
      // The reference points to the line held by the manager, so filling its fields is enough and
      // there is no separate post.
      TOKA_EMP_TMOVRATPADRAO& l = R->AdicionaLinha();
      l.BDCODPLANOONLINE = 1;
      l.BDCHAVEONLINE = 1;
      l.bddeb = wDeb;
      l.BDCRED = wCred;
      l.BDVALOR = Currency(prValor);
    }
    R->SetAbriuTela(true);
  };
  // ASSERT_TRUE in a lambda leaves just the lambda, so a row that isn't found skips the edit and
  // the test goes on to its comparisons.
  auto wGrava = [&](TLancamentoItemPadraoMGR* prTela, int prOrdem) {
    ASSERT_TRUE(prTela->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(7), Variant(15), Variant(prOrdem)}));
    prTela->Edit();
    prTela->FN("BDOBSERVACAO").SetAsString("Gravado");
    prTela->Post();
  };
  // "order.line value" of the stored lines, then "link order.line|books|value" of the postings.
  auto wEstado = [&] {
    // Stored lines come first and postings after, in one list, so a line stored without its
    // posting, or a posting without its line, shows in the same comparison.
    std::vector<std::string> w;
    for (const auto& r : Con().ConsultaSQL("select BDORDEM || '.' || BDORDEMRAT, BDVALOR from OKA_EMP_TMOVRATENT "
                                           "where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM, BDORDEMRAT"))
      w.push_back("linha " + r[0].AsStringDef() + " " + r[1].AsCurrency().ToFixed(2, '.'));
    for (const auto& r : Con().ConsultaSQL(
             "select 'item ' || t.BDORDEM, l.BDCODEMP, l.BDVALOR from TOL_OKA_EMP_TMOVENT t join QNAB_EMPRESAS_TLAN l "
             "on (l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where "
             "t.BDCODEMP = 7 and t.BDCHAVEENT = 15 union all select 'rateio ' || t.BDORDEM || '.' || t.BDORDEMRAT, "
             "l.BDCODEMP, l.BDVALOR from TOL_OKA_EMP_TMOVRATENT t join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = "
             "coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE) where t.BDCODEMP = 7 and "
             "t.BDCHAVELAN = 15 order by 1"))
      w.push_back(r[0].AsStringDef() + "|" + r[1].AsStringDef() + "|" + r[2].AsCurrency().ToFixed(2, '.'));
    return w;
  };
  // Only item 1 has typed lines. Item 2 must keep its single posting of 50.00, which appears as
  // "item 2" and not as an apportionment.
  wDigita(S, 1, 100);
  wGrava(S, 1);
  EXPECT_EQ(wEstado(), (std::vector<std::string>{"linha 1.1 100.00", "linha 1.2 100.00", "item 2|8|50.00",
                                                  "rateio 1.1|8|100.00", "rateio 1.2|8|100.00"}));
  EXPECT_TRUE(teste::LivrosConferem(Con()));
  // With lines for both items there is no "item" row left: four stored lines and four postings,
  // two of 100.00 and two of 50.00.
  const std::vector<std::string> wAmbos{"linha 1.1 100.00", "linha 1.2 100.00", "linha 2.1 50.00", "linha 2.2 50.00",
                                        "rateio 1.1|8|100.00", "rateio 1.2|8|100.00", "rateio 2.1|8|50.00",
                                        "rateio 2.2|8|50.00"};
  // The second screen knows just the lines of item 2. Saving them must neither delete nor rewrite
  // the stored lines of item 1.
  auto* T = wTela();
  wDigita(T, 2, 50);
  wGrava(T, 2);
  EXPECT_EQ(wEstado(), wAmbos);
  EXPECT_TRUE(teste::LivrosConferem(Con()));
  // A fresh screen: nothing typed.
  wGrava(wTela(), 1);
  // Nothing was typed and the screen was not marked as opened, yet the state is the same: an empty
  // list in memory must not be taken as an order to delete the stored lines.
  EXPECT_EQ(wEstado(), wAmbos);
  EXPECT_TRUE(teste::LivrosConferem(Con()));
}

TEST_F(ItemOnline, SidesAndKindsThatNeedBothAccounts) {
  Item(1, "100");
  auto* m = Mgr();
  m->First();
  // Filled by hand and not searched, so the test controls which of the two accounts exists.
  TConf_Online_Lista c;
  c.wDebitoProv = 10;
  c.wCreditoProv = 20;
  // A debit-only posting keeps the list's credit account and posts no credit.
  ASSERT_TRUE(m->ADDOnlineMov(TDC::D, &c, Currency(5), EncodeDate(2024, 3, 5), "", nullptr, thvNenhum, false));
  // The list belongs to the caller, who may use it again for another posting, so leaving out the
  // credit must not erase the account in it.
  EXPECT_EQ(c.wCreditoProv, 20);
  {
    TEscopoTransacao t(Con());
    m->GetContabilizacao()->ExecutaInsert_Adicional();
    t.Commit();
  }
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDDEBITO = 10 and BDCREDITO is null"), 1);

  // The FCP of the destination state needs both accounts; with them it marks the differential.
  TConf_Online_Lista d;
  // Debit without credit. For this kind the call answers false, queues nothing and leaves the
  // differential mark off, and the mark goes on below once account 20 is filled in.
  d.wDebitoProv = 10;
  EXPECT_FALSE(m->ADDOnlineMov(TDC::T, &d, Currency(5), EncodeDate(2024, 3, 5), "", nullptr,
                               thvLancEntr_FCP_UF_Destino, false));
  EXPECT_FALSE(m->GetContabilizouDifal());
  EXPECT_TRUE(m->GetContabilizacao()->GetInsert_Adicional().empty());
  d.wCreditoProv = 20;
  EXPECT_TRUE(m->ADDOnlineMov(TDC::T, &d, Currency(5), EncodeDate(2024, 3, 5), "", nullptr,
                              thvLancEntr_FCP_UF_Destino, false));
  EXPECT_TRUE(m->GetContabilizouDifal());
}

TEST_F(ItemOnline, ImportStagesPostingLinkAndUpdateAndRefusesNegativeValues) {
  auto* m = Mgr(true);
  NovaLinha(m, 1, "100");
  m->Post();
  TConf_Online_Lista c;
  c.wDebitoProv = 10;
  c.wCreditoProv = 20;
  c.wChave = 1;
  c.wFormulaBusca = "NATVLAN(5102000)";
  // A total below zero means the deductions exceed the note's value, which is what the message
  // says. The posting is refused and one error is recorded, with no exception.
  EXPECT_FALSE(m->ADDOnlineMov(TDC::T, &c, Currency(-5), EncodeDate(2024, 3, 5), "", nullptr, thvNenhum, false));
  ASSERT_EQ(m->GetInconsistencias()->CountErros(), 1);
  EXPECT_EQ(m->GetInconsistencias()->Items(0).FMensagem,
            "Lançamento de Entrada, chave 15 não importado! O valor das retenções/descontos não pode ser superior "
            "ao Valor Contábil da nota!");
  // Value 0 outside a validation: nothing, no error.
  EXPECT_FALSE(m->ADDOnlineMov(TDC::T, &c, Currency(0), EncodeDate(2024, 3, 5), "", nullptr, thvNenhum, false));
  EXPECT_EQ(m->GetInconsistencias()->CountErros(), 1);
  // Two postings of one entry: own provisional keys, one transaction.
  ASSERT_TRUE(m->ADDOnlineMov(TDC::T, &c, Currency(100), EncodeDate(2024, 3, 5), "", nullptr, thvNenhum, false));
  // The second posting is debit only and reuses the same list, so the two rows can be told apart
  // by the empty credit.
  ASSERT_TRUE(m->ADDOnlineMov(TDC::D, &c, Currency(7), EncodeDate(2024, 3, 5), "", nullptr, thvNenhum, false));
  TDAOFactory* wLan = m->FListaDAOOnLine[0];
  TDAOFactory* wVinc = m->FListaDAOOnLine[1];
  TDAOFactory* wUpd = m->FListaDAOOnLine[2];
  // Each posting adds one row to each of the three lists. The counts also show that the refused
  // values, -5 and 0, staged nothing.
  ASSERT_EQ(wLan->RecordCount(), 2);
  ASSERT_EQ(wVinc->RecordCount(), 2);
  ASSERT_EQ(wUpd->RecordCount(), 2);
  wLan->First();
  wVinc->First();
  const int wPrimeira = wLan->FN("BDCHAVE").AsInteger();
  // Posting and link share the provisional key, the thread that lets both receive the same final
  // key later.
  EXPECT_EQ(wPrimeira, wVinc->FN("BDCHAVE").AsInteger());
  EXPECT_EQ(wVinc->FN("BDCHAVEENT").AsInteger(), 15);
  EXPECT_EQ(wVinc->FN("BDFORMULA").AsString(), "NATVLAN(5102000)");
  const int wTransacao = wLan->FN("BDTRANSACAO").AsInteger();
  EXPECT_EQ(wLan->FN("BDTRANFECHADA").AsString(), "FALSE");
  wLan->Next();
  EXPECT_EQ(wLan->FN("BDTRANSACAO").AsInteger(), wTransacao);
  EXPECT_TRUE(wLan->FN("BDCREDITO").IsNull());
  // The provisional keys are consecutive within the import, while the transaction is the same for
  // both postings of the entry.
  EXPECT_EQ(wLan->FN("BDCHAVE").AsInteger(), wPrimeira + 1);
}

// ---- history complements ---------------------------------------------------------------------

TEST_F(ItemOnline, HistoryComplements) {
  Item(1, "100");
  auto* m = Mgr();
  m->First();
  auto wCab = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  // The header comes from constants: condition 3, which has no words of its own, and no
  // participant, which leaves the participant's names out of the list.
  wCab->CommandText("select 3 as BDCONDPGTO, 1234.5 as BDVALORNOTA, cast(null as integer) as BDCODTER from rdb$database");
  m->FParent = wCab.get();
  // The current reference and the posting date differ on purpose. *MES and *ANO follow the
  // reference, 12 and 2023, and *REF follows the date, 03/2024.
  TAmbiente::SetReferenciaAtual(202312);
  m->SetDataLan(EncodeDate(2024, 3, 5));
  m->SetArrayComplementoHistorico(nullptr);
  m->FParent = nullptr;
  // The reference is shared by the whole environment, so it goes back to 0 to keep it away from
  // other tests. FParent is cleared because the header is a local.
  TAmbiente::SetReferenciaAtual(0);
  // Tells a complement with empty text from one that isn't in the list: *CONDICAO is present and
  // empty, *NOMEPART is absent.
  auto wValor = [&](const std::string& n) {
    for (const auto& p : m->GetArrayComp())
      if (p.first == n) return p.second;
    return std::string("<ausente>");
  };
  EXPECT_EQ(wValor("*CONDICAO"), "");
  EXPECT_EQ(wValor("*MES"), "12");
  EXPECT_EQ(wValor("*ANO"), "2023");
  EXPECT_EQ(wValor("*REF"), "03/2024");
  EXPECT_EQ(wValor("*CFOP"), "5.102-000");
  EXPECT_EQ(wValor("*CHAVENF"), "15");
  EXPECT_EQ(wValor("*NOMEPART"), "<ausente>");
  EXPECT_EQ(GetComplementoHistorico(m->GetArrayComp(), "NF *NRDOC CFOP *CFOP"), "NF 0 CFOP 5.102-000");
}

TEST_F(ItemOnline, ImportedParticipantFromTheServersRecordOnlyWhatItHas) {
  // The record has a name and a registration number but no short name or city. The name holds a
  // quote, which must come back single in the history.
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (9, 'Fornecedor O''Brien', '123')");
  auto* m = Mgr(true);
  NovaLinha(m, 1, "100");
  m->Post();
  auto wCab = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  // Condition 0 gives the word "Vista", where condition 3 in the previous test gave empty text.
  wCab->CommandText("select 0 as BDCONDPGTO, 9 as BDCODTER from rdb$database");
  m->FParent = wCab.get();
  m->SetArrayComplementoHistorico(nullptr);
  m->FParent = nullptr;
  std::vector<std::string> wNomes;
  for (const auto& p : m->GetArrayComp()) wNomes.push_back(p.first);
  auto wTem = [&](const char* n) { return std::find(wNomes.begin(), wNomes.end(), n) != wNomes.end(); };
  EXPECT_TRUE(wTem("*NOMEPART"));
  EXPECT_TRUE(wTem("*CNPJPART"));
  // A field the participant lacks gets no entry at all, rather than an empty one.
  EXPECT_FALSE(wTem("*APELIDOPART"));
  EXPECT_FALSE(wTem("*NOMCIDPART"));
  EXPECT_EQ(GetComplementoHistorico(m->GetArrayComp(), "*NOMEPART - *CONDICAO"), "Fornecedor O'Brien - Vista");
}

TEST_F(ItemOnline, ProductListStaysWithin200Characters) {
  // Two descriptions of 150 characters and a comma make 301, beyond the limit. The third product
  // has no description and serves as the odd case.
  Con().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD) values (7, '1', '" + std::string(150, 'A') +
                "')");
  Con().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD) values (7, '2', '" + std::string(150, 'B') +
                "')");
  Con().ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD) values (7, '3')");
  for (int p = 1; p <= 3; ++p)
    Con().ExecSQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD) values (7, 15, 1, " +
                  std::to_string(p) + ", " + std::to_string(p) + ")");
  auto* m = Mgr();
  const std::string w = m->GetListaProd("", "OKA_EMP_TMOVPROENT", true, nullptr, 1, 15, 7, false);
  EXPECT_EQ(w.size(), 200u);
  // The first 151 characters are the whole first description and its comma, so 49 are left for
  // what follows before the limit of 200.
  EXPECT_EQ(w.substr(0, 151), std::string(150, 'A') + ",");
}

// ---- Simples Nacional --------------------------------------------------------------------------

TEST_F(ItemOnline, SimplesNacionalRowsAndTheGuide) {
  Item(1, "100");
  auto* m = Mgr();
  m->First();
  // Created without an owner, so the unique_ptr on the next line is what frees it.
  auto* sn = TOKA_EMP_TMOVENTSNMGR::CreateMgr(nullptr, true);
  std::unique_ptr<TDAOFactory> wDonoSN(sn);
  sn->CommandText("select * from OKA_EMP_TMOVENTSN where BDCODEMP = 7");
  m->SetSimplesNacional(sn);
  EXPECT_EQ(m->GetSimplesNacional(), sn);
  ASSERT_NE(sn, nullptr);
  auto wFonte = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  wFonte->CommandText("select 2 as BDCODBASESN, 1 as BDCODPLANOCONFSN, 4 as BDCODTIPOIMPICMS, 9 as BDCODCONFSN, "
                      "5 as BDCODATIVSIMPNAC from rdb$database");
  auto wCab = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  // Situation 2 stands for a cancelled note here. With this header as parent no row is added; the
  // same call without it adds one.
  wCab->CommandText("select 2 as BDCODSITNF from rdb$database");
  TEdit wNat(nullptr);
  wNat.SetText("5.102-000");
  // A cancelled note gets no row.
  m->FParent = wCab.get();
  const int wAntes = sn->RecordCount();
  m->InsertSimplesNacional2(&wNat, wFonte.get());
  EXPECT_EQ(sn->RecordCount(), wAntes);
  m->FParent = nullptr;
  m->InsertSimplesNacional2(&wNat, wFonte.get());
  ASSERT_EQ(sn->RecordCount(), wAntes + 1);
  // The nature comes from the screen text without its mask, the configuration from the source row,
  // and the base 100 from the current item. The row's own number starts at 1.
  EXPECT_EQ(sn->GetCODNAT(), 5102000);
  EXPECT_EQ(sn->GetCODCONFSN(), 9);
  EXPECT_EQ(sn->GetVLRBASE(), Currency(100));
  EXPECT_EQ(sn->GetCHAVESN(), 1);

  // The guide: enrolment 3 answers false unless forced; one query per company and reference.
  Con().ExecSQL("update TEMPRESAS_REF set BDCODPLANOONLINE = 1 where BDCODEMP = 7");
  Con().ExecSQL("insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDCONTABGUIAMUN) values (7, 202401, 'TRUE')");
  // Enrolment 3 is the case that depends on the third argument: false leaves the guide out, true
  // accounts it.
  Con().ExecSQL("insert into TENQFED (BDCODEMP, BDREFEMP, BDCODENQFED) values (7, 202401, 3)");
  Con().ExecSQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (1, 2)");
  EXPECT_FALSE(m->ContabilizaGuiaSN(nullptr, 202403, false, 2, "BDTIPOINTICMS"));
  EXPECT_TRUE(m->ContabilizaGuiaSN(nullptr, 202403, true, 2, "BDTIPOINTICMS"));
  // The fourth argument is compared with the named column of the plan, which holds 2. Asking for 1
  // gives false even when forced.
  EXPECT_FALSE(m->ContabilizaGuiaSN(nullptr, 202403, true, 1, "BDTIPOINTICMS"));
  // Three calls for 202403 cost one query, so the company's settings are kept by reference and the
  // forced argument is applied to what was kept.
  EXPECT_EQ(m->GetQtdConsultasGuiaSN(), 1);
  // The changed enrolment is tried with 202404 because the data already read for 202403 would not
  // show it. The new reference brings the count to 2.
  Con().ExecSQL("update TENQFED set BDCODENQFED = 1");
  EXPECT_TRUE(m->ContabilizaGuiaSN(nullptr, 202404, false, 2, "BDTIPOINTICMS"));
  EXPECT_EQ(m->GetQtdConsultasGuiaSN(), 2);
  // A reference before the company's registration: nothing read, false.
  EXPECT_FALSE(m->ContabilizaGuiaSN(nullptr, 202312, true, 2, "BDTIPOINTICMS"));
}

// ---- withholdings ------------------------------------------------------------------------------

TEST_F(ItemOnline, WithholdingsWholeWithTheFirstItemOrSpreadWithRemaindersOnTheLast) {
  // PIS and COFINS are the totals of the note; the suffixes 1 and 2 give what each item must take.
  // Rateia says whether the totals had to be spread.
  const struct {
    const char* Valor1;
    const char* Valor2;
    const char* PIS;
    const char* COFINS;
    const char* PIS1;
    const char* COFINS1;
    const char* PIS2;
    const char* COFINS2;
    bool Rateia;
  } wCasos[] = {
      // They fit in the first item: all with it.
      {"1000", "500", "6.50", "0", "6.50", "0", "0", "0", false},
      // 150.00 on two items of 100.00: halves, then the remainders.
      {"100", "100", "90", "60", "45", "30", "45", "30", true},
      // Thirds rounded to cents; the last takes what is left.
      {"100", "200", "100", "50", "33.33", "16.67", "66.67", "33.33", true},
  };
  for (const auto& c : wCasos) {
    // All cases share the entry and its item numbers, so the items of the previous case are
    // removed first.
    Con().ExecSQL("delete from OKA_EMP_TMOVENTITENS");
    Item(1, c.Valor1);
    Item(2, c.Valor2, "5405000");
    auto* m = Mgr();
    auto wRet = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
    wRet->CommandText(std::string("select cast(") + c.PIS + " as numeric(18,4)) as BDVLRPIS, cast(" + c.COFINS +
                      " as numeric(18,4)) as BDVLRCOFINS from rdb$database");
    // The total is the denominator of the share: 100 of 300 gives 33.33 of PIS 100 and 16.67 of
    // COFINS 50. The sums start from zero so that nothing from an earlier calculation counts.
    m->SetVlrContabilTotal(Currency::Parse(c.Valor1) + Currency::Parse(c.Valor2));
    m->SetVlrContabilSomado(Currency());
    m->ZeraRetencoesSomadas();
    TRetencao r1, r2;
    m->First();
    m->GetRetencaoCalculada(m, wRet.get(), r1, false, nullptr, nullptr);
    EXPECT_EQ(m->GetRateiaRetencoes(), c.Rateia) << c.PIS;
    // The items have to be taken in order, since the last gets what the sums leave over: 100 -
    // 33.33 = 66.67 and 50 - 16.67 = 33.33. Rounding each share alone could lose a cent.
    m->Next();
    m->GetRetencaoCalculada(m, wRet.get(), r2, false, nullptr, nullptr);
    EXPECT_EQ(r1.FRETPIS, Currency::Parse(c.PIS1)) << c.PIS;
    EXPECT_EQ(r1.FRETCOFINS, Currency::Parse(c.COFINS1)) << c.PIS;
    EXPECT_EQ(r2.FRETPIS, Currency::Parse(c.PIS2)) << c.PIS;
    EXPECT_EQ(r2.FRETCOFINS, Currency::Parse(c.COFINS2)) << c.PIS;
    // Each withholding is posted once in total.
    EXPECT_EQ(m->GetRetencoesSomadas().FRETPIS, Currency::Parse(c.PIS));
  }
}

TEST_F(ItemOnline, InssNoteBefore202301ContributionNoteAfterOneNotePerEntry) {
  auto wCab = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  wCab->CommandText("select 7 as BDCODEMP, 15 as BDCHAVE, 0 as BDCODSITNF, cast(1000 as numeric(18,4)) as BDVALORNOTA, "
                    "date '2022-12-05' as BDDATAEMISSAO, date '2022-12-06' as BDDATAENTRADAENT, '123' as BDNUMDOCINI, "
                    "5 as BDCODTER from rdb$database");
  auto wDed = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  // The withheld total is 100 + 10 = 110 and the base 1000 - 200 - 300 = 500, so the percentage is
  // 110 / 500 = 22. These are the numbers looked for in the note.
  wDed->CommandText("select cast(100 as numeric(18,4)) as BDRETINSS, cast(10 as numeric(18,4)) as BDVLRAPOS15, "
                    "cast(200 as numeric(18,4)) as BDVLRMATERIAIS, cast(300 as numeric(18,4)) as BDVLRSUBEMPREITEIRAS "
                    "from rdb$database");
  // Runs what pLancRetInss has queued, in a transaction of its own as a save would. Until then the
  // tables are unchanged.
  auto wExecuta = [&](TLancamentoItemPadraoMGR* m) {
    TEscopoTransacao t(Con());
    m->GetContabilizacao()->ExecutaInsert_Adicional();
    t.Commit();
  };
  // An exit posted in 2022: the INSS note (value less materials and subcontracts) and its link.
  auto* s = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true);
  s->SetTOL_OKA_EMP_TPADRAOINSSMGR(TTOL_OKA_EMP_TPADRAOINSSMGR::CreateMgr(FDono.get(), "TOL_OKA_EMP_TSAIINSS", true));
  // The posting date chooses the rule and gives the note's reference, 202212. The header with its
  // 2022 dates serves all the cases below, so the change comes from this date alone.
  s->SetDataLan(EncodeDate(2022, 12, 10));
  // The second round has to find the note of the first through its link; otherwise the counts
  // below would be 2.
  for (int i = 0; i < 2; ++i) {
    s->pLancRetInss(wCab.get(), wDed.get());
    wExecuta(s);
  }
  EXPECT_EQ(Valor("select count(*) from HDWF_EMP_TNOTASFISCAIS where BDCODEMP = 7 and BDVALNF = 500 and "
                  "BDVALDESCNF = 110 and BDPERCRETENCAONF = 22 and BDREFNF = 202212 and BDNOTAFISCAL = '123'"),
            1);
  EXPECT_EQ(Valor("select count(*) from HDWF_EMP_TNOTASFISCAIS"), 1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TSAIINSS where BDCODEMP = 7 and BDCHAVEYK = 15"), 1);
  // From 202301 an exit makes no INSS note (and has no contribution note).
  s->SetDataLan(EncodeDate(2023, 1, 10));
  // The same exit, header and deductions, with just the posting date moved to January 2023:
  // nothing is queued.
  s->pLancRetInss(wCab.get(), wDed.get());
  EXPECT_TRUE(s->GetContabilizacao()->GetInsert_Adicional().empty());

  // An incoming entry from 202301: the contribution note; a second save keeps one.
  auto* e = Mgr();
  // The contribution link goes into another setter than the one used for the exit, and with its
  // own link table, so the two kinds of note don't mix.
  e->SetTOL_OKA_EMP_TPADRAOINSSCONTMGR(
      TTOL_OKA_EMP_TPADRAOINSSMGR::CreateMgr(FDono.get(), "TOL_OKA_EMP_TENTINSSCONT", true));
  e->SetDataLan(EncodeDate(2023, 1, 10));
  for (int i = 0; i < 2; ++i) {
    e->pLancRetInss(wCab.get(), wDed.get());
    wExecuta(e);
  }
  // The contribution note carries the withheld 110 as its value, not the base of 500 that the
  // other kind of note records.
  EXPECT_EQ(Valor("select count(*) from HDWF_EMP_TNFCONT where BDCODEMP = 7 and BDVALNF = 110 and BDCODTER = 5"), 1);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TENTINSSCONT where BDCODEMP = 7 and BDCHAVEYK = 15"), 1);
}

TEST_F(ItemOnline, InssNotesOfACancelledOrValuelessNoteAreNotWritten) {
  auto wDed = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  wDed->CommandText("select cast(100 as numeric(18,4)) as BDRETINSS from rdb$database");
  auto* e = Mgr();
  e->SetTOL_OKA_EMP_TPADRAOINSSCONTMGR(
      TTOL_OKA_EMP_TPADRAOINSSMGR::CreateMgr(FDono.get(), "TOL_OKA_EMP_TENTINSSCONT", true));
  // Each header fails on one point: the first has value 1000 but situation 2, the second is valid
  // but has value 0. The deduction of 100 is present in both, so it is not what prevents the note.
  for (const char* wCab : {"select 7 as BDCODEMP, 15 as BDCHAVE, 2 as BDCODSITNF, 1000 as BDVALORNOTA from rdb$database",
                           "select 7 as BDCODEMP, 15 as BDCHAVE, 0 as BDCODSITNF, 0 as BDVALORNOTA from rdb$database"}) {
    auto c = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
    c->CommandText(wCab);
    e->pLancRetInss(c.get(), wDed.get());
    // The accounting manager may not exist when nothing had to be queued, so it is tested for null
    // before its queue is read. Both outcomes count as nothing written.
    EXPECT_TRUE(!e->GetContabilizacao() || e->GetContabilizacao()->GetInsert_Adicional().empty()) << wCab;
  }
}

}  // namespace item_online_test
}  // namespace escrita
