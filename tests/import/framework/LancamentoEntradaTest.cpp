// Incoming entry manager: construction by mode, the payroll rural-producer note written with the
// save (or kept in memory in import mode), the re-keying after the server keys, the CFOP
// segregation and the single-phase ICMS of NF-e imports.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/TelasHospedeiro.h"

using namespace escrita;

namespace {

// Shared fixture of the entry tests. The managers are created with FDono as owner and the tests
// never delete them. FDono is declared after FBanco, so it is destroyed first, while the database
// helper still exists.
class LancEntrada : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  // The argument is pasted straight after "from", so it may carry its own condition, as in
  // "OKA_EMP_TMOVENT where BDCHAVE = 100".
  int Conta(const std::string& s) { return static_cast<int>(Valor("select count(*) from " + s).AsInt64()); }

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    // The two participants differ in their document: 45 has 11 digits and 46 has 14. The note type
    // expected later follows from this, "0" for 45 and "1" for 46.
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Produtor', '123.456.789-01', "
        "3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Cooperativa', "
        "'12345678000190', 3550308)");
  }

  // A typed entry with its Funrural row (not posted with the header), not yet saved; prEdit is the
  // screen's participant edit (nullptr: none).
  TLancamentoEntradaMGR* Digitada(int prTer, const char* prAliq, const char* prValor,
                                  TEdit_Codigo_Search_KVT* prEdit = nullptr) {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    // This overload takes the edit control, while the call after Append takes the participant
    // code. Both are used because the note must come out the same with and without an edit.
    H->SetCODTER(prEdit);
    H->SetObservacao("Nota do produtor");
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(10);
    H->SetCODTER(prTer);
    H->SetNUMDOCINI(Variant("123"));
    H->SetSERIE("1");
    H->SetREFLAN(202403);
    H->SetDATAENTRADAENT(EncodeDate(2024, 3, 5));
    H->SetVALORNOTA(Currency::Parse("1000"));
    // The Funrural row repeats company 1 and key 10 of the header and is posted here by itself,
    // since saving the header does not post it. The header stays in insertion, so the caller
    // chooses between queuing the note by hand and calling Post.
    auto* F = H->GetOKA_EMP_TMOVENTFUNRURAL();
    F->Append();
    F->SetCODEMP(1);
    F->SetCHAVE(10);
    F->SetALIQFUNRURAL(Currency::Parse(prAliq));
    F->SetVLRFUNRURAL(Currency::Parse(prValor));
    F->SetCODAQUIRUR(3);
    F->Post();
    return H;
  }
};

// The flags given to CreateMgr decide which helpers exist. A typed entry has a Funrural manager
// and no note manager, an import has the reverse, and the fourth flag leaves the note manager out
// even in import mode.
TEST_F(LancEntrada, ConstrucaoPorModo) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  ASSERT_NE(H->GetOKA_EMP_TMOVENTFUNRURAL(), nullptr);
  EXPECT_FALSE(H->GetOKA_EMP_TMOVENTFUNRURAL()->GetPostAggregate());
  ASSERT_NE(H->GetContabilizacao(), nullptr);
  // The same number 100 is the BDTIPOLAN expected on the notes this manager writes. It separates
  // them from notes of another origin, such as the one with type 1 in
  // NotaDeOutraOrigemOuGPSEmitidaNaoGeramNota.
  EXPECT_EQ(H->GetContabilizacao()->GetTipoIntegracao(), 100);
  EXPECT_NE(H->GetDaoAgregado("TOKA_EMP_TMOVENTSTATUSSMGR"), nullptr);
  EXPECT_EQ(H->GetLancamentoNFProdRural(), nullptr);

  // In import mode the Funrural manager is not created here. The import tests build one and attach
  // it with SetOKA_EMP_TMOVENTFUNRURAL.
  auto* I = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(I->GetOKA_EMP_TMOVENTFUNRURAL(), nullptr);
  ASSERT_NE(I->GetLancamentoNFProdRural(), nullptr);
  EXPECT_EQ(I->GetLancamentoNFProdRural()->Owner(), FDono.get());  // the caller's, not the manager's
  // The managers kept in memory are found through these constants, so the list and the constants
  // have to change together.
  EXPECT_EQ(I->FListaDAOOnLine.at(TLancamentoEntradaMGR::cOnlineNFProdRural), I->GetLancamentoNFProdRural());
  EXPECT_EQ(I->FListaDAOOnLine.at(TLancamentoEntradaMGR::cOnlineVinculoRural), I->GetTOL_OKA_EMP_TMOVENTRURAL());
  EXPECT_NE(I->FindField("BDCNPJ"), nullptr);
  EXPECT_NE(I->FindField("BDTOTVALC190"), nullptr);
  EXPECT_TRUE(I->FBloqClienteInformarChave);

  auto* G = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_EQ(G->GetLancamentoNFProdRural(), nullptr);

  // The last argument is how many keys to reserve, and the result is the last key of the block. If
  // the three keys were 5, 6 and 7, a would be 7, the first key a - 2, and the next single key 8.
  const int a = TLancamentoEntradaMGR::GetChaveLancamento(1, 0, 3);
  const int b = TLancamentoEntradaMGR::GetChaveLancamento(1, 0, 1);
  EXPECT_EQ(b, a + 1);  // the highest of each block
}

