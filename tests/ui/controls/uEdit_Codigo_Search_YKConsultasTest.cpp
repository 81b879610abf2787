// The lookups of the code-search edit by family: each kind's statement, the columns shown, the
// message of a code that does not pass, and the masters that qualify the code.

#include <gtest/gtest.h>

#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"

namespace escrita {
namespace uEdit_Codigo_Search_YKConsultasTest {

// Each test seeds rows through Exec, picks a kind of code and runs the search of a single edit
// through Busca, then checks the message, the two panels and the inconsistency flag. FEdit lives
// for the whole test, so its accept flags, masters and kind carry over from one search to the next
// until they are changed. Dialogs go to FResp, which keeps them in a growing list instead of
// needing a user. Masters are edits or combos local to the test, and changing their text or index
// is enough to change the outcome of the next search.
class Consultas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FResp;
  // Holds a reference to FResp, so it must stay declared after it: members are built in this order
  // and destroyed in reverse, which keeps the responder alive for as long as it is installed.
  TInstalaRespondedor FInst{FResp};
  TPanel FPanel{nullptr};
  TPanel FAdicional{nullptr};
  TEdit_Codigo_Search_YK FEdit{nullptr};

  void SetUp() override {
    // The two panels receive what a search found: the first gets the main column and the
    // additional one the second column, where the kind has one.
    FEdit.SetPanel(&FPanel);
    FEdit.SetPanelAdicional(&FAdicional);
  }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  // Looks prCodigo up as prTipo; answers the message shown ("" none).
  std::string Busca(TTypeCodeYK prTipo, const std::string& prCodigo) {
    // The list is never emptied between searches, so the count taken here is what tells a dialog
    // of this search from an older one. If one search shows two dialogs, only the last message is
    // returned.
    const size_t n = FResp.Dialogos().size();
    FEdit.SetTipoCodigoYK(prTipo);
    FEdit.SetText(prCodigo);
    FEdit.Search();
    return FResp.Dialogos().size() > n ? FResp.Dialogos().back().FMensagem : std::string();
  }
};

TEST_F(Consultas, AFederalTitleQuadroIsShownAndRefusedUnlessUnregisteredCodesAreAccepted) {
  Exec("insert into OKA_BASE_TCONFIPIQ (BDCODQIPI, BDDESCQIPI, BDCLASSIFICACAO, BDTIPO) values (1, 'Débitos', '01', 0)");
  Exec("insert into OKA_BASE_TCONFIPIQ (BDCODQIPI, BDDESCQIPI, BDCLASSIFICACAO, BDTIPO) values (2, 'Saídas', '01.01', 1)");
  // Row 1 has BDTIPO 0 and is a group title: it is found and its description is shown, yet the
  // code is refused. Row 2, with BDTIPO 1, passes.
  EXPECT_EQ(Busca(tcConfIPIQuadro, "1"), "O quadro é título de grupo, informe um análitico!");
  EXPECT_EQ(FPanel.Caption(), "Débitos");
  EXPECT_EQ(FAdicional.Caption(), "");
  EXPECT_TRUE(FEdit.GetInconsistente());
  EXPECT_EQ(Busca(tcConfIPIQuadro, "2"), "");
  EXPECT_FALSE(FEdit.GetInconsistente());
  EXPECT_EQ(Busca(tcConfIPIQuadro, "9"), "Quadro não cadastrado! F4 para cadastrar.");
  // Accepting unregistered codes silences both refusals, the title (1) as well as the missing code
  // (9), and leaves the edit consistent.
  FEdit.SetAceitaNaoCadastrado(true);
  EXPECT_EQ(Busca(tcConfIPIQuadro, "1"), "");
  EXPECT_EQ(Busca(tcConfIPIQuadro, "9"), "");
  EXPECT_FALSE(FEdit.GetInconsistente());

  // The DOT shows the classification, then the description.
  Exec("insert into OKA_BASE_TCONFDOTQ (BDCODQDOT, BDDESCQDOT, BDCLASSIFICACAO, BDTIPO) values (3, 'Receitas', '02.01', 1)");
  // The accept flag is still on here, so it is the two captions that prove row 3 was really read.
  EXPECT_EQ(Busca(tcConfDOTQuadro, "3"), "");
  EXPECT_EQ(FPanel.Caption(), "02.01");
  EXPECT_EQ(FAdicional.Caption(), "Receitas");
}

// A link item passes only when its BDCODTIPOCONTA belongs to the kind being searched. Item 274 is
// stored under 502 and item 12 under 35, so each is valid for one family and unknown to another.
TEST_F(Consultas, AccountingLinkItemsOfTheKindOfLinkAndTheThreeItemsTheSpedAccountsLeaveOut) {
  Exec("insert into TITEMCONFIGONLINE (BDCODITEMONLINE, BDDESCRICAO, BDCODTIPOCONTA) values (274, 'Saldo credor', 502)");
  Exec("insert into TITEMCONFIGONLINE (BDCODITEMONLINE, BDDESCRICAO, BDCODTIPOCONTA) values (12, 'ICMS a recolher', 35)");
  EXPECT_EQ(Busca(tcVincTotSPED, "274"), "");
  EXPECT_EQ(FPanel.Caption(), "Saldo credor");
  // The same row passed two lines above, so this refusal comes from the exclusion of item 274 and
  // not from a missing record.
  EXPECT_EQ(Busca(tcVincTotSPEDContasContab, "274"), "Código do vinculo inválido!");
  EXPECT_EQ(Busca(tcVincTotGIASP, "12"), "");
  EXPECT_EQ(Busca(tcVincTotPis, "12"), "Código do vinculo inválido!");  // another kind of link
  // Reported whatever the edit accepts.
  FEdit.SetAceitaNaoCadastrado(true);
  EXPECT_EQ(Busca(tcVincTotSPED, "999"), "Código do vinculo inválido!");
}

TEST_F(Consultas, CodeTablesWithAConditionOfTheirOwn) {
  // Special-regime origins: only those the register accepts, even when registered.
  Exec("insert into OKA_BASE_TTABORIGREGESP (BDORIGEMREGESP, BDDESCRICAO, BDCODIGOEXP) values (1, 'Um', 10)");
  Exec("insert into OKA_BASE_TTABORIGREGESP (BDORIGEMREGESP, BDDESCRICAO, BDCODIGOEXP) values (2, 'Dois', 20)");
  EXPECT_EQ(Busca(tcTabOrigRegEsp, "1"), "");
  // The main panel shows BDCODIGOEXP (10), not the code typed (1); the description goes to the
  // additional panel.
  EXPECT_EQ(FPanel.Caption(), "10");
  EXPECT_EQ(FAdicional.Caption(), "Um");
  // Row 2 exists in the table, which shows that the kind's own condition refuses it.
  EXPECT_EQ(Busca(tcTabOrigRegEsp, "2"), "Código de origem inválido!");

  // Document codes of a register: C113 needs the document's C113 row, C460 takes any.
  Exec("insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (501, '01', 'Nota fiscal')");
  Exec("insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (502, '55', 'NF-e')");
  Exec("insert into OKA_BASE_TTABDOCFISTIPO (BDCODDOCFIS, BDCODTIPO) values (502, 'C113')");
  // Document 501 has no row in OKA_BASE_TTABDOCFISTIPO, while 502 has one for C113. The C460
  // search further down takes 501 without such a row.
  EXPECT_EQ(Busca(tcTabDocFisC113, "501"), "Item inválido!");
  EXPECT_EQ(Busca(tcTabDocFisC113, "502"), "");
  EXPECT_EQ(FPanel.Caption(), "55");
  EXPECT_EQ(Busca(tcTabDocFisC460, "501"), "");
  EXPECT_EQ(FAdicional.Caption(), "Nota fiscal");

  // IPI adjustment codes: credit or debit.
  Exec("insert into OKA_BASE_TTABCODAJUAPUIPI (BDCODAJU, BDDEBCRED, BDDESC) values (901, 0, 'Estorno de débito')");
  Exec("insert into OKA_BASE_TTABCODAJUAPUIPI (BDCODAJU, BDDEBCRED, BDDESC) values (902, 1, 'Estorno de crédito')");
  // BDDEBCRED 0 reads as credit and 1 as debit. The descriptions run the other way round, since
  // reversing a debit is a credit, so the main panel must come from the flag and not from the
  // text.
  EXPECT_EQ(Busca(tcAjusteIPIE530, "901"), "");
  EXPECT_EQ(FPanel.Caption(), "Crédito");
  EXPECT_EQ(FAdicional.Caption(), "Estorno de débito");
  EXPECT_EQ(Busca(tcAjusteIPIE530, "902"), "");
  EXPECT_EQ(FPanel.Caption(), "Débito");
  EXPECT_EQ(Busca(tcAjusteIPIE530, "903"), "Código ajuste não cadastrado!");
}

// The company edit is the master and qualifies the key, and the exit must also have an export
// item. A missing item and a wrong company end in the same message.
TEST_F(Consultas, ExportedExitsOfTheCompanyWithAnExportItem) {
  // Company 12: exit 1 (NF-e, one export item), exit 2 (NF-e, domestic items only); company 13's
  // exit 1 is of another company.
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDESPECIE, BDSERIE, BDMODELO) values (12, 1, '100', 'NFE', '1', 55)");
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDESPECIE, BDSERIE, BDMODELO) values (12, 2, '101', 'NFE', '1', 55)");
  Exec("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) values (12, 1, 1, 5102000)");
  // This item is what qualifies exit 1. One is enough: its other item has the same nature,
  // 5102000, as the sole item of exit 2, which is refused.
  Exec("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) values (12, 1, 2, 7101000)");
  Exec("insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) values (12, 2, 1, 5102000)");
  TEdit_Codigo_Search_YK wEmpresa(nullptr);
  wEmpresa.SetText("12");
  FEdit.SetEditMaster(&wEmpresa);
  EXPECT_EQ(Busca(tcMovimentoSaidaExp, "1"), "");
  EXPECT_EQ(FPanel.Caption(), "");
  EXPECT_EQ(FAdicional.Caption(), "NFE");
  EXPECT_EQ(Busca(tcMovimentoSaidaExp, "2"), "Lançamento de saída não cadastrado!");
  // Key 1 was inserted only under company 12. The master is not set again: its new text is read by
  // the next search.
  wEmpresa.SetText("13");
  EXPECT_EQ(Busca(tcMovimentoSaidaExp, "1"), "Lançamento de saída não cadastrado!");
}

