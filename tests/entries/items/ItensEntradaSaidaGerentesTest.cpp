// The incoming and exit item managers: the Simples Nacional check of each item, the discount and
// withholdings carried by one item per entry, the posting-link removal statements, the staged-row
// update of an exits import, the typed consultation conditions and the individual/company test of
// a participant's document.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"
#include "platform/rtl/DateTime.h"

using namespace escrita;

namespace ItensEntradaSaidaGerentesTest_ {

using teste::Moeda;

// An exit item manager whose company has Simples Nacional bases for every nature.
class TItemSaidaSNParametrizado_Teste : public TLancamentoItemSaidaMGR {
  KVT_CLASS(TItemSaidaSNParametrizado_Teste, TLancamentoItemSaidaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemSaidaMGR)
  int FValidacoes = 0;
  // Counts the calls in place of the real validation, so a test can tell whether the item's check
  // got as far as its postings without setting up any accounts.
  void ValidaLancamentosOnline(bool) override { ++FValidacoes; }

protected:
  // Answers yes for any header and nature, which makes the Simples Nacional check apply without
  // inserting configuration rows.
  bool SimplesNacionalParametrizado(TDAOFactory*, int) override { return true; }
};

// FInstala refers to FRoteiro and must stay declared after it, so that it is destroyed first.
// FDono likewise goes before FBanco.
class ItensEntradaSaidaFixture : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  TInstalaRespondedor FInstala{FRoteiro};

  void SQL(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  bool ExisteTabela(const char* t) { return FBanco.Conexao().ExisteTabela(t); }

  // Works for both sides because the incoming and exit managers share these setters. Post leaves
  // the new item as the current record, and the checks that follow read that record.
  template <class T>
  void Item(T* I, int prChave, int prOrdem) {
    I->Append();
    I->SetCODEMP(1);
    I->SetCHAVE(prChave);
    I->SetORDEM(prOrdem);
    I->SetCODNAT(5102001);
    I->SetVLRCONTAB(Moeda("100"));
    I->SetBASEICMS(Moeda("100"));
    I->Post();
  }
  // Compares the whole text, so a message with another key or order doesn't count.
  static bool Tem(TInconsistencias_KVT& L, const std::string& m) {
    for (int i = 0; i < L.Count(); ++i)
      if (L.Items(i).FMensagem == m) return true;
    return false;
  }
};

}  // namespace ItensEntradaSaidaGerentesTest_

using namespace ItensEntradaSaidaGerentesTest_;

TEST_F(ItensEntradaSaidaFixture, DiscountAndWithholdingsGoWithTheFirstItemOfAnEntry) {
  // Incoming: again with the second item only when order 1 came first and its nature is not
  // accounted (the flag the nature's accounts leave); never with the third.
  SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
  // The rows with reference 202401 also serve entries dated 5 March 2024, the date the tests give
  // the managers.
  SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 1)");
  SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (1, 202401, 3, 4)");
  SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (5102001, '01')");
  // The formula names nature 5102001, the one Item() writes. Without this match the item would
  // have no accounts for its posting.
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
      "values (1, 1, 'NATVLAN(5102001)', 10, 20)");
  struct {
    const char* Contabiliza;
    // One value for each key and order pair in the loop below, three for entry 15 and then three
    // for entry 16.
    std::vector<bool> Esperado;
  } wCasos[] = {
      {"FALSE", {true, true, false, true, true, false}},
      {"TRUE", {true, false, false, true, false, false}},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Contabiliza);
    // The nature is updated before the manager of this case is created, so nothing loaded earlier
    // can hide the new value.
    SQL(std::string("update OKA_BASE_TNATOP set BDCONTABILIZA = '") + c.Contabiliza + "' where BDCODNAT = 5102001");
    auto* E = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true);
    E->SetDataLan(EncodeDate(2024, 3, 5));
    E->CarregaTipoIntImp(1, EncodeDate(2024, 3, 5));
    auto* wCFOP = new TEdit(FDono.get());
    wCFOP->SetText("5102001");
    E->SetEditCFOP(wCFOP);
    std::vector<bool> wEnt;
    // Each item is checked right after it is posted, as the result depends on the items checked
    // before it: a new key starts the sequence again.
    for (auto [k, o] : {std::pair{15, 1}, std::pair{15, 2}, std::pair{15, 3}, std::pair{16, 1}, std::pair{16, 5},
                        std::pair{16, 6}}) {
      Item(E, k, o);
      TInconsistencias_KVT L(nullptr);
      E->GetInconsistenciaRegistroDAO(&L);
      // The flag describes the last item checked, so it is collected before the next one replaces
      // it.
      wEnt.push_back(E->GetContabilizaDesconto_Ret());
    }
    EXPECT_EQ(wEnt, c.Esperado);
    EXPECT_EQ(E->GetContabilizaCFOP(), std::string(c.Contabiliza) == "TRUE");
  }
}

