// Item check of staged service entries on a copy of the template database: the payroll link of a
// row, the stored note the document-capture service reports cancelled, and the nature adjustment.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVSERSTATUS.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace {

// Drives the header and item managers through a check against a real test database and reads the
// result back from row fields, messages and tables. A test usually stores entries with
// GuardadoFolha, stages one row with Encena and runs Checa, which calls only the header manager;
// the items are reached because SetUp aggregates their manager to it. Stored and staged rows share
// company 1, document '5' and participant 7, so they match unless a test changes something.
// Session user and systems live outside the fixture and are reset in TearDown.
class ServicoChecagemItens : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Declared after FBanco, so it is destroyed first, while the database still exists. Tests also
  // switch the import to the document-capture service by setting a field on this owner.
  TImportacaoNFSeMGR FDono{nullptr};
  TLancamentoServicoMGR* FMgr = nullptr;
  TLancamentoItemServicoMGR* FItens = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void SetUp() override {
    DefineUsuarioSessao(7, "Maria");
    Exec("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    Exec("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (9999999, 'Exterior', 29)");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (7, 'Autônomo', '123.456.789-01', "
         "3550308)");
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Estrangeiro', '', 9999999)");
    // Only document number and participant are compared for repetitions, so a staged '5' of
    // participant 7 repeats a stored one whatever its series or date. MATCHING makes the statement
    // work whether or not the template already holds row 1.
    Exec("UPDATE OR INSERT INTO OKA_BASE_TCONFLANCREPETIDOS (BDCODIGO, BDNRNOTASER, BDPARTSER, BDESPECIESER, "
         "BDSERIESER, BDDATAEMISER, BDNATOPSER, BDCODATVMSER, BDCHAVENFSER) VALUES (1, 'TRUE', 'TRUE', 'FALSE', "
         "'FALSE', 'FALSE', 'FALSE', 'FALSE', 'FALSE') MATCHING (BDCODIGO)");
    FMgr = TLancamentoServicoMGR::CreateMgr(&FDono, true, true);
    FItens = TLancamentoItemServicoMGR::CreateMgr(FMgr, true, true);
    FMgr->AddAggregateDAO(FItens);
  }
  // The session is set through free functions, not fixture members, so without this reset the
  // payroll system chosen by one test would still be active in the next.
  void TearDown() override {
    DefineSistemasSessao(0);
    DefineUsuarioSessao(0, "");
  }
  // A stored taken entry written by the payroll product (origin 1).
  void GuardadoFolha(int prChave, int prSit = 0) {
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDNUMDOCINI, BDNUMDOCFIM, BDCODTER, BDDATAEMISSAO, "
         "BDCODSITNF, BDVALORNOTA, BDESPECIE) VALUES (1, " + std::to_string(prChave) +
         ", 1, '5', '5', 7, '2024-03-01', " + std::to_string(prSit) + ", 150, 'RPA')");
    Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, " +
         std::to_string(prChave) + ", 1, '1933000')");
    // The link names the same company, key and item order 1 as the item row inserted just above;
    // origin 1 marks the entry as the payroll's.
    Exec("INSERT INTO TOL_OKA_EMP_TSERAUTOFOLHA (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDORIGEM) VALUES (1, " +
         std::to_string(prChave) + ", 1, 1)");
  }
  // Stages one header and its single item under company 1, key 1. Tests that go through Checa
  // insert their stored entries before calling this, since the last step hands the company of the
  // stored notes to the manager.
  void Encena(int prTer, const std::string& prNat, int prSit = 0, const char* prSigla = "SP") {
    FMgr->Append();
    FMgr->FN("BDCODEMP").SetAsInteger(1);
    FMgr->FN("BDCHAVE").SetAsInteger(1);
    FMgr->FN("BDTIPLAN").SetAsInteger(1);
    FMgr->FN("BDESPECIE").SetAsString("RPA");
    FMgr->FN("BDNUMDOCINI").SetAsString("5");
    FMgr->FN("BDNUMDOCFIM").SetAsString("5");
    FMgr->FN("BDCODTER").SetAsInteger(prTer);
    FMgr->FN("BDCODCID").SetAsInteger(3550308);
    FMgr->FN("BDCODSITNF").SetAsInteger(prSit);
    FMgr->FN("BDVALORNOTA").SetAsFloat(150);
    FMgr->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 1));
    FMgr->FN("bdSIGLAUFTER").SetAsString(prSigla);
    FMgr->Post();
    FItens->Append();
    FItens->FN("BDCODEMP").SetAsInteger(1);
    FItens->FN("BDCHAVE").SetAsInteger(1);
    FItens->FN("BDORDEM").SetAsInteger(1);
    FItens->FN("BDCODNAT").SetAsString(prNat);
    FItens->Post();
    FMgr->SetDAONotasExistentes(Variant(1), "");
  }
  // Prepares the check, moves to the first row and checks that row only, which is enough because
  // one header is staged. The list is local, so a second call returns just its own messages, and
  // the texts are copied out before it goes away.
  std::vector<std::string> Checa() {
    TInconsistencias_KVT L(nullptr);
    FMgr->GetInicioProcessoInconsistencia(&L);
    FMgr->First();
    FMgr->GetInconsistenciaRegistroDAO(&L);
    std::vector<std::string> w;
    for (const auto& i : L.Itens()) w.push_back(i.FMensagem);
    return w;
  }
  // Matches a fragment anywhere in a message and ignores order and number of messages. An empty
  // list gives false, so a negative expectation also holds when nothing was reported.
  static bool Contem(const std::vector<std::string>& prMsgs, const std::string& prTrecho) {
    return std::any_of(prMsgs.begin(), prMsgs.end(),
                       [&](const std::string& m) { return m.find(prTrecho) != std::string::npos; });
  }
  // Finds the status manager by type among the components owned by the header manager. It gives
  // null when there is none, so callers must test the pointer first.
  TOKA_EMP_TMOVSERSTATUSMGR* Status() {
    for (int i = 0; i < FMgr->ComponentCount(); ++i)
      if (auto* s = dynamic_cast<TOKA_EMP_TMOVSERSTATUSMGR*>(FMgr->Components(i))) return s;
    return nullptr;
  }
};