// These kinds need their master's value to identify a record. With the master empty, the search
// must fail even though the same code was found just before.
TEST_F(Consultas, CompanyRecordsWithoutTheirCompanyAreNotFound) {
  Exec("insert into OKA_BASE_TEQUIPASAT (BDCODEMP, BDCODEQUIPSAT, BDNRSERIE, BDDATAINIOBRI) values (12, 3, '900123', '2024-02-01')");
  TEdit_Codigo_Search_YK wEmpresa(nullptr);
  wEmpresa.SetText("12");
  FEdit.SetEditMaster(&wEmpresa);
  EXPECT_EQ(Busca(tcEquipamentoSATCFe, "3"), "");
  // The caption is built from two columns, with the stored date 2024-02-01 turned into
  // day/month/year.
  EXPECT_EQ(FPanel.Caption(), "Número de série: 900123, vigência a partir de 01/02/2024");
  // The company cleared (or 0): the equipment found before is not taken for it.
  for (const char* e : {"", "0"}) {
    // An empty text and a zero both count as no company. The value is streamed into the first
    // check so that a failure tells which of the two broke.
    wEmpresa.SetText(e);
    EXPECT_EQ(Busca(tcEquipamentoSATCFe, "3"), "Equipamento ^SAT ^CF-e não cadastrado!") << e;
    EXPECT_TRUE(FEdit.GetInconsistente());
  }
  // A plan line without its plan.
  Exec("insert into OKA_BASE_TPLANOACOESCATSP (BDCODPLACATSP, BDCHAVE) values (2, 5)");
  // The same edit now stands for the plan: its text 2 is matched with BDCODPLACATSP, and the code
  // searched, 5, with BDCHAVE.
  wEmpresa.SetText("2");
  EXPECT_EQ(Busca(tcPlanoAcoesCATSP, "5"), "");
  wEmpresa.SetText("");
  EXPECT_EQ(Busca(tcPlanoAcoesCATSP, "5"), "Código configuração ação portaria CAT 66/2018 não cadastrado!");

  // Observations: the company's and the shared ones, not another company's.
  Exec("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) values (1, 12, 'Da empresa')");
  Exec("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) values (2, null, 'Comum')");
  Exec("insert into OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS) values (3, 13, 'De outra')");
  wEmpresa.SetText("12");
  EXPECT_EQ(Busca(tcObservacao, "1"), "");
  EXPECT_EQ(Busca(tcObservacao, "2"), "");
  EXPECT_EQ(FPanel.Caption(), "Comum");
  // Observation 3 exists but belongs to company 13. Observation 2 passed because its BDCODEMP is
  // null, which makes it common to the companies.
  EXPECT_EQ(Busca(tcObservacao, "3"), "Observação não cadastrada! F4 para cadastrar.");
}

