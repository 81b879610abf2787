// The portal clients of the web import against stub servers on 127.0.0.1 with certificates made
// for the test (an authority, a server signed by it, one not signed by it, a company certificate
// as PKCS#12): the page fetched with the company certificate, refused for an untrusted server or
// an http address, connection errors and time-outs told apart from other failures, the
// certificate texts, a captcha page; the base run importing through them; the S@t key list and
// its downloads.

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "import/cte/uHTTPPortaisNFe.h"
#include "import/cte/uImportacaoCTeWebPagina.h"
#include "import/cte/uImportacaoMovEntSaiWebMGR.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace PortaisNFeTest_ {

const std::string cChave = "35240312345678000190550010000001231000001235";

// The certificates of the tests, made once per run with the openssl tool.
struct TCertificadosTeste {
  fs::path Pasta;
  std::string PKCS12;
  bool Ok = false;

  TCertificadosTeste() {
    Pasta = fs::temp_directory_path() / ("portais_certs_" + std::to_string(::getpid()));
    fs::create_directories(Pasta);
    const std::string p = Pasta.string();
    const std::string s =
        "cd '" + p + "' && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 2 -subj '/CN=Autoridade de teste' "
        ">/dev/null 2>&1 && "
        "openssl req -newkey rsa:2048 -nodes -keyout srv.key -out srv.csr -subj '/CN=127.0.0.1' >/dev/null 2>&1 && "
        "printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext && "
        "openssl x509 -req -in srv.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out srv.crt -days 2 -extfile san.ext "
        ">/dev/null 2>&1 && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout outro.key -out outro.crt -days 2 -subj '/CN=127.0.0.1' "
        "-addext 'subjectAltName=IP:127.0.0.1' >/dev/null 2>&1 && "
        "openssl req -newkey rsa:2048 -nodes -keyout cli.key -out cli.csr -subj '/CN=Empresa de teste' >/dev/null 2>&1 && "
        "openssl x509 -req -in cli.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out cli.crt -days 2 >/dev/null 2>&1 && "
        "openssl pkcs12 -export -inkey cli.key -in cli.crt -out cli.p12 -passout pass:segredo >/dev/null 2>&1";
    Ok = std::system(s.c_str()) == 0;
    std::ifstream f(Pasta / "cli.p12", std::ios::binary);
    PKCS12.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  ~TCertificadosTeste() { fs::remove_all(Pasta); }
  std::string Arq(const char* n) const { return (Pasta / n).string(); }
};

TCertificadosTeste& Certs() {
  static TCertificadosTeste c;
  return c;
}

// A stub server on a free port of 127.0.0.1, served from a thread of its own.
class TServidorStub {
public:
  std::unique_ptr<httplib::Server> S;
  int Porta = 0;
  std::thread T;
  std::atomic<int> Pedidos{0};
  std::string UltimaChave;

