// The pre-validation of a DIME file against a stub of the state's validator on 127.0.0.1 (HTTPS,
// a server certificate of an authority made for the run): the errors it lists, one line each; a
// refused connection or an answer that cannot be read; an answer without errors; the file's text
// arriving whole, "&" included.

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "export/estaduais/uExportacao_DIME_MGR.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;

namespace ValidaDimeTest_ {

// The authority and the server certificate of the stub, made once per run.
struct TCertificadosValidadorTeste {
  std::filesystem::path Pasta;
  bool Ok = false;
  TCertificadosValidadorTeste() {
    Pasta = std::filesystem::temp_directory_path() / ("dime_certs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Pasta);
    const std::string s =
        "cd '" + Pasta.string() + "' && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 2 -subj '/CN=Autoridade teste' "
        ">/dev/null 2>&1 && "
        "openssl req -newkey rsa:2048 -nodes -keyout srv.key -out srv.csr -subj '/CN=127.0.0.1' >/dev/null 2>&1 && "
        "printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext && "
        "openssl x509 -req -in srv.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out srv.crt -days 2 -extfile san.ext "
        ">/dev/null 2>&1";
    Ok = std::system(s.c_str()) == 0;
  }
  ~TCertificadosValidadorTeste() { std::filesystem::remove_all(Pasta); }
  std::string Arq(const char* n) const { return (Pasta / n).string(); }
  static TCertificadosValidadorTeste& Unico() {
    static TCertificadosValidadorTeste c;
    return c;
  }
};

// The stub: answers every request to the validator's path with the body it was given, and keeps the
// last request.
class TValidadorDimeStub {
public:
  TValidadorDimeStub()
      : S(TCertificadosValidadorTeste::Unico().Arq("srv.crt").c_str(),
          TCertificadosValidadorTeste::Unico().Arq("srv.key").c_str()) {
    S.Post("/wsDime/ValidadorDime.asmx", [this](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard<std::mutex> g(M);
      Corpo = q.body;
      Tipo = q.get_header_value("Content-Type");
      r.set_content(Resposta, "application/soap+xml; charset=utf-8");
    });
    Porta = S.bind_to_any_port("127.0.0.1");
    T = std::thread([this] { S.listen_after_bind(); });
    while (!S.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~TValidadorDimeStub() {
    S.stop();
    if (T.joinable()) T.join();
  }
  std::string Endereco() const { return "https://127.0.0.1:" + std::to_string(Porta); }

  int Porta = 0;
  std::mutex M;
  std::string Resposta, Corpo, Tipo;

private:
  httplib::SSLServer S;
  std::thread T;
};

int PortaSemServico() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof(a);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);
  return ntohs(a.sin_port);
}

std::string Envelope(const std::string& prCorpo, bool prDeclaracao = true) {
  return std::string(prDeclaracao ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>" : "") +
         "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><ValidarDimeResponse "
         "xmlns=\"x\"><ValidarDimeResult>" +
         prCorpo + "</ValidarDimeResult></ValidarDimeResponse></soap:Body></soap:Envelope>";
}

}  // namespace ValidaDimeTest_

using namespace ValidaDimeTest_;

class ValidaDime : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(TCertificadosValidadorTeste::Unico().Ok);
    ::setenv("ESCRITA_PORTAIS_CA", TCertificadosValidadorTeste::Unico().Arq("ca.crt").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("ESCRITA_PORTAIS_CA");
    TValidaDime::SetEnderecoBase("");
  }
};

TEST_F(ValidaDime, TheAnswerGivesOneLinePerErrorOrNoneAndAFailureIsAConnectionError) {
  TValidadorDimeStub wStub;
  TValidaDime::SetEnderecoBase(wStub.Endereco());
  const std::vector<std::string> wArquivo{"21|Comércio & Filhos Ltda|202403", "22|1000,00"};
  const std::string cConexao = "Linha 0: Uma conexão com o servidor da Dime não pôde ser estabelecida.";
  const struct {
    std::string Resposta;
    std::vector<std::string> Linhas;
  } cCasos[] = {
      {Envelope("<Status>Erro</Status><Erros><ErroDime><Linha>5</Linha><Mensagem>Campo inválido</Mensagem></ErroDime>"
                "<ErroDime><Linha>5</Linha><Mensagem>Valor negativo</Mensagem></ErroDime></Erros>"),
       {"Linha 5: Campo inválido", "Linha 5: Valor negativo"}},
      {Envelope("<Status>Ok</Status><Erros><ErroDime><Linha>2</Linha><Mensagem>x</Mensagem></ErroDime></Erros>"), {}},
      {Envelope("<Resultado>nada</Resultado>"), {}},
      // Without the declaration before the envelope the answer cannot be read.
      {Envelope("<Status>Erro</Status><Erros><ErroDime><Linha>5</Linha><Mensagem>x</Mensagem></ErroDime></Erros>", false),
       {cConexao}},
      {"não é XML", {cConexao}},
  };
  for (const auto& c : cCasos) {
    {
      std::lock_guard<std::mutex> g(wStub.M);
      wStub.Resposta = c.Resposta;
    }
    EXPECT_EQ(TValidaDime::Valida(wArquivo), c.Linhas) << c.Resposta;
  }
  // The file arrives as the escaped text of pDime, whole: each line with CR LF, "&" intact.
  std::string wCorpo, wTipo;
  {
    std::lock_guard<std::mutex> g(wStub.M);
    wCorpo = wStub.Corpo;
    wTipo = wStub.Tipo;
  }
  const size_t i = wCorpo.find("<pDime>"), f = wCorpo.find("</pDime>");
  ASSERT_NE(i, std::string::npos);
  ASSERT_NE(f, std::string::npos);
  std::string wTexto = wCorpo.substr(i + 7, f - i - 7);
  EXPECT_EQ(wTexto.find('&' + std::string("F")), std::string::npos);
  wTexto = StringReplace(wTexto, "&amp;", "&", {rfReplaceAll});
  EXPECT_EQ(wTexto, "21|Comércio & Filhos Ltda|202403\r\n22|1000,00\r\n");
  EXPECT_NE(wCorpo.find("<pUsuario></pUsuario>"), std::string::npos);
  EXPECT_NE(wCorpo.find("xmlns=\"" + wStub.Endereco() + "/Sat.Declaracao.Dime.Validador.WS\""), std::string::npos);
  EXPECT_EQ(wTipo.rfind("application/soap+xml; charset=utf-8", 0), 0u) << wTipo;

  // Nothing listening: the connection error, once.
  TValidaDime::SetEnderecoBase("https://127.0.0.1:" + std::to_string(PortaSemServico()));
  EXPECT_EQ(TValidaDime::Valida(wArquivo), std::vector<std::string>{cConexao});
}

TEST_F(ValidaDime, AnAddressThatIsNotHttpsIsRefusedAsAConnectionError) {
  TValidaDime::SetEnderecoBase("http://127.0.0.1:1");
  EXPECT_EQ(TValidaDime::Valida({"21|x"}),
            std::vector<std::string>{"Linha 0: Uma conexão com o servidor da Dime não pôde ser estabelecida."});
}