TEST_F(Consultas, AnUnknownCostCentrePlanIsWarnedOnce) {
  Exec("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE) values (4, 1)");
  EXPECT_EQ(Busca(tcPlanoFiltrosCCAutomatico, "4"), "");
  EXPECT_FALSE(FEdit.GetInconsistente());
  // Busca answers only the last message, so a repeated warning would go unseen. Counting the
  // dialogs around the call proves that exactly one was shown.
  const size_t n = FResp.Dialogos().size();
  EXPECT_EQ(Busca(tcPlanoFiltrosCCAutomatico, "5"), "Centro de custo automático não cadastrado! F4 para cadastrar.");
  EXPECT_EQ(FResp.Dialogos().size(), n + 1);
  EXPECT_TRUE(FEdit.GetInconsistente());
}

// A configuration carries an activity and a reference month. The activity decides whether it fits
// the annex V kind and which bases may be used with it.
TEST_F(Consultas, SimplesNacionalConfigurationsAndBases) {
  Exec("insert into OKA_BASE_TCONF_SN (BDCODCONFSIMPNAC, BDCODATIVSIMPNAC, BDREFSIMPNAC) values (1, 1, 202301)");
  Exec("insert into OKA_BASE_TCONF_SN (BDCODCONFSIMPNAC, BDCODATIVSIMPNAC, BDREFSIMPNAC) values (2, 5, 202402)");
  EXPECT_EQ(Busca(tcConfSimplesNacional, "1"), "");
  // The reference is stored as year and month, 202301, and shown as 01/2023.
  EXPECT_EQ(FPanel.Caption(), "01/2023");
  EXPECT_FALSE(FAdicional.Caption().empty());
  // Configuration 1 is registered but has activity 1, so the message speaks of the annex and not
  // of a missing code. Configuration 2, with activity 5, passes.
  EXPECT_EQ(Busca(tcConfSimplesNacionalAnexoV, "1"), "Código de configuração não é do anexo ^V! F4 para cadastrar.");
  EXPECT_EQ(Busca(tcConfSimplesNacionalAnexoV, "2"), "");

  // Bases of the master configuration's activity: activity 1 leaves out bases 1 to 3 for debits.
  for (int b = 1; b <= 4; ++b)
    Exec("insert into OKA_BASE_TCADBASESN (BDCODBASESN, BDDESC, BDCODATIVSIMPNAC) values (" + std::to_string(b + 100) +
         ", 'Base " + std::to_string(b) + "', 1)");
  Exec("update OKA_BASE_TCADBASESN set BDCODBASESN = BDCODBASESN - 100 where BDCODBASESN > 100");
  TEdit_Codigo_Search_YK wConf(nullptr);
  wConf.SetTipoCodigoYK(tcConfSimplesNacional);
  wConf.SetText("1");
  // The master runs its own search first, so it already stands on configuration 1, of activity 1,
  // when FEdit takes it as master.
  wConf.Search();
  FEdit.SetEditMaster(&wConf);
  for (const char* b : {"1", "2", "3"}) EXPECT_EQ(Busca(tcBaseSimplesNacionalDeb, b), "Base do simples nacional inválida!") << b;
  EXPECT_EQ(Busca(tcBaseSimplesNacionalDeb, "4"), "");
  // Base 2 was refused for debits just above and passes here, so the exclusion belongs to the
  // debit kind and not to the base.
  EXPECT_EQ(Busca(tcCadBaseSimplesNacional, "2"), "");
}

