#include <gtest/gtest.h>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;

namespace {

const TMsgDlgButtons cSimNaoTodos{mbYes, mbNo, mbNoToAll, mbYesToAll};

// Each test starts attended with no responder installed, and leaves it so.
class Dialogos : public ::testing::Test {
protected:
  void SetUp() override {
    SetRespondedorDialogo(nullptr);
    TAmbiente::SetDesassistido(false);
  }
  void TearDown() override {
    SetRespondedorDialogo(nullptr);
    TAmbiente::SetDesassistido(false);
    SetAvisoDesassistido(nullptr);
  }
};

}  // namespace

TEST_F(Dialogos, ModalResultsKeepThePlatformNumbers) {
  struct {
    TMsgDlgBtn FBotao;
    TModalResult FEsperado;
  } cCasos[] = {{mbOK, 1},    {mbCancel, 2}, {mbAbort, 3},    {mbRetry, 4},     {mbIgnore, 5}, {mbYes, 6},
                {mbNo, 7},    {mbAll, 12},   {mbNoToAll, 13}, {mbYesToAll, 14}, {mbHelp, 0}};
  for (const auto& c : cCasos) EXPECT_EQ(ModalResultDoBotao(c.FBotao), c.FEsperado) << c.FBotao;
  EXPECT_EQ(mtInformation, 2);
  EXPECT_EQ(mtWarning, 0);
}

TEST_F(Dialogos, ScriptedAnswersInOrderWithTranscript) {
  TRespondedorRoteiro wRoteiro{mrYes, mrNo, mrNoToAll, mrYesToAll};
  TInstalaRespondedor wInstala(wRoteiro);
  EXPECT_EQ(MessageDlgKVT("Importar a nota 1?", mtConfirmation, cSimNaoTodos, 0), 6);
  EXPECT_EQ(MessageDlgKVT("Importar a nota 2?", mtConfirmation, cSimNaoTodos, 0), 7);
  EXPECT_EQ(MessageDlgKVT("Importar a nota 3?", mtConfirmation, cSimNaoTodos, 0, {"&Sim", "&Não", "Não para t&odos", "Sim para &todos"}), 13);
  DlgInfOk("Arquivo(s) Exportado(s) com sucesso!");  // OK alone: answered without the queue
  EXPECT_EQ(MessageDlgKVT("Importar a nota 4?", mtConfirmation, cSimNaoTodos, 7), 14);
  EXPECT_EQ(wRoteiro.RespostasPendentes(), 0);

  const auto& wDialogos = wRoteiro.Dialogos();
  ASSERT_EQ(wDialogos.size(), 5u);
  EXPECT_EQ(wDialogos[0].FMensagem, "Importar a nota 1?");
  EXPECT_EQ(wDialogos[2].FCaptions.at(2), "Não para t&odos");
  EXPECT_EQ(wDialogos[3].FTipo, mtInformation);
  EXPECT_TRUE(wDialogos[3].SoOk());
  EXPECT_EQ(wDialogos[4].FHelpCtx, 7);
  EXPECT_TRUE(wDialogos[4].FBotoes == cSimNaoTodos);
}

TEST_F(Dialogos, ScriptFailsLoudlyOnUnexpectedDialogOrAnswer) {
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  EXPECT_THROW(MessageDlgKVT("Excluir os lançamentos?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), Exception);
  // An answer that is not one of the buttons offered.
  wRoteiro.AddResposta(mrYesToAll);
  EXPECT_THROW(MessageDlgKVT("Excluir?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), Exception);
  // OK alone can also be scripted strictly.
  wRoteiro.SetOkAutomatico(false);
  EXPECT_THROW(DlgWarOk("Informe a empresa!"), Exception);
}

TEST_F(Dialogos, UnattendedRaisesInformativeWithTheMessage) {
  // No responder installed: the run is unattended.
  try {
    MessageDlgKVT("Deseja excluir os dados já importados?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
    FAIL() << "uma pergunta foi respondida sem ninguém para responder";
  } catch (const EInformativo& e) {
    EXPECT_STREQ(e.what(), "Deseja excluir os dados já importados?");
  }
  EXPECT_THROW(DlgWarOk("Informe a empresa!"), EInformativo);
  EXPECT_THROW(DlgErroOk("Falha ao gravar."), EInformativo);

  // The unattended flag wins over an installed responder.
  TRespondedorRoteiro wRoteiro{mrYes};
  TInstalaRespondedor wInstala(wRoteiro);
  TAmbiente::SetDesassistido(true);
  EXPECT_THROW(MessageDlgKVT("Continuar?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), EInformativo);
  EXPECT_TRUE(wRoteiro.Dialogos().empty());
}

TEST_F(Dialogos, UnattendedInformationIsPassedOnAndAnsweredOk) {
  std::vector<std::string> wAvisos;
  SetAvisoDesassistido([&](const TDialogo& d) { wAvisos.push_back(d.FMensagem); });
  TAmbiente::SetDesassistido(true);
  EXPECT_NO_THROW(DlgInfOk("Nenhum arquivo Exportado!"));
  EXPECT_EQ(MessageDlgKVT("Processo concluído.", mtInformation, TMsgDlgButtons{mbOK}, 0), mrOk);
  // An information that asks something is still a question.
  EXPECT_THROW(MessageDlgKVT("Abrir o arquivo?", mtInformation, TMsgDlgButtons{mbOK, mbCancel}, 0), EInformativo);
  EXPECT_EQ(wAvisos, (std::vector<std::string>{"Nenhum arquivo Exportado!", "Processo concluído."}));
}

TEST_F(Dialogos, InconsistencyListIsShownThroughTheResponderOnlyWhenAttended) {
  TInconsistencias_KVT wLista(nullptr);
  wLista.Add_Erro("CST inexistente no #SISTEMA#!");
  TAmbiente::SetNomeSistema("Sistema X");
  TRespondedorRoteiro wRoteiro;
  {
    TInstalaRespondedor wInstala(wRoteiro);
    wLista.Execute(false, true, true, true, "Importação");
    TAmbiente::SetDesassistido(true);
    wLista.Execute();  // unattended: nothing shown, nothing raised
  }
  TAmbiente::SetNomeSistema("");
  ASSERT_EQ(wRoteiro.ListasMostradas().size(), 1u);
  EXPECT_EQ(wRoteiro.ListasMostradas()[0], "Importação\nErro: CST inexistente no Sistema X!");
  // The item keeps the text as added.
  EXPECT_EQ(wLista.Items(0).FMensagem, "CST inexistente no #SISTEMA#!");
}