TEST_F(ItensEntradaSaidaFixture, TheCheckOfAnImportedIncomingItemOnlyValidatesItsPostings) {
  SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
  SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 1)");
  SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (1, 202401, 3, 4)");
  SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (5102001, '01')");
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
      "values (1, 1, 'NATVLAN(5102001)', 10, 20)");
  auto* E = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, true);
  E->SetDataLan(EncodeDate(2024, 3, 5));
  E->CarregaTipoIntImp(1, EncodeDate(2024, 3, 5));
  Item(E, 15, 1);
  TInconsistencias_KVT L(nullptr);
  E->GetInconsistenciaRegistroDAO(&L);
  // Nothing is staged by the check, and the manager is not left validating.
  EXPECT_EQ(E->GetQtdTransacoes(), 0);
  EXPECT_EQ(E->GetChaveContabilidade(), 0);
  EXPECT_FALSE(E->GetValidarLancamento());
  // Exit: only the first item of each exit.
  auto* S = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true);
  std::vector<bool> wSai;
  // A change of key is what makes an item the first: 15/2 follows 15/1 and gets false, 16/1 opens
  // a new exit and gets true again.
  for (auto [c, o] : {std::pair{15, 1}, std::pair{15, 2}, std::pair{16, 1}}) {
    Item(S, c, o);
    TInconsistencias_KVT L(nullptr);
    S->GetInconsistenciaRegistroDAO(&L);
    wSai.push_back(S->GetContabilizaDesconto_Ret());
  }
  EXPECT_EQ(wSai, (std::vector<bool>{true, false, true}));
}

TEST_F(ItensEntradaSaidaFixture, SimplesNacionalCheckOfAnExitItem) {
  const int wCancelada = 2;
  for (bool wLigadaServico : {false, true}) {
    SCOPED_TRACE(wLigadaServico);
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
    // The factory is called directly because TLancamentoItemSaidaMGR::CreateMgr is not given the
    // test class. H is passed as owner so that the item finds its exit header there.
    auto* I = TDAOFactory::CriaDAO<TItemSaidaSNParametrizado_Teste>(H, "dmYKEmpresaCadastro", "tbMovimentoSaidaItens",
                                                                     "OKA_EMP_TMOVSAIITENS", 0, tpIntegracao, "");
    I->CommandText("select first 0 * from OKA_EMP_TMOVSAIITENS");
    // Gives the item manager its Simples Nacional child. Without one the check shows a notice to
    // the programmer instead, as the next test does.
    TOKA_EMP_TMOVSAISNMGR::CreateMgr(I, true, true, false);
    auto* wLink = TTOL_OKA_EMP_TMOVSAI_SERMGR::CreateMgr(FDono.get(), true);
    if (wLigadaServico) {
      // The link is made by the exit key 15, the same key as the header and the item. The row has
      // to be there before Open loads it.
      SQL("insert into TOL_OKA_EMP_TMOVSAI_SER (BDCODEMP, BDCHAVESAI, BDCHAVESER) values (1, 15, 3)");
      wLink->Open();
      I->SetTOL_OKA_EMP_TMOVSAI_SERMGR(wLink);
    }
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(15);
    H->FN("BDCODSITNF").SetAsInteger(wCancelada);
    // The header is posted before the item exists, since the check reads the status of the note
    // from it.
    H->Post();
    Item(I, 15, 1);
    TInconsistencias_KVT L(nullptr);
    I->GetInconsistenciaRegistroDAO(&L);
    // The nature has no configuration: reported even on a cancelled note, unless the exit is
    // linked to a service entry; a flagged item is not posted.
    const bool wRelatado =
        Tem(L, "Item - chave 15, ordem 1: natureza de operação não está parametrizada com as bases do simples nacional!");
    EXPECT_EQ(wRelatado, !wLigadaServico);
    // Reporting and posting exclude each other: an unlinked item is reported, flagged and never
    // reaches ValidaLancamentosOnline, while a linked one isn't flagged and reaches it once.
    EXPECT_EQ(I->GetLancOnLineInconsistente(), !wLigadaServico);
    EXPECT_EQ(I->FValidacoes, wLigadaServico ? 1 : 0);
    SQL("delete from TOL_OKA_EMP_TMOVSAI_SER");
  }
}

