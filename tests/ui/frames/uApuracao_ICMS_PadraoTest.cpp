// The screens of the state ICMS assessments: the GIA assessment screen and its state check, the
// ICMS export screen and manager, and the ICMS assessment tree with its tax-guide query.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ApuracaoPadraoMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/frames/uApuracao_ICMS_Padrao.h"

namespace escrita {
namespace uApuracao_ICMS_PadraoTest {

constexpr const char* cMsgOutroEstado =
    "Cidade da empresa não é de SC, portanto não poderá realizar este tipo de apuração!";

class TelasICMS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};

  void SetUp() override {
    // A Paraná company by its city, a Santa Catarina one by its own state.
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4106902, 'Curitiba', 18)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) values (12, 'PR', 4106902)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (13, 'SC', 24)");
  }
  void TearDown() override { SetSequenciaRelatorioAtiva(false); }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int Mensagens(const std::string& prTexto) const {
    int n = 0;
    for (const auto& d : FRespostas.Dialogos()) n += d.FMensagem == prTexto;
    return n;
  }
};

// The GIA of a test state: counts its runs and the references it was given.
class TApuracaoGIAContada : public TApuracao_Padrao_MGR {
  KVT_CLASS(TApuracaoGIAContada, TApuracao_Padrao_MGR)
  using TApuracao_Padrao_MGR::TApuracao_Padrao_MGR;
  void SetCriaParser() override {}
  void SetNomeCampoTabela() override {}
  void Execute(TComponent*) override {
    ++Execucoes;
    Referencias = std::to_string(FRefIni) + "-" + std::to_string(FRefFim);
  }
  int Execucoes = 0;
  std::string Referencias;
};

class TfrApuracao_GIA_Teste : public TfrApuracao_GIA_Padrao {
  KVT_CLASS(TfrApuracao_GIA_Teste, TfrApuracao_GIA_Padrao)
  using TfrApuracao_GIA_Padrao::TfrApuracao_GIA_Padrao;

protected:
  TApuracao_Padrao_MGR* CriaDaoApuracao(TComponent* prOwner) override {
    return TDAOFactory::CriaDAO<TApuracaoGIAContada>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  }
};

TEST_F(TelasICMS, TheGIAScreenRunsOnlyForACompanyOfItsState) {
  std::unique_ptr<TfrApuracao_GIA_Teste> wTela(CreateForm<TfrApuracao_GIA_Teste>(nullptr));
  EXPECT_FALSE(wTela->spConsulta->Enabled());
  EXPECT_FALSE(wTela->spOK->Enabled());
  TStringList wEstados;
  wEstados.Add("sc");
  wTela->SetListaObj({TObjetoTela(static_cast<TObject*>(&wEstados))});
  EXPECT_EQ(wTela->UFApuracao(), "SC");
  wTela->Show();
  wTela->edRefIni->SetData_AnoMesBD(202401);
  wTela->edRefFim->SetData_AnoMesBD(202403);

  auto Sai = [&](int prEmpresa) {
    wTela->edCODEMP->SetFocus();
    wTela->edCODEMP->SetValor(prEmpresa);
    wTela->edRefIni->SetFocus();
  };
  // A Paraná company: the message, the focus back, the query on and the run off.
  Sai(12);
  EXPECT_EQ(Mensagens(cMsgOutroEstado), 1);
  EXPECT_TRUE(wTela->edCODEMP->Focused());
  EXPECT_TRUE(wTela->spConsulta->Enabled());
  EXPECT_FALSE(wTela->spOK->Enabled());
  // A Santa Catarina one enables the run.
  Sai(13);
  EXPECT_EQ(Mensagens(cMsgOutroEstado), 1);
  EXPECT_TRUE(wTela->spOK->Enabled());

  // The query makes the assessment manager once and hands it the references.
  wTela->spConsulta->Click();
  ASSERT_TRUE(wTela->Executar());
  auto* wGIA = dynamic_cast<TApuracaoGIAContada*>(wTela->GetDaoApuracao());
  ASSERT_NE(wGIA, nullptr);
  EXPECT_EQ(wTela->Consultas(), 1);
  wTela->spConsulta->Click();
  EXPECT_EQ(wTela->GetDaoApuracao(), wGIA);
  // The run takes the references as they are when it starts.
  wTela->edRefFim->SetData_AnoMesBD(202402);
  wTela->spOK->Click();
  EXPECT_EQ(wGIA->Execucoes, 1);
  EXPECT_EQ(wGIA->Referencias, "202401-202402");

  // Without a company neither the query nor the run goes on.
  wTela->edCODEMP->Clear();
  wTela->spConsulta->Click();
  EXPECT_FALSE(wTela->Executar());
  EXPECT_EQ(wTela->Consultas(), 2);
  wTela->spOK->Click();
  EXPECT_EQ(wGIA->Execucoes, 1);
  EXPECT_EQ(Mensagens("Deve ser selecionada no minimo uma empresa!"), 2);
}