TEST_F(Consultas, GiaSpOccurrencesAndCreditOriginsOfTheChosenKind) {
  Exec("insert into OKA_BASE_TTAB_LISTAOCO_GIASP (BDCODLISOCOGIASP, BDCODIGO, BDOPERACAO, BDDESCRICAO) values (7, 21001, 2, 'Entrada')");
  // The combo has no items and nothing selected, which leaves the occurrence unrestricted.
  TComboBox wTipo(nullptr);
  FEdit.AddMasterControl(&wTipo);  // any kind of occurrence
  EXPECT_EQ(Busca(tcListaOcoGIASP, "7"), "");
  // BDCODIGO 21001 is shown with a point before its last two digits. The additional panel does not
  // show the row's BDDESCRICAO, which is Entrada.
  EXPECT_EQ(FPanel.Caption(), "210.01");
  EXPECT_EQ(FAdicional.Caption(), "Substituição tributária");
  EXPECT_EQ(Busca(tcListaOcoGIASP, "8"), "Código inválido!");
  // Master controls add up, so the first combo has to be removed before the next kind gets its
  // own.
  FEdit.ClearMasterControls();

  for (int o : {1, 5, 16})
    Exec("insert into OKA_BASE_TPERORICRED (BDCODORICRED, BDDESCRICAO) values (" + std::to_string(o) + ", 'Origem " +
         std::to_string(o) + "')");
  TComboBox wKind(nullptr);
  // The item texts are arbitrary; they exist so that indexes 0 and 2 can be selected. The search
  // depends on the index.
  for (const char* i : {"a", "b", "c", "d"}) wKind.Items()->Add(i);
  wKind.SetItemIndex(2);
  FEdit.AddMasterControl(&wKind);
  // All three origins are registered, so the refusals come from the chosen kind: index 2 takes 16
  // but neither 1 nor 5, and index 0 takes 1.
  EXPECT_EQ(Busca(tcPEROriCred, "16"), "");
  EXPECT_EQ(FPanel.Caption(), "Origem 16");
  EXPECT_EQ(Busca(tcPEROriCred, "1"), "Código inválido!");
  EXPECT_EQ(Busca(tcPEROriCred, "5"), "Código inválido!");
  wKind.SetItemIndex(0);
  EXPECT_EQ(Busca(tcPEROriCred, "1"), "");
}

