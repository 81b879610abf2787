// Base screens of the complementary-data detail screens: opened through the host-screen registry by
// a manager's Show, they keep the manager, delete through it, confirm on Enter at the last field and
// (SPED variant) keep their owner screen disabled while shown.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "entries/headers/frDadosComplementaresPadraoYK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// An entry's detail table keyed by company and entry key, with one value column.
class TExemploObs : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TExemploObs, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)
  KVT_COLUNA_STRING(OBS)
};

class TExemploObsMGR : public TExemploObs {
  KVT_CLASS(TExemploObsMGR, TExemploObs)

public:
  KVT_CONSTRUTOR_TABELA(TExemploObs)
  static TExemploObsMGR* CreateMgr(TComponent* prOwner) {
    return CriaMgrTabela<TExemploObsMGR>(prOwner, LigacaoTabela("OKA_EMP_TOBSEXEMPLO", true));
  }
  void SetDados() override {
    if (FState == sdBrowserDAO || FState == sdNoneDAO) Append();
    SetCODEMP(GetInteiroEdit(FEditCODEMP));
    SetCHAVE(GetInteiroEdit(FEditCHAVE));
    if (FEditOBS) SetOBS(FEditOBS->Text());
    Post();
  }
  void CarregarDados() override {
    if (IsEmpty()) return;
    SetValorEdit(FEditCODEMP, GetCODEMP());
    SetValorEdit(FEditCHAVE, GetCHAVE());
    SetTextoEdit(FEditOBS, GetOBS());
  }
  void Show(TComponent* prSender) override {
    SetNomeForm(FTela);
    TExemploObs::Show(prSender);
  }
  std::string FTela = "TfrExemploObs";
  TCustomEdit* FEditOBS = nullptr;
};

// A host detail screen: its fields on the panel, bound to the manager when it gets its objects.
class TfrExemploObs : public TfrDadosComplementaresPadraoSped {
  KVT_CLASS(TfrExemploObs, TfrDadosComplementaresPadraoSped)
  explicit TfrExemploObs(TComponent* prOwner) : TfrDadosComplementaresPadraoSped(prOwner) {
    edEmpresa = Campo<TEdit>("edEmpresa");
    edChave = Campo<TEdit>("edChave");
    cbImprime = Campo<TCheckBox>("cbImprime");
    edObs = Campo<TEdit>("edObs");
    cbTipo = Campo<TComboBox>("cbTipo");
    cbTipo->Items()->Add("1");
    cbTipo->SetItemIndex(0);
  }
  void SetListaObj(const std::vector<TObjetoTela>& prLista) override {
    TfrDadosComplementaresPadraoSped::SetListaObj(prLista);
    if (auto* m = dynamic_cast<TExemploObsMGR*>(GetDadosComplementares())) {
      m->setEditCODEMP(edEmpresa);
      m->setEditCHAVE(edChave);
      m->FEditOBS = edObs;
    }
  }
  template <class T>
  T* Campo(const char* prNome) {
    auto* w = new T(this);
    w->SetName(prNome);
    w->SetParent(pnCadastro_Padrao_Filho);
    return w;
  }
  TEdit* edEmpresa;
  TEdit* edChave;
  TCheckBox* cbImprime;
  TEdit* edObs;
  TComboBox* cbTipo;
};

// Screens named as those where Enter is a step of their own entry.
class TfrDadosSpedC177 : public TfrExemploObs {
  KVT_CLASS(TfrDadosSpedC177, TfrExemploObs)
  using TfrExemploObs::TfrExemploObs;
};

// The note on a group placed on the fields panel, a further note one level deeper, and a search edit
// of the screen outside that panel, after it.
class TfrExemploObsAninhado : public TfrExemploObs {
  KVT_CLASS(TfrExemploObsAninhado, TfrExemploObs)
  explicit TfrExemploObsAninhado(TComponent* prOwner) : TfrExemploObs(prOwner) {
    auto* wGrupo = new TPanel(this);
    wGrupo->SetParent(pnCadastro_Padrao_Filho);
    edObs->SetParent(wGrupo);
    auto* wLinha = new TPanel(this);
    wLinha->SetParent(wGrupo);
    edFundo = new TEdit(this);
    edFundo->SetName("edFundo");
    edFundo->SetParent(wLinha);
    edLocaliza = new TEdit(this);
    edLocaliza->SetName("edLocaliza");
    edLocaliza->SetParent(this);
  }
  TEdit* edFundo;
  TEdit* edLocaliza;
};

