// Export screens of the module by company and dates, the municipal ISS export screen with its check of
// the company's city and the NFS-e import screen with its checks of the company.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "export/iss/uExportacaoISSPadraoMGR.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "import/nfse/uImportacao_Empresa_NFSe_MGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Serie.h"
#include "ui/frames/uIntegracao_Empresa_DataIniFim_YK.h"

namespace escrita {
namespace uIntegracao_Empresa_DataIniFim_YKTest {

namespace fs = std::filesystem;

constexpr const char* cMsgOutroISS = "A empresa dessa cidade não pertence a esse ISS!";
constexpr const char* cMsgCidadeNFSe = " Cidade da empresa não cadastrada para esta importação de ISS ";
constexpr const char* cMsgSemServicos = "Esta empresa não movimenta serviços!";
constexpr const char* cMsgSemEmpresa = "Empresa não selecionada! \r\rFavor selecionar!";

// An exporter that writes the company and period it was handed into the folder of the file edit
// and leaves the zip of that file as what it produced.
class TExportadorPeriodo : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportadorPeriodo, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  void Execute() override {
    const std::string wArquivo = GetArquivo()->Text();
    std::ofstream(wArquivo) << GetCodEmp()->GetCodigo() << "|" << GetDataIni()->GetAnoMesDia() << "|"
                            << GetDataFim()->GetAnoMesDia();
    FileName = CompactaArquivo(wArquivo, true);
  }
};

class TfrExportacaoPeriodo : public TfrIntegracao_Empresa_DataIniFim_YK {
  KVT_CLASS(TfrExportacaoPeriodo, TfrIntegracao_Empresa_DataIniFim_YK)
  using TfrIntegracao_Empresa_DataIniFim_YK::TfrIntegracao_Empresa_DataIniFim_YK;

protected:
  TIntegracao_Empresa_Padrao_KVT_MGR* CriaExportacao(TComponent* prOwner) override {
    return TExportadorPeriodo::CriaDAO<TExportadorPeriodo>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable,
                                                           "");
  }
};

// An NFS-e import that records the runs it was asked for instead of reading files.
class TImportacaoNFSeRegistrada : public TImportacao_Empresa_NFSe_MGR {
  KVT_CLASS(TImportacaoNFSeRegistrada, TImportacao_Empresa_NFSe_MGR)

public:
  using TImportacao_Empresa_NFSe_MGR::TImportacao_Empresa_NFSe_MGR;
  void Execute() override { FExecucoes.push_back(GetCodEmp()); }
  std::vector<int> FExecucoes;
};

class TfrImportacaoNFSeTeste : public TfrImportacao_Empresa_NFSe_YK {
  KVT_CLASS(TfrImportacaoNFSeTeste, TfrImportacao_Empresa_NFSe_YK)
  using TfrImportacao_Empresa_NFSe_YK::TfrImportacao_Empresa_NFSe_YK;

  TImportacaoNFSeRegistrada* Registro() const { return dynamic_cast<TImportacaoNFSeRegistrada*>(GetImportacao()); }

protected:
  TImportacao_Empresa_DataIniFim_MGR* CriaImportacao(TComponent* prOwner) override {
    auto* w = TImportacaoNFSeRegistrada::CriaDAO<TImportacaoNFSeRegistrada>(prOwner);
    w->SetTipoISS(tvcBHISS);
    return w;
  }
};

// The same screen on an import that recognises the layout of each file (code 0).
class TfrImportacaoNFSeReconhecimento : public TfrImportacao_Empresa_NFSe_YK {
  KVT_CLASS(TfrImportacaoNFSeReconhecimento, TfrImportacao_Empresa_NFSe_YK)
  using TfrImportacao_Empresa_NFSe_YK::TfrImportacao_Empresa_NFSe_YK;

protected:
  TImportacao_Empresa_DataIniFim_MGR* CriaImportacao(TComponent* prOwner) override {
    auto* w = TImportacaoNFSeRegistrada::CriaDAO<TImportacaoNFSeRegistrada>(prOwner);
    w->SetTipoISS(0);
    return w;
  }
};