// One match is linked without asking: the stored key 100 goes to both link fields, and
// BDIGNORACAMPO becomes 1, which is what later makes PodeAddCampoAtu refuse BDVALORNOTA.
TEST_F(ServicoChecagemItens, OneStoredPayrollEntryLinksTheRowWithOneStatusRowAndNoRepetition) {
  DefineSistemasSessao(cSistemaFolha);
  GuardadoFolha(100);
  Encena(7, "1933000");
  auto w = Checa();
  EXPECT_FALSE(Contem(w, "Lançamento de serviço existente")) << (w.empty() ? "" : w[0]);
  EXPECT_EQ(FMgr->FN("BDCHAVEBANCO").AsInteger(), 100);
  EXPECT_EQ(FMgr->FN("BDEDITCHAVE").AsInteger(), 100);
  EXPECT_EQ(FMgr->FN("BDIGNORACAMPO").AsInteger(), 1);
  ASSERT_EQ(FItens->RecordCount(), 1);
  auto* S = Status();
  ASSERT_NE(S, nullptr);
  // The status row is found under the staged key 1, not under the stored key 100.
  ASSERT_TRUE(S->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(1)}));
  EXPECT_EQ(S->FN("BDJUSTIFICATIVA").AsString(), "Nota lançada pela folha de pagamento e atualizada na escrita fiscal");
  const int wStatus = S->RecordCount();
  Checa();  // checked again: still one status row for the link
  EXPECT_EQ(S->RecordCount(), wStatus);
  EXPECT_FALSE(FMgr->PodeAddCampoAtu("BDVALORNOTA"));
}

// With 100 and 101 both matching, the check cannot pick one: it reports the row, puts 2 in
// BDQTDNOTASVINC and leaves BDEDITCHAVE null. Once BDCHAVEBANCO holds 101, the next check accepts
// the choice and copies it to BDEDITCHAVE.
TEST_F(ServicoChecagemItens, TwoStoredPayrollEntriesBlockTheRowUntilOneIsChosen) {
  DefineSistemasSessao(cSistemaFolha);
  GuardadoFolha(100);
  GuardadoFolha(101);
  Encena(7, "1933000");
  auto w = Checa();
  EXPECT_TRUE(Contem(w, "Lançamento de serviço existente, porém sem vínculo com RPA: espécie 'RPA', série '', "
                        "doc. inicial '5', doc. final '5', participante '7'"));
  EXPECT_EQ(FMgr->FN("BDQTDNOTASVINC").AsInteger(), 2);
  EXPECT_TRUE(FMgr->FN("BDEDITCHAVE").IsNull());

  FMgr->Edit();
  FMgr->FN("BDCHAVEBANCO").SetAsInteger(101);  // the user's choice
  FMgr->Post();
  w = Checa();
  EXPECT_FALSE(Contem(w, "Lançamento de serviço existente"));
  EXPECT_EQ(FMgr->FN("BDEDITCHAVE").AsInteger(), 101);
}

