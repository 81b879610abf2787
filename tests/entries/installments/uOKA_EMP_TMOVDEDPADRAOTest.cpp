// INSS deductions of an entry: the INSS withheld computed from the screen and handed to the entry,
// loading and saving the row (default rates, indicators that store null, proposed revenue code),
// the kinds' default service type, the value checks and the shared service-type registry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uOKA_BASE_TTAB6_TIPOSERDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uOKA_EMP_TMOVDEDPADRAOTest {

// The fixture builds an incoming entry manager, takes the INSS deduction manager attached to it
// and binds that to a screen made of edits and combos. Carregar and Calcular derive the INSS from
// the screen and hand it to the entry, CarregarDados fills the screen from the stored row or the
// company parameters, and SetDados with Post saves it. Tests that concern a stored row create a
// separate deduction manager over the same edits and position it with SearchKey. Later tests cover
// the screens, the staged import rows and the service types shared through a consultation list.
class DeducoesINSS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco, so it is destroyed first and the managers and controls it owns go while
  // the database still exists.
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoEntradaMGR* FEntrada = nullptr;
  TOKA_EMP_TMOVENTDEDMGR* FDed = nullptr;
  TEdit *FEmpresa, *FChave, *FValor, *FEmissao, *FINSS, *FMateriais, *FSub, *FCodRec, *FTipoSer, *FCNO;
  TEdit *FAliq15, *FAliq20, *FAliq25;
  TComboBox *FCPRB, *FObra;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  Variant Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL); }
  TEdit* Edit() { return new TEdit(FDono.get()); }
  // The four items make indexes 0 to 3 selectable, enough for the highest "none" item, index 3 of
  // the works indicator.
  TComboBox* Combo() {
    auto* c = new TComboBox(FDono.get());
    for (const char* i : {"0", "1", "2", "3"}) c->Items()->Add(i);
    return c;
  }

  void SetUp() override {
    FEntrada = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    // The deduction manager belongs to the entry and is not created here. The cast yields null if
    // the aggregate is missing or of another class, and the assertion then stops the test before
    // the pointer is used.
    FDed = dynamic_cast<TOKA_EMP_TMOVENTDEDMGR*>(FEntrada->GetDaoAgregado("TOKA_EMP_TMOVENTDEDMGR"));
    ASSERT_NE(FDed, nullptr);
    FEmpresa = Edit(), FChave = Edit(), FValor = Edit(), FEmissao = Edit(), FINSS = Edit();
    FMateriais = Edit(), FSub = Edit(), FCodRec = Edit(), FTipoSer = Edit(), FCNO = Edit();
    FAliq15 = Edit(), FAliq20 = Edit(), FAliq25 = Edit();
    FCPRB = Combo(), FObra = Combo();
    FDed->SetCODEMPMGR(FEmpresa);
    FDed->SetCHAVEMGR(FChave);
    FDed->SetVLRCONTABILMGR(FValor);
    FDed->SetDATAEMISSAOMGR(FEmissao);
    FDed->SetVLRRETINSSMGR(FINSS);
    FDed->SetVLRMATERIAISMGR(FMateriais);
    FDed->SetVLRSUBEMPREIMGR(FSub);
    FDed->SetCODRECINSSMGR(FCodRec);
    FDed->setORDEMTAB6_TPSERMGR(FTipoSer);
    FDed->setCNOMGR(FCNO);
    FDed->setVLRALIQ15MGR(FAliq15);
    FDed->setVLRALIQ20MGR(FAliq20);
    FDed->setVLRALIQ25MGR(FAliq25);
    FDed->setINCIDCPRBMGR(FCPRB);
    FDed->setINDICADOROBRAMGR(FObra);
    FEmpresa->SetText("1");
    FChave->SetText("10");
    FEmissao->SetText("15/03/2024");
    // The rate is set directly, so the expected amounts do not depend on a rate table.
    FDed->SetAliqInss(Currency(11));
  }
  Currency Campo(TEdit* prEdit) { return Currency::Parse(prEdit->Text()); }
};