class TelasIntegracao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  fs::path FPasta;

  void SetUp() override {
    char wModelo[] = "/tmp/telasint.XXXXXX";
    FPasta = mkdtemp(wModelo);
    // Three cities: one whose notes and declarations go to the same system, one that exports to a
    // system it does not import from, and one that changed systems in 2024.
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3106200, 'Belo Horizonte', 11)");
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4205407, 'Florianópolis', 24)");
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4106902, 'Curitiba', 18)");
    Vinculo(3106200, 202001, tvcBHISS, tvcBHISS);
    Vinculo(4205407, 202001, tvcNenhum, tvcDEISS);
    Vinculo(4106902, 202001, tvcDEISS, tvcDEISS);
    Vinculo(4106902, 202401, tvcBHISS, tvcBHISS);
    Empresa(10, 3106200, "TRUE");
    Empresa(20, 4205407, "TRUE");
    Empresa(30, 4106902, "TRUE");
    Empresa(40, 3106200, "FALSE");
    Empresa(50, 3106200, nullptr);
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void Vinculo(int prCidade, int prRef, int prImportacao, int prExportacao) {
    Exec("insert into OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) values (" +
         std::to_string(prCidade) + ", " + std::to_string(prRef) + ", " + std::to_string(prImportacao) + ", " +
         std::to_string(prExportacao) + ")");
  }
  void Empresa(int prCodigo, int prCidade, const char* prMovSer) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDMOVSER) values (" + std::to_string(prCodigo) +
         ", 'Empresa " + std::to_string(prCodigo) + "', " + std::to_string(prCidade) + ", " +
         (prMovSer ? "'" + std::string(prMovSer) + "'" : std::string("null")) + ")");
  }
  // Types the company and leaves its edit for the next control, as the user does.
  static void DigitaEmpresa(TEdit_Codigo_Search_KVT* prEdit, TWinControl* prProximo, int prEmpresa,
                            bool prEsc = false) {
    prEdit->SetFocus();
    prEdit->SetText(std::to_string(prEmpresa));
    uint16_t wTecla = prEsc ? VK_ESCAPE : VK_TAB;
    prEdit->DoKeyDown(wTecla, {});
    prProximo->SetFocus();
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const auto& d : FRespostas.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }
};

TEST_F(TelasIntegracao, TheExportScreenHandsItsControlsAndAValidatorGetsTheFileProduced) {
  std::unique_ptr<TfrExportacaoPeriodo> wTela(CreateForm<TfrExportacaoPeriodo>(nullptr));
  wTela->Show();
  auto* m = wTela->ExportacaoDataIniFim();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetCodEmp(), wTela->edCODEMP);
  EXPECT_EQ(m->GetArquivo(), wTela->edArquivo);
  EXPECT_EQ(m->GetDataIni(), wTela->edDataIni);
  EXPECT_EQ(m->GetDataFim(), wTela->edDataFim);
  EXPECT_TRUE(wTela->spConfiguracaoRelatorio->Visible());
  EXPECT_TRUE(wTela->ConfiguracaoDoModulo());
  EXPECT_EQ(wTela->lbDataIni->Caption(), "Data inicial:");
  EXPECT_EQ(wTela->edDataFim->EditMask(), "99/99/9999;1; ");

  // Twice, for two companies: each run replaces nothing of the other and returns its own zip.
  for (int wEmpresa : {10, 20}) {
    const std::string wArquivo = (FPasta / ("E" + std::to_string(wEmpresa) + ".txt")).string();
    const std::string wZip = wTela->ExportaToValidador(wEmpresa, "01/03/2024", "31/03/2024", wArquivo);
    EXPECT_EQ(wZip, (FPasta / ("E" + std::to_string(wEmpresa) + ".zip")).string());
    EXPECT_TRUE(fs::exists(wZip));
    EXPECT_FALSE(fs::exists(wArquivo));
    EXPECT_EQ(wTela->ActiveControl(), wTela->spConfirmar);
  }
  EXPECT_TRUE(fs::exists(FPasta / "E10.zip"));
}

TEST_F(TelasIntegracao, AfterTheWaitTheFocusedDateHasTheFocusWithoutItsExitHavingRun) {
  std::unique_ptr<TfrIntegracao_Empresa_DataIniFim_YK> wTela(CreateForm<TfrIntegracao_Empresa_DataIniFim_YK>(nullptr));
  wTela->Show();
  int wSaidas = 0;
  wTela->edDataFim->OnExit = [&](TComponent*) { ++wSaidas; };
  wTela->edDataFim->SetFocus();
  wTela->EsperaFecharTela();
  EXPECT_TRUE(wTela->edDataFim->Focused());
  EXPECT_EQ(wSaidas, 0);
  wTela->edArquivo->SetFocus();
  EXPECT_EQ(wSaidas, 1);
  // A disabled control is left where it is.
  wTela->edDataIni->SetFocus();
  wTela->edDataIni->SetEnabled(false);
  wTela->EsperaFecharTela();
  EXPECT_EQ(wTela->ActiveControl(), wTela->edDataIni);
}

