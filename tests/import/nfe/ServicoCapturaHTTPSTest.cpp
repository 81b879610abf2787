// The document-capture service's client over HTTPS against a stub on 127.0.0.1: the arguments and
// answers of each operation, the credentials as basic authentication only, a stopped service
// told apart (its own error type, a bounded wait) from an untrusted one, a refusal and an http
// address, and a request that queues work sent once whatever the answer.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "import/nfe/ServicoCapturaStub.h"
#include "platform/enlace/MetodosPulvoKVTHTTPS.h"
#include "platform/rtl/SysUtils.h"

using namespace escrita;
using nlohmann::json;

namespace ServicoCapturaHTTPSTest_ {

class ServicoCapturaHTTPS : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(teste::TCertificadosCaptura::Unico().Ok) << "openssl could not make the test certificates";
    ::setenv("ESCRITA_PORTAIS_CA", teste::TCertificadosCaptura::Unico().Arq("ca.crt").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("ESCRITA_PORTAIS_CA"); }
  static TConfPulvoKVT Conf(const std::string& prEndereco) { return TConfPulvoKVT{prEndereco, "escritorio", "s3gr3d0"}; }
};

TEST_F(ServicoCapturaHTTPS, EachOperationSendsItsArgumentsAndReadsItsAnswer) {
  teste::TServicoCapturaStub s;
  s.Responde("RecebeChavesAcessoVisual", "k1|| ||k2");
  s.Responde("GetConteudoTabela", json::array({{{"BDCODIGO", "1"}, {"BDDESCRICAO", "Ativo"}}}));
  s.Responde("GetProcessosPulvo", json(nullptr));
  s.Responde("EmpresaExisteNoPulvo", true);
  TMetodosPulvoKVTHTTPS c(Conf(s.Endereco() + "/"));
  c.CriaProcesso(18, 7);
  EXPECT_EQ(c.RecebeChavesAcessoVisual(0, 7, "12.345.678/0001-90", "123", "57"), "k1|| ||k2");
  c.AdicionaChaveNFEVisual(0, R"(["7;1;2;K"])");
  EXPECT_EQ(json::parse(c.GetConteudoTabela("TSTATUS")), json::array({{{"BDCODIGO", "1"}, {"BDDESCRICAO", "Ativo"}}}));
  EXPECT_EQ(c.GetProcessosPulvo(true, 7, "20241201", "", 3, 0, 2), "") << "an answer of nothing stays empty";
  EXPECT_TRUE(c.EmpresaExisteNoPulvo(7));
  EXPECT_EQ(s.Resumo(), (std::vector<std::string>{
                            R"(CriaProcesso {"empresa":7,"processo":18})",
                            R"(RecebeChavesAcessoVisual {"cnpj":"12.345.678/0001-90","empresa":7,"inscricaoEstadual":"123","modelo":"57","tipo":0})",
                            R"(AdicionaChaveNFEVisual {"chaves":["7;1;2;K"],"tipo":0})",
                            R"(GetConteudoTabela {"tabela":"TSTATUS"})",
                            R"(GetProcessosPulvo {"dataFinal":"","dataInicial":"20241201","empresa":7,"errosRecentes":true,"sistema":3,"status":2,"tipoAgendamento":0})",
                            R"(EmpresaExisteNoPulvo {"empresa":7})"}));
  // Basic authentication of "escritorio:s3gr3d0", in the header only.
  EXPECT_EQ(s.UltimaAutorizacao(), "Basic ZXNjcml0b3JpbzpzM2dyM2Qw");
}