// The base is the value less materials and subcontracts: (1000 - 200 - 100) x 11 % = 77. In the
// last case 1000 - 1500 gives -500, and the result is held at 0.
TEST_F(DeducoesINSS, InssWithheldIsElevenPercentOfTheValueLessMaterialsAndSubcontractsHandedToTheEntry) {
  struct {
    const char *Valor, *Materiais, *Sub, *INSS;
  } wCasos[] = {
      {"1000", "200", "100", "77"},
      {"1000,05", "", "", "110,01"},  // 110.0055: half a cent goes up
      {"0,5", "", "", "0,06"},        // 0.055
      {"1000", "1500", "", "0"},      // nothing is withheld from a negative base
  };
  for (const auto& c : wCasos) {
    FValor->SetText(c.Valor);
    FMateriais->SetText(c.Materiais);
    FSub->SetText(c.Sub);
    // Must be emptied for every case: an INSS already present is kept, so the second case would
    // otherwise still show 77.
    FINSS->SetText("");
    // No case yields -1, so finding the expected value afterwards, even 0, proves that the amount
    // was handed to the entry.
    FEntrada->SetRetINSS(Currency(-1));
    FDed->Carregar();
    EXPECT_EQ(Campo(FINSS), Currency::Parse(c.INSS)) << c.Valor;
    EXPECT_EQ(FEntrada->GetRetINSS(), Currency::Parse(c.INSS)) << c.Valor;
  }
  // An INSS already typed is kept.
  FValor->SetText("1000");
  FMateriais->SetText("");
  // Calculated from 1000 the INSS would be 110; the typed 50 has to survive.
  FINSS->SetText("50");
  FDed->Calcular();
  EXPECT_EQ(Campo(FINSS), Currency(50));
}

TEST_F(DeducoesINSS, ModelSixtySevenProposesServiceTypeTwentyFourOnIncomingAndOutgoingEntries) {
  FValor->SetText("100");
  FDed->SetModelo("55");
  FDed->Calcular();
  EXPECT_EQ(FTipoSer->Text(), "");
  // The first calculation filled in 11 % of 100. Clearing it lets the second one start from the
  // same state, with the model as the single difference.
  FINSS->SetText("");
  FDed->SetModelo("67");
  FDed->Calcular();
  EXPECT_EQ(FTipoSer->Text(), "24");
  // Created without an owner, so the unique_ptr must delete it; the same holds for the other
  // managers wrapped this way.
  std::unique_ptr<TOKA_EMP_TMOVSAIDEDMGR> s(TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(nullptr, false));
  s->SetModelo("67");
  EXPECT_EQ(s->getTpSerPadrao(), 24);
  std::unique_ptr<TOKA_EMP_TMOVSERDEDMGR> r(TOKA_EMP_TMOVSERDEDMGR::CreateMgr(nullptr, false));
  r->SetModelo("67");
  // For the same model the service kind proposes no type, shown as 0.
  EXPECT_EQ(r->getTpSerPadrao(), 0);
}