// The stored note is in situation 0 and the staged one arrives in situation 2, so the match is
// taken as a cancellation to carry over, not as a repetition.
TEST_F(ServicoChecagemItens, CaptureServiceCancelsTheStoredNoteAndSetsTheRowAside) {
  FDono.FTipoImportacaoAutomatica = tiaCapturaDocumentos;
  GuardadoFolha(100, 0);
  Encena(7, "1933000", 2);
  auto w = Checa();
  EXPECT_FALSE(Contem(w, "Lançamento de serviço existente"));
  EXPECT_EQ(FMgr->FN("BDINCONSISTENTE").AsInteger(), 2);
  // The list is keyed by the staged row's BDCHAVE. This assertion comes first because at() throws
  // when the key is absent.
  ASSERT_EQ(FMgr->GetListaRecNoExistentes().count(1), 1u);
  EXPECT_TRUE(FMgr->GetListaRecNoExistentes().at(1).FCancelarLan);
  // The check only marks the stored entry; this step after the import writes the cancellation,
  // taking BDCODSITNF of entry 100 from 0 to 2.
  FMgr->RTTI_AposImportacao();
  const Variant wSit = FBanco.Conexao().ValorSQL("select BDCODSITNF from OKA_EMP_TMOVSER where BDCODEMP = 1 and BDCHAVE = 100");
  EXPECT_EQ(wSit.AsInt64(), 2);
}

// Both sides are already in situation 2, so nothing is left to cancel: the match is reported as a
// repetition and its record stays unmarked.
TEST_F(ServicoChecagemItens, CaptureServiceStoredAndStagedCancelledIsARepetition) {
  FDono.FTipoImportacaoAutomatica = tiaCapturaDocumentos;
  GuardadoFolha(100, 2);
  Encena(7, "1933000", 2);
  EXPECT_TRUE(Contem(Checa(), "Lançamento de serviço existente: espécie 'RPA'"));
  EXPECT_FALSE(FMgr->GetListaRecNoExistentes().at(1).FCancelarLan);
}

// Nature 1933000 does not fit a participant from abroad. With the option off the item is reported
// and keeps its code; with it on the first digit changes, giving 3933000, and the message
// disappears.
TEST_F(ServicoChecagemItens, NatureFromAbroadIsAdjustedWhenTheOptionIsOnElseReported) {
  const std::string cMsg = "Item do lançamento de serviço: chave '1', ordem '1' com natureza de operação inválida!";
  Encena(47, "1933000", 0, "ex");
  auto w = Checa();
  EXPECT_TRUE(Contem(w, cMsg));
  EXPECT_EQ(FItens->FN("BDCODNAT").AsString(), "1933000");

  Exec("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDSERAJUCFOP) VALUES (1, 'TRUE')");
  auto* wAcoes = TOKA_BASE_TACOESINCONSMGR::CreateMgr(FMgr, false);
  wAcoes->CommandText("select * from OKA_BASE_TACOESINCONS");
  FMgr->SetOKA_BASE_TACOESINCONSMGR(wAcoes);
  w = Checa();
  EXPECT_FALSE(Contem(w, cMsg));
  FItens->First();
  EXPECT_EQ(FItens->FN("BDCODNAT").AsString(), "3933000");
}

