// Real-estate operations (F200): the posting base (kinds of posting, import staging, SCP check,
// link texts, formulas), the operation's rules (colliding contracts, duplicates, instalments, the
// columns an update keeps), its accounting on a save (acquirers, cancellation values, provision
// kept) and its children (acquirers, process references, refunds).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVADQUIRENTE.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVRATOPEIMOBI.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace operacoes_imobiliarias_test {

// These tests drive the operation manager against a test database that the fixture seeds with two
// companies, one development and unit in each, three participants and a small account
// configuration. A typed operation goes from Operacao through Post, which also does its
// accounting. Lancamentos then reads the postings back through the link table, and Livros checks
// the books as a whole. A manager made for import keeps its postings, links and account updates in
// staged data sets read through GetDAOOnlineImob. Acquirers, cost centres and apportionment lines
// must be in place before the operation's Post, because the accounting takes them up at that
// moment.
class OperacoesImob : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Owner given to the managers and to the re-accounting processes, so the tests hold plain
  // pointers and delete nothing. It is declared after FBanco and is therefore destroyed before the
  // database.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  // Keeps FRespostas in use as the dialog responder for the whole test, so it must be declared
  // after it. The dialogs shown can then be counted, as the contract period test does.
  TInstalaRespondedor FInstala{FRespostas};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& prSQL) { Con().ExecSQL(prSQL); }
  // Reads one value as an integer. An amount whose cents matter has to be scaled inside the query,
  // as the acquirers' test does with BDVALOR * 100.
  int64_t Valor(const std::string& prSQL) { return Con().ValorSQL(prSQL).AsInt64Def(); }
  // Adds one configuration to plan 8, the plan both companies' parameters name. The provision pair
  // and the payment pair are separate, and a pair left at 0 means that the configuration has no
  // such accounts.
  void Conta(int prChave, const std::string& prFormula, int prDeb, int prCred, int prDebPg = 0, int prCredPg = 0) {
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDCONTADEBPGTO, BDCONTACREDPGTO) values (" +
         std::to_string(prChave) + ", 8, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
         std::to_string(prCred) + ", " + std::to_string(prDebPg) + ", " + std::to_string(prCredPg) + ")");
  }
  // Both companies get the same development and unit codes, so a query that forgot the company
  // would find the wrong row and fail a test. The single parameter row of 202401 also serves the
  // operations dated March and June 2024.
  void SetUp() override {
    for (int e : {1, 2}) {
      Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + std::to_string(e) + ", 'Incorporadora')");
      Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" +
           std::to_string(e) + ", 202401, 8)");
      Exec("insert into OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE) values (" +
           std::to_string(e) + ", 3, 'Residencial Sol')");
      Exec("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDDESCRICAO) "
           "values (" + std::to_string(e) + ", 3, 7, 'Apto 101')");
    }
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Comprador Um', '111')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Comprador Dois', '222')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (47, 'Comprador Tres', '333')");
    // Registry code 90 and operation type 2 differ on purpose: Operacao stores type 2, the
    // consultation shows this row's description for it, and GetTipoOperImob(90) must give 2.
    Exec("insert into OKA_BASE_TTABTIPOOPF200 (BDCODTIPOOPER, BDDESCRICAO, BDTIPOOPERIMOB, BDTIPOOPEREXP) "
         "values (90, 'Venda a prazo 2', 2, '02')");
    // Each value has accounts of its own, so a posting's accounts tell what it is: 101/201 is the
    // provision, 111/211 the value received and 112/212 the value returned. The last two fill only
    // the payment pair.
    Conta(1, "OPEIMOB(2)", 101, 201);
    Conta(2, "VLRRECCONTR(2)", 0, 0, 111, 211);
    Conta(3, "VLRDEVCONTR(2)", 0, 0, 112, 212);
  }

  // Each call gives a new, opened manager with its own settings and staged rows. With prIntegracao
  // the manager works as an import does: Post alone stages no posting, which comes from
  // GetInconsistenciaRegistroDAO or from a direct ADDOnlineMov.
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* Mgr(bool prIntegracao = false) {
    auto* m = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(FDono.get(), true, prIntegracao);
    m->Open();
    return m;
  }
  // Leaves the new row unposted, so a test can still change or add fields before calling Post. The
  // contract number follows the key (10 gives "C-10"). An empty prDistrato leaves the cancellation
  // date unset, and a prCodTer of 0 leaves out the participant.
  void Operacao(TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* m, int prEmp, int prChave, const char* prValor,
                TDateTime prDistrato = TDateTime(), int prCodTer = 45) {
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(prChave);
    m->SetCODEMPREENDIMENTO(3);
    m->SetCODIGOUNIIMOB(7);
    if (prCodTer > 0) m->SetCODTER(prCodTer);
    m->SetTIPOOPERIMOB(2);
    m->SetNRCONTRATO("C-" + std::to_string(prChave));
    m->SetDATACONTRATO(EncodeDate(2024, 3, 10));
    if (prDistrato.Value > 0) m->SetDATADISTRATO(prDistrato);
    m->SetVLRINCIALVENDA(Currency::Parse(prValor));
  }
  // Stores the acquirer at once, even though its operation does not exist yet: the operation's
  // Post divides the provision by the rows it finds. The percentage is passed as text so that four
  // places such as 33.3333 arrive exactly.
  void Adquirente(int prEmp, int prChave, int prOrdem, int prTer, const char* prPerc) {
    auto* a = TOKA_EMP_TMOVADQUIRENTEMGR::CreateMgr(FDono.get(), true, false);
    a->Open();
    a->Append();
    a->SetCODEMP(prEmp);
    a->SetCHAVE(prChave);
    a->SetORDEM(prOrdem);
    a->SetCODTER(prTer);
    a->SetPERCENTUAL(Currency::Parse(prPerc));
    a->Post();
  }
  // "debit|credit|value|participant" of the postings of operation prChave of company prEmp.
  std::vector<std::string> Lancamentos(int prEmp, int prChave, int prCasas = 2) {
    std::vector<std::string> w;
    // The link row belongs to the operation's company, while the posting may lie in other books.
    // BDCODEMPNAB names those books, and null or 0 there means the operation's own company.
    // Ordering by posting key makes the expected lists depend on the order in which the postings
    // were created.
    for (const auto& r : Con().ConsultaSQL(
             "select coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), l.BDVALOR, coalesce(l.BDCODTERCEIROD, 0) "
             "from QNAB_EMPRESAS_TLAN l join TOL_OKA_EMP_TMOVOPIMOB_F200 t on (t.BDCHAVE = l.BDCHAVE and "
             "l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP)) where t.BDCODEMP = " +
             std::to_string(prEmp) + " and t.BDCHAVELAN = " + std::to_string(prChave) + " order by l.BDCHAVE"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(prCasas) + "|" +
                  r[3].AsString());
    return w;
  }
  // Used after the saves to check three things: postings, links and account updates agree, the
  // links have their owners, and no document rows are orphaned. A save that ought to write nothing
  // is checked the same way.
  void Livros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  }
};

