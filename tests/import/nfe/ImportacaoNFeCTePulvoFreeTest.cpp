// The capture-service run of the host screen over the HTTPS client against a stub service: the
// steps each model runs and the process codes they send, the keys the service holds listed and
// handed back, the report of every company and step (quotes kept), the import step with an empty
// folder, a stopped service and a refused request told to the user and named by the closing
// message, no company selected and an answer without keys.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import/nfe/ServicoCapturaStub.h"
#include "import/nfe/uImportacaoNFeCTePulvoFreeDBMGR.h"
#include "platform/enlace/MetodosPulvoKVTHTTPS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;
using nlohmann::json;
namespace fs = std::filesystem;

namespace ImportacaoNFeCTePulvoFreeTest_ {

const std::string cK1 = "35240312345678000190550010000001231000001235";
const std::string cK2 = "35240312345678000190570010000004561000004568";

class ImportacaoNFeCTePulvoFree : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<teste::TServicoCapturaStub> FStub;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TEdit_Codigo_Search_KVT* FEmpresas = nullptr;
  TInconsistencias_KVT* FSegunda = nullptr;
  std::vector<std::string> FChaves;
  fs::path FPasta;

  void SetUp() override {
    ASSERT_TRUE(teste::TCertificadosCaptura::Unico().Ok);
    FStub = std::make_unique<teste::TServicoCapturaStub>();
    ::setenv("ESCRITA_PORTAIS_CA", teste::TCertificadosCaptura::Unico().Arq("ca.crt").c_str(), 1);
    ::setenv("ESCRITA_PULVO_ENDERECO", FStub->Endereco().c_str(), 1);
    ::setenv("ESCRITA_PULVO_USUARIO", "escritorio", 1);
    ::setenv("ESCRITA_PULVO_SENHA", "s3gr3d0", 1);
    FPasta = fs::temp_directory_path() / ("pulvo_xml_" + std::to_string(::getpid()));
    fs::remove_all(FPasta);
    fs::create_directories(FPasta);
    ::setenv("ESCRITA_PULVO_PASTA", FPasta.c_str(), 1);
    TConfMetodosRemotosPulvoKVT::SetFabrica(&TMetodosPulvoKVTHTTPS::Cria);
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FBanco.Conexao().ExecSQL(
        "insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP) values "
        "(1, 'Alfa Comércio e Indústria de Peças Ltda', '12.345.678/0001-90', '111.222.333')");
    FBanco.Conexao().ExecSQL(
        "insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP) values (2, 'Beta \"Aspas\" SA', '98765432000110', 'ISENTO')");
    FEmpresas = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmpresas->SetMultiplaSelecao(true);
    FSegunda = new TInconsistencias_KVT(FDono.get());
    FSegunda->Add_Atencao("de antes");
  }
  void TearDown() override {
    FInstala.reset();
    FStub.reset();
    fs::remove_all(FPasta);
    for (const char* n : {"ESCRITA_PORTAIS_CA", "ESCRITA_PULVO_ENDERECO", "ESCRITA_PULVO_USUARIO", "ESCRITA_PULVO_SENHA",
                          "ESCRITA_PULVO_PASTA"})
      ::unsetenv(n);
  }

