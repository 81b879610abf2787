// Assessment screens by company and references, the filter of the tax-assessment consultation and
// the configuration header with its plan copy.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/frames/uApuracao_Empresa_Padrao_YK.h"

namespace escrita {
namespace uApuracao_Empresa_Padrao_YKTest {

constexpr const char* cMsgOutroEstado =
    "Cidade da empresa não é de SC, portanto não poderá realizar este tipo de apuração!";

class TelasApuracao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};

  void SetUp() override {
    // A Paraná company by its city, a Santa Catarina one by its own state, one without parameters.
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4106902, 'Curitiba', 18)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODCONFIRLP, BDCODCONFDIMESC) "
         "values (12, 'PR', 4106902, 3, 0)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODCONFDIMESC) values (13, 'SC', 24, 2)");
  }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int Mensagens(const std::string& prTexto) const {
    int n = 0;
    for (const auto& d : FRespostas.Dialogos()) n += d.FMensagem == prTexto;
    return n;
  }
};

TEST_F(TelasApuracao, AShortFinalReferenceIsCompletedAndAFullOneKept) {
  std::unique_ptr<TfrApuracao_Empresa_RefIniFim_YK> wTela(CreateForm<TfrApuracao_Empresa_RefIniFim_YK>(nullptr));
  ASSERT_NE(wTela->GetDAO(), nullptr);
  EXPECT_TRUE(wTela->GetDAO()->Active());
  bool wInconsistente = false;
  wTela->edRefFim->SetText("03/24");
  wTela->edRefFimValidar(wTela->edRefFim, wInconsistente);
  EXPECT_EQ(wTela->edRefFim->GetData_AnoMesBD(), 202403);
  wTela->edRefFim->SetText("11/2023");
  wTela->edRefFimValidar(wTela->edRefFim, wInconsistente);
  EXPECT_EQ(wTela->edRefFim->GetData_AnoMesBD(), 202311);
  EXPECT_FALSE(wInconsistente);

  // A report sequence hands its references over.
  wTela->BeforeExportarSequencia({202301, 202306});
  EXPECT_EQ(wTela->edRefIni->GetData_AnoMesBD(), 202301);
  EXPECT_EQ(wTela->edRefFim->GetData_AnoMesBD(), 202306);
}

TEST_F(TelasApuracao, ACompanyParameterEnablesTheAssessmentOnlyWhenAboveZero) {
  std::unique_ptr<TfrApuracao_Empresa_RefIniFim_YK> wTela(CreateForm<TfrApuracao_Empresa_RefIniFim_YK>(nullptr));
  wTela->edRefIni->SetData_AnoMesBD(202403);
  // No company or no column: nothing to check.
  EXPECT_TRUE(wTela->ValidaEmpresaConf("BDCODCONFIRLP"));
  wTela->edCODEMP->SetValor(12);
  EXPECT_TRUE(wTela->ValidaEmpresaConf(""));

  struct TCaso {
    int Empresa;
    const char* Coluna;
    bool Esperado;
  };
  const TCaso wCasos[] = {{12, "BDCODCONFIRLP", true},   {12, "bdcodconfirlp", true}, {12, "BDCODCONFDIMESC", false},
                          {13, "BDCODCONFDIMESC", true}, {13, "BDCODCONFIRLP", false},  // null
                          {99, "BDCODCONFIRLP", false}};
  for (const auto& c : wCasos) {
    wTela->edCODEMP->SetValor(c.Empresa);
    EXPECT_EQ(wTela->ValidaEmpresaConf(c.Coluna), c.Esperado) << c.Empresa << " " << c.Coluna;
  }
  // Only the view's columns are read: a name that is not one, or not a name, is refused.
  wTela->edCODEMP->SetValor(12);
  for (const char* c : {"BDSENHA", "BDCODEMP = 0 or 1", "BDCODCONFIRLP FROM TEMPRESAS --"})
    EXPECT_THROW(wTela->ValidaEmpresaConf(c), Exception) << c;
}

TEST_F(TelasApuracao, TheFilterRefusesACompanyOfAnotherStateThanTheConsultations) {
  std::unique_ptr<TfrFiltro_Consulta_Apuracao_Impostos_Padrao> wFiltro(
      CreateForm<TfrFiltro_Consulta_Apuracao_Impostos_Padrao>(nullptr));
  EXPECT_EQ(wFiltro->Caption(), "Filtro da consulta de apuração de impostos");
  EXPECT_EQ(wFiltro->spOK->Imagem(), "SPCONSULTA");
  EXPECT_FALSE(wFiltro->spConsultaProcesso->Visible());
  wFiltro->Show();
  EXPECT_EQ(wFiltro->Height(), 225);
  EXPECT_EQ(wFiltro->Width(), 575);
  TStringList wEstados;
  wEstados.Add("SC");
  wFiltro->SetListaObj({TObjetoTela(static_cast<TObject*>(&wEstados))});
  EXPECT_EQ(wFiltro->UFApuracao(), "SC");

  // The user leaves the company edit for the initial reference.
  auto Sai = [&](int prEmpresa) {
    wFiltro->edCODEMP->SetFocus();
    wFiltro->edCODEMP->SetValor(prEmpresa);
    wFiltro->edRefIni->SetFocus();
  };
  Sai(12);
  EXPECT_EQ(Mensagens(cMsgOutroEstado), 1);
  EXPECT_FALSE(wFiltro->spOK->Enabled());
  EXPECT_TRUE(wFiltro->edCODEMP->Focused());
  Sai(13);
  EXPECT_EQ(Mensagens(cMsgOutroEstado), 1);
  EXPECT_TRUE(wFiltro->spOK->Enabled());
  EXPECT_TRUE(wFiltro->edRefIni->Focused());

  // Opened without a state list: no check.
  wFiltro->SetListaObj({TObjetoTela(static_cast<TObject*>(nullptr))});
  EXPECT_EQ(wFiltro->UFApuracao(), "");
  Sai(12);
  EXPECT_EQ(Mensagens(cMsgOutroEstado), 1);
  EXPECT_TRUE(wFiltro->spOK->Enabled());
}