// With a company among the master controls, a sub-assessment code must be configured for that
// company. Without one, being a known type is enough, as code 5 shows by failing first and passing
// once the masters are cleared.
TEST_F(Consultas, SubAssessmentCodesConfiguredForTheCompany) {
  // Company 12's SPED ICMS parameter set 1 configures sub-assessment 4 only.
  Exec("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA) values (12, 1, 202401)");
  Exec("insert into OKA_INT_TSPEDICMSCONF1900 (BDCODEMP, BDCODIGO, BDORDEMCONF1900, BDCODSUBAPU) values (12, 1, 1, 4)");
  TEdit_Codigo_Search_YK wEmpresa(nullptr);
  wEmpresa.SetText("12");
  FEdit.AddMasterControl(&wEmpresa);
  EXPECT_EQ(Busca(tcTipoSubApuracao, "4"), "");
  EXPECT_EQ(FPanel.Caption(), "4");
  // The number in the description is not the code: code 4 is Sub-apuração 2 and code 5 is
  // Sub-apuração 3.
  EXPECT_EQ(FAdicional.Caption(), "Sub-apuração 2");
  EXPECT_EQ(Busca(tcTipoSubApuracao, "5"),
            "Código de sub-apuração não parametrizado na configuração da empresa. Para parametrizar é necessário "
            "acessar o menu \"Configurações/Integrações/Exportações/Sped Fiscal\".");
  // The refused search also clears the caption left by code 4.
  EXPECT_EQ(FPanel.Caption(), "");
  // Reported whatever the edit accepts.
  FEdit.SetAceitaNaoCadastrado(true);
  EXPECT_NE(Busca(tcTipoSubApuracao, "5"), "");
  FEdit.SetAceitaNaoCadastrado(false);
  // Code 1 gets a different message from code 5: it is invalid in itself, not just missing from
  // the company's configuration.
  EXPECT_EQ(Busca(tcTipoSubApuracao, "1"), "Código inválido!");
  // Another company configures none.
  wEmpresa.SetText("13");
  // Code 4 is configured for company 12 alone, so the same code now brings up a message.
  EXPECT_NE(Busca(tcTipoSubApuracao, "4"), "");
  // Without the company: the registry of types.
  FEdit.ClearMasterControls();
  EXPECT_EQ(Busca(tcTipoSubApuracao, "5"), "");
  EXPECT_EQ(FAdicional.Caption(), "Sub-apuração 3");

  // The 1900 plans.
  Exec("insert into OKA_BASE_TPLACONF1900 (BDCODPLANCONF1900, BDDESCRICAO) values (2, 'Plano de sub-apuração')");
  EXPECT_EQ(Busca(tcPlanoConf1900, "2"), "");
  EXPECT_EQ(FPanel.Caption(), "Plano de sub-apuração");
  EXPECT_EQ(Busca(tcPlanoConf1900, "3"), "Código inválido!");
}

