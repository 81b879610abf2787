// The module's code-search edit on a copy of the template database: the lookup of a kind (panel,
// message of a code not registered, codes accepted without registry), kinds without lookup, the
// registration and consultation commands; and the small controls the managers read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/uUtil_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "support/BancoTeste.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uMaskEdit_YK.h"

namespace escrita {
namespace uEdit_Codigo_Search_YKTest {

// A kind described by the test: the states of the host (TUF), the name shown, the abbreviation in the
// additional panel.
struct TipoEstadosTeste_SearchYK {
  TipoEstadosTeste_SearchYK() {
    if (const auto* a = TEdit_Codigo_Search_YK::PesquisaDoTipo(tcUFGiaImplementada)) FAnterior = *a;
    TPesquisaCodigoYK w;
    w.Consulta = [](const TEdit_Codigo_Search_YK&, int prCodigo) {
      TTextoSQL s("SELECT * FROM TUF WHERE BDCODUF = ");
      s << prCodigo;
      return s;
    };
    w.CampoDescricao = "BDNOMEUF";
    w.CampoDescricaoAdicional = "BDSIGLAUF";
    w.Mensagem = "Estado não cadastrado! F4 para cadastrar.";
    TEdit_Codigo_Search_YK::RegistraPesquisa(tcUFGiaImplementada, w);
  }
  ~TipoEstadosTeste_SearchYK() { TEdit_Codigo_Search_YK::RegistraPesquisa(tcUFGiaImplementada, FAnterior); }
  TPesquisaCodigoYK FAnterior;
};

TEST(EditCodigoSearchYK, PesquisaMostraDescricaoOuAvisaComAMensagemDoCadastro) {
  teste::TBancoTeste wBanco;
  TipoEstadosTeste_SearchYK wTipo;
  TEdit_Codigo_Search_YK wEdit(nullptr);
  TPanel wPanel(nullptr), wAdicional(nullptr);
  wEdit.SetPanel(&wPanel);
  wEdit.SetPanelAdicional(&wAdicional);
  wEdit.SetTipoCodigoYK(tcUFGiaImplementada);
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);

  wEdit.SetText("26");
  wEdit.Search();
  EXPECT_EQ(wPanel.Caption(), "São Paulo");
  EXPECT_EQ(wAdicional.Caption(), "SP");
  EXPECT_FALSE(wEdit.GetInconsistente());
  ASSERT_NE(wEdit.GetDaoFactory(), nullptr);
  EXPECT_EQ(wEdit.GetDaoFactory()->FieldByName("BDCODUF").AsInteger(), 26);
  EXPECT_TRUE(wResp.Dialogos().empty());

  // An unknown code empties the panels and raises the registry's message.
  wEdit.SetText("99");
  EXPECT_FALSE(wEdit.GetInconsistente());
  wEdit.Search();
  EXPECT_EQ(wPanel.Caption(), "");
  EXPECT_TRUE(wEdit.GetInconsistente());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Estado não cadastrado! F4 para cadastrar.");
  // A new text clears the mark.
  wEdit.SetText("5");
  EXPECT_FALSE(wEdit.GetInconsistente());

  // Accepting codes not registered: no message, no mark.
  wEdit.SetAceitaNaoCadastrado(true);
  wEdit.SetText("98");
  wEdit.Search();
  EXPECT_FALSE(wEdit.GetInconsistente());
  EXPECT_EQ(wResp.Dialogos().size(), 1u);

  // An empty edit looks nothing up; a text that is not a code finds nothing, without reaching SQL.
  wEdit.SetAceitaNaoCadastrado(false);
  for (const char* t : {"", "  "}) {
    wEdit.SetText(t);
    wEdit.Search();
    EXPECT_FALSE(wEdit.GetInconsistente()) << t;
  }
  EXPECT_EQ(wResp.Dialogos().size(), 1u);
  wEdit.SetText("1;drop");
  wEdit.Search();
  EXPECT_TRUE(wEdit.GetInconsistente());
  EXPECT_EQ(wResp.Dialogos().size(), 2u);
  EXPECT_TRUE(wEdit.GetDaoFactory()->IsEmpty());

  // Leaving the edit looks up, unless it was left with Escape.
  TForm wForm(nullptr);
  wForm.Show();
  auto* wSaida = new TEdit_Codigo_Search_YK(&wForm);
  wSaida->SetParent(&wForm);
  wSaida->SetTipoCodigoYK(tcUFGiaImplementada);
  auto* wOutro = new TEdit(&wForm);
  wOutro->SetParent(&wForm);
  for (uint16_t wTecla : {VK_ESCAPE, VK_TAB}) {
    wSaida->SetFocus();
    wSaida->SetText("97");
    wSaida->DoKeyDown(wTecla, TShiftState());
    wOutro->SetFocus();
    EXPECT_EQ(wSaida->GetInconsistente(), wTecla != VK_ESCAPE) << wTecla;
  }
}

// The ISS registries' kinds: a shared registry found by its code; a per-company one by the code in
// the company of the edit's first master control.
TEST(EditCodigoSearchYK, CadastrosDoISS) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TCADBASELEGAL (BDORDEM, BDCODIGO, BDCIDADE, BDTIPO, BDDESCRICAO) "
            "values (10, 1, 2408, 'LC', 'Imunidade')");
  c.ExecSQL("insert into OKA_EMP_TCADFUNCIONARIO_ISSUNI (BDCODEMP, BDCHAVE, BDNOME) values (1, 6, 'Ana Souza')");
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TPanel wPanel(nullptr);

  TEdit_Codigo_Search_YK wBase(nullptr);
  wBase.SetPanel(&wPanel);
  wBase.SetTipoCodigoYK(tcBaseLegal);
  wBase.SetText("10");
  wBase.Search();
  EXPECT_EQ(wPanel.Caption(), "Imunidade");
  EXPECT_FALSE(wBase.GetInconsistente());

  TEdit_Codigo_Search_YK wFunc(nullptr);
  TEdit wEmpresa(nullptr);
  wFunc.SetPanel(&wPanel);
  wFunc.SetTipoCodigoYK(tcFuncionariosUni);
  wFunc.AddMasterControl(&wEmpresa);
  wEmpresa.SetText("1");
  wFunc.SetText("6");
  wFunc.Search();
  EXPECT_EQ(wPanel.Caption(), "Ana Souza");
  EXPECT_FALSE(wFunc.GetInconsistente());
  wEmpresa.SetText("2");
  wFunc.SetText("6");
  wFunc.Search();
  EXPECT_TRUE(wFunc.GetInconsistente());
  ASSERT_EQ(wResp.Dialogos().size(), 1u);
  EXPECT_EQ(wResp.Dialogos()[0].FMensagem, "Funcionário da Sociedade Uniprofissional não cadastrado! F4 para cadastrar.");
}