  explicit TServidorStub(std::unique_ptr<httplib::Server> prServidor) : S(std::move(prServidor)) {}
  void Inicia() {
    Porta = S->bind_to_any_port("127.0.0.1");
    T = std::thread([this] { S->listen_after_bind(); });
    while (!S->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~TServidorStub() {
    S->stop();
    if (T.joinable()) T.join();
  }
  std::string Endereco(const char* prEsquema = "https") const {
    return std::string(prEsquema) + "://127.0.0.1:" + std::to_string(Porta) + "/consulta";
  }
  // Answers the page (or the status) for every query.
  void Responde(const std::string& prPagina, int prStatus = 200, int prDemoraMs = 0) {
    S->Get("/consulta", [this, prPagina, prStatus, prDemoraMs](const httplib::Request& q, httplib::Response& r) {
      ++Pedidos;
      UltimaChave = q.get_param_value("chave");
      if (prDemoraMs) std::this_thread::sleep_for(std::chrono::milliseconds(prDemoraMs));
      r.status = prStatus;
      r.set_content(prPagina, "text/html");
    });
  }
};

// A server signed by the test authority that asks for a client certificate of it (mutual TLS).
std::unique_ptr<TServidorStub> ServidorConfiavel(bool prExigeCliente) {
  auto& c = Certs();
  return std::make_unique<TServidorStub>(std::make_unique<httplib::SSLServer>(
      c.Arq("srv.crt").c_str(), c.Arq("srv.key").c_str(), prExigeCliente ? c.Arq("ca.crt").c_str() : nullptr));
}

TPaginaNFe LePaginaTeste(const std::string& prHTML) {
  TPaginaNFe p;
  p.Situacao = prHTML.find("Número") != std::string::npos ? TPaginaNFe::spLida : TPaginaNFe::spSemDados;
  if (p.Situacao == TPaginaNFe::spLida) p.Campos = {{1, "Número", "123"}};
  return p;
}

class PortaisNFe : public ::testing::Test {
protected:
  TCertificadoEmpresa FCertificado;
  void SetUp() override {
    ASSERT_TRUE(Certs().Ok) << "openssl could not make the test certificates";
    ::setenv("ESCRITA_PORTAIS_CA", Certs().Arq("ca.crt").c_str(), 1);
    FCertificado.PKCS12 = Certs().PKCS12;
    FCertificado.Senha = "segredo";
  }
  void TearDown() override {
    for (const char* n : {"ESCRITA_PORTAIS_CA", "ESCRITA_PORTAL_NFE_CE", "ESCRITA_PORTAL_CTE_RN", "ESCRITA_CERTIFICADO",
                          "ESCRITA_CERTIFICADO_SENHA"})
      ::unsetenv(n);
  }
  TResultadoBuscaWeb BuscaCE(const std::string& prEndereco, const TCertificadoEmpresa* prCert,
                             std::chrono::milliseconds prLimite = std::chrono::milliseconds(5000)) {
    ::setenv("ESCRITA_PORTAL_NFE_CE", prEndereco.c_str(), 1);
    THTTP_SEFAZCE_NFe c(nullptr);
    c.FLeitorPagina = LePaginaTeste;
    c.Certificado(prCert);
    return c.Busca(cChave, prLimite);
  }
};

TEST_F(PortaisNFe, FetchesWithTheCompanyCertificateOverVerifiedTLS) {
  auto s = ServidorConfiavel(true);
  s->Responde("<html><td>Número</td><td>123</td></html>");
  s->Inicia();
  const auto r = BuscaCE(s->Endereco(), &FCertificado);
  EXPECT_EQ(r.Situacao, TResultadoBuscaWeb::rbLida) << r.Mensagem;
  EXPECT_EQ(r.Pagina.GetCampo("Número", 1), "123");
  EXPECT_EQ(s->UltimaChave, cChave);
  // The same server without the company certificate: nothing is read (under TLS 1.3 the refusal
  // reaches the client only as the exchange fails, so its kind is the transport's).
  THTTP_RN_NFeCTe_KVT wRN(nullptr, scCTe);
  ::setenv("ESCRITA_PORTAL_CTE_RN", s->Endereco().c_str(), 1);
  wRN.FLeitorPagina = LePaginaTeste;
  const auto r2 = wRN.Busca(cChave, std::chrono::milliseconds(5000));
  EXPECT_NE(r2.Situacao, TResultadoBuscaWeb::rbLida) << r2.Mensagem;
  EXPECT_TRUE(r2.Pagina.Campos.empty());
}

TEST_F(PortaisNFe, RefusesWhatCannotBeTrustedAndTellsConnectionErrorsApart) {
  // A server whose certificate the authority did not sign.
  auto wOutro = std::make_unique<TServidorStub>(std::make_unique<httplib::SSLServer>(
      Certs().Arq("outro.crt").c_str(), Certs().Arq("outro.key").c_str()));
  wOutro->Responde("<html>Número</html>");
  wOutro->Inicia();
  // A plain http server: never asked.
  auto wPlano = std::make_unique<TServidorStub>(std::make_unique<httplib::Server>());
  wPlano->Responde("<html>Número</html>");
  wPlano->Inicia();
  // A slow one, beyond the time limit.
  auto wLento = ServidorConfiavel(false);
  wLento->Responde("<html>Número</html>", 200, 1500);
  wLento->Inicia();
  // Statuses and pages.
  auto wNegado = ServidorConfiavel(false);
  wNegado->Responde("negado", 403);
  wNegado->Inicia();
  auto wCaptcha = ServidorConfiavel(false);
  wCaptcha->Responde("<html><img id='captchaImg'></html>");
  wCaptcha->Inicia();
  int wFechada = 0;
  {
    TServidorStub t(std::make_unique<httplib::Server>());
    t.Inicia();
    wFechada = t.Porta;
  }

  struct TCaso {
    const char* Nome;
    std::string Endereco;
    bool ComCertificado;
    TResultadoBuscaWeb::TSituacao Esperada;
    std::string Mensagem;  // a prefix of the message ("" any)
  };
  const std::vector<TCaso> cCasos = {
      {"untrusted server", wOutro->Endereco(), true, TResultadoBuscaWeb::rbFalha,
       "Conexão segura com o portal recusada: certificado não verificado"},
      {"http address", wPlano->Endereco("http"), true, TResultadoBuscaWeb::rbFalha,
       "Endereço recusado: a consulta ao portal só é feita por HTTPS."},
      {"closed port", "https://127.0.0.1:" + std::to_string(wFechada) + "/consulta", true,
       TResultadoBuscaWeb::rbErroConexao, "Não foi possível conectar ao portal"},
      {"time-out", wLento->Endereco(), true, TResultadoBuscaWeb::rbErroConexao, "Não foi possível conectar ao portal"},
      {"no permission", wNegado->Endereco(), true, TResultadoBuscaWeb::rbFalha, cMsgCertificadoSemPermissao},
      {"no certificate", wNegado->Endereco(), false, TResultadoBuscaWeb::rbFalha, cMsgCertificadoEmpresa},
      {"captcha", wCaptcha->Endereco(), true, TResultadoBuscaWeb::rbCaptcha,
       "Chave '" + cChave + "' não importada. Site indisponível. Use a opção de preencher captcha manualmente."},
      {"no address", "", true, TResultadoBuscaWeb::rbFalha,
       "Endereço do portal não configurado (ESCRITA_PORTAL_NFE_CE)."},
  };
  for (const TCaso& c : cCasos) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto r = BuscaCE(c.Endereco, c.ComCertificado ? &FCertificado : nullptr, std::chrono::milliseconds(400));
    const auto wMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.Situacao, c.Esperada) << c.Nome << ": " << r.Mensagem;
    EXPECT_EQ(r.Mensagem.rfind(c.Mensagem, 0), 0u) << c.Nome << ": " << r.Mensagem;
    EXPECT_LT(wMs, 1400) << c.Nome << ": the wait is bounded";
    // No secret in what is told.
    EXPECT_EQ(r.Mensagem.find("segredo"), std::string::npos) << c.Nome;
  }
  EXPECT_EQ(wPlano->Pedidos.load(), 0);
  EXPECT_EQ(wNegado->Pedidos.load(), 1) << "without a certificate the query is not even sent";
}

// ---- the base run through a portal client ------------------------------------------------------------

class TImportadorPortalTeste : public TImportacaoMovEntSaiWebMGR {
public:
  using TImportacaoMovEntSaiWebMGR::TImportacaoMovEntSaiWebMGR;
  std::vector<std::string> FLidas;

protected:
  void CarregaDAO() override { FLidas.push_back(FChaveNFe_CteAtual + "|" + FPaginaAtual.GetCampo("Número", 1)); }
};

TEST_F(PortaisNFe, TheRunImportsThroughTheClientAndLeavesUntrustedKeys) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
  TRespondedorRoteiro wRoteiro;
  wRoteiro.SetOkAutomatico(true);
  TInstalaRespondedor wInstala(wRoteiro);
  ::setenv("ESCRITA_CERTIFICADO", Certs().Arq("cli.p12").c_str(), 1);
  ::setenv("ESCRITA_CERTIFICADO_SENHA", "segredo", 1);
  auto wBom = ServidorConfiavel(true);
  wBom->Responde("<html>Número</html>");
  wBom->Inicia();
  auto wOutro = std::make_unique<TServidorStub>(std::make_unique<httplib::SSLServer>(
      Certs().Arq("outro.crt").c_str(), Certs().Arq("outro.key").c_str()));
  wOutro->Responde("<html>Número</html>");
  wOutro->Inicia();
  for (const std::string& wEndereco : {wBom->Endereco(), wOutro->Endereco(), wBom->Endereco("http")}) {
    ::setenv("ESCRITA_PORTAL_NFE_CE", wEndereco.c_str(), 1);
    TComponent wDono(nullptr);
    THTTP_SEFAZCE_NFe wCliente(nullptr);
    wCliente.FLeitorPagina = LePaginaTeste;
    TInconsistencias_KVT wInc(nullptr);
    std::vector<TItemChaveWeb> wLista{{cChave}};
    auto* w = new TImportadorPortalTeste(&wDono);
    w->SetEmpresa(1);
    w->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    w->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    w->SetListaChaves(&wLista);
    w->SetInconsistencias(&wInc);
    w->SetFonteHTTP(&wCliente);
    w->Execute();
    if (wEndereco == wBom->Endereco()) {
      EXPECT_EQ(w->FLidas, (std::vector<std::string>{cChave + "|123"}));
      EXPECT_TRUE(wLista.empty());
    } else {
      EXPECT_TRUE(w->FLidas.empty()) << wEndereco;
      EXPECT_EQ(wLista.size(), 1u) << "the key stays in the list: " << wEndereco;
    }
    // The client keeps no certificate after the run.
    EXPECT_EQ(wCliente.FCertificadoCliente, nullptr);
  }
}