// A rate of 1.5 with a Funrural value of 0 gives no note, but a note and link left by an earlier
// save must still go.
TEST_F(LancEntrada, FunruralSemValorSoRemoveOsVinculos) {
  // The link row ties entry 10 (BDCHAVEYK) to note 900 (BDCHAVERH). The note below has type 100,
  // so it counts as written by this module.
  SQL("INSERT INTO TOL_OKA_EMP_TMOVENTRURAL (BDCODEMP, BDCHAVEYK, BDCODTER, BDCHAVERH) VALUES (1, 10, 45, 900)");
  SQL("INSERT INTO HDWF_EMP_TNFPRODRURAL (BDCODEMP, BDCHAVE, BDTIPOLAN) VALUES (1, 900, 100)");
  auto* H = Digitada(45, "1.5", "0");
  // The call queues statements on the accounting manager and runs none of them, which is why the
  // queue can be inspected before the save.
  H->LancaNotaProdRuralOnline();
  ASSERT_EQ(H->GetContabilizacao()->GetInsert_Adicional().size(), 2u);  // former notes and links only
  // The queue is emptied so that the removals checked below come from what Post queues by itself,
  // not from the manual call above.
  H->GetContabilizacao()->LimpaInsert_Adicional();
  H->Post();  // the save
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT"), 1);
  EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVENTRURAL"), 0);
  EXPECT_EQ(Conta("HDWF_EMP_TNFPRODRURAL"), 0);
  EXPECT_TRUE(H->GetContabilizacao()->GetInsert_Adicional().empty());
}

