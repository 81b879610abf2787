// The host screens the code-search edit opens by kind: registration, consultation and grid
// selection screens, the administrator's quadro types and the registration field name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {
namespace uEdit_Codigo_Search_YKTelasTest {

// Records the screens opened; a handler may act as the screen (choose entries).
class TelasDoEdit : public ::testing::Test {
protected:
  TRespondedorRoteiro FRespostas;
  // Built from FRespostas, so it has to stay declared after it: members are constructed in
  // declaration order and destroyed in reverse.
  TInstalaRespondedor FInstala{FRespostas};
  std::vector<TPedidoTela> FAbertas;
  // May hold a name more than once, since several tests register the same screen again; TearDown
  // then removes that name once per entry.
  std::vector<std::string> FRegistradas;

  // Registrations and the session user are reached through static or free functions and so outlive
  // the fixture. The handlers capture this, so one left behind would point at a destroyed fixture,
  // and a user left behind would reach the next test.
  void TearDown() override {
    for (const auto& t : FRegistradas) TPackagesUtil::RemoveTela(t);
    DefineUsuarioSessao(0, "");
  }
  void Registra(const std::string& prTela, std::function<void(const TPedidoTela&)> prAcao = nullptr) {
    FRegistradas.push_back(prTela);
    // The action is captured by copy because the handler runs long after Registra has returned.
    // The request is recorded before the action runs, and without an action the screen counts as
    // opened and closed with no choice made.
    TPackagesUtil::RegistraTela(prTela, [this, prAcao](const TPedidoTela& p) {
      FAbertas.push_back(p);
      if (prAcao) prAcao(p);
    });
  }
};

TEST_F(TelasDoEdit, RegistrationAndConsultationScreensByKind) {
  TEdit_Codigo_Search_YK wEdit(nullptr);
  wEdit.SetName("edCODOBS");
  // A null Consulta or Cadastro means that the call must return false and open nothing. Campo is
  // listed on its own because it does not follow from the screens: the rateio rows have a
  // registration screen and an empty field, tcChaveGareSP the reverse.
  struct TCaso {
    TTypeCodeYK Tipo;
    const char* Consulta;
    const char* Cadastro;
    const char* Campo;
  };
  const TCaso wCasos[] = {
      {tcGrafica, "TfrConsultaGrafica", "TfrCadGrafica", "edCODOBS"},
      {tcObservacao, "TfrConsultaObservacao", "TfrCadObservacao", "edCODOBS"},
      {tcMOVINFCOM, "TfrConsultaMOVINFCOM", nullptr, ""},
      {tcLancamentoOutrasReceitas, "TfrConsultaLancamentoOutrasReceitas", "TfrLancamentoOutrasReceitas", "edCODOBS"},
      {tcRateioVistaDebito, "TfrConsultaContasRateio", "TfrConfiguraContasOnline", ""},
      {tcRateioPrazoCredito, "TfrConsultaContasRateio", "TfrConfiguraContasOnline", ""},
      {tcRateioContasDemDoc, "TfrConsultaContasRateio", "TfrConfiguraContasOnline", ""},
      {tcMovimentoEntrada, "TfrConsultaLancamentoEntrada", "TfrLancamentoEntrada", "edCODOBS"},
      {tcTabela4_7_1, "TfrTabela4_7_1", nullptr, ""},
      {tcChaveGareSP, nullptr, nullptr, "edCODOBS"},  // a row without screens
  };
  for (const auto& c : wCasos) {
    wEdit.SetTipoCodigoYK(c.Tipo);
    FAbertas.clear();
    // The responder keeps its dialogs across the rows, so each row compares with the count taken
    // here instead of an absolute number.
    const size_t wAvisos = FRespostas.Dialogos().size();
    if (c.Consulta) Registra(c.Consulta);
    if (c.Cadastro) Registra(c.Cadastro);
    EXPECT_EQ(wEdit.ChamaConsulta(), c.Consulta != nullptr) << c.Tipo;
    EXPECT_EQ(wEdit.ChamaCadastro(), c.Cadastro != nullptr) << c.Tipo;
    // Consultation comes first because the calls above are made in that order. For tcMOVINFCOM the
    // list is just TfrConsultaMOVINFCOM and the dialog count grows by one; for tcGrafica it holds
    // both names and the count stays.
    std::vector<std::string> wEsperadas;
    if (c.Consulta) wEsperadas.push_back(c.Consulta);
    if (c.Cadastro) wEsperadas.push_back(c.Cadastro);
    std::vector<std::string> wVistas;
    for (const auto& p : FAbertas) {
      wVistas.push_back(p.FNomeClasse);
      EXPECT_EQ(p.FSender, &wEdit);
      // An ASSERT rather than an EXPECT, because the next line indexes the vector.
      ASSERT_EQ(p.FObjetos.size(), 1u);
      EXPECT_EQ(p.FObjetos[0].FComponente, &wEdit);
    }
    EXPECT_EQ(wVistas, wEsperadas) << c.Tipo;
    // A kind without registration screen warns that its table is standard.
    EXPECT_EQ(FRespostas.Dialogos().size(), wAvisos + (c.Cadastro ? 0 : 1)) << c.Tipo;
    EXPECT_EQ(wEdit.GetCampoCadastro(), c.Campo) << c.Tipo;
  }
}

TEST_F(TelasDoEdit, AStandardTableIsOnlyConsultedAndTheCSTScreenReturnsTheKindsColumn) {
  TEdit_Codigo_Search_YK wEdit(nullptr);
  wEdit.SetTipoCodigoYK(tcCFOP);
  EXPECT_FALSE(wEdit.ChamaCadastro());
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem, "Tabela padrão. Não é permitido cadastrar, apenas consultar!");
  // The consultation also returns false here, but silently: the dialog count stays at the one
  // warning raised by the registration.
  EXPECT_FALSE(wEdit.ChamaConsulta());
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(wEdit.GetCampoCadastro(), "");