TEST_F(TelasICMS, WithoutAStateListTheGIAScreenChecksNoState) {
  std::unique_ptr<TfrApuracao_GIA_Teste> wTela(CreateForm<TfrApuracao_GIA_Teste>(nullptr));
  wTela->SetListaObj({});
  wTela->Show();
  wTela->edCODEMP->SetFocus();
  wTela->edCODEMP->SetValor(12);
  wTela->edRefIni->SetFocus();
  EXPECT_TRUE(FRespostas.Dialogos().empty());
  EXPECT_TRUE(wTela->spOK->Enabled());
}

TEST_F(TelasICMS, TheExportScreenHandsTheAssessmentsControlsToTheExportManager) {
  // The calling assessment screen, owned by the sequence screen that names the folder.
  TForm wSequencia(nullptr);
  auto* wCaminho = CriaControle<TEdit>(&wSequencia, "edCaminho");
  wCaminho->SetText("/tmp/gia");
  auto* wExportar = CriaControle<TCheckBox>(&wSequencia, "ckExportarICMS");
  auto* wTelaGIA = CreateForm<TfrApuracao_GIA_Teste>(&wSequencia);
  wTelaGIA->edCODEMP->SetValor(13);
  wTelaGIA->edRefIni->SetData_AnoMesBD(202401);
  wTelaGIA->edRefFim->SetData_AnoMesBD(202402);
  auto* wTipo = CriaControle<TComboBox_YK>(wTelaGIA, "cbTipoDeclaracao");
  auto* wContador = CriaControle<TEdit_Codigo_Search_KVT>(wTelaGIA, "edContador");
  wTelaGIA->Show();

  auto* wTela = CreateForm<TfrIntegracao_Padrao_ICMS>(wTelaGIA);
  // The assessment screen waits while the export screen is open.
  EXPECT_FALSE(wTelaGIA->Enabled());
  EXPECT_FALSE(wTela->spConfiguracaoTarefa->Visible());
  EXPECT_FALSE(wTela->spConclusaoTarefa->Visible());
  EXPECT_FALSE(wTela->spProtocolo->Visible());
  wTela->SetListaObj({TObjetoTela(static_cast<TComponent*>(wTelaGIA))});
  TIntegracao_Padrao_ICMS_MGR* wMgr = wTela->ExportacaoICMS();
  ASSERT_NE(wMgr, nullptr);
  EXPECT_EQ(wMgr->GetCodEmp(), wTelaGIA->edCODEMP);
  EXPECT_EQ(wMgr->GetReferenciaInicial(), 202401);
  EXPECT_EQ(wMgr->GetReferenciaFinal(), 202402);
  EXPECT_EQ(wMgr->GetTipoDeclaracao(), wTipo);
  EXPECT_EQ(wMgr->GetContador(), wContador);
  EXPECT_EQ(wMgr->GetArquivo(), wTela->edArquivo);
  EXPECT_EQ(wTela->CodEmpAtual(), 13);
  EXPECT_EQ(wTela->ComplementoTarefa(), "SC");
  EXPECT_EQ(wTela->ComplementoTarefa_Tela(), "TfrApuracaoICMSPadrao");

  // In a report sequence: the folder of the sequence, and the confirmation when it exports ICMS.
  int wConfirmacoes = 0;
  wTela->spConfirmar->OnClick = [&](TComponent*) { ++wConfirmacoes; };
  wTela->Execute_Sequencia();
  EXPECT_EQ(wTela->edArquivo->Text(), "");
  SetSequenciaRelatorioAtiva(true);
  wTela->Execute_Sequencia();
  EXPECT_EQ(wTela->edArquivo->Text(), "/tmp/gia");
  EXPECT_EQ(wConfirmacoes, 0);
  wExportar->SetChecked(true);
  wTela->Execute_Sequencia();
  EXPECT_EQ(wConfirmacoes, 1);

  // A control freed before the manager is forgotten; closing enables the assessment screen again.
  delete wContador;
  EXPECT_EQ(wMgr->GetContador(), nullptr);
  wTela->Show();
  wTela->Close();
  EXPECT_TRUE(wTelaGIA->Enabled());
  // Initialising forgets every handed control.
  wMgr->Inicializa();
  EXPECT_EQ(wMgr->GetCodEmp(), nullptr);
  EXPECT_EQ(wMgr->GetTipoDeclaracao(), nullptr);
  EXPECT_EQ(wMgr->GetReferenciaInicial(), 0);
}

// The ICMS tree of a state.
class TfrConsultaICMSEstado : public TfrConsulta_Padrao_TreeView_Apuracao_ICMS {
  KVT_CLASS(TfrConsultaICMSEstado, TfrConsulta_Padrao_TreeView_Apuracao_ICMS)
  using TfrConsulta_Padrao_TreeView_Apuracao_ICMS::TfrConsulta_Padrao_TreeView_Apuracao_ICMS;
  std::string GetSiglaUF() override { return UF; }
  std::string UF;
};