// Both participants go through with and without the screen edit. The expected type depends on the
// participant alone, so a difference between the two forms shows up as a failing case.
TEST_F(LancEntrada, NotaDaFolhaGravadaComOLancamento) {
  struct {
    int ter;
    bool edit;
    int tipo;
  } wCasos[] = {{45, true, 0}, {46, true, 1}, {45, false, 0}, {46, false, 1}};
  for (const auto& c : wCasos) {
    SCOPED_TRACE(std::to_string(c.ter) + (c.edit ? " com edit" : " sem edit"));
    // Every pass saves company 1 with key 10 again, so the entry, note, link and Funrural rows of
    // the previous pass have to go first.
    SQL("DELETE FROM OKA_EMP_TMOVENT");
    SQL("DELETE FROM HDWF_EMP_TNFPRODRURAL");
    SQL("DELETE FROM TOL_OKA_EMP_TMOVENTRURAL");
    SQL("DELETE FROM OKA_EMP_TMOVENTFUNRURAL");
    TEdit_Codigo_Search_KVT wEdit(FDono.get());
    wEdit.SetValor(c.ter);
    auto* H = Digitada(c.ter, "1.5", "15", c.edit ? &wEdit : nullptr);
    H->Post();
    ASSERT_EQ(Conta("HDWF_EMP_TNFPRODRURAL"), 1);
    // The checks below read the columns by position, so the order of this select matters: index 0
    // is BDTIPONF and index 8 is BDCHAVE, the key the link row must point to.
    const auto wNota = FBanco.Conexao().ConsultaSQL(
        "select BDTIPONF, BDREFNF, BDNOTAFISCAL, BDPERCFPASNF, BDVALNF, BDTIPOLAN, BDCODAQUIRUR, BDDESCNF, BDCHAVE "
        "from HDWF_EMP_TNFPRODRURAL")[0];
    EXPECT_EQ(wNota[0].AsInt64(), c.tipo);
    EXPECT_EQ(wNota[1].AsInt64(), 202403);
    EXPECT_EQ(wNota[2].AsString(), "123");
    EXPECT_EQ(wNota[3].AsCurrency(), Currency::Parse("1.5"));
    EXPECT_EQ(wNota[4].AsCurrency(), Currency::Parse("1000"));
    EXPECT_EQ(wNota[5].AsInt64(), 100);
    EXPECT_EQ(wNota[6].AsInt64(), 3);
    EXPECT_EQ(wNota[7].AsString(), "Nota do produtor");
    EXPECT_EQ(Valor("select BDCHAVERH from TOL_OKA_EMP_TMOVENTRURAL where BDCODEMP = 1 and BDCHAVEYK = 10").AsInt64(),
              wNota[8].AsInt64());
    // The edit is local to this pass while the manager lives on under FDono. Detaching it here
    // keeps the manager from holding a pointer to a destroyed control.
    H->SetCODTER(static_cast<TEdit_Codigo_Search_KVT*>(nullptr));
  }
  // Saving again replaces the note this module wrote instead of adding a second one.
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  // A new manager reads back what the last pass stored, participant 46 without an edit. One entry
  // is expected because each pass cleared the tables before saving.
  H->Open();
  ASSERT_EQ(H->RecordCount(), 1);
  auto* F = H->GetOKA_EMP_TMOVENTFUNRURAL();
  // The Funrural row may or may not have been loaded with the entry, so it is edited when present
  // and otherwise created with the keys of the header.
  if (F->RecordCount() > 0) {
    F->Edit();
  } else {
    F->Append();
    F->SetCODEMP(1);
    F->SetCHAVE(10);
  }
  H->GetOKA_EMP_TMOVENTFUNRURAL()->SetALIQFUNRURAL(Currency::Parse("1.2"));
  H->GetOKA_EMP_TMOVENTFUNRURAL()->SetVLRFUNRURAL(Currency::Parse("12"));
  H->GetOKA_EMP_TMOVENTFUNRURAL()->Post();
  H->Edit();
  // The note was stored with 1000. After this save the count must still be 1 and the value 900,
  // which shows that the old note was replaced.
  H->SetVALORNOTA(Currency::Parse("900"));
  H->Post();
  EXPECT_EQ(Conta("HDWF_EMP_TNFPRODRURAL"), 1);
  EXPECT_EQ(Valor("select BDVALNF from HDWF_EMP_TNFPRODRURAL").AsCurrency(), Currency::Parse("900"));
}