TEST_F(TelasApuracao, TheFilterHandsCompanyReferencesAndPeriodKindBack) {
  std::unique_ptr<TfrFiltro_Consulta_Apuracao_Impostos_Padrao> wFiltro(
      CreateForm<TfrFiltro_Consulta_Apuracao_Impostos_Padrao>(nullptr));
  TStringList wPeriodos;
  wFiltro->SetListaPerApu(&wPeriodos);
  wFiltro->SetPerApu(10);
  // The hidden period combo on its first item: monthly; on another: quarterly.
  wFiltro->cbPerApu->SetItemIndex(0);
  FRespostas.AddResposta(mrYes);
  wFiltro->spOK->Click();
  const auto& r = wFiltro->GetListaResultado();
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[0].FComponente, wFiltro->edCODEMP);
  EXPECT_EQ(r[1].FComponente, wFiltro->edRefIni);
  EXPECT_EQ(r[2].FComponente, wFiltro->edRefFim);
  EXPECT_TRUE(r[3].FEhInteiro);
  EXPECT_EQ(r[3].FInteiro, 6);
  EXPECT_EQ(r[4].FObjeto, &wPeriodos);
  for (size_t i = 5; i < 8; ++i) EXPECT_TRUE(r[i].FComponente == nullptr && r[i].FObjeto == nullptr);
  EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, "Deseja realizar o filtro?");
  wFiltro->cbPerApu->SetItemIndex(1);
  wFiltro->FimProcesso();
  EXPECT_EQ(wFiltro->GetListaResultado()[3].FInteiro, 7);
  // Shown, the presumed-profit period combo leaves the period kind set by the screen.
  wFiltro->cbPerApu->SetVisible(true);
  wFiltro->SetPerApu(10);
  wFiltro->FimProcesso();
  EXPECT_EQ(wFiltro->GetListaResultado()[3].FInteiro, 10);
  wFiltro->cbPerApu->SetTipoComboBox(tbTipoTotalIPI);
  wFiltro->cbPerApu->SetVisible(false);
  wFiltro->FimProcesso();
  EXPECT_EQ(wFiltro->GetListaResultado()[3].FInteiro, 10);
  // Answering no runs nothing.
  FRespostas.AddResposta(mrNo);
  wFiltro->cbPerApu->SetTipoComboBox(tbTipoPerApuracaoIRLP);
  wFiltro->spOK->Click();
  EXPECT_EQ(wFiltro->GetListaResultado()[3].FInteiro, 10);
}

TEST(ConfiguracaoPadrao, TheFormulasOfAnotherPlanAreCopiedIntoThePlan) {
  TfrCadConfiguracaoPadrao wTela(nullptr);
  auto* wCopia = new TCriaPlanosCopia(nullptr);
  wTela.SetCopiaPlano(wCopia);
  EXPECT_EQ(wTela.spCODCOPIA->Hint(), "Consultar");

  wTela.edCODCONF->SetValor(5);
  wTela.edCODCOPIA->SetValor(5);
  wTela.pCopiaPlanos();
  EXPECT_TRUE(wCopia->Copias().empty());
  // A new plan (no code yet) takes the formulas under code 0.
  wTela.edCODCONF->Clear();
  wTela.pCopiaPlanos();
  ASSERT_EQ(wCopia->Copias().size(), 1u);
  EXPECT_EQ(wCopia->Copias()[0], (TCriaPlanosCopia::TCopia{0, 5}));
  wTela.edCODCONF->SetValor(8);
  wTela.pCopiaPlanos();
  EXPECT_EQ(wCopia->Copias().back(), (TCriaPlanosCopia::TCopia{8, 5}));
  // A disabled or empty field copies nothing.
  wTela.pSetCopiaCampo(false);
  EXPECT_FALSE(wTela.pnCODCOPIA->Enabled());
  EXPECT_FALSE(wTela.lbCODCOPIA->Enabled());
  wTela.pCopiaPlanos();
  wTela.pSetCopiaCampo(true);
  wTela.edCODCONFEnter();
  EXPECT_EQ(wTela.edCODCOPIA->Text(), "");
  wTela.pCopiaPlanos();
  EXPECT_EQ(wCopia->Copias().size(), 2u);

  // Closing frees the copier.
  wTela.Show();
  wTela.Close();
  EXPECT_EQ(wTela.GetCopiaPlano(), nullptr);
}

TEST(TelasApuracaoRegistro, TheAssessmentScreensAreCreatedByClassName) {
  for (const char* n : {"TfrApuracao_Empresa_Padrao_YK", "TfrFiltro_Consulta_Apuracao_Impostos_Padrao"}) {
    std::unique_ptr<TComponent> w(TClassRegistry::CreateByName(n, nullptr));
    ASSERT_NE(w, nullptr) << n;
    EXPECT_EQ(w->ClassName(), n);
  }
  EXPECT_TRUE(TClassRegistry::IsRegistered("TfrApuracao_Empresa_RefIniFim_YK"));
}

}  // namespace uApuracao_Empresa_Padrao_YKTest
}  // namespace escrita