TEST_F(Consultas, StatesOfTheImplementedDeclarationsAndOfThe1250Records) {
  Exec("insert into OKA_BASE_TCONFQUF (BDCODTIPO, BDCODUF, BDTIPOIMP) values (1, 24, 0)");
  // State 7 gets a row just like state 24, so its refusal below cannot be blamed on a missing
  // record. State 5 has no row and gets the same message.
  Exec("insert into OKA_BASE_TCONFQUF (BDCODTIPO, BDCODUF, BDTIPOIMP) values (2, 7, 0)");
  EXPECT_EQ(Busca(tcUFGiaImplementada, "24"), "");
  EXPECT_EQ(FAdicional.Caption(), "SC");
  const std::string cMensagem = "UF não cadastrada ou não tem legislação de ICMS implementado!";
  EXPECT_EQ(Busca(tcUFGiaImplementada, "7"), cMensagem);  // never state 7
  EXPECT_EQ(Busca(tcUFGiaImplementada, "5"), cMensagem);
  // On the state-guide screen: the implemented guides too, still never 7.
  teste::TfrProcessoGuiasEstaduaisPadrao wTela(nullptr);
  // Owned by the screen passed to the constructor, so there is no delete here. The owner is also
  // what makes this search differ: state 5 failed on FEdit, which has none, and passes on this
  // one.
  TEdit_Codigo_Search_YK* wGuias = new TEdit_Codigo_Search_YK(&wTela);
  wGuias->SetTipoCodigoYK(tcUFGiaImplementada);
  // The second value only marks whether a dialog is expected: empty means none, anything else
  // means one. Busca cannot be used because it drives FEdit, so the dialogs are counted by hand.
  for (auto [c, m] : {std::pair{"5", ""}, std::pair{"7", "x"}}) {
    const size_t n = FResp.Dialogos().size();
    wGuias->SetText(c);
    wGuias->Search();
    EXPECT_EQ(FResp.Dialogos().size(), n + (*m ? 1 : 0)) << c;
  }
  // The 1250 records: states 19 and 23 only.
  EXPECT_EQ(Busca(tcUF1250, "19"), "");
  EXPECT_EQ(FPanel.Caption(), "Rio de Janeiro");
  // State 24 was accepted for the implemented declarations above; each kind keeps its own list of
  // states.
  EXPECT_EQ(Busca(tcUF1250, "24"), "UF não encontrada ou não pode ser usada.");
}

TEST_F(Consultas, NaturesOfIncomeAndTheR4010Kind) {
  Exec("insert into OKA_REINF_TIPO_EVT (BDCODTIPO, BDTITULO) values (17, 'R-4010')");
  Exec("insert into OKA_REINF_TIPO_EVT (BDCODTIPO, BDTITULO) values (18, 'R-4020')");
  Exec("insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDDESC, BDCODTIPO) values (1, '12001', 'Lucros', 17)");
  Exec("insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDDESC, BDCODTIPO) values (2, '15001', 'Juros', 18)");
  EXPECT_EQ(Busca(tcNaturezaRend4010, "1"), "");
  EXPECT_EQ(FPanel.Caption(), "12001");
  EXPECT_EQ(FAdicional.Caption(), "Lucros");
  // Nature 2 is registered, but under type 18 (R-4020). The general kind on the next line accepts
  // it.
  EXPECT_EQ(Busca(tcNaturezaRend4010, "2"), "Para esse lançamento só são permitidos naturezas do tipo R-4010!");
  EXPECT_EQ(Busca(tcNaturezaRend, "2"), "");
  EXPECT_EQ(Busca(tcNaturezaRend, "3"), "Código de natureza de rendimento inválido!");
  // Not found: both messages, the R-4010 one whatever the edit accepts.
  FEdit.SetAceitaNaoCadastrado(true);
  EXPECT_EQ(Busca(tcNaturezaRend4010, "3"), "Para esse lançamento só são permitidos naturezas do tipo R-4010!");
}