TEST_F(ItensEntradaSaidaFixture, WithoutSimplesNacionalRowsTheNoticeNeverStopsTheRunAndPostingsAreValidated) {
  // No Simples Nacional child is created under this manager, and its owner is FDono instead of an
  // exit header.
  auto* I = TDAOFactory::CriaDAO<TItemSaidaSNParametrizado_Teste>(FDono.get(), "dmYKEmpresaCadastro",
                                                                   "tbMovimentoSaidaItens", "OKA_EMP_TMOVSAIITENS", 0,
                                                                   tpIntegracao, "");
  I->CommandText("select first 0 * from OKA_EMP_TMOVSAIITENS");
  Item(I, 15, 1);
  TInconsistencias_KVT L(nullptr);
  I->GetInconsistenciaRegistroDAO(&L);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Programador.: Faltou setar o agregado do simples nacional!");
  // The notice has just an OK button, so no answer needs to be queued for it.
  EXPECT_TRUE(FRoteiro.Dialogos()[0].SoOk());
  EXPECT_EQ(I->FValidacoes, 1);
  // Unattended: the same check runs to its end.
  TRespondedorDesassistido wDesassistido;
  // From here the unattended responder takes the place of the scripted one. It is declared before
  // its installer because it has to outlive it.
  TInstalaRespondedor wInstala(wDesassistido);
  Item(I, 16, 1);
  EXPECT_NO_THROW(I->GetInconsistenciaRegistroDAO(&L));
  // The second call raises the count from 1 to 2, so the notice didn't cut the check short before
  // the postings.
  EXPECT_EQ(I->FValidacoes, 2);
}

TEST_F(ItensEntradaSaidaFixture, PostingLinkRemovalOfEachSide) {
  auto* E = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, false);
  const auto e = E->GetSQLDeletaTolOnline(7, 1234);
  ASSERT_EQ(e.size(), 1u);
  // The statements of the two sides differ in table and key column, and also in the ending: the
  // exit one closes with a semicolon and the incoming one doesn't. Code that joins or runs them
  // has to allow for both.
  EXPECT_EQ(e.back(), "delete from TOL_OKA_EMP_TMOVENT where bdcodemp = 7 and bdchaveent = 1234");
  auto* S = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, false);
  EXPECT_EQ(S->GetSQLDeletaTolOnline(7, 1234).back(),
            "delete from TOL_OKA_EMP_TMOVSAI where bdcodemp = 7 and bdchavesai = 1234;");
  EXPECT_EQ(E->GetTipoLanc(), 1);
  EXPECT_EQ(S->GetTipoLanc(), 0);
  EXPECT_EQ(E->GetDescricaoClasseRecontabiliza(), "Lançamento de entrada");
  EXPECT_EQ(S->GetDescricaoClasseRecontabiliza(), "Lançamento de saída");
}

TEST_F(ItensEntradaSaidaFixture, AStagedExitItemTakesTheDigitsOfAnAutoIncrementLinkOnly) {
  auto* S = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true, true);
  S->SetSessaoImp(5);
  // Both rows share company, key, order and value, so the session alone decides which one is
  // updated.
  SQL("insert into TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODOBS) values (5, 1, 15, 1, 1)");
  SQL("insert into TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODOBS) values (6, 1, 15, 1, 1)");
  // The staged row is found by the key of the current record, so an item with key 15 and order 1
  // must be current before the update.
  Item(S, 15, 1);
  // The text "4-2" isn't an integer, and with ltInteger the staged 1 stays as it was. With
  // ltAutoInc the digits are kept and joined, giving 42.
  S->SetUpdateRegHugeFileForTpIntegracao("BDCODOBS", Variant(std::string("4-2")), ltInteger);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODOBS from TMP_OKA_EMP_TMOVSAIITENS_TEMP where BDSESSAO = 5").AsInt64(), 1);
  S->SetUpdateRegHugeFileForTpIntegracao("BDCODOBS", Variant(std::string("4-2")), ltAutoInc);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODOBS from TMP_OKA_EMP_TMOVSAIITENS_TEMP where BDSESSAO = 5").AsInt64(), 42);
  // The row of session 6 still holds 1, which shows that the update was limited to the session set
  // in the manager.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDCODOBS from TMP_OKA_EMP_TMOVSAIITENS_TEMP where BDSESSAO = 6").AsInt64(), 1);
}

