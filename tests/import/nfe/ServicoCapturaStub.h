#pragma once
// A stub of the document-capture service on a free port of 127.0.0.1, over TLS with a server
// certificate signed by an authority made for the run (openssl): it records every operation with
// its JSON arguments and answers each as told ({"resultado": null} unless told otherwise).

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace escrita::teste {

// The authority and the server certificate of the stub, made once per run.
struct TCertificadosCaptura {
  std::filesystem::path Pasta;
  bool Ok = false;
  TCertificadosCaptura() {
    Pasta = std::filesystem::temp_directory_path() / ("captura_certs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Pasta);
    const std::string s =
        "cd '" + Pasta.string() + "' && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 2 -subj '/CN=Autoridade captura' "
        ">/dev/null 2>&1 && "
        "openssl req -newkey rsa:2048 -nodes -keyout srv.key -out srv.csr -subj '/CN=127.0.0.1' >/dev/null 2>&1 && "
        "printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext && "
        "openssl x509 -req -in srv.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out srv.crt -days 2 -extfile san.ext "
        ">/dev/null 2>&1";
    Ok = std::system(s.c_str()) == 0;
  }
  ~TCertificadosCaptura() { std::filesystem::remove_all(Pasta); }
  std::string Arq(const char* n) const { return (Pasta / n).string(); }
  static TCertificadosCaptura& Unico() {
    static TCertificadosCaptura c;
    return c;
  }
};

class TServicoCapturaStub {
public:
  using json = nlohmann::json;
  // Status and body of an answer to the arguments of a request.
  using TResposta = std::function<std::pair<int, std::string>(const json&)>;

  TServicoCapturaStub()
      : S(TCertificadosCaptura::Unico().Arq("srv.crt").c_str(), TCertificadosCaptura::Unico().Arq("srv.key").c_str()) {
    S.Post(R"(/pulvo/(\w+))", [this](const httplib::Request& q, httplib::Response& r) {
      const std::string wOp = q.matches[1];
      json wArgs = json::parse(q.body, nullptr, false);
      TResposta wResp;
      {
        std::lock_guard<std::mutex> g(M);
        FPedidos.emplace_back(wOp, wArgs);
        FAutorizacao = q.get_header_value("Authorization");
        if (auto i = FRespostas.find(wOp); i != FRespostas.end()) wResp = i->second;
      }
      const auto [wStatus, wCorpo] = wResp ? wResp(wArgs) : std::pair<int, std::string>{200, R"({"resultado":null})"};
      r.status = wStatus;
      r.set_content(wCorpo, "application/json");
    });
    Porta = S.bind_to_any_port("127.0.0.1");
    T = std::thread([this] { S.listen_after_bind(); });
    while (!S.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~TServicoCapturaStub() {
    S.stop();
    if (T.joinable()) T.join();
  }
  TServicoCapturaStub(const TServicoCapturaStub&) = delete;
  TServicoCapturaStub& operator=(const TServicoCapturaStub&) = delete;

  std::string Endereco() const { return "https://127.0.0.1:" + std::to_string(Porta) + "/pulvo"; }
  // Answers the operation with {"resultado": prResultado}.
  void Responde(const std::string& prOp, json prResultado) {
    const std::string wCorpo = json{{"resultado", std::move(prResultado)}}.dump();
    RespondeCom(prOp, [wCorpo](const json&) { return std::pair<int, std::string>{200, wCorpo}; });
  }
  void RespondeCom(const std::string& prOp, TResposta prResposta) {
    std::lock_guard<std::mutex> g(M);
    FRespostas[prOp] = std::move(prResposta);
  }
  // The requests received, in order: operation and arguments.
  std::vector<std::pair<std::string, json>> Pedidos() {
    std::lock_guard<std::mutex> g(M);
    return FPedidos;
  }
  // The operations received, in order, each with its arguments as compact JSON.
  std::vector<std::string> Resumo() {
    std::vector<std::string> w;
    for (const auto& [op, a] : Pedidos()) w.push_back(op + " " + a.dump());
    return w;
  }
  std::string UltimaAutorizacao() {
    std::lock_guard<std::mutex> g(M);
    return FAutorizacao;
  }
  void Limpa() {
    std::lock_guard<std::mutex> g(M);
    FPedidos.clear();
  }

  int Porta = 0;

private:
  httplib::SSLServer S;
  std::thread T;
  std::mutex M;
  std::vector<std::pair<std::string, json>> FPedidos;
  std::map<std::string, TResposta> FRespostas;
  std::string FAutorizacao;
};

// A port of 127.0.0.1 where nothing listens (a service that is stopped).
inline int PortaFechada() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof(a);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);  // bound, never listening: connections are refused at once
  return ntohs(a.sin_port);
}

}  // namespace escrita::teste
