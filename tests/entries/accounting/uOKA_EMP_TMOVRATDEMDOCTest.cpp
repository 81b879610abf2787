// Accounting apportionment of other-document entries: proposed lines of discount and withholdings,
// and the check of the user's split.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/accounting/uOKA_EMP_TMOVCCDEMDOCF100.h"
#include "entries/accounting/uOKA_EMP_TMOVRATDEMDOC.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace {

// Covers the whole path of an entry's apportionment: proposing lines, checking them, posting them
// and saving them. GetPreRateio(false) appends credit lines for discount and withholdings, with
// accounts looked up by formula in the entry's plan; GetPreRateio(true) only totals the existing
// lines and reports differences to FLista. ExecutaContabilizacao then queues postings, link rows
// and cost-centre shares. SetUp must supply the plan, accounts, entry and values first, since the
// tests build on them. Lines and messages stay in FMgr and FLista between calls.
class RateioDemaisDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TInconsistencias_KVT* FLista = new TInconsistencias_KVT(FDono.get());
  TOKA_EMP_TMOVRATDEMDOCMGR* FMgr = new TOKA_EMP_TMOVRATDEMDOCMGR(FDono.get(), FBanco.Conexao());

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void Conta(int prChave, const std::string& prFormula, int prDeb, int prCred) {
    // Plan 8 is written into each account row and must equal the plan in the company's parameter
    // row, through which the accounts are found.
    Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
         "values (" + std::to_string(prChave) + ", 8, '" + prFormula + "', " + std::to_string(prDeb) + ", " +
         std::to_string(prCred) + ")");
  }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 8)");
    // Only NATPLAN has accounts on both sides; the deduction formulas have a credit account alone,
    // with 0 standing for none.
    Conta(1, "NATPLAN", 101, 201);
    Conta(2, "ENTDESC", 0, 301);
    Conta(3, "ENTRETIR", 0, 302);
    Conta(4, "NATPDESC", 0, 401);
    FMgr->SetEntrada(1, 77, 1, 0, 1);
    FMgr->SetDataLan(EncodeDate(2024, 3, 10));
    FMgr->SetValores(Currency(1000), Currency());
    FMgr->SetInconsistenciasItens(FLista);
  }
  // The user's split: one debit and one credit line.
  void Usuario(Currency prDeb, Currency prCre) {
    auto& d = FMgr->AdicionaLinha();
    d.bddeb = 101;
    d.BDVALOR = prDeb;
    auto& c = FMgr->AdicionaLinha();
    c.BDCRED = 201;
    c.BDVALOR = prCre;
  }
};

TEST_F(RateioDemaisDocumentos, WithoutDeductionsNoLineIsProposedAndValidationExpectsTheWholeValueOnEachSide) {
  FMgr->GetPreRateio(false);
  EXPECT_TRUE(FMgr->Linhas().empty());
  // The plan is looked up even when there is nothing to propose.
  EXPECT_EQ(FMgr->GetPlanoOnline(), 8);

  Usuario(Currency(1000), Currency(1000));
  FMgr->GetPreRateio(true);
  EXPECT_EQ(FMgr->GetValDebOnline(), Currency(1000));
  EXPECT_EQ(FMgr->GetValCreOnline(), Currency(1000));
  EXPECT_EQ(FLista->Count(), 0);
  EXPECT_EQ(FMgr->Linhas().size(), 2u);  // validation appends nothing
}

TEST_F(RateioDemaisDocumentos, AUserSplitThatDoesNotAddUpIsReportedExceptOnACancelledEntry) {
  Usuario(Currency(600), Currency(1000));
  // The cancelled run comes first because messages accumulate in FLista: the later count of 1 then
  // belongs to the second run alone.
  FMgr->SetNotaCancelada(true);
  FMgr->GetPreRateio(true);
  EXPECT_EQ(FLista->Count(), 0);

  FMgr->SetNotaCancelada(false);
  FMgr->GetPreRateio(true);
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem, "Valor contábil não confere com tela de multiplos lançamentos");
}

TEST_F(RateioDemaisDocumentos, RunningDebitAndCreditThatDifferAreReported) {
  TConf_Online_Lista c;
  c.wDebitoProv = 101;
  c.wCreditoProv = 201;
  // These calls feed the running totals directly, without user lines. The letter chooses the side
  // although both accounts are filled, leaving 100 against 90 for ValidateOK to compare.
  FMgr->SetLanPreRateio('D', c, Currency(100), TDateTime(), true);
  FMgr->SetLanPreRateio('C', c, Currency(90), TDateTime(), true);
  FMgr->ValidateOK();
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem,
            "Débito e crédito não conferem, não será contabilizado pelos multiplos lançamentos");
}