TEST_F(ItensEntradaSaidaFixture, AnIndividualIsTheDocumentOfElevenDigitsWhateverThePunctuation) {
  struct {
    const char* Documento;
    // Only the digits are counted: "123.456.789-09" has 11 and is an individual,
    // "12.345.678/0001-99" has 14 and is not. Ten digits or an empty text also give false.
    bool PessoaFisica;
  } wCasos[] = {{"123.456.789-09", true}, {"12345678909", true}, {"12.345.678/0001-99", false},
                {"12345678000199", false}, {"", false}, {"1234567890", false}};
  for (const auto& c : wCasos)
    EXPECT_EQ(TLancamentoItemEntSaiMGR::DocumentoPessoaFisica(c.Documento), c.PessoaFisica) << c.Documento;
}

TEST_F(ItensEntradaSaidaFixture, ConsultationsTakeATypedConditionAndNoSqlText) {
  // The SP withheld-ST and E115 tables the joins read (kept with other per-entry tax data), made
  // here in the columns the consultation reads when this schema lacks them.
  for (const char* t : {"OKA_EMP_TMOVSAIIMPRETSP", "OKA_EMP_TMOVENTIMPRETSP"})
    if (!ExisteTabela(t))
      SQL(std::string("create table ") + t + " (BDCODEMP integer, BDCHAVE integer, BDORDEM integer, "
          "BDIMPSUBSTITUTO numeric(18,4), BDIMPSUBSTITUIDO numeric(18,4))");
  if (!ExisteTabela("TOL_OKA_EMP_TMOVENTE115"))
    SQL("create table TOL_OKA_EMP_TMOVENTE115 (BDCODEMP integer, BDCHAVE integer, BDORDEM integer, BDORDEME115 integer)");
  if (!ExisteTabela("OKA_EMP_TAJUICMSE115"))
    SQL("create table OKA_EMP_TAJUICMSE115 (BDCODEMP integer, BDORDEME115 integer, BDVLRINFADI numeric(18,4))");
  // Order 2 is inserted before order 1 so that finding order 1 on the first record shows the
  // consultation sorts its rows.
  SQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) values (1, 15, 2, 10)");
  SQL("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) values (1, 15, 1, 20)");
  SQL("insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) values (1, 15, 1, 30)");
  auto* S = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), false);
  // The condition has to use the alias MOV that the consultation gives to the items table.
  TTextoSQL w("MOV.BDCODEMP = ");
  w << 1 << " and MOV.BDCHAVE = " << 15;
  S->GetConsultaItensSaida(w);
  ASSERT_EQ(S->RecordCount(), 2);
  S->First();
  EXPECT_EQ(S->GetORDEM(), 1);
  // The overload taking company and key finds the same two rows as the condition written by hand.
  S->GetConsultaItensSaida(1, 15);
  EXPECT_EQ(S->RecordCount(), 2);
  auto* E = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), false);
  E->GetConsultaItensEntrada(1, 15);
  ASSERT_EQ(E->RecordCount(), 1);
  EXPECT_EQ(E->GetVLRCONTAB(), Moeda("30"));
  // A text that is not program-written SQL never reaches a condition: TTextoSQL takes literals
  // quoted.
  TTextoSQL q("MOV.BDOBSERVACAO = ");
  // The quote inside the text has to stay part of the value. If it ended the literal, "or 1=1"
  // would hold for the stored incoming item and the count below would be 1 instead of 0.
  q.Literal("x' or 1=1 --");
  E->GetConsultaItensEntrada(q);
  EXPECT_EQ(E->RecordCount(), 0);
}