// ---- posting base -------------------------------------------------------------------------------

TEST_F(OperacoesImob, FormulasAndClassificationsOfTheRealEstateKinds) {
  struct Caso {
    TTipoOnlineNat Tipo;
    int TipoOper;
    const char* Formula;
    const char* Classif;
  };
  // The operation type is not padded to a fixed width in the classification: seven zeros always
  // precede the number, so type 1 gives T00000001 and type 12 gives the longer T000000012. The
  // last group changes with the kind of posting. The PIS kind succeeds with a formula but an empty
  // classification.
  for (const Caso& c : {Caso{ttoLan, 12, "OPEIMOB(12)", "03.001.000000005.T000000012.A00000222"},
                        Caso{ttoLan, 1, "OPEIMOB(1)", "03.001.000000005.T00000001.A00000222"},
                        Caso{ttoPIS, 3, "PISIMOB(3)", ""},
                        Caso{ttoVlrRecContr, 2, "VLRRECCONTR(2)", "03.001.000000005.T00000002.A00000280"},
                        Caso{ttoOpeImobAcrescimo, 4, "OPEIMOBACRES(4)", "03.001.000000005.T00000004.A00000285"}}) {
    std::string f, k;
    EXPECT_TRUE(TLancamentoEmpreendimentosImobDBMGR::GetFormulaContaImob(c.Tipo, c.TipoOper, f, k));
    EXPECT_EQ(f, c.Formula);
    EXPECT_EQ(k, c.Classif);
  }
  std::string f, k;
  // A kind outside real estate is refused through the return value.
  EXPECT_FALSE(TLancamentoEmpreendimentosImobDBMGR::GetFormulaContaImob(ttoICMS, 1, f, k));
  std::vector<std::string> wLista;
  // The function appends to the list it is given, so both calls share one. Type 3 adds a prefix
  // down to the operation type, while 7 adds only the general prefix.
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetArrayLanOnline(3, wLista);
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetArrayLanOnline(7, wLista);
  EXPECT_EQ(wLista, (std::vector<std::string>{"03.001.000000005.T00000003", "03.001.000000005"}));
}

TEST_F(OperacoesImob, AFlaggedDevelopmentIsNotAccountedAMissingOneIs) {
  // Development 4 exists only in company 1, so asking for it in company 2 shows that the company
  // is part of the key. The seeded development 3 leaves the flag unset, which counts as accounted.
  Exec("insert into OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNAOCONTABOPIMOB) values (1, 4, 'TRUE')");
  auto* m = Mgr();
  EXPECT_TRUE(m->GetNaoContabilizar(1, 4));
  EXPECT_FALSE(m->GetNaoContabilizar(1, 3));
  EXPECT_FALSE(m->GetNaoContabilizar(1, 99));
  EXPECT_FALSE(m->GetNaoContabilizar(2, 4));
}

TEST_F(OperacoesImob, LinkTextsOfOperationsAndPayments) {
  // The text is built from the current row's fields, so an appended row that was never posted is
  // enough. A payment adds its instalment order as a third part.
  auto* m = Mgr();
  m->Append();
  m->SetCODEMP(5);
  m->SetCHAVE(1234);
  EXPECT_EQ(m->GetTextoVinculo(), "5.1234");
  auto* p = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(FDono.get(), true);
  p->Open();
  p->Append();
  p->SetCODEMP(5);
  p->SetCHAVE(1234);
  p->SetORDEMPGTO(3);
  EXPECT_EQ(p->GetTextoVinculo(), "5.1234.3");
}

TEST_F(OperacoesImob, EachKindPostsItsSidesAndTheConfigurationKeepsItsAccounts) {
  // An import manager is used so that the postings of the direct ADDOnlineMov calls collect in the
  // staged set, where the last row is the one just added.
  auto* m = Mgr(true);
  Operacao(m, 1, 10, "1000.00");
  m->Post();
  TConf_Online_Lista c;
  c.wChave = 1;
  c.wDebitoProv = 101;
  c.wCreditoProv = 201;
  c.wDebitoPgto = 111;
  c.wCreditoPgto = 211;
  c.wContaPartD = 1;
  struct Caso {
    TDC Tipo;
    int Deb, Cred, TerD;
  };
  // One-sided kinds leave the other account at 0, and the _PAG kinds take the payment pair. The
  // participant 45 appears only where the provision's debit side is posted, although wContaPartD
  // is set for all cases. C_pag_InverteConta puts the payment debit account 111 on the credit
  // side.
  for (const Caso& k : {Caso{TDC::D, 101, 0, 45}, Caso{TDC::C, 0, 201, 0}, Caso{TDC::T, 101, 201, 45},
                        Caso{TDC::D_PAG, 111, 0, 0}, Caso{TDC::C_PAG, 0, 211, 0}, Caso{TDC::T_PAG, 111, 211, 0},
                        Caso{TDC::C_pag_InverteConta, 0, 111, 0}}) {
    m->ADDOnlineMov(k.Tipo, c, Currency(50), EncodeDate(2024, 3, 10), false, false);
    TDAOFactory* l = m->GetDAOOnlineImob(cOnlineImobLancamentos);
    l->Last();
    EXPECT_EQ(l->CampoInteiro("BDDEBITO"), k.Deb) << static_cast<int>(k.Tipo);
    EXPECT_EQ(l->CampoInteiro("BDCREDITO"), k.Cred) << static_cast<int>(k.Tipo);
    EXPECT_EQ(l->CampoInteiro("BDCODTERCEIROD"), k.TerD) << static_cast<int>(k.Tipo);
    // After each call GetChaveContab holds the key of the posting just written, which is how links
    // and other rows can refer to it.
    EXPECT_EQ(l->CampoInteiro("BDCHAVE"), m->GetChaveContab());
  }
  // The inverting kind ran last, so an exchange of accounts made inside the configuration itself
  // would show here. The same configuration serves several postings and must come out unchanged.
  EXPECT_EQ(c.wDebitoProv, 101);
  EXPECT_EQ(c.wCreditoProv, 201);
  EXPECT_EQ(c.wCreditoPgto, 211);
  // A value of 0 and a validation pass write nothing.
  const int wAntes = m->GetDAOOnlineImob(cOnlineImobLancamentos)->RecordCount();
  m->ADDOnlineMov(TDC::T, c, Currency(), EncodeDate(2024, 3, 10), false, false);
  m->SetValidarOnline(true);
  m->ADDOnlineMov(TDC::T, c, Currency(50), EncodeDate(2024, 3, 10), false, false);
  // Neither the zero value nor the call made while validating may add a row, so the count taken
  // before both still holds.
  EXPECT_EQ(m->GetDAOOnlineImob(cOnlineImobLancamentos)->RecordCount(), wAntes);
}