// A configuration must match both the nature typed and an activity of the company. The company
// comes in as the edit master and the nature as an additional master control.
TEST_F(Consultas, SimplesNacionalConfigurationsOfTheNatureOfTheEntry) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODENQFED, BDCOMERCIO) values (12, 'Loja', 1, 'TRUE')");
  Exec("insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
       "BDPREPONDERANTE) values (1, 5102000, 1, 7, 1, 'TRUE')");
  // Differs from the row above only in its activity (2) and configuration (8), so the activity
  // alone decides that 7 passes and 8 does not.
  Exec("insert into OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
       "BDPREPONDERANTE) values (1, 5102000, 2, 8, 1, 'TRUE')");
  TEdit_Codigo_Search_YK wEmpresa(nullptr);
  wEmpresa.SetText("12");
  TMaskEdit_Search_YK_NaturezaOperacao wNatureza(nullptr);
  wNatureza.SetText("5102000");
  FEdit.SetEditMaster(&wEmpresa);
  FEdit.AddMasterControl(&wNatureza);
  const std::string cMensagem = "Código da configuração da base do simples nacional inválida!";
  EXPECT_EQ(Busca(tcConfBaseSNNat, "7"), "");
  EXPECT_EQ(Busca(tcConfBaseSNNat, "8"), cMensagem);  // of an activity the company does not have
  // Both rows are for nature 5102000, so under 6102000 not even configuration 7 can be found.
  wNatureza.SetText("6102000");
  EXPECT_EQ(Busca(tcConfBaseSNNat, "7"), cMensagem);  // of another nature
}

TEST_F(Consultas, E115CodesOfTheCompanysStateOrOfTheStateEdit) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (12, 'Loja SC', 24)");
  Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) values (1, 'SC000001', 'Crédito SC')");
  Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) values (2, 'RS000001', 'Crédito RS')");
  TEdit_Codigo_Search_YK wEmpresa(nullptr);
  // This master is named edCODEMP and its text is taken as a company, whose state is then used:
  // company 12 leads to state 24 and the SC codes. The unnamed edit further down has its text, 23,
  // taken directly as the state.
  wEmpresa.SetName("edCODEMP");
  wEmpresa.SetText("12");
  FEdit.SetEditMaster(&wEmpresa);
  EXPECT_EQ(Busca(tcConfTabInfAD52, "1"), "");
  EXPECT_EQ(FPanel.Caption(), "SC000001");
  EXPECT_EQ(FAdicional.Caption(), "Crédito SC");
  EXPECT_EQ(Busca(tcConfTabInfAD52, "2"), "Código E115 inválido!");
  // A state edit as master: that state's codes.
  TEdit_Codigo_Search_YK wUF(nullptr);
  wUF.SetText("23");
  // Replaces the company as master, and the results swap: code 2 now passes and code 1 is refused.
  FEdit.SetEditMaster(&wUF);
  EXPECT_EQ(Busca(tcConfTabInfAD52, "2"), "");
  EXPECT_EQ(Busca(tcConfTabInfAD52, "1"), "Código E115 inválido!");
}

TEST_F(Consultas, MunicipalTablesWithARuleForAnEmptyEdit) {
  Exec("insert into OKA_BASE_TTABDSFRET (BDCODMOTNAORET, BDDESCRICAO) values (1, 'Prestador no município')");
  Exec("insert into OKA_BASE_TTABDSFRET (BDCODMOTNAORET, BDDESCRICAO) values (2, 'Isento')");
  FEdit.SetAceitaVazio(true);
  EXPECT_EQ(Busca(tcMotivoRet, ""), "");
  // An assertion that stops the test, because the next line dereferences this pointer.
  ASSERT_NE(FEdit.GetDaoFactory(), nullptr);
  EXPECT_EQ(FEdit.GetDaoFactory()->RecordCount(), 2);  // the whole table
  EXPECT_FALSE(FEdit.GetInconsistente());
  EXPECT_EQ(Busca(tcMotivoRet, "2"), "");
  EXPECT_EQ(FPanel.Caption(), "Isento");
  // Accepting an empty edit does not extend to unknown codes: 3 is still reported with that flag
  // on.
  EXPECT_EQ(Busca(tcMotivoRet, "3"), "Registro não encontrado.");
  FEdit.SetAceitaVazio(false);
  // With the flag off, the empty text is refused before any question of a record, with its own
  // message, and the edit becomes inconsistent.
  EXPECT_EQ(Busca(tcMotivoRet, ""), "Campo não pode ser vazio.");
  EXPECT_TRUE(FEdit.GetInconsistente());
}

}  // namespace uEdit_Codigo_Search_YKConsultasTest
}  // namespace escrita
