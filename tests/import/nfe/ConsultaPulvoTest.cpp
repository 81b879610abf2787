// The list of requests made to the document-capture service, over the HTTPS client against a
// stub: the code lists and the combos built from them (systems and statuses the screen never
// offers left out, the kinds of the chosen system), a table answered empty asked again, the rows
// with company names and day-first dates, the filters sent, recent-error loads accumulating, and
// the two failure messages with the rows loaded before a failure kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/nfe/ServicoCapturaStub.h"
#include "import/nfe/uConsultaPulvoDBMGR.h"
#include "platform/enlace/MetodosPulvoKVTHTTPS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;
using nlohmann::json;

namespace ConsultaPulvoTest_ {

class ConsultaPulvo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<teste::TServicoCapturaStub> FStub;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TComboBox_Padrao_KVT* FSistema = nullptr;
  TComboBox_Padrao_KVT* FTipo = nullptr;
  TComboBox_Padrao_KVT* FSituacao = nullptr;
  TConsultaPulvoMGR* M = nullptr;

  void SetUp() override {
    ASSERT_TRUE(teste::TCertificadosCaptura::Unico().Ok);
    FStub = std::make_unique<teste::TServicoCapturaStub>();
    ::setenv("ESCRITA_PORTAIS_CA", teste::TCertificadosCaptura::Unico().Arq("ca.crt").c_str(), 1);
    ::setenv("ESCRITA_PULVO_ENDERECO", FStub->Endereco().c_str(), 1);
    TConfMetodosRemotosPulvoKVT::SetFabrica(&TMetodosPulvoKVTHTTPS::Cria);
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Alfa Ltda')");
    FBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (2, 'Beta SA')");
    Tabelas();
    FSistema = new TComboBox_Padrao_KVT(FDono.get());
    FTipo = new TComboBox_Padrao_KVT(FDono.get());
    FSituacao = new TComboBox_Padrao_KVT(FDono.get());
    M = TConsultaPulvoMGR::CreateMgr(FDono.get());
    M->SetTipoProcesso(FSistema);
    M->SetProcess(FTipo);
    M->SetStatus(FSituacao);
  }
  void TearDown() override {
    FDono.reset();
    FInstala.reset();
    FStub.reset();
    for (const char* n : {"ESCRITA_PORTAIS_CA", "ESCRITA_PULVO_ENDERECO"}) ::unsetenv(n);
  }
  // The three code tables of the service (TSTATUS answered by prStatus).
  void Tabelas(json prStatus = json::array({{{"BDCODIGO", "0"}, {"BDSTATUSDESC", "Novo"}},
                                            {{"BDCODIGO", 1}, {"BDSTATUSDESC", "Agendado"}},
                                            {{"BDCODIGO", "2"}, {"BDSTATUSDESC", "Concluído"}},
                                            {{"BDCODIGO", "6"}, {"BDSTATUSDESC", "Com erro"}},
                                            {{"BDCODIGO", "7"}, {"BDSTATUSDESC", "Interno"}}})) {
    FStub->RespondeCom("GetConteudoTabela", [prStatus](const json& a) {
      const std::string t = a["tabela"];
      json r;
      if (t == "TSTATUS") r = prStatus;
      if (t == "TSISTEMA")
        r = json::array({{{"BDCODSIS", "3"}, {"BDDESCRICAO", "NF-e"}}, {{"BDCODSIS", "8"}, {"BDDESCRICAO", "Oculto"}},
                         {{"BDCODSIS", "10"}, {"BDDESCRICAO", "CT-e"}}, {{"BDCODSIS", "11"}, {"BDDESCRICAO", "Onze"}},
                         {{"BDCODSIS", "12"}, {"BDDESCRICAO", "Doze"}}, {{"BDCODSIS", "16"}, {"BDDESCRICAO", "NFC-e"}}});
      if (t == "TTIPO_AGENDAMENTO")
        r = json::array({{{"BDCODTIPOAGEND", "21"}, {"BDDESCRICAO", "Baixar chaves"}, {"BDCODSIS", "3"}},
                         {{"BDCODTIPOAGEND", "4"}, {"BDDESCRICAO", "Baixar XML"}, {"BDCODSIS", "3"}},
                         {{"BDCODTIPOAGEND", "30"}, {"BDDESCRICAO", "Eventos CT-e"}, {"BDCODSIS", "10"}}});
      return std::pair<int, std::string>{200, json{{"resultado", r}}.dump()};
    });
  }
  static std::vector<std::string> Itens(const TComboBox_Padrao_KVT* c) {
    std::vector<std::string> w;
    for (int i = 0; i < c->Items()->Count(); ++i) w.push_back(c->Items()->Strings(i));
    return w;
  }
  int Pedidos(const std::string& prOp, const std::string& prTabela = "") {
    int n = 0;
    for (const auto& [op, a] : FStub->Pedidos())
      if (op == prOp && (prTabela.empty() || a.value("tabela", "") == prTabela)) ++n;
    return n;
  }
  // The rows: company, name, processed text, system, kind, status, remark, date-time.
  std::vector<std::string> Linhas() {
    std::vector<std::string> w;
    for (M->First(); !M->Eof(); M->Next())
      w.push_back(M->FN("BDCODEMP").AsString() + "|" + M->FN("BDNOMEEMP").AsString() + "|" +
                  M->FN("BDDATAPROC").AsString() + "|" + M->FN("BDTIPOPROC").AsString() + "|" +
                  M->FN("BDPROCESSO").AsString() + "|" + M->FN("BDSTATUS").AsString() + "|" +
                  M->FN("BDOBSERVACAO").AsString() + "|" +
                  (M->FN("BDDATAHORA").IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn", M->FN("BDDATAHORA").AsDateTime())));
    return w;
  }
};

TEST_F(ConsultaPulvo, CombosOfferOnlyTheScreensSystemsAndStatusesAndTheKindsOfTheSystem) {
  M->CarregaDadosProcessos(false);
  // Listed by the code as text: "10" before "16" before "3".
  EXPECT_EQ(Itens(FSistema), (std::vector<std::string>{"CT-e", "NFC-e", "NF-e"}));
  EXPECT_EQ(Itens(FSituacao), (std::vector<std::string>{"Agendado", "Concluído", "Com erro"}));
  FSistema->SetItemIndex(2);
  M->AtualizaComboProcessos();
  EXPECT_EQ(Itens(FTipo), (std::vector<std::string>{"Baixar chaves", "Baixar XML"}));
  FSistema->SetItemIndex(0);
  M->AtualizaComboProcessos();
  EXPECT_EQ(Itens(FTipo), (std::vector<std::string>{"Eventos CT-e"}));
  FSistema->SetItemIndex(-1);
  M->AtualizaComboProcessos();
  EXPECT_TRUE(Itens(FTipo).empty());
  EXPECT_EQ(M->ListaAgendamento_Sistema().Count(), 3);

  // The lists are asked once; the combos are rebuilt by every load.
  M->CarregaDadosProcessos(false);
  EXPECT_EQ(Pedidos("GetConteudoTabela"), 3);
  EXPECT_EQ(Itens(FSistema).size(), 3u);
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
}

TEST_F(ConsultaPulvo, ATableAnsweredEmptyIsAskedAgain) {
  Tabelas(nullptr);
  M->CarregaDadosProcessos(false);
  EXPECT_EQ(M->ListaStatus().Count(), 0);
  EXPECT_TRUE(Itens(FSituacao).empty());
  Tabelas();
  M->CarregaDadosProcessos(false);
  EXPECT_EQ(Pedidos("GetConteudoTabela", "TSTATUS"), 2);
  EXPECT_EQ(Pedidos("GetConteudoTabela", "TSISTEMA"), 1);
  EXPECT_EQ(Itens(FSituacao).size(), 3u);
}

TEST_F(ConsultaPulvo, RowsFiltersAndRecentErrors) {
  FStub->Responde("GetProcessosPulvo",
                  json::array({{{"BDCODIGOUNICO", "1"}, {"BDCODSIS", "3"}, {"BDCODTIPOAGEND", "4"},
                                {"BDCODIGOSTATUS", "2"}, {"BDMOTIVO", "Baixados 3 XML"},
                                {"BDDATAPROC", "05/12/2024"}, {"BDHORAPROC", "08:30:15"}},
                               {{"BDCODIGOUNICO", 77}, {"BDCODSIS", "99"}, {"BDCODIGOSTATUS", "7"},
                                {"BDMOTIVO", "Sem hora"}, {"BDDATAPROC", "06/12/2024"}}}));
  auto* wEmp = new TEdit_Codigo_Search_KVT(FDono.get());
  wEmp->SetValor(1);
  auto* wIni = new TEdit_Date_Padrao_KVT(FDono.get());
  wIni->SetData(EncodeDate(2024, 12, 1));
  auto* wFim = new TEdit_Date_Padrao_KVT(FDono.get());  // empty: open
  M->SetCodEmp(wEmp);
  M->SetDataIni(wIni);
  M->SetDataFim(wFim);
  M->CarregaDadosProcessos(false);
  const std::vector<std::string> r = Linhas();
  ASSERT_EQ(r.size(), 2u);
  // A request without a time gets no dates; an unknown company and codes give empty texts (a
  // status the combo does not offer is still described).
  EXPECT_EQ(r[0], "77|||||Interno|Sem hora|");
  EXPECT_EQ(r[1], "1|Alfa Ltda|05/12/2024 - 08:30:15|NF-e|Baixar XML|Concluído|Baixados 3 XML|05/12/2024 08:30");
  M->Last();
  EXPECT_EQ(M->FN("BDDATA").AsDateTime().Value, EncodeDate(2024, 12, 5).Value) << "day first";
  EXPECT_EQ(FStub->Pedidos().back().second,
            (json{{"errosRecentes", false}, {"empresa", 1}, {"dataInicial", "20241201"}, {"dataFinal", ""},
                  {"sistema", 0}, {"tipoAgendamento", 0}, {"status", 0}}));

  // Recent errors: the combos keep their choice (sent as filters) and the rows accumulate.
  FSistema->SetItemIndex(2);
  M->AtualizaComboProcessos();
  FTipo->SetItemIndex(1);
  FSituacao->SetItemIndex(2);
  M->CarregaDadosProcessos(true);
  M->CarregaDadosProcessos(true);
  EXPECT_EQ(Linhas().size(), 6u);
  EXPECT_EQ(FSistema->ItemIndex(), 2);
  const json a = FStub->Pedidos().back().second;
  EXPECT_EQ(a["errosRecentes"], true);
  EXPECT_EQ(a["sistema"], 3);
  EXPECT_EQ(a["tipoAgendamento"], 4);
  EXPECT_EQ(a["status"], 6);
  // A plain load starts over.
  M->CarregaDadosProcessos(false);
  EXPECT_EQ(Linhas().size(), 2u);
}

TEST_F(ConsultaPulvo, FailuresAreToldAndKeepWhatWasLoaded) {
  FStub->Responde("GetProcessosPulvo",
                  json::array({{{"BDCODIGOUNICO", "2"}, {"BDDATAPROC", "05/12/2024"}, {"BDHORAPROC", "09:00"}},
                               {{"BDCODIGOUNICO", "1"}, {"BDDATAPROC", "2024-12-06"}, {"BDHORAPROC", "09:00"}}}));
  M->CarregaDadosProcessos(false);
  EXPECT_EQ(M->GetMensagemFalha(), "Erro ao enviar solicitação para o Pulvo. Verifique se o Pulvo está atualizado");
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"2|Beta SA|05/12/2024 - 09:00|||||05/12/2024 09:00"}))
      << "the row before the bad date stays";

  FStub->RespondeCom("GetProcessosPulvo", [](const json&) { return std::pair<int, std::string>{500, "{}"}; });
  M->CarregaDadosProcessos(false);
  EXPECT_EQ(M->GetMensagemFalha(), "Erro ao enviar solicitação para o Pulvo. Verifique se o Pulvo está atualizado");

  ::setenv("ESCRITA_PULVO_ENDERECO", ("https://127.0.0.1:" + std::to_string(teste::PortaFechada())).c_str(), 1);
  M->CarregaDadosProcessos(false);
  EXPECT_EQ(M->GetMensagemFalha().rfind("O serviço do Pulvo está parado, por este motivo, não é possível efetuar o "
                                        "processo. É necessário ativar o serviço no servidor.",
                                        0),
            0u);
  ASSERT_EQ(FRoteiro.Dialogos().size(), 3u);
  EXPECT_EQ(FRoteiro.Dialogos()[2].FMensagem, M->GetMensagemFalha());

  // Settings missing: the caller is told by the exception.
  ::unsetenv("ESCRITA_PULVO_ENDERECO");
  EXPECT_THROW(M->CarregaDadosProcessos(false), Exception);
}

}  // namespace ConsultaPulvoTest_