TEST_F(DeducoesINSS, StoredRowLoadsWithDefaultRatesIsNotRecomputedAndSavesInPlace) {
  Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) values (1, 10)");
  // The three rates are stored as 0, which the load replaces with the defaults 4, 3 and 2. The
  // works indicator is left out and stays null.
  Exec("insert into OKA_EMP_TMOVENTDED (BDCODEMP, BDCHAVE, BDRETINSS, BDALIQ15, BDALIQ20, BDALIQ25, BDINCIDCPRB) "
       "values (1, 10, 77, 0, 0, 0, 1)");
  std::unique_ptr<TOKA_EMP_TMOVENTDEDMGR> d(TOKA_EMP_TMOVENTDEDMGR::CreateMgr(nullptr, true));
  d->SetCODEMPMGR(FEmpresa);
  d->SetCHAVEMGR(FChave);
  d->SetVLRCONTABILMGR(FValor);
  d->SetVLRRETINSSMGR(FINSS);
  d->setVLRALIQ15MGR(FAliq15);
  d->setVLRALIQ20MGR(FAliq20);
  d->setVLRALIQ25MGR(FAliq25);
  d->setINCIDCPRBMGR(FCPRB);
  d->setINDICADOROBRAMGR(FObra);
  d->setCNOMGR(FCNO);
  d->SetAliqInss(Currency(11));
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  // Recomputing from this value would give 220, clearly different from the stored 77.
  FValor->SetText("2000");
  d->Carregar();
  EXPECT_EQ(Campo(FINSS), Currency(77));  // stored, not recomputed from 2,000.00
  EXPECT_EQ(Campo(FAliq15), Currency(4));
  EXPECT_EQ(Campo(FAliq20), Currency(3));
  EXPECT_EQ(Campo(FAliq25), Currency(2));
  EXPECT_EQ(FCPRB->ItemIndex(), 1);
  EXPECT_EQ(FObra->ItemIndex(), -1);  // null: no selection

  // Blanks alone count as no number at all and are stored as null.
  FCNO->SetText("   ");
  d->SetDados();
  d->Post();
  // One row after the save means that the row found by SearchKey was updated and no second one
  // inserted.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTDED").AsInt64(), 1);
  // Each rate has its own weight, so one sum checks all three: 4 x 10 + 3 x 100 + 2 x 1000 = 2340.
  // Swapping the first two would give 2430.
  EXPECT_EQ(Valor("select cast(BDALIQ15 * 10 + BDALIQ20 * 100 + BDALIQ25 * 1000 as integer) from "
                  "OKA_EMP_TMOVENTDED").AsInt64(),
            40 + 300 + 2000);
  EXPECT_EQ(Valor("select BDINCIDCPRB from OKA_EMP_TMOVENTDED").AsInt64(), 1);
  EXPECT_TRUE(Valor("select BDINDICADOROBRA from OKA_EMP_TMOVENTDED").IsNull());
  EXPECT_TRUE(Valor("select BDCNO from OKA_EMP_TMOVENTDED").IsNull());
}

TEST_F(DeducoesINSS, IndicatorsStoreNullForNoSelectionAndForTheirNoneItem) {
  // The "none" item is index 3 for the works indicator and 2 for CPRB; both store null, as does
  // -1. Index 0 is a real choice and must be stored as 0, which the third case checks for CPRB.
  struct {
    int Obra, CPRB;
    bool ObraNula, CPRBNula;
  } wCasos[] = {{3, 2, true, true}, {-1, -1, true, true}, {1, 0, false, false}, {2, 1, false, false}};
  int wChave = 20;
  for (const auto& c : wCasos) {
    // Every case saves under its own key, 21 to 24, so the queries below find a single row.
    FChave->SetText(std::to_string(++wChave));
    FObra->SetItemIndex(c.Obra);
    FCPRB->SetItemIndex(c.CPRB);
    // The blanks around the number are removed on saving, while its punctuation is kept.
    FCNO->SetText(" 12.345.67890/12 ");
    FValor->SetText("10");
    FINSS->SetText("1,1");
    std::unique_ptr<TOKA_EMP_TMOVENTDEDMGR> d(TOKA_EMP_TMOVENTDEDMGR::CreateMgr(nullptr, true));
    d->SetCODEMPMGR(FEmpresa);
    d->SetCHAVEMGR(FChave);
    d->SetVLRRETINSSMGR(FINSS);
    d->setINCIDCPRBMGR(FCPRB);
    d->setINDICADOROBRAMGR(FObra);
    d->setCNOMGR(FCNO);
    // No Append is called: SetDados and Post have to create the row themselves, with company and
    // key taken from the bound edits.
    d->Open();
    d->SetDados();
    d->Post();
    const std::string w = " from OKA_EMP_TMOVENTDED where BDCHAVE = " + std::to_string(wChave);
    const Variant wObra = Valor("select BDINDICADOROBRA" + w);
    const Variant wCPRB = Valor("select BDINCIDCPRB" + w);
    EXPECT_EQ(wObra.IsNull(), c.ObraNula) << c.Obra;
    EXPECT_EQ(wCPRB.IsNull(), c.CPRBNula) << c.CPRB;
    // The value is compared just where one is expected; the null cases are settled by the two
    // checks above.
    if (!c.ObraNula) {
      EXPECT_EQ(wObra.AsInt64(), c.Obra);
    }
    if (!c.CPRBNula) {
      EXPECT_EQ(wCPRB.AsInt64(), c.CPRB);
    }
    EXPECT_EQ(Valor("select BDCNO" + w).AsString(), "12.345.67890/12");
    // 1,1 is compared in cents as 110, which avoids a comparison of fractions.
    EXPECT_EQ(Valor("select cast(BDRETINSS * 100 as integer)" + w).AsInt64(), 110);
  }
}