TEST_F(OperacoesImob, AnImportStagesPostingsLinksUpdatesAndIncorporationRowsOneTransactionPerOperation) {
  auto* m = Mgr(true);
  TConf_Online_Lista c;
  c.wChave = 1;
  c.wPlanoOnline = 8;
  c.wDebitoProv = 101;
  c.wCreditoProv = 201;
  c.wDebitoPgto = 111;
  c.wCreditoPgto = 211;
  c.wContaEmpreendimentoC = 1;
  c.wClassifBusca = "03.001.000000005.T00000002.A00000222";
  // Together with the development and unit set below, this makes ADDOnlineMov write incorporation
  // rows. The configuration marks only the credit account as a development account.
  m->SetIncorporadora(true);
  Operacao(m, 1, 10, "1000.00");
  m->Post();
  m->SetEmpreendimentoUnidade(3, 7);
  m->ADDOnlineMov(TDC::T, c, Currency(100), EncodeDate(2024, 3, 10), true, false);
  m->ADDOnlineMov(TDC::T_PAG, c, Currency(40), EncodeDate(2024, 3, 10), true, false);
  Operacao(m, 1, 11, "500.00");
  m->Post();
  // Unit 0 leaves the third posting with a development but no unit, so it must get no
  // incorporation row.
  m->SetEmpreendimentoUnidade(3, 0);
  m->ADDOnlineMov(TDC::T, c, Currency(60), EncodeDate(2024, 3, 10), true, false);

  TDAOFactory* l = m->GetDAOOnlineImob(cOnlineImobLancamentos);
  std::vector<int> wTransacoes, wChaves;
  for (l->First(); !l->Eof(); l->Next()) {
    wTransacoes.push_back(l->CampoInteiro("BDTRANSACAO"));
    wChaves.push_back(l->CampoInteiro("BDCHAVE"));
    EXPECT_EQ(l->CampoTexto("BDTRANFECHADA"), "FALSE");
    EXPECT_EQ(l->CampoInteiro("BDTIPOLAN"), 100);
  }
  // The first two postings belong to operation 10 and share a transaction. The third belongs to
  // operation 11 and must open another, since a transaction covers one operation.
  ASSERT_EQ(wTransacoes.size(), 3u);
  EXPECT_EQ(wTransacoes[0], wTransacoes[1]);
  EXPECT_NE(wTransacoes[1], wTransacoes[2]);
  TDAOFactory* v = m->GetDAOOnlineImob(cOnlineImobVinculos);
  std::vector<std::string> wVinculos;
  // The size of wVinculos before the push is the index of the current link, so the leading 1 means
  // that this link carries the key of the posting at the same position. The rest is company,
  // operation and books, where the company's own books are named as 1 and not left at 0.
  for (v->First(); !v->Eof(); v->Next())
    wVinculos.push_back(std::to_string(v->CampoInteiro("BDCHAVE") == wChaves[wVinculos.size()]) + "|" +
                        v->FN("BDCODEMP").AsString() + "|" + v->FN("BDCHAVELAN").AsString() + "|" +
                        v->FN("BDCODEMPNAB").AsString());
  EXPECT_EQ(wVinculos, (std::vector<std::string>{"1|1|10|1", "1|1|10|1", "1|1|11|1"}));
  TDAOFactory* u = m->GetDAOOnlineImob(cOnlineImobUpdateConta);
  std::vector<std::string> wTipos;
  for (u->First(); !u->Eof(); u->Next())
    wTipos.push_back(u->FN("BDTIPOLAN").AsString() + "|" + u->FN("BDCLASSIFBUSCA").AsString());
  // BDTIPOLAN means something else here than in the postings, which all carry 100: the account
  // update has 0 for a provision posting and 1 for a payment posting.
  EXPECT_EQ(wTipos, (std::vector<std::string>{"0|03.001.000000005.T00000002.A00000222",
                                              "1|03.001.000000005.T00000002.A00000222",
                                              "0|03.001.000000005.T00000002.A00000222"}));
  // Only the credit side is a development account, and only a posting with both development and
  // unit gets its incorporation row.
  TDAOFactory* i = m->GetDAOOnlineImob(cOnlineImobIncorporacao);
  ASSERT_EQ(i->RecordCount(), 2);
  for (i->First(); !i->Eof(); i->Next()) {
    EXPECT_EQ(i->CampoInteiro("BDDEBCRE"), 1);
    EXPECT_EQ(i->CampoInteiro("BDCODIGOUNIIMOB"), 7);
  }
}

TEST_F(OperacoesImob, AnSCPCompanyWithoutTheDevelopmentGetsTheWarningAndThePostingNoDevelopment) {
  // Company 9 is tied to company 1 as its SCP number 4 but has no development 3, the one condition
  // this test needs.
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (9, 'SCP')");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (1, 4, 202401, 9)");
  auto* m = Mgr();
  TInconsistencias_KVT wLista(nullptr);
  m->SetInconsistencia(&wLista);
  m->SetIncorporadora(true);
  Operacao(m, 1, 10, "1000.00");
  // The SCP is set while the row is still being inserted. GetCodEmpSCP resolves number 4 and
  // reference 202401 to company 9 from these unsaved fields.
  m->SetCODSCP(4);
  m->SetREFSOC(202401);
  TConf_Online_Lista c;
  c.wDebitoProv = 101;
  c.wCreditoProv = 201;
  c.wContaEmpreendimentoD = 1;
  m->SetEmpreendimentoUnidade(3, 7);
  EXPECT_EQ(m->GetCodEmpSCP(), 9);
  m->ADDOnlineMov(TDC::T, c, Currency(100), EncodeDate(2024, 3, 10), true, false);
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem, "Empreendimento não cadastrado na empresa SCP!");
  // The missing development only warns: the debit side's development is cleared to 0 and the
  // posting still gets its key.
  EXPECT_EQ(m->GetEmpreendimentoD(), 0);
  EXPECT_GT(m->GetChaveContab(), 0);
  // The row is given up without a Post, so the accounting that a save would do never runs.
  m->Cancel();
}

