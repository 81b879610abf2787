#pragma once
// The company's digital certificate for a run, as the settings name it: ESCRITA_CERTIFICADO_<company>
// (path of the PKCS#12 file) and ESCRITA_CERTIFICADO_<company>_SENHA, else ESCRITA_CERTIFICADO and
// ESCRITA_CERTIFICADO_SENHA. The content is read into memory only; nothing is written or installed.

#include <string>

namespace escrita {

// PKCS#12 content and password, overwritten when discarded or destroyed.
struct TCertificadoEmpresa {
  std::string PKCS12;
  std::string Senha;
  TCertificadoEmpresa() = default;
  TCertificadoEmpresa(const TCertificadoEmpresa&) = default;
  TCertificadoEmpresa(TCertificadoEmpresa&&) = default;
  TCertificadoEmpresa& operator=(const TCertificadoEmpresa&) = default;
  TCertificadoEmpresa& operator=(TCertificadoEmpresa&&) = default;
  ~TCertificadoEmpresa() { Descarta(); }
  bool Vazio() const { return PKCS12.empty(); }
  void Descarta();
};

// The certificate of company prCodEmp; empty when no setting names one or its file cannot be read.
TCertificadoEmpresa LeCertificadoEmpresa(int prCodEmp);

}  // namespace escrita
