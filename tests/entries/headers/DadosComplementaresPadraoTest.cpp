// Complementary-data bases: a product-level example table built on the ladder (as a detail table of
// a later subsystem would be), its Show through the host-screen registry, Confirmar and Excluir.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// A detail table with one row per product line, as the later subsystems add about a hundred.
class TExemploProduto : public TDadosComplementaresPadraoProdutoSpedDBMGR {
  KVT_CLASS(TExemploProduto, TDadosComplementaresPadraoProdutoSpedDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoProdutoSpedDBMGR)
  KVT_COLUNA_STRING(DESCRICAO)

  // The kept values, read by the tests.
  int CacheCODEMP() const { return FCODEMP; }
  // Reads the kept member directly. Calling GetCHAVE instead would refresh it and hide whether it
  // was already up to date.
  int CacheCHAVE() const { return FCHAVE; }
  int CacheORDEM() const { return FORDEM; }
  int CacheORDEMPRO() const { return FORDEMPRO; }
  const std::string& CacheCHAVESPED() const { return FCHAVESPED; }
};

// Fills in what a concrete table supplies: the binding, the copying between controls and columns,
// and the screen name. The counters let the tests see how often the base calls SetDados and
// CarregarDados.
class TExemploProdutoMGR : public TExemploProduto {
  KVT_CLASS(TExemploProdutoMGR, TExemploProduto)

public:
  KVT_CONSTRUTOR_TABELA(TExemploProduto)

  static TExemploProdutoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false) {
    // Naming BDORDEMPRO as the last binding argument is what makes this a memory manager; an empty
    // name leaves it posting directly.
    return CriaMgrTabela<TExemploProdutoMGR>(
        prOwner, LigacaoTabela("OKA_EMP_TDADOSCOMPEXEMPLO", prCad, false, false, prMemory ? "BDORDEMPRO" : ""));
  }

  // Starts a new row only from the browse or closed state; a row already being inserted or edited
  // receives the values instead. It does not post, so the caller has to.
  void SetDados() override {
    ++FSetDados;
    if (FState == sdBrowserDAO || FState == sdNoneDAO) Append();
    // An empty key control gives 0, and a text that is not a whole number raises EConvertError,
    // which stops the remaining assignments.
    SetCODEMP(GetInteiroEdit(FEditCODEMP));
    SetCHAVE(GetInteiroEdit(FEditCHAVE));
    SetORDEM(GetInteiroEdit(FEditORDEM));
    SetORDEMPRO(GetInteiroEdit(FEditORDEMPRO));
    if (FEditDescricao) SetDESCRICAO(FEditDescricao->Text());
  }
  // The counter rises before the empty check, so it records calls and not successful loads. Key
  // controls that were not bound are skipped: the screen test binds only two of the four.
  void CarregarDados() override {
    ++FCarregarDados;
    if (IsEmpty()) return;
    SetValorEdit(FEditCODEMP, GetCODEMP());
    SetValorEdit(FEditCHAVE, GetCHAVE());
    SetValorEdit(FEditORDEM, GetORDEM());
    SetValorEdit(FEditORDEMPRO, GetORDEMPRO());
    SetTextoEdit(FEditDescricao, GetDESCRICAO());
  }
  void Show(TComponent* prSender) override {
    // The name must be set before the inherited Show, which warns and opens nothing when it is
    // blank.
    SetNomeForm(FTela);
    TExemploProduto::Show(prSender);
  }

  // Kept as a field so that a test can blank it and reach the warning through Show.
  std::string FTela = "TfrExemploDadosComplementares";
  TCustomEdit* FEditDescricao = nullptr;
  int FSetDados = 0;
  int FCarregarDados = 0;
};

// A base-level table (no key of its own): only the base Show checks the owner's name.
class TExemploBase : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TExemploBase, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)
  static TExemploBase* CreateMgr(TComponent* prOwner) {
    return CriaMgrTabela<TExemploBase>(prOwner, LigacaoTabela("OKA_EMP_TDADOSCOMPEXEMPLO", true));
  }
  // Only counts. Any row that appeared after Confirmar would therefore have been added by the
  // base.
  void SetDados() override { ++FSetDados; }
  int FSetDados = 0;
};

// Must match the initial value of FTela, because the registry finds the screen by this name.
const char* const cTela = "TfrExemploDadosComplementares";