// ---- rules of the operation ---------------------------------------------------------------------

TEST_F(OperacoesImob, ContractPeriodsOfOneUnitCollideByTheirDates) {
  // Takes the day first and then the month, so d(10, 5) is 10 May 2024.
  const auto d = [](int prDia, int prMes) { return EncodeDate(2024, prMes, prDia); };
  struct Caso {
    TDateTime Contrato, Distrato, ExContrato, ExDistrato;
    bool Colide;
  };
  // An empty cancellation date means a contract that stays open. The shared day is treated in two
  // ways: an open contract starting on the stored cancellation day collides, but one with its own
  // cancellation, from 1 February to 1 March, does not collide with a stored period ending on 1
  // February. If the stored period ends on 5 February, they overlap and collide.
  for (const Caso& c : {Caso{d(10, 5), {}, d(1, 1), d(10, 5), true},   // starts on the cancellation day
                        Caso{d(11, 5), {}, d(1, 1), d(10, 5), false},  // after the cancellation
                        Caso{d(11, 5), {}, d(1, 1), {}, true},         // the stored contract stands
                        Caso{d(1, 1), {}, d(1, 3), d(1, 4), true},     // before a stored contract
                        Caso{d(1, 2), d(1, 3), d(2, 3), {}, false},    // stored after the cancellation
                        Caso{d(1, 2), d(1, 3), d(1, 1), {}, true},
                        Caso{d(1, 2), d(1, 3), d(1, 1), d(1, 2), false},
                        Caso{d(1, 2), d(1, 3), d(1, 1), d(5, 2), true}}) {
    EXPECT_EQ(TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::ColidePeriodo(c.Contrato, c.Distrato, {c.ExContrato, c.ExDistrato}),
              c.Colide)
        << DateToStr(c.Contrato) << " " << DateToStr(c.ExContrato);
  }
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00", EncodeDate(2024, 5, 10));
  // Replaces the contract date given by Operacao, so the stored period runs from 1 January to 10
  // May. The calls below try its last day and the day after.
  m->SetDATACONTRATO(EncodeDate(2024, 1, 1));
  m->Post();
  EXPECT_TRUE(m->ValidaLancamento(1, 11, 3, 7, EncodeDate(2024, 5, 10), TDateTime()));
  EXPECT_FALSE(m->ValidaLancamento(1, 11, 3, 7, EncodeDate(2024, 5, 11), TDateTime()));
  // The operation itself and another company's unit are not compared.
  EXPECT_FALSE(m->ValidaLancamento(1, 10, 3, 7, EncodeDate(2024, 5, 10), TDateTime()));
  EXPECT_FALSE(m->ValidaLancamento(2, 11, 3, 7, EncodeDate(2024, 5, 10), TDateTime()));
  // Only the colliding call shows a dialog. The three that return false must stay silent, so one
  // dialog remains from four calls.
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  Livros();
}

TEST_F(OperacoesImob, AStoredOperationIsADuplicateOnlyForTheSameContractNumber) {
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00");
  m->SetNRCONTRATO("123");
  m->Post();
  const TDateTime wData = EncodeDate(2024, 3, 10);
  // The number is compared as a whole, so "12" does not match the stored "123". Surrounding spaces
  // are ignored, as the next call shows.
  EXPECT_EQ(m->GetChaveDuplicada(1, 3, 7, wData, "12", 45), 0);
  EXPECT_EQ(m->GetChaveDuplicada(1, 3, 7, wData, " 123 ", 45), 10);
  EXPECT_EQ(m->GetChaveDuplicada(1, 3, 7, wData, "123", 46), 0);
  // A missing participant is not a wildcard: 0 does not find an operation stored with participant
  // 45.
  EXPECT_EQ(m->GetChaveDuplicada(1, 3, 7, wData, "123", 0), 0);
  EXPECT_EQ(m->GetChaveDuplicada(2, 3, 7, wData, "123", 45), 0);
  // Stored without a participant, this operation is found by a search with participant 0. The
  // search also ignores case, since "abc" is stored and "ABC" is asked for.
  Operacao(m, 1, 11, "1000.00", TDateTime(), 0);
  m->SetNRCONTRATO("abc");
  m->Post();
  EXPECT_EQ(m->GetChaveDuplicada(1, 3, 7, wData, "ABC", 0), 11);
  Livros();
}

TEST_F(OperacoesImob, TheReviewChecksOfAStagedOperation) {
  auto* wGravado = Mgr();
  Operacao(wGravado, 1, 10, "1000.00");
  wGravado->Post();
  Livros();
  auto* m = Mgr(true);
  // A file import lists the duplicate; a SPED import keeps the stored operation silently.
  for (int wTipo : {140, 104}) {
    TInconsistencias_KVT wLista(nullptr);
    m->SetCODTIPOIMPORTACAOLAY(wTipo);
    // The keys 1040 and 1004 are new, so only the contract number set on the next line makes the
    // row a duplicate of operation 10.
    Operacao(m, 1, 900 + wTipo, "1000.00");
    m->SetNRCONTRATO("C-10");
    m->Post();
    m->GetInconsistenciaRegistroDAO(&wLista);
    // Both import types mark the row as inconsistent, and they differ only in whether the user is
    // told. The flag, and not an empty list, decides whether the row may be posted.
    EXPECT_TRUE(m->GetLancInconsistente());
    if (wTipo == 140) {
      ASSERT_EQ(wLista.Count(), 1);
      EXPECT_NE(wLista.Items(0).FMensagem.find(": Lançamento já existente, chave 10!"), std::string::npos);
      // A search backwards from position 0 can match only at the start, so this checks that the
      // message opens with the operation's identification.
      EXPECT_EQ(wLista.Items(0).FMensagem.rfind("Lançamento de operação imobiliária número do contrato \"C-10\"", 0), 0u);
    } else {
      EXPECT_EQ(wLista.Count(), 0);
    }
  }
  EXPECT_EQ(m->GetDAOOnlineImob(cOnlineImobLancamentos)->RecordCount(), 0);
  // Without participant, development and unit: one item each, and no posting.
  TInconsistencias_KVT wLista(nullptr);
  // Filled by hand because Operacao always sets the development and unit that must be missing
  // here.
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(950);
  m->SetNRCONTRATO("X");
  m->SetDATACONTRATO(EncodeDate(2024, 3, 10));
  m->Post();
  m->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(wLista.Count(), 3);
  // A consistent row is posted in the session.
  TInconsistencias_KVT wOk(nullptr);
  Operacao(m, 1, 951, "1000.00");
  m->Post();
  m->GetInconsistenciaRegistroDAO(&wOk);
  EXPECT_FALSE(m->GetLancInconsistente());
  // The count is for the whole session, so 1 also proves that neither the duplicates nor the
  // incomplete row left a posting behind.
  EXPECT_EQ(m->GetDAOOnlineImob(cOnlineImobLancamentos)->RecordCount(), 1);
}