// Two separate reasons to write no note: the same note already exists from another origin, or the
// linked note already has an item row in HDWF_EMP_TNFRURAL_ITENS.
TEST_F(LancEntrada, NotaDeOutraOrigemOuGPSEmitidaNaoGeramNota) {
  // Number, reference, participant and value equal those of the typed entry, but the type is 1
  // instead of 100. The note is therefore not this module's to replace, and a second one would
  // duplicate it.
  SQL("INSERT INTO HDWF_EMP_TNFPRODRURAL (BDCODEMP, BDCHAVE, BDNOTAFISCAL, BDREFNF, BDVALNF, BDCODTER, BDTIPOLAN) "
      "VALUES (1, 700, '123', 202403, 1000, 45, 1)");
  auto* H = Digitada(45, "1.5", "15");
  // Spaces around the document number are ignored, so " 123 " finds the stored '123'.
  EXPECT_TRUE(H->NotaProdRuralExistente(H, 1, 202403, 45, " 123 ", Currency::Parse("1000"), false));
  // The quotes must be taken as part of the number. If they reached the SQL as syntax, the
  // condition would hold for any row and the call would return true.
  EXPECT_FALSE(H->NotaProdRuralExistente(H, 1, 202403, 45, "123' or '1'='1", Currency::Parse("1000"), false));
  H->LancaNotaProdRuralOnline();
  EXPECT_TRUE(H->GetContabilizacao()->GetInsert_Adicional().empty());

  SQL("DELETE FROM HDWF_EMP_TNFPRODRURAL");
  SQL("INSERT INTO HDWF_EMP_TNFPRODRURAL (BDCODEMP, BDCHAVE, BDTIPOLAN) VALUES (1, 800, 100)");
  SQL("INSERT INTO TOL_OKA_EMP_TMOVENTRURAL (BDCODEMP, BDCHAVEYK, BDCODTER, BDCHAVERH) VALUES (1, 10, 45, 800)");
  // This row makes the difference. A linked note of type 100 is normally replaced on a new save,
  // but with an item row it may no longer be changed, so PodeLancarFolha refuses and nothing is
  // queued, not even the removals.
  SQL("INSERT INTO HDWF_EMP_TNFRURAL_ITENS (BDCODEMP, BDCHAVE, BDORDEM) VALUES (1, 800, 1)");
  EXPECT_FALSE(H->PodeLancarFolha(false));
  EXPECT_FALSE(H->GetPodeAlterarHDWF_EMP_TNFPRODRURAL());
  H->LancaNotaProdRuralOnline();
  EXPECT_TRUE(H->GetContabilizacao()->GetInsert_Adicional().empty());
}

// Import path: entries carry negative provisional keys, and their notes and links stay in memory
// until the server keys are known. One entry is then confirmed and the other is not, to follow
// both outcomes.
TEST_F(LancEntrada, ImportacaoGuardaANotaEmMemoriaEReChaveia) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* F = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(FDono.get(), true, true);
  H->SetOKA_EMP_TMOVENTFUNRURAL(F);
  for (int c : {-1, -2}) {
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(c);
    H->SetCODTER(c == -1 ? 46 : 45);
    H->FieldByName("BDCNPJ").SetAsString(c == -1 ? "12.345.678/0001-90" : "123.456.789-01");
    H->SetNUMDOCINI(Variant("77"));
    H->SetDATAENTRADAENT(EncodeDate(2024, 3, 5));
    H->Post();
    // The header was posted just before and remains the current row. LancaNotaProdRuralOnline
    // works on the current entry and its Funrural row, so it runs inside the loop, once both
    // exist.
    F->Append();
    F->SetCODEMP(1);
    F->SetCHAVE(c);
    // No Funrural value is set here, yet the note is still created, unlike the typed entry with an
    // explicit value of 0.
    F->SetALIQFUNRURAL(Currency::Parse("1.5"));
    F->Post();
    H->LancaNotaProdRuralOnline();
  }
  H->LancaNotaProdRuralOnline();  // again for the last entry: nothing new
  auto* N = H->GetLancamentoNFProdRural();
  auto* L = H->GetTOL_OKA_EMP_TMOVENTRURAL();
  ASSERT_EQ(N->RecordCount(), 2);
  N->First();
  // The notes receive provisional keys of their own, 1 and 2 in the order of the entries,
  // independent of the entry keys -1 and -2.
  EXPECT_EQ(N->GetCHAVE(), 1);
  EXPECT_EQ(N->GetTIPONF(), "1");
  EXPECT_TRUE(N->GetTratouOnline());
  N->Next();
  EXPECT_EQ(N->GetCHAVE(), 2);
  EXPECT_EQ(N->GetTIPONF(), "0");
  EXPECT_EQ(Conta("HDWF_EMP_TNFPRODRURAL"), 0);  // nothing written before the commit

  // Only the first entry got a server key.
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(-1)}));
  // The server key goes to the current row, so the search above must come first. Entry -1 receives
  // 5001 and entry -2 keeps no server key.
  TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, 5001);
  // Runs after the server keys are set. It moves the link from -1 to 5001 and keeps the link's
  // BDCHAVERH equal to the key of its note.
  TLancamentoEntradaMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {H});
  ASSERT_TRUE(L->SearchKey("BDCODEMP;BDCHAVEYK", {Variant(1), Variant(5001)}));
  // Read before the next search moves the link manager to another row.
  const int wRH = L->GetCHAVERH();
  ASSERT_TRUE(N->SearchKey("BDCODEMP;BDCHAVE;BDCODTER", {Variant(1), Variant(wRH), Variant(46)}));
  // The unconfirmed entry keeps its old keys, -2 in the link and 2 in the note, and both rows are
  // marked inconsistent instead of being re-keyed.
  ASSERT_TRUE(L->SearchKey("BDCODEMP;BDCHAVEYK", {Variant(1), Variant(-2)}));
  EXPECT_EQ(L->GetINCONSISTENTE(), 1);
  ASSERT_TRUE(N->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(2)}));
  EXPECT_EQ(N->GetINCONSISTENTE(), 1);
}