TEST_F(DeducoesINSS, RevenueCodeIsTheStoredOneElseTheCompanysParameterForTheIssueMonth) {
  // Reference 202401 is the single parameter row. For an issue date in March 2024 it is the one in
  // force; for March 2023 it lies in the future and is used for want of an earlier one.
  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECINSS) values (1, 1, 202401, 1162)");
  Exec("insert into OKA_EMP_TMOVENTDED (BDCODEMP, BDCHAVE, BDRETINSS) values (1, 10, 5)");
  Exec("insert into OKA_EMP_TMOVENTDED (BDCODEMP, BDCHAVE, BDRETINSS, BDCODRECINSS) values (1, 11, 5, 2631)");
  std::unique_ptr<TOKA_EMP_TMOVENTDEDMGR> d(TOKA_EMP_TMOVENTDEDMGR::CreateMgr(nullptr, true));
  d->SetCODEMPMGR(FEmpresa);
  d->SetDATAEMISSAOMGR(FEmissao);
  d->SetCODRECINSSMGR(FCodRec);
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(11)}));
  d->CarregarDados();
  EXPECT_EQ(FCodRec->Text(), "2631");  // stored
  // Entry 10 has no stored code. The edit still shows 2631 from entry 11, so the load must replace
  // it with the proposal.
  ASSERT_TRUE(d->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  d->CarregarDados();
  EXPECT_EQ(FCodRec->Text(), "1162");  // proposed
  FEmissao->SetText("15/03/2023");      // nothing in force yet: the nearest later row
  // Emptied so that 1162 has to come from a new lookup and cannot be left over from the previous
  // load.
  FCodRec->SetText("");
  d->CarregarDados();
  EXPECT_EQ(FCodRec->Text(), "1162");
  Exec("update OKA_INT_TRETENCAO set BDCODRECINSS = 0");
  d->CarregarDados();
  EXPECT_EQ(FCodRec->Text(), "");  // a parameter of 0 clears the edit
  Exec("delete from OKA_INT_TRETENCAO");
  // Tells "no parameter row" from "parameter 0": the latter cleared the edit, the former must
  // leave this 9 alone.
  FCodRec->SetText("9");
  d->CarregarDados();
  EXPECT_EQ(FCodRec->Text(), "9");  // no parameter: the edit stays as it was
}

TEST_F(DeducoesINSS, AnEntryBeingEditedNeitherRecomputesNorProposes) {
  Exec("insert into OKA_INT_TRETENCAO (BDCODIGO, BDCODEMP, BDREFERENCIA, BDCODRECINSS) values (1, 1, 202401, 1162)");
  Exec("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) values (1, 12)");
  // The stored INSS is 0, so nothing but the entry's editing state holds back the 110 that 1000
  // would give.
  Exec("insert into OKA_EMP_TMOVENTDED (BDCODEMP, BDCHAVE, BDRETINSS) values (1, 12, 0)");
  ASSERT_TRUE(FEntrada->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(12)}));
  // The state that counts is the entry's: Edit is called on it and not on the deduction manager.
  FEntrada->Edit();
  ASSERT_EQ(FEntrada->GetState(), sdEditDAO);
  FValor->SetText("1000");
  FCodRec->SetText("");
  FDed->Carregar();
  EXPECT_EQ(FCodRec->Text(), "");
  EXPECT_EQ(Campo(FINSS), Currency());
}