TEST(EditCodigoSearchYK, TipoSemPesquisaEComandosDasTelas) {
  TEdit_Codigo_Search_YK wEdit(nullptr);
  TEdit wMestre(nullptr);
  wEdit.AddMasterControl(&wMestre);
  // No kind: nothing looked up, no command; setting no kind drops the masters, another keeps them.
  wEdit.SetText("3");
  wEdit.Search();
  EXPECT_FALSE(wEdit.GetInconsistente());
  // A kind without registration screen: the warning that its table is standard.
  TRespondedorRoteiro wAvisos;
  TInstalaRespondedor wInstala(wAvisos);
  EXPECT_FALSE(wEdit.ChamaCadastro());
  ASSERT_EQ(wAvisos.Dialogos().size(), 1u);
  EXPECT_EQ(wAvisos.Dialogos()[0].FMensagem, "Tabela padrão. Não é permitido cadastrar, apenas consultar!");
  wEdit.SetTipoCodigoYK(tcEstimativaFixa);
  EXPECT_EQ(wEdit.MasterControlCount(), 1);
  wEdit.SetTipoCodigoYK(tcNenhum_Codigo);
  EXPECT_EQ(wEdit.MasterControlCount(), 0);

  std::vector<std::string> wAbertas;
  const std::vector<std::string> wTelas = {"TfrCadEstimativaFixa", "TfrConsultaEstimativaFixa",
                                           "TfrLancamentoOutrasReceitas", "TfrConsultaLancamentoOutrasReceitas"};
  for (const auto& t : wTelas)
    TPackagesUtil::RegistraTela(t, [&wAbertas, &wEdit](const TPedidoTela& p) {
      wAbertas.push_back(p.FNomeClasse);
      EXPECT_EQ(p.FSender, &wEdit);
    });
  wEdit.SetTipoCodigoYK(tcEstimativaFixa);
  EXPECT_TRUE(wEdit.ChamaCadastro());
  EXPECT_TRUE(wEdit.ChamaConsulta());
  wEdit.SetTipoCodigoYK(tcLancamentoOutrasReceitas);
  uint16_t wF4 = 115, wF9 = 120;
  wEdit.KeyDown(wF4, TShiftState());
  wEdit.KeyDown(wF9, TShiftState());
  EXPECT_EQ(wAbertas, wTelas);
  for (const auto& t : wTelas) TPackagesUtil::RemoveTela(t);
}

TEST(EditCodigoSearchYK, CombosEMascaraQueOsGerentesLeem) {
  TComboBox_Loockup_Padrao_YK wCombo(nullptr);
  wCombo.AddItemChave("Sessenta e dois", Variant(62));
  EXPECT_TRUE(wCombo.GetKeyValue().IsNull());
  wCombo.SetKeyValue(Variant(62));
  EXPECT_EQ(wCombo.GetKeyValue().AsInteger(), 62);

  // Fixed lists: an enumeration's captions (item index = value), literal lists, no list, none.
  TComboBox_YK wLista(nullptr);
  wLista.SetTipoComboBox(tbFinalidadeD500);
  EXPECT_EQ(wLista.TipoComboBox(), tbFinalidadeD500);
  ASSERT_EQ(wLista.Items()->Count(), 3);
  EXPECT_EQ(wLista.Items()->Strings(2), TPreencheCombosYK::GetFinalidadeD500(2));
  wLista.SetTipoComboBox(tbCIFFOB);
  ASSERT_EQ(wLista.Items()->Count(), 2);
  EXPECT_EQ(wLista.Items()->Strings(0), "1 - CIF");
  wLista.SetTipoComboBox(tbOrigemProcesso);
  EXPECT_EQ(wLista.Items()->Count(), 2);
  wLista.SetText("2 - FOB");
  wLista.SetTipoComboBox(tb_Nenhum_Combo_YK);
  EXPECT_EQ(wLista.Items()->Count(), 0);
  EXPECT_EQ(wLista.Text(), "");

  TMaskEdit_YK wChave(nullptr);
  wChave.SetTipoMascara(tmChaveNF3e);
  wChave.SetText("35240312345678000195660010000001231000001230");
  EXPECT_EQ(wChave.GetTextSemMask(), "35240312345678000195660010000001231000001230");
  EXPECT_NE(wChave.Text(), wChave.GetTextSemMask());
  TMaskEdit_YK wVazia(nullptr);
  wVazia.SetTipoMascara(tmChaveNFe);
  EXPECT_EQ(wVazia.GetTextSemMask(), "");
}

}  // namespace uEdit_Codigo_Search_YKTest
}  // namespace escrita
