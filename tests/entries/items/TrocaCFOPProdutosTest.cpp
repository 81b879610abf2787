// Product lines in the review of an import: the grid of an item's lines, the CFOP exchange screen,
// the scratch copy of a document's lines and the split of a line by quantity.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOIMPORI.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/FramePadraoSimples.h"
#include "support/BancoTeste.h"
#include "support/Valores.h"

using namespace escrita;

namespace TrocaCFOPProdutosTest_ {

using teste::Moeda;

// Answers as a product registry manager does when the rule looks for one by class.
class TCadProTroca_T153 : public TComponent {
public:
  using TComponent::TComponent;
  // Answers to a registry name that is not among its C++ bases, so a search by class name stops
  // here and passes over a plain TComponent. Names other than that one still go to TComponent,
  // which keeps the normal class tests working.
  bool InheritsFrom(std::string_view prNome) const override {
    return prNome == "TCADPRO_VINCMGR" || TComponent::InheritsFrom(prNome);
  }
};

// Members are destroyed in reverse order: the installer goes before the responder it refers to,
// and FDono, the owner given to the managers, goes before the database. Keep FBanco first. The raw
// manager pointers below are not deleted by the tests.
class TrocaCFOPFixture_T153 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst = std::make_unique<TInstalaRespondedor>(FResp);
  std::vector<TPedidoTela> FTelas;

  TDAOFactory* FCabecalho = nullptr;
  TLancamentoItemSaidaMGR* FItens = nullptr;
  TOKA_EMP_TMOVPROPADRAOMGR* FProdutos = nullptr;

  void SetUp() override {
    // The handlers record the request instead of opening a form, so a test can read the class
    // name, sender and objects. They capture this, which is why TearDown has to remove them before
    // the fixture ends.
    for (const char* t : {"TfrImportacaoGrid_LancamentoProduto", "TfrTrocaCFOPProduto"})
      TPackagesUtil::RegistraTela(t, [this](const TPedidoTela& p) { FTelas.push_back(p); });
    // An exit under import: header, its items and their product lines.
    FCabecalho = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbCab", "OKA_EMP_TMOVSAI", 0, tpIntegracao, "");
    // FIRST 0 brings the column layout without rows. The header starts empty, and the tests append
    // their own records in memory.
    FCabecalho->CommandText("select first 0 * from OKA_EMP_TMOVSAI");
    FItens = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true);
    FCabecalho->AddAggregateDAO(FItens);
    // The product manager is taken from the item manager by class name, not created apart, so the
    // lines appended through it are the ones found later when the header's items are walked.
    FProdutos = dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(FItens->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrImportacaoGrid_LancamentoProduto");
    TPackagesUtil::RemoveTela("TfrTrocaCFOPProduto");
  }

  void Cabecalho(int prChave) {
    FCabecalho->Append();
    FCabecalho->FN("BDCODEMP").SetAsInteger(12);
    FCabecalho->FN("BDCHAVE").SetAsInteger(prChave);
    FCabecalho->Post();
  }
  // Takes the entry key from the current header record, so Cabecalho has to run first. The new
  // item stays current, and the product lines that follow attach to it.
  void Item(int prOrdem, const std::string& prNatureza) {
    FItens->Append();
    FItens->FN("BDCODEMP").SetAsInteger(12);
    FItens->FN("BDCHAVE").SetAsInteger(FCabecalho->FN("BDCHAVE").AsInteger());
    FItens->FN("BDORDEM").SetAsInteger(prOrdem);
    FItens->FN("BDCODNAT").SetAsString(prNatureza);
    FItens->Post();
  }
  void Produto(int prOrdemPro, double prQtd, const char* prValor) {
    FProdutos->Append();
    FProdutos->SetCODEMP(12);
    FProdutos->SetCHAVE(FItens->FN("BDCHAVE").AsInteger());
    FProdutos->SetORDEM(FItens->FN("BDORDEM").AsInteger());
    FProdutos->SetORDEMPRO(prOrdemPro);
    FProdutos->SetCODPROD(70 + prOrdemPro);
    FProdutos->SetQTDITEM(prQtd);
    FProdutos->SetVLRITEM(Moeda(prValor));
    FProdutos->SetVLRFRETE(Moeda("5"));
    FProdutos->SetALIQICMS(Moeda("18"));
    FProdutos->Post();
  }
  // Gives a new exit-line manager at each call, so two calls never share rows. FDono is passed as
  // its owner, and the callers don't free it.
  TOKA_EMP_TMOVPROPADRAOMGR* Rascunho() { return TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true, true); }
};

}  // namespace TrocaCFOPProdutosTest_

using namespace TrocaCFOPProdutosTest_;