TEST(ParametroURL, ValueUpToTheNextAmpersand) {
  struct TCaso {
    const char* URL;
    const char* Nome;
    const char* Esperado;
  };
  const TCaso cCasos[] = {
      {"https://p/consultaCompleta.aspx?tipo=1&lp=ABC123&x=2", "lp", "ABC123"},
      {"https://p/consultaCompleta.aspx?lp=ABC123", "lp", "ABC123"},
      {"https://p/consultaCompleta.aspx?lp=&x=2", "lp", ""},
      {"https://p/consultaCompleta.aspx?tipo=1", "lp", ""},
      {"https://p/a?lp=1&lp=2", "lp", "1"},
  };
  for (const TCaso& c : cCasos) EXPECT_EQ(ParametroURL(c.URL, c.Nome), c.Esperado) << c.URL;
}

// ---- S@t SC ---------------------------------------------------------------------------------------------

class TControladoraSATTeste : public TControlaChromium_SAT_SC {
public:
  std::vector<std::string> FArquivos;
  bool GetListaDadosNFe(const TDadosConsultaNFeSAT&, std::vector<TDocumentoSAT>& prLista, TfrStatusProcesso*,
                        std::string& prMensagem) override {
    for (const auto& a : FArquivos) FOnGuardaArqTemp(a);
    prLista.push_back({cChave, "NF-e"});
    prMensagem = "1 documento";
    return true;
  }
  bool GetListaDadosCTe(const TDadosConsultaNFeSAT&, std::vector<TDocumentoSAT>&, TfrStatusProcesso*,
                        std::string& prMensagem) override {
    prMensagem = "Falha no acesso ao S@t";
    return false;
  }
};