TEST_F(OperacoesImob, InstalmentsAreGeneratedInOrderWithTheirValue) {
  auto* m = Mgr();
  m->SetCodigoEmp(1);
  m->SetChavelan(10);
  m->SetQTDParcelas(3);
  // This is the value of each instalment and not a total to divide: three instalments of 1000 are
  // expected.
  m->SetVlrParcelas(Currency(1000));
  m->GerarParcelas();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOPIMOBI_F200_PGTO where BDCODEMP = 1 and BDCHAVE = 10 and "
                  "BDVLRORIGPARCELA = 1000"),
            3);
  EXPECT_EQ(Con().ValorSQL("select list(BDORDEMPGTO) from (select BDORDEMPGTO from OKA_EMP_TMOVOPIMOBI_F200_PGTO "
                           "order by BDORDEMPGTO)")
                .AsStringDef(),
            "1,2,3");
  // A quantity of 0 generates nothing, and it does not remove the instalments already stored.
  m->SetQTDParcelas(0);
  m->GerarParcelas();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOPIMOBI_F200_PGTO"), 3);
}

TEST_F(OperacoesImob, AnUpdateWithoutCancellationDateKeepsTheStoredOne) {
  // Written directly with SQL so that the row starts with a cancellation date, a user and a
  // contract number, all three cleared below.
  Exec("insert into OKA_EMP_TMOVOPIMOBILIARIA_F200 (BDCODEMP, BDCHAVE, BDNRCONTRATO, BDDATADISTRATO, BDCODUSU) "
       "values (1, 10, 'A', '2024-05-10', 3)");
  auto* m = Mgr();
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  m->Edit();
  m->FN("BDDATADISTRATO").Clear();
  m->FN("BDCODUSU").Clear();
  m->FN("BDNRCONTRATO").Clear();
  m->SetDATACONTRATO(EncodeDate(2024, 1, 2));
  m->Post();
  EXPECT_EQ(Con().ValorSQL("select BDDATADISTRATO from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDCHAVE = 10").AsDateTime(),
            EncodeDate(2024, 5, 10));
  EXPECT_EQ(Valor("select BDCODUSU from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDCHAVE = 10"), 3);
  // The counterpart to the two kept columns: a cleared contract number really is stored as null,
  // so keeping the old value is special to the cancellation date and the user.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDCHAVE = 10 and BDNRCONTRATO is null"), 1);
}


TEST_F(OperacoesImob, TheConsultationNamesParticipantDevelopmentUnitAndTypeOfTheCompanysOperations) {
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00");
  m->Post();
  // Uses the same key 10 in company 2 with another participant. A consultation that filtered or
  // joined without the company would return a second row or the wrong name.
  Operacao(m, 2, 10, "1000.00", TDateTime(), 46);
  m->Post();
  auto* c = TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(FDono.get(), false);
  c->GetConsulta(1);
  ASSERT_EQ(c->RecordCount(), 1);
  c->First();
  EXPECT_EQ(c->CampoTexto("BDNOME"), "Comprador Um");
  EXPECT_EQ(c->CampoTexto("BDNOMEEMPRE"), "Residencial Sol");
  EXPECT_EQ(c->CampoTexto("BDDESCUN"), "Apto 101");
  EXPECT_EQ(c->CampoTexto("BDDESCRICAO"), "Venda a prazo 2");
  EXPECT_EQ(c->GetVLRINCIALVENDA(), Currency(1000));
}

// ---- accounting on a save -----------------------------------------------------------------------

TEST_F(OperacoesImob, OneAcquirerPostsTheWholeProvisionAndAResaveReplacesIt) {
  // A single acquirer with 100 percent must give the same posting as an operation without
  // acquirers. The participant stays 0 because the seeded configuration does not ask for one on
  // the debit side.
  Adquirente(1, 10, 1, 45, "100");
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00");
  m->Post();
  EXPECT_EQ(Lancamentos(1, 10), (std::vector<std::string>{"101|201|1000,00|0"}));
  Livros();
  // Saved again with another value: one set of postings, of the new value.
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  m->Edit();
  m->SetVLRINCIALVENDA(Currency(1200));
  m->Post();
  EXPECT_EQ(Lancamentos(1, 10), (std::vector<std::string>{"101|201|1200,00|0"}));
  // Counts the whole table and not only linked postings, so a first posting left behind without
  // its link would be noticed.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 1);
  Livros();
}

TEST_F(OperacoesImob, TheProvisionIsSplitAmongTheAcquirersAndAddsUpToTheSale) {
  // Makes the debit side carry the participant, so the expected lines show which acquirer each
  // share belongs to.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTAPARTD = 1 where BDCHAVE = 1");
  struct Caso {
    int Chave;
    std::vector<std::pair<int, const char*>> Adquirentes;
    std::vector<std::string> Esperado;
  };
  // In the second case 33.3333 percent of 1000 is 333.333. Two such shares make 666.666, so the
  // last acquirer gets 333.334 and the sum is exact.
  for (const Caso& c :
       {Caso{10, {{45, "60"}, {46, "40"}}, {"101|201|600,0000|45", "101|201|400,0000|46"}},
        Caso{11, {{45, "33.3333"}, {46, "33.3333"}, {47, "33.3333"}},
             {"101|201|333,3330|45", "101|201|333,3330|46", "101|201|333,3340|47"}}}) {
    int wOrdem = 0;
    for (const auto& [t, p] : c.Adquirentes) Adquirente(1, c.Chave, ++wOrdem, t, p);
    auto* m = Mgr();
    Operacao(m, 1, c.Chave, "1000.00");
    m->Post();
    EXPECT_EQ(Lancamentos(1, c.Chave, 4), c.Esperado);
    EXPECT_EQ(Valor("select cast(sum(l.BDVALOR) * 100 as integer) from QNAB_EMPRESAS_TLAN l join "
                    "TOL_OKA_EMP_TMOVOPIMOB_F200 t on (t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE) where "
                    "t.BDCHAVELAN = " + std::to_string(c.Chave)),
              100000);
  }
  // The shares at four places, the last taking the remainder.
  EXPECT_EQ(GetPartesAdquirentes(Currency(1000), {Currency::Parse("33.3333"), Currency::Parse("33.3333"),
                                                  Currency::Parse("33.3333")}),
            (std::vector<Currency>{Currency::Parse("333.333"), Currency::Parse("333.333"), Currency::Parse("333.334")}));
  // The last share is whatever remains, whatever its percentage: 50 and 30 percent of 1000 give
  // 500 and 500, not 500 and 300.
  EXPECT_EQ(GetPartesAdquirentes(Currency(1000), {Currency(50), Currency(30)}),
            (std::vector<Currency>{Currency(500), Currency(500)}));
  Livros();
}