TEST_F(LancEntrada, AjustesM220M620ReChaveadosOuMarcados) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* A = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FDono.get(), true, true);
  auto* V = TTOL_OKA_EMP_TAJUENTAPUPCM220620::CreateMgr(FDono.get(), true, true);
  H->SetOKA_EMP_TAJUM220620DAO(A);
  H->SetTOL_OKA_EMP_TAJUENTAPUPCM220620DAO(V);
  // Each pair is an entry key and an adjustment number. The link's BDCHAVEM220620 matches the
  // adjustment's CHAVE220, so entry 7 goes with adjustment 1 and entry -3 with adjustment 2.
  for (auto [chave, ajuste] : {std::pair{7, 1}, std::pair{-3, 2}}) {
    A->Append();
    A->SetCODEMP(1);
    A->SetCHAVE(chave);
    A->SetCHAVE220(ajuste);
    A->Post();
    V->Append();
    V->SetCODEMP(1);
    V->SetCHAVE(chave);
    V->SetCHAVEM220620(ajuste);
    V->Post();
  }
  // Key 7 is registered as a server key while -3 is not. The header manager needs no rows of its
  // own for this, since the registered keys decide.
  H->AddChaveImportacao("-1", 7);
  TLancamentoEntradaMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {H});
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(7)}));
  // The link of entry 7 gets a new adjustment key, and the adjustment must be found under it: its
  // BDCHAVE changes from 7 to wNova. The pair of entry -3 keeps its keys and is marked.
  const int wNova = V->GetCHAVEM220620();
  EXPECT_GT(wNova, 0);
  EXPECT_TRUE(A->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(wNova)}));
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(-3)}));
  EXPECT_EQ(V->GetINCONSISTENTE(), 1);
  ASSERT_TRUE(A->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(-3)}));
  EXPECT_EQ(A->GetINCONSISTENTE(), 1);
}