// Stands in for both the user and the screens: FRespostas answers and records the dialogs, and the
// registered handler stores each request in FPedidos instead of opening anything.
class DadosComplementares : public ::testing::Test {
protected:
  // Members are initialised before this body runs, so FBanco is usable here although it is
  // declared further down. The four-column primary key lets rows of the same product line differ
  // by BDORDEMPRO.
  DadosComplementares() {
    FBanco.Conexao().ExecSQL(
        "CREATE TABLE OKA_EMP_TDADOSCOMPEXEMPLO (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL, "
        "BDORDEM INTEGER NOT NULL, BDORDEMPRO INTEGER NOT NULL, BDCHAVESPED VARCHAR(60), BDDESCRICAO VARCHAR(60), "
        "CONSTRAINT PK_OKA_EMP_TDADOSCOMPEXEMPLO PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO))");
    TPackagesUtil::RegistraTela(cTela, [this](const TPedidoTela& prPedido) { FPedidos.push_back(prPedido); });
  }
  // The registered handler captures this fixture, so it has to leave the registry before the
  // fixture is gone.
  ~DadosComplementares() override { TPackagesUtil::RemoveTela(cTela); }

  // Company and BDORDEM are always 1, so rows are told apart by key and product order. The INSERT
  // names no columns and relies on their order in the CREATE TABLE above.
  void InsereLinha(int prChave, int prOrdemPro, const std::string& prDescricao) {
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TDADOSCOMPEXEMPLO VALUES (1, " + std::to_string(prChave) + ", 1, " +
                             std::to_string(prOrdemPro) + ", 'NOTA=#1#', '" + prDescricao + "')");
  }
  // Counts in the database, not in a manager, which shows whether a deletion has really been
  // written.
  int64_t Conta() { return FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TDADOSCOMPEXEMPLO").AsInt64(); }

  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  // Holds a reference to FRespostas and so is declared after it: it is built second and destroyed
  // first.
  TInstalaRespondedor FInstala{FRespostas};
  std::vector<TPedidoTela> FPedidos;
};

// One manager writes a row and another reads it back, so the values come from the table and not
// from the writer's kept copies.
TEST_F(DadosComplementares, KeysAndOrdersAreWrittenKeptAndClearedByInicializa) {
  auto* m = TExemploProdutoMGR::CreateMgr(FDono.get(), true);
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(20);
  m->SetORDEM(3);
  m->SetORDEMPRO(4);
  m->SetChaveSped("NOTA=#ENT#55#1#123#05032024#");
  m->SetDESCRICAO("Frete");
  m->Post();

  auto* r = TExemploProdutoMGR::CreateMgr(FDono.get(), false);
  r->Open();
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->GetCODEMP(), 1);
  EXPECT_EQ(r->GetCHAVE(), 20);
  EXPECT_EQ(r->GetORDEM(), 3);
  EXPECT_EQ(r->GetORDEMPRO(), 4);
  EXPECT_EQ(r->GetCHAVESPED(), "NOTA=#ENT#55#1#123#05032024#");
  // Each getter refreshed the kept value.
  EXPECT_EQ(r->CacheCODEMP(), 1);
  EXPECT_EQ(r->CacheCHAVE(), 20);
  EXPECT_EQ(r->CacheORDEM(), 3);
  EXPECT_EQ(r->CacheORDEMPRO(), 4);
  EXPECT_EQ(r->CacheCHAVESPED(), "NOTA=#ENT#55#1#123#05032024#");

  // These controls die at the end of the test while r lives on under FDono; Inicializa drops r's
  // pointers to them.
  TEdit e1(nullptr), e2(nullptr), e3(nullptr), e4(nullptr);
  r->setEditCODEMP(&e1);
  r->setEditCHAVE(&e2);
  r->setEditORDEM(&e3);
  r->setEditORDEMPRO(&e4);
  r->SetNomeForm(cTela);
  // Clears the screen name, the bound controls and the kept values together.
  r->Inicializa();
  EXPECT_EQ(r->GetNomeForm(), "");
  EXPECT_EQ(r->getEditCODEMP(), nullptr);
  EXPECT_EQ(r->getEditCHAVE(), nullptr);
  EXPECT_EQ(r->getEditORDEM(), nullptr);
  EXPECT_EQ(r->getEditORDEMPRO(), nullptr);
  EXPECT_EQ(r->CacheCODEMP(), 0);
  EXPECT_EQ(r->CacheCHAVE(), 0);
  EXPECT_EQ(r->CacheORDEM(), 0);
  EXPECT_EQ(r->CacheORDEMPRO(), 0);
  EXPECT_EQ(r->CacheCHAVESPED(), "");
}