TEST_F(TelasIntegracao, ASequenceFillsEachDateEditByItsKindAndTakesTheFindings) {
  std::unique_ptr<TfrIntegracao_Empresa_DataIniFim_YK> wTela(CreateForm<TfrIntegracao_Empresa_DataIniFim_YK>(nullptr));
  TInconsistencias_KVT wDaSequencia(nullptr);
  wTela->edDataIni->SetReferencia(true);
  TDadosSequencia_KVT wDados;
  wDados.ReferenciaInicial = 202401;
  wDados.ReferenciaFinal = 202403;
  wDados.DataInicial = EncodeDate(2024, 1, 1);
  wDados.DataFinal = EncodeDate(2024, 3, 31);
  wDados.Inconsistencias = &wDaSequencia;
  wTela->BeforeExportarSequencia(wDados);
  EXPECT_EQ(wTela->edDataIni->GetData_AnoMesBD(), 202401);
  EXPECT_EQ(wTela->edDataFim->GetAnoMesDia(), 20240331);
  EXPECT_EQ(wTela->GetInconsistencias(), &wDaSequencia);

  // Without a sequence list the screen keeps its own.
  wDados.Inconsistencias = nullptr;
  wTela->BeforeExportarSequencia(wDados);
  ASSERT_NE(wTela->GetInconsistencias(), nullptr);
  EXPECT_NE(wTela->GetInconsistencias(), &wDaSequencia);
}

TEST_F(TelasIntegracao, TheISSManagerKeepsTheEntryKindComboAndTheSystem) {
  std::unique_ptr<TfrIntegracao_Empresa_ISS_YK> wTela(CreateForm<TfrIntegracao_Empresa_ISS_YK>(nullptr));
  wTela->SetTipoVincISS(tvcDEISS);
  TExportacaoISSPadraoMGR* m = wTela->ExportacaoISS();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetTipoLanc(), wTela->cbTipoLanc);
  EXPECT_EQ(m->GetTipoVincISS(), tvcDEISS);
  EXPECT_EQ(m->GetDataFim(), wTela->edDataFim);
  EXPECT_EQ(wTela->lbTipoLanc->Caption(), "Tipo de lançamento:");
  ASSERT_EQ(wTela->cbTipoLanc->Items()->Count(), 3);
  EXPECT_EQ(wTela->cbTipoLanc->Items()->Strings(0), "Ambos (emitidos/recebidos)");
  EXPECT_EQ(wTela->cbTipoLanc->Items()->Strings(1), "Somente emitidos");
  EXPECT_EQ(wTela->cbTipoLanc->Items()->Strings(2), "Somente recebidos");

  struct TCaso {
    int Item;
    TTipoLancExp Esperado;
  };
  for (const TCaso& c : {TCaso{0, txAmbos}, TCaso{1, txEmitidos}, TCaso{2, txRecebidos}, TCaso{-1, txAmbos}}) {
    wTela->cbTipoLanc->SetItemIndex(c.Item);
    EXPECT_EQ(m->GetTipoLancExp(), c.Esperado) << c.Item;
  }

  // A new start forgets both; a combo freed before the manager is forgotten, not read.
  m->Inicializa();
  EXPECT_EQ(m->GetTipoLanc(), nullptr);
  EXPECT_EQ(m->GetTipoVincISS(), tvcNenhum);
  m->SetTipoLanc(wTela->cbTipoLanc);
  delete wTela->cbTipoLanc;
  wTela->cbTipoLanc = nullptr;
  EXPECT_EQ(m->GetTipoLanc(), nullptr);
  EXPECT_EQ(m->GetTipoLancExp(), txAmbos);
}

TEST_F(TelasIntegracao, TheISSScreenWarnsOnlyWhenTheCitysSystemIsAnotherForImportAndForExport) {
  std::unique_ptr<TfrIntegracao_Empresa_ISS_YK> wTela(CreateForm<TfrIntegracao_Empresa_ISS_YK>(nullptr));
  wTela->SetTipoVincISS(tvcDEISS);
  wTela->Show();
  struct TCaso {
    const char* Nome;
    int Empresa;
    const char* DataFim;
    bool Avisa;
  };
  const TCaso wCasos[] = {
      {"linked for export only", 20, "31/03/2024", false},
      {"linked to another system", 10, "31/03/2024", true},
      {"linked until the city changed systems", 30, "31/12/2023", false},
      {"after the city changed systems", 30, "31/01/2024", true},
      {"company not registered", 99, "31/03/2024", false},
  };
  for (const auto& c : wCasos) {
    const size_t wAntes = FRespostas.Dialogos().size();
    wTela->edDataFim->SetText(c.DataFim);
    DigitaEmpresa(wTela->edCODEMP, wTela->edDataIni, c.Empresa);
    const bool wAvisou = FRespostas.Dialogos().size() > wAntes;
    EXPECT_EQ(wAvisou, c.Avisa) << c.Nome;
    if (wAvisou) {
      EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, cMsgOutroISS) << c.Nome;
      EXPECT_EQ(FRespostas.Dialogos().back().FTipo, mtWarning) << c.Nome;
    }
    EXPECT_EQ(wTela->ActiveControl(), c.Avisa ? static_cast<TWinControl*>(wTela->edCODEMP) : wTela->edDataIni)
        << c.Nome;
  }
}