TEST(ConsultaChavesSAT, FoldersPerQueryAndFilesNeverReplaced) {
  const fs::path wDados = fs::temp_directory_path() / ("sat_dados_" + std::to_string(::getpid()));
  const fs::path wDownloads = wDados / "baixados";
  fs::create_directories(wDownloads);
  const std::string wAnterior = TAmbiente::GetPastaDados();
  TAmbiente::SetPastaDados(wDados.string());
  std::ofstream(wDownloads / "nota.xml") << "primeira";
  fs::create_directories(wDownloads / "sub");
  std::ofstream(wDownloads / "sub" / "nota.xml") << "segunda";
  TControladoraSATTeste wCtl;
  wCtl.FArquivos = {(wDownloads / "nota.xml").string(), (wDownloads / "sub" / "nota.xml").string()};
  TRespondedorRoteiro wRoteiro;
  wRoteiro.SetOkAutomatico(true);
  TInstalaRespondedor wInstala(wRoteiro);

  TConsultaChavesSAT_SC a(&wCtl), b(&wCtl);
  std::string wMsg;
  const auto l = a.GetListaChavesSAT_SC(TTipoDFeWeb::ttdNFe, TDadosConsultaNFeSAT{}, true, wMsg, nullptr, "11111111000191");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(wMsg, "1 documento");
  EXPECT_EQ(wCtl.FCNPJ_Empresa, "11111111000191");
  b.GetListaChavesSAT_SC(TTipoDFeWeb::ttdNFe, TDadosConsultaNFeSAT{}, false, wMsg, nullptr, "");
  // Two queries (within the same second or not) have folders of their own; within one query a
  // second file of the same base name does not replace the first.
  EXPECT_NE(a.GetPastaArq(), b.GetPastaArq());
  for (const auto* q : {&a, &b}) {
    const fs::path p = wDados / "TEMP" / "AuditorDF-e" / q->GetPastaArq() / "nota.xml";
    std::ifstream f(p);
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(s, "primeira") << p;
  }
  // A failed query gives its message, and shows it only when asked.
  const size_t wDialogos = wRoteiro.Dialogos().size();
  a.GetListaChavesSAT_SC(TTipoDFeWeb::ttdCTe, TDadosConsultaNFeSAT{}, true, wMsg, nullptr, "");
  EXPECT_EQ(wMsg, "Falha no acesso ao S@t");
  ASSERT_EQ(wRoteiro.Dialogos().size(), wDialogos + 1);
  EXPECT_EQ(wRoteiro.Dialogos().back().FMensagem, "Falha no acesso ao S@t");
  try {
    a.GetListaChavesSAT_SC(TTipoDFeWeb::ttdOutro, TDadosConsultaNFeSAT{}, false, wMsg, nullptr, "");
    ADD_FAILURE() << "an unknown type must raise";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Tipo de DF-e não implementada");
  }
  TAmbiente::SetPastaDados(wAnterior);
  fs::remove_all(wDados);
}