  // Both CST kinds open this one screen and differ only in the key column they ask back: BDID for
  // tcCSTLan, BDCODCST for tcCST. FAbertas is not cleared between the two calls, so its indexes
  // follow their order.
  Registra("TfrConsultaCST");
  wEdit.SetTipoCodigoYK(tcCSTLan);
  EXPECT_TRUE(wEdit.ChamaConsulta());
  wEdit.SetTipoCodigoYK(tcCST);
  EXPECT_TRUE(wEdit.ChamaConsulta());
  ASSERT_EQ(FAbertas.size(), 2u);
  EXPECT_EQ(FAbertas[0].FCampoChave, "BDID");
  EXPECT_EQ(FAbertas[1].FCampoChave, "BDCODCST");
  EXPECT_TRUE(FAbertas[1].FObjetos[0].FComponente == &wEdit);
}

TEST_F(TelasDoEdit, TheQuadroTypesRegistrationIsTheAdministrators) {
  TEdit_Codigo_Search_YK wEdit(nullptr);
  // Registered before the loop, so a false result for the operator comes from the user and not
  // from an absent screen.
  Registra("TfrCadConfTipoQuadro");
  for (TTypeCodeYK k : {tcConfGIASPTipoQuadro, tcConfIRLPTipoQuadro, tcConfGIASTTipoQuadro}) {
    wEdit.SetTipoCodigoYK(k);
    DefineUsuarioSessao(2, "operador");
    FAbertas.clear();
    EXPECT_FALSE(wEdit.ChamaCadastro());
    EXPECT_TRUE(FAbertas.empty());
    DefineUsuarioSessao(1, "administrador");
    EXPECT_TRUE(wEdit.ChamaCadastro());
    ASSERT_EQ(FAbertas.size(), 1u) << k;
    EXPECT_EQ(FAbertas[0].FNomeClasse, "TfrCadConfTipoQuadro");
  }
  // The three refusals raised no message, unlike the standard table warning of the other tests.
  EXPECT_TRUE(FRespostas.Dialogos().empty());
  // The quadro types outside that list open it for every user.
  DefineUsuarioSessao(2, "operador");
  wEdit.SetTipoCodigoYK(tcConfGIATOTipoQuadro);
  FAbertas.clear();
  EXPECT_TRUE(wEdit.ChamaCadastro());
  EXPECT_EQ(FAbertas.size(), 1u);
}

// The process-reference screen of register C890.
class TfrLancamentoProcRefC890 : public TForm {
  // Adds no members: the test needs only a form of this type to own the edit, because the
  // selection screens opened depend on it.
  KVT_CLASS(TfrLancamentoProcRefC890, TForm)
  using TForm::TForm;
};