TEST_F(TelasIntegracao, TheNFSeScreenRefusesACompanyOfAnotherSystemAndOneWithoutServices) {
  std::unique_ptr<TfrImportacaoNFSeTeste> wTela(CreateForm<TfrImportacaoNFSeTeste>(nullptr));
  wTela->Show();
  auto* m = wTela->Registro();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetEspecie(), wTela->edEspecie);
  EXPECT_EQ(m->GetTipoLan(), wTela->cbTipLan);
  EXPECT_EQ(m->GetEditCodProdDefault(), wTela->edCODPROD);
  EXPECT_EQ(wTela->edCODPROD->EditMaster(), wTela->edCODEMP);
  EXPECT_EQ(wTela->cbTipLan->ItemIndex(), 0);

  struct TCaso {
    const char* Nome;
    int Empresa;
    bool Esc;
    const char* Mensagem;  // nullptr: accepted
  };
  const TCaso wCasos[] = {
      {"city of the import's system, moves services", 10, false, nullptr},
      // The city's check comes first and stops: the company also moves services, and the second
      // company of that city does not, yet only the city is told.
      {"city of another system", 20, false, cMsgCidadeNFSe},
      {"city linked to the system by a later binding", 30, false, nullptr},
      {"does not move services", 40, false, cMsgSemServicos},
      {"services never marked", 50, false, cMsgSemServicos},
      {"left with Escape", 40, true, nullptr},
      {"company not registered", 99, false, nullptr},
  };
  for (const auto& c : wCasos) {
    const size_t wAntes = FRespostas.Dialogos().size();
    DigitaEmpresa(wTela->edCODEMP, wTela->edEspecie, c.Empresa, c.Esc);
    ASSERT_EQ(FRespostas.Dialogos().size(), wAntes + (c.Mensagem ? 1 : 0)) << c.Nome;
    if (c.Mensagem) {
      EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, c.Mensagem) << c.Nome;
    }
    EXPECT_EQ(wTela->ActiveControl(), c.Mensagem ? static_cast<TWinControl*>(wTela->edCODEMP) : wTela->edEspecie)
        << c.Nome;
  }
}

// A run that recognises each file's layout refuses no company for its city: the company of a city
// linked to another system is accepted, one without services is still told.
TEST_F(TelasIntegracao, TheNFSeScreenOfRecognisedLayoutsAcceptsEveryCity) {
  std::unique_ptr<TfrImportacaoNFSeReconhecimento> wTela(CreateForm<TfrImportacaoNFSeReconhecimento>(nullptr));
  wTela->Show();
  for (auto [wEmpresa, wMensagem] : {std::pair<int, const char*>{20, nullptr}, {10, nullptr}, {40, cMsgSemServicos}}) {
    const size_t wAntes = FRespostas.Dialogos().size();
    DigitaEmpresa(wTela->edCODEMP, wTela->edEspecie, wEmpresa, false);
    ASSERT_EQ(FRespostas.Dialogos().size(), wAntes + (wMensagem ? 1 : 0)) << wEmpresa;
    if (wMensagem) { EXPECT_EQ(FRespostas.Dialogos().back().FMensagem, wMensagem) << wEmpresa; }
  }
}

TEST_F(TelasIntegracao, TheNFSeImportRunsOnlyForACompanyFound) {
  std::unique_ptr<TfrImportacaoNFSeTeste> wTela(CreateForm<TfrImportacaoNFSeTeste>(nullptr));
  wTela->Show();
  for (const char* wTexto : {"", "99"}) {
    wTela->edCODEMP->SetText(wTexto);
    wTela->spConfirmar->Click();
    EXPECT_EQ(Mensagens().back(), cMsgSemEmpresa) << wTexto;
    EXPECT_EQ(wTela->ActiveControl(), wTela->edCODEMP) << wTexto;
  }
  EXPECT_TRUE(wTela->Registro()->FExecucoes.empty());

  // Confirmed twice, for two companies: each run takes its own company.
  for (int wEmpresa : {10, 40}) {
    wTela->edCODEMP->SetText(std::to_string(wEmpresa));
    wTela->spConfirmar->Click();
  }
  EXPECT_EQ(wTela->Registro()->FExecucoes, (std::vector<int>{10, 40}));
  EXPECT_EQ(Mensagens().size(), 2u);
}

}  // namespace uIntegracao_Empresa_DataIniFim_YKTest
}  // namespace escrita