class TelasDadosComplementares : public ::testing::Test {
protected:
  TelasDadosComplementares() {
    FBanco.Conexao().ExecSQL(
        "CREATE TABLE OKA_EMP_TOBSEXEMPLO (BDCODEMP INTEGER NOT NULL, BDCHAVE INTEGER NOT NULL, "
        "BDCHAVESPED VARCHAR(60), BDOBS VARCHAR(60), CONSTRAINT PK_OKA_EMP_TOBSEXEMPLO PRIMARY KEY (BDCODEMP, BDCHAVE))");
    FEntrada = new TForm(nullptr);
    FEntrada->SetName("frLancamentoEntrada");
    FEntrada->SetVisible(true);
    Registra<TfrExemploObs>("TfrExemploObs");
    Registra<TfrDadosSpedC177>("TfrDadosSpedC177");
    Registra<TfrExemploObsAninhado>("TfrExemploObsAninhado");
  }
  ~TelasDadosComplementares() override {
    TPackagesUtil::RemoveTela("TfrExemploObs");
    TPackagesUtil::RemoveTela("TfrDadosSpedC177");
    TPackagesUtil::RemoveTela("TfrExemploObsAninhado");
    delete FEntrada;
  }
  // The host serves the screen class: created owned by the sender, given its objects, shown.
  template <class T>
  void Registra(const char* prNome) {
    TPackagesUtil::RegistraTela(prNome, [this](const TPedidoTela& p) {
      auto* f = CreateForm<T>(p.FSender);
      f->SetListaObj(p.FObjetos);
      f->Show();
      FTela = f;
    });
  }
  int64_t Conta() { return FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TOBSEXEMPLO").AsInt64(); }
  void Enter(TWinControl* prControle) {
    prControle->SetFocus();
    uint16_t wKey = VK_RETURN;
    prControle->DoKeyDown(wKey, {});
  }

  teste::TBancoTeste FBanco;
  TForm* FEntrada;  // the entry screen that opens the detail screens
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  TfrExemploObs* FTela = nullptr;
};

TEST_F(TelasDadosComplementares, ShowOpensTheScreenThroughTheRegistryWithTheManagerFirst) {
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TOBSEXEMPLO VALUES (1, 20, NULL, 'Mercadoria em trânsito')");
  auto* m = TExemploObsMGR::CreateMgr(FEntrada);
  m->Open();
  m->Show(FEntrada);

  ASSERT_NE(FTela, nullptr);
  EXPECT_EQ(FTela->Owner(), FEntrada);
  ASSERT_EQ(FTela->GetListaObj().size(), 1u);
  EXPECT_EQ(FTela->GetListaObj()[0].FComponente, m);
  EXPECT_EQ(FTela->GetDadosComplementares(), m);
  // The SPED level loads the screen after opening it.
  EXPECT_EQ(FTela->edEmpresa->Text(), "1");
  EXPECT_EQ(FTela->edChave->Text(), "20");
  EXPECT_EQ(FTela->edObs->Text(), "Mercadoria em trânsito");
}

TEST_F(TelasDadosComplementares, AFirstObjectThatIsNoManagerGivesNoManager) {
  TfrDadosComplementaresPadraoYK f(nullptr);
  TComponent wOutro(nullptr);
  f.SetListaObj({TObjetoTela(&wOutro)});
  EXPECT_EQ(f.GetDadosComplementares(), nullptr);
  f.spExcluir->Click();  // nothing to delete through, nothing asked
  f.spConfirmar->Click();
  EXPECT_TRUE(FRespostas.Dialogos().empty());
}

TEST_F(TelasDadosComplementares, DeleteButtonOnAnEmptyTableKeepsTheFields) {
  auto* m = TExemploObsMGR::CreateMgr(FEntrada);
  m->Open();
  m->Show(FEntrada);
  ASSERT_NE(FTela, nullptr);
  FTela->edObs->SetText("digitado");
  FTela->spExcluir->Click();
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem, "Não há registros para excluir!");
  EXPECT_EQ(FTela->edObs->Text(), "digitado");
}

TEST_F(TelasDadosComplementares, DeleteButtonDeletesOnYesAndClearsTheFields) {
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_EMP_TOBSEXEMPLO VALUES (1, 20, NULL, 'Obs')");
  auto* m = TExemploObsMGR::CreateMgr(FEntrada);
  m->Open();
  m->Show(FEntrada);
  ASSERT_NE(FTela, nullptr);
  FTela->cbImprime->SetChecked(true);

  FRespostas.AddResposta(mrNo);
  FTela->spExcluir->Click();
  EXPECT_EQ(Conta(), 1);
  EXPECT_EQ(FTela->edObs->Text(), "Obs");

  FRespostas.AddResposta(mrYes);
  FTela->spExcluir->Click();
  EXPECT_EQ(Conta(), 0);
  EXPECT_EQ(FTela->edEmpresa->Text(), "");
  EXPECT_EQ(FTela->edObs->Text(), "");
  EXPECT_FALSE(FTela->cbImprime->Checked());
  EXPECT_EQ(FTela->cbTipo->ItemIndex(), -1);
}

