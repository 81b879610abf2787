#include "platform/kvt/CertificadoEmpresa.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace escrita {

namespace CertificadoEmpresa_ {

std::string Ambiente(const std::string& prNome) {
  const char* v = std::getenv(prNome.c_str());
  return v ? std::string(v) : std::string();
}

}  // namespace CertificadoEmpresa_

void TCertificadoEmpresa::Descarta() {
  // Overwritten before release: the content never outlives the run in readable memory.
  std::fill(PKCS12.begin(), PKCS12.end(), '\0');
  std::fill(Senha.begin(), Senha.end(), '\0');
  PKCS12.clear();
  Senha.clear();
  PKCS12.shrink_to_fit();
  Senha.shrink_to_fit();
}

TCertificadoEmpresa LeCertificadoEmpresa(int prCodEmp) {
  using CertificadoEmpresa_::Ambiente;
  TCertificadoEmpresa r;
  const std::string wPrefixo = "ESCRITA_CERTIFICADO_" + std::to_string(prCodEmp);
  std::string wArquivo = Ambiente(wPrefixo), wSenha = Ambiente(wPrefixo + "_SENHA");
  if (wArquivo.empty()) {
    wArquivo = Ambiente("ESCRITA_CERTIFICADO");
    wSenha = Ambiente("ESCRITA_CERTIFICADO_SENHA");
  }
  if (!wArquivo.empty()) {
    std::ifstream f(wArquivo, std::ios::binary);
    if (f) {
      r.PKCS12.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
      r.Senha = wSenha;
    }
  }
  std::fill(wSenha.begin(), wSenha.end(), '\0');
  return r;
}

}  // namespace escrita