TEST_F(TelasICMS, TheTaxGuideReadsTheParametersInForceOrTheEarliestLater) {
  // Company 13 (SC): DIME configuration 1 from 202301 (tax 10), configuration 2 from 202306 (tax 11).
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP) values (10, 'ICMS normal')");
  Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP) values (11, 'ICMS substituição')");
  Exec("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDDESCCONF, BDCODIMP) values (1, 'A', 10)");
  Exec("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDDESCCONF, BDCODIMP) values (2, 'B', 11)");
  Exec("insert into OKA_ESTADOS_TCONFDIMESC (BDCODCONFDIMESC, BDDESCCONF) values (3, 'Sem imposto')");
  Exec("insert into OKA_BASE_TEMPPARESTSC (BDCODEMP, BDREFEMP, BDCODCONFDIMESC) values (13, 202301, 1)");
  Exec("insert into OKA_BASE_TEMPPARESTSC (BDCODEMP, BDREFEMP, BDCODCONFDIMESC) values (13, 202306, 2)");
  Exec("insert into OKA_BASE_TEMPPARESTSC (BDCODEMP, BDREFEMP, BDCODCONFDIMESC) values (13, 202401, 3)");
  // Company 12 (SP): GIA configuration 4 from 202302.
  Exec("insert into OKA_ESTADOS_TCONFGIASP (BDCODCONF, BDDESCGIASP, BDCODIMP) values (4, 'GIA', 10)");
  Exec("insert into OKA_BASE_TEMPPARESTSP (BDCODEMP, BDREFEMP, BDCODCONF) values (12, 202302, 4)");
  Exec("insert into OKA_BASE_TEMPPARESTSP (BDCODEMP, BDREFEMP, BDCODCONF) values (13, 202302, 4)");

  TForm wDono(nullptr);
  auto* wTela = CreateForm<TfrConsultaICMSEstado>(&wDono);
  EXPECT_EQ(wTela->Caption(), "Consulta padrão ICMS");
  EXPECT_EQ(wTela->spExportacao->Hint(), "Exportação");
  EXPECT_EQ(wTela->TelaRelatorio(), "TfrRelatorio_Padrao_Apuracao_GIA");
  EXPECT_FALSE(wDono.Enabled());
  EXPECT_EQ(wTela->ComplementoTarefa(), "TfrConsultaICMSEstado");
  EXPECT_EQ(wTela->GetTelaEmissaoGuia(), "");

  auto Guia = [&](const char* prUF, int prEmp, int prRef) {
    wTela->UF = prUF;
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText(wTela->GetSQLEmissaoGuiaImposto(prEmp, prRef), eaOpen);
    std::vector<std::string> wLinhas;
    for (w->First(); !w->Eof(); w->Next())
      wLinhas.push_back(std::to_string(w->CampoInteiro("BDCODEMP")) + "/" +
                        std::to_string(w->CampoInteiro("BDREFERENCIA")) + "/" +
                        std::to_string(w->CampoInteiro("BDCODIMP")) + "/" + w->CampoTexto("BDDESCIMP") + "/" +
                        std::to_string(w->CampoInteiro("BDCODUF")));
    return wLinhas;
  };
  using L = std::vector<std::string>;
  EXPECT_EQ(Guia("SC", 13, 202304), (L{"13/202304/10/ICMS normal/24"}));
  EXPECT_EQ(Guia("SC", 13, 202212), (L{"13/202212/10/ICMS normal/24"}));
  EXPECT_EQ(Guia("SC", 13, 202306), (L{"13/202306/11/ICMS substituição/24"}));
  // A configuration without a tax issues no guide; another company has no parameters.
  EXPECT_EQ(Guia("SC", 13, 202405), L{});
  EXPECT_EQ(Guia("SC", 12, 202304), L{});
  EXPECT_EQ(Guia("sp", 12, 202304), (L{"12/202304/10/ICMS normal/26"}));
  // A state outside the list of assessment states is refused before any SQL.
  wTela->UF = "XX";
  EXPECT_THROW(wTela->GetSQLEmissaoGuiaImposto(13, 202304), Exception);
  wTela->UF = "SC'; --";
  EXPECT_THROW(wTela->GetSQLEmissaoGuiaImposto(13, 202304), Exception);

  // The export button and the print preview.
  int wExportacoes = 0;
  wTela->spExportacao->OnClick = [&](TComponent*) { ++wExportacoes; };
  wTela->ChamaExportacao();
  EXPECT_EQ(wExportacoes, 1);
  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrRelatorio_Padrao_Apuracao_GIA", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  wTela->spPreviaImpressaoClick();
  TPackagesUtil::RemoveTela("TfrRelatorio_Padrao_Apuracao_GIA");
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos.front().FComponente, wTela);
  wTela->Show();
  wTela->Close();
  EXPECT_TRUE(wDono.Enabled());
}

}  // namespace uApuracao_ICMS_PadraoTest
}  // namespace escrita