  // A run of the screen: the companies, models and ticked steps (indexes).
  TImportacaoNFeCTePulvoFreeMGR* Roda(std::vector<int> prEmpresas, std::vector<std::string> prModelos,
                                     const std::vector<int>& prPassos) {
    FEmpresas->SetSelecionados(std::move(prEmpresas));
    std::vector<std::string> wProcessos(TImportacaoNFeCTePulvoFreeMGR::cQtdProcessos, "False");
    for (int p : prPassos) wProcessos[p] = "True";
    auto* m = TImportacaoNFeCTePulvoFreeMGR::CreateMgr(FDono.get());
    m->SetEditCodEmp(FEmpresas);
    m->SetModelos(std::move(prModelos));
    m->SetProcessos(wProcessos);
    m->SetChaves(&FChaves);
    m->SetInconsistencia(FSegunda);
    m->Execute();
    return m;
  }
  // The requests that queue work, as "operation company/code" (registrations left out).
  std::vector<std::string> Pedidos() {
    std::vector<std::string> w;
    for (const auto& [op, a] : FStub->Pedidos()) {
      if (op == "AdicionaEmpresa") continue;
      if (op == "CriaProcesso")
        w.push_back("processo " + std::to_string(a["empresa"].get<int>()) + "/" + std::to_string(a["processo"].get<int>()));
      else
        w.push_back(op + " " + a.dump());
    }
    return w;
  }
  // The report: "title | detail" per item.
  static std::vector<std::string> Relatorio(const TImportacaoNFeCTePulvoFreeMGR* m) {
    std::vector<std::string> w;
    for (const TItemInconsistencia& i : m->GetInconsistencias()->Itens()) w.push_back(i.FTitulo + " | " + i.FMensagem);
    return w;
  }
  std::vector<std::string> Dialogos() const {
    std::vector<std::string> w;
    for (const TDialogo& d : FRoteiro.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }
};

TEST_F(ImportacaoNFeCTePulvoFree, EachModelRunsItsStepsWithItsCodes) {
  const auto* m = Roda({1}, {"0", "1", "2", "3"}, {0, 1, 2, 4, 6});
  // CF-e runs only steps 2 and 4; code 27 only for CT-e; step 4 with no keys sends an empty list.
  const std::string wVazia = R"(AdicionaChaveNFEVisual {"chaves":[],"tipo":0})";
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"processo 1/0", "processo 1/1", wVazia, "processo 1/10",
                                                 "processo 1/18", "processo 1/27", "processo 1/19", wVazia,
                                                 "processo 1/28", "processo 1/17", "processo 1/60", wVazia,
                                                 "processo 1/59", "processo 1/21", wVazia}));
  EXPECT_TRUE(FChaves.empty());
  // Every request registered the company first.
  EXPECT_EQ(FStub->Pedidos().front().first, "AdicionaEmpresa");
  EXPECT_EQ(Dialogos(), (std::vector<std::string>{"Processo(s) realizado(s) com sucesso!"}));
  const std::vector<std::string> r = Relatorio(m);
  ASSERT_EQ(r.size(), 16u);
  EXPECT_EQ(r[0], "1 - Alfa Comércio e Indústria de Peças Ltda | Empresas processadas:");
  EXPECT_EQ(r[1], "NF-e - Obter lista de chaves pelo Pulvo. | 1 - Alfa Comércio e Indústria de Peças Ltda");
  EXPECT_EQ(r[15],
            "CF-e - Informar chaves manualmente para o Pulvo fazer o download dos XMLs. | 1 - Alfa Comércio e "
            "Indústria de Peças Ltda");
  EXPECT_EQ(FSegunda->Count(), 0) << "the host's second list is emptied";
}

TEST_F(ImportacaoNFeCTePulvoFree, KeysHeldByTheServiceAreListedMaskedAndHandedBack) {
  FStub->Responde("RecebeChavesAcessoVisual", cK1 + "|| ||" + cK2 + "||");
  Roda({1}, {"0"}, {3});
  EXPECT_EQ(FChaves, (std::vector<std::string>{TChaveNFE::GetMask(cK1), TChaveNFE::GetMask(cK2)}));
  EXPECT_EQ(FChaves[0].substr(0, 8), "35-2403-");
  const auto p = FStub->Pedidos();
  ASSERT_EQ(p.back().first, "RecebeChavesAcessoVisual");
  EXPECT_EQ(p.back().second["modelo"], "55");
  EXPECT_EQ(p.back().second["cnpj"], "12.345.678/0001-90");
  EXPECT_EQ(p.back().second["inscricaoEstadual"], "111.222.333");

  // The next run hands them back by their digits, and the list is emptied.
  FStub->Limpa();
  Roda({1}, {"1"}, {4});
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"AdicionaChaveNFEVisual {\"chaves\":[\"1;12.345.678/0001-90;111.222.333;" +
                                                 cK1 + "\",\"1;12.345.678/0001-90;111.222.333;" + cK2 + "\"],\"tipo\":0}"}));
  EXPECT_TRUE(FChaves.empty());

  // A CT-e listing asks for model 57; a refused hand-over keeps the keys for the next try.
  FStub->Limpa();
  FStub->RespondeCom("AdicionaChaveNFEVisual", [](const json&) { return std::pair<int, std::string>{503, "{}"}; });
  Roda({2}, {"1"}, {3, 4});
  EXPECT_EQ(FStub->Pedidos()[1].second["modelo"], "57");
  EXPECT_EQ(FChaves.size(), 2u);
  EXPECT_NE(Dialogos().back().find("Processo(s) com falha: CT-e - Informar chaves manualmente"), std::string::npos)
      << Dialogos().back();
}

TEST_F(ImportacaoNFeCTePulvoFree, NoKeysAtTheServiceEndsTheRunWithoutReport) {
  FStub->Responde("RecebeChavesAcessoVisual", " || ");
  FChaves = {"velha"};
  const auto* m = Roda({1, 2}, {"0", "1"}, {3, 6});
  EXPECT_TRUE(FChaves.empty());
  EXPECT_EQ(Pedidos().size(), 1u) << "no further model or company";
  EXPECT_EQ(Dialogos(), (std::vector<std::string>{"Nenhuma chave NFe encontrada no Pulvo KVT para essa empresa!"}));
  EXPECT_TRUE(Relatorio(m).empty());
}