TEST_F(TrocaCFOPFixture_T153, ScratchCopyNumbersTheDocumentsLinesAndKeepsTheirIdentity) {
  Cabecalho(3456);
  Item(1, "5102000");
  Produto(1, 1, "10");
  Produto(2, 2, "20");
  Item(2, "5405000");
  Produto(1, 3, "30");
  Produto(4, 4, "40");
  Produto(6, 5, "50");
  // Set on the source after its lines exist. The scratch copy has to come back with the same
  // setting, although nothing in the test sets it there.
  FProdutos->SetTrataCST_060(true);
  // Original taxes of the second item.
  auto* wImpOri = dynamic_cast<TDAOFactory*>(FItens->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOIMPORIMGR"));
  ASSERT_NE(wImpOri, nullptr);
  wImpOri->Append();
  wImpOri->FN("BDCODEMP").SetAsInteger(12);
  wImpOri->FN("BDCHAVE").SetAsInteger(3456);
  wImpOri->FN("BDORDEM").SetAsInteger(2);
  wImpOri->FN("BDORDEMHIST").SetAsInteger(4);
  wImpOri->FN("BDVLRICMS").SetAsCurrency(Moeda("7.2"));
  wImpOri->Post();
  // The copy covers the lines of both items, yet the current item must be the same afterwards. A
  // moved cursor would leave whoever called it on another item.
  const int wItemAtual = FItens->GetRecNo();

  auto* R = Rascunho();
  auto* wImpOriRascunho = TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(FDono.get(), true, true);
  R->CarregaDaoTrocaCFOP(FCabecalho, wImpOriRascunho);
  EXPECT_TRUE(R->GetTrataCST_060());
  EXPECT_EQ(FItens->GetRecNo(), wItemAtual);
  ASSERT_EQ(R->RecordCount(), 5);
  const char* cIdentidades[] = {"12;3456;1;1", "12;3456;1;2", "12;3456;2;1", "12;3456;2;4", "12;3456;2;6"};
  const char* cNaturezas[] = {"5102000", "5102000", "5405000", "5405000", "5405000"};
  int i = 0;
  for (R->First(); !R->Eof(); R->Next(), ++i) {
    EXPECT_EQ(R->GetORDEMPRO(), i + 1);
    EXPECT_EQ(R->FN("BDIDTROCACFOP").AsString(), cIdentidades[i]);
    EXPECT_EQ(R->FN("BDCODNAT").AsString(), cNaturezas[i]);
    EXPECT_EQ(R->GetVLRITEM(), Currency((i + 1) * 10));
    EXPECT_EQ(R->GetALIQICMS(), Moeda("18"));
  }
  ASSERT_EQ(wImpOriRascunho->RecordCount(), 1);
  wImpOriRascunho->First();
  EXPECT_EQ(wImpOriRascunho->FN("BDORDEMHIST").AsInteger(), 4);
  EXPECT_EQ(wImpOriRascunho->FN("BDVLRICMS").AsCurrency(), Moeda("7.2"));

  // Without an item manager nothing is copied.
  auto* wSemItens = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbX", "OKA_EMP_TMOVSAI", 0, tpIntegracao, "");
  auto* R2 = Rascunho();
  R2->CarregaDaoTrocaCFOP(wSemItens, nullptr);
  EXPECT_EQ(R2->RecordCount(), 0);
}

// The split works on the current line: the kept part stays there, the remainder becomes a new last
// line, and a copy of that new line goes to the auxiliary manager.
TEST_F(TrocaCFOPFixture_T153, SplittingALineProratesItsValuesIntoANewLine) {
  // Qtd is the quantity before the split and Mantida the part that stays. V, D and E are item
  // value, discount and accessory expenses; suffix 1 is the kept line and suffix 2 the new one.
  struct Caso {
    double Qtd, Mantida;
    const char *Valor, *Desc, *Desp;
    const char *V1, *D1, *E1, *V2, *D2, *E2;
  };
  // First case: 100 over 10 units is 10 each, so 4 kept units hold 40 and 60 move; discount 10
  // gives 4 and 6, expenses 3 give 1.2 and 1.8. Second case: 2 over 3 rounded up to cents is 0.67,
  // and 0.67 times 2.999 is about 2.009, more than the 2 available, so the bound keeps the new
  // line at 0 and not below it.
  const Caso cCasos[] = {
      // The example of the exchange screen.
      {10, 4, "100", "10", "3", "40", "4", "1.2", "60", "6", "1.8"},
      // A rounded-up unit discount times the kept quantity above the discount: the line keeps the
      // discount and the new line gets 0; the item value is bounded the same way.
      {3, 2.999, "2", "2", "0", "2", "2", "0", "0", "0", "0"},
  };
  for (const Caso& c : cCasos) {
    auto* R = Rascunho();
    R->Append();
    R->SetCODEMP(12);
    R->SetCHAVE(3456);
    R->SetORDEM(1);
    R->SetORDEMPRO(1);
    // The original line gets an identity so that the empty one expected on the new line means
    // something: the new line matches no line of the document.
    R->FN("BDIDTROCACFOP").SetAsString("12;3456;1;1");
    R->SetQTDITEM(c.Qtd);
    R->SetVLRITEM(Moeda(c.Valor));
    R->SetVLRDESC(Moeda(c.Desc));
    R->SetVLRDESPACESSORIA(Moeda(c.Desp));
    R->SetVLRFRETE(Moeda("5"));
    R->SetALIQICMS(Moeda("18"));
    R->SetVLRICMS(Moeda("18"));
    R->Post();
    R->Append();
    R->SetORDEMPRO(2);
    R->Post();
    R->First();
    // The screen writes the kept quantity, then splits.
    R->Edit();
    // The line already holds the reduced quantity when the split runs, so the former one has to be
    // passed in. With 10 given and 4 on the line, the new line gets 6.
    R->SetQTDITEM(c.Mantida);
    R->Post();
    auto* wAux = Rascunho();
    // The auxiliary manager starts with one row and must end with one, the new line. This shows
    // that the split empties it before copying.
    wAux->Append();
    wAux->Post();  // a leftover of an earlier split
    R->CriaRegistroTrocaCFOP(wAux, Currency(c.Qtd));

    // Checked before the values, because the getters below read the current record: the split must
    // return to the line it divided after adding the new one at the end.
    EXPECT_EQ(R->GetRecNo(), 1);
    EXPECT_EQ(R->GetVLRITEM(), Moeda(c.V1));
    EXPECT_EQ(R->GetVLRDESC(), Moeda(c.D1));
    EXPECT_EQ(R->GetVLRDESPACESSORIA(), Moeda(c.E1));
    // Freight is not prorated: the kept line holds the whole 5 and the new line's field is null,
    // so the total over both lines remains 5.
    EXPECT_EQ(R->GetVLRFRETE(), Moeda("5"));
    ASSERT_EQ(R->RecordCount(), 3);
    ASSERT_EQ(wAux->RecordCount(), 1);
    R->Last();
    EXPECT_EQ(R->GetORDEMPRO(), 3);
    // Quantities are doubles, and 3 - 2.999 is not exactly 0.001, hence the tolerance. The money
    // fields are Currency and are compared exactly.
    EXPECT_NEAR(R->GetQTDITEM(), c.Qtd - c.Mantida, 1e-9);
    EXPECT_EQ(R->GetVLRITEM(), Moeda(c.V2));
    EXPECT_EQ(R->GetVLRDESC(), Moeda(c.D2));
    EXPECT_EQ(R->GetVLRDESPACESSORIA(), Moeda(c.E2));
    EXPECT_EQ(R->FN("BDIDTROCACFOP").AsString(), "");
    EXPECT_TRUE(R->FN("BDVLRFRETE").IsNull());
    // Taxes and identification are duplicated, not prorated.
    EXPECT_EQ(R->GetVLRICMS(), Moeda("18"));
    EXPECT_EQ(R->GetCHAVE(), 3456);
    wAux->First();
    EXPECT_EQ(wAux->FN("BDORDEMPRO").AsInteger(), 3);
    EXPECT_EQ(wAux->FN("BDVLRITEM").AsCurrency(), Moeda(c.V2));
  }
  // A line without a previous quantity cannot be divided.
  auto* R = Rascunho();
  R->Append();
  R->SetQTDITEM(0);
  R->Post();
  // The former quantity is the divisor of the unit values. With 0 the split raises an exception.
  EXPECT_THROW(R->CriaRegistroTrocaCFOP(Rascunho(), Currency(0)), Exception);
}

// Both commands share one rule: an item without product lines gives a message and opens nothing.
// With lines, each screen receives its objects in a fixed order, which is checked by position.
TEST_F(TrocaCFOPFixture_T153, GridAndExchangeScreensOpenOnlyWithLines) {
  Cabecalho(3456);
  Item(1, "5102000");
  // An item without product lines: the message and no screen.
  FProdutos->ClickLanProduto(nullptr, FItens);
  FProdutos->ClickLancamentoProdutoTroca(nullptr, FItens);
  EXPECT_TRUE(FTelas.empty());
  // One message for each of the two commands. The size is asserted first because the lines below
  // index the list.
  ASSERT_EQ(FResp.Dialogos().size(), 2u);
  EXPECT_EQ(FResp.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_EQ(FResp.Dialogos()[1].FMensagem, "Não há dados a serem importados!");

  Produto(1, 1, "10");
  // Turned on before the click so that the false read afterwards can only come from the command,
  // which clears the setting when it opens the grid.
  FProdutos->SetVerificaValorContabilTotProdutos(true);
  FProdutos->ClickLanProduto(nullptr, FItens);
  ASSERT_EQ(FTelas.size(), 1u);
  EXPECT_EQ(FTelas[0].FNomeClasse, "TfrImportacaoGrid_LancamentoProduto");
  ASSERT_EQ(FTelas[0].FObjetos.size(), 2u);
  // Position matters: the product manager comes first and the item manager second.
  EXPECT_EQ(FTelas[0].FObjetos[0].FComponente, FProdutos);
  EXPECT_EQ(FTelas[0].FObjetos[1].FComponente, FItens);
  EXPECT_FALSE(FProdutos->GetVerificaValorContabilTotProdutos());

  // The exchange screen gets the entry manager and the frame's product registry.
  TfrPadraoSimples_KVT wFrame(FDono.get());
  TComponent wOutro(FDono.get());
  TCadProTroca_T153 wCadPro(FDono.get());
  // The unrelated component comes first, so the registry has to be found by its class name and not
  // by its place in the list.
  wFrame.ListaObj() = {&wOutro, &wCadPro};
  FProdutos->ClickLancamentoProdutoTroca(&wFrame, FItens);
  ASSERT_EQ(FTelas.size(), 2u);
  EXPECT_EQ(FTelas[1].FNomeClasse, "TfrTrocaCFOPProduto");
  EXPECT_EQ(FTelas[1].FSender, &wFrame);
  ASSERT_EQ(FTelas[1].FObjetos.size(), 2u);
  // Unlike the grid, the exchange screen receives the header and not the item manager.
  // CarregaDaoTrocaCFOP starts from the same header and reaches the lines of all its items.
  EXPECT_EQ(FTelas[1].FObjetos[0].FComponente, FCabecalho);
  EXPECT_EQ(FTelas[1].FObjetos[1].FComponente, &wCadPro);
  // Another sender: no registry.
  FProdutos->ClickLancamentoProdutoTroca(nullptr, FItens);
  ASSERT_EQ(FTelas.size(), 3u);
  // The second object keeps its place with a null component, so the positions don't shift when
  // there is no registry.
  EXPECT_EQ(FTelas[2].FObjetos[1].FComponente, nullptr);
}

TEST_F(TrocaCFOPFixture_T153, BulkSessionLinesAreReadAgainFromTheSessionTable) {
  // Without an item manager there is nothing to filter by. The query still names the table, but
  // with FIRST 0, which yields the columns and no rows.
  EXPECT_EQ(TOKA_EMP_TMOVPROPADRAOMGR::GetSqlProdutosLancamento(nullptr),
            "SELECT FIRST 0 P.* FROM TMP_OKA_EMP_TMOVPROSAI_TEMP P ");
  // Two rows with the same company, key, item and line, differing in session and value. Reading 15
  // and not 99 shows that the session takes part in the filter.
  FBanco.Conexao().ExecSQL(
      "insert into TMP_OKA_EMP_TMOVPROSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDVLRITEM) "
      "values (41, 12, 77, 2, 1, 15)");
  FBanco.Conexao().ExecSQL(
      "insert into TMP_OKA_EMP_TMOVPROSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDVLRITEM) "
      "values (42, 12, 77, 2, 1, 99)");
  auto* wItens = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true, true);
  wItens->SetSessaoImp(41);
  auto* wProd = dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(wItens->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
  ASSERT_NE(wProd, nullptr);
  // The session is given to the item manager and to its product manager separately.
  wProd->SetSessaoImp(41);
  wItens->CommandText("select first 0 * from TMP_OKA_EMP_TMOVSAIITENS_TEMP");
  wItens->Append();
  wItens->FN("BDSESSAO").SetAsInteger(41);
  wItens->FN("BDCODEMP").SetAsInteger(12);
  wItens->FN("BDCHAVE").SetAsInteger(77);
  wItens->FN("BDORDEM").SetAsInteger(2);
  wItens->Post();
  // The text is compared exactly, leading blanks included. Session 41, key 77 and item 2 come from
  // the item row just posted.
  EXPECT_EQ(TOKA_EMP_TMOVPROPADRAOMGR::GetSqlProdutosLancamento(wItens),
            "          SELECT P.* FROM TMP_OKA_EMP_TMOVPROSAI_TEMP P  WHERE P.BDSESSAO = 41 AND P.BDCHAVE = 77 AND "
            "P.BDORDEM = 2");
  // Nothing was appended to this product manager, so the one line found afterwards was read from
  // the session table by the command itself.
  wProd->ClickLanProduto(nullptr, wItens);
  ASSERT_EQ(FTelas.size(), 1u);
  EXPECT_EQ(wProd->RecordCount(), 1);
  EXPECT_EQ(wProd->GetVLRITEM(), Moeda("15"));
}