TEST_F(TelasDadosComplementares, EnterOnTheLastFieldConfirmsElsewhereItMovesOn) {
  auto* m = TExemploObsMGR::CreateMgr(FEntrada);
  m->Show(FEntrada);
  ASSERT_NE(FTela, nullptr);
  FTela->edEmpresa->SetText("1");
  FTela->edChave->SetText("20");
  FTela->edObs->SetText("Confirmada");
  FTela->cbTipo->SetEnabled(false);  // the list after the note cannot take the focus

  // A check box followed by a visible, enabled edit: Enter only moves on.
  Enter(FTela->cbImprime);
  EXPECT_EQ(FTela->ActiveControl(), FTela->edObs);
  EXPECT_EQ(Conta(), 0);
  EXPECT_TRUE(FTela->Visible());

  // The last field that can take the focus: the screen confirms (the manager's Confirmar) and closes.
  Enter(FTela->edObs);
  EXPECT_EQ(Conta(), 1);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDOBS FROM OKA_EMP_TOBSEXEMPLO").AsString(), "Confirmada");
  EXPECT_FALSE(FTela->Visible());
}

TEST_F(TelasDadosComplementares, EnterConfirmsOnAFieldOfThePanelThatNoFieldOfTheWholeScreenFollows) {
  auto* m = TExemploObsMGR::CreateMgr(FEntrada);
  m->FTela = "TfrExemploObsAninhado";
  m->Show(FEntrada);
  ASSERT_NE(FTela, nullptr);
  auto* t = dynamic_cast<TfrExemploObsAninhado*>(FTela);
  ASSERT_NE(t, nullptr);
  t->edEmpresa->SetText("1");
  t->edChave->SetText("20");
  t->edObs->SetText("Aninhada");

  struct TCaso {
    const char* Nome;
    bool FundoVisivel;
    bool LocalizaHabilitado;
    TWinControl* TeclaEm;
    TWinControl* FocoDepois;  // nullptr: the screen confirmed
  };
  const TCaso wCasos[] = {
      // A check box followed by a visible, enabled edit only moves on.
      {"check box", true, true, t->cbImprime, t->cbTipo},
      // The deeper note follows the note on the group.
      {"note before a deeper one", true, true, t->edObs, t->edFundo},
      // An edit of the screen outside the fields panel still follows the panel's last field.
      {"edit outside the panel", false, true, t->edObs, t->edLocaliza},
      // A field two containers deep is not one of the panel's: Enter never confirms there.
      {"two containers deep", true, false, t->edFundo, t->edFundo},
  };
  for (const auto& c : wCasos) {
    t->edFundo->SetVisible(c.FundoVisivel);
    t->edLocaliza->SetEnabled(c.LocalizaHabilitado);
    Enter(c.TeclaEm);
    EXPECT_EQ(t->ActiveControl(), c.FocoDepois) << c.Nome;
    EXPECT_EQ(Conta(), 0) << c.Nome;
    EXPECT_TRUE(t->Visible()) << c.Nome;
  }

  // No field of the screen after the note on the group: the screen confirms and closes.
  t->edFundo->SetVisible(false);
  t->edLocaliza->SetEnabled(false);
  Enter(t->edObs);
  EXPECT_EQ(Conta(), 1);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDOBS FROM OKA_EMP_TOBSEXEMPLO").AsString(), "Aninhada");
  EXPECT_FALSE(t->Visible());
}

TEST_F(TelasDadosComplementares, EnterNeverConfirmsOnTheNamedScreensOrWhenIgnored) {
  auto* m = TExemploObsMGR::CreateMgr(FEntrada);
  m->FTela = "TfrDadosSpedC177";
  m->Show(FEntrada);
  ASSERT_NE(FTela, nullptr);
  FTela->edEmpresa->SetText("1");
  FTela->edChave->SetText("20");
  FTela->cbTipo->SetVisible(false);
  Enter(FTela->edObs);
  EXPECT_EQ(Conta(), 0);

  m->FTela = "TfrExemploObs";
  m->Show(FEntrada);
  FTela->edEmpresa->SetText("1");
  FTela->edChave->SetText("20");
  FTela->cbTipo->SetVisible(false);
  FTela->IgnoreKeyDownConfirmar = true;
  Enter(FTela->edObs);
  EXPECT_EQ(Conta(), 0);
  FTela->IgnoreKeyDownConfirmar = false;
  Enter(FTela->edObs);
  EXPECT_EQ(Conta(), 1);
}

TEST_F(TelasDadosComplementares, SpedScreenDisablesItsOwnerWhileShown) {
  auto* m = TExemploObsMGR::CreateMgr(FEntrada);
  m->Show(FEntrada);
  ASSERT_NE(FTela, nullptr);
  EXPECT_FALSE(FEntrada->Enabled());
  FTela->Close();
  EXPECT_TRUE(FEntrada->Enabled());
}

TEST_F(TelasDadosComplementares, TheScreenForgetsAManagerFreedBeforeIt) {
  auto* m = TExemploObsMGR::CreateMgr(nullptr);
  m->Show(FEntrada);
  ASSERT_NE(FTela, nullptr);
  ASSERT_EQ(FTela->GetDadosComplementares(), m);
  delete m;
  EXPECT_EQ(FTela->GetDadosComplementares(), nullptr);
  FTela->spExcluir->Click();
  EXPECT_TRUE(FRespostas.Dialogos().empty());
}

}  // namespace