TEST_F(OperacoesImob, ACancelledOperationPostsTheValuesReceivedAndReturnedWhateverItsAcquirers) {
  for (int wChave : {10, 11}) {
    // Operation 10 has one acquirer with everything, and operation 11 has two with half each.
    Adquirente(1, wChave, 1, 45, wChave == 10 ? "100" : "50");
    if (wChave == 11) Adquirente(1, wChave, 2, 46, "50");
    auto* m = Mgr();
    Operacao(m, 1, wChave, "1000.00", EncodeDate(2024, 6, 1));
    m->SetVLRREC(Currency(300));
    m->SetVLRDEV(Currency(250));
    m->Post();
    const auto w = Lancamentos(1, wChave);
    SCOPED_TRACE(wChave);
    EXPECT_EQ(std::count(w.begin(), w.end(), "111|211|300,00|0"), 1);
    EXPECT_EQ(std::count(w.begin(), w.end(), "112|212|250,00|0"), 1);
    // Only the provision is divided: operation 10 has one provision posting and operation 11 has
    // two, and each adds one posting for the value received and one for the value returned.
    EXPECT_EQ(w.size(), wChave == 10 ? 3u : 4u);
  }
  // The two cancellation values of each operation are dated on the cancellation day, which makes
  // four. The provisions keep another date and are not counted.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDDATA = '2024-06-01'"), 4);
  Livros();
}

TEST_F(OperacoesImob, MissingAccountsAreListedAndWriteNothingOfThatValue) {
  // Only the configuration for the value received loses its credit account, so the provision can
  // still be posted.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTACREDPGTO = 0 where BDCHAVE = 2");
  auto* m = Mgr();
  TInconsistencias_KVT wLista(nullptr);
  m->SetInconsistencia(&wLista);
  Operacao(m, 1, 10, "1000.00", EncodeDate(2024, 6, 1));
  m->SetVLRREC(Currency(300));
  m->Post();
  ASSERT_EQ(wLista.Count(), 1);
  EXPECT_EQ(wLista.Items(0).FMensagem,
            "Conta(s) do lançamento de valor recebido até o momento do distrato não informada(s) para configuração "
            "do plano de contabilização da empresa");
  EXPECT_EQ(Lancamentos(1, 10), (std::vector<std::string>{"101|201|1000,00|0"}));
  // Without the provision's credit account the operation gets no posting at all.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTACREDPROV = 0 where BDCHAVE = 1");
  Operacao(m, 1, 11, "1000.00");
  m->Post();
  EXPECT_TRUE(Lancamentos(1, 11).empty());
  // The first item is now the provision's message, although the earlier save had put the one about
  // the value received there. The list therefore has to be read after each save.
  EXPECT_NE(wLista.Items(0).FMensagem.find("Conta(s) do lançamento de operação imobiliária"), std::string::npos);
  Livros();
}

TEST_F(OperacoesImob, KeepingTheProvisionRewritesOnlyTheCancellationPostings) {
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00", EncodeDate(2024, 6, 1));
  m->SetVLRREC(Currency(300));
  m->Post();
  // The provision is recognised by its value of 1000, which the second save leaves alone, so its
  // key can be compared afterwards.
  const int64_t wProvisao = Valor("select l.BDCHAVE from QNAB_EMPRESAS_TLAN l where l.BDVALOR = 1000");
  EXPECT_EQ(Valor("select count(*) from TOL_UPDATE_CONTA where BDCLASSIFBUSCA like '%.A00000222'"), 1);
  // Must be set before the second save, because the accounting done in Post reads it.
  m->SetNaoAlteraProvisaoLan(true);
  ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  m->Edit();
  m->SetVLRREC(Currency(350));
  m->Post();
  EXPECT_EQ(Lancamentos(1, 10), (std::vector<std::string>{"101|201|1000,00|0", "111|211|350,00|0"}));
  // The same key shows that the provision posting was left in place, and not deleted and written
  // again with equal values.
  EXPECT_EQ(Valor("select l.BDCHAVE from QNAB_EMPRESAS_TLAN l where l.BDVALOR = 1000"), wProvisao);
  Livros();
}

TEST_F(OperacoesImob, TheSameOperationTypedAndImportedGivesTheSamePostings) {
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00", EncodeDate(2024, 6, 1));
  m->SetVLRREC(Currency(300));
  m->Post();
  auto* i = Mgr(true);
  TInconsistencias_KVT wLista(nullptr);
  // Company 2 is used because operation 10 with the same contract number is already stored in
  // company 1. The two companies are seeded alike, so their postings can be compared.
  Operacao(i, 2, 10, "1000.00", EncodeDate(2024, 6, 1));
  i->SetVLRREC(Currency(300));
  i->Post();
  // For an import this check is also the step that stages the postings. Reading the staged set
  // before it would find nothing.
  i->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(wLista.Count(), 0);
  std::vector<std::string> wImportados;
  TDAOFactory* l = i->GetDAOOnlineImob(cOnlineImobLancamentos);
  for (l->First(); !l->Eof(); l->Next())
    wImportados.push_back(std::to_string(l->CampoInteiro("BDDEBITO")) + "|" + std::to_string(l->CampoInteiro("BDCREDITO")) +
                          "|" + l->FN("BDVALOR").AsCurrency().ToFixed(2) + "|" +
                          std::to_string(l->CampoInteiro("BDCODTERCEIROD")));
  EXPECT_EQ(wImportados, Lancamentos(1, 10));
  Livros();
}