namespace ItensEntradaSaidaGerentesTest_ {

// An incoming item manager that records the steps of its postings and each posting written.
class TItemEntradaPassos_Teste : public TLancamentoItemEntradaMGR {
  KVT_CLASS(TItemEntradaPassos_Teste, TLancamentoItemEntradaMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemEntradaMGR)
  std::vector<std::string> FPassos;
  // Adds one line to FPassos and then hands the call to the base class, returning its result, so
  // postings are still made as usual.
  bool ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor, TDateTime prData,
                    const std::string& prTabelaVinculo, TDAOFactory* prItem, int prTipoHistorico,
                    bool prPorSCP) override {
    const char* wLado = prDC == TDC::D ? "D" : prDC == TDC::C ? "C" : "T";
    // A step reads as side, value and formula, for example "T 100.00 NATVLAN(5102001)". Any side
    // other than D or C is written as T.
    FPassos.push_back(std::string(wLado) + " " + prValor.ToFixed(2, '.') + " " + prContas->wFormulaBusca);
    return TLancamentoItemEntradaMGR::ADDOnlineMov(prDC, prContas, prValor, prData, prTabelaVinculo, prItem,
                                                   prTipoHistorico, prPorSCP);
  }

protected:
  // These three steps only leave their name and don't call the base class. The list therefore
  // shows which steps ran and in what order, with no need for their data.
  void PassoMercadorias(TDAOFactory*) override { FPassos.push_back("mercadorias"); }
  void PassoFolha(TDAOFactory*) override { FPassos.push_back("folha"); }
  void LancaOcorrenciaGIASP(TDAOFactory*) override { FPassos.push_back("giasp"); }
};

}  // namespace ItensEntradaSaidaGerentesTest_

TEST_F(ItensEntradaSaidaFixture, ARefusedPeriodStillRunsThePayrollStepAndTheOccurrences) {
  using V = std::vector<std::string>;
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, false);
  auto* I = TDAOFactory::CriaDAO<TItemEntradaPassos_Teste>(H, "dmYKEmpresaCadastro", "tbMovimentoEntradaItens",
                                                          "OKA_EMP_TMOVENTITENS", 0, tpTable, "");
  H->Append();
  H->SetCODEMP(1);
  H->SetCHAVE(15);
  H->Post();
  Item(I, 15, 1);
  I->SetDataLan(EncodeDate(2024, 3, 5));
  // Company 1 is not registered: the accounting service refuses its postings.
  I->GetInsertsOnline(nullptr, true, false);
  // The goods step is missing because the period was refused, yet the other two don't depend on it
  // and still run.
  EXPECT_EQ(I->FPassos, (V{"folha", "giasp"}));
  I->FPassos.clear();
  I->SetValidarLancamento(true);
  I->GetInsertsOnline(nullptr, true, false);
  // While validating, the GIA-SP occurrences are skipped as well and the payroll step alone
  // remains.
  EXPECT_EQ(I->FPassos, (V{"folha"}));
  // Registered, with an on-line plan: every step, then the postings; a cancelled note gets none.
  SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
  SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 1)");
  SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (1, 202401, 3, 4)");
  SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (5102001, '01')");
  SQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
      "values (1, 1, 'NATVLAN(5102001)', 10, 20)");
  // The plan is loaded again once its rows exist; the calls above ran before they were inserted.
  I->CarregaTipoIntImp(1, EncodeDate(2024, 3, 5));
  // The earlier part left the manager validating, which would suppress the occurrences and hide
  // the full order of steps.
  I->SetValidarLancamento(false);
  I->FPassos.clear();
  I->GetInsertsOnline(nullptr, true, false);
  // The posting comes last, after the three steps, with the item's accounting value of 100.
  EXPECT_EQ(I->FPassos, (V{"mercadorias", "folha", "giasp", "T 100.00 NATVLAN(5102001)"}));
  H->Edit();
  H->FN("BDCODSITNF").SetAsInteger(2);
  H->Post();
  I->FPassos.clear();
  I->GetInsertsOnline(nullptr, true, false);
  // Status 2 takes away the posting alone: the steps run exactly as for a valid note.
  EXPECT_EQ(I->FPassos, (V{"mercadorias", "folha", "giasp"}));
}