// The CT-e query site's client made a CT-e one: the page comes over verified TLS, is cleaned of its
// frames and read into the CT-e page list; a page without the document's number is not read.
TEST_F(PortaisNFe, TheCTeClientReadsTheCleanedPageIntoItsList) {
  auto Aba = [](const char* prId, const char* prRotulo, const char* prValor) {
    return std::string("<div id=\"") + prId + "\"><fieldset><legend>Aba</legend><table><tbody><tr><th>" + prRotulo +
           "</th></tr><tr><td>" + prValor + "</td></tr></tbody></table></fieldset></div>";
  };
  auto s = ServidorConfiavel(false);
  s->Responde("<html><body><div class=\"GeralXslt\">" + Aba("aba_nft_0", "Número", "77") +
              Aba("aba_nft_1", "CNPJ", "12.345.678/0001-90") + "</div></body></html>");
  s->Inicia();
  ::setenv("ESCRITA_PORTAL_CTE_RN", s->Endereco().c_str(), 1);
  THTTP_RN_NFeCTe_KVT c(nullptr, scCTe);
  ConfiguraClienteCTe(c);
  const auto r = c.Busca(cChave, std::chrono::milliseconds(5000));
  ASSERT_EQ(r.Situacao, TResultadoBuscaWeb::rbLida) << r.Mensagem;
  const TListaPaginaCTe L = TListaPaginaCTe::DaPagina(r.Pagina);
  EXPECT_EQ(L.GetCampoSL("[1] Número"), "77");
  EXPECT_EQ(L.GetCampoSL("[1] Chave de acesso"), cChave);
  EXPECT_EQ(L.GetCNPJ(tcEmit), "12.345.678/0001-90");
  auto v = ServidorConfiavel(false);
  v->Responde("<html><body>" + Aba("aba_nft_0", "Série", "1") + "</body></html>");
  v->Inicia();
  ::setenv("ESCRITA_PORTAL_CTE_RN", v->Endereco().c_str(), 1);
  EXPECT_EQ(c.Busca(cChave, std::chrono::milliseconds(5000)).Situacao, TResultadoBuscaWeb::rbFalha);
}

}  // namespace PortaisNFeTest_
