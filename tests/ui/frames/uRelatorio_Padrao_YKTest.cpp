// Report screens: the report's name and the export file named after company and period, the
// company-and-period check before printing, and the entry opened from a report line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ConsultaGrupoDAO.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "ui/frames/uRelatorio_Padrao_YK.h"

namespace escrita {
namespace uRelatorio_Padrao_YKTest {

// The members are built in declaration order, so the responder is installed before the form exists
// and dialogs raised during its creation are already recorded. Destruction runs in reverse,
// releasing the form first.
class TelasRelatorio : public ::testing::Test {
protected:
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  std::unique_ptr<TfrRelatorio_Empresa_Padrao_DataIniFim_YK> FTela{
      CreateForm<TfrRelatorio_Empresa_Padrao_DataIniFim_YK>(nullptr)};

  void Periodo(const std::string& prIni, const std::string& prFim) {
    FTela->edDataIni->SetText(prIni);
    FTela->edDataFim->SetText(prFim);
  }
  // Gives an empty string while no dialog has been recorded, because calling back() on an empty
  // container is undefined.
  std::string UltimaMensagem() const {
    return FRespostas.Dialogos().empty() ? std::string() : FRespostas.Dialogos().back().FMensagem;
  }
};

TEST_F(TelasRelatorio, TheExportFileIsNamedAfterCompanyReportAndPeriod) {
  EXPECT_EQ(FTela->BibliotecaRelatorio(), "ykReport.dll");
  // The literal holds one slash and one backslash; both must come out as underscores in the report
  // name, while the spaces and the accent stay.
  FTela->SetCaption("Livro de Entradas/Saídas\\Modelo");
  EXPECT_EQ(FTela->GetNomeRelatorio(), "Livro de Entradas_Saídas_Modelo");

  FTela->edCODEMP->SetValor(42);
  FTela->edCODEMP->SetSelecionados({42});
  Periodo("01/01/2024", "31/01/2024");
  FTela->spPreviaImpressao->Click();
  // A fatal assertion, since the next lines index the first preview.
  ASSERT_EQ(FTela->Previas().size(), 1u);
  // Code 42 is padded to six digits after the E, and 01/01/2024 loses its slashes to become
  // 01012024.
  EXPECT_EQ(FTela->Previas()[0].NomeArquivo, "E000042_Livro de Entradas_Saídas_Modelo_01012024_31012024");
  EXPECT_TRUE(FTela->Previas()[0].DivideArquivo);
  EXPECT_EQ(FTela->GetQuebraSufixo(), "_Livro de Entradas_Saídas_Modelo_01012024_31012024");

  // A hidden or disabled date edit contributes no date part (and is not checked).
  FTela->edDataIni->SetVisible(false);
  EXPECT_EQ(FTela->GetQuebraSufixo(), "_Livro de Entradas_Saídas_Modelo_31012024");
  // Both edits must be restored, because the preview name expected further down carries both dates
  // again.
  FTela->edDataIni->SetVisible(true);
  FTela->edDataFim->SetEnabled(false);
  EXPECT_EQ(FTela->getData(FTela->edDataFim), "");
  FTela->edDataFim->SetEnabled(true);
  // Several companies without one in the edit.
  FTela->edCODEMP->Clear();
  // With the edit empty and two companies selected, EMPRESAS takes the place of the padded code.
  // The earlier preview stays in the list, so the new one is read from the back.
  FTela->edCODEMP->SetSelecionados({42, 43});
  FTela->spPreviaImpressao->Click();
  EXPECT_EQ(FTela->Previas().back().NomeArquivo, "EMPRESAS_Livro de Entradas_Saídas_Modelo_01012024_31012024");

  // A reference edit names the month.
  FTela->edDataIni->SetReferencia(true);
  // The number is year times 100 plus month: 202402 is February 2024, which getData returns month
  // first, with a leading underscore.
  FTela->edDataIni->SetData_AnoMesBD(202402);
  EXPECT_EQ(FTela->getData(FTela->edDataIni), "_022024");
}

TEST_F(TelasRelatorio, NothingIsPrintedBeforeCompanyAndDatesPassTheCheck) {
  FTela->SetCaption("Registro");
  struct TCaso {
    std::vector<int> Empresas;
    const char* Ini;
    const char* Fim;
    const char* Mensagem;
  };
  // Each row breaks a single condition and keeps the rest valid, so the message identifies the
  // check that stopped the preview. The last row has both dates filled in but reversed.
  const TCaso wCasos[] = {
      {{}, "01/01/2024", "31/01/2024", "Deve ser selecionada no minimo uma empresa!"},
      {{7}, "", "31/01/2024", "A data inicial e final devem ser informadas!"},
      {{7}, "31/01/2024", "01/01/2024", "Data final menor que a data inicial!"},
  };
  for (const auto& c : wCasos) {
    FTela->edCODEMP->SetSelecionados(c.Empresas);
    Periodo(c.Ini, c.Fim);
    FTela->spPreviaImpressao->Click();
    // The three messages differ, so one left over from the previous row cannot satisfy this
    // comparison.
    EXPECT_EQ(UltimaMensagem(), c.Mensagem);
  }
  EXPECT_TRUE(FTela->Previas().empty());
  EXPECT_EQ(FTela->NomeArquivoExportacao(), "");
}

TEST_F(TelasRelatorio, EnteringTheCompanyResetsTheToolButtons) {
  FTela->Show();
  // Both buttons start disabled so that the change caused by focusing the company edit can be
  // seen.
  FTela->spPreviaImpressao->SetEnabled(false);
  FTela->spConfiguracoes->SetEnabled(false);
  FTela->edCODEMP->SetFocus();
  EXPECT_TRUE(FTela->spPreviaImpressao->Enabled());
  EXPECT_TRUE(FTela->spConfiguracoes->Enabled());
}

TEST(TelasRelatorioLinha, AReportLineOpensItsEntryScreen) {
  teste::TBancoTeste wBanco;
  std::vector<std::string> wTelas;
  std::vector<int> wLinhas;
  // The handler takes the place of the entry screen and notes the class requested plus the row
  // count of each query object handed over; the cast skips other components. It captures the
  // vectors by reference, so it is removed before they go out of scope.
  TPackagesUtil::RegistraTela("TfrLancamentoSaida", [&](const TPedidoTela& p) {
    wTelas.push_back(p.FNomeClasse);
    for (const auto& o : p.FObjetos)
      if (auto* d = dynamic_cast<TConsultaGrupoDAO*>(o.FComponente)) wLinhas.push_back(d->RecordCount());
  });
  TfrRELATORIO_MULTI_EMPRESA_PADRAO_YK wTela(nullptr);
  wTela.RelatorioClick({{"BDTABLE", "OKA_EMP_TMOVSAI"}, {"BDCODEMP", "42"}, {"BDCHAVE", "1"}});
  TPackagesUtil::RemoveTela("TfrLancamentoSaida");
  EXPECT_EQ(wTelas, (std::vector<std::string>{"TfrLancamentoSaida"}));
  // One element equal to zero means a single query arrived with no rows; an empty vector would
  // mean that none arrived.
  EXPECT_EQ(wLinhas, (std::vector<int>{0}));
  // A line whose table has no entry screen opens nothing and says why.
  EXPECT_THROW(wTela.RelatorioClick({{"BDTABLE", "TEMPRESAS"}}), Exception);
}

}  // namespace uRelatorio_Padrao_YKTest
}  // namespace escrita