TEST_F(ItensEntradaSaidaFixture, GiaSpOccurrencesComeFromTheRowsOfTheEffectiveDifferentialKindOfASaoPauloCompany) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, false);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
  H->Append();
  H->SetCODEMP(1);
  H->SetCHAVE(15);
  H->Post();
  Item(I, 15, 1);
  I->SetDataLan(EncodeDate(2024, 3, 5));
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr));
  // The manager keeps a plain pointer to a query that the test owns. The manager itself belongs to
  // FDono and outlives the test body, so the pointer is taken back at the end, before wEmpresa is
  // freed.
  I->SetDaoEmpresa(wEmpresa.get());
  struct {
    int CodUF;
    const char* Sigla;
    const char* DifAliqPor;
    // MG gives -1 even with kind 1, which shows that the state is tested too. For SP, kinds 1 and
    // 0 come back as they are and 3 has no occurrence, so it gives -1.
    int Esperado;
  } wCasos[] = {{11, "MG", "1", -1}, {26, "SP", "1", 1}, {26, "SP", "0", 0}, {26, "SP", "3", -1}};
  for (const auto& c : wCasos) {
    SQL(std::string("update TUF set BDDIFALIQPOR = ") + c.DifAliqPor + " where BDSIGLAUF = '" + c.Sigla + "'");
    // RDB$DATABASE is Firebird's one-row system table, so the select supplies exactly one company
    // row built from the constants of the case.
    wEmpresa->CommandText("select 1 as BDCODEMP, '" + std::string(c.Sigla) + "' as BDSIGLAUF, " +
                          std::to_string(c.CodUF) + " as BDCODUF from RDB$DATABASE");
    EXPECT_EQ(I->GetTipoOcorrenciaGIASP(nullptr), c.Esperado) << c.Sigla << " " << c.DifAliqPor;
  }
  // A cancelled note makes none.
  SQL("update TUF set BDDIFALIQPOR = 1 where BDSIGLAUF = 'SP'");
  H->Edit();
  H->FN("BDCODSITNF").SetAsInteger(3);
  H->Post();
  EXPECT_EQ(I->GetTipoOcorrenciaGIASP(nullptr), -1);
  I->SetDaoEmpresa(nullptr);
}

TEST_F(ItensEntradaSaidaFixture, AnticipationOfAnItemFromTheRowsOfTheCompanysKind) {
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true, false);
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr)), wAnt(TSQLMGR::CreateMgr(nullptr)),
      wPR(TSQLMGR::CreateMgr(nullptr));
  // The two sources hold different amounts for order 1, 2.5 here and 7 in wPR, so the result tells
  // which one was read.
  wAnt->CommandText("select 1 as BDORDEM, cast(2.5 as numeric(18,4)) as BDIMPRECOLHER from RDB$DATABASE union all "
                    "select 2, cast(4 as numeric(18,4)) from RDB$DATABASE");
  wPR->CommandText("select 1 as BDORDEM, cast(7 as numeric(18,4)) as BDVLRANT from RDB$DATABASE");
  I->SetOKA_EMP_TMOVENTANTIMPMGR(wAnt.get());
  I->SetAntecipacaoPR(wPR.get());
  I->SetDaoEmpresa(wEmpresa.get());
  wEmpresa->CommandText("select 1 as BDCODEMP, 1 as bdANTECIPICMS from RDB$DATABASE");
  EXPECT_EQ(I->GetValorAntecipacao(nullptr, 1, false), Moeda("2.5"));
  // Order 0 stands for all items and adds them up: 2.5 + 4 = 6.5.
  EXPECT_EQ(I->GetValorAntecipacao(nullptr, 0, false), Moeda("6.5"));  // every item
  EXPECT_TRUE(I->GetPodeContabilizarAntecipacao(nullptr));
  // With bdANTECIPICMS at 0 the amounts come from wPR, although the other query is still attached.
  wEmpresa->CommandText("select 1 as BDCODEMP, 0 as bdANTECIPICMS from RDB$DATABASE");
  EXPECT_EQ(I->GetValorAntecipacao(nullptr, 1, false), Moeda("7"));
  // wPR has no row for order 2, and a missing row counts as zero. The 4 that the other query holds
  // for that order isn't used as a substitute.
  EXPECT_EQ(I->GetValorAntecipacao(nullptr, 2, false), Currency());
  I->SetAntecipacaoPR(nullptr);
  // For this company the remaining query doesn't help: without its own source there is nothing to
  // post.
  EXPECT_FALSE(I->GetPodeContabilizarAntecipacao(nullptr));
  // The remaining pointers are cleared because the queries are freed when the test body ends,
  // while the manager lives on until FDono is destroyed.
  I->SetDaoEmpresa(nullptr);
  I->SetOKA_EMP_TMOVENTANTIMPMGR(nullptr);
}