TEST_F(RateioDemaisDocumentos, DiscountAndWithheldIncomeTaxAreProposedAsCreditLinesOnTheirAccounts) {
  struct TCaso {
    int TipoDesconto;
    int ContaDesconto;
  };
  // The company's discount type chooses the formula: 0 leads to ENTDESC and account 301, 1 to
  // NATPDESC and account 401.
  for (const TCaso c : {TCaso{0, 301}, TCaso{1, 401}}) {
    SCOPED_TRACE(c.TipoDesconto);
    Exec("update OKA_EMP_TPARLANCAMENTOS set BDTIPOINTDESCONTO = " + std::to_string(c.TipoDesconto));
    // Proposed lines are appended, so without this the second case would find the two lines of the
    // first.
    FMgr->Linhas().clear();
    FMgr->SetValores(Currency(1000), Currency(10));
    // The sixth amount is the withheld income tax; it is posted to account 302, the one of
    // ENTRETIR.
    FMgr->SetRetencoes({}, {}, {}, {}, {}, Currency(15), {}, {});
    FMgr->GetPreRateio(false);
    ASSERT_EQ(FMgr->Linhas().size(), 2u);
    const auto& d = FMgr->Linhas()[0];
    EXPECT_EQ(d.BDORDEMRAT, 1);
    EXPECT_EQ(d.BDCRED, c.ContaDesconto);
    EXPECT_EQ(d.bddeb, 0);
    EXPECT_EQ(d.BDVALOR, Currency(10));
    const auto& r = FMgr->Linhas()[1];
    EXPECT_EQ(r.BDORDEMRAT, 2);
    EXPECT_EQ(r.BDCRED, 302);
    EXPECT_EQ(r.BDVALOR, Currency(15));
    EXPECT_EQ(r.BDCHAVE, 77);
    EXPECT_EQ(r.BDCODPLANOONLINE, 8);
  }
  // Validation: debit 1,000.00; credits 975.00 + 10.00 + 15.00.
  Usuario(Currency(1000), Currency(975));
  FMgr->GetPreRateio(true);
  EXPECT_EQ(FMgr->GetValDebOnline(), Currency(1000));
  EXPECT_EQ(FMgr->GetValCreOnline(), Currency(1000));
  EXPECT_EQ(FLista->Count(), 0);
}

TEST_F(RateioDemaisDocumentos, AMissingAccountIsReportedAndNoLineIsProposed) {
  // Key 3 is the ENTRETIR account. Without it the tax yields a message naming the formula, not a
  // line with account 0.
  Exec("delete from TCONF_CONTAS_ONLINE where BDCHAVE = 3");
  FMgr->SetRetencoes({}, {}, {}, {}, {}, Currency(15), {}, {});
  FMgr->GetPreRateio(false);
  EXPECT_TRUE(FMgr->Linhas().empty());
  ASSERT_EQ(FLista->CountErrosContabeis(), 1);
  EXPECT_NE(FLista->Items(0).FMensagem.find("ENTRETIR"), std::string::npos);
}