TEST_F(DeducoesINSS, ShowOpensTheDeductionScreenOnlyForAnEntryNotBrowsing) {
  std::vector<std::string> wTelas;
  TPackagesUtil::RegistraTela("TfrDeducoesServico", [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  // An opened entry is merely browsing, so the first Show must request no screen; Append then
  // changes the state for the second.
  FEntrada->Open();
  FDed->Show(FEntrada);
  EXPECT_TRUE(wTelas.empty());
  FEntrada->Append();
  FDed->Show(FEntrada);
  EXPECT_EQ(wTelas, std::vector<std::string>{"TfrDeducoesServico"});
  EXPECT_EQ(FDed->GetNomeForm(), "TfrDeducoesServico");
  // The handler refers to the local list above and has to leave the shared registry before the
  // test ends.
  TPackagesUtil::RemoveTela("TfrDeducoesServico");
}

TEST_F(DeducoesINSS, ValuesAboveTheAccountingValueAreRefusedWithTheirMessage) {
  TRespondedorRoteiro wRespostas;
  TInstalaRespondedor wInstala(wRespostas);
  FValor->SetText("1000");
  FMateriais->SetText("1500");
  // Equal to the accounting value, which is still allowed; the INSS below exceeds it by one cent
  // and is refused.
  FSub->SetText("1000");
  FINSS->SetText("1000,01");
  EXPECT_TRUE(FDed->GetValorMaiorContabil(tvMateriais));
  EXPECT_FALSE(FDed->GetValorMaiorContabil(tvSubEmpreiteiras));
  EXPECT_TRUE(FDed->GetValorMaiorContabil(tvINSS));
  // Three checks but two messages, since the accepted value shows none. The order of the messages
  // follows the order of the calls.
  ASSERT_EQ(wRespostas.Dialogos().size(), 2u);
  EXPECT_EQ(wRespostas.Dialogos()[0].FMensagem, " Valor dos materiais não pode ser maior que o valor contábil!");
  EXPECT_EQ(wRespostas.Dialogos()[1].FMensagem,
            " Valor da retenção 11% INSS não pode ser maior que o valor contábil!");
  EXPECT_EQ(wRespostas.Dialogos()[0].FTipo, mtInformation);
}

TEST_F(DeducoesINSS, ImportReviewShowsTheStagedRowsOfTheCurrentEntry) {
  TRespondedorRoteiro wRespostas;
  TInstalaRespondedor wInstala(wRespostas);
  // The entry has not been opened and has no current record, so the review ends with the message.
  TOKA_EMP_TMOVDEDPADRAOMGR::ClickDeducao(nullptr, FEntrada);  // no record
  ASSERT_EQ(wRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(wRespostas.Dialogos()[0].FMensagem, "Não há dados a serem importados!");

  auto* h = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
  auto* d = dynamic_cast<TOKA_EMP_TMOVSAIDEDMGR*>(h->GetDaoAgregado("TOKA_EMP_TMOVSAIDEDMGR"));
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->GetHugeFileForTpIntegracao());
  EXPECT_EQ(d->GetDataSetName(), "tbOKA_EMP_TMOVSAIDED");
  // Staged rows are marked with the import session; the rows inserted below carry this number so
  // that the manager treats them as its own.
  const int s = d->GetSessaoImp();
  ASSERT_GT(s, 0);
  // Deductions are staged for exits 7 and 8, but the header loaded below holds exit 8 alone. The
  // review must therefore show one row, the one with INSS 4.
  Exec("insert into TMP_OKA_EMP_TMOVSAIDED_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDRETINSS) values (" +
       std::to_string(s) + ", 1, 7, 3)");
  Exec("insert into TMP_OKA_EMP_TMOVSAIDED_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDRETINSS) values (" +
       std::to_string(s) + ", 1, 8, 4)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (" + std::to_string(s) + ", 1, 8)");
  h->CommandText("select * from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + std::to_string(s));
  ASSERT_EQ(h->RecordCount(), 1);
  TOKA_EMP_TMOVDEDPADRAOMGR::ClickDeducao(nullptr, h);
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(d->GetRETINSS(), 4);
  // Still the one message from the start: a review with rows adds none.
  EXPECT_EQ(wRespostas.Dialogos().size(), 1u);
  // The bulk delete keeps only the rows of exits held back (still staged): the commit took exit 8,
  // exit 7 (with inconsistencies) the review held back.
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA) values (" +
       std::to_string(s) + ", 1, 7, 1)");
  Exec("delete from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + std::to_string(s) + " and BDCHAVE = 8");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (" +
       std::to_string(s) + ", 1, 7, 1)");
  // The manager returns the delete as SQL text and does not run it. The staged headers must be in
  // their final state first, because they decide which deductions stay.
  Exec(d->GetDeleteHugeFileForTpIntegracao());
  // list joins the remaining keys into one text, so "7" proves both that exit 7 was kept and that
  // exit 8 is gone.
  EXPECT_EQ(Valor("select list(BDCHAVE) from TMP_OKA_EMP_TMOVSAIDED_TEMP").AsString(), "7");
}

TEST_F(DeducoesINSS, ServiceImportOpensTheEmptyStructureWithTheExportedServiceTypeCode) {
  // A row in the real table, so that the count of 0 below shows the import manager starts empty
  // whatever is stored.
  Exec("insert into OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS) values (1, 1, 5)");
  auto* d = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(FDono.get(), false, true);
  EXPECT_EQ(d->GetTypePost(), tpIntegracao);
  EXPECT_EQ(d->GetFieldsContainerName(), "FCDeducao");
  EXPECT_EQ(d->RecordCount(), 0);
  // The structure must offer the exported service type code, a column of the service type table,
  // besides the deduction's own fields.
  EXPECT_NE(d->FindField("BDCODTIPOSEREXP"), nullptr);
  EXPECT_NE(d->FindField("BDORDENATVPREV"), nullptr);
}

TEST_F(DeducoesINSS, ServiceTypesAreSharedThroughTheConsultationListAndPreloadedOnce) {
  Exec("insert into OKA_BASE_TTAB6_TIPOSER (BDORDEMTAB6_TPSER, BDCODTIPOSEREXP, BDDESCRICAO) values (24, "
       "'100000024', 'Limpeza')");
  Exec("insert into OKA_BASE_TTAB6_TIPOSER (BDORDEMTAB6_TPSER, BDCODTIPOSEREXP, BDDESCRICAO) values (25, "
       "'100000025', 'Vigilância')");
  // Without a consultation list there is nowhere to share the registry, so null is returned and
  // callers must be ready for it.
  EXPECT_EQ(TOKA_BASE_TTAB6_TIPOSERMGR::GetDAOOKA_BASE_TTAB6_TIPOSER(FDono.get(), nullptr), nullptr);
  EXPECT_EQ(FDed->GetDAOOKA_BASE_TTAB6_TIPOSERExistentes(), nullptr);
  auto* wLista = new TObjListaDAOConsulta(FDono.get());
  FDed->SetObjListaDaoConsulta(wLista);
  // Loads the service types into the list's registry; the getter returned null before this and the
  // shared manager afterwards.
  FDed->SetDAOOKA_BASE_TTAB6_TIPOSERExistentes();
  TOKA_BASE_TTAB6_TIPOSERMGR* t = FDed->GetDAOOKA_BASE_TTAB6_TIPOSERExistentes();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->RecordCount(), 2);
  // Searches the two rows already loaded, using the exported code and not the numeric order.
  ASSERT_TRUE(t->SearchKey("BDCODTIPOSEREXP", {Variant(std::string("100000025"))}));
  EXPECT_EQ(t->GetDESCRICAO(), "Vigilância");
  // A second deduction manager of the list takes the same registry.
  auto* wOutra = TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(FDono.get(), false);
  wOutra->SetObjListaDaoConsulta(wLista);
  wOutra->SetDAOOKA_BASE_TTAB6_TIPOSERExistentes();
  // The same pointer, not just equal data. Together with the count of 1 it shows that the second
  // manager reused the entry in the list.
  EXPECT_EQ(wOutra->GetDAOOKA_BASE_TTAB6_TIPOSERExistentes(), t);
  EXPECT_EQ(wLista->Count(), 1);
}

}  // namespace uOKA_EMP_TMOVDEDPADRAOTest
}  // namespace escrita