// The link manager the SPED importer creates: no review node of its own, and its links re-keyed with
// their entry and adjustment when the entries are confirmed.
TEST_F(LancEntrada, GerenciadorDeVinculosM220M620SegueSuaEntrada) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* A = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FDono.get(), true, true);
  auto* V = TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR::CreateMgr(FDono.get(), true, true);
  EXPECT_FALSE(V->GetCriarNodoTreeView());
  H->SetOKA_EMP_TAJUM220620DAO(A);
  // The same setter receives the MGR class here and the plain class in the previous test, so both
  // have to follow the same re-keying: link 5 and its adjustment 4 end up sharing one new key.
  H->SetTOL_OKA_EMP_TAJUENTAPUPCM220620DAO(V);
  A->Append();
  A->SetCODEMP(1);
  A->SetCHAVE(5);
  A->SetCHAVE220(4);
  A->Post();
  V->Append();
  V->SetCODEMP(1);
  V->SetCHAVE(5);
  V->SetCHAVEM220620(4);
  V->Post();
  H->AddChaveImportacao("-1", 5);
  TLancamentoEntradaMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {H});
  ASSERT_TRUE(V->SearchKey("BDCHAVE", {Variant(5)}));
  EXPECT_GT(V->GetCHAVEM220620(), 0);
  EXPECT_TRUE(A->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(V->GetCHAVEM220620())}));
}

// When an entry becomes inconsistent its dependents are treated in two ways: its note and note
// link are removed, while its adjustments and their links stay and are marked.
TEST_F(LancEntrada, LancamentoInconsistenteLevaNotasEMarcaAjustes) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* F = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(FDono.get(), true, true);
  auto* A = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FDono.get(), true, true);
  auto* V = TTOL_OKA_EMP_TAJUENTAPUPCM220620::CreateMgr(FDono.get(), true, true);
  H->SetOKA_EMP_TMOVENTFUNRURAL(F);
  H->SetOKA_EMP_TAJUM220620DAO(A);
  H->SetTOL_OKA_EMP_TAJUENTAPUPCM220620DAO(V);
  for (int c : {-1, -2}) {
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(c);
    H->SetCODTER(45);
    H->Post();
    F->Append();
    F->SetCODEMP(1);
    F->SetCHAVE(c);
    F->Post();
    H->LancaNotaProdRuralOnline();
  }
  // Both adjustments are linked to entry -1, the one to be marked, so every adjustment and link
  // row is expected to be flagged. The adjustments get no entry key; the link finds them by
  // BDCHAVE220.
  for (int a : {1, 2}) {
    A->Append();
    A->SetCODEMP(1);
    A->SetCHAVE220(a);
    A->Post();
    V->Append();
    V->SetCODEMP(1);
    V->SetCHAVE(-1);
    V->SetCHAVEM220620(a);
    V->Post();
  }
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(-1)}));
  H->Edit();
  H->FieldByName("BDINCONSISTENTE").SetAsInteger(1);
  H->Post();
  // Of the two notes and two links, those of entry -2 must survive, hence the counts of 1 below.
  H->ExcluiLancOnLineInconsistente();
  EXPECT_EQ(H->GetLancamentoNFProdRural()->RecordCount(), 1);
  EXPECT_EQ(H->GetTOL_OKA_EMP_TMOVENTRURAL()->RecordCount(), 1);
  EXPECT_FALSE(H->GetTOL_OKA_EMP_TMOVENTRURAL()->SearchKey("BDCODEMP;BDCHAVEYK", {Variant(1), Variant(-1)}));
  for (V->First(); !V->Eof(); V->Next()) EXPECT_EQ(V->GetINCONSISTENTE(), 1);
  for (A->First(); !A->Eof(); A->Next()) EXPECT_EQ(A->GetINCONSISTENTE(), 1);
  // Checked after the marking: the adjustment manager must be left with its master link on company
  // and key, or later navigation would follow other fields.
  EXPECT_EQ(A->GetMasterFields(), "BDCODEMP;BDCHAVE");
}