TEST_F(RateioDemaisDocumentos, TheLinesArePostedWithTheirLinksAndNothingForAnEntryNotAccounted) {
  // The credit is 15 short of the debit on purpose: the proposed tax line is appended after the
  // two user lines and closes the gap.
  Usuario(Currency(1000), Currency(985));
  FMgr->SetRetencoes({}, {}, {}, {}, {}, Currency(15), {}, {});
  FMgr->GetPreRateio(false);
  ASSERT_EQ(FMgr->Linhas().size(), 3u);

  TDAOFactory* wDAO = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "TBOKA_EMP_TMOVRATDEMDOC",
                                         "OKA_EMP_TMOVRATDEMDOC", 0, tpTable, "");
  TContabilizacaoMGR& wContab = *wDAO->Criar_Contabilizacao(100);
  // The flag is tried first, while the queue is still empty, and the same lines are posted once it
  // is cleared.
  FMgr->SetNaoContabilizar(true);
  EXPECT_EQ(FMgr->ExecutaContabilizacao(0, 0, wContab), 0);
  FMgr->SetNaoContabilizar(false);
  // The debit line is split over two cost centres; credit lines are not.
  auto* wCC = new TOKA_EMP_TMOVCCDEMDOCF100MGR(FDono.get());
  wCC->AdicionaLinha(10, 'D', Currency(60));
  wCC->AdicionaLinha(11, 'D', Currency(40));
  FMgr->SetOKA_EMP_TMOVRATCCPADRAO(wCC);
  // One posting per line, in line order, so index 2 below is the tax line with credit account 302.
  ASSERT_EQ(FMgr->ExecutaContabilizacao(45, 46, wContab), 3);
  EXPECT_EQ(FMgr->GetChavesOnline()[2].second->BDCRED, 302);
  // Each posting followed by its link row, the posting's key in place.
  bool wAchou = false;
  // The queue mixes several kinds of statement, so the link rows are picked out by table name. In
  // them the key placeholder has to be replaced already, and 77, 1 identifies the entry. wAchou
  // keeps the loop from passing when no link row was found.
  for (const auto& s : wContab.GetInsert_Adicional())
    if (s.find("insert into TOL_OKA_EMP_TMOVRATDEMDOC") != std::string::npos) {
      EXPECT_EQ(s.find("<GetChave>"), std::string::npos) << s;
      EXPECT_NE(s.find(", 77, 1, "), std::string::npos) << s;
      wAchou = true;
    }
  EXPECT_TRUE(wAchou);
  // 60 % and 40 % of the debit line's 1000; the amounts are written back to the cost-centre lines.
  EXPECT_EQ(wCC->Linhas()[0].BDVALOR, Currency(600));
  EXPECT_EQ(wCC->Linhas()[1].BDVALOR, Currency(400));
  // The queued rows fit the tables.
  wContab.ExecutaInsert_Adicional();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TOL_OKA_EMP_TMOVRATDEMDOC where BDCHAVELAN = 77").AsInt64Def(),
            3);
  // The lines saved with the entry come back as they were.
  wContab.LimpaInsert_Adicional();
  // The apostrophe would end the SQL literal early if GravaLinhas did not escape it.
  FMgr->Linhas()[0].BDCOMP = "Rateio d'água";
  FMgr->GravaLinhas(wContab);
  wContab.ExecutaInsert_Adicional();
  // Emptied so that what is compared next can only come from the database.
  FMgr->Linhas().clear();
  FMgr->CarregaLinhas();
  ASSERT_EQ(FMgr->Linhas().size(), 3u);
  EXPECT_EQ(FMgr->Linhas()[0].BDCOMP, "Rateio d'água");
  EXPECT_EQ(FMgr->Linhas()[2].BDCRED, 302);
  EXPECT_EQ(FMgr->Linhas()[2].BDVALOR, Currency(15));
  // Two rows for three postings: only the debit line was spread over the cost centres.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from QNAB_EMPRESAS_TLANCC where BDCODEMP = 1").AsInt64Def(), 2);
  EXPECT_EQ(FMgr->GetSQLDeletaTolOnline(), "delete from TOL_OKA_EMP_TMOVRATDEMDOC where BDCODEMP = 1 and BDCHAVELAN = 77");
}

TEST_F(RateioDemaisDocumentos, TheSavedCostCentreRowsOfTheEntryAreRead) {
  Exec("insert into OKA_EMP_TMOVRATCCDEMDOC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDORDEMCC, BDCODCENTRO, "
       "BDDEBCRED, BDVALOR, BDPERCENTUAL) values (1, 77, 1, 1, 1, 10, 1, 600, 60)");
  // A row of entry 78, which the read for entry 77 must leave out.
  Exec("insert into OKA_EMP_TMOVRATCCDEMDOC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDORDEMCC, BDCODCENTRO, "
       "BDDEBCRED, BDVALOR, BDPERCENTUAL) values (1, 78, 1, 1, 1, 11, 2, 400, 40)");
  auto* wMgr = TOKA_EMP_TMOVRATDEMDOCMGR::CreateMgr(FDono.get(), FBanco.Conexao());
  // CreateMgr already attaches a cost-centre manager; the cast checks that it is the variant for
  // these documents.
  auto* wCC = dynamic_cast<TOKA_EMP_TMOVRATCCDEMDOCMGR*>(wMgr->GetOKA_EMP_TMOVRATCCPADRAO());
  ASSERT_NE(wCC, nullptr);
  wCC->getCCRatBanco(1, 77);
  ASSERT_EQ(wCC->Linhas().size(), 1u);
  EXPECT_EQ(wCC->Linhas()[0].BDCODCENTRO, 10);
  // The column holds the number 1 and the line the letter 'D', so reading converts the side.
  EXPECT_EQ(wCC->Linhas()[0].BDDEBCRED, 'D');
  EXPECT_EQ(wCC->Linhas()[0].BDVALOR, Currency(600));
}

// Needs no fixture, as the names do not depend on an entry or on accounts. The manager has no
// owner and lives on the stack, declared after the database so that it is destroyed first.
TEST(RateioDemaisDocumentosNomes, NamesOfTheOtherDocumentVariant) {
  teste::TBancoTeste wBanco;
  TOKA_EMP_TMOVRATDEMDOCMGR wMgr(nullptr, wBanco.Conexao());
  EXPECT_TRUE(wMgr.FoiCriadoProcessoRecontabiliza());
  EXPECT_EQ(wMgr.GetDescricaoClasseRecontabiliza(), "Rateios de demais documentos");
  EXPECT_EQ(wMgr.GetTableNameItens(), "OKA_EMP_TMOVDEMAISDOC_F100");
  EXPECT_EQ(wMgr.GetTableTOLMovimento(), "TOL_OKA_EMP_TMOVRATDEMDOC");
}

}  // namespace
}  // namespace escrita