// Show of the base level: the two wiring warnings, and the screen opened through the registry with
// the manager as its only object, owned by the sender or else by the manager's owner.
TEST_F(DadosComplementares, BaseShowWarnsAboutWiringOrOpensTheScreenWithTheManager) {
  struct TCaso {
    const char* FNome;
    std::string FTela;
    bool FDonoComNome;
    bool FComSender;
    std::string FAviso;  // empty: the screen opens
  };
  // The screen name is tested in the first two rows and the owner's name in the others. A nameless
  // owner is refused only when there is no sender either; each one alone is enough to open the
  // screen.
  const std::vector<TCaso> wCasos = {
      {"sem tela", "", true, true, "Falta implementar o método SetNomeForm!"},
      {"tela em branco", "   ", true, true, "Falta implementar o método SetNomeForm!"},
      {"sem sender, dono sem nome", cTela, false, false, "Falta passar o self no metodo Show da classe DAO!"},
      {"sem sender, dono com nome", cTela, true, false, ""},
      {"com sender, dono sem nome", cTela, false, true, ""},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.FNome);
    FPedidos.clear();
    // The owner is local to the round, so each case's manager is freed before the next begins.
    TComponent wDono(nullptr);
    // A single blank stands for "no name", so the check has to ignore spaces.
    wDono.SetName(c.FDonoComNome ? "frLancamentoEntrada" : " ");
    TComponent wSender(nullptr);
    auto* m = TExemploBase::CreateMgr(&wDono);
    m->SetNomeForm(c.FTela);
    // Dialogs pile up across the cases, unlike the requests, which are cleared; hence the
    // comparison with the count before Show.
    size_t wDialogos = FRespostas.Dialogos().size();

    m->Show(c.FComSender ? &wSender : nullptr);

    if (!c.FAviso.empty()) {
      EXPECT_TRUE(FPedidos.empty());
      ASSERT_EQ(FRespostas.Dialogos().size(), wDialogos + 1);
      EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, c.FAviso);
      EXPECT_EQ(FRespostas.Dialogos().back().FTipo, mtWarning);
    } else {
      EXPECT_EQ(FRespostas.Dialogos().size(), wDialogos);
      ASSERT_EQ(FPedidos.size(), 1u);
      EXPECT_EQ(FPedidos[0].FNomeClasse, cTela);
      // With no sender, the manager's owner takes its place in the request.
      EXPECT_EQ(FPedidos[0].FSender, c.FComSender ? &wSender : &wDono);
      ASSERT_EQ(FPedidos[0].FObjetos.size(), 1u);
      EXPECT_EQ(FPedidos[0].FObjetos[0].FComponente, m);
    }
  }
}

// The product-level Show goes further than the base one: it accepts a nameless owner and, once the
// screen is open, loads the current row into the controls.
TEST_F(DadosComplementares, SpedShowOpensWithoutNamedOwnerAndLoadsTheScreen) {
  InsereLinha(20, 4, "Seguro");
  TComponent wDono(nullptr);  // no name, and no sender below: only the base level would refuse
  auto* m = TExemploProdutoMGR::CreateMgr(&wDono, true);
  m->Open();
  TEdit wEmpresa(nullptr), wChave(nullptr), wDescricao(nullptr);
  // The screen binds its controls while it is being opened.
  TPackagesUtil::RegistraTela(cTela, [&](const TPedidoTela& prPedido) {
    FPedidos.push_back(prPedido);
    // The manager travels as the request's first object, and the screen recovers its real type
    // from there to bind its controls.
    auto* wDados = dynamic_cast<TExemploProdutoMGR*>(prPedido.FObjetos.at(0).FComponente);
    wDados->setEditCODEMP(&wEmpresa);
    wDados->setEditCHAVE(&wChave);
    wDados->FEditDescricao = &wDescricao;
  });

  // Order matters inside this call: the handler binds the controls first and CarregarDados fills
  // them afterwards. Loading before opening would find nothing to fill.
  m->Show(nullptr);

  ASSERT_EQ(FPedidos.size(), 1u);
  EXPECT_EQ(FPedidos[0].FSender, &wDono);
  EXPECT_TRUE(FRespostas.Dialogos().empty());
  EXPECT_EQ(m->FCarregarDados, 1);
  EXPECT_EQ(wEmpresa.Text(), "1");
  EXPECT_EQ(wChave.Text(), "20");
  EXPECT_EQ(wDescricao.Text(), "Seguro");

  // Without a screen name nothing opens and nothing is loaded.
  m->FTela = "";
  // The row and controls are still in place, so the unchanged counter shows that loading is
  // skipped together with the screen.
  m->Show(nullptr);
  EXPECT_EQ(FPedidos.size(), 1u);
  EXPECT_EQ(m->FCarregarDados, 1);
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem, "Falta implementar o método SetNomeForm!");
}