// The staged code 'AbC9' finds the stored 'abc9', so case is ignored. Clients are inserted as 77
// then 76 but listed as 76 then 77, although 76 has the higher invoice 901, so the order follows
// the client.
TEST_F(ServicoChecagemItens, IssuedNotesBilledByTheOfficeAreListedInOrder) {
  Encena(7, "5933000");
  FMgr->Edit();
  FMgr->FN("BDTIPLAN").SetAsInteger(0);
  FMgr->FN("BDCHAVENFE").SetAsString("AbC9");
  FMgr->Post();
  Checa();
  EXPECT_EQ(FMgr->GetListaLancServicoFatura(), nullptr);  // no office integrated with the company

  // BDCODEMPINTEG ties office 10 to company 1; before this row exists the list is null, not empty.
  Exec("INSERT INTO TESCRITORIO (BDCODESC, BDNOMEESC, BDCODEMPINTEG) VALUES (10, 'Escritório', 1)");
  Exec("INSERT INTO DRUV_ESC_TRPSEMITLOTE (BDCODESC, BDCHAVERPS, BDCODVERIFICACAO) VALUES (10, 5, 'abc9')");
  Exec("INSERT INTO DRUV_ESC_TSERVICOFATURADO (BDCODESC, BDCHAVERPS, BDCODCLI, BDCHAVEFATURA) VALUES (10, 5, 77, 900)");
  Exec("INSERT INTO DRUV_ESC_TSERVICOFATURADO (BDCODESC, BDCHAVERPS, BDCODCLI, BDCHAVEFATURA) VALUES (10, 5, 76, 901)");
  Checa();
  const TListaLancServicoFatura* L = FMgr->GetListaLancServicoFatura();
  ASSERT_NE(L, nullptr);
  ASSERT_EQ(L->Count(), 2);
  EXPECT_EQ((*L)[0].GetCodCli(), 76);
  EXPECT_EQ((*L)[0].GetChaveFatura(), 901);
  EXPECT_EQ((*L)[1].GetCodCli(), 77);
  EXPECT_EQ((*L)[1].GetChaveYK(), 1);
  EXPECT_EQ((*L)[1].GetCodEsc(), 10);
}

// The search links directly, without a previous Checa and without the payroll system set in the
// session. One match fills both link fields; several only raise the count.
TEST_F(ServicoChecagemItens, SearchOfPayrollLinksLinksASingleMatchAndCountsSeveral) {
  GuardadoFolha(100);
  Encena(7, "1933000");
  FMgr->ProcurarVinculosFolha(nullptr);
  EXPECT_EQ(FMgr->FN("BDCHAVEBANCO").AsInteger(), 100);
  EXPECT_EQ(FMgr->FN("BDEDITCHAVE").AsInteger(), 100);
  EXPECT_EQ(FMgr->FN("BDQTDNOTASVINC").AsInteger(), 1);

  GuardadoFolha(101);
  FMgr->Edit();
  // The first search left 100 in both fields, so they are cleared to let the second one start from
  // an unlinked row.
  FMgr->FN("BDCHAVEBANCO").SetAsVariant(Variant());
  FMgr->FN("BDEDITCHAVE").SetAsVariant(Variant());
  FMgr->Post();
  FMgr->ProcurarVinculosFolha(nullptr);
  EXPECT_EQ(FMgr->FN("BDQTDNOTASVINC").AsInteger(), 2);
  EXPECT_TRUE(FMgr->FN("BDCHAVEBANCO").IsNull());
}

// The last argument of CreateMgr is false here, unlike in SetUp, so this manager edits an entry
// instead of staging an import. Number and participant equal those of stored entry 100, yet no
// message may speak of an existing entry; other findings are allowed.
TEST_F(ServicoChecagemItens, AnEditedEntryIsNotCheckedForRepetitionsNorPayrollLinks) {
  DefineSistemasSessao(cSistemaFolha);
  GuardadoFolha(100);
  auto* wEdicao = TLancamentoServicoMGR::CreateMgr(&FDono, true, false);
  wEdicao->Append();
  wEdicao->FN("BDCODEMP").SetAsInteger(1);
  wEdicao->FN("BDCHAVE").SetAsInteger(200);
  wEdicao->FN("BDTIPLAN").SetAsInteger(1);
  wEdicao->FN("BDESPECIE").SetAsString("RPA");
  wEdicao->FN("BDNUMDOCINI").SetAsString("5");
  wEdicao->FN("BDNUMDOCFIM").SetAsString("5");
  wEdicao->FN("BDCODTER").SetAsInteger(7);
  wEdicao->FN("BDCODCID").SetAsInteger(3550308);
  wEdicao->FN("BDVALORNOTA").SetAsFloat(150);
  wEdicao->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 1));
  wEdicao->Post();
  TInconsistencias_KVT L(nullptr);
  ASSERT_NO_THROW(wEdicao->GetInconsistenciaRegistroDAO(&L));
  for (const auto& i : L.Itens()) EXPECT_EQ(i.FMensagem.find("existente"), std::string::npos) << i.FMensagem;
}

// Deleting the only item leaves the header staged, and the header check must notice the empty set
// by itself.
TEST_F(ServicoChecagemItens, EntryWithoutItemsIsReportedUnlessBlocked) {
  Encena(7, "1933000");
  FItens->First();
  FItens->Delete();
  EXPECT_TRUE(Contem(Checa(), "Lançamento de serviço - chave '1': lançamento sem nenhuma natureza informada!"));
}

}  // namespace
}  // namespace escrita