TEST_F(OperacoesImob, AnOperationOfAnSCPPostsInTheSCPCompanyBooks) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (9, 'SCP')");
  // The SCP company gets its own parameters with the same plan, since the posting is made in its
  // books.
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (9, 202401, 8)");
  Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (1, 4, 202401, 9)");
  auto* m = Mgr();
  TInconsistencias_KVT wLista(nullptr);
  m->SetInconsistencia(&wLista);
  for (int wVez = 0; wVez < 2; ++wVez) {  // typed, then saved again
    if (wVez == 0) {
      Operacao(m, 1, 10, "1000.00");
      m->SetCODSCP(4);
      m->SetREFSOC(202401);
    } else {
      ASSERT_TRUE(m->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
      m->Edit();
    }
    m->Post();
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 9 and BDVALOR = 1000"), 1);
    // With the check above, this shows that the only posting is in company 9's books. On the
    // second save the old posting has to be found there through its link, or a second one would
    // remain.
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 1);
    // The link stays under company 1, which owns the operation, and names company 9 as the books
    // of the posting.
    EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVOPIMOB_F200 where BDCODEMP = 1 and BDCODEMPNAB = 9"), 1);
    Livros();
  }
  // No warning about the development appears although company 9 has none, because the seeded
  // configurations mark no account as a development account.
  EXPECT_EQ(wLista.Count(), 0);
}

TEST_F(OperacoesImob, TheProvisionCostCentresHangOnTheProvisionPostingEvenWhenTheCancellationFollows) {
  Exec("update TCONF_CONTAS_ONLINE set BDCONTABILIZACFOP = 'TRUE'");
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00", EncodeDate(2024, 6, 1));
  m->SetVLRREC(Currency(300));
  m->SetVLRDEV(Currency(100));
  for (auto [wCentro, wPerc] : {std::pair{1, 60}, std::pair{2, 40}}) {
    // The lines are added between Operacao and Post and need the operation's company and key.
    // Sixty and forty percent of the sale give 600 and 400.
    auto& l = m->GetCentrosCustoProvisao()->AdicionaLinha(wCentro, 'D', Currency(wPerc));
    l.BDCODEMP = 1;
    l.BDCHAVE = 10;
  }
  m->Post();
  const int64_t wProvisao = Valor("select BDCHAVE from QNAB_EMPRESAS_TLAN where BDVALOR = 1000");
  // The split of the sale value turns the lines' debit side to the credit of the sale.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLANCC"), 2);
  // The table holds two lines in total and both are on the provision, so none went to the
  // cancellation postings written after it.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLANCC where BDCHAVE = " + std::to_string(wProvisao)), 2);
  EXPECT_EQ(Valor("select sum(BDVALOR) from QNAB_EMPRESAS_TLANCC where BDDEBCRED = 'C'"), 1000);
  Livros();
  // The operation type of a registry code is its BDTIPOOPERIMOB, not digits of its description.
  TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* r = Mgr();
  EXPECT_EQ(r->GetTipoOperImob(90), 2);
  // An unregistered code gives 0 instead of an error.
  EXPECT_EQ(r->GetTipoOperImob(91), 0);
}

TEST_F(OperacoesImob, EachAcquirersShareIsSplitOverTheProvisionCostCentresOnItsOwnPosting) {
  Exec("update TCONF_CONTAS_ONLINE set BDCONTABILIZACFOP = 'TRUE'");
  Adquirente(1, 10, 1, 45, "60");
  Adquirente(1, 10, 2, 46, "40");
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00");
  for (int wCentro : {1, 2}) {
    auto& l = m->GetCentrosCustoProvisao()->AdicionaLinha(wCentro, 'D', Currency(50));
    l.BDCODEMP = 1;
    l.BDCHAVE = 10;
  }
  m->Post();
  // Each share's lines keep their side and add up to the share, on the share's posting.
  for (auto [wValor, wMetade] : {std::pair{600, 300}, std::pair{400, 200}}) {
    const int64_t wChave = Valor("select BDCHAVE from QNAB_EMPRESAS_TLAN where BDVALOR = " + std::to_string(wValor));
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLANCC where BDDEBCRED = 'D' and BDVALOR = " +
                    std::to_string(wMetade) + " and BDCHAVE = " + std::to_string(wChave)),
              2);
  }
  // Two shares over two cost centres each make four lines, so no further set was written for the
  // undivided sale value.
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLANCC"), 4);
  Livros();
}

// ---- re-accounting ------------------------------------------------------------------------------

TEST_F(OperacoesImob, AReaccountingOfThePeriodLeavesOneSetAndSparesOtherCompaniesAndPeriods) {
  Adquirente(1, 10, 1, 45, "60");
  Adquirente(1, 10, 2, 46, "40");
  auto* m = Mgr();
  Operacao(m, 1, 10, "1000.00", EncodeDate(2024, 6, 1));
  m->SetVLRREC(Currency(300));
  m->Post();
  Operacao(m, 1, 11, "700.00");
  // Replaces the March date, which puts operation 11 before the period that is accounted again.
  m->SetDATACONTRATO(EncodeDate(2023, 12, 20));  // outside the period
  m->Post();
  Operacao(m, 2, 10, "500.00");
  m->Post();
  const auto wAntes1 = Lancamentos(1, 10), wAntes11 = Lancamentos(1, 11), wAntes2 = Lancamentos(2, 10);
  ASSERT_EQ(wAntes1.size(), 3u);
  const int64_t wTotal = Valor("select count(*) from QNAB_EMPRESAS_TLAN");

  // The accounts now differ: the re-accounting posts with the current ones.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTADEBPROV = 105 where BDCHAVE = 1");
  // A new manager is used, so the re-accounting works from the stored operations and not from
  // fields left by the saves above.
  auto* r = Mgr();
  for (int wVez = 0; wVez < 2; ++wVez) {
    TProcessoRecontabilizacaoMGR p(FDono.get());
    // The process gets the manager together with a callback for the script that deletes the stored
    // rows of the period. The manager must outlive the process, since the callback holds its
    // pointer.
    p.AddDAO(r, [r](TDateTime a, TDateTime b, int c, int d) { return r->GetScriptDeleteIntermediarios(a, b, c, d); });
    TInconsistencias_KVT wLista(nullptr);
    EXPECT_TRUE(p.Executa(1, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 8, &wLista));
    EXPECT_EQ(wLista.Count(), 0);
    EXPECT_FALSE(r->GetRecontabilizando());
    // Both shares move to the new debit account 105, while the value received comes back unchanged
    // from its own configuration.
    EXPECT_EQ(Lancamentos(1, 10),
              (std::vector<std::string>{"105|201|600,00|0", "105|201|400,00|0", "111|211|300,00|0"}));
    // Operation 11 still has the postings made before the account change, which proves that it was
    // not rewritten with the same values.
    EXPECT_EQ(Lancamentos(1, 11), wAntes11);
    EXPECT_EQ(Lancamentos(2, 10), wAntes2);
    // The second pass must end with the same total as the first, so each run has to remove exactly
    // what it writes again.
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), wTotal);
    Livros();
  }
  // With an account missing the check lists it and the stored postings stay as they were.
  Exec("update TCONF_CONTAS_ONLINE set BDCONTACREDPROV = 0 where BDCHAVE = 1");
  TProcessoRecontabilizacaoMGR p(FDono.get());
  p.AddDAO(r, [r](TDateTime a, TDateTime b, int c, int d) { return r->GetScriptDeleteIntermediarios(a, b, c, d); });
  TInconsistencias_KVT wLista(nullptr);
  // An empty end date is accepted here. The result is false because the accounts are checked
  // first, and a failure there stops the run.
  EXPECT_FALSE(p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 8, &wLista));
  EXPECT_GE(wLista.Count(), 1);
  EXPECT_EQ(Lancamentos(1, 10).size(), 3u);
  Livros();
}