// Confirmar leaves everything to the table's SetDados: the base example gets one call and no new
// row, while the product example appends and fills a row.
TEST_F(DadosComplementares, ConfirmarOnlyCallsSetDados) {
  auto* b = TExemploBase::CreateMgr(FDono.get());
  b->Confirmar();
  EXPECT_EQ(b->FSetDados, 1);
  EXPECT_EQ(b->GetState(), sdNoneDAO);  // whether a row is appended is the table's SetDados decision

  // A table's SetDados appends and writes the screen's values; an empty key edit gives 0.
  auto* m = TExemploProdutoMGR::CreateMgr(FDono.get(), true);
  TEdit wEmpresa(nullptr), wChave(nullptr), wOrdem(nullptr), wOrdemPro(nullptr);
  wEmpresa.SetText("1");
  wOrdem.SetText("2");
  // The blanks around the 3 are ignored; the query below finds the row by BDORDEMPRO = 3.
  wOrdemPro.SetText(" 3 ");
  m->setEditCODEMP(&wEmpresa);
  m->setEditCHAVE(&wChave);
  m->setEditORDEM(&wOrdem);
  m->setEditORDEMPRO(&wOrdemPro);
  m->Confirmar();
  // Confirmar leaves the row pending, so it reaches the database only with this Post.
  m->Post();
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDCHAVE FROM OKA_EMP_TDADOSCOMPEXEMPLO WHERE BDORDEMPRO = 3").AsInt64(), 0);

  // A code edit holding something that is not a code is refused, not stored as something else.
  wOrdem.SetText("2a");
  EXPECT_THROW(m->Confirmar(), EConvertError);
}

// No answer is queued because the message only informs; the question about deleting must not come
// up.
TEST_F(DadosComplementares, ExcluirOnAnEmptyTableInformsAndReturnsFalse) {
  auto* m = TExemploProdutoMGR::CreateMgr(FDono.get(), true);
  m->Open();
  EXPECT_FALSE(m->Excluir());
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem, "Não há registros para excluir!");
  EXPECT_EQ(FRespostas.Dialogos()[0].FTipo, mtInformation);
}

// The same manager is asked twice: "No" leaves both rows, "Yes" removes only the current one.
TEST_F(DadosComplementares, ExcluirAsksAndDeletesOnlyOnYes) {
  InsereLinha(20, 1, "A");
  InsereLinha(20, 2, "B");
  auto* m = TExemploProdutoMGR::CreateMgr(FDono.get(), true);
  m->Open();
  // Puts the cursor on row B, so the row that survives must be A.
  m->Last();  // the cursor on the last row still has a current row

  // The answer is queued beforehand because the question is asked inside Excluir.
  FRespostas.AddResposta(mrNo);
  EXPECT_FALSE(m->Excluir());
  EXPECT_EQ(Conta(), 2);
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  const TDialogo& d = FRespostas.Dialogos()[0];
  EXPECT_EQ(d.FMensagem, "Confirma a exclusão desse registro?");
  EXPECT_EQ(d.FTipo, mtConfirmation);
  EXPECT_EQ(d.FBotoes, (TMsgDlgButtons{mbYes, mbNo}));
  EXPECT_EQ(d.FCaptions, (std::vector<std::string>{"&Sim", "&Não"}));

  FRespostas.AddResposta(mrYes);
  EXPECT_TRUE(m->Excluir());
  EXPECT_EQ(Conta(), 1);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDDESCRICAO FROM OKA_EMP_TDADOSCOMPEXEMPLO").AsString(), "A");
  EXPECT_EQ(m->RecordCount(), 1);
  // The deletion ends in the browse state, ready for another operation.
  EXPECT_EQ(m->GetState(), sdBrowserDAO);
}

// For a memory manager, Excluir removes the row from the object's own set and the database keeps
// it until CommitRetanning. The two counts therefore differ in between: 0 in the manager and 1 in
// the table.
TEST_F(DadosComplementares, ExcluirInMemoryDeletesWithTheObjectsPendingRows) {
  InsereLinha(20, 1, "A");
  auto* m = TExemploProdutoMGR::CreateMgr(FDono.get(), true, true);
  // Checked first, since with direct posting the row would already be gone from the table and the
  // test would prove something else.
  ASSERT_EQ(m->GetTypePost(), tpMemory);
  m->Open();
  FRespostas.AddResposta(mrYes);
  EXPECT_TRUE(m->Excluir());
  EXPECT_EQ(m->RecordCount(), 0);
  EXPECT_EQ(Conta(), 1);  // written with the rest
  m->CommitRetanning();
  EXPECT_EQ(Conta(), 0);
}

}  // namespace