TEST_F(ImportacaoNFeCTePulvoFree, CompaniesWithoutModelsOrStepsAndNoCompanyAtAll) {
  // No model: each company gives its line alone; the quotes of a name stay in the title.
  const auto* m = Roda({2, 1}, {}, {0, 2});
  EXPECT_EQ(Relatorio(m), (std::vector<std::string>{"1 - Alfa Comércio e Indústria de Peças Ltda | Empresas processadas:",
                                                   "2 - Beta \"Aspas\" SA | Empresas processadas:"}));
  EXPECT_TRUE(FStub->Pedidos().empty());
  EXPECT_EQ(Dialogos().back(), "Processo(s) realizado(s) com sucesso!");

  // No step ticked: asked to choose one, nothing reported.
  const auto* n = Roda({1}, {"0"}, {});
  EXPECT_EQ(Dialogos().back(), "Selecione uma opção da lista!");
  EXPECT_TRUE(Relatorio(n).empty());

  // No company: no request, and no success either.
  FStub->Limpa();
  const auto* o = Roda({}, {"0", "1"}, {0, 2});
  EXPECT_TRUE(FStub->Pedidos().empty());
  EXPECT_NE(Dialogos().back(), "Processo(s) realizado(s) com sucesso!");
  EXPECT_EQ(Dialogos().back().rfind("Nenhuma empresa processada", 0), 0u) << Dialogos().back();
  EXPECT_TRUE(Relatorio(o).empty());
}

TEST_F(ImportacaoNFeCTePulvoFree, QuotesSurviveInTitlesAndDetails) {
  const auto* m = Roda({2}, {"0"}, {0});
  EXPECT_EQ(Relatorio(m), (std::vector<std::string>{"2 - Beta \"Aspas\" SA | Empresas processadas:",
                                                   "NF-e - Obter lista de chaves pelo Pulvo. | 2 - Beta \"Aspas\" SA"}));
}

TEST_F(ImportacaoNFeCTePulvoFree, AnImportFindingNothingSaysSo) {
  fs::create_directories(TImportacaoNFeCTePulvoFreeMGR::PastaXML(1, tdNFe));  // an empty folder
  const auto* m = Roda({1}, {"0", "3"}, {5});
  EXPECT_EQ(Relatorio(m), (std::vector<std::string>{
                              "1 - Alfa Comércio e Indústria de Peças Ltda | Empresas processadas:",
                              "NF-e - Importar os XMLs baixados pelo Pulvo para dentro da base do RAMSO.(não foram "
                              "encontrados documentos a serem importados) | 1 - Alfa Comércio e Indústria de Peças Ltda",
                              "CF-e - Importar os XMLs baixados pelo Pulvo para dentro da base do RAMSO.(não foram "
                              "encontrados documentos a serem importados) | 1 - Alfa Comércio e Indústria de Peças Ltda"}));
  EXPECT_TRUE(FStub->Pedidos().empty()) << "the import asks nothing of the service";
  EXPECT_EQ(TImportacaoNFeCTePulvoFreeMGR::PastaXML(7, tdCTe), (FPasta / "7" / "CTe").string());
}

TEST_F(ImportacaoNFeCTePulvoFree, AStoppedOrRefusingServiceIsToldAndTheRunGoesOn) {
  ::setenv("ESCRITA_PULVO_ENDERECO", ("https://127.0.0.1:" + std::to_string(teste::PortaFechada()) + "/pulvo").c_str(), 1);
  const auto* m = Roda({1, 2}, {"0"}, {0, 2});
  const std::vector<std::string> d = Dialogos();
  ASSERT_EQ(d.size(), 5u) << "two steps of two companies, then the end";
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(d[i].rfind("O serviço do Pulvo está parado, por este motivo, não é possível efetuar o processo.", 0), 0u)
        << d[i];
  EXPECT_EQ(d[4],
            "Processo(s) com falha: NF-e - Obter lista de chaves pelo pulvo. (1 - Alfa Comércio e Indústria de Peças "
            "Ltda); NF-e - Obter os XMLs das chaves obtidas pelo Pulvo. (1 - Alfa Comércio e Indústria de Peças Ltda); "
            "NF-e - Obter lista de chaves pelo pulvo. (2 - Beta \"Aspas\" SA); NF-e - Obter os XMLs das chaves obtidas "
            "pelo Pulvo. (2 - Beta \"Aspas\" SA).");
  EXPECT_EQ(Relatorio(m).size(), 6u) << "the report still lists every step";

  // A service that answers with a refusal: the warning carries its reason, never the password.
  ::setenv("ESCRITA_PULVO_ENDERECO", FStub->Endereco().c_str(), 1);
  FStub->RespondeCom("CriaProcesso", [](const json&) { return std::pair<int, std::string>{500, R"({"erro":"fila cheia"})"}; });
  Roda({1}, {"1"}, {2, 6});
  const std::vector<std::string> e = Dialogos();
  EXPECT_EQ(e[5].rfind("Problema ao enviar solicitação para o pulvo!\n", 0), 0u) << e[5];
  EXPECT_NE(e[5].find("fila cheia"), std::string::npos);
  EXPECT_EQ(e[5].find("s3gr3d0"), std::string::npos);
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"processo 1/19", "processo 1/28"})) << "each sent once";
  EXPECT_EQ(e.back().rfind("Processo(s) com falha: CT-e - Obter os XMLs", 0), 0u) << e.back();
}

}  // namespace ImportacaoNFeCTePulvoFreeTest_