TEST_F(LancEntrada, ICMSMonofasicoSoNaImportacaoDeNFe) {
  for (bool wNFe : {true, false}) {
    // The owner's class is what tells the manager that it serves an NF-e import. The rest of the
    // setup is identical, so the results differ only through the owner.
    std::unique_ptr<TComponent> wDono(wNFe ? static_cast<TComponent*>(new TXMLImportNFe(nullptr))
                                           : new TComponent(nullptr));
    auto* H = TLancamentoEntradaMGR::CreateMgr(wDono.get(), true, true);
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    // The items must be aggregated to the header, since BeforeCommit is called on the header and
    // has to reach them.
    H->AddAggregateDAO(I);
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(1);
    H->Post();
    I->Append();
    I->SetCODEMP(1);
    I->SetCHAVE(1);
    I->FieldByName("BDORDEM").SetAsInteger(1);
    // For NF-e the single-phase amounts are added to the ordinary ones: 5 + 10 = 15 for the ST
    // value and 100 + 10 = 110 for the accounting value. Otherwise 5 and 100 stay as typed.
    I->SetVLRST(Currency::Parse("5"));
    I->SetVLRMONOST(Currency::Parse("10"));
    I->SetVLRCONTAB(Currency::Parse("100"));
    I->SetVLRMONOCONTAB(Currency::Parse("10"));
    I->Post();
    H->BeforeCommit();
    I->First();
    EXPECT_EQ(I->GetVLRST(), Currency::Parse(wNFe ? "15" : "5"));
    EXPECT_EQ(I->GetVLRCONTAB(), Currency::Parse(wNFe ? "110" : "100"));
  }
}

// Fixture for entries imported again to split their CFOPs. The managers are owned by FImportador,
// which is owned by the segregation screen, so the screen is found in the owner chain, as in a
// real run.
class LancEntradaSegregacao : public LancEntrada {
protected:
  std::unique_ptr<teste::TfrConsultaSegregacaoCFOP> FTela = std::make_unique<teste::TfrConsultaSegregacaoCFOP>(nullptr);
  // Built from FTela, so it must stay declared after it. The screen owns it, which is why it is a
  // plain pointer.
  TComponent* FImportador = new TComponent(FTela.get());
  const std::string FChave = "35240312345678000199550010000001231000000010";

  void SetUp() override {
    LancEntrada::SetUp();
    // The old entry has key 100 and the same access key as the staged one. Its two product lines,
    // orders 1 and 2, are the original-tax rows that the new entry has to inherit.
    SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCHAVENFE) VALUES (1, 100, '" + FChave + "')");
    for (int o = 1; o <= 2; ++o)
      SQL("INSERT INTO OKA_EMP_TMOVPROENTIMPORI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMHIST, BDCODPROD, BDVLRICMS) "
          "VALUES (1, 100, " + std::to_string(o) + ", 1, 'P" + std::to_string(o) + "', 1.5)");
  }
  // The staged re-created entry (key 201) with items and their first-import product lines.
  TLancamentoEntradaMGR* Importacao(TOKA_EMP_TMOVPROENTIMPORIMGR** prImpori) {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FImportador, true, true);
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    // The item manager's own original-tax manager.
    auto* P = static_cast<TOKA_EMP_TMOVPROENTIMPORIMGR*>(I->GetDaoAgregado("TOKA_EMP_TMOVPROENTIMPORIMGR"));
    H->AddAggregateDAO(I);
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(201);
    // Series, species, model, date, CNPJ and access key are the parts of the link text. Changing
    // one of them here breaks the comparison with the exact text in
    // TextoExatoDefineAChaveNovaERemoveAAntiga.
    H->SetSERIE("1");
    H->SetESPECIE("NFE");
    H->SetMODELO(55);
    H->SetDATAENTRADAENT(EncodeDate(2024, 3, 5));
    H->FieldByName("BDCNPJ").SetAsString("12.345.678/0001-99");
    H->SetCHAVENFE(Variant(FChave));
    H->Post();
    *prImpori = P;
    return H;
  }
};