TEST_F(TelasDoEdit, GridSelectionScreensLeaveTheChosenEntriesInTheEdit) {
  TForm wTela(nullptr);
  auto* wEdit = CriaControle<TEdit_Codigo_Search_YK>(&wTela, "edCHAVE");
  TPanel wPainel(nullptr);
  wEdit->SetPanel(&wPainel);
  // The entries screen chooses two documents.
  Registra("TfrConsultaLancamentosBaixa", [wEdit](const TPedidoTela&) { wEdit->SetSelecionados({11, 12}); });
  wEdit->SetTipoCodigoYK(tcMovimentoSaida);
  EXPECT_TRUE(wEdit->UtilizaFormGridSelect());
  // Typed beforehand so that the empty text expected below shows that a multiple selection
  // replaces a single code.
  wEdit->SetText("11");
  EXPECT_TRUE(wEdit->GetFormGridSelect());
  ASSERT_EQ(FAbertas.size(), 1u);
  // This screen receives the form first and the edit second. The process-reference selections
  // receive the edit alone, so a handler cannot assume one position for it.
  EXPECT_EQ(FAbertas[0].FObjetos[0].FComponente, &wTela);
  EXPECT_EQ(FAbertas[0].FObjetos[1].FComponente, wEdit);
  EXPECT_TRUE(wEdit->MultiplaSelecao());
  EXPECT_EQ(wPainel.Caption(), "Notas selecionadas");
  EXPECT_EQ(wEdit->Text(), "");
  EXPECT_EQ(wEdit->GetListaSelecionados(), (std::vector<int>{11, 12}));

  // Other documents use the same screen although the kind does not ask for a grid selection;
  // a screen closed without a choice leaves no multiple selection.
  Registra("TfrConsultaLancamentosBaixa", [wEdit](const TPedidoTela&) { wEdit->SetSelecionados({}); });
  // The handler registered last is the one that runs. It empties the selection, so the 11 and 12
  // of the first part must not survive as a multiple selection.
  wEdit->SetTipoCodigoYK(tcLancDemDoc);
  EXPECT_FALSE(wEdit->UtilizaFormGridSelect());
  EXPECT_TRUE(wEdit->GetFormGridSelect());
  EXPECT_EQ(FAbertas.back().FNomeClasse, "TfrConsultaLancamentosBaixa");
  EXPECT_FALSE(wEdit->MultiplaSelecao());
  // A kind without grid screen opens nothing.
  FAbertas.clear();
  wEdit->SetTipoCodigoYK(tcObservacao);
  // True although nothing opened, as it was true above for a screen closed without a choice. The
  // result therefore says neither that a screen was shown nor that entries were chosen;
  // MultiplaSelecao tells the latter.
  EXPECT_TRUE(wEdit->GetFormGridSelect());
  EXPECT_TRUE(FAbertas.empty());
}

TEST_F(TelasDoEdit, TheProcessReferenceScreenOpensTheSelectionOfItsKind) {
  TfrLancamentoProcRefC890 wTela(nullptr);
  auto* wEdit = CriaControle<TEdit_Codigo_Search_YK>(&wTela, "edCHAVE");
  const std::pair<TTypeCodeYK, const char*> wCasos[] = {
      {tcMovimentoServicoProcRef, "TfrConsultaSelecaoServico"}, {tcLancDemDocProcRef, "TfrConsultaSelecaoDemaisDocs"},
      {tcLanReducaoZProcRef, "TfrConsultaSelecaoReducaoZ"},      {tcMovimentoSaidaProcRef, "TfrConsultaSelecaoSaida"},
      {tcMovimentoEntradaProcRef, "TfrConsultaSelecaoEntrada"}};
  for (auto [k, tela] : wCasos) {
    // One chosen entry is enough: with only 3 in the list, MultiplaSelecao is still expected to be
    // true.
    Registra(tela, [wEdit](const TPedidoTela&) { wEdit->SetSelecionados({3}); });
    wEdit->SetTipoCodigoYK(k);
    EXPECT_TRUE(wEdit->UtilizaFormGridSelect());
    // Cleared after the kind is set and just before the call, so the single request expected below
    // belongs to GetFormGridSelect.
    FAbertas.clear();
    EXPECT_TRUE(wEdit->GetFormGridSelect());
    ASSERT_EQ(FAbertas.size(), 1u) << tela;
    EXPECT_EQ(FAbertas[0].FNomeClasse, tela);
    ASSERT_EQ(FAbertas[0].FObjetos.size(), 1u);
    EXPECT_EQ(FAbertas[0].FObjetos[0].FComponente, wEdit);
    EXPECT_TRUE(wEdit->MultiplaSelecao());
  }
  // The entries of an ordinary screen are not offered here.
  FAbertas.clear();
  wEdit->SetTipoCodigoYK(tcMovimentoEntrada);
  EXPECT_TRUE(wEdit->GetFormGridSelect());
  EXPECT_TRUE(FAbertas.empty());
}

}  // namespace uEdit_Codigo_Search_YKTelasTest
}  // namespace escrita