TEST_F(OperacoesImob, AnOperationAccountedByApportionmentPostsItsLinesInsteadOfTheProvision) {
  auto* m = Mgr();
  ASSERT_NE(m->GetRateio(), nullptr);
  Operacao(m, 1, 10, "1000.00");
  // Set before Post so that this save posts the apportionment lines. It stays on the manager until
  // it is switched off, as is done after the save.
  m->SetOnlinePorRateio(true);
  TOKA_EMP_TMOVRATPADRAO l;
  l.BDCODEMP = 1;
  l.BDCHAVE = 10;
  l.BDORDEMRAT = 1;
  l.BDCODPLANOONLINE = 8;
  l.BDCHAVEONLINE = 1;
  l.BDVALOR = Currency(1000);
  // Accounts 131 and 231 differ from the configured 101 and 201, so the checks can tell that the
  // line's own accounts were used and not those of configuration 1.
  l.bddeb = 131;
  l.BDCRED = 231;
  m->GetRateio()->Linhas().push_back(l);
  m->Post();
  m->SetOnlinePorRateio(false);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVRATOPEIMOBI where BDCHAVE = 10"), 1);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDDEBITO = 131 and BDCREDITO = 231 and BDVALOR = 1000"), 1);
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDDEBITO = 101"), 0);
  Livros();
  // The re-accounting finds the stored lines and posts them again, once.
  auto* r = Mgr();
  for (int wVez = 0; wVez < 2; ++wVez) {
    TProcessoRecontabilizacaoMGR p(FDono.get());
    p.AddDAO(r, [r](TDateTime a, TDateTime b, int c, int d) { return r->GetScriptDeleteIntermediarios(a, b, c, d); });
    // The apportionment is registered next to the operation because its stored lines have to be
    // loaded and posted again. The flag for apportionment is never set on this manager.
    p.AddRecontabilizavel(r->GetRateio());
    TInconsistencias_KVT wLista(nullptr);
    p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 8, &wLista);
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN where BDDEBITO = 131 and BDVALOR = 1000"), 1);
    // The total of 1 rules out both a second copy of the line and a provision posted beside it.
    EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 1);
    Livros();
  }
}

// ---- children of an operation -------------------------------------------------------------------

TEST_F(OperacoesImob, ChildOrdersAndTheRefundTotal) {
  // Process references typed in memory are numbered within their operation.
  auto* f = TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR::CreateMgr(FDono.get(), true, true);
  f->Open();
  for (int i = 0; i < 2; ++i) {
    f->Append();
    f->SetCODEMP(1);
    f->SetCHAVE(10);
    f->SetNUMPROC("P" + std::to_string(i));
    f->Post();
    // The order is assigned by Post and starts at 1, and the caller does not set it.
    EXPECT_EQ(f->GetORDEMPROCREF(), i + 1);
  }
  // Orders of acquirers and refunds from the server: first of the block, never repeated.
  const int a1 = TOKA_EMP_TMOVADQUIRENTEMGR::GetChaveServidor(1, 10, 2);
  const int a2 = TOKA_EMP_TMOVADQUIRENTEMGR::GetChaveServidor(1, 10, 1);
  // The last argument reserves a block and the result is its first number. After a block of 2
  // beginning at a1, the next free number is a1 + 2.
  EXPECT_EQ(a2, a1 + 2);
  const int d1 = TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::GetChaveServidor(1, 10, 3);
  EXPECT_EQ(TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::GetChaveServidor(1, 10, 1), d1 + 3);

  auto* r = TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::CreateMgr(FDono.get(), true);
  // The operation is set before Open. GetTotalPago later uses it to choose which refunds to add
  // up.
  r->SetCODEMPOperacao(1);
  r->SetCHAVEOperacao(10);
  r->Open();
  for (const char* v : {"100.00", "250.00"}) {
    r->Append();
    r->SetCODEMP(1);
    r->SetCHAVE(10);
    r->SetVALORPGTO(Currency::Parse(v));
    r->Post();
  }
  r->CommitRetanning();
  // Same operation key in company 2, so a total that ignored the company would be 420 instead of
  // 350.
  Exec("insert into OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO (BDCODEMP, BDCHAVE, BDORDEM, BDVALORPGTO) values (2, 10, 1, 70)");
  // A refund being typed stays as it is while the total is read.
  r->Append();
  r->SetCODEMP(1);
  r->SetCHAVE(10);
  r->SetVALORPGTO(Currency(5));
  // The arguments are 0, so the operation set on the manager applies: 100 and 250 are added, and
  // the 5 still being typed is left out.
  EXPECT_EQ(r->GetTotalPago(0, 0, 0), Currency(350));
  EXPECT_EQ(r->GetState(), sdInsertDAO);
  EXPECT_EQ(r->GetVALORPGTO(), Currency(5));
  r->Cancel();
  r->SetCHAVEOperacao(11);
  // The operation set on the manager takes precedence over the arguments: 10 is passed, but 11 is
  // set and has no refunds, so the total is 0.
  EXPECT_EQ(r->GetTotalPago(1, 10, 0), Currency());
}

}  // namespace operacoes_imobiliarias_test
}  // namespace escrita