TEST_F(LancEntradaSegregacao, TextoExatoDefineAChaveNovaERemoveAAntiga) {
  SQL("INSERT INTO TMP_CHAVE_SEGREG_CFOP (BDCODEMP, BDCHAVE, BDVINCULO) VALUES (1, 100, "
      "'2024-03-05|1|NFE|55|12.345.678/0001-99|" + FChave + "')");
  TOKA_EMP_TMOVPROENTIMPORIMGR* P = nullptr;
  auto* H = Importacao(&P);
  EXPECT_EQ(H->GetVinculoSegregacao(), "2024-03-05|1|NFE|55|12.345.678/0001-99|" + FChave);
  TInconsistencias_KVT L(nullptr);
  // The checking run does the matching: it finds the control row by the link text, records key 201
  // in BDSEQUENCIALENT, brings over the original product lines and schedules the removal of entry
  // 100.
  H->GetFimProcessoInconsistencia(&L);
  EXPECT_TRUE(H->GetIsSegregacao());
  H->First();
  EXPECT_EQ(H->GetCODTIPO(), 162);
  EXPECT_EQ(Valor("select BDSEQUENCIALENT from TMP_CHAVE_SEGREG_CFOP").AsInt64(), 201);
  EXPECT_EQ(Valor("select BDIMPORTOU from TMP_CHAVE_SEGREG_CFOP").AsString(), "TRUE");
  P->GetParent()->RemoveAggregateDAO(P);  // every row it holds, whatever the item shown
  // The staged import added no such rows, so these two come from old entry 100, now under key 201.
  ASSERT_EQ(P->RecordCount(), 2);
  P->First();
  EXPECT_EQ(P->GetCHAVE(), 201);
  ASSERT_EQ(H->GetSLDeleteSegreg().size(), 1u);
  // The commit stores entry 201, removes entry 100 and fills BDCHAVENOVA, which the checking run
  // does not fill.
  H->CommitRetanning();
  EXPECT_EQ(Valor("select BDCHAVENOVA from TMP_CHAVE_SEGREG_CFOP").AsInt64(), 201);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCHAVE = 100"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCHAVE = 201"), 1);
}

TEST_F(LancEntradaSegregacao, SoAChaveDeAcessoCoincideEAFalhaNaoDeixaNadaPelaMetade) {
  // The fifth part holds 45 where the staged entry has its CNPJ, so the whole text differs and the
  // match rests on the access key at the end.
  SQL("INSERT INTO TMP_CHAVE_SEGREG_CFOP (BDCODEMP, BDCHAVE, BDVINCULO) VALUES (1, 100, "
      "'2024-03-05|1|NFE|55|45|" + FChave + "')");
  // A row of another table that holds the old entry: its removal fails.
  SQL("CREATE TABLE TESTE_SEGREG_REF (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL, "
      "FOREIGN KEY (BDCODEMP, BDCHAVE) REFERENCES OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE))");
  SQL("INSERT INTO TESTE_SEGREG_REF VALUES (1, 100)");
  TOKA_EMP_TMOVPROENTIMPORIMGR* P = nullptr;
  auto* H = Importacao(&P);
  TInconsistencias_KVT L(nullptr);
  H->GetFimProcessoInconsistencia(&L);
  EXPECT_EQ(Valor("select BDSEQUENCIALENT from TMP_CHAVE_SEGREG_CFOP").AsInt64(), 201);
  P->GetParent()->RemoveAggregateDAO(P);
  EXPECT_EQ(P->RecordCount(), 2);
  // The foreign key blocks the removal of entry 100, and the whole commit has to be undone with
  // it: the old entry remains, 201 is not stored and BDCHAVENOVA stays null.
  EXPECT_THROW(H->CommitRetanning(), Exception);
  EXPECT_TRUE(H->GetContabilizacao()->GetInsert_Adicional().empty());  // nothing left for the next save
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCHAVE = 100"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCHAVE = 201"), 0);
  EXPECT_TRUE(Valor("select BDCHAVENOVA from TMP_CHAVE_SEGREG_CFOP").IsNull());
  // Without the obstacle the next checking run and save go through, by the access key alone.
  SQL("DELETE FROM TESTE_SEGREG_REF");
  // The staged entry is still in memory after the failure, so the check can be repeated on the
  // same manager before the new commit.
  H->GetFimProcessoInconsistencia(&L);
  H->CommitRetanning();
  EXPECT_EQ(Valor("select BDCHAVENOVA from TMP_CHAVE_SEGREG_CFOP").AsInt64(), 201);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCHAVE = 100"), 0);
}

}  // namespace
