#include "platform/kvt/ClienteHTTPS.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ClienteHTTPS_ {

size_t Recebe(char* prDados, size_t prTamanho, size_t prQtd, void* prDestino) {
  static_cast<std::string*>(prDestino)->append(prDados, prTamanho * prQtd);
  return prTamanho * prQtd;
}

void IniciaCurl() {
  static std::once_flag wUmaVez;
  std::call_once(wUmaVez, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace ClienteHTTPS_

using namespace ClienteHTTPS_;

bool TClienteHTTPS::EnderecoSeguro(const std::string& prURL) {
  return LowerCase(Trim(prURL)).rfind("https://", 0) == 0;
}

TRespostaHTTPS TClienteHTTPS::Get(const std::string& prURL) const { return Executa(prURL, TPedido{}); }

TRespostaHTTPS TClienteHTTPS::Post(const std::string& prURL, const std::string& prCorpo, const std::string& prTipo,
                                   const std::string* prUsuario, const std::string* prSenha) const {
  return Executa(prURL, TPedido{&prCorpo, &prTipo, prUsuario, prSenha});
}

TRespostaHTTPS TClienteHTTPS::Executa(const std::string& prURL, const TPedido& prPedido) const {
  TRespostaHTTPS r;
  if (!EnderecoSeguro(prURL)) {
    r.Resultado = TRespostaHTTPS::rhRecusada;
    r.Mensagem = "Endereço recusado: a consulta ao portal só é feita por HTTPS.";
    return r;
  }
  IniciaCurl();
  CURL* c = curl_easy_init();
  if (!c) {
    r.Mensagem = "Não foi possível iniciar a conexão com o portal.";
    return r;
  }
  struct TLibera {
    CURL* C;
    ~TLibera() { curl_easy_cleanup(C); }
  } wLibera{c};
  char wErro[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, Trim(prURL).c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_slist* wCabecalhos = nullptr;
  struct TLiberaCabecalhos {
    curl_slist*& L;
    ~TLiberaCabecalhos() { curl_slist_free_all(L); }
  } wLiberaCabecalhos{wCabecalhos};
  if (prPedido.Corpo) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, prPedido.Corpo->data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(prPedido.Corpo->size()));
    wCabecalhos = curl_slist_append(wCabecalhos, ("Content-Type: " + *prPedido.Tipo).c_str());
    wCabecalhos = curl_slist_append(wCabecalhos, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, wCabecalhos);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    if (prPedido.Usuario && !prPedido.Usuario->empty()) {
      curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
      curl_easy_setopt(c, CURLOPT_USERNAME, prPedido.Usuario->c_str());
      curl_easy_setopt(c, CURLOPT_PASSWORD, prPedido.Senha ? prPedido.Senha->c_str() : "");
    }
  } else {
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  }
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, FTempoConexao);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, FTempoTotal);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, wErro);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Recebe);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.Corpo);
  if (const char* wCA = std::getenv("ESCRITA_PORTAIS_CA"); wCA && *wCA) curl_easy_setopt(c, CURLOPT_CAINFO, wCA);
  const std::string wProxy = FProxyHost.empty() ? std::string() : FProxyHost + ":" + std::to_string(FProxyPorta);
  curl_easy_setopt(c, CURLOPT_PROXY, wProxy.c_str());
  if (FPKCS12 && !FPKCS12->empty()) {
    curl_blob wBlob{const_cast<char*>(FPKCS12->data()), FPKCS12->size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &wBlob);
    curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
    if (FSenha) curl_easy_setopt(c, CURLOPT_KEYPASSWD, FSenha->c_str());
  }
  const CURLcode e = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.Status);
  switch (e) {
    case CURLE_OK:
      r.Resultado = TRespostaHTTPS::rhOk;
      if (r.Status < 200 || r.Status >= 300) r.Mensagem = "O portal respondeu com o código " + std::to_string(r.Status) + ".";
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
      r.Resultado = TRespostaHTTPS::rhErroConexao;
      r.Mensagem = "Não foi possível conectar ao portal (" + std::string(curl_easy_strerror(e)) + ").";
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
      r.Resultado = TRespostaHTTPS::rhErroTLS;
      r.Mensagem = "Conexão segura com o portal recusada: certificado não verificado (" +
                   std::string(curl_easy_strerror(e)) + ").";
      break;
    default:
      r.Resultado = TRespostaHTTPS::rhErro;
      r.Mensagem = "Falha na consulta ao portal (" + std::string(curl_easy_strerror(e)) + ").";
      break;
  }
  return r;
}

}  // namespace escrita
