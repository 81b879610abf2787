#pragma once
// The HTTPS client of the portal queries: HTTPS only (an http address is refused before any
// connection), the server's certificate and name always verified (against the system's
// authorities, or the authority file of ESCRITA_PORTAIS_CA when set), bounded connect and total
// times, an optional proxy, and an optional client certificate given as PKCS#12 content and
// password held in memory: it is handed to the TLS layer as a memory blob, never written to a
// file, installed or logged.

#include <string>

namespace escrita {

struct TRespostaHTTPS {
  enum TResultado { rhOk, rhRecusada, rhErroConexao, rhErroTLS, rhErro };
  TResultado Resultado = rhErro;
  long Status = 0;
  std::string Corpo;
  // One line for the user (Portuguese), without any secret.
  std::string Mensagem;
  bool Ok() const { return Resultado == rhOk && Status >= 200 && Status < 300; }
};

class TClienteHTTPS {
public:
  // Milliseconds: to connect, and for the whole exchange.
  long FTempoConexao = 10000;
  long FTempoTotal = 30000;
  std::string FProxyHost;
  int FProxyPorta = 0;

  // The client certificate of the next requests (empty content: none). Borrowed: the caller
  // keeps the strings alive for the requests.
  void SetCertificado(const std::string* prPKCS12, const std::string* prSenha) {
    FPKCS12 = prPKCS12;
    FSenha = prSenha;
  }

  TRespostaHTTPS Get(const std::string& prURL) const;
  // Sends prCorpo (of type prTipo) once: no redirect is followed and nothing is sent again, so a
  // request that starts work on the server never runs twice. prUsuario/prSenha (when given) go to
  // the TLS session as basic authentication only.
  TRespostaHTTPS Post(const std::string& prURL, const std::string& prCorpo, const std::string& prTipo,
                      const std::string* prUsuario = nullptr, const std::string* prSenha = nullptr) const;

  // Is the address an https one?
  static bool EnderecoSeguro(const std::string& prURL);

private:
  struct TPedido {
    const std::string* Corpo = nullptr;
    const std::string* Tipo = nullptr;
    const std::string* Usuario = nullptr;
    const std::string* Senha = nullptr;
  };
  TRespostaHTTPS Executa(const std::string& prURL, const TPedido& prPedido) const;
  const std::string* FPKCS12 = nullptr;
  const std::string* FSenha = nullptr;
};

}  // namespace escrita