TEST_F(ServicoCapturaHTTPS, FailuresAreToldApartAndNothingIsSentTwice) {
  teste::TServicoCapturaStub s;
  s.RespondeCom("CriaProcesso", [](const json&) { return std::pair<int, std::string>{500, R"({"erro":"fila\ncheia"})"}; });
  s.RespondeCom("AdicionaChaveNFEVisual", [](const json&) {
    return std::pair<int, std::string>{307, ""};
  });
  s.RespondeCom("GetConteudoTabela", [](const json&) { return std::pair<int, std::string>{401, ""}; });
  s.RespondeCom("GetProcessosPulvo", [](const json&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return std::pair<int, std::string>{200, R"({"resultado":[]})"};
  });
  s.RespondeCom("RecebeChavesAcessoVisual", [](const json&) { return std::pair<int, std::string>{200, "<html>"}; });
  const std::string wFechada = "https://127.0.0.1:" + std::to_string(teste::PortaFechada()) + "/pulvo";

  struct TCaso {
    const char* Nome;
    std::string Endereco;
    std::function<void(TMetodosPulvoKVTHTTPS&)> Chamada;
    bool SemConexao;
    const char* Trecho;
  };
  const std::vector<TCaso> cCasos = {
      {"refused with the service's text", s.Endereco(), [](auto& c) { c.CriaProcesso(1, 7); }, false,
       "recusou o pedido CriaProcesso (código 500): fila cheia."},
      {"redirect not followed", s.Endereco(), [](auto& c) { c.AdicionaChaveNFEVisual(0, "[]"); }, false, "código 307"},
      {"credentials refused", s.Endereco(), [](auto& c) { c.GetConteudoTabela("TSTATUS"); }, false,
       "recusou as credenciais da estação (código 401)"},
      {"time-out", s.Endereco(), [](auto& c) { c.GetProcessosPulvo(false, 0, "", "", 0, 0, 0); }, true,
       "Não foi possível conectar ao serviço de captura"},
      {"not JSON", s.Endereco(), [](auto& c) { c.RecebeChavesAcessoVisual(0, 7, "", "", "55"); }, false,
       "Resposta inválida"},
      {"stopped service", wFechada, [](auto& c) { c.CriaProcesso(0, 7); }, true,
       "Não foi possível conectar ao serviço de captura"},
      {"http address", "http://127.0.0.1:" + std::to_string(s.Porta) + "/pulvo", [](auto& c) { c.CriaProcesso(0, 7); },
       false, "só é chamado por HTTPS"},
  };
  for (const TCaso& c : cCasos) {
    TMetodosPulvoKVTHTTPS w(Conf(c.Endereco));
    w.SetTempos(1000, 400);
    const auto t0 = std::chrono::steady_clock::now();
    try {
      c.Chamada(w);
      ADD_FAILURE() << c.Nome << ": no failure";
    } catch (const EPulvoSemConexao& e) {
      EXPECT_TRUE(c.SemConexao) << c.Nome << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Trecho), std::string::npos) << c.Nome << ": " << e.what();
    } catch (const Exception& e) {
      EXPECT_FALSE(c.SemConexao) << c.Nome << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Trecho), std::string::npos) << c.Nome << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).find("s3gr3d0"), std::string::npos) << c.Nome;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1400)) << c.Nome;
  }
  // Each request reached the stub once: the refused, redirected and timed-out ones were not sent again.
  std::vector<std::string> wOps;
  for (const auto& [op, a] : s.Pedidos()) wOps.push_back(op);
  EXPECT_EQ(wOps, (std::vector<std::string>{"CriaProcesso", "AdicionaChaveNFEVisual", "GetConteudoTabela",
                                            "GetProcessosPulvo", "RecebeChavesAcessoVisual"}));
}

TEST_F(ServicoCapturaHTTPS, AnUntrustedServerIsNotAStoppedOne) {
  teste::TServicoCapturaStub s;
  ::unsetenv("ESCRITA_PORTAIS_CA");  // the system's authorities do not know the stub's
  TMetodosPulvoKVTHTTPS c(Conf(s.Endereco()));
  try {
    c.CriaProcesso(0, 7);
    ADD_FAILURE() << "an unverified server was used";
  } catch (const EPulvoSemConexao& e) {
    ADD_FAILURE() << e.what();
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("certificado não verificado"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(s.Pedidos().empty());
}

TEST_F(ServicoCapturaHTTPS, ADownloadIsWrittenWholeAndItsRefusalShowsNoSecret) {
  teste::TServicoCapturaStub s;
  s.RespondeCom("RealizaProcessoDownload", [](const json& a) {
    if (a["competencia"] == "202402")
      return std::pair<int, std::string>{200, R"({"resultado":{"erro":"senha\nERP-S3CR3T recusada"}})"};
    if (a["competencia"] == "202403") return std::pair<int, std::string>{200, R"({"resultado":{"outro":1}})"};
    return std::pair<int, std::string>{200, json{{"resultado", {{"conteudo", "<NFe>1</NFe>\r\n<NFe>2</NFe>\r\n"}}}}.dump()};
  });
  const auto wPasta = std::filesystem::temp_directory_path() / ("captura-download-" + std::to_string(::getpid()));
  std::filesystem::create_directories(wPasta);
  TMetodosPulvoKVTHTTPS c(Conf(s.Endereco()));
  const std::string a = (wPasta / "NFe202401.txt").string(), b = (wPasta / "NFe202402.txt").string(),
                    d = (wPasta / "NFe202403.txt").string();
  EXPECT_EQ(c.RealizaProcessoDownload(7, "202401", -1, a, "APP-KEY", "ERP-S3CR3T"), "");
  std::ifstream f(a, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "<NFe>1</NFe>\r\n<NFe>2</NFe>\r\n");
  // The service's refusal, on one line, without the password it echoed; no file.
  EXPECT_EQ(c.RealizaProcessoDownload(7, "202402", -1, b, "APP-KEY", "ERP-S3CR3T"), "senha *** recusada");
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_THROW(c.RealizaProcessoDownload(7, "202403", 1, d, "APP-KEY", "ERP-S3CR3T"), Exception);
  EXPECT_FALSE(std::filesystem::exists(d));
  EXPECT_FALSE(std::filesystem::exists(d + ".parcial"));
  // The ERP's credentials travel in the body only; the header holds the workstation's.
  const auto p = s.Pedidos();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].second, (json{{"empresa", 7}, {"competencia", "202401"}, {"tipoProcesso", -1},
                               {"codigoAcesso", "APP-KEY"}, {"senha", "ERP-S3CR3T"}}));
  EXPECT_EQ(s.UltimaAutorizacao(), "Basic ZXNjcml0b3JpbzpzM2dyM2Qw");
  std::filesystem::remove_all(wPasta);
}

}  // namespace ServicoCapturaHTTPSTest_
